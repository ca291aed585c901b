#pragma once
// Base of every game test fixture: each case starts and ends with the game's
// process-wide state as a fresh process has it, so no case sees another's.

#include <gtest/gtest.h>

#include "src/app/ProcessState.h"

namespace test_support {

class ProcessStateFixture : public ::testing::Test {
protected:
    void SetUp() override { quorvane::ResetProcessState(); }
    void TearDown() override { quorvane::ResetProcessState(); }
};

}  // namespace test_support
