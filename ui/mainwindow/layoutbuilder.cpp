// Turns the layout rows into controls.
#include "layout.h"

#include "artwork.h"
#include "barimage.h"
#include "compactstyle.h"
#include "fieldlimits.h"
#include "fonts.h"
#include "layout_names.h"
#include "textcolour.h"
#include "textedge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>

namespace velk::ui::layout {

namespace {

constexpr int kListRowHeight = 13;
constexpr int kLabelGap = 5;
constexpr int kTabHeight = 22;
constexpr int kVisibleListRows = 16;

// Rows of 13 pixels, or as high as the font's lines where a stand-in face is taller, so that
// no entry overlaps the next.
class CompactRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                std::max(kListRowHeight, option.fontMetrics.height())};
    }
};

// A fixed-choice list: typing opens it rather than picking an entry by its first letters, and
// the wheel changes it only while it has the focus, so that scrolling over the page never
// changes an officer's equipment or starts an officer change.
class DropDownList : public QComboBox {
public:
    DropDownList(QWidget* parent, QStyle* popupStyle) : QComboBox(parent), popupStyle_(popupStyle) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent* e) override {
        if (!hasFocus()) {
            e->ignore();
            return;
        }
        QComboBox::wheelEvent(e);
    }

    // The list's place is fixed, so its size is never measured from every entry (a size policy
    // would say the same, but setting one builds the popup at once).
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return size(); }

    void keyPressEvent(QKeyEvent* e) override {
        const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!typed) {
            QComboBox::keyPressEvent(e);
            return;
        }
        showPopup();
        e->accept();
    }

public:
    // The rows are laid out when the list first opens, not while the window is built, and so is
    // the style that opens it as a list under the field: a style change builds the list's popup.
    void showPopup() override {
        if (!rowsLaidOut_) {
            rowsLaidOut_ = true;
            setStyle(popupStyle_);
            setItemDelegate(new CompactRows(this));
            if (auto* list = qobject_cast<QListView*>(view())) {
                list->setUniformItemSizes(true);
            }
        }
        QComboBox::showPopup();
    }

private:
    QStyle* popupStyle_;
    bool rowsLaidOut_ = false;
};

// Tabs no higher than their picture needs, so that a page's frame ends above the bottom row, and
// with the compact style's padding, so that the three end before the folder field.
class CompactTabBar : public QTabBar {
public:
    explicit CompactTabBar(QStyle* style) {
        setStyle(style);
        setElideMode(Qt::ElideNone);
    }

protected:
    QSize tabSizeHint(int index) const override {
        return {QTabBar::tabSizeHint(index).width(), kTabHeight};
    }
};

class PageControl : public QTabWidget {
public:
    PageControl(QWidget* parent, QStyle* style) : QTabWidget(parent) {
        setTabBar(new CompactTabBar(style));
    }
};

// An option of a pair that is exclusive without a group: a click selects it, never clears it,
// yet the program may clear both.
class PairedRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override { setChecked(true); }
};

QStringList entries(std::span<const std::string_view> items) {
    QStringList list;
    for (std::string_view item : items) {
        list << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
    }
    return list;
}

QFont faceOf(Font font) {
    switch (font) {
    case Font::Gulim12:
        return gulimFont(12);
    case Font::Gulim13:
        return gulimFont(13);
    case Font::Sans11:
    case Font::Inherit:
        break;
    }
    return sansSerifFont(11);
}

// A control whose parent has its face already keeps it by inheritance: setting it again would
// still be a font change, which a list answers by building its popup.
void setFont(QWidget* w, Font font) {
    if (font == Font::Inherit) {
        return;
    }
    const QFont face = faceOf(font);
    if (w->font() != face) {
        w->setFont(face);
    }
}

QWidget* numberField(const Row& row, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    const FieldLimit* limit = FindFieldLimit(name::NumberFieldNumber(text(row.name)));
    field->setMaxLength(limit->digits);
    field->setStatusTip(
        QString::fromUtf8(limit->hint.data(), static_cast<qsizetype>(limit->hint.size())));
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    setEnabledTextColour(field, QPalette::Text, Qt::black);
    return field;
}

QWidget* nameField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& shown) {
        if (shown != shown.toUpper()) {
            field->setText(shown.toUpper());
        }
    });
    return field;
}

QWidget* folderField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::NoFocus);
    field->setTextMargins(0, 0, 0, 0);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
    return field;
}

QWidget* dropDown(const Row& row, QWidget* parent, QStyle* style) {
    auto* list = new DropDownList(parent, style); // opens as a list of limited height under it
    // A font change lays out every entry at once, so the font comes before the entries; the
    // entries are then laid out only when the list first opens.
    setFont(list, row.font);
    list->addItems(entries(row.items));
    list->setCurrentIndex(-1);
    list->setMaxVisibleItems(kVisibleListRows);
    setEnabledTextColour(list, QPalette::Text, Qt::black);
    setEnabledTextColour(list, QPalette::ButtonText, Qt::black);
    return list;
}

// Typing never picks or adds an entry by itself: the window decides what the list holds.
QWidget* historyField(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->setItemDelegate(new CompactRows(list));
    return list;
}

Icon tabIcon(Art art) {
    switch (art) {
    case Art::OfficerTab:
        return Icon::OfficerTab;
    case Art::ManualTab:
        return Icon::ManualTab;
    default:
        return Icon::ItemsTab;
    }
}

QWidget* page(const Row& row, QWidget* parent) {
    auto* tabs = qobject_cast<QTabWidget*>(parent);
    auto* sheet = new QWidget;
    const int index = tabs->addTab(sheet, commandIcon(tabIcon(row.art)), text(row.caption));
    tabs->tabBar()->setTabTextColor(index, ShownColour(Qt::red, tabs->palette(), QPalette::Window));
    return sheet;
}

QWidget* tabControl(const Row& row, QWidget* parent, QStyle* style) {
    auto* tabs = new PageControl(parent, style);
    tabs->tabBar()->setFont(gulimFont(13));
    tabs->tabBar()->setStatusTip(text(row.hint));
    return tabs;
}

QWidget* frame(QWidget* parent, bool sunken) {
    auto* box = new QFrame(parent);
    box->setFrameStyle(sunken ? QFrame::Panel | QFrame::Sunken : QFrame::StyledPanel);
    return box;
}

// A label of one line of plain text, without margin, indent, frame or shortcut, as large as its
// text's bounding box. QLabel's own size hint measures the text three times over to say the
// same. It takes that size when it is first shown, unless the start-up alignment has asked for
// it before: measuring a text loads the glyphs of its face, and most labels stand on pages that
// are not shown at start.
class FittedLabel : public QLabel {
public:
    using QLabel::QLabel;

    void fitToText() {
        if (fitted_) {
            return;
        }
        fitted_ = true;
        constexpr int kRoom = 2000; // as much room as QLabel's hint gives its text
        const Qt::Alignment flags = alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
        resize(fontMetrics()
                   .boundingRect(QRect(0, 0, kRoom, kRoom), static_cast<int>(flags), text())
                   .size());
    }

protected:
    void showEvent(QShowEvent* e) override {
        fitToText();
        QLabel::showEvent(e);
    }

private:
    bool fitted_ = false;
};

QWidget* label(const Row& row, QWidget* parent) {
    const bool fitted = row.place.width() == 0;
    QLabel* l =
        fitted ? new FittedLabel(text(row.caption), parent) : new QLabel(text(row.caption), parent);
    l->setTextFormat(Qt::PlainText);
    if (!fitted) {
        l->setAlignment(Qt::AlignCenter);
    }
    return l;
}

QWidget* groupBox(const Row& row, QWidget* parent, bool pageFrame) {
    auto* box = new QGroupBox(text(row.caption), parent);
    // The manual's option strip lies over the section list: a box hides what is under it.
    box->setAutoFillBackground(true);
    if (pageFrame) {
        setEnabledTextColour(box, QPalette::WindowText, kNavy);
    }
    return box;
}

QWidget* bar(const Row& row, QWidget* parent) {
    auto* image = new BarImage(parent);
    image->showPicture(row.art == Art::RedBar ? BarPicture::Red : BarPicture::Blue);
    return image;
}

QWidget* glyphButton(const Row& row, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(birdGlyph(row.art == Art::RedBird ? Bird::Red : Bird::Blue)));
    button->setIconSize({16, 16});
    return button;
}

QWidget* sectionList(const Row& row, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->addItems(entries(row.items));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QWidget* manualView(QWidget* parent) {
    auto* view = new QTextEdit(parent);
    view->setReadOnly(true);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return view;
}

QWidget* manualEdit(QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEnabledTextColour(box, QPalette::Text, Qt::black);
    return box;
}

QWidget* gauge(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    return bar;
}

QWidget* makeControl(const Row& row, QWidget* parent, QStyle* style) {
    switch (row.kind) {
    case Kind::Tabs:
        return tabControl(row, parent, style);
    case Kind::Page:
        return page(row, parent);
    case Kind::Frame:
        return groupBox(row, parent, true);
    case Kind::Group:
        return groupBox(row, parent, false);
    case Kind::Bevel:
        return frame(parent, true);
    case Kind::Panel:
        return frame(parent, false);
    case Kind::Label:
        return label(row, parent);
    case Kind::NumberField:
        return numberField(row, parent);
    case Kind::TextField:
        return new QLineEdit(parent);
    case Kind::NameField:
        return nameField(parent);
    case Kind::FolderField:
        return folderField(parent);
    case Kind::DropDown:
        return dropDown(row, parent, style);
    case Kind::HistoryList:
        return historyField(parent);
    case Kind::CheckBox:
        return new QCheckBox(text(row.caption), parent);
    case Kind::RadioButton:
        return new QRadioButton(text(row.caption), parent);
    case Kind::PairedRadio:
        return new PairedRadioButton(text(row.caption), parent);
    case Kind::Button:
        return new QPushButton(text(row.caption), parent);
    case Kind::GlyphButton:
        return glyphButton(row, parent);
    case Kind::Bar:
        return bar(row, parent);
    case Kind::SectionList:
        return sectionList(row, parent);
    case Kind::ManualView:
        return manualView(parent);
    case Kind::ManualEdit:
        return manualEdit(parent);
    case Kind::Gauge:
        return gauge(parent);
    }
    return nullptr;
}

// Checking one option of the pair clears the other; clearing one leaves the other alone.
void pairOptions(QRadioButton* first, QRadioButton* second) {
    for (const auto& pair : {std::pair{first, second}, std::pair{second, first}}) {
        QRadioButton* partner = pair.second;
        pair.first->setAutoExclusive(false);
        QObject::connect(pair.first, &QRadioButton::toggled, partner, [partner](bool checked) {
            if (checked) {
                partner->setChecked(false);
            }
        });
    }
}

void setStartState(QWidget* w, Start start) {
    if (start == Start::Disabled) {
        w->setEnabled(false);
    } else if (start == Start::Hidden) {
        w->hide();
    }
}

} // namespace

void BuildControls(QWidget* clientArea, std::span<const Row> rows, ControlMap& controls,
                   QStyle* style) {
    if (style == nullptr) {
        style = new CompactStyle;
        style->setParent(clientArea);
    }
    QRadioButton* unpairedOption = nullptr;
    for (const Row& row : rows) {
        QWidget* parent = *row.parent == '\0'
                              ? clientArea
                              : qobject_cast<QWidget*>(controls.value(text(row.parent)));
        QWidget* w = makeControl(row, parent, style);
        w->setObjectName(text(row.name));
        setFont(w, row.font);
        if (*row.hint != '\0') {
            w->setStatusTip(text(row.hint));
        }
        if (row.kind != Kind::Page) {
            w->setGeometry(row.place);
        }
        if (row.kind == Kind::PairedRadio) {
            auto* option = qobject_cast<QRadioButton*>(w);
            if (unpairedOption != nullptr) {
                pairOptions(unpairedOption, option);
            }
            unpairedOption = unpairedOption == nullptr ? option : nullptr;
        }
        setStartState(w, row.start);
        controls.insert(w->objectName(), w);
    }
}

void AlignLabels(const ControlMap& controls) {
    struct Column {
        const char* field;
        int firstLabel;
        int lastLabel;
    };
    static constexpr Column kColumns[] = {
        {"Edit2", 2, 11},   {"Edit2", 37, 37},  {"Edit13", 12, 17},
        {"Edit19", 23, 30}, {"Edit34", 42, 42}, {"ComboBox3", 31, 36},
    };
    for (const Column& column : kColumns) {
        const auto* field = qobject_cast<QWidget*>(controls.value(text(column.field)));
        for (int n = column.firstLabel; n <= column.lastLabel; ++n) {
            auto* l = dynamic_cast<FittedLabel*>(controls.value(QStringLiteral("Label%1").arg(n)));
            l->fitToText();
            l->move(field->x() - l->width() - kLabelGap, l->y());
        }
    }
}

} // namespace velk::ui::layout
