#pragma once
// A test with a scratch folder of its own, left in place when the test fails, so that the
// traces and pictures of a failed game can be looked at.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"

namespace glint::test {

class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    ASSERT_FALSE(dir_.empty()) << "no scratch folder";
  }
  void TearDown() override {
    if (HasFailure()) scratch_.Keep();
  }

  ScratchFolder scratch_;
  std::string dir_;
};

}  // namespace glint::test
