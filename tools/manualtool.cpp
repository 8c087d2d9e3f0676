// velk_manual: the manual file "VELK.MNU" to and from readable text.
//   velk_manual pack TEXT VELK.MNU     UTF-8 text (LF or CR LF lines) into the stored form
//   velk_manual unpack VELK.MNU TEXT   the stored form back into UTF-8 text with CR LF lines
#include "cp949.h"
#include "errors.h"
#include "filewriter.h"
#include "manualfile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of an editor that writes LF alone end with CR LF in the manual.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

void pack(const char* textFile, const char* manualFile) {
    const std::string utf8 = withCrLf(readFile(textFile));
    const std::string cp949 = velk::Utf8ToCp949(utf8);
    if (velk::Cp949ToUtf8(cp949) != utf8) {
        throw std::runtime_error(
            std::string(textFile) +
            ": a character has no code page 949 form (or the text is no UTF-8)");
    }
    velk::WriteWholeFile(manualFile, std::string(cp949.rbegin(), cp949.rend()));
}

void unpack(const char* manualFile, const char* textFile) {
    const std::string stored = readFile(manualFile);
    velk::WriteWholeFile(textFile, velk::Cp949ToUtf8(std::string(stored.rbegin(), stored.rend())));
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view command = argc == 4 ? argv[1] : "";
    if (command != "pack" && command != "unpack") {
        std::fprintf(stderr, "usage: velk_manual pack TEXT VELK.MNU | unpack VELK.MNU TEXT\n");
        return 2;
    }
    try {
        if (command == "pack") {
            pack(argv[2], argv[3]);
        } else {
            unpack(argv[2], argv[3]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velk_manual: %s\n", e.what());
        return 1;
    }
    return 0;
}
