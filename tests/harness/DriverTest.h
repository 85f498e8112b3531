// The fixture of the tests that drive windows: owns the driver and checks at the end of every
// test that each window opened was expected and no script was left over.
//
//     using SelectCommand = harness::DriverTest;
//     TEST_F(SelectCommand, ShowsTheStatement)
//     {
//         driver.Expect(CSelectDlg::IDD, [](harness::Window& w) { ... });
//         ...
//     }
#pragma once

#include "tests/harness/Driver.h"

#include <gtest/gtest.h>

namespace harness {

// Reports each problem the driver recorded and the scripts it did not use.
void ExpectAllMatched(const Driver& driver);

template <class Base>
class DriverFixture : public Base {
protected:
    void TearDown() override { ExpectAllMatched(driver); }

    Driver driver;
};

using DriverTest = DriverFixture<::testing::Test>;
template <class Param>
using DriverTestWithParam = DriverFixture<::testing::TestWithParam<Param>>;

}  // namespace harness
