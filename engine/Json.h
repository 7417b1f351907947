// Json: plain records to and from JSON text (nlohmann-json underneath).
//
// A record type provides to_json/from_json (or NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT).
// FromJson never throws: a text that does not parse, or that does not fit the record, gives an
// error text the caller turns into defaults.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

template <class T>
std::string ToJson(const T& record) {
  return Json(record).dump();
}

template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
  try {
    const Json json = Json::parse(text.begin(), text.end());
    return json.get<T>();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Parses any JSON text; nullopt (and the error) when it does not parse.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
