#pragma once
// What the fuzz targets share: a scratch folder of the process's own (in memory where the system
// offers one) for the one target that writes files, and the properties' checks.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace velk::fuzz {

using Bytes = std::vector<std::uint8_t>;

// A file named `name` in this process's scratch folder (made at the first call).
std::filesystem::path ScratchFile(std::string_view name);

// True when `text` is well-formed UTF-8 (what the window is handed).
bool IsUtf8(std::string_view text);

// Reports a broken property and aborts, so that libFuzzer keeps the input as a finding.
[[noreturn]] void Fail(const char* file, int line, const char* what);

} // namespace velk::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::velk::fuzz::Fail(__FILE__, __LINE__, #condition);                                    \
        }                                                                                          \
    } while (false)
