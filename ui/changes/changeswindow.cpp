#include "changeswindow.h"

#include "fonts.h"
#include "palettecolour.h"
#include "windowplace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velk::ui {

namespace {

enum Column { File, Field, Offset, OnDisk, After, ColumnCount };

// "58 (3A)"; made once for every value, as the rows are made again on every edit.
const QString& byteText(std::uint8_t value) {
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> all;
        for (std::size_t v = 0; v < all.size(); ++v) {
            all[v] = QStringLiteral("%1 (%2)").arg(v).arg(v, 2, 16, QLatin1Char('0')).toUpper();
        }
        return all;
    }();
    return texts[value];
}

QStringList headerLabels() {
    return {QStringLiteral("파일"), QStringLiteral("항목"), QStringLiteral("위치"),
            QStringLiteral("지금 값"), QStringLiteral("적용 후 값")};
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
    list->setHeaderLabels(headerLabels());
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->header()->setStretchLastSection(true);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* copy = new QAction(QStringLiteral("모두 복사(&C)"), this);
    copy->setObjectName(QStringLiteral("CopyChanges"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &ChangesWindow::copyRows);
    addAction(copy);
    list->addAction(copy);
    auto* close = new QAction(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("CloseChanges"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list);
    resize(520, 360);
}

QTreeWidget* ChangesWindow::list() const {
    return findChild<QTreeWidget*>(QStringLiteral("ChangeList"));
}

// Notes first, so that a refusal is seen before the bytes it keeps from being written.
std::vector<ChangesWindow::Line> ChangesWindow::linesOf(const ChangeRows& rows) {
    std::vector<Line> lines;
    for (const NoteRow& note : rows.notes) {
        Line line;
        line.texts[Field] = note.field;
        line.texts[After] =
            note.refused ? QStringLiteral("적용할 수 없음: ") + note.text : note.text;
        line.after = note.refused ? QColor(Qt::red) : QColor(Qt::darkYellow);
        lines.push_back(line);
    }
    for (const ChangeRow& row : rows.changes) {
        lines.push_back(
            {{row.file, row.field, QString::number(row.offset),
              row.onDisk ? byteText(*row.onDisk) : QStringLiteral("없음"), byteText(row.after)},
             {},
             false});
    }
    if (lines.empty()) {
        Line nothing;
        nothing.texts[File] = QStringLiteral("적용해도 파일에서 바뀌는 것이 없습니다");
        nothing.spanned = true;
        lines.push_back(nothing);
    }
    return lines;
}

void ChangesWindow::fill(QTreeWidgetItem& item, const Line& line) const {
    for (int column = 0; column < ColumnCount; ++column) {
        item.setText(column, line.texts[static_cast<std::size_t>(column)]);
    }
    item.setTextAlignment(Offset, Qt::AlignRight | Qt::AlignVCenter);
    item.setData(After, Qt::ForegroundRole,
                 line.after.isValid()
                     ? QVariant(ShownColour(line.after, list()->palette(), QPalette::Base))
                     : QVariant());
}

// A typed digit changes the values of a few rows: only those items are touched, and the columns
// are measured again only when other rows are listed, since measuring reads every cell.
void ChangesWindow::showChanges(const ChangeRows& rows) {
    std::vector<Line> lines = linesOf(rows);
    QTreeWidget* view = list();
    const auto sameRow = [](const Line& a, const Line& b) {
        return a.spanned == b.spanned && a.texts[File] == b.texts[File] &&
               a.texts[Field] == b.texts[Field] && a.texts[Offset] == b.texts[Offset];
    };
    const bool otherRows = !std::ranges::equal(lines, shown_, sameRow);
    while (view->topLevelItemCount() > static_cast<int>(lines.size())) {
        delete view->takeTopLevelItem(view->topLevelItemCount() - 1);
    }
    const std::size_t kept = std::min(shown_.size(), lines.size());
    for (std::size_t i = 0; i < kept; ++i) {
        if (lines[i] != shown_[i]) {
            QTreeWidgetItem* item = view->topLevelItem(static_cast<int>(i));
            fill(*item, lines[i]);
            if (lines[i].spanned != shown_[i].spanned) { // the view lays every row out again
                item->setFirstColumnSpanned(lines[i].spanned);
            }
        }
    }
    // New rows go in in one step: the view lays its rows out again at every insertion.
    QList<QTreeWidgetItem*> added;
    for (std::size_t i = kept; i < lines.size(); ++i) {
        fill(*added.emplace_back(new QTreeWidgetItem), lines[i]);
    }
    view->addTopLevelItems(added);
    for (std::size_t i = kept; i < lines.size(); ++i) {
        if (lines[i].spanned) { // only an item in the view spans
            view->topLevelItem(static_cast<int>(i))->setFirstColumnSpanned(true);
        }
    }
    shown_ = std::move(lines);
    if (otherRows) {
        sizeColumns();
    }
}

// Every column but the last as wide as its widest text. The texts repeat (the file names, the
// field names, the byte values), so each is measured once.
void ChangesWindow::sizeColumns() {
    QTreeWidget* view = list();
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QFontMetricsF metrics(view->font());
    for (int column = 0; column < After; ++column) {
        int width = view->header()->sectionSizeHint(column);
        for (const Line& line : shown_) {
            if (line.spanned) {
                continue;
            }
            const QString& text = line.texts[static_cast<std::size_t>(column)];
            auto known = textWidths_.constFind(text);
            if (known == textWidths_.cend()) {
                known = textWidths_.insert(
                    text, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margin);
            }
            width = std::max(width, *known);
        }
        view->header()->resizeSection(column, width);
    }
}

// With its header, for a spreadsheet or a message.
void ChangesWindow::copyRows() const {
    QString text = headerLabels().join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const Line& line : shown_) {
        text += QStringList(line.texts.begin(), line.texts.end()).join(QLatin1Char('\t')) +
                QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(text);
}

void ChangesWindow::reveal() {
    RevealBesideMainWindow(*this, *mainWindow_);
}

} // namespace velk::ui
