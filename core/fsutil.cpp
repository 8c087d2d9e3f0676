#include "fsutil.h"

#include "foldernames.h"

#include <string>
#include <system_error>

namespace velk {

// The editor's canonical spelling of a name.
std::string UpperCaseName(std::string_view name) {
    return UpperCaseAscii(name);
}

// The spelling asked for and its capitals, which the game and the editor write, are looked up
// directly; any other spelling is found among the folder's names, which are listed only when
// nothing has kept them up to date.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
    std::error_code error;
    for (const std::string& spelling : {std::string(name), UpperCaseAscii(name)}) {
        std::filesystem::path candidate = folder / spelling;
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
    if (const std::optional<std::string> entry = FolderEntryNoCase(folder, name)) {
        return folder / *entry;
    }
    return std::nullopt;
}

std::filesystem::path pathNoCase(const std::filesystem::path& folder, std::string_view name) {
    if (auto found = findFileNoCase(folder, name)) {
        return *found;
    }
    return folder / UpperCaseAscii(name);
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
