// The manual as the editing box shows it, and the box's forward search.
#include "manual.h"

#include "cp949.h"
#include "fixture.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace velk {
namespace {

std::string joinedBy(const std::vector<std::string>& lines, const std::string& breakText) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? breakText : std::string()) + lines[i];
    }
    return text;
}

// Each line ended by CR LF, as the manual's text is.
std::string joined(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : joinedBy(lines, "\r\n") + "\r\n";
}

std::vector<std::string> split(const std::string& text, char breakByte) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == breakByte) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    test::WriteBytes(file, test::Bytes(bytes.begin(), bytes.end()));
}

std::string ReadAll(const std::filesystem::path& file) {
    const test::Bytes bytes = test::ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

TEST(ManualEditText, LinesBreakAtCrLfAndLoneBreaksShowAsPictures) {
    const ManualDocument document("S00\r\n\xB0\xA1\r\nA\rB\nC\r\n");
    EXPECT_EQ(ManualEditText(document), "S00\n가\nA␍B␊C\n");
}

// Also the bytes that are no code page 949 character: FF FE 80, a user-defined pair, a lone
// lead byte.
TEST(ManualEditText, TheBoxTextComesBackAsTheSameBytes) {
    for (const char* text : {"S00\r\n\xB0\xA1\r\nA\rB\nC\r\n", "", "\r\n", "a\r\n\r\n", "x\r",
                             "\xFF\xFE\x80\r\n\xC9\xA1 \xB0\xA1\r\n\xA4\r\n\xA4"}) {
        const ManualDocument document(text);
        const ManualFromBox box = ManualFromEditText(ManualEditText(document));
        EXPECT_EQ(box.document.text(), text) << text;
        EXPECT_FALSE(box.refused) << text;
    }
}

// The first character without code page 949 bytes is named with its line; a lone line break
// in the box is a byte of its line, not a line of its own.
TEST(ManualEditText, CharactersWithoutACodePage949FormAreRefusedWithTheirLine) {
    const struct {
        const char* box;
        char32_t character;
        std::size_t line;
    } cases[] = {
        {"a\xF0\x9F\x98\x80\n", U'\U0001F600', 0},
        {"S00\n가\ncaf\xC3\xA9\n\xF0\x9F\x98\x80", U'\u00E9', 2},
        {"A␍B␊C\n\n\xC3\xA9", U'\u00E9', 2},
    };
    for (const auto& c : cases) {
        const ManualFromBox box = ManualFromEditText(c.box);
        ASSERT_TRUE(box.refused) << c.box;
        EXPECT_EQ(box.refused->character, c.character) << c.box;
        EXPECT_EQ(box.refused->line, c.line) << c.box;
    }
    EXPECT_EQ(ManualFromEditText("a\xF0\x9F\x98\x80\n").document.text(), "a?\r\n"); // to show only
}

// Random manuals of random bytes, loaded, one line changed in the box, stored: every other byte
// of the file is as it was.
TEST(ManualEditText, ALineNobodyChangedKeepsEveryByte) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder / "VELK.MNU";
    std::mt19937 random(949);
    const std::string replacement = "바뀐 줄 S05";
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines(1 + random() % 12);
        for (std::string& line : lines) {
            line.resize(random() % 40);
            for (char& byte : line) {
                byte =
                    static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 128 : random() % 256);
            }
            for (std::size_t at = line.find("\r\n"); at != std::string::npos;
                 at = line.find("\r\n")) {
                line[at] = 'x';
            }
        }
        const std::string stored = joined(lines);
        WriteBytes(file, std::string(stored.rbegin(), stored.rend()));

        const ManualDocument document = LoadManual(file);
        std::vector<std::string> boxLines = split(ManualEditText(document), '\n');
        const std::size_t changed = random() % lines.size();
        boxLines[changed] = replacement;
        const ManualFromBox box = ManualFromEditText(joinedBy(boxLines, "\n"));
        ASSERT_FALSE(box.refused) << round;
        SaveManual(file, box.document);

        lines[changed] = Utf8ToCp949(replacement);
        const std::string expected = joined(lines);
        ASSERT_EQ(ReadAll(file), std::string(expected.rbegin(), expected.rend())) << round;
    }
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
