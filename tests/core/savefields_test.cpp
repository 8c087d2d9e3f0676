// The fields of a save and of the common file in the player's terms, checked against the file's
// layout as the game defines it, and re-encoded from their value texts back into the same bytes.
#include "codelists.h"
#include "commonfile.h"
#include "fixture.h"
#include "generalfields.h"
#include "officer.h"
#include "savefields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace velk {
namespace {

using test::Bytes;
using test::SaveBuilder;

// Officer records begin at offset 5340 and take 32 bytes each, so officer 3's record starts at
// 5340 + 96 = 5436; the cases below address its fields from there.
constexpr std::size_t kRecord3 = 5340 + 3 * 32;

// Returns the first field with both this officer index and this name; general and common fields
// carry officer -1, as the cases below and the group check show.
const DecodedField& fieldOf(const std::vector<DecodedField>& fields, int officer,
                            const std::string& name) {
    const auto it = std::ranges::find_if(
        fields, [&](const DecodedField& f) { return f.officer == officer && f.name == name; });
    EXPECT_NE(it, fields.end()) << officer << " " << name;
    return *it;
}

// With all 219 officers filled, the decoder must yield 21 general fields and then 27 per officer,
// each with a name, a value text and sorted offsets of its own.
TEST(SaveFields, EveryFieldHasItsNameValueAndOwnBytes) {
    SaveBuilder save;
    for (int i = 0; i < 219; ++i) {
        save.plainOfficer(i);
    }
    const std::vector<DecodedField> fields = DecodeSave(save.bytes());
    // money, 17 items, units allowed, meter, stage; 27 fields per officer
    ASSERT_EQ(fields.size(), 21u + 219u * 27u);
    // Collects every offset across all fields so that one byte claimed by two fields fails,
    // including the level mirror at byte 1 that only officer 0's level names.
    std::set<std::size_t> taken;
    std::set<std::pair<int, std::string>> names;
    for (const DecodedField& f : fields) {
        SCOPED_TRACE(std::string(f.groupName()) + " " + f.name);
        EXPECT_FALSE(f.name.empty());
        EXPECT_FALSE(f.value.empty());
        ASSERT_FALSE(f.offsets.empty());
        EXPECT_TRUE(std::ranges::is_sorted(f.offsets));
        // The offsets are sorted, so checking the last one keeps every offset of the field inside
        // the 21724-byte save.
        EXPECT_LT(f.offsets.back(), 21724u);
        EXPECT_TRUE(names.insert({f.officer, f.name}).second) << "named twice";
        for (std::size_t offset : f.offsets) {
            EXPECT_TRUE(taken.insert(offset).second) << "offset " << offset << " of two fields";
        }
        // A field is in the officer group exactly when its officer index is zero or more.
        EXPECT_EQ(f.group == FieldGroup::Officer, f.officer >= 0);
    }
    // Fields come in file order: the general group first, and the last field belongs to the last
    // officer's group.
    EXPECT_EQ(fields.front().groupName(), "일반");
    EXPECT_EQ(fields.back().groupName(), "보병9");
}

// Bytes are written from offset onward, and the named field must then show value and report
// exactly offsets.
struct ValueCase {
    std::size_t offset;
    Bytes bytes;
    int officer;
    std::string field;
    std::string value;
    std::vector<std::size_t> offsets;
};

// Money is three bytes, low byte first: D2 04 00 is 0x04D2 = 1234, shown grouped as "1,234". Some
// stats show twice their byte (무력 30 gives "60", 운 255 gives "510"). Officer 0's level also names
// byte 1. Weapon codes 255 and 38 both show "없음", and codes without a name show their number in
// brackets.
TEST(SaveFields, ValuesInThePlayersTermsAtTheGamesOffsets) {
    const ValueCase cases[] = {
        {50, {0xD2, 0x04, 0x00}, -1, "소지금", "1,234", {50, 51, 52}},
        {50, {0x3F, 0x42, 0x0F}, -1, "소지금", "999,999", {50, 51, 52}},
        {50, {0xFF, 0xFF, 0xFF}, -1, "소지금", "16,777,215", {50, 51, 52}},
        {687, {7}, -1, "회복의 콩", "7", {687}},
        {703, {255}, -1, "경험의 열매", "255", {703}},
        {65, {12}, -1, "전투 출전 부대 수", "12", {65}},
        {86, {100}, -1, "사실/가상 모드", "100", {86}},
        {3, {12}, -1, "스테이지", "12 (제 1 장 패왕 탄생)", {3}},
        {3, {0}, -1, "스테이지", "0", {3}},
        {3, {200}, -1, "스테이지", "200", {3}},
        {5340 + 18, {45}, 0, "레벨", "45", {1, 5358}},
        {kRecord3 + 18, {45}, 3, "레벨", "45", {kRecord3 + 18}},
        {kRecord3 + 14, {0xE8, 0x03}, 3, "HP", "1,000", {kRecord3 + 14, kRecord3 + 15}},
        {kRecord3 + 9, {30}, 3, "무력", "60", {kRecord3 + 9}},
        {kRecord3 + 13, {255}, 3, "운", "510", {kRecord3 + 13}},
        {kRecord3 + 31, {77}, 3, "퇴각횟수", "77", {kRecord3 + 31}},
        {kRecord3 + 17, {3}, 3, "부대속성", "경보병", {kRecord3 + 17}},
        {kRecord3 + 17, {53}, 3, "부대속성", "알 수 없음 (53)", {kRecord3 + 17}},
        {kRecord3 + 20, {19}, 3, "무기", "구리보검", {kRecord3 + 20}},
        {kRecord3 + 20, {255}, 3, "무기", "없음", {kRecord3 + 20}},
        {kRecord3 + 20, {38}, 3, "무기", "없음", {kRecord3 + 20}},
        {kRecord3 + 20, {200}, 3, "무기", "알 수 없음 (200)", {kRecord3 + 20}},
        {kRecord3 + 23, {40}, 3, "방어구", "철갑옷", {kRecord3 + 23}},
        {kRecord3 + 23, {255}, 3, "방어구", "없음", {kRecord3 + 23}},
        {kRecord3 + 26, {62}, 3, "보조도구", "적토마", {kRecord3 + 26}},
        {kRecord3 + 26, {10}, 3, "보조도구", "알 수 없음 (10)", {kRecord3 + 26}},
        {kRecord3 + 3, {0}, 3, "생존/등용", "생존/등용", {kRecord3 + 3}},
        {kRecord3 + 3, {255}, 3, "생존/등용", "사망/미등용", {kRecord3 + 3}},
        {kRecord3 + 0, {0}, 3, "얼굴", std::string(kFaces[0]), {kRecord3 + 0}},
        {kRecord3 + 2, {220}, 3, "캐릭터", std::string(kFaces[220]), {kRecord3 + 2}},
        {kRecord3 + 2, {221}, 3, "캐릭터", "알 수 없음 (221)", {kRecord3 + 2}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.field + " = " + c.value);
        SaveBuilder save;
        // Officers 0 and 3 start plain, so every field the cases read decodes; each case then
        // overwrites only its own bytes.
        save.plainOfficer(0).plainOfficer(3);
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            save.set(c.offset + i, c.bytes[i]);
        }
        const std::vector<DecodedField> fields = DecodeSave(save.bytes());
        const DecodedField& field = fieldOf(fields, c.officer, c.field);
        EXPECT_EQ(field.value, c.value);
        EXPECT_EQ(field.offsets, c.offsets);
    }
}

// Truncated to 5355 bytes, officer 0's record keeps only offsets 5340 to 5354. HP at 5354 and 5355
// loses its high byte and shows empty. The weapon at 5360 and officer 218's face, far past the
// end, also show empty, while money and 공격력 still decode.
TEST(SaveFields, FieldsPastTheEndOfAShortSaveAreEmpty) {
    const Bytes save = SaveBuilder().plainOfficer(0).money(1234).truncate(5340 + 15).bytes();
    const std::vector<DecodedField> fields = DecodeSave(save);
    EXPECT_EQ(fieldOf(fields, -1, "소지금").value, "1,234");
    EXPECT_EQ(fieldOf(fields, 0, "공격력").value, "40");
    EXPECT_EQ(fieldOf(fields, 0, "HP").value, ""); // its high byte is missing
    EXPECT_EQ(fieldOf(fields, 0, "무기").value, "");
    EXPECT_EQ(fieldOf(fields, 218, "얼굴").value, "");
}

// The case's bytes are cut or zero-padded to size before decoding; values holds the three ending
// flags and then the catalogue text.
struct CommonCase {
    Bytes bytes; // from offset 0
    std::size_t size;
    std::array<std::string, 4> values; // three endings, the catalogue
};

// Endings sit at offsets 0 to 2 and the catalogue fills 24 to 89. The file lambda pads the endings
// to 24 bytes and appends the 66 catalogue bytes, giving 90. An ending byte of 1 shows "봄", while
// 0 and 2 show "안 봄".
TEST(SaveFields, CommonFileEndingsAndCatalogue) {
    Bytes full(66, 1);
    Bytes partial(66, 0);
    // Twelve nonzero catalogue bytes followed by zeros are shown as a partial collection counting
    // 12.
    std::fill_n(partial.begin(), 12, 5);
    const auto file = [](Bytes endings, const Bytes& catalogue) {
        endings.resize(24, 0);
        endings.insert(endings.end(), catalogue.begin(), catalogue.end());
        return endings;
    };
    const CommonCase cases[] = {
        {file({1, 0, 1}, full), 90, {"봄", "안 봄", "봄", "완성"}},
        {file({0, 2, 0}, Bytes(66, 0)), 90, {"안 봄", "안 봄", "안 봄", "초기화"}},
        {file({1, 1, 1}, partial), 90, {"봄", "봄", "봄", "일부 수집 (12/50)"}},
        {{1, 0}, 2, {"봄", "안 봄", "", "초기화"}},
    };
    for (const CommonCase& c : cases) {
        SCOPED_TRACE(c.values[3]);
        Bytes bytes = c.bytes;
        // The last case keeps only two bytes, so the third ending shows empty and the catalogue
        // shows as cleared.
        bytes.resize(c.size);
        const std::vector<DecodedField> fields = DecodeCommonFile(bytes);
        ASSERT_EQ(fields.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(fields[i].group, FieldGroup::Common);
            EXPECT_EQ(fields[i].groupName(), "공통 파일");
            EXPECT_EQ(fields[i].value, c.values[i]) << fields[i].name;
        }
    }
    const std::vector<DecodedField> fields = DecodeCommonFile(Bytes(90, 0));
    EXPECT_EQ(fields[0].name, "엔딩 모드 1 봄");
    EXPECT_EQ(fields[2].offsets, std::vector<std::size_t>{2});
    EXPECT_EQ(fields[3].name, "보물도감");
    EXPECT_EQ(fields[3].offsets.front(), 24u);
    EXPECT_EQ(fields[3].offsets.back(), 89u);
    EXPECT_EQ(fields[3].offsets.size(), 66u);
}

// The number a value text shows, thousands separators and all.
std::string digitsOf(const std::string& text) {
    std::string digits = text;
    std::erase(digits, ',');
    return digits;
}

template <std::size_t N>
int indexIn(const std::array<std::string_view, N>& list, const std::string& name) {
    const auto it = std::ranges::find(list, name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The bytes the editor's writers store for the decoded values, over `into`.
Bytes reencoded(const std::vector<DecodedField>& fields, Bytes into) {
    // Looks up a decoded field's value text by officer and name, failing the test if it is
    // missing.
    const auto value = [&](int officer, std::string_view name) {
        return fieldOf(fields, officer, std::string(name)).value;
    };
    ByteWrites writes;
    // Money, unit count and meter go to the general writer as bare digits; items are filled next.
    GeneralFields general{digitsOf(value(-1, "소지금")),
                          {},
                          digitsOf(value(-1, "전투 출전 부대 수")),
                          digitsOf(value(-1, "사실/가상 모드"))};
    for (std::size_t i = 0; i < 17; ++i) {
        // Items are taken by position: they are the 17 fields right after money.
        general.items[i] = digitsOf(fields[1 + i].value);
    }
    writes = GeneralFieldWrites(general);
    for (int o = 0; o < 219; ++o) {
        OfficerFields officer;
        // Officer o's fields start at 21 + 27·o, with its numeric values first in writer order;
        // officer 3's first value, for instance, is fields[102].
        for (int v = 0; v < kOfficerValueCount; ++v) {
            officer.values[static_cast<std::size_t>(v)] =
                digitsOf(fields[21 + 27 * static_cast<std::size_t>(o) + v].value);
        }
        // Listed texts become their index, and any other text, such as an unknown code's bracketed
        // number, gives -1.
        officer.unitClass = indexIn(kUnitClasses, value(o, "부대속성"));
        officer.weapon = indexIn(kWeapons, value(o, "무기"));
        officer.armour = indexIn(kArmours, value(o, "방어구"));
        officer.accessory = indexIn(kAccessories, value(o, "보조도구"));
        officer.alive = value(o, "생존/등용") == "생존/등용";
        // Face-only swap mode with swapChosen set makes the record writer store the face index as
        // the face byte.
        officer.swapTarget = indexIn(kFaces, value(o, "얼굴"));
        officer.swapMode = SwapMode::FaceOnly;
        officer.swapChosen = true;
        const ByteWrites record = OfficerRecordWrites(o, officer);
        writes.insert(writes.end(), record.begin(), record.end());
        // The character byte goes after the record's writes, so it is the value that lands if the
        // record also touched that offset.
        writes.push_back({5340 + 32 * static_cast<std::size_t>(o) + 2,
                          static_cast<std::uint8_t>(indexIn(kFaces, value(o, "캐릭터"))), ""});
    }
    // std::stoi stops at the first non-digit, so "12 (제 1 장 패왕 탄생)" becomes stage 12.
    into[3] = static_cast<std::uint8_t>(std::stoi(value(-1, "스테이지")));
    // Writes land in order; bytes that no write touches keep into's value.
    for (const ByteWrite& w : writes) {
        into[w.offset] = w.value;
    }
    return into;
}

TEST(SaveFields, ValueTextsReencodeToTheSavesBytes) {
    // A fixed seed makes each of the 20 rounds the same on every run.
    std::mt19937 random(0x5A7E);
    const auto byte = [&](int below) {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, below - 1)(random));
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        SaveBuilder save;
        for (std::size_t offset : {50u, 51u, 52u, 65u, 86u, 3u}) {
            save.set(offset, byte(256));
        }
        for (std::size_t i = 0; i < 17; ++i) {
            save.set(687 + i, byte(256));
        }
        for (int o = 0; o < 219; ++o) {
            // These offsets take any byte; the coded bytes are drawn below only from values the
            // decoder can name or number.
            for (std::size_t at : {4u,  5u,  6u,  7u,  8u,  9u,  10u, 11u, 12u, 13u, 14u,
                                   15u, 16u, 18u, 19u, 21u, 22u, 24u, 25u, 29u, 31u}) {
                save.officerByte(o, at, byte(256));
            }
            save.officerByte(o, 0, byte(221)).officerByte(o, 2, byte(221));
            save.officerByte(o, 3, byte(2) == 0 ? 0 : 255).officerByte(o, 17, byte(53));
            const std::uint8_t weapon = byte(39);
            // A draw of 38 becomes 255, so the weapon byte ranges over 0 to 37 and 255; armour
            // likewise gives 38 to 52 or 255, and accessory gives 53 to 86 or 255.
            save.officerByte(o, 20, weapon == 38 ? 255 : weapon);
            const std::uint8_t armour = byte(16);
            save.officerByte(o, 23, armour == 15 ? 255 : 38 + armour);
            const std::uint8_t accessory = byte(35);
            save.officerByte(o, 26, accessory == 34 ? 255 : 53 + accessory);
        }
        // Byte 1 must match officer 0's level, since a single level value is written back to both
        // offsets.
        save.set(1, save.bytes()[5340 + 18]); // the level of officer 0, kept twice
        const std::vector<DecodedField> fields = DecodeSave(save.bytes());
        // Re-encoding over the save itself must reproduce the whole file.
        EXPECT_EQ(reencoded(fields, save.bytes()), save.bytes());
        // Every byte the fields name comes from the value texts alone.
        const Bytes rebuilt = reencoded(fields, Bytes(21724, 0x5C));
        for (const DecodedField& f : fields) {
            for (std::size_t offset : f.offsets) {
                ASSERT_EQ(rebuilt[offset], save.bytes()[offset]) << f.name << " @" << offset;
            }
        }
    }
}

TEST(SaveFields, CommonFileValuesReencodeToItsBytes) {
    for (const auto& [endings, action] :
         {std::pair{std::array{true, false, true}, CatalogueAction::Complete},
          std::pair{std::array{false, true, false}, CatalogueAction::Clear}}) {
        // Both files start as 0x77 filler, so any byte the writer skips matches between them.
        Bytes file(90, 0x77);
        for (const ByteWrite& w : CommonFlagWrites(endings, action)) {
            file[w.offset] = w.value;
        }
        const std::vector<DecodedField> fields = DecodeCommonFile(file);
        std::array<bool, 3> seen{};
        for (std::size_t i = 0; i < 3; ++i) {
            seen[i] = fields[i].value == "봄";
        }
        // Only "완성" maps back to Complete, and every other catalogue text maps to Clear.
        const CatalogueAction catalogue =
            fields[3].value == "완성" ? CatalogueAction::Complete : CatalogueAction::Clear;
        Bytes rebuilt(90, 0x77);
        for (const ByteWrite& w : CommonFlagWrites(seen, catalogue)) {
            rebuilt[w.offset] = w.value;
        }
        EXPECT_EQ(rebuilt, file);
    }
}

TEST(SaveFields, OffsetsAndNumbersAsTheyAreShown) {
    // Numbers are grouped in threes with commas. Offsets print as runs: consecutive ones become
    // "first-last", and runs and single offsets are joined by ", ", so {0,1,2,24,25,30} gives
    // "0-2, 24-25, 30".
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(16777215), "16,777,215");
    EXPECT_EQ(OffsetsText({50, 51, 52}), "50-52");
    EXPECT_EQ(OffsetsText({1, 5358}), "1, 5358");
    EXPECT_EQ(OffsetsText({0, 1, 2, 24, 25, 30}), "0-2, 24-25, 30");
}

} // namespace
} // namespace velk
