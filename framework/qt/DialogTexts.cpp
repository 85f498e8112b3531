// Texts fitted to their controls: the width a control's text needs in the dialog font, the
// control widened into the free space beside it, and a button text that still does not fit
// cut short with an ellipsis.
#include "framework/qt/DialogWindow.h"

#include "framework/qt/ButtonControls.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/PerFont.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOption>

#include <string>
#include <unordered_map>

namespace fw::qt {

namespace {

// The text as shown: a single '&' marks the next character, "&&" shows one.
QString Shown(const QString& text, bool prefixes)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && prefixes) {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        shown += text[i];
    }
    return shown;
}

// A check box or round button: the box, the gap and the template's text (the shown one may
// be cut short).
int BoxedTextWidth(bool radio, const QString& text, const QFontMetrics& fm, QWidget* w)
{
    if (text.isEmpty())
        return 0;
    QStyle* style = w->style();
    const int box = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
    const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    return box + gap + style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, text).width();
}

int PushButtonTextWidth(const QString& shown, const QFontMetrics& fm, QWidget* w)
{
    if (shown.isEmpty())
        return 0;
    QStyleOptionButton option;
    option.initFrom(w);
    const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, w);
    return fm.horizontalAdvance(shown) + margin + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
}

// A combo box: its widest item, with the box's frame and arrow.
int ComboTextWidth(const QFontMetrics& fm, QComboBox* combo)
{
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    if (!widest)
        return 0;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fm.height()), combo).width();
}

}  // namespace

int DialogWindow::TextWidthNeeded(const ControlTemplate& t, QWidget* w)
{
    // The same text in the same kind of control and font always needs the same width, and
    // laying it out again for each dialog opened is a good part of a small dialog's opening.
    static PerFont<std::unordered_map<std::string, int>> measured;
    std::string key = std::to_string(static_cast<int>(t.kind)) + ' ' + std::to_string(t.style) + '\n';
    key += t.text;
    for (std::string_view item : t.items)
        (key += '\0') += item;
    auto& widths = measured.For(w->font());
    if (const auto it = widths.find(key); it != widths.end())
        return it->second;
    const int width = MeasureTextWidth(t, w);
    widths.emplace(std::move(key), width);
    return width;
}

int DialogWindow::MeasureTextWidth(const ControlTemplate& t, QWidget* w)
{
    const QFontMetrics fm(w->font());
    const QString text = FromUtf8(t.text);
    const QString shown = Shown(text, !(t.style & kNoPrefix));
    switch (t.kind) {
    case ControlKind::Static:
        return shown.isEmpty() ? 0 : fm.horizontalAdvance(shown);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return BoxedTextWidth(t.kind == ControlKind::RadioButton, text, fm, w);
    case ControlKind::PushButton:
        return PushButtonTextWidth(shown, fm, w);
    case ControlKind::GroupBox:
        return shown.isEmpty() ? 0 : fm.averageCharWidth() + fm.horizontalAdvance(shown) + 4;
    case ControlKind::ComboBox:
        return ComboTextWidth(fm, static_cast<QComboBox*>(w));
    default:
        return 0;
    }
}

// A control whose text is wider than its rectangle grows to the right into the free space
// beside it: up to the next control on its rows, the frame of the group box it stands in,
// and the window's edge.
void DialogWindow::FitTexts()
{
    const int gap = std::max(1, m_units.x / 4);  // one dialog unit
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& t = m_controls[i]->Template();
        QWidget* w = m_controls[i]->Widget();
        const int needed = TextWidthNeeded(t, w);
        QRect r = m_placed[i];
        if (needed <= r.width())
            continue;
        const int width = std::max(r.width(), std::min(needed, RoomRightOf(i, gap) - r.left() + 1));
        if (width != r.width()) {
            r.setWidth(width);
            m_placed[i] = r;
            w->setGeometry(r);
        }
        // A pixel or two is the blank a glyph carries at its right: nothing shows cut.
        constexpr int kGlyphBlank = 2;
        if (width + kGlyphBlank < needed && (t.kind == ControlKind::CheckBox || t.kind == ControlKind::RadioButton))
            ShowCut(*static_cast<ButtonControl*>(m_controls[i].get()), needed - width);
    }
}

// The rightmost pixel the i-th control may reach, `gap` short of what stands in its way.
int DialogWindow::RoomRightOf(std::size_t i, int gap) const
{
    const QRect r = m_placed[i];
    int limit = m_templateSize.width() - gap;
    for (std::size_t j = 0; j < m_controls.size(); ++j) {
        const QRect other = m_placed[j];
        if (j == i || other.top() > r.bottom() || other.bottom() < r.top())
            continue;
        const bool box = m_controls[j]->Template().kind == ControlKind::GroupBox;
        if (box && other.contains(r))
            limit = std::min(limit, other.right() - 2 - gap);  // inside its frame
        else if (other.left() > r.right() - 1)
            limit = std::min(limit, other.left() - gap);
        else if (box && other.right() > r.right() && !r.contains(other))
            limit = std::min(limit, other.right() - 2 - gap);  // a box this control crosses
    }
    return limit;
}

// A button text that still does not fit ends in an ellipsis, so that what shows is not
// taken for the whole; the whole text stays its accessible name and its tool tip.
void DialogWindow::ShowCut(ButtonControl& control, int missing)
{
    QAbstractButton* button = control.Button();
    const QString whole = button->text();
    const QFontMetrics fm(button->font());
    const int room = fm.horizontalAdvance(whole) - missing;
    button->setText(fm.elidedText(whole, Qt::ElideRight, room, Qt::TextShowMnemonic));
    if (button->accessibleName().isEmpty())
        button->setAccessibleName(QString::fromStdString(ReadableText(whole.toStdString())));
    button->setToolTip(whole);
}

}  // namespace fw::qt
