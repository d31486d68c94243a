// libFuzzer entry: the save-file reader on arbitrary bytes. Besides the sanitizers'
// checks, a record it accepts must come back unchanged through the writer and the reader.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/PlayerDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const glint::DecodeResult first = glint::DecodePlayerData(std::span(data, size));
  if (first.status != glint::DecodeStatus::Ok) return 0;
  const glint::DecodeResult again = glint::DecodePlayerData(glint::EncodePlayerData(first.data));
  if (again.status != glint::DecodeStatus::Ok || !(again.data == first.data)) std::abort();
  return 0;
}
