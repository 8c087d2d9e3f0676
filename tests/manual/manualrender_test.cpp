// A section drawn as styled lines, and its two exports.
#include "manual.h"

#include "cp949.h"
#include "fixture.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace velk {
namespace {

using Style = std::optional<ManualStyle>;

// Pairs the drawn lines with the style left in force after them, so a section drawn later can
// start from it.
struct Rendered {
    std::vector<StyledLine> lines;
    Style after; // the style in force after the last line
};

Rendered render(const std::string& text, int section, Style style = {}) {
    const ManualDocument document(text);
    const ManualSectionBody body = document.FindManualSection(section);
    std::vector<StyledLine> lines = RenderManualLines(document, body.first, body.last, style);
    // The style passed in is returned as `after`. The cases below expect it to differ from
    // `before` (Green in, Blue out), so they rely on RenderManualLines changing it in place.
    return {std::move(lines), style};
}

std::vector<StyledLine> renderSection(const std::string& text, int section) {
    return render(text, section).lines;
}

// The first three fields are red, green and blue, as the RTF colour table below repeats. The size
// rises from 11 for Normal to 14 for Red, and only Normal is not bold.
TEST(ManualRender, StylesShowAsTheirColourSizeAndWeight) {
    EXPECT_EQ(LookOf(ManualStyle::Normal), (ManualStyleLook{0, 0, 0, 11, false}));
    EXPECT_EQ(LookOf(ManualStyle::Green), (ManualStyleLook{0, 128, 0, 12, true}));
    EXPECT_EQ(LookOf(ManualStyle::Blue), (ManualStyleLook{0, 0, 255, 13, true}));
    EXPECT_EQ(LookOf(ManualStyle::Red), (ManualStyleLook{255, 0, 0, 14, true}));
}

// Each case gives a style in force before the section (`before`) and the style expected once it is
// drawn (`after`). Style lines themselves are never drawn, so "G\r\nR\r\nB" gives no lines and
// leaves Blue.
TEST(ManualRender, StyleLinesSetTheStyleOfTheTextAfterThem) {
    struct Case {
        const char* name;
        std::string body;
        Style before;
        std::vector<StyledLine> lines;
        Style after;
    };
    const Case cases[] = {
        {"G Title N Text",
         "G\r\nTitle\r\nN\r\nText",
         {},
         {{ManualStyle::Green, "Title"}, {ManualStyle::Normal, "Text"}},
         ManualStyle::Normal},
        {"style lines only", "G\r\nR\r\nB", {}, {}, ManualStyle::Blue},
        {"P and an empty line give the same empty line",
         "R\r\nP\r\n\r\nx",
         {},
         {{ManualStyle::Red, ""}, {ManualStyle::Red, ""}, {ManualStyle::Red, "x"}},
         ManualStyle::Red},
        {"text before any style line takes the style in force",
         "a\r\nB\r\nb",
         ManualStyle::Green,
         {{ManualStyle::Green, "a"}, {ManualStyle::Blue, "b"}},
         ManualStyle::Blue},
        {"in a fresh view that is the base font", "a", {}, {{std::nullopt, "a"}}, std::nullopt},
        {"lower case letters and markers of other sections are text",
         "g\r\nS06\r\nn",
         {},
         {{std::nullopt, "g"}, {std::nullopt, "S06"}, {std::nullopt, "n"}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Wraps each body in S03 and E03 markers and asks for section 3, so the markers never
        // reach the drawn lines.
        const Rendered rendered = render("S03\r\n" + c.body + "\r\nE03\r\n", 3, c.before);
        EXPECT_EQ(rendered.lines, c.lines) << c.name;
        EXPECT_EQ(rendered.after, c.after) << c.name;
    }
}

TEST(ManualRender, EmptyBodiesDrawNothingAndANumberWithoutMarkersDrawsLineZero) {
    EXPECT_TRUE(renderSection("a\r\nb\r\nc\r\nS07\r\nE07\r\n", 7).empty());
    EXPECT_TRUE(renderSection("a\r\nS07\r\nb\r\n", 7).empty());
    EXPECT_EQ(renderSection("a\r\nb\r\n", 7), (std::vector<StyledLine>{{std::nullopt, "a"}}));
}

TEST(ManualRender, LineTextsConvertFromCodePage949) {
    const std::vector<StyledLine> lines = {
        {std::nullopt, "\xB0\xA1"}, {std::nullopt, ""}, {std::nullopt, "A\rB"}};
    // Empty lines and a lone CR pass through the conversion unchanged.
    EXPECT_EQ(LineTextsAsUtf8(lines), (std::vector<std::string>{"가", "", "A\rB"}));
}

TEST(ManualExport, PlainTextIsEveryLineFollowedByCrLf) {
    const std::vector<StyledLine> lines = {{ManualStyle::Green, "\xB0\xA1"},
                                           {ManualStyle::Normal, "Text"}};
    EXPECT_EQ(ManualPlainText(lines), "\xB0\xA1\r\nText\r\n");
    // No lines give an empty string, not a lone CR LF.
    EXPECT_EQ(ManualPlainText({}), "");
}

// Holds each of the four styles, the base font, an empty line and every RTF delimiter (backslash
// and both braces).
const std::vector<StyledLine> kRichSection = {
    {ManualStyle::Green, Utf8ToCp949("관도 전투")},
    {ManualStyle::Normal, "a\\b{c}"},
    {ManualStyle::Blue, ""},
    {ManualStyle::Red, "R"},
    {std::nullopt, "base"},
};

TEST(ManualExport, RichTextCarriesTheStylesAndEscapesItsDelimiters) {
    const std::string rtf = ManualRichText(kRichSection);
    // The colour table lists Normal, Green, Blue and Red in that order, so they become \cf1 to
    // \cf4. \fs counts half-points, so LookOf's sizes 11 to 14 appear as \fs22 to \fs28.
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg949")) << rtf;
    EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;"
                       "\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"),
              std::string::npos)
        << rtf;
    // 관 U+AD00, 도 U+B3C4: above 32767, so written as negative 16-bit numbers.
    EXPECT_NE(rtf.find("\\cf2\\fs24\\b \\u-21248?\\u-19516? \\u-14332?\\u-11732?\\par"),
              std::string::npos)
        << rtf;
    // Each backslash and brace is written with a backslash before it.
    EXPECT_NE(rtf.find("\\cf1\\fs22 a\\\\b\\{c\\}\\par"), std::string::npos) << rtf;
    // An empty line still carries its style and ends with \par.
    EXPECT_NE(rtf.find("\\cf3\\fs26\\b \\par"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\cf4\\fs28\\b R\\par"), std::string::npos) << rtf;
    // A line with no style resets with \plain and uses \fs20, not any size from LookOf.
    EXPECT_NE(rtf.find("\\plain\\f0\\fs20 base\\par"), std::string::npos) << rtf;
    EXPECT_TRUE(rtf.ends_with("}\n"));
}

// A real RTF reader, when one is installed, shows the Korean text, the literal delimiters and
// the colours, sizes and weights.
TEST(ManualExport, AnRtfReaderShowsTheSection) {
    // `command -v` fails when unrtf is missing, and the test is then skipped rather than failed.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "unrtf is not installed";
    }
    const test::TempFolder folder;
    const std::filesystem::path file = folder / "section.rtf";
    const std::string rtf = ManualRichText(kRichSection);
    test::WriteBytes(file, test::Bytes(rtf.begin(), rtf.end()));
    // The path is single-quoted so a space in the temporary folder's name stays in one argument.
    // unrtf's warnings on stderr are dropped.
    const std::string command = "unrtf --html '" + file.string() + "' 2>/dev/null";
    // The pclose deleter closes the pipe and waits for the shell on every way out, including a
    // failed ASSERT.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string html;
    char buffer[4096];
    // Reads until fread returns 0, which is both end of output and a read error.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        html.append(buffer, n);
    }
    // The Korean text is expected as decimal character references. 관 is U+AD00 = 44288, which the
    // RTF wrote as 44288 − 65536 = −21248. Colours are expected in hex, bold as <b>, and the size
    // is checked only for Normal's 11pt.
    for (const char* shown : {"&#44288;&#46020; &#51204;&#53804;", "a\\b{c}", "#008000", "#0000ff",
                              "#ff0000", "<b>", "font-size:11pt"}) {
        EXPECT_NE(html.find(shown), std::string::npos) << shown << " not in\n" << html;
    }
}

} // namespace
} // namespace velk
