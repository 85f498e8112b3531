// What a test program hands the framework before its tests run: the program's resources
// (ProductResources.cpp) or, for the framework's own tests, templates of their own.
#pragma once

namespace harness {

void RegisterResources();

}  // namespace harness
