/*
 * Stores and reads whole files through POSIX calls and reports failures as one-line messages. A
 * write fills a temporary file, flushes it, closes it and renames it over the target, in that
 * order, so the target changes only once the new content is complete. Reads accept regular files
 * up to a size limit, and a bad file can be renamed to a free, time-stamped name. The only state
 * shared between calls is the hook run after a successful write.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace glint {
namespace {

// The process's umask may still remove bits from this mode.
constexpr mode_t kFileMode = 0644;
constexpr int kMaxAsideAttempts = 1000;

// The error number comes in by value, so building the string cannot change the cause being
// reported.
std::string Describe(const char* what, const std::string& path, int errorNumber) {
  return std::string(what) + " " + path + ": " + std::strerror(errorNumber);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked: if 4096 of 10000 are accepted, the next call starts
    // at offset 4096. An empty span skips the loop and counts as success.
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      // Interrupted by a signal before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

std::atomic<AfterAtomicWrite> afterWrite{nullptr};

// lstat makes a dangling link count as taken. So does any error except ENOENT, since the name is
// then not known to be free.
bool PathTaken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                         AtomicWriteOptions options) {
  return WriteFileAtomically(path, path + ".tmp", bytes, error, options);
}

bool WriteFileAtomically(const std::string& path, const std::string& temporary,
                         std::span<const uint8_t> bytes, std::string& error, AtomicWriteOptions options) {
  // O_TRUNC clears whatever an interrupted earlier write left under this name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    error = Describe("cannot create", temporary, errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Describe("cannot write", temporary, errno);
  if (ok && options.syncToDisk && ::fsync(fd) != 0) {
    error = Describe("cannot flush", temporary, errno);
    ok = false;
  }
  // Closes even after a failure, so the descriptor is not leaked; testing ok second keeps the
  // first error message.
  if (::close(fd) != 0 && ok) {
    error = Describe("cannot close", temporary, errno);
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe("cannot replace", path, errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The folder is not flushed after the rename: the file's own flush already means a power
  // loss brings back either this save or the one before, both complete, and a folder flush
  // would cost as much again on every credit picked up.
  if (const AfterAtomicWrite hook = afterWrite.load(std::memory_order_acquire)) hook(path);
  return true;
}

// The release store pairs with the acquire load in the writer, so what the installing thread
// prepared beforehand is visible to the thread that runs the hook.
void SetAfterAtomicWrite(AfterAtomicWrite hook) { afterWrite.store(hook, std::memory_order_release); }

ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  ReadFileResult result;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      // A dangling link still occupies the name: report it as unreadable, not as absent.
      struct stat link {};
      if (::lstat(path.c_str(), &link) != 0) return result;
    }
    result.status = ReadFileStatus::Unreadable;
    result.error = Describe("cannot inspect", path, errno);
    return result;
  }
  // Set early so that every failure return below carries it; only the end of the function changes
  // it to Ok.
  result.status = ReadFileStatus::Unreadable;
  // stat follows links, so a link to a regular file passes, while folders, pipes and devices stop
  // here before being opened.
  if (!S_ISREG(info.st_mode)) {
    result.error = path + " is not a regular file";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = Describe("cannot open", path, errno);
    return result;
  }
  constexpr std::size_t kChunk = 4096;
  char chunk[kChunk];
  while (in) {
    // The last, short read sets the stream's fail state and ends the loop, but gcount still
    // reports the tail that was read.
    in.read(chunk, kChunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    // Counted from the bytes really read, not the size from stat, so a file that grows meanwhile
    // stays bounded. With a limit of 5000, a 6000 byte file fails on its second chunk; exactly
    // 5000 passes.
    if (result.bytes.size() + got > maxBytes) {
      result.bytes.clear();
      result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    result.bytes.insert(result.bytes.end(), chunk, chunk + got);
  }
  // Reaching the end also sets the fail bit, so only bad() marks a real read error.
  if (in.bad()) {
    result.bytes.clear();
    result.error = "cannot read " + path;
    return result;
  }
  result.status = ReadFileStatus::Ok;
  return result;
}

std::optional<std::string> KeepFileAside(const std::string& path, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path + ".corrupt-" + stamp;
  // The first try uses the plain stamp and the second adds "-2", which separates files moved
  // within the same second.
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // rename would silently replace an existing file, so a taken name is skipped.
    if (PathTaken(target)) continue;
    if (::rename(path.c_str(), target.c_str()) != 0) {
      error = Describe("cannot move aside", path, errno);
      return std::nullopt;
    }
    return target;
  }
  error = "no free name to move " + path + " aside";
  return std::nullopt;
}

bool MakeFolders(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so success is judged by the
  // error code and by what is now at the path.
  if (ec || !std::filesystem::is_directory(path)) {
    error = "cannot create folder " + path + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

}  // namespace glint
