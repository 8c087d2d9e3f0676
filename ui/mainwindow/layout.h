#pragma once
// The window as tables: one row per control, in creation order (later rows lie above earlier
// ones). Places are in pixels inside the parent; "" as parent is the window's client area.
#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <span>
#include <string_view>

class QStyle;
class QWidget;

namespace velk::ui::layout {

enum class Kind {
    Tabs,        // PageControl1
    Page,        // a tab page of the parent Tabs
    Frame,       // a page's frame: a group box without caption, navy "굴림" 13
    Group,       // a group box with its caption
    Bevel,       // a sunken frame around a label and its field
    Panel,       // a plain container (the gauge's holder)
    Label,       // sized to its text when the row gives no width
    NumberField, // hint and maximum length come from the field limits
    TextField,   // a plain single-line field
    NameField,   // display only, turns whatever it is given into capitals
    FolderField, // display only, borderless in the window colour: reads like a label
    DropDown,    // a fixed-choice list
    HistoryList, // an editable list of earlier entries, without completion
    CheckBox,
    RadioButton,
    PairedRadio, // one of two options that exclude each other but may both be off
    Button,
    GlyphButton, // a small button that shows only its picture
    Bar,         // a meter bar (BarImage)
    SectionList, // ListBox1
    ManualView,  // RichEdit2: read-only rich text
    ManualEdit,  // RichEdit1: plain text, no wrapping
    Gauge,
};

enum class Font { Inherit, Gulim12, Gulim13, Sans11 };

enum class Art { None, RedBar, BlueBar, RedBird, BlueBird, ItemsTab, OfficerTab, ManualTab };

// What a control is at start, before any save is loaded.
enum class Start { Enabled, Disabled, Hidden };

struct Row {
    const char* name;
    Kind kind;
    const char* parent;
    QRect place; // a label without a width fits its text, one with a width
                 // centres its text in it
    const char* caption = "";
    const char* hint = "";
    Font font = Font::Inherit;
    Start start = Start::Enabled;
    Art art = Art::None;
    std::span<const std::string_view> items = {}; // a list's entries
};

// Every control and menu item of the window, by name.
using ControlMap = QHash<QString, QObject*>;

// A control the rows built, by its name.
template <class T> T* Built(const ControlMap& controls, const char* name) {
    return qobject_cast<T*>(controls.value(QString::fromLatin1(name)));
}

std::span<const Row> FrameRows(); // tab control, bottom row, gauge (layout_frame.cpp)
void BuildStatusLines(QWidget* clientArea, ControlMap& controls); // (layout_frame.cpp)
// The pages in tab order, each page's row followed by its controls (layout_pages.cpp).
std::span<const Row> ItemsPageRows();
std::span<const Row> EndingsBoxRows(); // a box of the items page
std::span<const Row> OfficerPageRows();
std::span<const Row> ManualPageRows();
std::array<std::span<const Row>, 4> PageRows(); // all of them, in the order they are built

// Creates the rows' controls under their parents and files each one under its name; the tabs
// and the drop-down lists take `style`, the window's compact style (without one, a compact style
// of their own owned by the client area).
void BuildControls(QWidget* clientArea, std::span<const Row> rows, ControlMap& controls,
                   QStyle* style = nullptr);

// Start-up label alignment: a label's left edge is its column's field's left edge minus the
// label's width minus 5 pixels.
void AlignLabels(const ControlMap& controls);

} // namespace velk::ui::layout
