#pragma once
// Whole-file operations for everything the game stores: an all-or-nothing replace, a bounded
// whole-file read and moving a bad file out of the way. POSIX calls underneath (fsync and
// rename have no standard-library form).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glint {

struct AtomicWriteOptions {
  /// Flush the new file to the disk before it replaces the old one. Off only for
  /// measurements; the game always flushes, so a power loss cannot leave a renamed but
  /// empty file.
  bool syncToDisk = true;
};

/// Writes `bytes` to `path` + ".tmp" in the same folder, flushes it and renames it over
/// `path`: a kill at any moment leaves either the old or the new complete file. Returns
/// false with a one-line `error` when any step fails; `path` is then untouched.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                         AtomicWriteOptions options = {});

/// The same with the temporary file named by the caller (it must be in the same folder), for
/// writers that save often and build the name once: no allocation unless a step fails.
bool WriteFileAtomically(const std::string& path, const std::string& temporary,
                         std::span<const uint8_t> bytes, std::string& error, AtomicWriteOptions options = {});

/// The same for text.
inline bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  return WriteFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

/// Told the path of every file WriteFileAtomically has put in place, on the thread that wrote
/// it (the save writer's own thread on the desktop). A platform whose disk lives elsewhere
/// (the browser's IndexedDB) sends the change on from here. Null (the default): nothing.
using AfterAtomicWrite = void (*)(const std::string& path);
void SetAfterAtomicWrite(AfterAtomicWrite hook);

/// Creates the folder and its parents. Returns false with a one-line `error` when it cannot.
bool MakeFolders(const std::string& path, std::string& error);

enum class ReadFileStatus { Ok, Missing, Unreadable };

struct ReadFileResult {
  ReadFileStatus status = ReadFileStatus::Missing;
  std::vector<uint8_t> bytes;
  std::string error;
};

/// Reads the whole regular file at `path`. Anything else at that path (a folder, a file it
/// cannot open, one larger than `maxBytes`) is Unreadable.
ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

/// Renames `path` to `path` + ".corrupt-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"... added when
/// that name is taken). Returns the new path, or nothing with `error` set.
std::optional<std::string> KeepFileAside(const std::string& path, std::string& error);

}  // namespace glint
