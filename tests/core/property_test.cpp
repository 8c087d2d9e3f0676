// Random saves edited at random through the write path. For every save: the file keeps its
// length, only the bytes the edits name change (to what the record's rules make of the edited
// numbers), and reading it back shows the edited texts as those rules transform them. The saves
// come from one seed per case; a failure names it, and VELK_PROPERTY_SEED=<seed> runs that case
// alone.
#include "fixture.h"
#include "generalfields.h"
#include "officer.h"
#include "planstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace velk {
namespace {

using test::Bytes;
using V = OfficerValue;

// Every memory access checked makes a case many times slower under the sanitizers; a tenth of
// the saves keeps the suite quick there.
#ifdef VELK_SANITIZED
constexpr int kSaves = 1000;
#else
constexpr int kSaves = 10000;
#endif
constexpr std::uint64_t kFirstSeed = 0x5EED0000;
constexpr std::size_t kSaveSize = 21724;

// The file's layout as the game defines it, independent of the code's own tables.
constexpr std::size_t kMoney = 50;
constexpr std::size_t kUnitsAllowed = 65;
constexpr std::size_t kMeter = 86;
constexpr std::size_t kFirstItem = 687;
constexpr std::size_t kOfficerTable = 5340;
constexpr std::size_t kRecordSize = 32;
constexpr int kOfficers = 219;

enum class Store { Byte, Halved, Word };
struct ValueByte {
    V value;
    std::size_t offset;
    Store store;
};
constexpr ValueByte kRecord[] = {
    {V::Level, 18, Store::Byte},       {V::Experience, 19, Store::Byte},
    {V::Hp, 14, Store::Word},          {V::Mp, 16, Store::Byte},
    {V::Attack, 4, Store::Byte},       {V::Defence, 5, Store::Byte},
    {V::Spirit, 6, Store::Byte},       {V::Quickness, 7, Store::Byte},
    {V::Morale, 8, Store::Byte},       {V::Force, 9, Store::Halved},
    {V::Command, 10, Store::Halved},   {V::Intelligence, 11, Store::Halved},
    {V::Agility, 12, Store::Halved},   {V::Luck, 13, Store::Halved},
    {V::WeaponLevel, 21, Store::Byte}, {V::WeaponExp, 22, Store::Byte},
    {V::ArmourLevel, 24, Store::Byte}, {V::ArmourExp, 25, Store::Byte},
    {V::SortieCount, 29, Store::Byte}, {V::RetreatCount, 31, Store::Byte},
};

// The largest number each kind of value can be stored as: a byte, an ability stored halved
// (rounded half up), HP in two bytes.
constexpr int kLargestFitting[] = {255, 510, 65535};

// Half the ability, rounded half up in floating point.
std::uint8_t halved(int number) {
    return static_cast<std::uint8_t>(std::floor(number / 2.0 + 0.5));
}

class RandomSave {
public:
    explicit RandomSave(std::uint64_t seed) : random_(seed) {}

    // Bytes of every value, with 0 and 255 far more often than chance would give them.
    // Eight bytes per pair of draws: one draw gives the values, the other picks, a byte at a
    // time, which of them become 0 or 255 instead.
    Bytes save() {
        Bytes bytes(kSaveSize);
        for (std::size_t at = 0; at < bytes.size(); at += 8) {
            std::uint64_t values = random_();
            std::uint64_t picks = random_();
            for (std::size_t i = at; i < std::min(at + 8, bytes.size()); ++i) {
                const auto pick = static_cast<std::uint8_t>(picks & 7);
                const auto value = static_cast<std::uint8_t>(values & 0xFF);
                bytes[i] = pick == 0 ? 0 : pick == 1 ? 255 : value;
                values >>= 8;
                picks >>= 8;
            }
        }
        return bytes;
    }

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A number that fits its bytes, its two ends far more often than chance would give them.
    int fitting(int largest) {
        const int pick = number(0, 7);
        return pick == 0 ? 0 : pick == 1 ? largest : number(0, largest);
    }
    bool chance() { return number(0, 1) == 1; }

private:
    std::mt19937_64 random_;
};

// What the file should hold after the general fields with these numbers were written.
void expectGeneral(Bytes& bytes, int money, const std::array<int, 17>& items, int units,
                   int meter) {
    bytes[kMoney] = static_cast<std::uint8_t>(money & 0xFF);
    bytes[kMoney + 1] = static_cast<std::uint8_t>((money >> 8) & 0xFF);
    bytes[kMoney + 2] = static_cast<std::uint8_t>((money >> 16) & 0xFF);
    for (std::size_t i = 0; i < items.size(); ++i) {
        bytes[kFirstItem + i] = static_cast<std::uint8_t>(items[i]);
    }
    bytes[kUnitsAllowed] = static_cast<std::uint8_t>(units);
    bytes[kMeter] = static_cast<std::uint8_t>(meter);
}

// What the file should hold after officer `index` was stored with these fields.
void expectOfficer(Bytes& bytes, int index, const OfficerFields& fields) {
    const std::size_t record = kOfficerTable + kRecordSize * static_cast<std::size_t>(index);
    for (const ValueByte& slot : kRecord) {
        const int number = std::stoi(fields[slot.value]);
        std::uint8_t& byte = bytes[record + slot.offset];
        switch (slot.store) {
        case Store::Byte:
            byte = static_cast<std::uint8_t>(number);
            break;
        case Store::Halved:
            byte = halved(number);
            break;
        case Store::Word:
            byte = static_cast<std::uint8_t>(number % 256);
            bytes[record + slot.offset + 1] = static_cast<std::uint8_t>(number / 256);
            break;
        }
    }
    if (index == 0) {
        bytes[1] = static_cast<std::uint8_t>(std::stoi(fields[V::Level]));
    }
    bytes[record + 20] = static_cast<std::uint8_t>(fields.weapon == 38 ? 255 : fields.weapon);
    bytes[record + 23] = static_cast<std::uint8_t>(fields.armour == 15 ? 255 : fields.armour + 38);
    bytes[record + 26] =
        static_cast<std::uint8_t>(fields.accessory == 34 ? 255 : fields.accessory + 53);
    bytes[record + 17] = static_cast<std::uint8_t>(fields.unitClass);
    bytes[record + 3] = *fields.alive ? 0 : 255;
    // The swap bytes only for a swap the user chose since the record was loaded.
    if (fields.swapChosen && fields.swapMode != SwapMode::CharacterOnly) {
        bytes[record + 0] = static_cast<std::uint8_t>(fields.swapTarget);
    }
    if (fields.swapChosen && fields.swapMode != SwapMode::FaceOnly) {
        bytes[record + 2] = static_cast<std::uint8_t>(fields.swapTarget);
    }
}

// The text a value shows after being stored as `number`.
std::string shownAfterStore(Store store, int number) {
    switch (store) {
    case Store::Byte:
    case Store::Word:
        return std::to_string(number);
    case Store::Halved:
        return std::to_string(2 * halved(number));
    }
    return {};
}

// One case: a random save, its general fields edited, then one to three officers edited, each
// in its own step as Apply does.
void runCase(std::uint64_t seed, const std::filesystem::path& file) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomSave random(seed);
    const Bytes original = random.save();
    Bytes expected = original;
    test::WriteBytes(file, original);

    int money = original[kMoney] + 256 * original[kMoney + 1] + 65536 * original[kMoney + 2];
    std::array<int, 17> items{};
    int units = original[kUnitsAllowed];
    int meter = original[kMeter];
    {
        FileAccess save(file);
        ASSERT_EQ(ReadGeneralFields(save.bytes()).money, std::to_string(money));
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i] = random.chance() ? random.fitting(255) : original[kFirstItem + i];
        }
        money = random.chance() ? random.fitting(16777215) : money;
        units = random.chance() ? random.fitting(255) : units;
        meter = random.chance() ? random.fitting(255) : meter;
        GeneralFields values{
            std::to_string(money), {}, std::to_string(units), std::to_string(meter)};
        for (std::size_t i = 0; i < items.size(); ++i) {
            values.items[i] = std::to_string(items[i]);
        }
        save.close();
        test::StorePlanned(file, GeneralFieldWrites(values));
        expectGeneral(expected, money, items, units, meter);
    }

    struct Stored {
        int index;
        OfficerFields fields;
    };
    std::vector<Stored> stored;
    for (int step = random.number(1, 3); step > 0; --step) {
        const int index = random.number(0, kOfficers - 1);
        FileAccess save(file);
        OfficerFields fields = ReadOfficerRecord(save.bytes(), index);
        for (const ValueByte& slot : kRecord) {
            if (random.chance()) {
                fields[slot.value] =
                    std::to_string(random.fitting(kLargestFitting[static_cast<int>(slot.store)]));
            }
        }
        // A list without a selection is one the user must pick from before Apply goes ahead.
        const auto pick = [&random](int& selection, int entries) {
            if (selection == kNoSelection || random.chance()) {
                selection = random.number(0, entries - 1);
            }
        };
        pick(fields.unitClass, 53);
        pick(fields.weapon, 39);
        pick(fields.armour, 16);
        pick(fields.accessory, 35);
        pick(fields.swapTarget, 221);
        if (!fields.alive || random.chance()) {
            fields.alive = random.chance();
        }
        fields.swapMode = static_cast<SwapMode>(random.number(0, 2));
        fields.swapChosen = random.chance();
        save.close();
        test::StorePlanned(file, OfficerRecordWrites(index, fields));
        expectOfficer(expected, index, fields);
        std::erase_if(stored, [index](const Stored& s) { return s.index == index; });
        stored.push_back({index, fields});
    }

    const Bytes written = test::ReadBytes(file);
    ASSERT_EQ(written.size(), kSaveSize);
    const auto differing = test::DifferingOffsets(expected, written);
    ASSERT_TRUE(differing.empty()) << "first wrong byte at offset " << differing.front();

    FileAccess save(file);
    const GeneralFields reread = ReadGeneralFields(save.bytes());
    EXPECT_EQ(reread.money, std::to_string(money));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(reread.items[i], std::to_string(items[i])) << "item " << i;
    }
    EXPECT_EQ(reread.unitsAllowed, std::to_string(units));
    EXPECT_EQ(reread.meter, std::to_string(meter));
    for (const Stored& s : stored) {
        const OfficerFields shown = ReadOfficerRecord(save.bytes(), s.index);
        for (const ValueByte& slot : kRecord) {
            const int number = std::stoi(s.fields[slot.value]);
            ASSERT_EQ(shown[slot.value], shownAfterStore(slot.store, number))
                << "officer " << s.index << " value " << static_cast<int>(slot.value);
        }
        EXPECT_EQ(shown.unitClass, s.fields.unitClass);
        EXPECT_EQ(shown.weapon, s.fields.weapon);
        EXPECT_EQ(shown.armour, s.fields.armour);
        EXPECT_EQ(shown.accessory, s.fields.accessory);
        EXPECT_EQ(shown.alive, s.fields.alive);
        // The list shows the face, which only a chosen swap that names it changes.
        const std::uint8_t face = written[kOfficerTable + kRecordSize * s.index];
        EXPECT_EQ(shown.swapTarget, face < 221 ? face : kNoSelection);
        if (s.fields.swapChosen && s.fields.swapMode != SwapMode::CharacterOnly) {
            EXPECT_EQ(shown.swapTarget, s.fields.swapTarget);
        }
    }
}

// Every store lands in a new file that is flushed to disk: the cases' files live in memory
// where the system offers it, so that ten thousand flushes do not dominate the run.
class MemoryFolder {
public:
    MemoryFolder() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, error)
                              ? shm
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "velk-property-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a folder for the cases");
        }
        path_ = pattern;
    }
    ~MemoryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

TEST(RandomEditProperty, OnlyTheNamedBytesChangeAndReadBackAsStored) {
    const MemoryFolder folder;
    const auto file = folder / "SV00D.E5S";
    if (const char* one = std::getenv("VELK_PROPERTY_SEED")) {
        runCase(std::stoull(one), file);
        return;
    }
    for (int i = 0; i < kSaves && !::testing::Test::HasFailure(); ++i) {
        runCase(kFirstSeed + static_cast<std::uint64_t>(i), file);
    }
}

} // namespace
} // namespace velk
