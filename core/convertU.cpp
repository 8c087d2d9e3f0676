#include "convertU.h"

#include "errors.h"

#include <cerrno>
#include <iconv.h>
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
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

// One conversion descriptor for the length of one conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as it can into `out`; returns errno of the stop, 0 at the end.
    int run(std::string_view& in, std::string& out) {
        char buffer[256];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (error != 0 && error != E2BIG) {
                return error;
            }
        }
        return 0;
    }

private:
    iconv_t cd_;
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// How many bytes a bad code page 949 sequence takes: a lead byte swallows a non-ASCII trail byte
// with it, an ASCII byte after it is decoded on its own.
std::size_t badCp949Length(std::string_view in) {
    const auto lead = static_cast<unsigned char>(in[0]);
    if (lead >= 0x81 && lead <= 0xFE && in.size() > 1 &&
        static_cast<unsigned char>(in[1]) >= 0x80) {
        return 2;
    }
    return 1;
}

// The length of the UTF-8 character starting `in` (1 for a byte that starts none).
std::size_t utf8Length(std::string_view in) {
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    }
    if (lead > 0xF4 || length > in.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

} // namespace

int StrToInt(const std::string& text) {
    bool negative = false;
    const std::string_view digits = unsignedPart(text, negative);
    if (!IsPlainDecimal(digits)) {
        throw ConvertError(text);
    }
    const long long bound = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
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

std::string Cp949ToUtf8(std::string_view bytes) {
    Converter converter("UTF-8", "CP949");
    std::string out;
    if (!converter.valid()) {
        return std::string(bytes);
    }
    while (converter.run(bytes, out) != 0) {
        out += kReplacement;
        bytes.remove_prefix(badCp949Length(bytes));
    }
    return out;
}

std::string Utf8ToCp949(std::string_view text) {
    Converter converter("CP949", "UTF-8");
    std::string out;
    if (!converter.valid()) {
        return std::string(text);
    }
    while (converter.run(text, out) != 0) {
        out += '?';
        text.remove_prefix(utf8Length(text));
    }
    return out;
}

} // namespace velk
