// The toolkit started with settings of this program's own (face, icon, names), one template
// registered, its dialog opened on the offscreen platform and closed with its default button.
//   toolkit_alone <folder for the icon file>
#include "framework/Dialog.h"
#include "framework/TemplateBuilders.h"
#include "framework/qt/Application.h"
#include "framework/qt/DialogWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Passed both to the template table and to KitDialog's constructor, so DoModal finds the
// registered template by this id.
constexpr int kTemplate = 40;
// One id in three places: the key in settings.icons, settings.programIcon, and the argument of
// SetIcon. The window icon and the icon control can therefore be checked against the same picture.
constexpr int kIcon = 7;
constexpr int kName = 41;

// The face name has to equal settings.face in main, since that is the name the substitute list is
// for. The icon control is given no icon id, so what it shows comes from the settings.
const std::vector<fw::DialogTemplate> kTemplates = {
    {kTemplate, "Kit", 150, 56, "Kit Face", 9, 0, false,
     {
         fw::tpl::IconCtl({7, 7, 20, 20}),
         fw::tpl::Label("&Name:", {32, 9, 30, 8}),
         fw::tpl::Edit(kName, {64, 7, 78, 12}),
         fw::tpl::DefButton(IDOK, "OK", {92, 35, 50, 14}),
     }},
};

class KitDialog : public CDialog {
public:
    KitDialog() : CDialog(kTemplate) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetIcon(kIcon, TRUE);
        return TRUE;
    }
};

// Counted by Check and read once at the end of main: any failure gives exit status 1, while 2 is
// kept for a run that could not be set up.
int failures = 0;

// The picture of the icon file this program writes.
bool IsTheIcon(const QPixmap& pixmap)
{
    // The null test comes first because a null pixmap has no pixel to read. Pixel (8, 8) lies in
    // the middle of the 16 by 16 picture, which main fills with one colour and PNG stores without
    // loss, so an exact comparison works.
    return !pixmap.isNull() && pixmap.toImage().pixelColor(8, 8) == QColor(Qt::red);
}

// Reports and carries on, so one run can list several failures; a caller that needs the condition
// afterwards must test it again itself.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

// What the open dialog shows of the settings, then its default button pressed.
void LookAtTheDialog()
{
    // The cast gives null both when no modal widget is active and when it is of another class; the
    // checks below dereference the pointer, hence the early return.
    auto* window = dynamic_cast<fw::qt::DialogWindow*>(QApplication::activeModalWidget());
    Check(window != nullptr, "the dialog is the modal window");
    if (!window)
        return;
    Check(window->windowTitle() == QStringLiteral("Kit"), "the caption is the template's");
    Check(IsTheIcon(window->windowIcon().pixmap(16, 16)),
          "the window icon is the settings' icon of the id SetIcon was given");
    // One matching label is enough. Labels that hold only text have a null pixmap, which IsTheIcon
    // rejects.
    bool iconShown = false;
    for (const QLabel* label : window->findChildren<QLabel*>())
        iconShown = iconShown || IsTheIcon(label->pixmap());
    Check(iconShown, "the icon control shows the settings' program icon");
    // Checked only where the substitute font is installed, because elsewhere Qt resolves the
    // request to some other family.
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        Check(QFontInfo(window->font()).family() == QStringLiteral("DejaVu Sans"),
              "the templates' face is drawn by its substitute");
    Check(QApplication::applicationName() == QStringLiteral("kit"), "the program's name");
    Check(QApplication::applicationVersion() == QStringLiteral("0.1"), "the program's version");
    Check(QGuiApplication::desktopFileName() == QStringLiteral("org.example.Kit"), "the application id");
    // The object name ends in the control's id, and IDOK is 1.
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("control1"));
    Check(ok != nullptr, "the default button");
    if (ok)
        ok->click();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: toolkit_alone <folder>\n");
        return 2;
    }
    // The picture is written before the toolkit starts because the settings refer to it by path.
    // QImage, unlike QPixmap, can be used without an application object.
    const QString iconFile = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kit-16.png");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    if (!picture.save(iconFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(iconFile));
        return 2;
    }

    fw::qt::ToolkitSettings settings;
    settings.face = QStringLiteral("Kit Face");
    settings.faceSubstitutes = {QStringLiteral("DejaVu Sans")};
    // The 16 beside the path matches the side of the picture saved above.
    settings.icons[kIcon] = {{iconFile, 16}};
    settings.programIcon = kIcon;
    settings.applicationId = QStringLiteral("org.example.Kit");
    settings.name = QStringLiteral("kit");
    settings.version = QStringLiteral("0.1");
    fw::qt::Toolkit toolkit(argc, argv, settings);
    fw::RegisterDialogTemplates(kTemplates);

    KitDialog dialog;
    // DoModal blocks, so the checks are queued beforehand; the zero timer fires once the dialog's
    // event loop runs, and the click at their end lets DoModal return.
    QTimer::singleShot(0, LookAtTheDialog);
    Check(dialog.DoModal() == IDOK, "the dialog ends with its default button");
    if (failures)
        return 1;
    std::printf("the toolkit ran a dialog of its own\n");
    return 0;
}
