#include "cp949.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <optional>
#include <vector>

namespace velk {

namespace {

// The character of a UTF-32LE unit.
char32_t utf32At(const char* unit) {
    char32_t c = 0;
    for (std::size_t i = 4; i-- > 0;) {
        c = (c << 8) | static_cast<unsigned char>(unit[i]);
    }
    return c;
}

// One iconv descriptor, used for one character at a time: iconv's own recovery from a bad
// sequence differs between systems (some skip a pair and still report it), so the framing of
// the text is ours and iconv only ever sees a single, complete character.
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

    // The whole of `in` converted, or nothing when iconv refuses any of it or leaves some over.
    std::optional<std::string> convert(std::string_view in) {
        if (!valid()) {
            return std::nullopt;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0) {
            return std::nullopt;
        }
        return std::string(buffer, static_cast<std::size_t>(dst - buffer));
    }

    // The character of each pair of `pairs` (two bytes each), 0 for a pair iconv refuses. A run
    // of pairs goes to iconv in one call, as long as it gives exactly one character for each pair
    // it took and stops only in front of a refused pair; anything else (an iconv that skips what
    // it refuses, a pair of two characters) and the rest is asked pair by pair, so that a pair's
    // answer never depends on its neighbours.
    std::vector<char32_t> charactersOfPairs(std::string_view pairs) {
        const std::size_t count = pairs.size() / 2;
        std::vector<char32_t> characters(count, 0);
        std::vector<char> wide(4 * count);
        std::size_t at = 0;
        while (valid() && at < count) {
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            char* src = const_cast<char*>(pairs.data()) + 2 * at;
            std::size_t srcLeft = 2 * (count - at);
            char* dst = wide.data();
            std::size_t dstLeft = wide.size();
            const char* const start = src;
            const bool stopped =
                iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1);
            const int error = errno;
            const auto took = static_cast<std::size_t>(src - start);
            const auto gave = static_cast<std::size_t>(dst - wide.data());
            if (took % 2 != 0 || gave != 2 * took || (stopped && error != EILSEQ)) {
                for (; at < count; ++at) {
                    characters[at] = characterOfPair(pairs.substr(2 * at, 2));
                }
                break;
            }
            for (std::size_t i = 0; i < took / 2; ++i) {
                characters[at + i] = utf32At(wide.data() + 4 * i);
            }
            at += took / 2 + (stopped ? 1 : 0); // a refused pair keeps its 0
        }
        return characters;
    }

private:
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The one character of a single pair, or 0 when iconv refuses it or gives more.
    char32_t characterOfPair(std::string_view pair) {
        const std::optional<std::string> wide = convert(pair);
        return wide && wide->size() == 4 ? utf32At(wide->data()) : 0;
    }

    iconv_t cd_;
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr char kNoCp949Form = '?';
constexpr char32_t kReplacementCharacter = 0xFFFD;

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool inRange(unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
}

// Code page 949 is ASCII plus pairs: a lead byte 81-FE, then a letter or a byte 81-FE.
bool isCp949Lead(unsigned char b) {
    return inRange(b, 0x81, 0xFE);
}
bool isCp949Trail(unsigned char b) {
    return inRange(b, 0x41, 0x5A) || inRange(b, 0x61, 0x7A) || inRange(b, 0x81, 0xFE);
}

bool isScalarValue(char32_t c) {
    return c <= 0x10FFFF && !inRange(c, 0xD800, 0xDFFF);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code page 949 pairs, both ways, taken from iconv once, when the first text beyond ASCII
// is converted: every pair is asked for its character, so that decoding and encoding agree pair
// by pair and no text is framed by iconv.
class Cp949Pairs {
public:
    static const Cp949Pairs& instance() {
        static const Cp949Pairs pairs;
        return pairs;
    }

    // The character of a pair, or nothing for a pair the code page leaves unassigned.
    std::optional<char32_t> decode(unsigned char lead, unsigned char trail) const {
        if (!isCp949Lead(lead) || !isCp949Trail(trail)) {
            return std::nullopt;
        }
        const char32_t c = characters_[slot(lead, trail)];
        return c == 0 ? std::nullopt : std::optional<char32_t>(c);
    }

    // The pair of a character beyond ASCII, when some pair decodes to it.
    std::optional<std::string> encode(char32_t c) const {
        const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{c, 0});
        if (found == pairs_.end() || found->character != c) {
            return std::nullopt;
        }
        return std::string{static_cast<char>(found->code >> 8),
                           static_cast<char>(found->code & 0xFF)};
    }

private:
    static constexpr unsigned kTrails = 0xFE - 0x41 + 1;
    static std::size_t slot(unsigned char lead, unsigned char trail) {
        return (lead - 0x81u) * kTrails + (trail - 0x41u);
    }

    struct Pair {
        char32_t character;
        std::uint16_t code; // lead << 8 | trail
        friend bool operator<(const Pair& a, const Pair& b) { return a.character < b.character; }
    };

    Cp949Pairs() : characters_((0xFE - 0x81 + 1) * kTrails, 0) {
        Converter toUtf32("UTF-32LE", "CP949");
        std::string row;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            row.clear();
            for (unsigned trail = 0x41; trail <= 0xFE; ++trail) {
                if (isCp949Trail(static_cast<unsigned char>(trail))) {
                    row += static_cast<char>(lead);
                    row += static_cast<char>(trail);
                }
            }
            const std::vector<char32_t> characters = toUtf32.charactersOfPairs(row);
            for (std::size_t i = 0; i < characters.size(); ++i) {
                const char32_t c = characters[i];
                if (c >= 0x80 && isScalarValue(c)) {
                    pairs_.push_back(
                        {c, static_cast<std::uint16_t>(
                                lead << 8 | static_cast<unsigned char>(row[2 * i + 1]))});
                }
            }
        }
        // A pair that repeats a character would not come back as itself: it stays bytes. The
        // first pair of a character is the one kept.
        std::stable_sort(pairs_.begin(), pairs_.end());
        std::vector<Pair> kept;
        kept.reserve(pairs_.size());
        for (const Pair& pair : pairs_) {
            if (kept.empty() || kept.back().character != pair.character) {
                kept.push_back(pair);
                characters_[slot(static_cast<unsigned char>(pair.code >> 8),
                                 static_cast<unsigned char>(pair.code & 0xFF))] = pair.character;
            }
        }
        pairs_ = std::move(kept);
    }

    std::vector<char32_t> characters_; // by pair; 0 for an unassigned one
    std::vector<Pair> pairs_;          // by character
};

// One UTF-8 character at the start of `text`: its code point and length, or for a bad sequence
// nothing and the length of its longest valid beginning (at least one byte).
struct Utf8Char {
    std::optional<char32_t> value;
    std::size_t length;
};
Utf8Char nextUtf8(std::string_view text) {
    const unsigned char lead = byteAt(text, 0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    unsigned low = 0x80; // the bounds of the second byte, narrower after some leads
    unsigned high = 0xBF;
    char32_t value = 0;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
        value = lead & 0x1F;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;   // no overlong forms
        high = lead == 0xED ? 0x9F : high; // no surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high; // nothing above U+10FFFF
    } else {
        return {std::nullopt, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || !inRange(byteAt(text, i), low, high)) {
            return {std::nullopt, i};
        }
        value = (value << 6) | (byteAt(text, i) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {value, length};
}

enum class BadBytes { Replaced, StandIns, Kept };

// A bad pair is one replacement, two stand-ins or its two bytes; an ASCII byte after a lead byte is
// a character of its own and is decoded next.
std::string decodeCp949(std::string_view bytes, BadBytes bad) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = byteAt(bytes, i);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const bool paired = isCp949Lead(lead) && i + 1 < bytes.size();
        const unsigned char trail = paired ? byteAt(bytes, i + 1) : 0;
        if (const auto c = paired ? Cp949Pairs::instance().decode(lead, trail) : std::nullopt) {
            appendUtf8(out, *c);
            i += 2;
            continue;
        }
        const bool badPair = paired && trail >= 0x80;
        if (bad == BadBytes::Replaced) {
            out += kReplacement;
        } else if (bad == BadBytes::Kept) {
            out += bytes.substr(i, badPair ? 2 : 1);
        } else {
            appendUtf8(out, kByteStandIns + lead);
            if (badPair) {
                appendUtf8(out, kByteStandIns + trail);
            }
        }
        i += badPair ? 2 : 1;
    }
    return out;
}

enum class StandIns { AreBytes, AreCharacters };

// Each character its own byte or pair; one without a form becomes '?' and the first of them is
// reported, so that a caller which stores the text can refuse it.
Cp949Text encodeCp949(std::string_view text, StandIns standIns) {
    Cp949Text out;
    out.bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char next = nextUtf8(text.substr(at));
        const char32_t c = next.value.value_or(kReplacementCharacter);
        if (next.value && c < 0x80) {
            out.bytes += static_cast<char>(c);
        } else if (next.value && standIns == StandIns::AreBytes && IsByteStandIn(c)) {
            out.bytes += static_cast<char>(c - kByteStandIns);
        } else if (const auto pair = next.value ? Cp949Pairs::instance().encode(c) : std::nullopt) {
            out.bytes += *pair;
        } else {
            out.bytes += kNoCp949Form;
            if (!out.refused) {
                out.refused = UnstorableCharacter{c, at};
            }
        }
        at += next.length;
    }
    return out;
}

} // namespace

std::string Cp949ToUtf8(std::string_view bytes) {
    return decodeCp949(bytes, BadBytes::Replaced);
}

std::string Utf8ToCp949(std::string_view text) {
    return encodeCp949(text, StandIns::AreCharacters).bytes;
}

std::string Cp949ToText(std::string_view bytes) {
    return decodeCp949(bytes, BadBytes::StandIns);
}

std::string Cp949ToFileName(std::string_view bytes) {
    return decodeCp949(bytes, BadBytes::Kept);
}

Cp949Text TextToCp949(std::string_view text) {
    return encodeCp949(text, StandIns::AreBytes);
}

bool IsByteStandIn(char32_t c) {
    return inRange(c, kByteStandIns + 0x80, kByteStandIns + 0xFF);
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Char next = nextUtf8(text);
        if (next.value) {
            out += text.substr(0, next.length);
        } else {
            out += kReplacement;
        }
        text.remove_prefix(next.length);
    }
    return out;
}

} // namespace velk
