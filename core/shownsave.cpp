#include "shownsave.h"

#include "names.h"

#include <system_error>

namespace velk {

namespace {

std::filesystem::path normalised(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path(); // a trailing separator names the same folder
    }
    return normal;
}

} // namespace

std::optional<int> ShownSave::slot() const {
    return SlotNumberFromFileName(fileName());
}

bool ShownSave::commonFileIsInFolder() const {
    return !commonFile.empty() && !folder.empty() && SameFolder(commonFile.parent_path(), folder);
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    // The names the window keeps are mostly spelled alike; Apply's plan asks on every edit.
    if (a.native() == b.native() || normalised(a) == normalised(b)) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace velk
