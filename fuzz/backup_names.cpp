// The names backups take, for any path text: the proposed copy is the path without its last
// three characters followed by "VBK", the companions the name without its last five followed by
// "E.E5S" and "S.E5S"; a name shorter than that loses all of itself. Characters, not bytes, are
// cut, so a Korean name stays well-formed.
#include "backupnames.h"
#include "fuzzfile.h"

#include <string>
#include <vector>

using namespace velk;

namespace {

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 1;
        while (i + length < text.size() && (text[i + length] & 0xC0) == 0x80) {
            ++length;
        }
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

std::string withoutLast(std::string_view text, std::size_t count) {
    const std::vector<std::string_view> chars = characters(text);
    std::string kept;
    for (std::size_t i = 0; i + count < chars.size(); ++i) {
        kept += chars[i];
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string proposed = ProposedBackupName(text);
    const std::array<std::string, 2> companions = CompanionNames(text);
    if (!fuzz::IsUtf8(text)) {
        return 0; // paths and names come from the window as UTF-8
    }
    FUZZ_CHECK(proposed == withoutLast(text, 3) + "VBK");
    FUZZ_CHECK(companions[0] == withoutLast(text, 5) + "E.E5S");
    FUZZ_CHECK(companions[1] == withoutLast(text, 5) + "S.E5S");
    FUZZ_CHECK(fuzz::IsUtf8(proposed) && fuzz::IsUtf8(companions[0]));
    return 0;
}
