#pragma once
// Reading UTF-8 one code point at a time, without building a decoded copy. Malformed bytes
// read as U+FFFD each, so a broken string still lays out instead of stopping.
#include <cstddef>
#include <string_view>

namespace glint {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point at `at` and moves `at` past it.
constexpr char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++at;
    return kReplacementCharacter;
  }
  if (at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return kReplacementCharacter;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacementCharacter;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  at += static_cast<std::size_t>(extra) + 1;
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return kReplacementCharacter;
  return cp;
}

}  // namespace glint
