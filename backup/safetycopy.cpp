#include "safetycopy.h"

#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <tuple>

namespace velk {

namespace {

constexpr std::size_t kTimeLength = 15; // YYYYMMDD-HHMMSS

bool isTime(std::string_view text) {
    if (text.size() != kTimeLength || text[8] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 8 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

std::filesystem::path makeFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path folder = programFolder / std::string(kSafetyFolderName);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        const bool taken =
            std::filesystem::exists(std::filesystem::symlink_status(folder, ignored));
        throw FileOpenError(folder,
                            "Cannot create folder " + folder.string() +
                                (taken ? " (같은 이름의 파일이 있습니다)" : ""),
                            taken ? FileProblem::Unknown : ProblemOfErrno(error.value()));
    }
    return folder;
}

// The first name of this time that no entry has yet.
std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& fileName,
                               const Timestamp& time) {
    for (int sequence = 1;; ++sequence) {
        std::filesystem::path target = folder / SafetyCopyName(fileName, time, sequence);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            return target;
        }
    }
}

// Oldest first: by time, then by the sequence within one second.
void pruneCopiesOf(const std::filesystem::path& folder, const std::string& fileName) {
    std::vector<std::pair<SafetyCopyOf, std::filesystem::path>> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::optional<SafetyCopyOf> copy =
            ParseSafetyCopyName(entry.path().filename().string());
        if (copy && copy->fileName == fileName && entry.is_regular_file(error)) {
            copies.emplace_back(*copy, entry.path());
        }
    }
    if (copies.size() <= kSafetyCopiesKept) {
        return;
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.time, a.first.sequence) < std::tie(b.first.time, b.first.sequence);
    });
    for (std::size_t i = 0; i + kSafetyCopiesKept < copies.size(); ++i) {
        std::filesystem::remove(copies[i].second, error); // one left over is tried again next time
    }
}

} // namespace

std::string SafetyCopyName(std::string_view fileName, const Timestamp& time, int sequence) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    std::string name = std::string(fileName) + '.' + stamp;
    if (sequence > 1) {
        name += '-' + std::to_string(sequence);
    }
    return name;
}

std::optional<SafetyCopyOf> ParseSafetyCopyName(std::string_view entry) {
    SafetyCopyOf copy;
    const std::size_t dash = entry.size() > kTimeLength ? entry.rfind('-') : std::string_view::npos;
    // A sequence after the time: the dash within the time is 6 characters from its end.
    if (dash != std::string_view::npos && entry.size() - dash != 7) {
        const std::string_view digits = entry.substr(dash + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), copy.sequence);
        if (error != std::errc() || end != digits.data() + digits.size() || copy.sequence < 2) {
            return std::nullopt;
        }
        entry = entry.substr(0, dash);
    }
    if (entry.size() < kTimeLength + 2 || entry[entry.size() - kTimeLength - 1] != '.') {
        return std::nullopt;
    }
    const std::string_view time = entry.substr(entry.size() - kTimeLength);
    if (!isTime(time)) {
        return std::nullopt;
    }
    copy.time = std::string(time);
    copy.fileName = std::string(entry.substr(0, entry.size() - kTimeLength - 1));
    return copy;
}

std::vector<std::filesystem::path> MakeSafetyCopies(const std::filesystem::path& programFolder,
                                                    const std::vector<std::filesystem::path>& files,
                                                    const Timestamp& time) {
    const std::filesystem::path folder = makeFolder(programFolder);
    std::vector<std::filesystem::path> made;
    try {
        for (const std::filesystem::path& file : files) {
            const std::filesystem::path target = freeName(folder, file.filename().string(), time);
            try {
                WriteWholeFile(target, ReadFileBytes(file, kCopiedFileCap), Links::Replace);
            } catch (const FileOpenError& e) {
                throw FileOpenError(
                    file, "Cannot copy " + file.string() + " into " + folder.string(), e.problem());
            }
            made.push_back(target);
        }
    } catch (...) {
        for (const std::filesystem::path& copy : made) {
            std::error_code ignored;
            std::filesystem::remove(copy, ignored);
        }
        throw;
    }
    for (const std::filesystem::path& file : files) {
        pruneCopiesOf(folder, file.filename().string());
    }
    return made;
}

} // namespace velk
