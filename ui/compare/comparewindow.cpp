/*
 * Fills the non-modal compare window with an optional note on the two files' sizes and a tree of
 * the differing fields. Each group of fields gets one bold, expanded branch. showComparison clears
 * and rebuilds everything on each call, so it can be called again for another file.
 */
#include "comparewindow.h"

#include "fonts.h"
#include "textedge.h"
#include "windowplace.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velk::ui {

namespace {

enum Column { Field, First, Second, ColumnCount };

// The message texts break lines as LF CR; a label breaks at LF alone.
QString labelText(const std::string& note) {
    return fromStd(note).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

} // namespace

CompareWindow::CompareWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow), note_(new QLabel(this)),
      list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("세이브 비교"));
    setFont(gulimFont(12));
    note_->setObjectName(QStringLiteral("CompareNote"));
    note_->setWordWrap(true);
    list_->setObjectName(QStringLiteral("CompareList"));
    list_->setColumnCount(ColumnCount);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // Field and First size to their contents, and the last column, Second, stretches over the
    // remaining width.
    for (int column = 0; column < Second; ++column) {
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    list_->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(note_);
    layout->addWidget(list_);
    resize(520, 420);
}

// One branch per group, opened, each field a row under it.
void CompareWindow::showComparison(const SaveComparison& comparison, const QString& firstName,
                                   const QString& secondName) {
    list_->clear();
    list_->setHeaderLabels({QStringLiteral("항목"), firstName, secondName});
    const std::string sizes = SizeNote(comparison, toStd(firstName), toStd(secondName));
    note_->setText(labelText(sizes));
    // An empty size note hides the label, so the tree takes its place.
    note_->setVisible(!sizes.empty());
    QTreeWidgetItem* group = nullptr;
    for (const FieldDifference& d : comparison.differences) {
        const QString groupName = fromStd(std::string(d.field.groupName()));
        // A new branch starts whenever the group name differs from the previous field's, so fields
        // of one group must come in a run. For example, groups A, A, B, A would give three
        // branches, with the last A on its own.
        if (group == nullptr || group->text(Field) != groupName) {
            group = new QTreeWidgetItem(list_, {groupName});
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(Field);
            bold.setBold(true);
            group->setFont(Field, bold);
            group->setExpanded(true);
        }
        new QTreeWidgetItem(group,
                            {fromStd(d.field.name), fromStd(d.field.value), fromStd(d.otherValue)});
    }
    // With no differences the tree holds one spanned row saying the saves are identical.
    if (comparison.differences.empty()) {
        auto* item = new QTreeWidgetItem(list_, {fromStd(std::string(kSavesIdentical))});
        item->setFirstColumnSpanned(true);
    }
}

void CompareWindow::reveal() {
    RevealBesideMainWindow(*this, *mainWindow_);
}

} // namespace velk::ui
