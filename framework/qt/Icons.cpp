#include "framework/qt/Icons.h"

namespace fw::qt {

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        i.addFile(QStringLiteral(":/quenlar/icons/quenlar-16.png"), QSize(16, 16));
        i.addFile(QStringLiteral(":/quenlar/icons/quenlar-32.png"), QSize(32, 32));
        return i;
    }();
    return icon;
}

}  // namespace fw::qt
