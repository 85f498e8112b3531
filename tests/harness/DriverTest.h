// The fixture of the tests that drive windows: owns the driver and checks at the end of every
// test that each window opened was expected and no script was left over.
#pragma once

#include "tests/harness/Driver.h"

#include <gtest/gtest.h>

namespace harness {

// Reports each problem the driver recorded and the scripts it did not use.
void ExpectAllMatched(const Driver& driver);

class DriverTest : public ::testing::Test {
protected:
    void TearDown() override { ExpectAllMatched(driver); }

    Driver driver;
};

}  // namespace harness
