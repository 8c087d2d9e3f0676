// The manual as the editing box shows it, and the box's forward search.
#include "manU.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(ManualEditText, LinesBreakAtCrLfAndLoneBreaksShowAsPictures) {
    const ManualDocument document("S00\r\n\xB0\xA1\r\nA\rB\nC\r\n");
    EXPECT_EQ(ManualEditText(document), "S00\n가\nA␍B␊C\n");
}

TEST(ManualEditText, TheBoxTextComesBackAsTheSameBytes) {
    for (const char* text : {"S00\r\n\xB0\xA1\r\nA\rB\nC\r\n", "", "\r\n", "a\r\n\r\n", "x\r"}) {
        const ManualDocument document(text);
        EXPECT_EQ(ManualFromEditText(ManualEditText(document)).text(), text) << text;
    }
}

TEST(ManualEditText, CharactersWithoutACodePage949FormBecomeQuestionMarks) {
    EXPECT_EQ(ManualFromEditText("a\xF0\x9F\x98\x80\n").text(), "a?\r\n");
}

TEST(ManualSearch, FindsForwardWithCaseFromThePositionGiven) {
    const std::u16string text = u"S05 a\nS05 b\nG";
    struct Case {
        const char* name;
        std::u16string needle;
        std::size_t from;
        std::optional<std::size_t> found;
    };
    const Case cases[] = {
        {"first from the start", u"S05", 0, 0},
        {"next after the first", u"S05", 3, 6},
        {"none after the last", u"S05", 9, std::nullopt},
        {"case counts", u"g", 0, std::nullopt},
        {"upper case found", u"G", 0, 12},
        {"empty text finds nothing", u"", 0, std::nullopt},
        {"from the end", u"G", 13, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindManualText(text, c.needle, c.from), c.found) << c.name;
    }
}

} // namespace
} // namespace velk
