// The skin file: a style sheet applied when usable, ignored otherwise.
#include "framework/qt/QtBackend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(Skin, OnlyAReadableStyleSheetIsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = "QDialog { background-color: #f3f5f8; }\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"good.uskn", good, true},
        {"empty.uskn", QByteArray(), false},
        {"blank.uskn", QByteArray("  \n\t\n"), false},
        {"binary.uskn", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"notutf8.uskn", QByteArray("QDialog { color: \xff\xfe; }"), false},
        {"broken.uskn", QByteArray("QDialog { background-color: "), false},
        {"huge.uskn", QByteArray(300 * 1024, ' ') + good, false},
    };
    for (const Case& c : cases) {
        const QString sheet = fw::qt::QtBackend::ReadSkin(Write(dir, c.name, c.bytes));
        EXPECT_EQ(!sheet.isEmpty(), c.taken) << c.name;
    }
    EXPECT_TRUE(fw::qt::QtBackend::ReadSkin(dir.filePath("missing.uskn")).isEmpty());
}

TEST(Skin, IsLookedForBesideTheProgramAndInItsDataFolderOnly)
{
    fw::qt::QtBackend backend;
    const QStringList paths = backend.SkinSearchPaths("corona.uskn");
    const QString dir = QCoreApplication::applicationDirPath();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], QDir(dir).filePath("corona.uskn"));
    EXPECT_EQ(QDir::cleanPath(paths[1]), QDir::cleanPath(dir + "/../share/quenlar/corona.uskn"));
}

TEST(Skin, TheShippedSkinIsUsable)
{
    const QString shipped = QStringLiteral(QUENLAR_SOURCE_DIR "/res/corona.uskn");
    EXPECT_FALSE(fw::qt::QtBackend::ReadSkin(shipped).isEmpty());
}

TEST(Skin, StartAppliesTheFileBesideTheProgramAndStopRemovesIt)
{
    const QString name = QStringLiteral("skin-test-%1.uskn").arg(QCoreApplication::applicationPid());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QByteArray sheet = "QPushButton { color: #123456; }\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sheet);
    }
    fw::qt::QtBackend backend;
    backend.StartSkin(name.toUtf8().constData());
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(sheet));
    backend.StopSkin();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    QFile::remove(path);

    backend.StartSkin("no-such-skin.uskn");  // missing: nothing changes
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

}  // namespace
