#include "cp949.h"
#include "decimal.h"
#include "errors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace velk {
namespace {

struct IntCase {
    const char* text;
    int value;
};

TEST(StrToInt, AcceptsSignedDecimalWithSurroundingBlanks) {
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {" 42 ", 42},
        {"\t9", 9},
        {"+7", 7},
        {"-5", -5},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
}

TEST(StrToInt, RejectsAnythingElseNamingTheText) {
    const char* bad[] = {"",    " ",    "+",   "-",          "12a",         "1 2", "+-1",
                         "$10", "0x10", "1.5", "2147483648", "-2147483649", "- 5", "１"};
    for (const char* text : bad) {
        EXPECT_THROW(StrToInt(text), ConvertError) << text;
    }
    try {
        StrToInt("12a");
        FAIL() << "no error";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'12a' is not a valid integer value");
    }
}

TEST(IsPlainDecimal, OnlyANonEmptyRunOfDigits) {
    EXPECT_TRUE(IsPlainDecimal("0"));
    EXPECT_TRUE(IsPlainDecimal("999999"));
    EXPECT_TRUE(IsPlainDecimal("00012"));
    for (const char* text : {"", " 1", "1 ", "+1", "-1", "12a", "1.0"}) {
        EXPECT_FALSE(IsPlainDecimal(text)) << text;
    }
}

TEST(Cp949, KoreanAndAsciiConvertBothWays) {
    const std::string korean = "보르담 에디터 2.00";
    const std::string bytes = Utf8ToCp949(korean);
    EXPECT_EQ(bytes.substr(0, 2), "\xBA\xB8"); // 보
    EXPECT_EQ(bytes.size(), 3 * 2 + 1 + 3 * 2 + 5);
    EXPECT_EQ(Cp949ToUtf8(bytes), korean);
    EXPECT_EQ(Cp949ToUtf8("\xB0\xA1"), "가");
    EXPECT_EQ(Cp949ToUtf8(""), "");
}

TEST(Cp949, BadSequencesDecodeToOneReplacementEach) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(Cp949ToUtf8("A\xB0"), "A" + fffd);                         // cut off at the end
    EXPECT_EQ(Cp949ToUtf8("\xB0 x"), fffd + " x");                       // ASCII after a lead byte
    EXPECT_EQ(Cp949ToUtf8("\xFF\x61\x80\x62"), fffd + "a" + fffd + "b"); // never lead bytes
    EXPECT_EQ(Cp949ToUtf8("\xB0\xA1\xFF\xB0\xA1"), "가" + fffd + "가");
    EXPECT_EQ(Cp949ToUtf8("\xC9\xA1\x41"), fffd + "A"); // an unmapped pair is one
    EXPECT_EQ(Cp949ToUtf8("\xC9\xA1\xB0\xA1"), fffd + "가");
}

TEST(Cp949, CharactersWithoutACodePage949FormBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp949("a\xF0\x9F\x98\x80\x62"), "a?b"); // an emoji
    EXPECT_EQ(Utf8ToCp949("\xC3"), "?");                    // a cut-off UTF-8 sequence
    EXPECT_EQ(Utf8ToCp949("\xFF가"), "?\xB0\xA1");
}

// ---- every two-byte sequence with a high first byte ----
//
// The expected outcome of each pair comes from the layout of code page 949 itself, not from the
// converter: ASCII plus pairs of a lead byte 81-FE and a trail byte (a letter, or 81-FE). The
// 8822 Hangul syllables that KS X 1001 lacks fill the letters-and-low-trails area (leads 81-C6)
// in Unicode order; the KS X 1001 area (both bytes A1-FE) holds symbol rows A1-AC, the 2350
// common syllables in rows B0-C8, again in Unicode order, and hanja in rows CA-FD. Rows AD-AF,
// C9 and FE, and the gaps of the symbol rows, are unassigned; so is A2E8, which follows the
// euro sign and the registered sign that code page 949 adds to row A2.

bool inRange(unsigned v, unsigned low, unsigned high) {
    return v >= low && v <= high;
}
bool isLetter(unsigned b) {
    return inRange(b, 0x41, 0x5A) || inRange(b, 0x61, 0x7A);
}

enum class PairKind { Unassigned, ExtraHangul, CommonHangul, Hanja, Symbol };

// The assigned columns (A1-FE) of the symbol rows A1-AC.
bool symbolAssigned(unsigned row, unsigned col) {
    switch (row) {
    case 0xA1:
    case 0xA3:
    case 0xA4:
    case 0xA9:
        return true;
    case 0xA2:
        return col <= 0xE7;
    case 0xA5:
        return col <= 0xAA || inRange(col, 0xB0, 0xB9) || inRange(col, 0xC1, 0xD8) ||
               inRange(col, 0xE1, 0xF8);
    case 0xA6:
        return col <= 0xE4;
    case 0xA7:
        return col <= 0xEF;
    case 0xA8:
        return col <= 0xA4 || col == 0xA6 || inRange(col, 0xA8, 0xAF) || col >= 0xB1;
    case 0xAA:
        return col <= 0xF3;
    case 0xAB:
        return col <= 0xF6;
    case 0xAC:
        return col <= 0xC1 || inRange(col, 0xD1, 0xF1);
    default:
        return false;
    }
}

PairKind KindOf(unsigned lead, unsigned trail) {
    const bool extraTrail = isLetter(trail) || inRange(trail, 0x81, lead <= 0xA0 ? 0xFE : 0xA0);
    if ((inRange(lead, 0x81, 0xC5) && extraTrail) || (lead == 0xC6 && inRange(trail, 0x41, 0x52))) {
        return PairKind::ExtraHangul;
    }
    if (!inRange(lead, 0xA1, 0xFE) || !inRange(trail, 0xA1, 0xFE)) {
        return PairKind::Unassigned;
    }
    if (inRange(lead, 0xB0, 0xC8)) {
        return PairKind::CommonHangul;
    }
    if (inRange(lead, 0xCA, 0xFD)) {
        return PairKind::Hanja;
    }
    return symbolAssigned(lead, trail) ? PairKind::Symbol : PairKind::Unassigned;
}

const std::string kFffd = "\xEF\xBF\xBD";

// What an unassigned pair decodes to: one replacement for a lead byte with the byte after it,
// unless that byte is ASCII, which stands for itself. 80 and FF never lead: each byte is bad on
// its own.
std::string UnassignedPair(unsigned lead, unsigned trail) {
    const std::string second = trail < 0x80 ? std::string(1, static_cast<char>(trail)) : kFffd;
    if (inRange(lead, 0x81, 0xFE)) {
        return trail < 0x80 ? kFffd + second : kFffd;
    }
    return kFffd + second;
}

// The code points of a UTF-8 text (the converter's output is taken to be UTF-8 here).
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string Pair(unsigned lead, unsigned trail) {
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

TEST(Cp949, EveryPairWithAHighFirstByteDecodesByTheLayoutOfTheCodePage) {
    std::vector<char32_t> extraHangul;
    std::vector<char32_t> commonHangul;
    std::set<char32_t> assigned;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string pair = Pair(lead, trail);
            const std::string alone = Cp949ToUtf8(pair);
            const PairKind kind = KindOf(lead, trail);
            const std::string where = "pair " + std::to_string(lead) + " " + std::to_string(trail);
            // Whatever the pair is, the characters after it are decoded as themselves (after
            // 80 or FF a lead byte starts a pair of its own with what follows).
            if (inRange(lead, 0x81, 0xFE) || !inRange(trail, 0x81, 0xFE)) {
                ASSERT_EQ(Cp949ToUtf8(pair + "\xB0\xA1" + "A"), alone + "가A") << where;
            }
            if (kind == PairKind::Unassigned) {
                ASSERT_EQ(alone, UnassignedPair(lead, trail)) << where;
                continue;
            }
            const std::vector<char32_t> decoded = CodePoints(alone);
            ASSERT_EQ(decoded.size(), 1u) << where;
            const char32_t c = decoded[0];
            ASSERT_NE(c, U'\uFFFD') << where;
            ASSERT_TRUE(assigned.insert(c).second) << where << " repeats a character";
            ASSERT_EQ(inRange(c, 0xAC00, 0xD7A3),
                      kind == PairKind::ExtraHangul || kind == PairKind::CommonHangul)
                << where;
            if (kind == PairKind::ExtraHangul) {
                extraHangul.push_back(c);
            } else if (kind == PairKind::CommonHangul) {
                commonHangul.push_back(c);
            } else if (kind == PairKind::Hanja) {
                ASSERT_TRUE(inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xF900, 0xFAFF)) << where;
            }
        }
    }
    EXPECT_EQ(assigned.size(), 17048u);
    // Both syllable areas run in Unicode order and together hold every syllable once.
    ASSERT_EQ(extraHangul.size(), 8822u);
    ASSERT_EQ(commonHangul.size(), 2350u);
    EXPECT_TRUE(std::is_sorted(extraHangul.begin(), extraHangul.end()));
    EXPECT_TRUE(std::is_sorted(commonHangul.begin(), commonHangul.end()));
    std::set<char32_t> syllables(extraHangul.begin(), extraHangul.end());
    syllables.insert(commonHangul.begin(), commonHangul.end());
    EXPECT_EQ(syllables.size(), 11172u);
}

TEST(Cp949, KnownCharactersAtTheEdgesOfEachArea) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"\x81\x41", "갂"}, {"\xC6\x52", "힣"}, {"\xB0\xA1", "가"}, {"\xC8\xFE", "힝"},
        {"\xA1\xA1", "　"}, {"\xA1\xA2", "、"}, {"\xA2\xE6", "€"},  {"\xA2\xE7", "®"},
        {"\xA3\xC1", "Ａ"}, {"\xA4\xA1", "ㄱ"}, {"\xCA\xA1", "伽"}, {"\xFD\xFE", "詰"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp949ToUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp949(c.utf8), c.bytes) << c.utf8;
    }
}

// A header text or settings line ending in A2 E8 once made the converter read past its input;
// in the middle of a text the pair took the characters after it along.
TEST(Cp949, TheUnassignedPairAfterTheRegisteredSignIsOneReplacementAnywhere) {
    EXPECT_EQ(Cp949ToUtf8("\xA2\xE8"), kFffd);
    EXPECT_EQ(Cp949ToUtf8("\xB0\xA1\xA2\xE8"), "가" + kFffd);
    EXPECT_EQ(Cp949ToUtf8("\xB0\xA1\xA2\xE8\xB0\xA1"), "가" + kFffd + "가");
    EXPECT_EQ(Cp949ToUtf8("\xA2\xE8xy"), kFffd + "xy");
    EXPECT_EQ(Cp949ToUtf8("\xA2\xE8\xA2\xE8\xA2"), kFffd + kFffd + kFffd);
    // A view into a longer buffer: nothing past its end is looked at.
    const std::string buffer = "\xB0\xA1\xA2\xE8\xB0\xA1";
    EXPECT_EQ(Cp949ToUtf8(std::string_view(buffer).substr(0, 3)), "가" + kFffd);
    EXPECT_EQ(Cp949ToUtf8(std::string_view(buffer).substr(0, 4)), "가" + kFffd);
}

// Every character the code page holds goes back to its own pair; what it does not hold, and
// every bad UTF-8 sequence, becomes one '?' without taking the next character along.
TEST(Cp949, EncodingGivesEachCharacterItsOwnPairOrOneQuestionMark) {
    std::size_t roundTrips = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x41; trail <= 0xFE; ++trail) {
            if (KindOf(lead, trail) != PairKind::Unassigned) {
                const std::string pair = Pair(lead, trail);
                ASSERT_EQ(Utf8ToCp949(Cp949ToUtf8(pair)), pair) << lead << " " << trail;
                ++roundTrips;
            }
        }
    }
    EXPECT_EQ(roundTrips, 17048u);

    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"a\xF3\xA0\x80\x81\x62", "a?b"}, // a tag character, which iconv drops without a word
        {"\xE3\x89\xBE", "?"},            // the character a later KS X 1001 put at A2 E8
        {"\xEA\xB0\x41", "?A"},           // a cut-off sequence before ASCII
        {"\xEA\xB0\xFF", "??"},           // ...and before a byte that starts nothing
        {"\xC0\xAF", "??"},               // an overlong form
        {"\xED\xA0\x80", "???"},          // a surrogate
        {"\xF4\x90\x80\x80", "????"},     // past U+10FFFF
        {"\xEF\xBF\xBD", "?"},            // the replacement character itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp949(c.utf8), c.bytes) << c.utf8;
    }
    EXPECT_EQ(Utf8ToCp949(std::string("\0x", 2)), std::string("\0x", 2));
}

// Bytes that are no code page 949 character stand in the text one per byte and come back as
// themselves; every other character is the one the code page gives.
TEST(Cp949Text, BytesWithoutACharacterStandInOnePerByte) {
    const auto standIn = [](unsigned byte) {
        std::string utf8;
        const char32_t c = kByteStandIns + byte;
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        return utf8;
    };
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\xFF\xFE\x80", standIn(0xFF) + standIn(0xFE) + standIn(0x80)},
        {"\xC9\xA1", standIn(0xC9) + standIn(0xA1)}, // a user-defined pair
        {"\xB0\xA1\xA4", "가" + standIn(0xA4)},      // a lone lead byte at the end
        {"\xA4\r\n", standIn(0xA4) + "\r\n"},        // ...and before a line break
        {"\xA2\xE8x", standIn(0xA2) + standIn(0xE8) + "x"},
        {"\xB0 x", standIn(0xB0) + " x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp949ToText(c.bytes), c.text);
        const Cp949Text back = TextToCp949(c.text);
        EXPECT_FALSE(back.refused);
        EXPECT_EQ(back.bytes, c.bytes);
    }
}

TEST(Cp949Text, EveryTextOfBytesComesBackAsTheSameBytes) {
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string bytes = Pair(first, second) + Pair(first, second).substr(0, 1);
            const Cp949Text back = TextToCp949(Cp949ToText(bytes));
            ASSERT_FALSE(back.refused) << first << " " << second;
            ASSERT_EQ(back.bytes, bytes) << first << " " << second;
        }
    }
}

// A character the code page lacks is refused, named with where it starts; a stand-in for an
// ASCII byte is nothing the decoder makes, and is refused like any other character.
TEST(Cp949Text, ACharacterWithoutBytesIsRefusedAndNamed) {
    const struct {
        std::string text;
        char32_t character;
        std::size_t offset;
    } cases[] = {
        {"caf\xC3\xA9", U'\u00E9', 3},
        {"가 \xF0\x9F\x98\x80 나 \xC3\xA9", U'\U0001F600', 4},
        {"\xEF\xBF\xBD", U'\uFFFD', 0},
        {"a\xEF\x9D\x81", U'\uF741', 1}, // U+F741 would be the byte 41
        {"ab\xC3", U'\uFFFD', 2},        // a cut-off sequence
    };
    for (const auto& c : cases) {
        const Cp949Text back = TextToCp949(c.text);
        ASSERT_TRUE(back.refused) << c.text;
        EXPECT_EQ(back.refused->character, c.character) << c.text;
        EXPECT_EQ(back.refused->offset, c.offset) << c.text;
    }
    EXPECT_EQ(Cp949ToFileName("/a\xB0\xA1\xFF\xC9\xA1"), "/a가\xFF\xC9\xA1");
}

} // namespace
} // namespace velk
