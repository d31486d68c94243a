#pragma once
// Text from outside (a file's line, a command-line value, a path) quoted for a message on a
// terminal: control bytes and broken UTF-8 are shown as \xNN, so a message never carries
// raw escape sequences to the reader's terminal.
#include <cstdint>
#include <string>
#include <string_view>

namespace glint {

namespace quoted_text_detail {

inline void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xf];
}

/// Length of the well-formed UTF-8 sequence at the start of `text` that is not a C1 control
/// (U+0080 to U+009F, which some terminals obey like escape codes); 0 when there is none.
inline std::size_t PrintableSequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    point = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    point = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3fu);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xd800 && point <= 0xdfff;
  if (overlong || surrogate || point > 0x10ffff || point <= 0x9f) return 0;
  return length;
}

}  // namespace quoted_text_detail

/// `text` between single quotes, with control bytes, DEL and bytes outside well-formed
/// printable UTF-8 written as \xNN.
inline std::string QuoteForMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t taken = 1;
    if (byte < 0x20 || byte == 0x7f) {
      quoted_text_detail::AppendEscaped(out, byte);
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else if (const std::size_t n = quoted_text_detail::PrintableSequence(text); n > 0) {
      out.append(text.substr(0, n));
      taken = n;
    } else {
      quoted_text_detail::AppendEscaped(out, byte);
    }
    text.remove_prefix(taken);
  }
  out += '\'';
  return out;
}

}  // namespace glint
