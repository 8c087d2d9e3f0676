#pragma once
// The program folders of the window's benchmarks: the settings naming a save folder with slot 1
// and the common file, a manual of sixty-one sections, and as many other files as asked in the
// program folder, the save folder and the safety copies' folder 자동백업.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velk::bench {

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// A save whose every record carries equipment from its lists, so that Apply writes it.
inline std::string SaveBytes() {
    constexpr std::size_t kSaveSize = 21724;
    constexpr std::size_t kOfficerTable = 5340;
    constexpr std::size_t kRecordSize = 32;
    constexpr int kOfficers = 219;
    std::string bytes(kSaveSize, '\0');
    for (int i = 0; i < kOfficers; ++i) {
        const std::size_t record = kOfficerTable + kRecordSize * static_cast<std::size_t>(i);
        bytes[record + 23] = 38; // armour
        bytes[record + 26] = 53; // accessory
    }
    return bytes;
}

// The stored form of a manual of sixty-one sections of about 2 KiB each.
inline std::string StoredManual() {
    std::string text;
    for (int n = 0; n < 61; ++n) {
        std::string marker = std::to_string(n);
        if (marker.size() == 1) {
            marker.insert(marker.begin(), '0');
        }
        text.append("S").append(marker).append("\r\nG\r\n");
        for (int line = 0; line < 40; ++line) {
            text.append("Turn ").append(std::to_string(line));
            text.append(": all units advance to the ford.\r\n");
        }
        text.append("E").append(marker).append("\r\n");
    }
    return std::string(text.rbegin(), text.rend());
}

struct Crowd {
    int programFolder = 0;
    int saveFolder = 0;
    int safetyCopies = 0; // files in 자동백업
};

inline void AddFiles(const std::filesystem::path& folder, int count) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        WriteFile(folder / ("FILE" + std::to_string(i) + ".DAT"), {});
    }
}

inline std::filesystem::path ProgramFolder(const std::string& name, const Crowd& crowd) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
    const std::filesystem::path saves = folder / "saves";
    std::filesystem::create_directories(saves);
    WriteFile(saves / "SV00D.E5S", SaveBytes());
    WriteFile(saves / "SVCMN.E5S", std::string(128, '\1'));
    std::string settings = folder.string();
    settings.append("\r\n").append(saves.string()).append("\r\n");
    WriteFile(folder / "VELKDIR.INI", settings);
    WriteFile(folder / "VELK.MNU", StoredManual());
    AddFiles(folder, crowd.programFolder);
    AddFiles(saves, crowd.saveFolder);
    if (crowd.safetyCopies > 0) {
        AddFiles(folder / "자동백업", crowd.safetyCopies);
    }
    return folder;
}

} // namespace velk::bench
