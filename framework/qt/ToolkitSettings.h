// What a program hands the toolkit at start-up: the face of its templates, its icons and its
// names. The toolkit knows nothing of the program beyond these.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace fw::qt {

// One picture of an icon: a file or a resource path, and the size it is drawn at.
struct IconFile {
    QString path;
    int size = 0;
};

struct ToolkitSettings {
    // The face the templates name and the installed faces that draw it, the first found
    // first; menus and message boxes use it too, at `pointSize`. Without a substitute
    // installed, the toolkit's own face stays.
    QString face;
    QStringList faceSubstitutes;
    int pointSize = 9;
    // Icons by resource id (the id a dialog's SetIcon is given), each in the sizes it comes
    // in; an icon control shows `programIcon`.
    std::map<int, std::vector<IconFile>> icons;
    int programIcon = 0;
    // Reverse-DNS: the desktop entry the windows belong to.
    QString applicationId;
    // The program's name, and its data folder share/<name>/ beside its bin/; empty: the
    // program file's name, and no data folder.
    QString name;
    QString version;
    // The language of the toolkit's own texts (its catalogue qtbase_<language>, e.g. zh_CN);
    // empty: the toolkit's built-in texts.
    QString language;
    // What a screen reader calls the two arrows of an up-down control.
    QString stepUpName = QStringLiteral("Up");
    QString stepDownName = QStringLiteral("Down");
    // Told as a status when a paste is given up: the clipboard's owner did not answer.
    QString pasteGivenUp = QStringLiteral("Nothing pasted: the program holding the clipboard did not answer.");
};

// The settings the toolkit was started with (all empty before it starts).
const ToolkitSettings& Settings();

}  // namespace fw::qt
