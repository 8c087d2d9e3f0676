// The manual's lines (only CR LF ends one) and its sections found by their markers.
#include "manual.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velk {
namespace {

// Builds the document from the text and copies out every line it reports, in order.
std::vector<std::string> linesOf(const std::string& text) {
    const ManualDocument document(text);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < document.lineCount(); ++i) {
        lines.emplace_back(document.line(i));
    }
    return lines;
}

// Only CR LF ends a line; a lone CR or LF stays inside its line. The empty text still gives one
// empty line, and a final CR LF adds no extra line.
TEST(ManualLines, OnlyCrLfEndsALineAndAFinalOneGivesNoExtraLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"two lines", "A\r\nB\r\n", {"A", "B"}},
        {"and an empty one", "A\r\nB\r\n\r\n", {"A", "B", ""}},
        {"one CR LF", "\r\n", {""}},
        {"the empty text", "", {""}},
        {"no final break", "A\r\nB", {"A", "B"}},
        {"lone CR and LF stay in their line", "A\rB\nC\r\n\n\r\r\n", {"A\rB\nC", "\n\r"}},
        {"CR CR LF", "A\r\r\nB", {"A\r", "B"}},
    };
    // Each case is split independently, so a failure names the case it came from.
    for (const Case& c : cases) {
        EXPECT_EQ(linesOf(c.text), c.lines) << c.name;
    }
}

// Style letters and the blank mark must each be a whole line in upper case, with no spaces around
// it; "P" is the blank mark, not a style.
TEST(ManualLines, StyleLinesAndTheBlankMarkMatchWholeLinesWithCase) {
    EXPECT_EQ(StyleOfLine("N"), ManualStyle::Normal);
    EXPECT_EQ(StyleOfLine("G"), ManualStyle::Green);
    EXPECT_EQ(StyleOfLine("B"), ManualStyle::Blue);
    EXPECT_EQ(StyleOfLine("R"), ManualStyle::Red);
    for (const char* text : {"n", "g", " N", "N ", "NN", "", "P"}) {
        EXPECT_EQ(StyleOfLine(text), std::nullopt) << text;
    }
    EXPECT_TRUE(IsBlankMark("P"));
    for (const char* text : {"p", "P ", " P", ""}) {
        EXPECT_FALSE(IsBlankMark(text)) << text;
    }
}

// The section number is padded to two digits (5 gives S05), larger numbers are written in full,
// and -1 is written as "S-1".
TEST(ManualSections, MarkersNameTheSectionWithTwoDigitsAtLeast) {
    EXPECT_EQ(SectionMarkers(5), std::make_pair(std::string("S05"), std::string("E05")));
    EXPECT_EQ(SectionMarkers(10), std::make_pair(std::string("S10"), std::string("E10")));
    EXPECT_EQ(SectionMarkers(60), std::make_pair(std::string("S60"), std::string("E60")));
    EXPECT_EQ(SectionMarkers(-1), std::make_pair(std::string("S-1"), std::string("E-1")));
}

TEST(ManualSections, BodyLiesBetweenTheLastOfEachMarker) {
    struct Case {
        const char* name;
        std::string text;
        int section;
        ManualSectionBody body;
    };
    const Case cases[] = {
        {"section 5", "x\r\nS05\r\na\r\nb\r\nE05\r\n", 5, {2, 3}},
        {"section 10", "S10\r\na\r\nE10\r\nS05\r\nb\r\nE05\r\n", 10, {1, 1}},
        {"section 1 is not section 10", "S10\r\na\r\nE10\r\nS01\r\nb\r\nE01\r\n", 1, {4, 4}},
        {"markers on lines 3 and 4", "a\r\nb\r\nc\r\nS07\r\nE07\r\n", 7, {4, 3}},
        {"start without end", "a\r\nS05\r\nb\r\n", 5, {2, 0}},
        {"end on line 3 without start", "a\r\nb\r\nc\r\nE05\r\n", 5, {0, 2}},
        {"neither marker", "a\r\nb\r\n", 5, {0, 0}},
        {"end on line 0", "E05\r\na\r\n", 5, {0, -1}},
        {"duplicates: the last of each wins",
         "S05\r\na\r\nE05\r\nS05\r\nb\r\nc\r\nE05\r\n",
         5,
         {4, 5}},
        {"s05, S05 with a space, S5 and a space before S05 start nothing",
         "s05\r\nS05 \r\nS5\r\n S05\r\nE05\r\n",
         5,
         {0, 3}},
        {"no selection finds no markers", "S00\r\na\r\nE00\r\n", -1, {0, 0}},
        {"markers of another section are text of this one",
         "S05\r\nS06\r\nE06\r\nE05\r\n",
         5,
         {1, 2}},
    };
    // The search uses the markers of the section asked for, so another section's markers count as
    // plain body text.
    for (const Case& c : cases) {
        EXPECT_EQ(ManualDocument(c.text).FindManualSection(c.section), c.body) << c.name;
    }
}

} // namespace
} // namespace velk
