// Number conversion and Apply's checks on any text. Input: lines of text; the first is
// converted on its own, the first 39 are the fields of the checks. The conversion agrees with a
// plain reading of the decimal text and throws nothing but its own error; the first field whose
// number its bytes cannot hold is the one named; the limits check says Empty exactly when a
// field is not a plain decimal number, and Exceeds only when some value really is over its bound.
#include "decimal.h"
#include "errors.h"
#include "fieldlimits.h"
#include "fuzzfile.h"

#include <charconv>
#include <string>
#include <vector>

using namespace velk;

namespace {

// The value of a signed decimal text between blanks, if it is one and fits in an int.
std::optional<int> plainReading(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!IsPlainDecimal(text)) {
        return std::nullopt;
    }
    std::string digits = negative ? "-" : "";
    digits += text;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// What the field's bytes hold: money three bytes, HP two, an ability stored halved (rounded
// up) in one, everything else one byte.
int capacity(int edit) {
    constexpr int kMoney = 1;
    constexpr int kHp = 21;
    constexpr int kFirstAbility = 34;
    constexpr int kLastAbility = 38;
    if (edit == kMoney) {
        return 16777215;
    }
    if (edit == kHp) {
        return 65535;
    }
    return edit >= kFirstAbility && edit <= kLastAbility ? 510 : 255;
}

// Whether the plain decimal `digits` stands for a number above `bound`, by length and then
// digit by digit, whatever its length.
bool above(std::string_view digits, int bound) {
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    const std::string limit = std::to_string(bound);
    return digits.size() != limit.size() ? digits.size() > limit.size() : digits > limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < kFieldLimits.size()) {
        const std::size_t end = input.find('\n', start);
        lines.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? input.size() : end + 1;
    }

    const std::optional<int> expected = plainReading(lines[0]);
    try {
        const int value = StrToInt(lines[0]);
        FUZZ_CHECK(expected && value == *expected);
    } catch (const ConvertError& error) {
        FUZZ_CHECK(!expected);
        const std::string message = "'" + lines[0] + "' is not a valid integer value";
        FUZZ_CHECK(lines[0].find('\0') != std::string::npos || error.what() == message);
    }

    // Each field's check: not a plain number, then over what its bytes hold, then over its limit
    // (255 passes the equipment levels).
    for (std::size_t i = 0; i < kFieldLimits.size(); ++i) {
        const FieldLimit& field = kFieldLimits[i];
        const std::string& text = lines[i];
        FUZZ_CHECK(FindFieldLimit(field.edit) == &field);
        FieldCheck expectedCheck = FieldCheck::Ok;
        if (!IsPlainDecimal(text)) {
            expectedCheck = FieldCheck::Empty;
        } else if (above(text, static_cast<int>(capacity(field.edit)))) {
            expectedCheck = FieldCheck::Unstorable;
        } else if (field.limit && above(text, *field.limit) &&
                   !(field.allows255 && !above(text, 255) && above(text, 254))) {
            expectedCheck = FieldCheck::Exceeds;
        }
        FUZZ_CHECK(CheckField(field, text) == expectedCheck);
        FUZZ_CHECK(field.hint.starts_with(FieldName(field)));
    }
    return 0;
}
