#pragma once
// Safety copies: before the editor first writes a save in a run, and before a restore replaces
// files, the files about to change are copied into the program folder's "자동백업" folder, each
// under its own name followed by the time, "SV00D.E5S.20261217-101530". Only the newest ten of
// each name are kept. The numbered folders of the full backup are another matter and untouched.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

inline constexpr std::string_view kSafetyFolderName = "자동백업";
inline constexpr std::size_t kSafetyCopiesKept = 10;

struct Timestamp {
    int year, month, day, hour, minute, second;
};

// The file's name, a dot and the time: "SV00D.E5S.20261217-101530". A second copy of the same
// name within the same second is told apart by "-2", "-3" ... after the time.
std::string SafetyCopyName(std::string_view fileName, const Timestamp& time, int sequence = 1);

// What a safety copy's name says: the name of the file it copies, and its place in time order.
struct SafetyCopyOf {
    std::string fileName;
    std::string time; // "20261217-101530"
    int sequence = 1;
};
std::optional<SafetyCopyOf> ParseSafetyCopyName(std::string_view entry);

// Copies each file into `programFolder`/자동백업 (made when missing), then removes the oldest
// copies of each file's name beyond the newest ten. Throws FileOpenError naming the folder when
// it cannot be made, or the file that could not be copied and why; the copies this call made
// are then removed again, and nothing was pruned.
std::vector<std::filesystem::path> MakeSafetyCopies(const std::filesystem::path& programFolder,
                                                    const std::vector<std::filesystem::path>& files,
                                                    const Timestamp& time);

} // namespace velk
