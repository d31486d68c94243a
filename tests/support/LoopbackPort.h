#pragma once
// A port for a test's own server on 127.0.0.1: the system picks one that is free, and the
// test's server takes it straight after. Shared by the tests that start servers.

namespace glint::test {

/// A loopback port that nothing listened on a moment ago (bound, then let go); 0 when none
/// could be had.
int FreeLoopbackPort();

}  // namespace glint::test
