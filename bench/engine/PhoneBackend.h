#pragma once
// The engine benchmarks' back end: headless, the size of a phone's portrait screen in pixels.
// A benchmark that cannot have one is skipped with the reason.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend/Backend.h"

namespace glint::bench {

inline constexpr Vec2i kPhoneScreen{1080, 1920};

/// A headless back end of `kPhoneScreen`; without a renderer when none could be made, with
/// `state` marked skipped.
inline Backend PhoneBackend(benchmark::State& state) {
  std::string error;
  BackendOptions options;
  options.size = kPhoneScreen;
  Backend backend = CreateHeadlessBackend(options, error);
  if (!backend.render) state.SkipWithError(error.c_str());
  return backend;
}

}  // namespace glint::bench
