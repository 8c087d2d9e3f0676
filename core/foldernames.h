#pragma once
// The names in a folder, matched without regard to ASCII letter case. A folder is listed once;
// the kernel's change notices then keep its names up to date, so that asking again for a name
// that is there in no spelling (a temporary file, a backup not made yet) costs no new listing of
// a folder of many thousand files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The name with its ASCII letters in capitals: the spelling names are compared in.
std::string UpperCaseAscii(std::string_view name);

// The name of the entry of `folder` that equals `name` in any letter case: the exact spelling
// when it is there, else the first other spelling in byte order; nothing when there is none or
// the folder cannot be read.
std::optional<std::string> FolderEntryNoCase(const std::filesystem::path& folder,
                                             std::string_view name);

// The names of `folder`'s hidden entries (beginning with a dot, as every name the editor gives its
// own work files does) for which `wanted` holds; none when the folder cannot be read. A folder's
// hidden names are kept up to date apart from the others, so that asking costs no listing of its
// other names.
std::vector<std::string> HiddenEntriesWhere(const std::filesystem::path& folder,
                                            const std::function<bool(std::string_view)>& wanted);

} // namespace velk
