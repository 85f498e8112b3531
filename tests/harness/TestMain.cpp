// Test entry: the toolkit started as the program starts it (offscreen unless the environment
// names a platform), the resources of the test program (RegisterResources, which each test
// program defines once), then every test.
#include "tests/harness/TestMain.h"

#include "app/ProgramSettings.h"
#include "framework/qt/Application.h"

#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    harness::RegisterResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
