#pragma once
// Decimal text as the fields hold it, to numbers.
#include <string>
#include <string_view>

namespace velk {

// Decimal text to a signed integer, as the toolkit's StrToInt: optional sign, digits, surrounding
// blanks tolerated; anything else, or a value outside int, throws ConvertError naming the text.
int StrToInt(const std::string& text);

// True for a non-empty run of the digits 0-9 and nothing else: what the input filter lets in.
bool IsPlainDecimal(std::string_view text);

} // namespace velk
