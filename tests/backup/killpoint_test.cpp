// Every command that writes, in a child process ended by SIGKILL at each of its write steps in
// turn (every write, flush and rename), as a crash or a power cut would end it: its targets are
// then wholly old or wholly new, and the next run of the command leaves none of the editor's
// temporary files.
#include "backup.h"
#include "backupnames.h"
#include "childprocess.h"
#include "commonfile.h"
#include "editU.h"
#include "fixture.h"
#include "injectedfailures.h"
#include "manualfile.h"
#include "settings.h"
#include "writeplan.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::EntryNames;
using test::ReadBytes;
using test::WriteBytes;

struct WritingCommand {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    std::function<void(const fs::path& folder)> run;
    // The targets hold their old or their new content, each whole.
    std::function<void(const fs::path& folder)> expectOldOrNew;
    std::vector<std::string> entriesAfterARun; // what the folder holds once the command ran
};

void PrintTo(const WritingCommand& c, std::ostream* out) {
    *out << c.name;
}

const Bytes kOldSave = test::SaveBuilder().plainOfficer(0).bytes();
const Bytes kOldCommon = test::CommonFileBytes(60);

ApplyInputs applyInputs(const fs::path& folder) {
    ApplyInputs in;
    in.savePath = folder / "SV00D.E5S";
    in.officer = 0;
    in.general = {"999999", {}, "8", "50"};
    in.general.items.fill("7");
    in.officerFields = ReadOfficerRecord(kOldSave, 0);
    in.common =
        ApplyInputs::Common{folder / "SVCMN.E5S", {true, true, true}, CatalogueAction::Complete};
    return in;
}

void expectOneOf(const fs::path& file, const Bytes& old, const Bytes& fresh) {
    const Bytes now = ReadBytes(file);
    EXPECT_TRUE(now == old || now == fresh) << file << " is neither old nor new";
}

const std::string kManualText = "S01\r\nnew text\r\nE01\r\n";
const Bytes kOldManual = {'\n', '\r', 'd', 'l', 'o'};

Bytes storedManual() {
    return Bytes(kManualText.rbegin(), kManualText.rend());
}

const WritingCommand kCommands[] = {
    {"Apply",
     [](const fs::path& f) {
         WriteBytes(f / "SV00D.E5S", kOldSave);
         WriteBytes(f / "SVCMN.E5S", kOldCommon);
     },
     [](const fs::path& f) {
         const WritePlan plan = PlanApply(applyInputs(f));
         std::vector<std::uint8_t> common = ReadBytes(f / "SVCMN.E5S");
         std::vector<std::uint8_t> save = ReadBytes(f / "SV00D.E5S");
         std::vector<std::uint8_t>* const known[] = {&common, &save};
         StorePlan(plan.files, known);
     },
     [](const fs::path& f) {
         const WritePlan plan = PlanApply(applyInputs(f));
         expectOneOf(f / "SVCMN.E5S", kOldCommon, PlannedContent(plan.files[0], kOldCommon));
         expectOneOf(f / "SV00D.E5S", kOldSave, PlannedContent(plan.files[1], kOldSave));
     },
     {"SV00D.E5S", "SVCMN.E5S"}},
    {"SettingsAtExit",
     [](const fs::path& f) {
         WriteSettingsFile(f / "VELKDIR.INI", {"/old", "/saves"});
     },
     [](const fs::path& f) {
         WriteSettingsFile(f / "VELKDIR.INI", {"/a/new/program/folder", "/saves"});
     },
     [](const fs::path& f) {
         const SettingsLines lines = ReadSettingsFile(f / "VELKDIR.INI");
         EXPECT_TRUE(lines == (SettingsLines{"/old", "/saves"}) ||
                     lines == (SettingsLines{"/a/new/program/folder", "/saves"}));
     },
     {"VELKDIR.INI"}},
    {"FinishManualEditing",
     [](const fs::path& f) { WriteBytes(f / "VELK.MNU", kOldManual); },
     [](const fs::path& f) { SaveManual(f / "VELK.MNU", ManualDocument(kManualText)); },
     [](const fs::path& f) { expectOneOf(f / "VELK.MNU", kOldManual, storedManual()); },
     {"VELK.MNU"}},
    {"BasicBackup",
     [](const fs::path& f) {
         WriteBytes(f / "SV00D.E5S", kOldSave);
         WriteBytes(f / "SV00D.VBK", {1, 2, 3});
     },
     [](const fs::path& f) {
         BasicBackup(f / "SV00D.E5S", f / "SV00D.VBK", [](std::uintmax_t, std::uintmax_t) {});
     },
     [](const fs::path& f) {
         expectOneOf(f / "SV00D.VBK", {1, 2, 3}, kOldSave);
     },
     {"SV00D.E5S", "SV00D.VBK"}},
    {"FullBackup",
     [](const fs::path& f) {
         WriteBytes(f / "SV00D.E5S", kOldSave);
         WriteBytes(f / "SV00E.E5S", Bytes(3000, 'e'));
         WriteBytes(f / "SV00S.E5S", Bytes(10, 's'));
     },
     [](const fs::path& f) {
         FullBackup(f / "SV00D.E5S", f, FullBackupNames("SV00D.E5S"),
                    [](std::uintmax_t, std::uintmax_t) {});
     },
     [](const fs::path& f) {
         if (fs::exists(f / "1")) { // a numbered folder holds the whole backup
             EXPECT_EQ(EntryNames(f / "1"),
                       (std::vector<std::string>{"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}));
             EXPECT_EQ(ReadBytes(f / "1" / "SV00E.E5S"), Bytes(3000, 'e'));
         }
     },
     {"1", "SV00D.E5S", "SV00E.E5S", "SV00S.E5S"}},
};

class KillPoints : public ::testing::TestWithParam<WritingCommand> {};

TEST_P(KillPoints, LeaveTargetsOldOrNewAndTheNextRunCleansUp) {
    const WritingCommand& c = GetParam();
    constexpr int kMostSteps = 300;
    int steps = 0;
    for (int step = 1; step <= kMostSteps; ++step) {
        SCOPED_TRACE("killed at write step " + std::to_string(step));
        test::TempFolder folder;
        c.prepare(folder.path());
        const int outcome = test::RunInChild([&] {
            test::KillAtWriteStep(step);
            c.run(folder.path());
            return 0;
        });
        if (outcome == 0) {
            steps = step - 1; // the command ran to its end before this step
            break;
        }
        ASSERT_EQ(outcome, -SIGKILL);
        c.expectOldOrNew(folder.path());
        c.run(folder.path());
        std::vector<std::string> expected = c.entriesAfterARun;
        if (c.name == std::string("FullBackup") && fs::exists(folder / "2")) {
            expected.insert(expected.begin() + 1, "2"); // the killed run had put its folder
        }
        EXPECT_EQ(EntryNames(folder.path()), expected);
    }
    EXPECT_GT(steps, 2) << "the command was never cut short";
}

INSTANTIATE_TEST_SUITE_P(Commands, KillPoints, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velk
