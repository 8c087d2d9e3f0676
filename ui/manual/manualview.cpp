#include "manualview.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace velk::ui {

namespace {

QTextCharFormat formatOf(const std::optional<ManualStyle>& style) {
    QTextCharFormat format;
    if (style) {
        const ManualStyleLook look = LookOf(*style);
        format.setForeground(QColor(look.red, look.green, look.blue));
        format.setFontPointSize(look.points);
        format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    }
    return format;
}

} // namespace

void DrawManualLines(QTextEdit* view, std::span<const StyledLine> lines) {
    view->clear();
    const std::vector<std::string> texts = LineTextsAsUtf8(lines);
    QTextCursor cursor(view->document());
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QTextCharFormat format = formatOf(lines[i].style);
        if (i > 0) {
            cursor.insertBlock(QTextBlockFormat(), format);
        } else {
            cursor.setBlockCharFormat(format);
        }
        cursor.insertText(QString::fromStdString(texts[i]), format);
    }
    cursor.endEditBlock();
    view->moveCursor(QTextCursor::Start);
}

} // namespace velk::ui
