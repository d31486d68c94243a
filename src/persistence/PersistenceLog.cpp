/*
 * Routes each line to one process-wide sink, or to stderr while that sink is empty.
 */
#include "persistence/PersistenceLog.h"

#include <cstdio>
#include <utility>

namespace glint {
namespace {

PersistenceLogSink& Sink() {
  // Built on first use, so logging during static initialisation also works.
  static PersistenceLogSink sink;
  return sink;
}

}  // namespace

void SetPersistenceLogSink(PersistenceLogSink sink) { Sink() = std::move(sink); }

void PersistenceLog(const std::string& line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace glint
