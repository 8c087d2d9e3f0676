#include "officersearchdialog.h"

#include "artwork.h"
#include "fonts.h"
#include "layout.h"
#include "textedge.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QStyle>
#include <QWindow>
#include <qdrawutil.h>
#include <utility>

namespace velk::ui {

namespace {

using enum layout::Kind;

constexpr QSize kClientSize{278, 76};

// A dialog above every other window, with no title-bar buttons: window managers such as openbox
// give every title bar a close button whatever a program asks, so the dialog asks for no title
// bar and draws its own dialog border; it is moved by dragging that border or its face.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint;

const QString kNotFound = QStringLiteral("그런 애는 없는데요...");

constexpr char kDialogName[] = "Form3";
constexpr char kNameField[] = "ComboBox1";
constexpr char kFindButton[] = "Button1";
constexpr char kCloseButton[] = "Button2";
constexpr char kOfficerMode[] = "RadioButton1";
constexpr char kSwapTargetMode[] = "RadioButton2";

const layout::Row kRows[] = {
    {kNameField,
     HistoryList,
     "",
     {8, 8, 177, 21},
     "",
     "검색할 장수의 이름을 입력합니다",
     layout::Font::Gulim13},
    {kFindButton,
     Button,
     "",
     {192, 8, 75, 25},
     "찾기(&F)",
     "장수를 찾습니다 (Enter)",
     layout::Font::Gulim13},
    {kCloseButton,
     Button,
     "",
     {192, 40, 75, 25},
     "닫기(&C)",
     "장수 검색창을 닫습니다 (Alt+C)",
     layout::Font::Gulim13},
    {kOfficerMode,
     RadioButton,
     "",
     {8, 36, 177, 17},
     "장수 데이터 검색",
     "장수 검색창을 장수 데이터 검색 모드로 전환 합니다",
     layout::Font::Gulim13},
    {kSwapTargetMode,
     RadioButton,
     "",
     {8, 56, 177, 17},
     "교환할 장수 검색",
     "장수 검색창을 교환할 장수 검색 모드로 전환 합니다",
     layout::Font::Gulim13},
};

} // namespace

OfficerSearchDialog::OfficerSearchDialog(QWidget* mainWindow, SearchLists lists)
    : QWidget(mainWindow, kWindowFlags), mainWindow_(mainWindow), lists_(std::move(lists)) {
    setObjectName(QString::fromLatin1(kDialogName));
    setWindowTitle(QStringLiteral("장수 검색"));
    setStatusTip(QStringLiteral("장수 검색 윈도우 입니다"));
    setFont(sansSerifFont(11));
    setFixedSize(kClientSize);
    setCursor(newCursor());

    layout::ControlMap controls;
    layout::BuildControls(this, kRows, controls);
    nameField_ = layout::Built<QComboBox>(controls, kNameField);
    officerMode_ = layout::Built<QRadioButton>(controls, kOfficerMode);
    swapTargetMode_ = layout::Built<QRadioButton>(controls, kSwapTargetMode);
    for (QObject* built : std::as_const(controls)) {
        if (qobject_cast<QAbstractButton*>(built) || qobject_cast<QComboBox*>(built)) {
            qobject_cast<QWidget*>(built)->setCursor(newCursor2());
        }
    }
    // Keys reach the list, which is the focus, and clicks its text field.
    nameField()->installEventFilter(this);
    nameField()->lineEdit()->installEventFilter(this);
    connect(nameField(), &QComboBox::activated, this, &OfficerSearchDialog::selectName);
    connect(layout::Built<QPushButton>(controls, kFindButton), &QPushButton::clicked, this,
            &OfficerSearchDialog::find);
    connect(layout::Built<QPushButton>(controls, kCloseButton), &QPushButton::clicked, this,
            &OfficerSearchDialog::hideDialog);
}

QComboBox* OfficerSearchDialog::nameField() const {
    return nameField_;
}

OfficerSearchDialog::Mode OfficerSearchDialog::mode() const {
    return officerMode_->isChecked() ? Mode::Officer : Mode::SwapTarget;
}

void OfficerSearchDialog::selectMode(Mode mode) {
    (mode == Mode::Officer ? officerMode_ : swapTargetMode_)->setChecked(true);
}

void OfficerSearchDialog::reveal() {
    if (isHidden()) {
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), mainWindow_->geometry()));
    }
    show();
    raise();
    activateWindow();
}

void OfficerSearchDialog::focusName() {
    nameField()->setFocus(Qt::OtherFocusReason);
}

// The whole name, in any letter case, in the list of the mode; a name found is remembered and
// chosen there. Either way the field's text is selected, so that typing replaces it.
void OfficerSearchDialog::find() {
    QComboBox* field = nameField();
    const QString name = field->currentText();
    const Mode searched = mode();
    const QComboBox* list = searched == Mode::Officer ? lists_.roster : lists_.swapTargets;
    const int found = list->findText(name, Qt::MatchFixedString);
    if (found < 0) {
        field->setEditText(kNotFound);
    } else {
        remember(name);
        if (searched == Mode::Officer) {
            lists_.chooseOfficer(found);
        } else {
            lists_.chooseSwapTarget(found);
        }
    }
    field->lineEdit()->selectAll();
}

void OfficerSearchDialog::hideDialog() {
    hide();
}

void OfficerSearchDialog::selectName() {
    nameField()->lineEdit()->selectAll();
}

// The history holds each found name once, in sorted order; the field keeps the text typed.
void OfficerSearchDialog::remember(const QString& name) {
    QComboBox* history = nameField();
    if (history->findText(name, Qt::MatchFixedString) >= 0) {
        return;
    }
    int at = 0;
    while (at < history->count() &&
           QString::compare(history->itemText(at), name, Qt::CaseInsensitive) < 0) {
        ++at;
    }
    history->insertItem(at, name);
    history->setEditText(name);
}

// Hints of the dialog and its controls are shown where the main window shows its own.
bool OfficerSearchDialog::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        if (lists_.revealHint) {
            lists_.revealHint(static_cast<QStatusTipEvent*>(e)->tip());
        }
        return true;
    }
    return QWidget::event(e);
}

bool OfficerSearchDialog::eventFilter(QObject* watched, QEvent* e) {
    if (watched == nameField() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            return true;
        }
    }
    if (watched == nameField()->lineEdit() && e->type() == QEvent::MouseButtonRelease) {
        selectName();
    }
    return QWidget::eventFilter(watched, e);
}

void OfficerSearchDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette());
}

// Only the face itself is a handle; the controls keep their clicks.
void OfficerSearchDialog::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
        return;
    }
    QWidget::mousePressEvent(e);
}

void OfficerSearchDialog::closeEvent(QCloseEvent* e) {
    e->ignore();
}

} // namespace velk::ui
