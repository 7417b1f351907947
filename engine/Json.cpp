/*
 * Parses with exceptions switched off, so malformed text arrives as a discarded value and becomes
 * nullopt.
 */
#include "engine/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
