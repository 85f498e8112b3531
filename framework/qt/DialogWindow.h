// A dialog window built from its template: the Qt side of a CDialog.
#pragma once

#include "framework/ControlNames.h"
#include "framework/Peer.h"
#include "framework/qt/ControlBase.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class QMenu;
class QMenuBar;

namespace fw::qt {

class ButtonControl;
class StatusNotice;

// Pixels per dialog unit, from the dialog font as the platform computes them: the average
// character width and the character height give 4 and 8 dialog units.
struct BaseUnits {
    int x = 0;  // average character width
    int y = 0;  // character height
};
BaseUnits BaseUnitsOf(const QFont& font);
QRect MapDialogRect(const Rect& r, BaseUnits units);

// The font a template names, with its face mapped to an installed font of the same style.
QFont DialogFont(const DialogTemplate& t);

class DialogWindow : public QDialog, public DialogPeer {
public:
    DialogWindow(CDialog& dialog, const DialogTemplate& tmpl, QWidget* owner);
    ~DialogWindow() override;

    // DialogPeer
    ControlPeer* Control(int id) override;
    int RunModal() override;
    void End(int result) override;
    void SetIcon(int iconId, bool big) override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(UINT id, const CString& text) override;
    void DefaultSysCommand(UINT id) override;
    void AnnounceStatus(const CString& text) override;
    void SetDescription(const CString& text) override;

    // A button click or a menu pick.
    void Command(int id);
    // Opens the window's system menu (Alt+Space).
    void ShowSystemMenu();
    // Selects the menu bar for the keyboard (F10).
    void SelectMenuBar();

    const DialogTemplate& Template() const { return m_template; }
    QWidget* ControlWidget(int id);
    // The id of the template control whose widget is `w` or holds it; 0 for any other widget.
    static int ControlIdOf(const QWidget* w);
    // Whether `object` is a template control's widget, by the name it is given as it is made:
    // known before the control is registered, as filling a combo box already asks for its
    // accessible object.
    static bool NamedAsControl(const QObject* object);
    // The widget of the template's i-th control.
    QWidget* ControlAt(std::size_t i) const { return i < m_controls.size() ? m_controls[i]->Widget() : nullptr; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    QMenu* SystemMenu();
    BaseUnits Units() const { return m_units; }

    // True while the window's pixel buffer is given back (a modal window above blocks it).
    bool PixelsReleased() const { return m_pixelsReleased; }

    // The rectangle a control's text needs, in pixels, in the dialog font (width only; 0
    // for a control without a text), and what the framework gave it.
    static int TextWidthNeeded(const ControlTemplate& t, QWidget* w);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Tab, Esc and Enter (DialogKeys.cpp).
    bool focusNextPrevChild(bool next) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static int MeasureTextWidth(const ControlTemplate& t, QWidget* w);  // TextWidthNeeded, not remembered
    // Building from the template (DialogWindow.cpp): each control through the same steps.
    struct Building;
    void BuildControls();
    std::unique_ptr<ControlBase> CreateControl(const ControlTemplate& t);
    void PlaceControl(ControlBase& control, int top);
    void NameControl(ControlBase& control, const ControlNaming& naming, ControlBase* previous);
    void JoinRadioGroup(ControlBase& control, Building& building);
    void SetFocusRules(ControlBase& control, Building& building);
    void LayerGroupBoxes();
    void GroundLabelsOnFrames();
    void DescribeByTexts();
    void BuildMenu();
    void PlaceOverOwner();
    void ReleasePixels();

    // The keyboard (DialogKeys.cpp).
    void InstallKeys();
    void FocusFirstTabStop();
    bool MoveByArrowKey(QObject* watched, QEvent* e);
    void PressEnter();
    int IndexOf(const QWidget* w) const;
    void MarkDefaultButton(QWidget* focus);
    bool CanTakeFocus(std::size_t i) const;
    bool GroupHasTabStop(int group) const;
    // The control of a radio group that Tab stops at: the checked one, else the first.
    int GroupStop(int group) const;
    bool TakeTabFocus(std::size_t at, int fromGroup, bool next);
    void MoveInRadioGroup(std::size_t from, bool forward);

    // The texts fitted to their controls (DialogTexts.cpp).
    void FitTexts();
    int RoomRightOf(std::size_t i, int gap) const;
    void ShowCut(ButtonControl& control, int missing);

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    std::vector<std::unique_ptr<ControlBase>> m_controls;
    std::vector<int> m_radioGroup;  // per control: its radio group's number, or -1
    std::vector<QRect> m_placed;    // per control: where it stands at the template's size
    QSize m_templateSize;           // the client area at the template's size, menu bar included
    QMenuBar* m_menuBar = nullptr;
    QPointer<QWidget> m_owner;
    QMenu* m_systemMenu = nullptr;
    StatusNotice* m_notice = nullptr;  // made on first use
    // Entries appended before the system menu was first needed.
    struct SystemMenuEntry {
        bool separator;
        UINT id;
        CString text;
    };
    std::vector<SystemMenuEntry> m_systemMenuEntries;
    BaseUnits m_units;
    bool m_ended = false;
    int m_result = 0;
    bool m_blocked = false;
    bool m_pixelsReleased = false;
    QTimer m_releaseAgain;
};

}  // namespace fw::qt
