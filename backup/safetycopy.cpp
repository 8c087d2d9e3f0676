#include "safetycopy.h"

#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <dirent.h>
#include <system_error>
#include <tuple>

namespace velk {

namespace {

constexpr std::size_t kTimeLength = 15; // YYYYMMDD-HHMMSS

int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int daysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string timeText(const Timestamp& time) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return stamp;
}

// A time the editor could have written: a real calendar day and a time of day.
bool isTime(std::string_view text) {
    if (text.size() != kTimeLength || text[8] != '-') {
        return false;
    }
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 4, 2), day = digitsAt(text, 6, 2);
    const int hour = digitsAt(text, 9, 2), minute = digitsAt(text, 11, 2);
    const int second = digitsAt(text, 13, 2);
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The sequence after a time's dash: 2 or more, written without a leading zero.
std::optional<int> sequenceOf(std::string_view digits) {
    int sequence = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), sequence);
    if (digits.empty() || digits.front() == '0' || error != std::errc() ||
        end != digits.data() + digits.size() || sequence < 2) {
        return std::nullopt;
    }
    return sequence;
}

// The folder, made when missing. A link under its name would put the copies somewhere else,
// where the editor never looks and might replace what another program keeps there.
std::filesystem::path makeFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path folder = programFolder / std::string(kSafetyFolderName);
    std::error_code ignored;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, ignored))) {
        throw FileOpenError(folder, "Cannot copy into folder " + folder.string(),
                            FileProblem::SymbolicLink);
    }
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ignored))) {
        const bool taken =
            std::filesystem::exists(std::filesystem::symlink_status(folder, ignored));
        throw FileOpenError(folder,
                            "Cannot create folder " + folder.string() +
                                (taken ? " (같은 이름의 파일이 있습니다)" : ""),
                            taken ? FileProblem::Unknown : ProblemOfErrno(error.value()));
    }
    return folder;
}

struct ListedCopy {
    SafetyCopyOf name;
    std::string entry;    // its name in the folder
    bool regular = false; // only a regular file is ever pruned
    bool madeNow = false; // by this command: it always stays
};

// Every entry of the folder that carries a safety copy's name, read once for the whole command;
// a folder of many copies is read as the kernel lists it, without a path made for every entry.
std::vector<ListedCopy> listCopies(const std::filesystem::path& folder) {
    std::vector<ListedCopy> listed;
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return listed;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (std::optional<SafetyCopyOf> copy = ParseSafetyCopyName(name)) {
            std::error_code unknown;
            const bool regular =
                entry->d_type == DT_UNKNOWN
                    ? std::filesystem::symlink_status(folder / name, unknown).type() ==
                          std::filesystem::file_type::regular
                    : entry->d_type == DT_REG;
            listed.push_back({std::move(*copy), std::string(name), regular});
        }
    }
    ::closedir(entries);
    return listed;
}

// Above the highest sequence of this name and second, so that a copy never takes a name pruning
// freed and sorts before the copies made earlier in the same second.
int nextSequence(const std::vector<ListedCopy>& listed, const std::string& fileName,
                 const std::string& time) {
    int highest = 0;
    for (const ListedCopy& copy : listed) {
        if (copy.name.fileName == fileName && copy.name.time == time) {
            highest = std::max(highest, copy.name.sequence);
        }
    }
    return highest + 1;
}

bool olderThan(const ListedCopy& a, const ListedCopy& b) {
    return std::tie(a.name.time, a.name.sequence) < std::tie(b.name.time, b.name.sequence);
}

// The oldest regular copies of `fileName` beyond the newest ten go, by time and then by sequence
// within one second; the copies this command made always stay, even when the clock went back.
void pruneCopiesOf(const std::filesystem::path& folder, const std::vector<ListedCopy>& listed,
                   const std::string& fileName) {
    std::vector<ListedCopy> earlier;
    std::size_t madeNow = 0;
    for (const ListedCopy& copy : listed) {
        if (copy.name.fileName != fileName) {
            continue;
        }
        if (copy.madeNow) {
            ++madeNow;
        } else if (copy.regular) {
            earlier.push_back(copy);
        }
    }
    const std::size_t kept = kSafetyCopiesKept > madeNow ? kSafetyCopiesKept - madeNow : 0;
    if (earlier.size() <= kept) {
        return;
    }
    std::sort(earlier.begin(), earlier.end(), olderThan);
    for (std::size_t i = 0; i + kept < earlier.size(); ++i) {
        std::error_code error;
        // One left over is tried again next time.
        std::filesystem::remove(folder / earlier[i].entry, error);
    }
}

} // namespace

std::string SafetyCopyName(std::string_view fileName, const Timestamp& time, int sequence) {
    std::string name = std::string(fileName) + '.' + timeText(time);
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
        const std::optional<int> sequence = sequenceOf(entry.substr(dash + 1));
        if (!sequence) {
            return std::nullopt;
        }
        copy.sequence = *sequence;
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
    std::vector<ListedCopy> listed = listCopies(folder);
    std::vector<std::filesystem::path> made;
    try {
        for (const std::filesystem::path& file : files) {
            const std::string fileName = file.filename().string();
            SafetyCopyOf name{fileName, timeText(time), 1};
            name.sequence = nextSequence(listed, fileName, name.time);
            const std::filesystem::path target =
                folder / SafetyCopyName(fileName, time, name.sequence);
            try {
                WriteWholeFile(target, ReadFileBytes(file, kCopiedFileCap), Links::Replace);
            } catch (const FileOpenError& e) {
                throw FileOpenError(
                    file, "Cannot copy " + file.string() + " into " + folder.string(), e.problem());
            }
            made.push_back(target);
            listed.push_back({std::move(name), target.filename().string(), true, true});
        }
    } catch (...) {
        for (const std::filesystem::path& copy : made) {
            std::error_code ignored;
            std::filesystem::remove(copy, ignored);
        }
        throw;
    }
    for (const std::filesystem::path& file : files) {
        pruneCopiesOf(folder, listed, file.filename().string());
    }
    return made;
}

} // namespace velk
