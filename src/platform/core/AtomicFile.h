#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary
// file in the same folder, are flushed to disk, and the temporary file is renamed over the
// target, so a crash at any moment leaves either the old or the new file.
#include <string>
#include <string_view>

namespace glint {

/// Returns false and fills `error` (one line naming the path) when the write failed; the old
/// file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error);
/// Reads a whole file. Returns false when it does not exist or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);
/// Creates the folder and its parents. Returns false and fills `error` when it cannot.
bool MakeFolders(const std::string& path, std::string& error);

}  // namespace glint
