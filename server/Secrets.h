#pragma once
// The board's secrets and generated names: player tokens from the system's secure random
// source, their SHA-256 digests (all the board keeps of a token), and player names.
#include <string>
#include <string_view>

namespace glint::board {

/// A new player token: 32 random bytes as 64 lower-case hex digits.
std::string NewToken();
/// Whether `text` has a token's form (64 lower-case hex digits); nothing else is looked up.
bool IsTokenText(std::string_view text);
/// A new player name: "Glint" and four characters from letters and digits that cannot be
/// taken for one another (no 0/O, no 1/I/L).
std::string NewPlayerName();
/// The SHA-256 digest of `text` in lower-case hex.
std::string Sha256Hex(std::string_view text);

}  // namespace glint::board
