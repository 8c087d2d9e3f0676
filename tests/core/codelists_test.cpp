/*
 * Checks the fixed lists of names that codes index into: no entry is empty, sample entries sit at
 * their codes, the three equipment lists each end in the shared none entry, face entries past
 * kFirstFaceOnlyId and only those end in '#', and every name converts to code page 949 and back
 * unchanged. The kLists table lets the per-entry checks run over all six lists alike.
 */
#include "codelists.h"
#include "cp949.h"

#include <gtest/gtest.h>

#include <span>

namespace velk {
namespace {

// Pairs a list with a label so a failing check can say which list and index it came from.
struct NamedList {
    const char* name;
    std::span<const std::string_view> entries;
};

// The lists checked entry by entry; every list the file tests appears here.
const NamedList kLists[] = {
    {"classes", kUnitClasses},     {"weapons", kWeapons}, {"armours", kArmours},
    {"accessories", kAccessories}, {"roster", kRoster},   {"faces", kFaces},
};

TEST(CodeLists, NoEntryIsLeftEmpty) {
    for (const NamedList& list : kLists) {
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            EXPECT_FALSE(list.entries[i].empty()) << list.name << " " << i;
        }
    }
}

// Each case reads one list at one index, so a shifted or missing entry earlier in a list moves
// every later entry off its code and fails here.
TEST(CodeLists, EntriesSitAtTheirCodes) {
    const struct {
        std::span<const std::string_view> list;
        std::size_t index;
        std::string_view entry;
    } cases[] = {
        {kUnitClasses, 0, "군웅"},      {kUnitClasses, 3, "경보병"},
        {kUnitClasses, 39, "서량기병"}, {kUnitClasses, 52, "민중"},
        {kWeapons, 0, "단검"},          {kWeapons, 25, "청룡언월도"},
        {kWeapons, 37, "성자보검"},     {kArmours, 0, "가죽갑옷"},
        {kArmours, 14, "봉황깃옷"},     {kAccessories, 0, "가죽방패"},
        {kAccessories, 9, "적토마"},    {kAccessories, 33, "백호보옥"},
        {kRoster, 0, "조조"},           {kRoster, 32, "유비"},
        {kRoster, 152, "서서어머니"},   {kRoster, 218, "보병9"},
        {kFaces, 0, "웃는조조"},        {kFaces, 1, "한눈없는하후돈/눈있는하후돈"},
        {kFaces, 157, "노인"},          {kFaces, 205, "부호3/황제"},
        {kFaces, 206, "허자장#"},       {kFaces, 220, "나이든조창#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.list[c.index], c.entry) << c.entry;
    }
}

TEST(CodeLists, EquipmentListsEndWithNone) {
    EXPECT_EQ(kWeapons.back(), kNoneEntry);
    EXPECT_EQ(kArmours.back(), kNoneEntry);
    EXPECT_EQ(kAccessories.back(), kNoneEntry);
    // Each list keeps one trailing none entry, so the three trailing entries are subtracted and
    // the remaining 87 entries fill codes 0 to 86 between them.
    EXPECT_EQ(kWeapons.size() + kArmours.size() + kAccessories.size() - 3, 87u); // codes 0-86
}

TEST(CodeLists, ExactlyTheFaceOnlyEntriesEndInAHash) {
    for (std::size_t id = 0; id < kFaces.size(); ++id) {
        // Both sides are compared as booleans, so an entry fails whether a '#' is missing past
        // kFirstFaceOnlyId or present before it.
        EXPECT_EQ(kFaces[id].ends_with('#'), id >= static_cast<std::size_t>(kFirstFaceOnlyId))
            << id;
    }
}

TEST(CodeLists, EveryNameSurvivesCodePage949) {
    for (const NamedList& list : kLists) {
        for (std::string_view entry : list.entries) {
            // Utf8ToCp949 writes '?' for a character with no code page 949 form, so a '?' in the
            // bytes means a name would be lost when written.
            const std::string bytes = Utf8ToCp949(entry);
            EXPECT_EQ(bytes.find('?'), std::string::npos) << entry;
            EXPECT_EQ(Cp949ToUtf8(bytes), entry);
        }
    }
}

} // namespace
} // namespace velk
