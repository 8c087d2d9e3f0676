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
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow), list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ChangesWindow"));
    setWindowTitle(QStringLiteral("변경 내역"));
    setFont(gulimFont(12));
    QTreeWidget* list = list_; // kept, as every refresh reaches it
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
    summary_->setText(summaryOf(shownRows_));
    layout->addWidget(summary_);
    resize(520, 360);
}

QTreeWidget* ChangesWindow::list() const {
    return list_;
}

namespace {

template <typename Row> bool sameData(const Row* a, const Row* b) {
    return a == nullptr ? b == nullptr : b != nullptr && *a == *b;
}

} // namespace

bool ChangesWindow::LineSource::operator==(const LineSource& other) const {
    return sameData(note, other.note) && sameData(change, other.change);
}

std::size_t ChangesWindow::lineCount(const ChangeRows& rows) {
    return std::max<std::size_t>(1, rows.notes.size() + rows.changes.size());
}

// Notes first, so that a refusal is seen before the bytes it keeps from being written.
ChangesWindow::LineSource ChangesWindow::sourceOf(const ChangeRows& rows, std::size_t line) {
    if (line < rows.notes.size()) {
        return {&rows.notes[line], nullptr};
    }
    line -= rows.notes.size();
    return {nullptr, line < rows.changes.size() ? &rows.changes[line] : nullptr};
}

ChangesWindow::Line ChangesWindow::lineOf(LineSource source) {
    Line line;
    if (const NoteRow* note = source.note) {
        line.texts[Field] = note->field;
        line.texts[After] =
            note->refused ? QStringLiteral("적용할 수 없음: ") + note->text : note->text;
        line.colour = note->refused ? QColor(Qt::red) : QColor(Qt::darkYellow);
    } else if (const ChangeRow* row = source.change) {
        line.texts = {row->file,
                      row->conflict ? row->field + QStringLiteral(" (게임도 바꿈)") : row->field,
                      row->now, row->after};
        if (row->conflict) {
            line.colour = QColor(Qt::darkYellow);
        }
        line.bytes.reserve(row->bytes.size());
        for (const ByteChange& byte : row->bytes) {
            line.bytes.push_back({QString(), offsetText(byte.offset),
                                  byte.now ? byteText(*byte.now) : QStringLiteral("없음"),
                                  byteText(byte.after)});
        }
    } else {
        line.texts[File] = QStringLiteral("적용해도 파일에서 바뀌는 것이 없습니다");
        line.spanned = true;
    }
    return line;
}

std::size_t ChangesWindow::byteCount(const ChangeRows& rows) {
    std::size_t bytes = 0;
    for (const ChangeRow& row : rows.changes) {
        bytes += row.bytes.size();
    }
    return bytes;
}

QString ChangesWindow::summaryOf(const ChangeRows& rows) {
    return QStringLiteral("항목 %1개, 바이트 %2개").arg(rows.changes.size()).arg(byteCount(rows));
}

// `before` is what the item shows, none for a new item: a text it shows already is left alone,
// since each text set has the view look for the cell to draw again.
void ChangesWindow::fill(QTreeWidgetItem& item, const Line& line, const Line* before) const {
    for (int column = 0; column < ColumnCount; ++column) {
        const QString& text = line.texts[static_cast<std::size_t>(column)];
        if (before == nullptr || before->texts[static_cast<std::size_t>(column)] != text) {
            item.setText(column, text);
        }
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

// A typed digit changes the values of a few rows: a row whose data is as shown keeps its line
// and its item untouched, only the others are made and filled again, and the columns are
// measured again only when other rows are listed, since measuring reads every cell.
void ChangesWindow::showChanges(ChangeRows rows) {
    const std::size_t count = lineCount(rows);
    QTreeWidget* view = list();
    const auto sameRow = [](const Line& a, const Line& b) {
        return a.spanned == b.spanned && a.texts[File] == b.texts[File] &&
               a.texts[Field] == b.texts[Field] && a.bytes.size() == b.bytes.size();
    };
    bool otherRows = count != shown_.size();
    while (view->topLevelItemCount() > static_cast<int>(count)) {
        delete view->takeTopLevelItem(view->topLevelItemCount() - 1);
    }
    std::vector<Line> lines;
    lines.reserve(count);
    const std::size_t kept = std::min(shown_.size(), count);
    for (std::size_t i = 0; i < kept; ++i) {
        const LineSource source = sourceOf(rows, i);
        if (source == sourceOf(shownRows_, i)) {
            lines.push_back(std::move(shown_[i]));
            continue;
        }
        const Line& line = lines.emplace_back(lineOf(source));
        const Line& before = shown_[i];
        otherRows = otherRows || !sameRow(line, before);
        if (line != before) {
            QTreeWidgetItem* item = view->topLevelItem(static_cast<int>(i));
            fill(*item, line, &before);
            if (line.bytes != before.bytes) {
                fillBytes(*item, line);
            }
            if (line.spanned != before.spanned) { // the view lays every row out again
                item->setFirstColumnSpanned(line.spanned);
            }
        }
    }
    // New rows go in in one step: the view lays its rows out again at every insertion.
    QList<QTreeWidgetItem*> added;
    for (std::size_t i = kept; i < count; ++i) {
        const Line& line = lines.emplace_back(lineOf(sourceOf(rows, i)));
        QTreeWidgetItem* item = added.emplace_back(new QTreeWidgetItem);
        fill(*item, line, nullptr);
        fillBytes(*item, line);
    }
    view->addTopLevelItems(added);
    for (std::size_t i = kept; i < count; ++i) {
        if (lines[i].spanned) { // only an item in the view spans
            view->topLevelItem(static_cast<int>(i))->setFirstColumnSpanned(true);
        }
    }
    // The line below counts the fields and their bytes, which a typed digit seldom changes.
    const bool otherCounts = rows.changes.size() != shownRows_.changes.size() ||
                             byteCount(rows) != byteCount(shownRows_);
    shown_ = std::move(lines);
    shownRows_ = std::move(rows);
    if (otherCounts) {
        summary_->setText(summaryOf(shownRows_));
    }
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
