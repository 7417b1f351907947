/*
 * Builds text in a character buffer that keeps its capacity between uses. Each append reserves
 * room first and then writes unchecked characters at m_bufferPos, so the reservation must cover
 * everything that follows. A change clears m_isStringGenerated, and ToString copies the buffer
 * into the cached string only when that flag is down. The IsModified pair remembers the last value
 * offered and is independent of the text.
 */
#include "core/StringFast.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

StringFast::StringFast(int initialCapacity)
    : m_buffer(static_cast<size_t>(std::max(0, initialCapacity))), m_charsCapacity(std::max(0, initialCapacity)) {}

void StringFast::ReallocateIFN(int n) {
  if (m_bufferPos + n <= m_charsCapacity) return;
  // Growth at least doubles, and adding n to the old capacity covers a large request. From 32, a
  // request for 16 more at position 30 gives 64, while one for 100 gives 132.
  m_charsCapacity = std::max(m_charsCapacity + n, m_charsCapacity * 2);
  std::vector<char> grown(static_cast<size_t>(m_charsCapacity));
  std::copy_n(m_buffer.begin(), m_bufferPos, grown.begin());
  m_buffer.swap(grown);
}

StringFast& StringFast::Clear() {
  m_bufferPos = 0;
  m_isStringGenerated = false;
  return *this;
}

StringFast& StringFast::Append(std::string_view value) {
  ReallocateIFN(static_cast<int>(value.size()));
  for (char c : value) AppendChar(c);
  m_isStringGenerated = false;
  return *this;
}

StringFast& StringFast::Append(int value) {
  // Enough for the longest int, "-2147483648", which takes 11 characters.
  ReallocateIFN(16);
  m_isStringGenerated = false;
  // The magnitude in 64 bits: negating the smallest int would overflow.
  int64_t magnitude = value;
  if (magnitude < 0) {
    AppendChar('-');
    magnitude = -magnitude;
  }
  const int first = m_bufferPos;
  do {
    AppendChar(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  // Digits come out lowest first: 125 is written as "521" and turned round here, with the sign
  // left in front.
  std::reverse(m_buffer.begin() + first, m_buffer.begin() + m_bufferPos);
  return *this;
}

StringFast& StringFast::Append(float value) {
  if (std::isnan(value)) return Append(std::string_view("NaN"));
  if (std::isinf(value)) return Append(std::string_view(value < 0 ? "-Infinity" : "Infinity"));
  if (value == 0.0f) return Append(std::string_view("0"));
  std::string text;
  if (value < 0) text += '-';
  double magnitude = std::fabs(static_cast<double>(value));
  int fractionDigits = 0;
  // Scales small values up until seven digits stand before the point, then rounds there. 12.5
  // becomes 1250000 with 5 fraction digits, which splits into "12" and "50000" and ends as "12.5".
  while (magnitude < 1000000.0) {
    magnitude *= 10.0;
    ++fractionDigits;
  }
  std::string digits = fmt::format("{:.0f}", std::nearbyint(magnitude));  // halves to even
  if (fractionDigits > 0) {
    // Pads so that one digit is left for the whole part: 0.5 scales to 5000000 with 7 fraction
    // digits, becomes "05000000" and ends as "0.5".
    if (static_cast<int>(digits.size()) <= fractionDigits) {
      digits.insert(0, static_cast<size_t>(fractionDigits - static_cast<int>(digits.size()) + 1), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(fractionDigits));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(fractionDigits));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    text += whole;
    if (!fraction.empty()) text += "." + fraction;
  } else {
    text += digits;
  }
  return Append(std::string_view(text));
}

StringFast& StringFast::Set(std::string_view value) {
  Clear();
  Append(value);
  // The text is already at hand, so the cache is filled now and ToString need not copy the buffer.
  m_stringGenerated.assign(value);
  m_isStringGenerated = true;
  return *this;
}

StringFast& StringFast::Set(std::span<const std::string> values) {
  Clear();
  for (const std::string& v : values) Append(std::string_view(v));
  return *this;
}

StringFast& StringFast::Replace(std::string_view oldStr, std::string_view newStr) {
  if (oldStr.empty() || m_bufferPos == 0) return *this;
  const std::string_view current(m_buffer.data(), static_cast<size_t>(m_bufferPos));
  // The result is built aside because a longer replacement would overwrite text not yet scanned.
  // Matches are taken left to right without overlap: replacing "aa" by "b" in "aaa" gives "ba".
  m_replacement.clear();
  bool replaced = false;
  size_t i = 0;
  while (i < current.size()) {
    if (current.substr(i, oldStr.size()) == oldStr) {
      m_replacement.insert(m_replacement.end(), newStr.begin(), newStr.end());
      i += oldStr.size();
      replaced = true;
    } else {
      m_replacement.push_back(current[i]);
      ++i;
    }
  }
  if (!replaced) return *this;
  // Rewinding first makes the reservation count the whole new text from position 0.
  m_bufferPos = 0;
  ReallocateIFN(static_cast<int>(m_replacement.size()));
  for (char c : m_replacement) AppendChar(c);
  m_isStringGenerated = false;
  return *this;
}

const std::string& StringFast::ToString() {
  if (!m_isStringGenerated) {
    m_stringGenerated.assign(m_buffer.data(), static_cast<size_t>(m_bufferPos));
    m_isStringGenerated = true;
  }
  return m_stringGenerated;
}

bool StringFast::IsEmpty() const {
  if (m_isStringGenerated) return m_stringGenerated.empty();
  return m_bufferPos == 0;
}

bool StringFast::IsModified(int value) {
  if (value == m_valueControlInt) return false;
  m_valueControlInt = value;
  return true;
}

bool StringFast::IsModified(std::string_view value) {
  // With nothing remembered yet, even an empty text counts as modified.
  if (m_valueControl && *m_valueControl == value) return false;
  m_valueControl = std::string(value);
  return true;
}
