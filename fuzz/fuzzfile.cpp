/*
 * Gives the fuzz targets a scratch folder of their own, a strict UTF-8 check and a failure report.
 * ScratchFile makes the folder on its first call through a function-local static, under /dev/shm
 * when that is a directory and otherwise the system temp directory. The static's destructor
 * removes the folder when the process exits normally.
 */
#include "fuzzfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace velk::fuzz {

namespace {

// Removes the scratch folder when the fuzzer ends normally; after a finding it may stay behind.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        // The error_code overload makes a missing /dev/shm fall back to the temp directory instead
        // of throwing.
        const auto base = std::filesystem::is_directory(shm, error)
                              ? shm
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "velk-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the buffer in place, so pattern is what becomes the path.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("velk fuzz: cannot create a scratch folder");
            std::abort();
        }
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

} // namespace

std::filesystem::path ScratchFile(std::string_view name) {
    static const ScratchFolder folder;
    return folder.path / name;
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong forms, so they fall through to the refusal, along
        // with F5 and above and bare trail bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto trail = static_cast<unsigned char>(text[i + k]);
            // Only the first trail byte takes the narrowed range. For example, E0 9F 80 fails
            // because 9F is below A0, which refuses the overlong form.
            if (trail < (k == 1 ? low : 0x80) || trail > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace velk::fuzz
