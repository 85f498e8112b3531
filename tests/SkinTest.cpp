// The skin file: palette colours, applied only when the whole file is usable.
#include "framework/Dialog.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/QtBackend.h"
#include "framework/qt/Skin.h"
#include "tests/FrameworkTemplates.h"
#include "tests/harness/DriverTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fw::qt::ParseSkin;
using fw::qt::Skin;

// The length is found by the terminating NUL, so a text with a NUL inside would be cut there. A
// test that needs one builds its QByteArray from a pointer and a length instead.
QByteArray Bytes(const char* text)
{
    return QByteArray(text);
}

// Reads the Active group alone. Tests about Inactive or Disabled colours must call color() with
// the group themselves.
QColor Active(const QPalette& p, QPalette::ColorRole role)
{
    return p.color(QPalette::Active, role);
}

// Searches the class palettes in order and returns null when the class has no entry, so callers
// assert the result before dereferencing it. The pointer leads into the skin's own list and stays
// valid only while that skin lives and the list is unchanged.
const QPalette* ClassPalette(const Skin& skin, const char* className)
{
    for (const auto& [name, palette] : skin.classPalettes)
        if (name == className)
            return &palette;
    return nullptr;
}

// The palette the tests start from: whatever the toolkit gives, no skin applied.
QPalette Base()
{
    return QApplication::palette();
}

TEST(SkinFile, AnEntrySetsItsRoleForActiveAndInactiveWindows)
{
    // One file mixes the permitted layouts: comments, an indented comment, a blank line, blanks or
    // none around "=", a tab before a colour, upper-case digits and a last line without an end. A
    // single rejected line would make the whole result empty, so the assertion below covers them
    // all.
    const QByteArray bytes = "# comment\r\n"
                             "\r\n"
                             "  window = #f3f5f8  \r\n"
                             "button-text=#102030\r\n"
                             "\t# indented comment\r\n"
                             "QMenuBar.window = #E6EBF2\r\n"
                             "QGroupBox.window-text =\t#1f5fa8\r\n"
                             "QMenuBar.button = #010203";  // no line end after the last
    const std::optional<Skin> skin = ParseSkin(bytes, Base());
    ASSERT_TRUE(skin);
    // Qt paints a window without focus from the Inactive group. A role set for Active alone would
    // change colour whenever the focus moved.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(skin->palette.color(group, QPalette::Window), QColor("#f3f5f8")) << group;
        EXPECT_EQ(skin->palette.color(group, QPalette::ButtonText), QColor("#102030")) << group;
    }
    // Roles the file does not name stay as they were.
    EXPECT_EQ(Active(skin->palette, QPalette::Highlight), Active(Base(), QPalette::Highlight));
    // QPalette::Base is a colour role, while Base() is the helper returning the palette before any
    // skin.
    EXPECT_EQ(Active(skin->palette, QPalette::Base), Active(Base(), QPalette::Base));

    // Class palettes, in the order of their first entry: the application's plus their own.
    ASSERT_EQ(skin->classPalettes.size(), 2u);
    // Three class entries give two palettes: the second QMenuBar entry comes after the QGroupBox
    // one, yet joins the palette that already exists. The position follows a class's first entry,
    // not its last.
    EXPECT_EQ(skin->classPalettes[0].first, "QMenuBar");
    EXPECT_EQ(skin->classPalettes[1].first, "QGroupBox");
    const QPalette& bar = skin->classPalettes[0].second;
    EXPECT_EQ(Active(bar, QPalette::Window), QColor("#e6ebf2"));
    EXPECT_EQ(Active(bar, QPalette::Button), QColor("#010203"));
    // No QMenuBar entry names button-text. The colour comes from the application-wide entry, which
    // shows that a class palette starts from the skinned application palette rather than from the
    // base one.
    EXPECT_EQ(Active(bar, QPalette::ButtonText), QColor("#102030"));
    const QPalette& group = skin->classPalettes[1].second;
    EXPECT_EQ(Active(group, QPalette::WindowText), QColor("#1f5fa8"));
    // Inherited in the same way: the file gives QGroupBox a window-text but no window.
    EXPECT_EQ(Active(group, QPalette::Window), QColor("#f3f5f8"));
    // Class entries stay in their class.
    EXPECT_EQ(Active(skin->palette, QPalette::WindowText), Active(Base(), QPalette::WindowText));
}

// Grounds must match in the Disabled group, or a disabled control would stand out as a patch. Text
// roles must keep the base palette's disabled colours, or the control would look enabled.
TEST(SkinFile, DisabledControlsTakeTheGroundsButKeepTheirTextColours)
{
    const std::optional<Skin> skin = ParseSkin(Bytes("window = #f3f5f8\n"
                                                     "base = #fefefe\n"
                                                     "button = #fdfdfe\n"
                                                     "mid = #b7c3d2\n"
                                                     "window-text = #1b2430\n"
                                                     "text = #1b2430\n"
                                                     "button-text = #1b2430\n"),
                                               Base());
    ASSERT_TRUE(skin);
    const QPalette& p = skin->palette;
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Window), QColor("#f3f5f8"));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), QColor("#fefefe"));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Button), QColor("#fdfdfe"));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Mid), QColor("#b7c3d2"));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // The skin's #1b2430 must not have reached the Disabled group.
        EXPECT_EQ(p.color(QPalette::Disabled, role), Base().color(QPalette::Disabled, role)) << role;
        // Guards the check above: if the base's disabled text happened to equal #1b2430, disabled
        // and enabled text could not be told apart.
        EXPECT_NE(p.color(QPalette::Disabled, role), p.color(QPalette::Active, role)) << role;
    }
}

TEST(SkinFile, EveryPaletteRoleHasItsName)
{
    const struct {
        const char* name;
        QPalette::ColorRole role;
    } roles[] = {
        {"window", QPalette::Window},
        {"window-text", QPalette::WindowText},
        {"base", QPalette::Base},
        {"alternate-base", QPalette::AlternateBase},
        {"text", QPalette::Text},
        {"button", QPalette::Button},
        {"button-text", QPalette::ButtonText},
        {"bright-text", QPalette::BrightText},
        {"highlight", QPalette::Highlight},
        {"highlighted-text", QPalette::HighlightedText},
        {"light", QPalette::Light},
        {"midlight", QPalette::Midlight},
        {"mid", QPalette::Mid},
        {"dark", QPalette::Dark},
        {"shadow", QPalette::Shadow},
        {"link", QPalette::Link},
        {"link-visited", QPalette::LinkVisited},
        {"tool-tip-base", QPalette::ToolTipBase},
        {"tool-tip-text", QPalette::ToolTipText},
        {"placeholder-text", QPalette::PlaceholderText},
    };
    // Each role gets a file of its own, so a name mapped to the wrong role cannot be hidden by
    // another entry that sets the right one.
    for (const auto& r : roles) {
        const std::optional<Skin> skin = ParseSkin(QByteArray(r.name) + " = #0a0b0c\n", Base());
        ASSERT_TRUE(skin) << r.name;
        EXPECT_EQ(Active(skin->palette, r.role), QColor("#0a0b0c")) << r.name;
    }
}

TEST(SkinFile, ItsLayoutMayVaryWithinTheRules)
{
    // Each is usable and sets window to #336699.
    const QByteArray padded = "window = #336699\n# " + QByteArray(fw::qt::kMaxSkinBytes - 20, 'x') + "\n";
    // The 20 taken off the filler are the other bytes: 17 for the window line with its line end, 2
    // for "# " and 1 for the last line end. The assertion keeps the case exactly on the limit,
    // where an off-by-one in the size check would show.
    ASSERT_EQ(padded.size(), fw::qt::kMaxSkinBytes);
    // In "the later entry wins" black is set first and must be replaced, so a repeated key is no
    // error. The commented-out "#gggggg" would be a bad colour in an entry, but the text of a
    // comment is not parsed as one.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"LF", "window = #336699\n"},
        {"CR LF", "window = #336699\r\n"},
        {"no line end", "window = #336699"},
        {"no blanks", "window=#336699"},
        {"tabs and blanks", "\t window\t =  #336699 \t\r\n"},
        {"upper-case digits", "window = #336699\nbase = #ABCDEF\n"},
        {"the later entry wins", "window = #000000\nwindow = #336699\n"},
        {"comment in UTF-8", "# 皮肤：蓝色\nwindow = #336699\n"},
        {"comment with = and #", "#window = #000000\n   # x = #gggggg\nwindow = #336699\n"},
        {"exactly the largest size", padded},
    };
    for (const auto& c : cases) {
        const std::optional<Skin> skin = ParseSkin(c.bytes, Base());
        ASSERT_TRUE(skin) << c.what;
        EXPECT_EQ(Active(skin->palette, QPalette::Window), QColor("#336699")) << c.what;
    }
}

TEST(SkinFile, AnyBadLineMakesTheWholeFileUnusable)
{
    // Most cases put this usable line next to the bad one. A parser that skipped bad lines would
    // still find an entry and return a skin, so the case would fail.
    const QByteArray good = "window = #f3f5f8\n";
    // The NUL case passes the length 4 because a plain literal would end at the NUL and leave a
    // harmless comment. Encoding is checked inside comments too: "\xe4\xb8" is the start of a
    // three-byte character. In the size case every line is valid and repeats are allowed, so size
    // alone can cause the refusal: with a limit of 262144 bytes, 15421 copies of 17 bytes make
    // 262157.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"unknown role", good + "windows = #ffffff\n"},
        {"role in another case", "Window = #ffffff\n"},
        {"unknown role of a class", good + "QMenuBar.colour = #ffffff\n"},
        {"five digits", good + "base = #12345\n"},
        {"seven digits", good + "base = #1234567\n"},
        {"colour name", good + "base = red\n"},
        {"not hexadecimal", good + "base = #gggggg\n"},
        {"no #", good + "base = ffffff\n"},
        {"no colour", good + "base =\n"},
        {"comment after the colour", good + "base = #ffffff # white\n"},
        {"no =", good + "base #ffffff\n"},
        {"a word alone", good + "base\n"},
        {"no key", good + "= #ffffff\n"},
        {"class name starting with a digit", good + "1Menu.window = #ffffff\n"},
        {"class name with a hyphen", good + "Q-Menu.window = #ffffff\n"},
        {"empty class name", good + ".window = #ffffff\n"},
        {"two dots", good + "QMenuBar.QMenu.window = #ffffff\n"},
        {"blank inside the key", good + "QMenuBar. window = #ffffff\n"},
        {"CR alone as line end", "window = #f3f5f8\rbase = #ffffff\r"},
        {"empty", QByteArray()},
        {"blank lines only", "  \n\t\r\n\n"},
        {"comments only", "# corona\n\n# nothing else\n"},
        {"NUL", good + QByteArray("# \0\n", 4)},
        {"not UTF-8", "# \xff\xfe\n" + good},
        {"UTF-8 cut off at the end", good + "# \xe4\xb8"},
        {"larger than 256 KiB", good.repeated(fw::qt::kMaxSkinBytes / good.size() + 1)},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, each reported by its
    // name.
    for (const auto& c : cases)
        EXPECT_FALSE(ParseSkin(c.bytes, Base())) << c.what;
}

// Replaces an existing file and returns the path, so that a call can stand as an argument. The
// file is flushed and closed when f goes out of scope, before the caller reads it. The check is an
// EXPECT because gtest's ASSERT macros need a function returning void.
QString Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

TEST(SkinFile, OnlyARegularReadableFileIsRead)
{
    // The folder and everything made in it are removed when dir goes out of scope, also after a
    // failed assertion.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = "window = #f3f5f8\n";
    EXPECT_TRUE(fw::qt::ReadSkin(Write(dir.filePath("good.uskn"), good), Base()));

    EXPECT_FALSE(fw::qt::ReadSkin(dir.filePath("missing.uskn"), Base()));
    // 20000 copies of the 17-byte line make 340000 bytes. Every line is valid, so the refusal must
    // come from the size.
    EXPECT_FALSE(fw::qt::ReadSkin(Write(dir.filePath("huge.uskn"), good.repeated(20000)), Base()));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.uskn"));
    EXPECT_FALSE(fw::qt::ReadSkin(dir.filePath("folder.uskn"), Base()));
    const QString pipe = dir.filePath("pipe.uskn");
    // mkfifo takes the file system's bytes, not a QString, hence encodeName. Opening a pipe for
    // reading normally blocks until a writer appears, so a reader that opened it plainly would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(fw::qt::ReadSkin(pipe, Base()));  // without a writer: must not wait for one
    // The link leads to a device that delivers zeros without end. Reading until the end of the
    // file would not return, so the kind of file has to be judged by the link's target.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("endless.uskn")));
    EXPECT_FALSE(fw::qt::ReadSkin(dir.filePath("endless.uskn"), Base()));
    // The target does not exist, but creating such a link still succeeds. Reading it must end like
    // a missing file.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.uskn")));
    EXPECT_FALSE(fw::qt::ReadSkin(dir.filePath("dangling.uskn"), Base()));
    ASSERT_TRUE(QFile::link(dir.filePath("good.uskn"), dir.filePath("link.uskn")));
    EXPECT_TRUE(fw::qt::ReadSkin(dir.filePath("link.uskn"), Base()));  // a link to a file is fine
    if (::geteuid() != 0) {  // root reads anything
        const QString locked = Write(dir.filePath("locked.uskn"), good);
        // Leaves the owner write permission without read permission. The contents are valid, so
        // only the failed open can make the result empty.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_FALSE(fw::qt::ReadSkin(locked, Base()));
    }
}

TEST(SkinFile, TheShippedSkinSetsTheColoursOfTheLook)
{
    // The macro is joined to the path at compile time and must therefore be a string literal. The
    // file is read from the source tree, so this test follows edits to it without an install step.
    const std::optional<Skin> skin = fw::qt::ReadSkin(QStringLiteral(QUENLAR_SOURCE_DIR "/res/corona.uskn"), Base());
    ASSERT_TRUE(skin);
    const QPalette& p = skin->palette;
    EXPECT_EQ(Active(p, QPalette::Window), QColor("#f3f5f8"));
    EXPECT_EQ(Active(p, QPalette::Base), QColor("#ffffff"));
    EXPECT_EQ(Active(p, QPalette::Button), QColor("#fdfdfe"));
    EXPECT_EQ(Active(p, QPalette::Highlight), QColor("#2f7bd0"));
    EXPECT_EQ(Active(p, QPalette::HighlightedText), QColor("#ffffff"));
    EXPECT_EQ(Active(p, QPalette::Mid), QColor("#b7c3d2"));
    EXPECT_EQ(Active(p, QPalette::Light), QColor("#ffffff"));
    // The exact disabled colour depends on the toolkit's palette, so the test asks only that it
    // differs from the enabled one.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), Active(p, QPalette::Text));
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText), Active(p, QPalette::ButtonText));

    // ClassPalette returns null for a class without entries. The assertion stops the test before
    // the next line dereferences it.
    ASSERT_TRUE(ClassPalette(*skin, "QMenuBar"));
    EXPECT_EQ(Active(*ClassPalette(*skin, "QMenuBar"), QPalette::Window), QColor("#e6ebf2"));
    ASSERT_TRUE(ClassPalette(*skin, "QHeaderView"));
    EXPECT_EQ(Active(*ClassPalette(*skin, "QHeaderView"), QPalette::Button), QColor("#e6ebf2"));
    ASSERT_TRUE(ClassPalette(*skin, "QGroupBox"));
    EXPECT_EQ(Active(*ClassPalette(*skin, "QGroupBox"), QPalette::WindowText), QColor("#1f5fa8"));
}

// Compares the paths themselves, so neither file has to exist. The order matters, since the first
// file found is the one that decides.
TEST(Skin, IsLookedForBesideTheProgramAndInItsDataFolderOnly)
{
    fw::qt::QtBackend backend;
    const QStringList paths = backend.SkinSearchPaths("corona.uskn");
    const QString dir = QCoreApplication::applicationDirPath();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], QDir(dir).filePath("corona.uskn"));
    // Both sides are normalised first because ".." may be written out or already resolved:
    // "/a/bin/../share" and "/a/share" name the same place.
    EXPECT_EQ(QDir::cleanPath(paths[1]), QDir::cleanPath(dir + "/../share/quenlar/corona.uskn"));
}

// A skin file of a name of its own beside the test program, removed again at the end.
class SkinBesideTheProgram : public harness::DriverTest {
protected:
    // gtest also runs this after a failed assertion, so no skin file is left for a later test.
    // Removing a file that was not written merely returns false. The base class's own clean-up
    // must still be called.
    void TearDown() override
    {
        QFile::remove(m_path);
        QFile::remove(m_dataPath);
        harness::DriverTest::TearDown();
    }
    QString Put(const QByteArray& bytes)
    {
        return Write(m_path, bytes);
    }
    // QFile does not create missing folders, so the path is made first; mkpath also succeeds when
    // it already exists. The folder stays after the test, only the file is removed.
    QString PutInDataFolder(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(m_dataPath).path());
        return Write(m_dataPath, bytes);
    }

    // The process id keeps test programs running at the same time from the same folder apart. This
    // member must stay declared before the two paths, which are initialised from it in declaration
    // order.
    const QString m_name = QStringLiteral("skin-test-%1.uskn").arg(QCoreApplication::applicationPid());
    // The first place StartSkin looks.
    const QString m_path = QDir(QCoreApplication::applicationDirPath()).filePath(m_name);
    // The second place StartSkin looks. Like the first, it is built from the program's folder, so
    // the working directory has no influence.
    const QString m_dataPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/quenlar/") + m_name);
};

TEST_F(SkinBesideTheProgram, StartSetsTheApplicationAndClassPalettesAndStopPutsThemBack)
{
    // The colours before the start are kept as values, to be compared again after the stop.
    const QColor window = Active(QApplication::palette(), QPalette::Window);
    const QColor barWindow = Active(QApplication::palette("QMenuBar"), QPalette::Window);
    const QColor groupText = Active(QApplication::palette("QGroupBox"), QPalette::WindowText);
    // Preconditions: if the toolkit already used one of the skin's colours, the checks after
    // StartSkin would pass without the skin having done anything.
    ASSERT_NE(window, QColor("#123456"));
    ASSERT_NE(barWindow, QColor("#654321"));
    const QColor headerButton = Active(QApplication::palette("QHeaderView"), QPalette::Button);
    ASSERT_NE(groupText, QColor("#1f5fa8"));
    ASSERT_NE(headerButton, QColor("#e6ebf2"));
    Put("window = #123456\n"
        "QMenuBar.window = #654321\n"
        "QGroupBox.window-text = #1f5fa8\n"
        "QHeaderView.button = #e6ebf2\n");
    // A window on the screen: its widgets follow the change.
    QWidget host;
    // The bar and the box belong to host, which deletes them when it goes out of scope at the end
    // of the test.
    auto* bar = new QMenuBar(&host);
    auto* box = new QGroupBox(&host);
    host.show();
    // What a widget made now looks like, once polished as showing it would.
    const auto made = [](auto&& widget) -> const QPalette& {
        // Polishing lets the application and style settle the widget's palette without showing it.
        // The returned reference points into a temporary widget that lives until the end of the
        // calling expression, so it must be used there, as Active does by copying out a colour.
        widget.ensurePolished();
        return widget.palette();
    };

    fw::qt::QtBackend backend;
    backend.StartSkin(m_name.toUtf8().constData());
    // Lets pending events run, so that the existing widgets have taken over the change before
    // their palettes are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), QColor("#123456"));
    EXPECT_EQ(Active(host.palette(), QPalette::Window), QColor("#123456"));
    EXPECT_EQ(Active(bar->palette(), QPalette::Window), QColor("#654321"));
    EXPECT_EQ(Active(box->palette(), QPalette::WindowText), QColor("#1f5fa8"));
    // The group boxes' entry sets only the text; their ground must come from the application
    // entry.
    EXPECT_EQ(Active(box->palette(), QPalette::Window), QColor("#123456"));
    EXPECT_EQ(Active(made(QMenuBar()), QPalette::Window), QColor("#654321"));
    EXPECT_EQ(Active(made(QHeaderView(Qt::Horizontal)), QPalette::Window), QColor("#123456"));
    EXPECT_EQ(Active(made(QHeaderView(Qt::Horizontal)), QPalette::Button), QColor("#e6ebf2"));
    // The header's button colour must not leak into the palette of a plain widget.
    EXPECT_NE(Active(made(QWidget()), QPalette::Button), QColor("#e6ebf2"));

    // The widgets of a kind share one palette: a copy in each would cost memory in every
    // dialog, and the style's cached pictures are kept per palette.
    {
        // The parents are declared before their children on purpose. Locals are destroyed in
        // reverse order, so each child detaches itself first; the other way round a parent would
        // delete an object on the stack.
        QWidget one, two;
        QTableView view1(&one), view2(&two);
        QLineEdit edit1(&one), edit2(&two);
        one.show();
        two.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(Active(view1.horizontalHeader()->palette(), QPalette::Button), QColor("#e6ebf2"));
        // Equal cache keys mean that the palettes share the same data. Comparing colours would not
        // do, since two separate copies have equal colours as well.
        EXPECT_EQ(edit1.palette().cacheKey(), edit2.palette().cacheKey());
        EXPECT_EQ(view1.horizontalHeader()->palette().cacheKey(), view2.horizontalHeader()->palette().cacheKey());
    }

    backend.StopSkin();
    QCoreApplication::processEvents();
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), window);
    EXPECT_EQ(Active(host.palette(), QPalette::Window), window);
    EXPECT_EQ(Active(bar->palette(), QPalette::Window), barWindow);
    EXPECT_EQ(Active(box->palette(), QPalette::Window), window);
    EXPECT_EQ(Active(box->palette(), QPalette::WindowText), groupText);
    // Checking widgets made after the stop shows that the class palettes registered with the
    // application are gone too, not just the colours of the widgets already on screen.
    EXPECT_EQ(Active(made(QMenuBar()), QPalette::Window), barWindow);
    EXPECT_EQ(Active(made(QGroupBox()), QPalette::WindowText), groupText);
    EXPECT_EQ(Active(made(QHeaderView(Qt::Horizontal)), QPalette::Button), headerButton);
    backend.StopSkin();  // a second stop changes nothing
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), window);
}

// The skin is laid over the palette in force at the start, not over the style's. Here it replaces
// the window's #aaaaaa and leaves the text's #010101, and stopping must bring #aaaaaa back.
TEST_F(SkinBesideTheProgram, ColoursSetOnTheApplicationBeforeStayUnlessTheSkinSetsThem)
{
    QPalette before = QApplication::palette();
    before.setColor(QPalette::Window, QColor("#aaaaaa"));
    before.setColor(QPalette::Text, QColor("#010101"));
    QApplication::setPalette(before);
    Put("window = #123456\n");
    fw::qt::QtBackend backend;
    backend.StartSkin(m_name.toUtf8().constData());
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), QColor("#123456"));
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Text), QColor("#010101"));
    backend.StopSkin();
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), QColor("#aaaaaa"));
    EXPECT_EQ(Active(QApplication::palette(), QPalette::Text), QColor("#010101"));
    // The colour alone would not show whether it still counts as set explicitly. Losing that mark
    // would let a later change of style replace a colour the program had chosen.
    EXPECT_TRUE(QApplication::palette().isBrushSet(QPalette::Active, QPalette::Window));
    // The palette belongs to the whole process, so it is reset for the tests that follow. The
    // check after it confirms that no explicit window colour remains.
    QApplication::setPalette(QPalette());  // back to the style's
    EXPECT_FALSE(QApplication::palette().isBrushSet(QPalette::Active, QPalette::Window));
}

TEST_F(SkinBesideTheProgram, TheFirstFileFoundDecidesUsableOrNot)
{
    const QColor window = Active(QApplication::palette(), QPalette::Window);
    const struct {
        const char* what;
        // nullopt means that no file is written, which differs from an empty file: an empty one
        // would be found and count as unusable.
        std::optional<QByteArray> beside, inDataFolder;
        // In "a bad one beside" the colour has five digits, so the file is unusable. The search
        // must end there: the original window colour is expected, not the #654321 of the good file
        // in the data folder.
        QColor expected;
    } cases[] = {
        {"none", std::nullopt, std::nullopt, window},
        {"beside", "window = #123456\n", "window = #654321\n", QColor("#123456")},
        {"in the data folder only", std::nullopt, "window = #654321\n", QColor("#654321")},
        {"a bad one beside", "window = #12345\n", "window = #654321\n", window},
    };
    for (const auto& c : cases) {
        // Files of the previous case are still there. Without this, "in the data folder only"
        // would find the one beside the program.
        QFile::remove(m_path);
        QFile::remove(m_dataPath);
        if (c.beside)
            Put(*c.beside);
        if (c.inDataFolder)
            PutInDataFolder(*c.inDataFolder);
        fw::qt::QtBackend backend;
        backend.StartSkin(m_name.toUtf8().constData());
        EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), c.expected) << c.what;
        backend.StopSkin();
        // Also holds for the cases in which no skin was applied: a stop without a successful start
        // must leave the palette alone.
        EXPECT_EQ(Active(QApplication::palette(), QPalette::Window), window) << c.what;
    }
}

TEST_F(SkinBesideTheProgram, GroupFramesAreDrawnInTheSkinsColours)
{
    // A group box "选择表": frame line in mid, title in the group boxes' window-text.
    Put("window = #f3f5f8\n"
        "mid = #b7c3d2\n"
        "QGroupBox.window-text = #1f5fa8\n");
    fw::qt::QtBackend backend;
    // Started before the dialog is made, so its widgets are created under the skin.
    backend.StartSkin(m_name.toUtf8().constData());
    CDialog dlg(probe::sel::kTemplate);
    QImage image;
    // The handler is set up before DoModal, which does not return until the dialog has closed. It
    // takes the picture while the dialog is open and then cancels it, which lets DoModal return.
    driver.Expect(probe::sel::kTemplate, [&](harness::Window& w) {
        for (QGroupBox* box : w.Dialog()->findChildren<QGroupBox*>())
            if (box->title() == "选择表")
                image = box->grab().toImage();
        w.Cancel();
    });
    dlg.DoModal();
    // The picture is already taken, so the skin is stopped before the first assertion that could
    // leave the test early with the palettes still changed.
    backend.StopSkin();
    // The image stays null if no group box with that title was found.
    ASSERT_FALSE(image.isNull());
    // The title stands at the left, so the middle column meets the frame line without crossing
    // letters, and the left quarter is searched for the title. For a width of 200 these are column
    // 100 and columns 0 to 49.
    const int middle = image.width() / 2, titleRight = image.width() / 4;
    // The frame line runs lower, beside the title, so the topmost pixel shows the window colour.
    EXPECT_EQ(image.pixelColor(middle, 0), QColor("#f3f5f8"));
    bool line = false;
    QColor darkest("#ffffff");  // of the title, drawn smoothed into the ground
    // Stops at half the height, so that the lower edge of the frame cannot be taken for the upper
    // one.
    for (int y = 0; y < image.height() / 2; ++y) {
        line = line || image.pixelColor(middle, y) == QColor("#b7c3d2");
        for (int x = 0; x < titleRight; ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    }
    EXPECT_TRUE(line);
    // Blue as #1f5fa8 on the ground, not a grey or black text.
    EXPECT_GT(darkest.blue() - darkest.red(), 60) << darkest.name().toStdString();
}

}  // namespace
