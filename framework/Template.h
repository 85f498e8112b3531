// Resources as data: dialog templates, menus and the string table.
// A dialog template lists its controls in template order, which is also the tab order.
// Every field has a default, so that a table names the fields it sets
// (`{.id = ..., .caption = ..., .controls = {...}}`) and leaves the others out.
// Positions and sizes are in dialog units; the toolkit layer converts them with the dialog
// font's base units.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace fw {

enum class ControlKind {
    Edit,
    PushButton,
    CheckBox,     // automatic check box
    RadioButton,  // automatic radio button
    Static,       // static text
    GroupBox,
    Icon,
    ListBox,
    ComboBox,
    ListView,
    UpDown,
};

// Style bits of a control; only those the templates use.
enum Style : unsigned {
    kNone = 0,
    kTabStop = 1u << 0,
    kGroup = 1u << 1,        // starts a group (radio buttons, tab groups)
    kBorder = 1u << 2,
    kVScroll = 1u << 3,
    kDisabled = 1u << 4,
    kAutoHScroll = 1u << 5,  // edit: scrolls horizontally instead of wrapping
    kMultiLine = 1u << 6,    // edit
    kWantReturn = 1u << 7,   // edit: Enter inserts a line break
    kPassword = 1u << 8,     // edit: characters shown masked
    kNoHideSel = 1u << 9,    // edit: selection kept visible without focus
    kDefault = 1u << 10,     // push button: the default button
    kSorted = 1u << 11,      // list box, combo box
    kDropDownList = 1u << 12,  // combo box
    kReport = 1u << 13,      // list view
    kAutoBuddy = 1u << 14,   // up-down: takes the control before it as its buddy
    kSetBuddyInt = 1u << 15, // up-down: writes its position into the buddy
    kArrowKeys = 1u << 16,   // up-down: Up and Down keys in the buddy move it
    kNoPrefix = 1u << 17,    // static: '&' shown as it stands
};

inline constexpr unsigned operator|(Style a, Style b) { return unsigned(a) | unsigned(b); }

struct Rect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

inline constexpr int kStaticId = -1;  // id of labels, group boxes and icons

struct ControlTemplate {
    int id = kStaticId;
    ControlKind kind = ControlKind::Static;
    std::string_view text = {};
    Rect rect = {};
    unsigned style = 0;
    std::vector<std::string_view> items = {};  // combo-box initialisation data
    // What a screen reader calls the control where no label in the template names it.
    std::string_view name = {};
};

struct DialogTemplate {
    int id = 0;
    std::string_view caption = {};
    int cx = 0, cy = 0;  // client size in dialog units
    std::string_view fontFace = {};
    int fontPointSize = 9;
    int menuId = 0;  // 0: no menu
    bool appWindow = false;  // has a taskbar button of its own (the main window)
    std::vector<ControlTemplate> controls = {};
};

// A command, a pop-up (with children), or a separator line (no label, no id, no children).
struct MenuItem {
    std::string_view label = {};
    int id = 0;                           // command id; 0 for a pop-up
    std::vector<MenuItem> children = {};  // a pop-up's items

    bool IsSeparator() const { return label.empty() && id == 0 && children.empty(); }
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItem> items = {};
};

struct StringEntry {
    unsigned id;
    std::string_view text;
};

// The resources the framework looks things up in are handed to it at start-up, before the
// first window: the program registers its tables, a test its own. Each call adds a table;
// the tables must outlive every look-up. Where two tables hold the same id, the one
// registered first is found.
void RegisterDialogTemplates(const std::vector<DialogTemplate>& templates);
void RegisterMenu(const MenuTemplate& menu);
void RegisterStrings(const std::vector<StringEntry>& strings);

// Look-ups in what was registered; nullptr where nothing has the id.
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
const std::string_view* FindStringResource(unsigned id);

}  // namespace fw
