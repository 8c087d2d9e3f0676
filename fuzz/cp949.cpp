// Code page 949 text in both directions, fed any bytes. Decoding gives well-formed UTF-8 and
// never faults; encoding any UTF-8 (well-formed or not) gives bytes that decode without a single
// replacement; text that came from decoding survives encoding and decoding again, each
// replacement character coming back as the '?' the encoder puts for it; and text decoded with
// stand-ins comes back as the very bytes.
#include "cp949.h"
#include "fuzzfile.h"

#include <string>

using namespace velk;

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string withQuestionMarks(std::string text) {
    for (std::size_t at = text.find(kReplacement); at != std::string::npos;
         at = text.find(kReplacement, at + 1)) {
        text.replace(at, kReplacement.size(), "?");
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = Cp949ToUtf8(bytes);
    FUZZ_CHECK(fuzz::IsUtf8(decoded));
    FUZZ_CHECK(decoded.size() <= 3 * size);

    const std::string encoded = Utf8ToCp949(bytes);
    FUZZ_CHECK(encoded.size() <= size);
    FUZZ_CHECK(Cp949ToUtf8(encoded).find(kReplacement) == std::string::npos);

    FUZZ_CHECK(Cp949ToUtf8(Utf8ToCp949(decoded)) == withQuestionMarks(decoded));

    // Text that keeps its bytes gives every byte back, and a text it refuses is named.
    const std::string kept = Cp949ToText(bytes);
    FUZZ_CHECK(fuzz::IsUtf8(kept));
    const Cp949Text back = TextToCp949(kept);
    FUZZ_CHECK(!back.refused && back.bytes == bytes);
    const Cp949Text typed = TextToCp949(bytes);
    FUZZ_CHECK(!typed.refused || typed.refused->offset < size);
    return 0;
}
