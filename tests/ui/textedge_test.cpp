// The window's texts cross to the layers below as UTF-8, whatever they hold: digits, Korean, a
// character past one UTF-16 unit, or one that has no UTF-8 and crosses as a question mark.
#include "textedge.h"

#include <gtest/gtest.h>

#include <string>

namespace velk::ui {
namespace {

TEST(TextEdgeTest, EveryTextCrossesAsItsUtf8) {
    const struct {
        const char* what;
        QString text;
        std::string utf8;
    } cases[] = {
        {"null", QString(), ""},
        {"empty", QStringLiteral(""), ""},
        {"digits", QStringLiteral("700000"), "700000"},
        {"longer than a short string holds", QStringLiteral("0123456789abcdefghij"),
         "0123456789abcdefghij"},
        {"a zero character inside", QString(QStringLiteral("1\u00002")),
         std::string("1\0"
                     "2",
                     3)},
        {"the last ASCII character", QString(QChar(0x7F)), "\x7F"},
        {"the first beyond ASCII", QString(QChar(0x80)), "\xC2\x80"},
        {"Korean after digits", QStringLiteral("12소지금"),
         "12\xEC\x86\x8C\xEC\xA7\x80\xEA\xB8\x88"},
        {"digits after Korean", QStringLiteral("장수7"),
         "\xEC\x9E\xA5\xEC\x88\x98"
         "7"},
        {"a character of two units", QString::fromUcs4(U"a\U0001F600"), "a\xF0\x9F\x98\x80"},
        {"a lone surrogate, which has no UTF-8", QString(QChar(0xD800)) + QStringLiteral("9"),
         "?9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toStd(c.text), c.utf8) << c.what;
    }
}

} // namespace
} // namespace velk::ui
