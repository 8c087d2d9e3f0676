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
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velk::ui {

namespace {

enum Column { File, Field, Now, After, ColumnCount };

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

// "위치 5356"; the catalogue alone lists 66 of them on every edit.
const QString& offsetText(std::size_t offset) {
    static QHash<std::size_t, QString> texts;
    auto known = texts.constFind(offset);
    if (known == texts.cend()) {
        known = texts.insert(offset, QStringLiteral("위치 %1").arg(offset));
    }
    return *known;
}

QStringList headerLabels() {
    return {QStringLiteral("파일"), QStringLiteral("항목"), QStringLiteral("지금"),
            QStringLiteral("적용 후")};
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
    list->setRootIsDecorated(true);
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
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ChangeSummary"));
    layout->addWidget(summary_);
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
        line.colour = note.refused ? QColor(Qt::red) : QColor(Qt::darkYellow);
        lines.push_back(line);
    }
    for (const ChangeRow& row : rows.changes) {
        Line line;
        line.texts = {row.file,
                      row.conflict ? row.field + QStringLiteral(" (게임도 바꿈)") : row.field,
                      row.now, row.after};
        if (row.conflict) {
            line.colour = QColor(Qt::darkYellow);
        }
        for (const ByteChange& byte : row.bytes) {
            line.bytes.push_back({QString(), offsetText(byte.offset),
                                  byte.now ? byteText(*byte.now) : QStringLiteral("없음"),
                                  byteText(byte.after)});
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        Line nothing;
        nothing.texts[File] = QStringLiteral("적용해도 파일에서 바뀌는 것이 없습니다");
        nothing.spanned = true;
        lines.push_back(nothing);
    }
    return lines;
}

QString ChangesWindow::summaryOf(const ChangeRows& rows) {
    std::size_t bytes = 0;
    for (const ChangeRow& row : rows.changes) {
        bytes += row.bytes.size();
    }
    return QStringLiteral("항목 %1개, 바이트 %2개").arg(rows.changes.size()).arg(bytes);
}

void ChangesWindow::fill(QTreeWidgetItem& item, const Line& line) const {
    for (int column = 0; column < ColumnCount; ++column) {
        item.setText(column, line.texts[static_cast<std::size_t>(column)]);
    }
    const QVariant colour =
        line.colour.isValid()
            ? QVariant(ShownColour(line.colour, list()->palette(), QPalette::Base))
            : QVariant();
    item.setData(Field, Qt::ForegroundRole, line.spanned ? QVariant() : colour);
    item.setData(After, Qt::ForegroundRole, colour);
}

// A digit typed changes the bytes of a row, seldom their count: the items stay and take the new
// texts, since the view lays its rows out again whenever items come or go.
void ChangesWindow::fillBytes(QTreeWidgetItem& item, const Line& line) const {
    if (item.childCount() != static_cast<int>(line.bytes.size())) {
        qDeleteAll(item.takeChildren());
        QList<QTreeWidgetItem*> bytes;
        for (std::size_t i = 0; i < line.bytes.size(); ++i) {
            bytes.append(new QTreeWidgetItem);
        }
        item.addChildren(bytes);
    }
    for (int b = 0; b < item.childCount(); ++b) {
        QTreeWidgetItem* byte = item.child(b);
        for (int column = 0; column < ColumnCount; ++column) {
            const QString& text =
                line.bytes[static_cast<std::size_t>(b)][static_cast<std::size_t>(column)];
            if (byte->text(column) != text) {
                byte->setText(column, text);
            }
        }
    }
}

// A typed digit changes the values of a few rows: only those items are touched, and the columns
// are measured again only when other rows are listed, since measuring reads every cell.
void ChangesWindow::showChanges(const ChangeRows& rows) {
    std::vector<Line> lines = linesOf(rows);
    QTreeWidget* view = list();
    const auto sameRow = [](const Line& a, const Line& b) {
        return a.spanned == b.spanned && a.texts[File] == b.texts[File] &&
               a.texts[Field] == b.texts[Field] && a.bytes.size() == b.bytes.size();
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
            if (lines[i].bytes != shown_[i].bytes) {
                fillBytes(*item, lines[i]);
            }
            if (lines[i].spanned != shown_[i].spanned) { // the view lays every row out again
                item->setFirstColumnSpanned(lines[i].spanned);
            }
        }
    }
    // New rows go in in one step: the view lays its rows out again at every insertion.
    QList<QTreeWidgetItem*> added;
    for (std::size_t i = kept; i < lines.size(); ++i) {
        QTreeWidgetItem* item = added.emplace_back(new QTreeWidgetItem);
        fill(*item, lines[i]);
        fillBytes(*item, lines[i]);
    }
    view->addTopLevelItems(added);
    for (std::size_t i = kept; i < lines.size(); ++i) {
        if (lines[i].spanned) { // only an item in the view spans
            view->topLevelItem(static_cast<int>(i))->setFirstColumnSpanned(true);
        }
    }
    shown_ = std::move(lines);
    summary_->setText(summaryOf(rows));
    if (otherRows) {
        sizeColumns();
    }
}

// Every column but the last as wide as its widest text, the bytes' too, the second level being
// indented. The texts repeat (the file names, the field names, the byte values), so each is
// measured once.
void ChangesWindow::sizeColumns() {
    QTreeWidget* view = list();
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QFontMetricsF metrics(view->font());
    const auto widthOf = [&](const QString& text) {
        auto known = textWidths_.constFind(text);
        if (known == textWidths_.cend()) {
            known = textWidths_.insert(
                text, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margin);
        }
        return *known;
    };
    // The first column holds the tree's branches before its text.
    const int indent = view->indentation();
    for (int column = 0; column < After; ++column) {
        const int branches = column == File ? indent : 0;
        int width = view->header()->sectionSizeHint(column);
        for (const Line& line : shown_) {
            if (line.spanned) {
                continue;
            }
            width =
                std::max(width, branches + widthOf(line.texts[static_cast<std::size_t>(column)]));
            for (const Texts& byte : line.bytes) {
                width =
                    std::max(width, 2 * branches + widthOf(byte[static_cast<std::size_t>(column)]));
            }
        }
        view->header()->resizeSection(column, width);
    }
}

// With its header, for a spreadsheet or a message.
void ChangesWindow::copyRows() const {
    QString text = headerLabels().join(QLatin1Char('\t')) + QLatin1Char('\n');
    const auto add = [&text](const Texts& texts) {
        text += QStringList(texts.begin(), texts.end()).join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    for (const Line& line : shown_) {
        add(line.texts);
        for (const Texts& byte : line.bytes) {
            add(byte);
        }
    }
    QGuiApplication::clipboard()->setText(text);
}

void ChangesWindow::reveal() {
    RevealBesideMainWindow(*this, *mainWindow_);
}

} // namespace velk::ui
