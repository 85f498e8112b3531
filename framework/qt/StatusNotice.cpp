#include "framework/qt/StatusNotice.h"

namespace fw::qt {

StatusNotice::StatusNotice(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void StatusNotice::Tell(const QString& text)
{
    // Readers announce a notification when it comes to show.
    hide();
    m_text = text;
    show();
}

}  // namespace fw::qt
