#pragma once
// Reads a whole MS-NRBF stream into a Graph, checking every length, count and id against
// the bytes that are left, so hostile input costs time and memory in proportion to its size.
#include <cstdint>
#include <span>
#include <string>

#include "persistence/NrbfGraph.h"

namespace glint::nrbf {

struct ParseResult {
  bool ok = false;
  std::string error;  // what was wrong, when not ok
  Graph graph;
};

/// Deepest nesting of objects written in place inside other objects.
inline constexpr int kMaxNesting = 64;
/// Most dimensions an array record may declare.
inline constexpr int32_t kMaxRank = 32;

/// Parses from the header record to the message-end record; bytes after it are ignored.
/// Never throws.
ParseResult Parse(std::span<const uint8_t> bytes);

}  // namespace glint::nrbf
