#include "persistence/SaveFileWriter.h"

#include <system_error>
#include <utility>

#include "platform/core/AtomicFile.h"

namespace glint {

SaveFileWriter::SaveFileWriter(const std::string& path)
    : write_([this](std::span<const uint8_t> bytes, std::string& error) { return Write(bytes, error); }),
      path_(path),
      temporaryPath_(path + ".tmp") {
  Start();
}

SaveFileWriter::SaveFileWriter(WriteFunction write) : write_(std::move(write)) { Start(); }

void SaveFileWriter::Start() {
  try {
    thread_ = std::thread([this] { Run(); });
    threaded_ = true;
  } catch (const std::system_error&) {
    // No thread to be had: records are written as they are handed over, by the caller.
  }
}

SaveFileWriter::~SaveFileWriter() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // The thread writes whatever is still pending before it sees the stop.
  thread_.join();
}

bool SaveFileWriter::Write(std::span<const uint8_t> bytes, std::string& error) {
  return WriteFileAtomically(path_, temporaryPath_, bytes, error);
}

void SaveFileWriter::Submit(std::vector<uint8_t>& bytes) {
  if (!threaded_) {
    const bool ok = write_(bytes, writeError_);
    std::lock_guard<std::mutex> lock(mutex_);
    NoteFinished(++handedOver_, ok);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A record still pending is older than this one: it goes back to the caller unwritten.
    std::swap(pending_, bytes);
    hasPending_ = true;
    ++handedOver_;
  }
  wake_.notify_one();
}

bool SaveFileWriter::WaitUntilWritten() {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return finishedNumber_ == handedOver_; });
  return lastWriteOk_;
}

SaveFileWriter::Failures SaveFileWriter::TakeFailures() {
  std::lock_guard<std::mutex> lock(mutex_);
  failuresWaiting_.store(false, std::memory_order_relaxed);
  return std::exchange(failures_, Failures{});
}

void SaveFileWriter::NoteFinished(uint64_t number, bool ok) {
  finishedNumber_ = number;
  lastWriteOk_ = ok;
  if (ok) return;
  ++failures_.count;
  failures_.lastReason = writeError_;
  failuresWaiting_.store(true, std::memory_order_release);
}

void SaveFileWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasPending_ || stopping_; });
    if (!hasPending_) return;  // stopping, and everything handed over is written
    std::swap(pending_, writing_);
    hasPending_ = false;
    const uint64_t number = handedOver_;
    lock.unlock();

    const bool ok = write_(writing_, writeError_);

    lock.lock();
    NoteFinished(number, ok);
    finished_.notify_all();
  }
}

}  // namespace glint
