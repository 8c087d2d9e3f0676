#pragma once
// Which save the window shows: the one place that says it. The name field, the slot panel, the
// folder field, Apply and the backups all read it, so no command acts on another save than the
// one the window names; an open that fails leaves it as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk {

struct ShownSave {
    std::filesystem::path savePath; // the file the fields came from; empty while none is shown
    std::filesystem::path folder;   // SaveFolder shown with it, where Apply writes the common file
    int officer = -1;               // LoadedOfficer: the record the officer fields show
    std::vector<std::uint8_t> saveContent;   // the save's content at its last load or write
    std::filesystem::path commonFile;        // the common file the ending controls show, if read
    std::vector<std::uint8_t> commonContent; // its content at its last read or write

    bool empty() const { return savePath.empty(); }
    std::string fileName() const { return savePath.filename().string(); }
    // The SlotNumber its name carries in its fourth character, if that is a digit.
    std::optional<int> slot() const;
    // The ending controls show the common file of the folder on screen, which Apply writes.
    bool commonFileIsInFolder() const;
};

// The same folder once both are normalised: "/a/saves/", "/a/./saves" and "/a/saves" are one.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace velk
