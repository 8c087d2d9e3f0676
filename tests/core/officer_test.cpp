/*
 * Checks how one officer's record in a save file is read into OfficerFields and written back. The
 * fixture writes a SaveBuilder image to a temporary SV00D.E5S. ReadOfficerRecord turns its bytes
 * into display texts, list indices, an alive flag and a face/character swap target, and
 * OfficerRecordWrites plans the bytes that test::StorePlanned puts back. The cases show that a
 * store changes only the record, plus the level mirror for officer 0, and keeps bytes that belong
 * to no field. Nothing at all is written when a value is malformed, too large or unselected, or
 * when the file is too short.
 */
#include "codelists.h"
#include "errors.h"
#include "fixture.h"
#include "officer.h"
#include "planstore.h"
#include "savelayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace velk {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::SaveBuilder;
using V = OfficerValue;

constexpr int kOfficer = 5;

class OfficerTest : public ::testing::Test {
protected:
    // Rewrites the whole file from builder before reading, so each call starts from a known image
    // and drops whatever an earlier store left.
    OfficerFields load(const SaveBuilder& builder, int officerIndex = kOfficer) {
        builder.writeTo(file);
        FileAccess save(file);
        return ReadOfficerRecord(save.bytes(), officerIndex);
    }

    // Plans the writes for the record and applies them to the same file that load wrote.
    void store(const OfficerFields& fields, int officerIndex = kOfficer) {
        test::StorePlanned(file, OfficerRecordWrites(officerIndex, fields));
    }

    // The byte of the stored file at an offset of the officer's record.
    std::uint8_t stored(std::size_t offsetInRecord, int officerIndex = kOfficer) {
        // at throws when the file is shorter than the offset, instead of reading past its end.
        return ReadBytes(file).at(save::officerRecord(officerIndex) + offsetInRecord);
    }

    test::TempFolder folder;
    std::filesystem::path file = folder / "SV00D.E5S";
    // A plain record for kOfficer; cases copy it before changing bytes, so each starts from the
    // same image.
    SaveBuilder plain = SaveBuilder().plainOfficer(kOfficer);
};

// Controls run 19 to 31 and then 34 to 40, skipping 32 and 33, in the order of the OfficerValue
// enum.
TEST(OfficerValueEdit, NamesTheControlOfEachValue) {
    const int expected[kOfficerValueCount] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                              29, 30, 31, 34, 35, 36, 37, 38, 39, 40};
    for (int i = 0; i < kOfficerValueCount; ++i) {
        EXPECT_EQ(OfficerValueEdit(static_cast<OfficerValue>(i)), expected[i]) << i;
    }
}

// Most values show their byte as it is. The five abilities at offsets 9 to 13 show twice their
// byte. HP joins offset 14 as the low byte with offset 15 as the high one: 114 + 256 × 115 =
// 29554.
TEST_F(OfficerTest, EachValueShowsItsOwnByte) {
    // distinct bytes everywhere, so that a value read from the wrong offset shows
    SaveBuilder builder;
    for (std::size_t i = 0; i < save::kOfficerRecordSize; ++i) {
        builder.officerByte(kOfficer, i, static_cast<std::uint8_t>(100 + i));
    }
    const OfficerFields fields = load(builder);
    const struct {
        V value;
        std::size_t offset;
    } slots[] = {
        {V::Level, 18},       {V::Experience, 19},   {V::Mp, 16},          {V::Attack, 4},
        {V::Defence, 5},      {V::Spirit, 6},        {V::Quickness, 7},    {V::Morale, 8},
        {V::WeaponLevel, 21}, {V::WeaponExp, 22},    {V::ArmourLevel, 24}, {V::ArmourExp, 25},
        {V::SortieCount, 29}, {V::RetreatCount, 31},
    };
    for (const auto& slot : slots) {
        EXPECT_EQ(fields[slot.value], std::to_string(100 + slot.offset)) << slot.offset;
    }
    const V halved[] = {V::Force, V::Command, V::Intelligence, V::Agility, V::Luck};
    for (std::size_t i = 0; i < std::size(halved); ++i) {
        EXPECT_EQ(fields[halved[i]], std::to_string(2 * (109 + i))) << i;
    }
    EXPECT_EQ(fields[V::Hp], std::to_string(114 + 256 * 115));
}

// HP {244, 1} is 244 + 256 = 500. An ability byte of 50 shows 100 and 255 shows 510. Level 60
// shows as stored, though the level control's limit is 50.
TEST_F(OfficerTest, ShownValuesOfChosenBytes) {
    const struct {
        std::size_t offset;
        std::initializer_list<std::uint8_t> bytes;
        V value;
        const char* shown;
    } cases[] = {
        {officer::kHpLow, {244, 1}, V::Hp, "500"},
        {officer::kHpLow, {255, 255}, V::Hp, "65535"},
        {officer::kForce, {50}, V::Force, "100"},
        {officer::kLuck, {0}, V::Luck, "0"},
        {officer::kAgility, {255}, V::Agility, "510"},
        {officer::kLevel, {60}, V::Level, "60"},
    };
    for (const auto& c : cases) {
        SaveBuilder builder = plain;
        builder.set(save::officerRecord(kOfficer) + c.offset, c.bytes);
        EXPECT_EQ(load(builder)[c.value], c.shown) << c.shown;
    }
}

// Armour codes 38–52 map to indices 0–14 and accessory codes 53–86 to 0–33. A stored 255 selects
// the entry after the last coded one (15, 34), and for weapons both 255 and code 38 read as 38.
// Any other code gives kNoSelection; classes stop at 52 and faces at 220, the face byte supplying
// swapTarget.
TEST_F(OfficerTest, StoredCodesSelectListEntries) {
    enum Field { Weapon, Armour, Accessory, UnitClass, Face };
    const struct {
        Field field;
        std::uint8_t code;
        int index;
    } cases[] = {
        {Weapon, 0, 0},
        {Weapon, 37, 37},
        {Weapon, 255, 38},
        {Weapon, 38, 38},
        {Weapon, 39, kNoSelection},
        {Weapon, 254, kNoSelection},
        {Armour, 38, 0},
        {Armour, 52, 14},
        {Armour, 255, 15},
        {Armour, 20, kNoSelection},
        {Armour, 53, kNoSelection},
        {Armour, 37, kNoSelection},
        {Accessory, 53, 0},
        {Accessory, 86, 33},
        {Accessory, 255, 34},
        {Accessory, 87, kNoSelection},
        {Accessory, 52, kNoSelection},
        {UnitClass, 0, 0},
        {UnitClass, 52, 52},
        {UnitClass, 53, kNoSelection},
        {Face, 0, 0},
        {Face, 220, 220},
        {Face, 221, kNoSelection},
    };
    const std::size_t offsets[] = {officer::kWeapon, officer::kArmour, officer::kAccessory,
                                   officer::kUnitClass, officer::kFace};
    for (const auto& c : cases) {
        SaveBuilder builder = plain;
        const OfficerFields fields = load(builder.officerByte(kOfficer, offsets[c.field], c.code));
        const int shown[] = {fields.weapon, fields.armour, fields.accessory, fields.unitClass,
                             fields.swapTarget};
        EXPECT_EQ(shown[c.field], c.index) << "field " << c.field << " code " << int(c.code);
    }
}

// Only 0 reads as alive; stores write 0 for alive and 255 for dead.
TEST_F(OfficerTest, AliveFlagIsZeroForAliveAnythingElseForDead) {
    for (const auto& [byte, alive] : {std::pair{0, true}, {7, false}, {255, false}, {1, false}}) {
        SaveBuilder builder = plain;
        builder.officerByte(kOfficer, officer::kAlive, static_cast<std::uint8_t>(byte));
        EXPECT_EQ(load(builder).alive, alive) << byte;
    }
}

// Storing the fields exactly as loaded must rewrite every byte to its old value, selections and
// swap bytes included, for each of the three officers.
TEST_F(OfficerTest, LoadingAndStoringWithoutEditsLeavesTheFileByteIdentical) {
    for (int officerIndex : {1, kOfficer, 218}) {
        SaveBuilder builder = SaveBuilder().plainOfficer(officerIndex);
        store(load(builder, officerIndex), officerIndex);
        EXPECT_EQ(test::DifferingOffsets(ReadBytes(file), builder.bytes()),
                  std::vector<std::size_t>{})
            << officerIndex;
    }
}

// Halved abilities are stored rounded up: "99" becomes 50, "1" stays 1 and "510" becomes 255. HP
// 500 goes out as 244 and 1. Weapon 38 and dead both go out as 255. With swapChosen, target 100
// lands on both face and character here.
TEST_F(OfficerTest, StoringWritesEveryFieldAndOnlyTheRecord) {
    OfficerFields fields = load(plain);
    const struct {
        V value;
        const char* text;
        std::size_t offset;
        std::uint8_t byte;
    } values[] = {
        {V::Level, "60", 18, 60},        {V::Experience, "99", 19, 99},
        {V::Mp, "200", 16, 200},         {V::Attack, "255", 4, 255},
        {V::Defence, "0", 5, 0},         {V::Spirit, "6", 6, 6},
        {V::Quickness, "7", 7, 7},       {V::Morale, "8", 8, 8},
        {V::Force, "99", 9, 50},         {V::Command, "1", 10, 1},
        {V::Intelligence, "0", 11, 0},   {V::Agility, "100", 12, 50},
        {V::Luck, "510", 13, 255},       {V::WeaponLevel, "255", 21, 255},
        {V::WeaponExp, "22", 22, 22},    {V::ArmourLevel, "9", 24, 9},
        {V::ArmourExp, "25", 25, 25},    {V::SortieCount, "29", 29, 29},
        {V::RetreatCount, "31", 31, 31},
    };
    for (const auto& v : values) {
        fields[v.value] = v.text;
    }
    fields[V::Hp] = "500";
    fields.weapon = 38;
    fields.armour = 0;
    fields.accessory = 33;
    fields.unitClass = 52;
    fields.alive = false;
    fields.swapTarget = 100;
    fields.swapChosen = true;
    store(fields);

    Bytes expected = plain.bytes();
    const std::size_t record = save::officerRecord(kOfficer);
    for (const auto& v : values) {
        expected[record + v.offset] = v.byte;
    }
    const std::pair<std::size_t, std::uint8_t> others[] = {
        {officer::kHpLow, 244}, {officer::kHpHigh, 1},     {officer::kWeapon, 255},
        {officer::kArmour, 38}, {officer::kAccessory, 86}, {officer::kUnitClass, 52},
        {officer::kAlive, 255}, {officer::kFace, 100},     {officer::kCharacter, 100},
    };
    for (const auto& [offset, byte] : others) {
        expected[record + offset] = byte;
    }
    // Comparing the whole file catches both a write outside the record and a field left unwritten.
    EXPECT_EQ(test::DifferingOffsets(ReadBytes(file), expected), std::vector<std::size_t>{});
}

// Armour 15 and accessory 34 are the entries after the coded ones, so they are stored as 255 and
// read back as the same indices; weapon 0 stays code 0.
TEST_F(OfficerTest, NoneEntriesAreStoredAs255AndStoredBytesReadBack) {
    OfficerFields fields = load(plain);
    fields.weapon = 0;
    fields.armour = 15;
    fields.accessory = 34;
    fields.alive = true;
    fields[V::Force] = "1";
    store(fields);
    EXPECT_EQ(stored(officer::kWeapon), 0);
    EXPECT_EQ(stored(officer::kArmour), 255);
    EXPECT_EQ(stored(officer::kAccessory), 255);
    EXPECT_EQ(stored(officer::kAlive), 0);

    FileAccess save(file);
    const OfficerFields again = ReadOfficerRecord(save.bytes(), kOfficer);
    EXPECT_EQ(again.armour, 15);
    EXPECT_EQ(again.accessory, 34);
    EXPECT_EQ(again[V::Force], "2"); // 1 is stored rounded up
}

// Only officer 0's level is also written at kOfficer0LevelMirror; for the other officers the
// mirror keeps the builder's byte.
TEST_F(OfficerTest, LevelOfTheFirstOfficerIsMirroredAtOffsetOne) {
    SaveBuilder builder = SaveBuilder().plainOfficer(0).plainOfficer(218);
    OfficerFields first = load(builder, 0);
    first[V::Level] = "42";
    store(first, 0);
    EXPECT_EQ(ReadBytes(file)[save::kOfficer0LevelMirror], 42);
    EXPECT_EQ(stored(officer::kLevel, 0), 42);

    const std::uint8_t mirror = builder.bytes()[save::kOfficer0LevelMirror];
    for (int officerIndex : {1, kOfficer, 218}) {
        // Rewriting the file from the builder drops officer 0's earlier store, so the mirror is
        // compared with the builder's own byte.
        builder.plainOfficer(officerIndex).writeTo(file);
        OfficerFields other = load(builder, officerIndex);
        other[V::Level] = "43";
        store(other, officerIndex);
        EXPECT_EQ(ReadBytes(file)[save::kOfficer0LevelMirror], mirror) << officerIndex;
    }
}

// Offsets 1, 27, 28 and 30 belong to no field; three stores that change MP and the swap mode must
// leave them as built.
TEST_F(OfficerTest, UnusedRecordBytesSurviveAnyNumberOfStores) {
    SaveBuilder builder = plain;
    builder.officerByte(kOfficer, 1, 0x11)
        .officerByte(kOfficer, 27, 0x27)
        .officerByte(kOfficer, 28, 0x28)
        .officerByte(kOfficer, 30, 0x30);
    OfficerFields fields = load(builder);
    for (int round = 0; round < 3; ++round) {
        fields[V::Mp] = std::to_string(round);
        fields.swapMode = static_cast<SwapMode>(round);
        fields.swapChosen = true;
        store(fields);
    }
    EXPECT_EQ(stored(1), 0x11);
    EXPECT_EQ(stored(27), 0x27);
    EXPECT_EQ(stored(28), 0x28);
    EXPECT_EQ(stored(30), 0x30);
}

// Starting from face 12 and character 40, target 210 lands only on the bytes the mode names, and
// the other byte keeps its old value.
TEST_F(OfficerTest, SwapModeNamesTheBytesThatTakeTheTarget) {
    const struct {
        SwapMode mode;
        std::uint8_t face, character;
    } cases[] = {
        {SwapMode::FaceAndCharacter, 210, 210},
        {SwapMode::FaceOnly, 210, 40},
        {SwapMode::CharacterOnly, 12, 210},
    };
    for (const auto& c : cases) {
        SaveBuilder builder = plain;
        builder.officerByte(kOfficer, officer::kFace, 12)
            .officerByte(kOfficer, officer::kCharacter, 40);
        OfficerFields fields = load(builder);
        fields.swapTarget = 210;
        fields.swapMode = c.mode;
        fields.swapChosen = true;
        store(fields);
        EXPECT_EQ(stored(officer::kFace), c.face);
        EXPECT_EQ(stored(officer::kCharacter), c.character);
    }
}

// A store after other edits keeps a swap made before (face 12, character 40) in every mode.
TEST_F(OfficerTest, SwapBytesAreWrittenOnlyWhenASwapWasChosen) {
    SaveBuilder builder = plain;
    builder.officerByte(kOfficer, officer::kFace, 12)
        .officerByte(kOfficer, officer::kCharacter, 40);
    // swapChosen is left unset, so no swap byte is written and the whole file must stay as built
    // in every mode.
    for (SwapMode mode :
         {SwapMode::FaceAndCharacter, SwapMode::FaceOnly, SwapMode::CharacterOnly}) {
        OfficerFields fields = load(builder);
        fields.swapMode = mode;
        store(fields);
        EXPECT_EQ(ReadBytes(file), builder.bytes()) << static_cast<int>(mode);
    }
}

// HP 65535 -> "95535" once stored 29999; an ability shown 300 (byte 150) was stored as 22.
TEST_F(OfficerTest, ValuesAreStoredOnlyWhenTheyFitTheirBytes) {
    const struct {
        V value;
        const char* text;
        std::optional<std::pair<std::size_t, std::uint8_t>> stored; // nothing: refused
    } cases[] = {
        {V::Hp, "65535", std::pair<std::size_t, std::uint8_t>{officer::kHpHigh, 255}},
        {V::Hp, "65536", std::nullopt},
        {V::Hp, "95535", std::nullopt},
        {V::Force, "510", std::pair<std::size_t, std::uint8_t>{officer::kForce, 255}},
        {V::Force, "509", std::pair<std::size_t, std::uint8_t>{officer::kForce, 255}},
        {V::Force, "511", std::nullopt},
        {V::Luck, "300", std::pair<std::size_t, std::uint8_t>{officer::kLuck, 150}},
        {V::Mp, "255", std::pair<std::size_t, std::uint8_t>{officer::kMp, 255}},
        {V::Mp, "300", std::nullopt},
        {V::Level, "256", std::nullopt},
        {V::RetreatCount, "-1", std::nullopt},
    };
    // A refused value throws out_of_range and leaves the file as built. "509" still fits because
    // it rounds up to byte 255. The capacities are the largest storable values: two HP bytes, a
    // halved ability byte, and a plain byte.
    for (const auto& c : cases) {
        OfficerFields fields = load(plain);
        fields[c.value] = c.text;
        if (!c.stored) {
            EXPECT_THROW(store(fields), std::out_of_range) << c.text;
            EXPECT_EQ(ReadBytes(file), plain.bytes()) << c.text;
            continue;
        }
        store(fields);
        EXPECT_EQ(stored(c.stored->first), c.stored->second) << c.text;
    }
    EXPECT_EQ(OfficerValueCapacity(V::Hp), 65535);
    EXPECT_EQ(OfficerValueCapacity(V::Agility), 510);
    EXPECT_EQ(OfficerValueCapacity(V::Morale), 255);
}

// The face byte 210 becomes the loaded target. Storing in FaceOnly mode without swapChosen writes
// nothing, so character 40 stays and the file is unchanged.
TEST_F(OfficerTest, FaceOnlyTargetLoadedAndStoredKeepsTheCharacter) {
    SaveBuilder builder = plain;
    builder.officerByte(kOfficer, officer::kFace, 210)
        .officerByte(kOfficer, officer::kCharacter, 40);
    OfficerFields fields = load(builder);
    EXPECT_EQ(fields.swapTarget, 210);
    EXPECT_EQ(kFaces[210], "귀신장비#");
    fields.swapMode = SwapMode::FaceOnly;
    store(fields);
    EXPECT_EQ(ReadBytes(file), builder.bytes());
}

// Each of the 20 values in turn is set to "12a" while the rest are valid, and ConvertError must be
// thrown before any byte is written.
TEST_F(OfficerTest, ATextThatIsNoNumberLeavesTheSaveUntouched) {
    for (int value = 0; value < kOfficerValueCount; ++value) {
        OfficerFields fields = load(plain);
        fields.values.fill("1");
        fields.values[value] = "12a";
        EXPECT_THROW(store(fields), ConvertError) << value;
        EXPECT_EQ(ReadBytes(file), plain.bytes()) << value;
    }
}

// The five list selections and the alive flag are cleared one at a time. An unset alive counts as
// missing too, and each case must throw invalid_argument with the file untouched.
TEST_F(OfficerTest, AMissingSelectionIsRefusedBeforeAnyByteIsWritten) {
    const OfficerFields loaded = load(plain);
    for (int field = 0; field < 6; ++field) {
        OfficerFields fields = loaded;
        fields[V::Level] = "1";
        int* selections[] = {&fields.unitClass, &fields.weapon, &fields.armour, &fields.accessory,
                             &fields.swapTarget};
        if (field < 5) {
            *selections[field] = kNoSelection;
        } else {
            fields.alive.reset();
        }
        EXPECT_THROW(store(fields), std::invalid_argument) << field;
        EXPECT_EQ(ReadBytes(file), plain.bytes()) << field;
    }
}

// The file ends where HP's high byte would be. Bytes before that point load (force shows 60, and
// the face gives target 3), while HP and level read empty and the weapon reads kNoSelection.
TEST_F(OfficerTest, AShortSaveShowsMissingBytesEmptyAndNeverGrows) {
    const std::size_t size = save::officerRecord(0) + officer::kHpHigh; // HP's high byte missing
    const OfficerFields fields =
        load(SaveBuilder().plainOfficer(0).officerByte(0, officer::kFace, 3).truncate(size), 0);
    EXPECT_EQ(fields[V::Force], "60");
    EXPECT_EQ(fields[V::Hp], "");
    EXPECT_EQ(fields[V::Level], "");
    EXPECT_EQ(fields.weapon, kNoSelection);
    EXPECT_EQ(fields.alive, true);
    EXPECT_EQ(fields.swapTarget, 3);

    OfficerFields values = fields;
    values.values.fill("7");
    // Every selection is filled so that the store gets past its selection check and fails on the
    // missing bytes with FileWriteError instead.
    values.unitClass = values.weapon = values.armour = values.accessory = 0;
    const Bytes before = ReadBytes(file);
    EXPECT_THROW(store(values, 0), FileWriteError); // no byte of it is stored
    EXPECT_EQ(ReadBytes(file), before);
}

} // namespace
} // namespace velk
