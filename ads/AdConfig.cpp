/*
 * Builds the address of the configuration request and turns the answer body into an AdConfig.
 * AdsManager calls one of the two URL builders before it starts the fetch, and both end in
 * BuildEndpointUrl, which escapes the values. The fetched body later reaches ParseAdConfig, which
 * refuses it as a whole or passes each id member through ReadId and IsValidAdId. The functions
 * share no mutable state, so nothing here depends on an earlier call.
 */
#include "ads/AdConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace ads {

namespace {

// Deeper answers are not a configuration; the size cap alone would still allow thousands.
constexpr int kMaxDepth = 16;
// How much of a refused answer a log line shows.
constexpr std::size_t kLoggedPrefix = 48;

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool IsIdCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '/' || c == '.' || c == '-';
}

// A short copy of outside text that is safe to put in a log line: printable ASCII only.
std::string Sanitised(std::string_view text) {
  std::string out;
  // A 60-byte text gives its first 48 bytes and "...", hence the 3 extra bytes reserved.
  const std::size_t shown = std::min(text.size(), kLoggedPrefix);
  out.reserve(shown + 3);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (shown < text.size()) out += "...";
  return out;
}

std::optional<std::string> ReadId(const nlohmann::json& object, const char* member) {
  const auto it = object.find(member);
  // Missing and null both mean "no id" and are not logged; the refusals below are.
  if (it == object.end() || it->is_null()) return std::nullopt;
  // Must come before get_ref, which throws when the value is not a string.
  if (!it->is_string()) {
    engine::Log::Warning(
        fmt::format("ads: the configuration member '{}' is not a text ({}); it stays empty", member, it->type_name()));
    return std::nullopt;
  }
  const auto& id = it->get_ref<const std::string&>();
  if (!IsValidAdId(id)) {
    engine::Log::Warning(fmt::format(
        "ads: the configuration member '{}' is not a valid id ({} characters; 1..{} of A-Z a-z 0-9 _ : / . -); "
        "it stays empty",
        member, id.size(), kMaxIdLength));
    return std::nullopt;
  }
  // Returns a copy, since id refers into the caller's JSON document.
  return id;
}

}  // namespace

std::string EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Where char is signed, a byte from 0x80 up would be negative and index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High half first: a space (0x20) becomes "%20", the byte 0xC3 becomes "%C3".
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string BuildEndpointUrl(std::string_view endpointUrl, std::string_view idPackage, std::string_view os) {
  // Copied unescaped, so the endpoint must not carry a query of its own.
  std::string url(endpointUrl);
  url += "?id=";
  url += EscapeQueryValue(idPackage);
  url += "&os=";
  url += EscapeQueryValue(os);
  return url;
}

std::string BuildConfigUrl(std::string_view baseUrl, std::string_view idPackage, std::string_view os) {
  std::string endpoint(baseUrl);
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  // kConfigPath brings its own leading slash; with the trailing ones stripped, "base//" does not
  // end up with a doubled slash.
  endpoint += kConfigPath;
  return BuildEndpointUrl(endpoint, idPackage, os);
}

bool IsValidAdId(std::string_view id) {
  // The empty case needs its own test, because all_of is true for an empty range.
  if (id.empty() || id.size() > kMaxIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return IsIdCharacter(static_cast<unsigned char>(c)); });
}

std::optional<AdConfig> ParseAdConfig(std::string_view body) {
  if (body.size() > kMaxConfigBodyBytes) {
    engine::Log::Warning(fmt::format("ads: the configuration answer is too large ({} bytes, at most {}); ignored",
                                     body.size(), kMaxConfigBodyBytes));
    return std::nullopt;
  }
  int deepest = 0;
  nlohmann::json json;
  try {
    // The callback keeps every element and only records the depth, which counts from 0 at the
    // root: "[[[]]]" gives 2. Syntax errors come back as a discarded value instead of an
    // exception.
    json = nlohmann::json::parse(
        body.begin(), body.end(),
        [&deepest](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
          deepest = std::max(deepest, depth);
          return true;
        },
        /*allow_exceptions=*/false);
  } catch (const std::exception& e) {
    engine::Log::Warning(fmt::format("ads: the configuration answer could not be read ({}); ignored", e.what()));
    return std::nullopt;
  }
  // Tested before the object check, so that broken text is reported as not JSON rather than as a
  // wrong type.
  if (json.is_discarded()) {
    engine::Log::Warning(fmt::format("ads: the configuration answer is not JSON ({} bytes: '{}'); ignored", body.size(),
                                     Sanitised(body)));
    return std::nullopt;
  }
  if (deepest > kMaxDepth) {
    engine::Log::Warning(fmt::format("ads: the configuration answer nests deeper than {} levels; ignored", kMaxDepth));
    return std::nullopt;
  }
  if (!json.is_object()) {
    engine::Log::Warning(fmt::format("ads: the configuration answer is a JSON {}, not an object ({} bytes); ignored",
                                     json.type_name(), body.size()));
    return std::nullopt;
  }
  // An object without usable ids still yields a configuration, with its ids empty; std::nullopt is
  // kept for a refused answer.
  AdConfig config;
  config.idRewardAndroid = ReadId(json, "idRewardAndroid");
  config.idRewardIos = ReadId(json, "idRewardIos");
  config.idRewardFbAndroid = ReadId(json, "idRewardFbAndroid");
  engine::Log::Info(fmt::format("ads: configuration read ({} bytes)", body.size()));
  return config;
}

}  // namespace ads
