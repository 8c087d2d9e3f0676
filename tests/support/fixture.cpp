/*
 * Gives each test a fresh temporary folder that is removed with its contents when the test ends.
 * It builds save and common-file images whose untouched bytes are a filler derived from the
 * offset. SaveBuilder's writers all end in set(offset, value), which checks the offset, and each
 * returns the builder so calls chain, with truncate meant to come last. The remaining helpers
 * read, write, compare and list files as plain byte vectors.
 */
#include "fixture.h"

#include "codelists.h"
#include "cp949.h"
#include "savelayout.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velk::test {

namespace {

// Offset-derived and never 0 (nor 255), so that a byte written where it should not be shows.
std::uint8_t filler(std::size_t offset) {
    // offset % 251 runs 0..250, so the filler runs 1..251. Offset 250 gives 251 and offset 251
    // wraps back to 1.
    return static_cast<std::uint8_t>(offset % 251 + 1);
}

Bytes filled(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = filler(i);
    }
    return bytes;
}

} // namespace

TempFolder::TempFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Owner rights are added back first, so a folder a test left read-only can still be emptied.
    // The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

SaveBuilder::SaveBuilder(std::size_t size) : bytes_(filled(size)) {}

SaveBuilder& SaveBuilder::set(std::size_t offset, std::uint8_t value) {
    // at() throws std::out_of_range for an offset past the current size.
    bytes_.at(offset) = value;
    return *this;
}

SaveBuilder& SaveBuilder::set(std::size_t offset, std::initializer_list<std::uint8_t> values) {
    for (std::uint8_t value : values) {
        set(offset++, value);
    }
    return *this;
}

SaveBuilder& SaveBuilder::money(std::uint32_t value) {
    // Three bytes, low byte first: 0x123456 is written as 56 34 12. Bits above the 24th are
    // dropped.
    return set(save::kMoney, {static_cast<std::uint8_t>(value & 0xFF),
                              static_cast<std::uint8_t>((value >> 8) & 0xFF),
                              static_cast<std::uint8_t>((value >> 16) & 0xFF)});
}

SaveBuilder& SaveBuilder::stage(std::uint8_t value) {
    return set(save::kStage, value);
}

SaveBuilder& SaveBuilder::headerText(int which, const std::string& utf8) {
    const std::string bytes = Utf8ToCp949(utf8);
    // Checked before any byte is set, so a text that is too long leaves the save untouched.
    if (bytes.size() > save::kHeaderTextRoom) {
        throw std::invalid_argument("header text longer than its room");
    }
    // Any `which` other than 1 writes the second header text. A length byte comes first, then the
    // CP949 bytes.
    const std::size_t offset = which == 1 ? save::kHeaderText1 : save::kHeaderText2;
    set(offset, static_cast<std::uint8_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        set(offset + 1 + i, static_cast<std::uint8_t>(bytes[i]));
    }
    return *this;
}

SaveBuilder& SaveBuilder::plainOfficer(int officerIndex) {
    // The index is taken modulo kFirstFaceOnlyId, so any officer index gives an id below that
    // constant.
    const auto id = static_cast<std::uint8_t>(officerIndex % kFirstFaceOnlyId);
    const std::pair<std::size_t, std::uint8_t> record[] = {
        {officer::kFace, id},        {officer::kCharacter, id},    {officer::kAlive, 0},
        {officer::kAttack, 40},      {officer::kDefence, 41},      {officer::kSpirit, 42},
        {officer::kQuickness, 43},   {officer::kMorale, 44},       {officer::kForce, 30},
        {officer::kCommand, 30},     {officer::kIntelligence, 30}, {officer::kAgility, 30},
        {officer::kLuck, 30},        {officer::kHpLow, 120},       {officer::kHpHigh, 0},
        {officer::kMp, 20},          {officer::kUnitClass, 3},     {officer::kLevel, 10},
        {officer::kExperience, 5},   {officer::kWeapon, 0},        {officer::kWeaponLevel, 1},
        {officer::kWeaponExp, 6},    {officer::kArmour, 38},       {officer::kArmourLevel, 2},
        {officer::kArmourExp, 7},    {officer::kAccessory, 53},    {officer::kSortieCount, 8},
        {officer::kRetreatCount, 9},
    };
    for (const auto& [offset, value] : record) {
        // Offsets are relative to the officer's record, which officerByte adds to
        // save::officerRecord(officerIndex).
        officerByte(officerIndex, offset, value);
    }
    return *this;
}

SaveBuilder& SaveBuilder::officerByte(int officerIndex, std::size_t offsetInRecord,
                                      std::uint8_t value) {
    return set(save::officerRecord(officerIndex) + offsetInRecord, value);
}

SaveBuilder& SaveBuilder::truncate(std::size_t size) {
    // The min means truncate only shortens; a larger size leaves the bytes as they are.
    bytes_.resize(std::min(size, bytes_.size()));
    return *this;
}

std::filesystem::path SaveBuilder::writeTo(const std::filesystem::path& file) const {
    WriteBytes(file, bytes_);
    return file;
}

Bytes CommonFileBytes(std::size_t size) {
    return filled(size);
}

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // The extra parentheses keep the first iterator from being parsed as a function declaration.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after close, so a failure while flushing at close is also reported.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::vector<std::size_t> DifferingOffsets(const Bytes& a, const Bytes& b) {
    std::vector<std::size_t> offsets;
    const std::size_t longer = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < longer; ++i) {
        // Past the shorter vector every offset counts. Two equal 3-byte prefixes of lengths 3 and
        // 5 give {3, 4}.
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted because directory_iterator yields entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace velk::test
