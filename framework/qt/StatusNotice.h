// A status told to screen readers as a notification appearing.
#pragma once

#include <QWidget>

namespace fw::qt {

// A widget of no size that shows nothing; readers announce its text each time it is told
// (Accessibility.cpp gives it the notification role).
class StatusNotice : public QWidget {
public:
    explicit StatusNotice(QWidget* parent);
    void Tell(const QString& text);
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace fw::qt
