#pragma once
// Writes the save file on a thread of its own, so the frame that asked for a save never waits
// for the disk. The newest record always wins: records handed over while a write is in flight
// replace one another, and the one left is written next. None is lost: the last one handed
// over is always written, also when the writer is destroyed.
//
// Threads: every member function is for the owning (main) thread. The writer thread touches
// only `writing_` and `writeError_` without the lock; everything the two threads share sits
// under `mutex_`, and `failuresWaiting_` is only a hint read without it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace glint {

class SaveFileWriter {
 public:
  /// Writes `bytes` whole, returning false with a one-line `error` when it cannot. Runs on
  /// the writer thread; it must not touch anything the main thread uses.
  using WriteFunction = std::function<bool(std::span<const uint8_t> bytes, std::string& error)>;

  /// Failed writes since the last TakeFailures().
  struct Failures {
    int count = 0;
    std::string lastReason;
  };

  /// Replaces `path` all at once (temporary file, flush to disk, rename) for every record.
  explicit SaveFileWriter(const std::string& path);
  /// Writes through `write` instead, for tests that hold or fail the disk.
  explicit SaveFileWriter(WriteFunction write);
  /// Waits for the last record handed over to be written, then ends the thread.
  ~SaveFileWriter();

  SaveFileWriter(const SaveFileWriter&) = delete;
  SaveFileWriter& operator=(const SaveFileWriter&) = delete;

  /// Hands the record over and returns at once. The caller's vector is swapped with the
  /// writer's spare buffer, so it comes back with some capacity and unspecified contents,
  /// ready to encode the next record into: no allocation once the buffers have grown.
  void Submit(std::vector<uint8_t>& bytes);

  /// Waits until the last record handed over has been written or has failed. True when it
  /// was written (or nothing was ever handed over).
  bool WaitUntilWritten();

  /// True when a failure waits to be taken. Cheap: no lock.
  bool HasFailures() const { return failuresWaiting_.load(std::memory_order_acquire); }
  /// The failures since the last call, cleared.
  Failures TakeFailures();

 private:
  void Start();
  void Run();
  bool Write(std::span<const uint8_t> bytes, std::string& error);
  /// Records the end of write `number` (its error in writeError_). Called with mutex_ held.
  void NoteFinished(uint64_t number, bool ok);

  WriteFunction write_;
  std::string path_;
  std::string temporaryPath_;  // built once, so a write allocates nothing

  std::mutex mutex_;
  std::condition_variable wake_;      // a record was handed over, or the writer must stop
  std::condition_variable finished_;  // a write ended
  std::vector<uint8_t> pending_;      // the newest record not yet taken by the writer
  bool hasPending_ = false;
  bool stopping_ = false;
  uint64_t handedOver_ = 0;  // records handed over so far
  uint64_t finishedNumber_ = 0;  // the hand-over number of the last record written or failed
  bool lastWriteOk_ = true;
  Failures failures_;
  std::atomic<bool> failuresWaiting_{false};

  // Writer thread only.
  std::vector<uint8_t> writing_;
  std::string writeError_;

  // Without a thread (the system refused one) records are written as they are handed over.
  bool threaded_ = false;
  std::thread thread_;
};

}  // namespace glint
