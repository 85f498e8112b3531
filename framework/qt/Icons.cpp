/*
 * Icons are built from the files the settings list for an id and cached for the life of the
 * process.
 */
#include "framework/qt/Icons.h"

#include "framework/qt/ToolkitSettings.h"

#include <map>

namespace fw::qt {

QIcon IconOf(int id)
{
    static std::map<int, QIcon> made;
    auto it = made.find(id);
    if (it != made.end())
        return it->second;
    QIcon icon;
    const auto listed = Settings().icons.find(id);
    if (listed != Settings().icons.end())
        for (const IconFile& file : listed->second)
            icon.addFile(file.path, QSize(file.size, file.size));
    // An unlisted id is kept too, as a null icon.
    return made.emplace(id, icon).first->second;
}

}  // namespace fw::qt
