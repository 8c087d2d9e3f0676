#include "fsutil.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace velk {

namespace {

char foldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

} // namespace

std::string UpperCaseName(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), foldAscii);
    return upper;
}

// The spelling asked for and its capitals, which the game and the editor write, are looked up
// directly; only a name in some other spelling needs the whole folder listed.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
    std::error_code error;
    for (const std::string& spelling : {std::string(name), UpperCaseName(name)}) {
        std::filesystem::path candidate = folder / spelling;
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
    std::optional<std::filesystem::path> match;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry == name) {
            return it->path(); // an exact spelling wins over other spellings of the name
        }
        if (!match && equalNoCase(entry, name)) {
            match = it->path();
        }
    }
    return match;
}

std::filesystem::path pathNoCase(const std::filesystem::path& folder, std::string_view name) {
    if (auto found = findFileNoCase(folder, name)) {
        return *found;
    }
    return folder / UpperCaseName(name);
}

std::optional<std::uintmax_t> fileLength(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return length;
}

} // namespace velk
