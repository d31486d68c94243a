#include "server/Secrets.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace glint::board {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::string_view kNamePrefix = "Glint";
constexpr std::size_t kNameCharacters = 4;
constexpr std::string_view kNameAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr char kHex[] = "0123456789abcdef";

std::string Hex(const unsigned char* bytes, std::size_t n) {
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xf];
  }
  return out;
}

// A server that cannot draw secure random bytes must not hand out guessable tokens.
void RandomBytes(unsigned char* out, std::size_t n) {
  if (RAND_bytes(out, static_cast<int>(n)) != 1) throw std::runtime_error("no secure random bytes");
}

}  // namespace

std::string NewToken() {
  std::array<unsigned char, kTokenBytes> bytes{};
  RandomBytes(bytes.data(), bytes.size());
  return Hex(bytes.data(), bytes.size());
}

bool IsTokenText(std::string_view text) {
  if (text.size() != kTokenBytes * 2) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewPlayerName() {
  std::string name(kNamePrefix);
  // A byte is taken only below the largest multiple of the alphabet's size, so that every
  // character is as likely as another.
  const unsigned limit = 256 - 256 % kNameAlphabet.size();
  while (name.size() < kNamePrefix.size() + kNameCharacters) {
    unsigned char b = 0;
    RandomBytes(&b, 1);
    if (b < limit) name += kNameAlphabet[b % kNameAlphabet.size()];
  }
  return name;
}

std::string Sha256Hex(std::string_view text) {
  unsigned char sum[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sum);
  return Hex(sum, sizeof sum);
}

}  // namespace glint::board
