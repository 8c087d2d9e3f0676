// Number conversion and Apply's limits check on any text. Input: lines of text; the first is
// converted on its own, the first 39 are the fields of the limits check. The conversion agrees
// with a plain reading of the decimal text and throws nothing but its own error; the check says
// Empty exactly when a field is not a plain decimal number, and Exceeds only when some value
// really is over its bound.
#include "convertU.h"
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

    std::array<std::string, 39> texts;
    bool anyEmpty = false;
    bool anyAbove = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = lines[i];
        const FieldLimit& field = kFieldLimits[i];
        FUZZ_CHECK(FindFieldLimit(field.edit) == &field);
        if (!IsPlainDecimal(texts[i])) {
            anyEmpty = true;
        } else if (field.limit && above(texts[i], *field.limit)) {
            anyAbove =
                anyAbove || !(field.allows255 && !above(texts[i], 255) && above(texts[i], 254));
        }
    }
    const bool selectionMissing = size > 0 && (data[0] & 1) != 0;
    const ApplyCheck check = CheckApplyFields(texts, selectionMissing);
    FUZZ_CHECK((check == ApplyCheck::Empty) == (anyEmpty || selectionMissing));
    if (check != ApplyCheck::Empty) {
        FUZZ_CHECK((check == ApplyCheck::Exceeds) == anyAbove);
    }
    return 0;
}
