// Test entry: the toolkit started as the program starts it (offscreen unless the environment
// names a platform), the program's resources, then every test.
#include "framework/qt/Application.h"
#include "res/Resources.h"

#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fw::qt::Toolkit toolkit(argc, argv);
    res::Register();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
