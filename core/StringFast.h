// StringFast: a reusable text builder. The score pop-ups build "+5"/"-10" texts every move with it,
// so its buffer is reused and only grows; ToString() makes one string per change and hands back
// the same cached string until the text changes again.
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StringFast {
 public:
  explicit StringFast(int initialCapacity = 32);

  StringFast& Clear();
  StringFast& Append(std::string_view value);
  StringFast& Append(const char* value) { return Append(std::string_view(value)); }
  StringFast& Append(int value);
  StringFast& Append(float value);
  StringFast& Set(std::string_view value);
  StringFast& Set(std::span<const std::string> values);
  StringFast& Replace(std::string_view oldStr, std::string_view newStr);

  // The text so far; the same string object until the next change.
  const std::string& ToString();
  bool IsEmpty() const;
  bool IsModified(int value);
  bool IsModified(std::string_view value);

  int Capacity() const { return m_charsCapacity; }
  int Length() const { return m_bufferPos; }

 private:
  void ReallocateIFN(int n);
  void AppendChar(char c) { m_buffer[static_cast<size_t>(m_bufferPos++)] = c; }

  std::string m_stringGenerated;
  bool m_isStringGenerated = false;
  std::vector<char> m_buffer;
  int m_bufferPos = 0;
  int m_charsCapacity = 0;
  std::vector<char> m_replacement;
  std::optional<std::string> m_valueControl;
  int m_valueControlInt = INT_MIN;
};
