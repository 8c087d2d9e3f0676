#pragma once
// File-system helpers: the game's file names are matched without regard to letter case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// The entry of `folder` whose name equals `name` in any letter case, if there is one.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// The name with its letters a-z in capitals: the spelling the game and the editor write.
std::string UpperCaseName(std::string_view name);

// The existing entry matched without regard to case, or folder/NAME in upper case for a file
// that does not exist yet.
std::filesystem::path pathNoCase(const std::filesystem::path& folder, std::string_view name);

// The length of a regular file, or nothing when it cannot be taken.
std::optional<std::uintmax_t> fileLength(const std::filesystem::path& path);

} // namespace velk
