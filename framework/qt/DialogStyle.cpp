#include "framework/qt/DialogStyle.h"

#include "framework/qt/Skin.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>

namespace fw::qt {

namespace {

// The part of a text that a line `width` pixels wide can show: no glyph is narrower than half
// a pixel, so the rest is never seen. The toolkit shapes a text whole to elide it, which for a
// value of megabytes takes seconds at every paint.
QString ShownPart(const QString& text, int width)
{
    const qsizetype room = 2 * static_cast<qsizetype>(std::max(width, 0)) + 16;
    if (text.size() <= room)
        return text;
    const qsizetype cut = text.at(room - 1).isHighSurrogate() ? room - 1 : room;
    return text.left(cut);
}

}  // namespace

void DialogStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    AddSkinColours(palette);
    // A disabled edit box or list lies on the dialog's ground, as the platform shows it.
    palette.setBrush(QPalette::Disabled, QPalette::Base, palette.brush(QPalette::Active, QPalette::Window));
}

int DialogStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 13;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 4;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int DialogStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* data) const
{
    // Message boxes' buttons show their text alone, as the dialogs' buttons do.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
}

void DialogStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const bool pushButton = qobject_cast<const QPushButton*>(widget) != nullptr;
    if (element == PE_PanelButtonCommand && pushButton && (option->state & State_HasFocus)) {
        // The outline marks the button Enter presses (DialogWindow moves it to the focused
        // push button); the focus has its own mark, the dotted frame inside.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton unfocused(*button);
            unfocused.state &= ~State_HasFocus;
            QProxyStyle::drawPrimitive(element, &unfocused, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DialogStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_MenuBarItem && (option->state & State_Selected) && (option->state & State_Enabled)) {
        // The active title is highlighted whether its menu is open or only selected for the
        // keyboard (F10, Alt).
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem active(*item);
            active.state |= State_Sunken;
            QProxyStyle::drawControl(element, &active, painter, widget);
            return;
        }
    }
    if (element == CE_ItemViewItem) {
        // A list or grid cell draws only what it can show of a long value.
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && ShownPart(item->text, item->rect.width()).size() < item->text.size()) {
            QStyleOptionViewItem shown(*item);
            shown.text = ShownPart(item->text, item->rect.width());
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    if (element == CE_ComboBoxLabel) {
        // A current item wider than the box ends in an ellipsis instead of half a glyph.
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo && !combo->editable) {
            QStyleOptionComboBox shown(*combo);
            const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget).adjusted(1, 0, -1, 0);
            shown.currentText = combo->fontMetrics.elidedText(ShownPart(combo->currentText, field.width()),
                                                              Qt::ElideRight, field.width());
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    // The focus: a dotted frame inside a push button, around the text of a check box or a
    // radio button.
    QRect frame;
    if (element == CE_PushButton && qobject_cast<const QPushButton*>(widget))
        frame = option->rect.adjusted(3, 3, -4, -4);
    else if (element == CE_CheckBox)
        frame = subElementRect(SE_CheckBoxFocusRect, option, widget).adjusted(0, 0, -1, -1);
    else if (element == CE_RadioButton)
        frame = subElementRect(SE_RadioButtonFocusRect, option, widget).adjusted(0, 0, -1, -1);
    if (frame.isEmpty())
        return;
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->restore();
}

void InstallDialogStyle()
{
    QApplication::setStyle(new DialogStyle);
}

}  // namespace fw::qt
