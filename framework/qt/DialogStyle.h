// The toolkit style with the metrics dialog templates are laid out for.
#pragma once

#include <QProxyStyle>

namespace fw::qt {

// Check boxes and radio buttons with the platform's small box and narrow gap, so that a
// label fits the width its template gives it; the applied skin's colours in its palette;
// disabled edit boxes on the dialog's ground; a focused push button's dotted frame apart
// from the default button's outline; the menu bar's active title highlighted.
class DialogStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;
    void polish(QPalette& palette) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* data = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Installs DialogStyle over the default style; call once after the toolkit exists.
void InstallDialogStyle();

}  // namespace fw::qt
