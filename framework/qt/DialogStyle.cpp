#include "framework/qt/DialogStyle.h"

#include "framework/qt/Skin.h"

#include <QApplication>

namespace fw::qt {

void DialogStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    AddSkinColours(palette);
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

void InstallDialogStyle()
{
    QApplication::setStyle(new DialogStyle);
}

}  // namespace fw::qt
