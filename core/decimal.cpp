/*
 * Turns a field's decimal text into an int: unsignedPart trims spaces and tabs and takes off one
 * sign, IsPlainDecimal then requires only digits, and StrToInt builds the value in long long.
 */
#include "decimal.h"

#include "errors.h"

#include <limits>

namespace velk {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of `text` without its surrounding blanks, its sign taken off into `negative`.
std::string_view unsignedPart(std::string_view text, bool& negative) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    negative = false;
    // Only one sign is taken off: "+-5" leaves "-5", which then fails as not plain.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

int StrToInt(const std::string& text) {
    bool negative = false;
    const std::string_view digits = unsignedPart(text, negative);
    if (!IsPlainDecimal(digits)) {
        throw ConvertError(text);
    }
    // The negative bound is 2147483648, one past int's maximum, so "-2147483648" converts.
    const long long bound = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after each digit: "2147483648" throws on its last one, and longer runs throw
        // before long long could overflow.
        if (value > bound) {
            throw ConvertError(text);
        }
    }
    return static_cast<int>(negative ? -value : value);
}

bool IsPlainDecimal(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

} // namespace velk
