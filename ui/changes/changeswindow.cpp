#include "changeswindow.h"

#include "fonts.h"
#include "palettecolour.h"
#include "windowplace.h"

#include <algorithm>

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velk::ui {

namespace {

enum Column { File, Field, Offset, OnDisk, After, ColumnCount };

QString byteText(std::uint8_t value) {
    return QStringLiteral("%1 (%2)").arg(value).arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

ChangesWindow::ChangesWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("ChangesWindow"));
    setWindowTitle(QStringLiteral("변경 내역"));
    setFont(gulimFont(12));
    auto* list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("ChangeList"));
    list->setColumnCount(ColumnCount);
    list->setHeaderLabels({QStringLiteral("파일"), QStringLiteral("항목"), QStringLiteral("위치"),
                           QStringLiteral("지금 값"), QStringLiteral("적용 후 값")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Every column as wide as its widest text, the last one taking the rest.
    for (int column = 0; column < After; ++column) {
        list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    list->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list);
    resize(520, 360);
}

QTreeWidget* ChangesWindow::list() const {
    return findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
}

// Notes first, so that a refusal is seen before the bytes it keeps from being written.
void ChangesWindow::showChanges(const ChangeRows& shown) {
    QTreeWidget* rows = list();
    rows->clear();
    for (const NoteRow& note : shown.notes) {
        auto* item = new QTreeWidgetItem(rows);
        item->setText(Field, note.field);
        item->setText(After,
                      note.refused ? QStringLiteral("적용할 수 없음: ") + note.text : note.text);
        item->setForeground(After,
                            ShownColour(note.refused ? QColor(Qt::red) : QColor(Qt::darkYellow),
                                        rows->palette(), QPalette::Base));
    }
    for (const ChangeRow& row : shown.changes) {
        auto* item = new QTreeWidgetItem(rows);
        item->setText(File, row.file);
        item->setText(Field, row.field);
        item->setText(Offset, QString::number(row.offset));
        item->setTextAlignment(Offset, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(OnDisk, row.onDisk ? byteText(*row.onDisk) : QStringLiteral("없음"));
        item->setText(After, byteText(row.after));
    }
    if (shown.changes.empty() && shown.notes.empty()) {
        auto* item = new QTreeWidgetItem(rows);
        item->setText(File, QStringLiteral("적용해도 파일에서 바뀌는 것이 없습니다"));
        item->setFirstColumnSpanned(true);
    }
}

void ChangesWindow::reveal() {
    RevealBesideMainWindow(*this, *mainWindow_);
}

} // namespace velk::ui
