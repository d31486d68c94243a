#pragma once
// Encoding of a PlayerData record as the save file's binary stream, and decoding back.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/PlayerData.h"

namespace glint {

/// The whole stream for `data`: header, library, the record, its theme map, message end.
std::vector<uint8_t> EncodePlayerData(const PlayerData& data);
/// The same stream written into `bytes` (replacing what it held), reusing its capacity: no
/// allocation once it has grown to the record's size.
void EncodePlayerDataInto(const PlayerData& data, std::vector<uint8_t>& bytes);

enum class DecodeStatus {
  Ok,             // `data` holds the record (its map may be absent: an old record).
  NotPlayerData,  // a well-formed stream whose root is some other object.
  Malformed,      // truncated, corrupt or not this format.
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::Malformed;
  PlayerData data;
  std::string error;  // one line saying what was wrong; empty when Ok.
};

/// Decodes any valid encoding of the record graph. Never throws; work and memory stay
/// proportional to `bytes.size()` whatever the bytes hold.
DecodeResult DecodePlayerData(std::span<const uint8_t> bytes);

}  // namespace glint
