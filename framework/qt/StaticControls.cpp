#include "framework/qt/StaticControls.h"

#include "framework/qt/Encoding.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace fw::qt {

namespace {

// A group box as dialog templates expect it: the frame's top line runs through the middle
// of the title, so controls placed just below the box's top stay inside the frame. The
// toolkit's own styles put the title above a lowered frame, which overlaps them. Etched in
// the palette's Mid and Light, the title in WindowText.
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFontMetrics fm(font());
        const int top = fm.height() / 2;
        const QRect r = rect();
        // Etched frame: a shadow line with a light line inside it.
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.left(), r.top() + top, r.width() - 2, r.height() - top - 2);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.left() + 1, r.top() + top + 1, r.right() - 2, r.top() + top + 1);
        p.drawLine(r.left() + 1, r.top() + top + 1, r.left() + 1, r.bottom() - 2);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top() + top, r.right(), r.bottom());
        if (title().isEmpty())
            return;
        const int gap = 2;
        const QRect text(fm.averageCharWidth() + gap, 0, fm.horizontalAdvance(title()), fm.height());
        p.fillRect(text.adjusted(-gap, 0, gap, 0), palette().brush(QPalette::Window));
        style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title(), QPalette::WindowText);
    }
};

QWidget* MakeStatic(const ControlTemplate& t, QWidget* parent)
{
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    if (t.kind == ControlKind::GroupBox)
        return new GroupFrame(text, parent);
    auto* label = new QLabel(parent);
    if (t.kind != ControlKind::Icon) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    return label;
}

}  // namespace

StaticControl::StaticControl(const ControlTemplate& t, QWidget* parent) : ControlBase(t, MakeStatic(t, parent)) {}

CString StaticControl::GetText() const
{
    if (auto* label = qobject_cast<QLabel*>(m_widget.data()))
        return FromQString(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(m_widget.data()))
        return FromQString(group->title());
    return {};
}

void StaticControl::SetText(const CString& text)
{
    if (auto* label = qobject_cast<QLabel*>(m_widget.data()))
        label->setText(ToQString(text));
    else if (auto* group = qobject_cast<QGroupBox*>(m_widget.data()))
        group->setTitle(ToQString(text));
}

}  // namespace fw::qt
