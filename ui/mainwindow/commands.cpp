/*
 * Builds the main window's menus, popup menus, tool bar and slot items from static tables, and
 * binds each control to its command's handler. kCommands gives each command's menu items, tool
 * button and push buttons. kMenus and kToolBarOrder then place those items and buttons by finding
 * them again by name in the shared control map, so every name a table refers to must be filed
 * there first. Builder does this once and returns an Availability that records which controls
 * belong to each command that has a handler. Availability::set later switches those controls
 * together and recomputes whether each submenu's title is enabled.
 */
#include "commands.h"

#include "artwork.h"
#include "layout_names.h"
#include "textedge.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <optional>

namespace velk::ui::commands {

namespace {

// One menu item of a command: its object name in the control map and its caption. An unused slot
// keeps a null name and is skipped.
struct Item {
    const char* name = nullptr;
    const char* caption = nullptr;
};

// A command's row. A null shortcut, tool button or tool hint means the command has none, and empty
// arrays mean it has no menu items or push buttons.
struct CommandRow {
    Command command;
    const char* hint;
    bool availableAtStart;     // before any save is loaded
    std::array<Item, 2> items; // menu items; the first carries the shortcut
    // Set only on the first menu item, so the key sequence belongs to one action even where the
    // command has two items.
    const char* shortcut;
    // Object name of a tool button created for this command; its place on the bar comes from
    // kToolBarOrder.
    const char* toolButton;
    std::optional<Icon> icon;           // of the tool button and the menu items
    std::array<const char*, 2> buttons; // push buttons of the layout
    const char* toolHint = nullptr;     // the tool button's own hint, where it differs
};

using enum Command;

// One command per entry: what it is; hint; available at start; menu items; shortcut; tool button;
// icon; push buttons; the tool button's own hint. Its handler is the window's, found by what it is.
// clang-format off
const CommandRow kCommands[] = {
    {Open, "세이브 파일이나 백업 파일을 불러옵니다 (Ctrl+O)", true,
     {{{"O1", "열기(&O)"}}}, "Ctrl+O", "ToolButton1", Icon::Open, {}},
    {BasicBackup, "SV0?D.E5S 파일의 사본만을 생성합니다 (Ctrl+S)", false,
     {{{"N2", "기본 백업(&S)"}, {"S1", "기본 백업(&S)"}}}, "Ctrl+S", "ToolButton3", Icon::Backup,
     {"Button5"}, "세이브 파일의 사본을 생성합니다"},
    {FullBackup, "세가지 세이브 파일을 모두 복사합니다 (Ctrl+F)", false,
     {{{"N3", "전체 백업(&F)"}, {"N10", "전체 백업(&F)"}}}, "Ctrl+F", nullptr, Icon::Backup,
     {"Button12"}},
    {ShowChanges, "적용하면 파일에서 바뀌는 바이트를 봅니다 (Ctrl+D)", false,
     {{{"D1", "변경 내역 보기(&D)"}}}, "Ctrl+D", nullptr, std::nullopt, {}},
    {UndoApply, "마지막 적용 전의 파일로 되돌립니다", false,
     {{{"U1", "적용 되돌리기(&U)"}}}, nullptr, nullptr, std::nullopt, {}},
    {Compare, "열린 세이브 파일과 다른 세이브 파일을 비교하여 다른 항목을 봅니다", false,
     {{{"M1", "다른 세이브와 비교(&M)..."}}}, nullptr, nullptr, std::nullopt, {}},
    {ExportSave, "열린 세이브 파일과 보물도감 파일의 모든 항목을 CSV 파일로 내보냅니다", false,
     {{{"T1", "세이브 내용 내보내기(&T)..."}}}, nullptr, nullptr, std::nullopt, {}},
    {RestoreBackup, "백업 파일, 자동백업 사본이나 전체 백업 폴더에서 세이브 파일을 되살립니다", false,
     {{{"R1", "백업에서 되살리기(&R)"}}}, nullptr, nullptr, std::nullopt, {}},
    {Exit, "프로그램을 종료합니다 (Ctrl+X)", true,
     {{{"X1", "종료(&X)"}}}, "Ctrl+X", "ToolButton6", Icon::Exit, {}},
    {Reload, "변경사항을 저장하지 않고 파일을 다시 불러옵니다", false,
     {}, nullptr, "ToolButton2", Icon::Reload, {}},
    {Apply, "변경사항을 반영합니다 (Alt+A)", false,
     {}, nullptr, "ToolButton4", Icon::Apply, {"Button1"}},
    {CancelEdits, "수정을 취소합니다 (Alt+C)", false,
     {}, nullptr, nullptr, std::nullopt, {"Button2"}},
    {PreviousOfficer, "이전 장수의 데이터를 봅니다 (Ctrl+P)", false,
     {{{"N4", "이전 장수(&P)"}}}, "Ctrl+P", "ToolButton7", Icon::PreviousOfficer, {}},
    {NextOfficer, "다음 장수의 데이터를 봅니다 (Ctrl+N)", false,
     {{{"N5", "다음 장수(&N)"}}}, "Ctrl+N", "ToolButton8", Icon::NextOfficer, {}},
    {FindOfficer, "장수 검색창을 엽니다 (F3)", false,
     {{{"F2", "장수 찾기(&S)"}}}, "F3", nullptr, Icon::FindOfficer, {}},
    {SearchOfficer, "장수 검색창을 장수 데이터 검색 모드로 엽니다 (Alt+S)", false,
     {}, nullptr, nullptr, std::nullopt, {"Button8"}},
    {SearchSwapTarget, "장수 검색창을 교환할 장수 검색 모드로 엽니다 (Alt+E)", false,
     {}, nullptr, nullptr, std::nullopt, {"Button9"}},
    {EditManual, "매뉴얼 파일을 수정합니다 (F2)", false,
     {{{"E2", "매뉴얼 파일 수정(&E)"}}}, "F2", "ToolButton21", Icon::EditManual, {}},
    {ExportManualText, "현재의 매뉴얼을 TXT 파일로 저장합니다 (Ctrl+T)", false,
     {{{"XTT1", "매뉴얼을 TXT 파일로 저장(&T)"}}}, "Ctrl+T", "ToolButton9", Icon::ExportText, {}},
    {ExportManualRich, "현재의 매뉴얼을 RTF 파일로 저장합니다 (Ctrl+R)", false,
     {{{"N7", "매뉴얼을 RTF 파일로 저장(&R)"}}}, "Ctrl+R", "ToolButton10", Icon::ExportRich, {}},
    {PreviousSection, "이전 전투의 매뉴얼을 불러옵니다 (F10)", false,
     {{{"N9", "이전 전투 매뉴얼(&L)"}}}, "F10", "ToolButton12", Icon::PreviousSection, {}},
    {NextSection, "다음 전투의 매뉴얼을 불러옵니다 (F11)", false,
     {{{"N8", "다음 전투 매뉴얼(&O)"}}}, "F11", "ToolButton19", Icon::NextSection, {}},
    {Help, "도움말 파일을 불러옵니다 (F1)", true,
     {{{"E1", "사용법(&E)"}}}, "F1", "ToolButton5", Icon::Help, {}},
    {About, "에디터의 정보를 봅니다 (Alt+H+A)", true,
     {{{"A1", "보르담 에디터는...(&A)"}}}, nullptr, nullptr, Icon::About, {}},
};
// clang-format on

// Menus are built in this order, so a submenu comes before the menu that holds it. Entries are
// menu items, submenus or "-" for a separator.
struct Menu {
    // MenuBar menus go on the window's menu bar and their titles are always enabled. A Submenu's
    // title starts disabled and follows its items. A Popup is filed as the menu itself, for tool
    // button drop-downs and the context menu.
    enum Place { MenuBar, Submenu, Popup };
    const char* name;
    Place place;
    const char* caption;
    const char* hint;
    // Unused trailing entries are null and skipped; nine is the length of the longest menu here.
    std::array<const char*, 9> entries;
};

// For example, B1 is listed before F1, which names it as an entry.
const Menu kMenus[] = {
    {"B1",
     Menu::Submenu,
     "세이브파일 백업(&B)",
     "세이브 파일의 사본을 생성합니다",
     {"N2", "N3", "-", "R1"}},
    {"F1",
     Menu::MenuBar,
     "파일(&F)",
     "파일을 불러오거나 에디터를 종료합니다 (Alt+F)",
     {"O1", "B1", "-", "D1", "U1", "M1", "T1", "-", "X1"}},
    {"H1",
     Menu::MenuBar,
     "도움말(&H)",
     "도움말 파일을 불러오거나 에디터 정보를 봅니다 (Alt+H)",
     {"E1", "A1"}},
    {"PopupMenu1", Menu::Popup, "", "", {"F2", "N4", "N5", "-", "E2", "XTT1", "N7", "N9", "N8"}},
    {"PopupMenu3", Menu::Popup, "", "", {"S1", "N10"}},
};

// Tool buttons from left to right, with "-" for a separator; each name must be a tool button
// created from kCommands.
constexpr const char* kToolBarOrder[] = {
    "ToolButton1",
    "-",
    "ToolButton3",
    "-",
    "ToolButton2",
    "ToolButton4",
    "-",
    "ToolButton7",
    "ToolButton8",
    "-",
    "ToolButton21",
    "ToolButton9",
    "ToolButton10",
    "ToolButton12",
    "ToolButton19",
    "-",
    "ToolButton5",
    "-",
    "ToolButton6",
};

// The drop-downs of the tool buttons that have one.
constexpr std::pair<const char*, const char*> kToolButtonMenus[] = {
    {"ToolButton1", "PopupMenu2"},
    {"ToolButton3", "PopupMenu3"},
};

// Fixed geometry of the tool bar within the client area, as x, y, width and height.
constexpr QRect kToolBarPlace{9, 0, 376, 22};

} // namespace

// Builds every command control for one window. It is used once through BuildCommands, since build
// moves its Availability out.
class Builder {
public:
    // The tool bar is created here, as a child of the client area, so it exists before any tool
    // button is parented to it. The window and handlers are held by reference and must outlive the
    // builder.
    Builder(QMainWindow& window, QWidget* clientArea, layout::ControlMap& controls,
            const Handlers& handlers, SlotHandler openSlot, QStyle* toolBarStyle)
        : window_(window), controls_(controls), handlers_(handlers), openSlot_(std::move(openSlot)),
          toolBar_(new QToolBar(clientArea)), toolBarStyle_(toolBarStyle) {}

    // This order is required: tool buttons need the tool bar, menus look up items and earlier
    // menus by name, drop-downs need the slot menu and PopupMenu3, and the context menu needs
    // PopupMenu1 and the manual view.
    Availability build() {
        buildToolBar();
        for (const CommandRow& command : kCommands) {
            bindCommand(command);
        }
        buildSlotMenu();
        for (const Menu& menu : kMenus) {
            buildMenu(menu);
        }
        arrangeToolBar();
        attachContextMenu();
        return std::move(availability_);
    }

private:
    void buildToolBar() {
        toolBar_->setObjectName(QString::fromLatin1(layout::name::kToolBar));
        toolBar_->setGeometry(kToolBarPlace);
        toolBar_->setMovable(false);
        toolBar_->setFloatable(false);
        toolBar_->setIconSize({16, 16});
        toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Flat, without the frame and margins of a docked tool bar, so that all buttons fit.
        toolBar_->setStyle(toolBarStyle_);
        // Filed under its name, so that the rest of the window can find it like any layout
        // control.
        controls_.insert(toolBar_->objectName(), toolBar_);
    }

    void bindCommand(const CommandRow& command) {
        const auto found = handlers_.find(command.command);
        // A command absent from handlers gets a null handler. Its controls are still created and
        // filed by name, but they stay disabled.
        const std::function<void()> handler = found != handlers_.end() ? found->second : nullptr;
        const QString hint = text(command.hint);
        // Painted once and shared by the command's items and its tool button: painting is a
        // noticeable part of start-up.
        const QIcon icon = command.icon ? commandIcon(*command.icon) : QIcon();
        for (const Item& item : command.items) {
            if (item.name != nullptr) {
                QAction* action = newItem(item, hint, icon);
                // Only the first item is kept as the command's menu item and given the shortcut.
                // For BasicBackup that is N2, while S1 in the tool button's drop-down gets no
                // shortcut.
                if (&item == &command.items.front()) {
                    availability_.menuItems_[command.command] = action;
                    if (command.shortcut != nullptr) {
                        action->setShortcut(QKeySequence(text(command.shortcut)));
                    }
                }
                bind(action, &QAction::triggered, command, handler);
            }
        }
        if (command.toolButton != nullptr) {
            auto* button = new QToolButton(toolBar_);
            button->setObjectName(text(command.toolButton));
            button->setAutoRaise(true);
            button->setIcon(icon);
            // Only BasicBackup has a tool hint in the table, so its button and its menu items show
            // different hints.
            const QString toolHint = command.toolHint ? text(command.toolHint) : hint;
            button->setStatusTip(toolHint);
            button->setToolTip(toolHint);
            controls_.insert(button->objectName(), button);
            availability_.toolButtons_[command.command] = button;
            bind(button, &QToolButton::clicked, command, handler);
        }
        // Push buttons are not created here. They are looked up by name in the control map, so the
        // layout must already be built.
        for (const char* name : command.buttons) {
            if (name != nullptr) {
                auto* button = qobject_cast<QPushButton*>(controls_.value(text(name)));
                button->setStatusTip(hint);
                bind(button, &QPushButton::clicked, command, handler);
            }
        }
    }

    // Each action is owned by the window. A null icon leaves the item without one, which is what
    // commands without an icon get.
    QAction* newItem(const Item& item, const QString& hint, const QIcon& icon) {
        auto* action = new QAction(text(item.caption), &window_);
        action->setObjectName(text(item.name));
        action->setStatusTip(hint);
        if (!icon.isNull()) {
            action->setIcon(icon);
        }
        controls_.insert(action->objectName(), action);
        return action;
    }

    template <class Control, class Signal>
    void bind(Control* control, Signal signal, const CommandRow& command,
              const std::function<void()>& handler) {
        // A control starts enabled only if its command is available at start and has a handler, as
        // Open does. Apply starts disabled but is recorded, so Availability::set can enable it
        // later. A control without a handler is neither recorded nor connected, so set never turns
        // it on.
        const bool attached = static_cast<bool>(handler);
        control->setEnabled(command.availableAtStart && attached);
        if (!attached) {
            return;
        }
        availability_.controls_[command.command].push_back(control);
        // The window is the connection's context, so the connection ends with the window; the
        // lambda holds its own copy of the handler.
        QObject::connect(control, signal, &window_, [handler] { handler(); });
    }

    // The ten slot items share one handler; each carries its slot number.
    void buildSlotMenu() {
        auto* menu = new QMenu(&window_);
        menu->setObjectName(QStringLiteral("PopupMenu2"));
        // The object names are slot*10+1: N11, N21 and so on up to N101. Slot 3 gives N31 with
        // mnemonic 3, and slot 10 puts its mnemonic on 0 so that it does not share 1 with slot 1.
        for (int slot = 1; slot <= 10; ++slot) {
            const QString caption = slot < 10 ? QStringLiteral("&%1번 세이브 파일").arg(slot)
                                              : QStringLiteral("1&0번 세이브 파일");
            auto* action = new QAction(caption, &window_);
            action->setObjectName(QStringLiteral("N%1").arg(slot * 10 + 1));
            action->setStatusTip(QStringLiteral("%1번 세이브 파일을 불러옵니다").arg(slot));
            // The slot number is stored in the action's data. A single triggered connection on the
            // menu reads it back, and these items are not recorded in Availability.
            action->setData(slot);
            menu->addAction(action);
            controls_.insert(action->objectName(), action);
        }
        QObject::connect(menu, &QMenu::triggered, &window_,
                         [open = openSlot_](QAction* item) { open(item->data().toInt()); });
        // Filed in menus_ so that arrangeToolBar can attach it to ToolButton1 as its drop-down.
        menus_.insert(menu->objectName(), menu);
        controls_.insert(menu->objectName(), menu);
    }

    void buildMenu(const Menu& row) {
        auto* menu = new QMenu(text(row.caption), &window_);
        menu->setObjectName(text(row.name));
        menu->menuAction()->setStatusTip(text(row.hint));
        for (const char* entry : row.entries) {
            addEntry(menu, entry);
        }
        // Registered before later rows are built, so that a later menu can hold this one as a
        // submenu.
        menus_.insert(menu->objectName(), menu);
        if (row.place == Menu::MenuBar) {
            window_.menuBar()->addMenu(menu);
        }
        if (row.place == Menu::Popup) {
            controls_.insert(menu->objectName(), menu);
        } else {
            // The backup submenu waits for an open save; the main menu's titles never do.
            menu->menuAction()->setEnabled(row.place == Menu::MenuBar);
            controls_.insert(menu->objectName(), menu->menuAction());
        }
        if (row.place == Menu::Submenu) {
            // Kept so that Availability::set can recompute this title from its items after each
            // change.
            availability_.submenus_.push_back(menu);
        }
    }

    // Lookup order: null padding is skipped, "-" becomes a separator, a name in menus_ becomes a
    // submenu, and any other name must be an action already filed in the control map.
    void addEntry(QMenu* menu, const char* entry) {
        if (entry == nullptr) {
            return;
        }
        const QString name = text(entry);
        if (name == QLatin1String("-")) {
            menu->addSeparator();
        } else if (QMenu* submenu = menus_.value(name)) {
            menu->addMenu(submenu);
        } else {
            menu->addAction(qobject_cast<QAction*>(controls_.value(name)));
        }
    }

    // The buttons already exist as children of the tool bar; addWidget places them in the listed
    // order.
    void arrangeToolBar() {
        for (const char* name : kToolBarOrder) {
            if (QLatin1String(name) == QLatin1String("-")) {
                toolBar_->addSeparator();
            } else {
                toolBar_->addWidget(qobject_cast<QWidget*>(controls_.value(text(name))));
            }
        }
        // MenuButtonPopup splits the button: a click runs the command and the arrow opens the
        // drop-down. ToolButton1 drops down the ten slot items and ToolButton3 the backup items of
        // PopupMenu3.
        for (const auto& [button, menu] : kToolButtonMenus) {
            auto* tool = qobject_cast<QToolButton*>(controls_.value(text(button)));
            tool->setMenu(menus_.value(text(menu)));
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }

    // The window's popup menu opens over the window and over the manual view; its shortcuts work
    // wherever the focus is.
    void attachContextMenu() {
        QMenu* popup = menus_.value(QStringLiteral("PopupMenu1"));
        // Adding the items to the window lets their shortcuts, such as F3 and Ctrl+P, work without
        // the popup ever being opened. Separators carry nothing to add.
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator()) {
                window_.addAction(action);
            }
        }
        window_.setContextMenuPolicy(Qt::CustomContextMenu);
        // With the popup as context, the connection ends if the popup is destroyed. The requested
        // position is in window coordinates and is mapped to the screen.
        QObject::connect(
            &window_, &QWidget::customContextMenuRequested, popup,
            [popup, &window = window_](const QPoint& at) { popup->popup(window.mapToGlobal(at)); });
        auto* view = layout::Built<QTextEdit>(controls_, layout::name::kManualView);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(
            view, &QWidget::customContextMenuRequested, popup,
            [popup, view](const QPoint& at) { popup->popup(view->viewport()->mapToGlobal(at)); });
    }

    QMainWindow& window_;
    layout::ControlMap& controls_;
    // Referenced, not copied, so it is valid only while BuildCommands runs.
    const Handlers& handlers_;
    SlotHandler openSlot_;
    QToolBar* toolBar_;
    QStyle* toolBarStyle_;
    // Menus by object name, filled as they are built. Used to nest submenus and to find drop-downs
    // and the context menu.
    QHash<QString, QMenu*> menus_;
    // Filled during build and moved out at its end.
    Availability availability_;
};

namespace {

// Controls are stored as QObject, so the cast picks QAction or QWidget; any other object is left
// unchanged.
void setEnabled(QObject* control, bool on) {
    if (auto* item = qobject_cast<QAction*>(control)) {
        item->setEnabled(on);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setEnabled(on);
    }
}

// Separators are skipped, so a menu holding nothing but separators counts as having no enabled
// item.
bool anyItemEnabled(const QMenu* menu) {
    const QList<QAction*> items = menu->actions();
    return std::any_of(items.begin(), items.end(), [](const QAction* item) {
        return !item->isSeparator() && item->isEnabled();
    });
}

// Returns null for a command with no entry; toolButton(CancelEdits) is one example, since that
// command has only a push button.
template <class Control>
Control* kept(const std::map<Command, Control*>& controls, Command command) {
    const auto at = controls.find(command);
    return at != controls.end() ? at->second : nullptr;
}

} // namespace

void Availability::set(Command command, bool on) const {
    set({command}, on);
}

// Commands without a handler have no entry in controls_ and are passed over, so they stay disabled
// whatever on says.
void Availability::set(std::initializer_list<Command> commands, bool on) const {
    for (const Command command : commands) {
        const auto found = controls_.find(command);
        if (found != controls_.end()) {
            for (QObject* control : found->second) {
                setEnabled(control, on);
            }
        }
    }
    // Every submenu is recomputed on each call. After set({BasicBackup, FullBackup,
    // RestoreBackup}, false), for example, B1's title is disabled because N2, N3 and R1 all are.
    for (QMenu* submenu : submenus_) {
        submenu->menuAction()->setEnabled(anyItemEnabled(submenu));
    }
}

// The command's first menu item, even if it has no handler; null where the command has no menu
// item.
QAction* Availability::menuItem(Command command) const {
    return kept(menuItems_, command);
}

QToolButton* Availability::toolButton(Command command) const {
    return kept(toolButtons_, command);
}

Availability BuildCommands(QMainWindow& window, QWidget* clientArea, layout::ControlMap& controls,
                           const Handlers& handlers, SlotHandler openSlot, QStyle* toolBarStyle) {
    return Builder(window, clientArea, controls, handlers, std::move(openSlot), toolBarStyle)
        .build();
}

} // namespace velk::ui::commands
