#pragma once
// Test fixtures: a fresh temporary folder per case, saves and common files with chosen bytes.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace velk::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A save of 21724 bytes whose every byte is a recognisable filler (offset-derived, never 0), so
// that a stray write shows up; chosen bytes are set on top.
class SaveBuilder {
public:
    explicit SaveBuilder(std::size_t size = 21724);
    SaveBuilder& set(std::size_t offset, std::uint8_t value);
    SaveBuilder& set(std::size_t offset, std::initializer_list<std::uint8_t> values);
    SaveBuilder& money(std::uint32_t value);
    SaveBuilder& stage(std::uint8_t value);
    SaveBuilder& headerText(int which, const std::string& utf8); // which: 1 or 2
    // A plain, valid record for officer i: alive, level 10, abilities 60, weapon 0, armour 38,
    // accessory 53, class 3, face and character i (below 206).
    SaveBuilder& plainOfficer(int officerIndex);
    SaveBuilder& officerByte(int officerIndex, std::size_t offsetInRecord, std::uint8_t value);
    // Cuts the save short after everything else has been set.
    SaveBuilder& truncate(std::size_t size);
    const Bytes& bytes() const { return bytes_; }
    std::filesystem::path writeTo(const std::filesystem::path& file) const;

private:
    Bytes bytes_;
};

// A common file of the given size with a filler; endings and catalogue bytes set on top.
Bytes CommonFileBytes(std::size_t size = 128);

Bytes ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const Bytes& bytes);

// The names in a folder, sorted: a write leaves nothing of its own beside its file.
std::vector<std::string> EntryNames(const std::filesystem::path& folder);

// Offsets where two files differ (and every offset past the shorter one's end).
std::vector<std::size_t> DifferingOffsets(const Bytes& a, const Bytes& b);

} // namespace velk::test
