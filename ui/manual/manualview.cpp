#include "manualview.h"

#include "busycursor.h"
#include "palettecolour.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace velk::ui {

namespace {

// A section this long takes a noticeable moment to lay out.
constexpr std::size_t kLinesWorthABusyCursor = 2000;

QTextCharFormat formatOf(const std::optional<ManualStyle>& style, const QPalette& palette) {
    QTextCharFormat format;
    if (style) {
        const ManualStyleLook look = LookOf(*style);
        format.setForeground(
            ShownColour(QColor(look.red, look.green, look.blue), palette, QPalette::Base));
        format.setFontPointSize(look.points);
        format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    }
    return format;
}

// Consecutive lines of one style go in as one text: each line break starts a block that keeps
// the style, so an empty line takes the height of its style.
void fill(QTextDocument* document, std::span<const StyledLine> lines, const QPalette& palette) {
    const std::vector<std::string> texts = LineTextsAsUtf8(lines);
    QTextCursor cursor(document);
    for (std::size_t from = 0; from < lines.size();) {
        std::size_t to = from + 1;
        while (to < lines.size() && lines[to].style == lines[from].style) {
            ++to;
        }
        QString run;
        for (std::size_t i = from; i < to; ++i) {
            if (i > from) {
                run += QChar::ParagraphSeparator;
            }
            run += QString::fromStdString(texts[i]);
        }
        const QTextCharFormat format = formatOf(lines[from].style, palette);
        if (from > 0) {
            cursor.insertBlock(QTextBlockFormat(), format);
        } else {
            cursor.setBlockCharFormat(format);
        }
        cursor.insertText(run, format);
        from = to;
    }
}

} // namespace

void DrawManualLines(QTextEdit* view, std::span<const StyledLine> lines) {
    const BusyCursor busy(lines.size() >= kLinesWorthABusyCursor);
    auto* document = new QTextDocument(view);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(view->document()->defaultFont());
    fill(document, lines, view->palette());
    const QPointer<QTextDocument> drawn = view->document();
    view->setDocument(document);
    if (drawn && drawn->parent() == view) {
        delete drawn;
    }
    ShowManualTop(view);
}

// A cursor moved to where it already stands still costs the view a round of format and selection
// updates; the scroll bars go to the top either way.
void ShowManualTop(QTextEdit* view) {
    const QTextCursor cursor = view->textCursor();
    if (cursor.position() != 0 || cursor.hasSelection()) {
        view->moveCursor(QTextCursor::Start);
    }
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
}

} // namespace velk::ui
