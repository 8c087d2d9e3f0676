// The write plan: what Apply writes, computed from the values on screen, and its store into both
// files together.
#include "errors.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "savelayout.h"
#include "writeplan.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;
using test::ReadBytes;

// The values a freshly loaded plain officer 0 shows, with a common file beside the save.
ApplyInputs PlainInputs(const test::TempFolder& folder, const Bytes& commonAsRead) {
    ApplyInputs in;
    in.savePath = folder / "SV00D.E5S";
    in.officer = 0;
    in.general.money = "1000";
    in.general.items.fill("1");
    in.general.unitsAllowed = "8";
    in.general.meter = "50";
    in.officerFields.values.fill("10");
    in.officerFields[OfficerValue::WeaponLevel] = "9";
    in.officerFields[OfficerValue::ArmourLevel] = "255";
    in.officerFields.unitClass = 3;
    in.officerFields.weapon = 0;
    in.officerFields.armour = 0;
    in.officerFields.accessory = 0;
    in.officerFields.swapTarget = 0;
    in.officerFields.alive = true;
    in.common = ApplyInputs::Common{
        folder / "SVCMN.E5S", {true, false, false}, CatalogueAction::Complete, commonAsRead};
    return in;
}

// Searches the plan's bytes one by one for the offset and returns null when that offset is not
// planned, so the tests can check bytes that must be absent as well as bytes that must be present.
const PlannedByte* ByteAt(const FilePlan& file, std::size_t offset) {
    const auto it = std::ranges::find(file.bytes, offset, &PlannedByte::offset);
    return it == file.bytes.end() ? nullptr : &*it;
}

class WritePlanTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    Bytes commonAsRead{0, 0, 2}; // endings 2 and 3 as read; the first box turned on
    ApplyInputs in = PlainInputs(folder, commonAsRead);
};

TEST_F(WritePlanTest, EveryByteIsPlannedOnceInOrderUnderItsFieldsName) {
    in.general.money = "999999";
    in.officerFields[OfficerValue::Hp] = "300";
    // A fresh planner each time, so nothing kept from an earlier plan can affect what is checked
    // here.
    const WritePlan plan = WritePlanner().plan(in);
    // The common file's plan comes first and the save's second; the tests below rely on this order
    // when they index files[0] and files[1].
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_TRUE(plan.refused.empty());
    const FilePlan& common = plan.files[0];
    const FilePlan& save = plan.files[1];
    EXPECT_EQ(common.path, folder / "SVCMN.E5S");
    // The common file may be extended, while the save must keep its size; the store test shows a
    // short common file growing to 90 bytes.
    EXPECT_TRUE(common.mayExtend);
    EXPECT_EQ(save.path, folder / "SV00D.E5S");
    EXPECT_FALSE(save.mayExtend);
    for (const FilePlan* file : {&common, &save}) {
        // With less_equal as the comparator, is_sorted already rejects an offset that is not above
        // the one before it; adjacent_find also rejects equal neighbours. Together they demand
        // strictly rising offsets, so no byte is planned twice.
        EXPECT_TRUE(
            std::ranges::is_sorted(file->bytes, std::ranges::less_equal{}, &PlannedByte::offset) &&
            std::ranges::adjacent_find(file->bytes, {}, &PlannedByte::offset) == file->bytes.end())
            << file->path;
    }

    // Multi-byte values go in low byte first: money 999999 is 0x0F423F, so 0x3F lands at kMoney
    // and 0x0F at kMoney + 2; HP 300 is 0x012C, giving 44 in the low byte and 1 in the high one. A
    // ticked alive box plans a 0 byte.
    const struct {
        const FilePlan& file;
        std::size_t offset;
        std::uint8_t value;
        const char* field;
    } cases[] = {
        {save, save::kMoney, 0x3F, "소지금"},
        {save, save::kMoney + 2, 0x0F, "소지금"},
        {save, save::kItemStock, 1, "회복의 콩"},
        {save, save::kUnitsAllowed, 8, "전투 출전 부대 수"},
        {save, save::kMeter, 50, "사실/가상 모드"},
        {save, save::kOfficer0LevelMirror, 10, "조조 레벨"},
        {save, save::officerRecord(0) + officer::kHpLow, 44, "조조 HP"},
        {save, save::officerRecord(0) + officer::kHpHigh, 1, "조조 HP"},
        {save, save::officerRecord(0) + officer::kForce, 5, "조조 무력"},
        {save, save::officerRecord(0) + officer::kArmour, 38, "조조 방어구"},
        {save, save::officerRecord(0) + officer::kAlive, 0, "조조 생존/등용"},
        {common, 0, 1, "엔딩 모드 1 봄"},
        {common, 89, 1, "보물도감"},
    };
    // Each expected byte must be planned, must hold its value and must carry the field name the
    // window shows, so a refusal or a change can be reported under that name.
    for (const auto& c : cases) {
        const PlannedByte* byte = ByteAt(c.file, c.offset);
        ASSERT_NE(byte, nullptr) << c.field << " at " << c.offset;
        EXPECT_EQ(byte->value, c.value) << c.field;
        EXPECT_EQ(byte->field(), c.field) << c.offset;
    }
    // The swap bytes and the untouched record bytes are not part of it.
    EXPECT_EQ(ByteAt(save, save::officerRecord(0) + officer::kCharacter), nullptr);
    // Only the record bytes some field stores are planned; byte 1 of the officer record belongs to
    // no field here.
    EXPECT_EQ(ByteAt(save, save::officerRecord(0) + 1), nullptr);
    // Offset 3 lies just past the three ending bytes and 90 just past the last catalogue byte at
    // 89, so neither should be planned.
    EXPECT_EQ(ByteAt(common, 3), nullptr);
    EXPECT_EQ(ByteAt(common, 90), nullptr);
}

// The boxes show only whether an ending byte is 1: a box left as it was read keeps its byte
// (the game's 2 stays 2), one the user turned writes 1 or 0.
TEST_F(WritePlanTest, OnlyAnEndingBoxTheUserTurnedWritesItsByte) {
    using Endings = std::array<bool, 3>;
    // Each case gives the common file's content as read, the boxes on screen and the exact list of
    // offset and value pairs expected for the common file.
    const struct {
        const char* what;
        Bytes content;
        Endings boxes;
        std::vector<std::pair<std::size_t, std::uint8_t>> planned;
    } cases[] = {
        {"as read", {1, 0, 2}, {true, false, false}, {}},
        {"seen turned off", {1, 0, 2}, {false, false, false}, {{0, 0}}},
        {"unseen turned on", {1, 0, 2}, {true, true, false}, {{1, 1}}},
        {"a 2 turned on", {1, 0, 2}, {true, false, true}, {{2, 1}}},
        {"all turned", {1, 0, 2}, {false, true, true}, {{0, 0}, {1, 1}, {2, 1}}},
        {"short file as read", {1}, {true, false, false}, {}},
        {"short file turned on", {1}, {true, false, true}, {{2, 1}}},
    };
    for (const auto& c : cases) {
        // The content as read is replaced per case, because the planner compares each box with its
        // byte as read to decide whether the user turned it.
        in.common->content = c.content;
        in.common->endings = c.boxes;
        // Keep leaves the catalogue out of the plan, so only ending bytes can appear in the common
        // file's list.
        in.common->catalogue = CatalogueAction::Keep;
        const WritePlan plan = WritePlanner().plan(in);
        ASSERT_EQ(plan.files.size(), 2u) << c.what;
        std::vector<std::pair<std::size_t, std::uint8_t>> planned;
        for (const PlannedByte& byte : plan.files[0].bytes) {
            planned.emplace_back(byte.offset, byte.value);
        }
        EXPECT_EQ(planned, c.planned) << c.what;
    }
}

// With Keep, the only common byte planned is the first ending, read as 0 and shown ticked; without
// a common file at all, only the save is planned.
TEST_F(WritePlanTest, WithoutTheCommonFileOrItsCatalogueOnlyWhatIsShownIsPlanned) {
    in.common->catalogue = CatalogueAction::Keep;
    WritePlan plan = WritePlanner().plan(in);
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].bytes.size(), 1u); // the ending the box turned on
    // Dropping the common inputs removes the common file's plan entirely, not just its bytes.
    in.common.reset();
    plan = WritePlanner().plan(in);
    ASSERT_EQ(plan.files.size(), 1u);
    EXPECT_EQ(plan.files[0].path, in.savePath);
}

// A value no bytes can hold stops everything; an empty field or choice stops only the save; a
// value over its limit is listed for the question.
TEST_F(WritePlanTest, RefusedValuesAreNamedWithTheirReason) {
    // Unstorable values (money of 2^24 = 16777216 needs 25 bits, HP of 2^16 = 65536 needs 17)
    // leave no file planned; Empty refusals leave just the common file, so the endings can still
    // be written.
    const struct {
        const char* what;
        std::function<void(ApplyInputs&)> change;
        std::size_t files;
        std::string field;
        Refusal kind;
        std::string reason;
    } cases[] = {
        {"money over 24 bits", [](ApplyInputs& i) { i.general.money = "16777216"; }, 0, "소지금",
         Refusal::Unstorable, "세이브 파일에 저장할 수 없는 크기입니다 (최대 16777215)"},
        {"HP over 16 bits", [](ApplyInputs& i) { i.officerFields[OfficerValue::Hp] = "65536"; }, 0,
         "조조 HP", Refusal::Unstorable, "세이브 파일에 저장할 수 없는 크기입니다 (최대 65535)"},
        {"empty item", [](ApplyInputs& i) { i.general.items[16] = ""; }, 1, "경험의 열매",
         Refusal::Empty, "비어 있습니다"},
        {"pasted text", [](ApplyInputs& i) { i.officerFields[OfficerValue::Luck] = "1a"; }, 1,
         "조조 운", Refusal::Empty, "숫자가 아닙니다"},
        {"no armour", [](ApplyInputs& i) { i.officerFields.armour = kNoSelection; }, 1,
         "조조 방어구", Refusal::Empty, "선택되지 않았습니다"},
        {"no officer", [](ApplyInputs& i) { i.officer = -1; }, 1, "장수", Refusal::Empty,
         "선택되지 않았습니다"},
    };
    for (const auto& c : cases) {
        // Each case edits its own copy, so exactly one refusal comes from the plain inputs plus
        // that single change.
        ApplyInputs changed = in;
        c.change(changed);
        const WritePlan plan = WritePlanner().plan(changed);
        ASSERT_EQ(plan.refused.size(), 1u) << c.what;
        EXPECT_EQ(plan.refused[0].field, c.field) << c.what;
        EXPECT_EQ(plan.refused[0].kind, c.kind) << c.what;
        EXPECT_EQ(plan.refused[0].reason, c.reason) << c.what;
        // The file count tells the two refusal kinds apart: 0 when nothing can be stored, 1 when
        // only the save is held back.
        ASSERT_EQ(plan.files.size(), c.files) << c.what;
        if (c.files == 1) {
            EXPECT_EQ(plan.files[0].path, folder / "SVCMN.E5S") << c.what;
        }
    }

    // Values over their limit are neither refused nor dropped: both files are still planned and
    // the fields are only listed for the question, in the order level, then units allowed.
    ApplyInputs over = in;
    over.officerFields[OfficerValue::Level] = "51";
    over.general.unitsAllowed = "16";
    const WritePlan plan = WritePlanner().plan(over);
    EXPECT_TRUE(plan.refused.empty());
    EXPECT_EQ(plan.overLimit, (std::vector<std::string>{"조조 레벨", "전투 출전 부대 수"}));
    EXPECT_EQ(plan.files.size(), 2u);
}

// ---- the store of both files ----

class StorePlanTest : public WritePlanTest {
protected:
    // Writes a plain officer-0 save and a short common file to disk; the known copies start equal
    // to them, and StorePlan checks the files on disk against these copies before it writes.
    void SetUp() override {
        saveBefore = test::SaveBuilder().plainOfficer(0).bytes();
        commonBefore = test::CommonFileBytes(40);
        test::WriteBytes(in.savePath, saveBefore);
        test::WriteBytes(in.common->path, commonBefore);
        knownSave = saveBefore;
        knownCommon = commonBefore;
    }

    void store(const WritePlan& plan) {
        // The order must match plan.files, common file first and save second, so each known copy
        // pairs with its file's plan.
        std::vector<std::uint8_t>* const known[] = {&knownCommon, &knownSave};
        StorePlan(plan.files, known, folder.path());
    }

    void expectBothAsBefore() {
        EXPECT_EQ(ReadBytes(in.savePath), saveBefore);
        EXPECT_EQ(ReadBytes(in.common->path), commonBefore);
        EXPECT_EQ(test::EntryNames(folder.path()),
                  (std::vector<std::string>{"SV00D.E5S", "SVCMN.E5S"}));
    }

    Bytes saveBefore, commonBefore;
    std::vector<std::uint8_t> knownSave, knownCommon;
};

// Stores the default inputs, which complete the catalogue, so the common file must grow to take
// the catalogue bytes.
TEST_F(StorePlanTest, BothFilesTakeTheirPlanAndTheShortCommonFileGrows) {
    const WritePlan plan = WritePlanner().plan(in);
    store(plan);
    const Bytes save = ReadBytes(in.savePath);
    const Bytes common = ReadBytes(in.common->path);
    // PlannedContent applies the save's plan to its old bytes; what lands on disk must be exactly
    // that, at the same length.
    EXPECT_EQ(save, PlannedContent(plan.files[1], saveBefore));
    EXPECT_EQ(save.size(), saveBefore.size());
    // Completing the catalogue fills offsets 24 to 89 with 1, which is 66 bytes, so the file ends
    // at 90.
    ASSERT_EQ(common.size(), 90u);
    EXPECT_TRUE(std::all_of(common.begin() + 24, common.end(), [](auto b) { return b == 1; }));
    // The bytes between the endings and the catalogue are not planned and must survive the rewrite
    // unchanged.
    EXPECT_TRUE(std::equal(common.begin() + 3, common.begin() + 24, commonBefore.begin() + 3));
    // After a successful store the known copies are updated to the new content, so a later store
    // compares against what is now on disk.
    EXPECT_EQ(knownSave, save);
    EXPECT_EQ(knownCommon, common);
}

// The game recorded an ending after the load: neither file is written.
TEST_F(StorePlanTest, EitherFileChangedOnDiskWritesNeither) {
    // Flips one bit of byte 1 in each file in turn, so the file on disk no longer matches its
    // known copy.
    for (const std::filesystem::path& changed : {in.common->path, in.savePath}) {
        Bytes bytes = ReadBytes(changed);
        bytes[1] ^= 1;
        test::WriteBytes(changed, bytes);
        try {
            store(WritePlanner().plan(in));
            FAIL() << "stored over " << changed;
        } catch (const FileOpenError& error) {
            // The error names the file that changed, and the expectation after the catch shows the
            // other file was not written either.
            EXPECT_EQ(error.problem(), FileProblem::Changed);
            EXPECT_EQ(error.path(), changed);
        }
        // Flipping the bit back restores the file, so the next round and expectBothAsBefore start
        // from the original bytes.
        bytes[1] ^= 1;
        test::WriteBytes(changed, bytes);
        expectBothAsBefore();
    }
}

// The commit record is written first, then the common file is replaced; when the record, the
// save's replacement or any flush fails, the common file gets its old content back and nothing
// of ours is left.
TEST_F(StorePlanTest, AFailedReplacementOrFlushLeavesBothFilesAsTheyWere) {
    // Each case makes the nth rename or the nth fsync fail during a store, covering the steps at
    // which a failure must be rolled back.
    const struct {
        test::Call call;
        int nth;
    } cases[] = {
        {test::Call::Rename, 1}, {test::Call::Rename, 2}, {test::Call::Rename, 3},
        {test::Call::Fsync, 1},  {test::Call::Fsync, 3},  {test::Call::Fsync, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + " #" + std::to_string(c.nth));
        {
            // The failure stays injected only inside this block, so the checks after it read the
            // files with normal calls.
            const test::InjectedFailure failure(c.call, c.nth);
            EXPECT_THROW(store(WritePlanner().plan(in)), FileWriteError);
        }
        // Besides the old contents, the folder must hold no leftover temporary or record files,
        // only the two originals.
        expectBothAsBefore();
        // A failed store must not advance the known copies; otherwise the next store would compare
        // against content that never reached the disk.
        EXPECT_EQ(knownSave, saveBefore);
        EXPECT_EQ(knownCommon, commonBefore);
    }
}

} // namespace
} // namespace velk

namespace velk {
namespace {

// The inputs as a load shows them: both files hold exactly what the values store.
class FieldChangesTest : public WritePlanTest {
protected:
    // Applying a Keep plan to the builder's bytes and to commonAsRead gives content that already
    // holds every value on screen, so replanning with that content as read finds no changes.
    FieldChangesTest() {
        in.common->catalogue = CatalogueAction::Keep;
        const WritePlan base = WritePlanner().plan(in);
        saveAsLoaded = PlannedContent(*base.file(in.savePath), test::SaveBuilder().bytes());
        commonAsLoaded = PlannedContent(*base.file(in.common->path), commonAsRead);
        in.saveContent = saveAsLoaded;
        in.common->content = commonAsLoaded;
    }

    Bytes saveAsLoaded;
    Bytes commonAsLoaded;
};

// Each kind of field is named as the window labels it, with its value in the player's terms now
// and after, and only the bytes that differ.
TEST_F(FieldChangesTest, EachKindOfFieldInThePlayersTerms) {
    // As loaded, no field differs from its stored bytes, so neither file reports changes.
    for (const FilePlan& file : WritePlanner().plan(in).files) {
        EXPECT_TRUE(file.changes.empty()) << file.path;
    }
    const struct {
        const char* what;
        void (*edit)(ApplyInputs&);
        bool inCommon;
        std::string label, now, after;
        std::size_t bytes;
    } cases[] = {
        {"money", [](ApplyInputs& i) { i.general.money = "1234"; }, false, "소지금", "1,000",
         "1,234", 2},
        {"an item", [](ApplyInputs& i) { i.general.items[0] = "5"; }, false, "회복의 콩", "1", "5",
         1},
        {"an officer's number", [](ApplyInputs& i) { i.officerFields[OfficerValue::Hp] = "300"; },
         false, "조조 HP", "10", "300", 2},
        {"a weapon", [](ApplyInputs& i) { i.officerFields.weapon = 1; }, false, "조조 무기", "단검",
         "대검", 1},
        {"the alive flag", [](ApplyInputs& i) { i.officerFields.alive = false; }, false,
         "조조 생존/등용", "생존/등용", "사망/미등용", 1},
        {"an ending", [](ApplyInputs& i) { i.common->endings[1] = true; }, true, "엔딩 모드 2 봄",
         "안 봄", "봄", 1},
        {"the catalogue completed",
         [](ApplyInputs& i) { i.common->catalogue = CatalogueAction::Complete; }, true, "보물도감",
         "초기화", "완성", 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ApplyInputs edited = in;
        c.edit(edited);
        const WritePlan plan = WritePlanner().plan(edited);
        // Both files are looked up by path; for each single edit, one file reports exactly one
        // change and the other reports none.
        const FilePlan& changed = *plan.file(c.inCommon ? in.common->path : in.savePath);
        const FilePlan& other = *plan.file(c.inCommon ? in.savePath : in.common->path);
        EXPECT_TRUE(other.changes.empty());
        ASSERT_EQ(changed.changes.size(), 1u);
        const FieldChange& change = changed.changes[0];
        EXPECT_EQ(change.label, c.label);
        EXPECT_EQ(change.now, c.now);
        EXPECT_EQ(change.after, c.after);
        EXPECT_EQ(change.bytes.size(), c.bytes);
        // Each byte change must report the old byte from the content as loaded and the planned
        // byte as its new value, and these must differ.
        const Bytes& content = c.inCommon ? commonAsLoaded : saveAsLoaded;
        for (const ByteChange& byte : change.bytes) {
            EXPECT_EQ(byte.after, ByteAt(changed, byte.offset)->value);
            // A byte past the end of the loaded content, as in the short common file grown by the
            // catalogue, has no old value.
            EXPECT_EQ(byte.now, byte.offset < content.size() ? std::optional(content[byte.offset])
                                                             : std::nullopt);
            EXPECT_NE(byte.now, byte.after);
        }
    }
}

// One planner is asked on every edit; whatever it keeps from earlier plans, each plan is the one a
// fresh planner makes of the same screen, also after the files it planned over changed in place.
TEST_F(FieldChangesTest, APlannerAskedAgainPlansAsAFreshOne) {
    // The steps run in order and each one builds on the state the earlier steps left, so later
    // plans see every earlier edit together.
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"as loaded", [this] {}},
        {"money typed", [this] { in.general.money = "1234"; }},
        {"money typed on", [this] { in.general.money = "12345"; }},
        {"an officer's number", [this] { in.officerFields[OfficerValue::Hp] = "300"; }},
        {"another officer shown", [this] { in.officer = 5; }},
        {"back to the first", [this] { in.officer = 0; }},
        {"the save rewritten in place",
         [this] {
             // Changes the loaded save bytes in place, with no edit on screen; a planner that kept
             // data from earlier plans must still notice the new content.
             saveAsLoaded[save::kMoney] ^= 0xFF;
             saveAsLoaded[save::officerRecord(0) + officer::kHpLow] ^= 1;
         }},
        {"an ending turned", [this] { in.common->endings[2] = true; }},
        {"the catalogue completed", [this] { in.common->catalogue = CatalogueAction::Complete; }},
        {"the common file rewritten in place", [this] { commonAsLoaded[2] = 1; }},
        {"an empty item", [this] { in.general.items[3] = ""; }},
        {"the item typed again", [this] { in.general.items[3] = "7"; }},
        {"another save of the same content", [this] { in.savePath = folder / "SV01D.E5S"; }},
        {"a shorter save",
         [this] {
             // Cuts the save to just past the start of the item stock and makes it the content as
             // read, so offsets beyond it have no old byte.
             saveAsLoaded.resize(save::kItemStock + 2);
             in.saveContent = saveAsLoaded;
         }},
        {"no common file", [this] { in.common.reset(); }},
    };
    // A single planner is reused for every step, while a fresh one is built each time to compare
    // against.
    WritePlanner planner;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        const WritePlan again = planner.plan(in);
        const WritePlan fresh = WritePlanner().plan(in);
        // Files are compared whole, including their bytes and changes; refusals are compared by
        // field and reason only.
        EXPECT_EQ(again.files, fresh.files);
        EXPECT_EQ(again.overLimit, fresh.overLimit);
        ASSERT_EQ(again.refused.size(), fresh.refused.size());
        for (std::size_t i = 0; i < again.refused.size(); ++i) {
            EXPECT_EQ(again.refused[i].field, fresh.refused[i].field);
            EXPECT_EQ(again.refused[i].reason, fresh.refused[i].reason);
        }
    }
}

} // namespace
} // namespace velk
