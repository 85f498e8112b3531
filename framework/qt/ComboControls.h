// Combo boxes: drop-down lists and drop-downs with an edit.
#pragma once

#include "framework/qt/ControlBase.h"

class QAccessibleInterface;
class QComboBox;

namespace fw::qt {

class ComboBoxControl : public ControlBase {
public:
    ComboBoxControl(const ControlTemplate& t, QWidget* parent);
    int AddString(const CString& s) override;
    int GetCount() const override;
    CString GetItem(int i) const override;
    int GetCurSel() const override;
    int SetCurSel(int i) override;
    int SelectString(const CString& s) override;
    CString GetText() const override;

private:
    QComboBox* m_combo;
};

// What screen readers see of a template's combo box.
QAccessibleInterface* NewComboAccessible(QComboBox* combo);

}  // namespace fw::qt
