#pragma once
// Numeric text conversions and code page 949 text.
#include <string>
#include <string_view>

namespace velk {

// Decimal text to a signed integer, as the toolkit's StrToInt: optional sign, digits, surrounding
// blanks tolerated; anything else, or a value outside int, throws ConvertError naming the text.
int StrToInt(const std::string& text);

// True for a non-empty run of the digits 0-9 and nothing else: what the input filter lets in.
bool IsPlainDecimal(std::string_view text);

// Code page 949 bytes to UTF-8. Every invalid or unassigned sequence becomes one U+FFFD and
// decoding goes on after it (an ASCII byte after a lead byte is decoded as itself); never throws.
std::string Cp949ToUtf8(std::string_view bytes);
// UTF-8 to code page 949; a character without a code page 949 form, or a bad UTF-8 sequence,
// becomes one '?'.
std::string Utf8ToCp949(std::string_view text);

// UTF-8 read from outside: every bad sequence becomes one U+FFFD, as in Cp949ToUtf8.
std::string ValidUtf8(std::string_view text);

} // namespace velk
