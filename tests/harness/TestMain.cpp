// Test entry: a headless toolkit (offscreen unless the environment names a platform), the
// program's fonts and backend, then every test.
#include "framework/qt/Application.h"
#include "framework/qt/DialogStyle.h"
#include "res/Resources.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    fw::qt::StartToolkit();
    res::Register();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
