// Static texts, group boxes and icons.
#pragma once

#include "framework/qt/ControlBase.h"

namespace fw::qt {

class StaticControl : public ControlBase {
public:
    StaticControl(const ControlTemplate& t, QWidget* parent);
    CString GetText() const override;
    void SetText(const CString& text) override;
};

}  // namespace fw::qt
