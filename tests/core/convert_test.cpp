#include "convertU.h"
#include "errors.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace velk
