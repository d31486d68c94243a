#pragma once
// Reading a decimal number written by a person or a script ("1.5", "-2", "3e-2") the same way
// on every standard library: std::from_chars where the library has it for floating point,
// else strtod in the "C" locale the game never leaves, held to the same accepted forms.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace glint {

/// True when the whole of `text` is one decimal number (no sign '+', blanks, hex or words).
inline bool ParseDecimal(std::string_view text, double& value) {
  if (text.empty()) return false;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
#else
  for (const char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return false;
  }
  if (text.front() == '+') return false;
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
#endif
}

}  // namespace glint
