/*
 * Turns each problem the driver reports into a separate GoogleTest failure.
 */
#include "tests/harness/DriverTest.h"

namespace harness {

void ExpectAllMatched(const Driver& driver)
{
    for (const std::string& problem : driver.Unmatched())
        ADD_FAILURE() << problem;
}

}  // namespace harness
