// Every command that writes, in a child process ended by SIGKILL at each of its write steps in
// turn (every write, flush and rename), as a crash or a power cut would end it: its targets are
// then wholly old or wholly new, and the next run of the command leaves none of the editor's
// temporary files.
#include "backup.h"
#include "backupnames.h"
#include "childprocess.h"
#include "commonfile.h"
#include "errors.h"
#include "fixture.h"
#include "generalfields.h"
#include "injectedfailures.h"
#include "manualfile.h"
#include "replacetogether.h"
#include "settings.h"
#include "writeplan.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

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
    in.common = ApplyInputs::Common{
        folder / "SVCMN.E5S", {true, true, true}, CatalogueAction::Complete, kOldCommon};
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

// ---- the commands that replace several files together ----

struct TargetFile {
    std::string name;
    Bytes old;
    Bytes fresh;
};

struct Replacement {
    const char* name;
    ReplacingCommand command;
    std::vector<TargetFile> files; // in the order they are replaced
};

void PrintTo(const Replacement& r, std::ostream* out) {
    *out << r.name;
}

WritePlan applyPlan(const fs::path& folder) {
    return WritePlanner().plan(applyInputs(folder));
}

// Apply's new contents are what its plan makes of the files as they are.
Replacement applyReplacement() {
    const WritePlan plan = applyPlan("");
    return {"Apply",
            ReplacingCommand::Apply,
            {{"SVCMN.E5S", kOldCommon, PlannedContent(plan.files[0], kOldCommon)},
             {"SV00D.E5S", kOldSave, PlannedContent(plan.files[1], kOldSave)}}};
}

Bytes changed(Bytes bytes, std::size_t at) {
    bytes[at] ^= 0x5a;
    return bytes;
}

const Replacement kReplacements[] = {
    applyReplacement(),
    // Undo gives both files what they held before the Apply it undoes.
    {"Undo",
     ReplacingCommand::Undo,
     {{"SVCMN.E5S", changed(kOldCommon, 1), kOldCommon},
      {"SV00D.E5S", changed(kOldSave, 50), kOldSave}}},
    {"RestoreBasicBackup",
     ReplacingCommand::Restore,
     {{"SV00D.E5S", kOldSave, changed(kOldSave, 60)}}},
    {"RestoreSafetyCopyOfTheCommonFile",
     ReplacingCommand::Restore,
     {{"SVCMN.E5S", kOldCommon, changed(kOldCommon, 30)}}},
    {"RestoreNumberedFolder",
     ReplacingCommand::Restore,
     {{"SV00D.E5S", kOldSave, changed(kOldSave, 70)},
      {"SV00E.E5S", Bytes(3000, 'e'), Bytes(3000, 'E')},
      {"SV00S.E5S", Bytes(10, 's'), Bytes(10, 'S')}}},
};

void prepare(const Replacement& r, const fs::path& folder) {
    for (const TargetFile& file : r.files) {
        WriteBytes(folder / file.name, file.old);
    }
}

// Apply goes through its own store, the others through the replacement they call.
void run(const Replacement& r, const fs::path& folder, const fs::path& program) {
    if (r.command == ReplacingCommand::Apply) {
        std::vector<std::uint8_t> common = ReadBytes(folder / "SVCMN.E5S");
        std::vector<std::uint8_t> save = ReadBytes(folder / "SV00D.E5S");
        std::vector<std::uint8_t>* const known[] = {&common, &save};
        StorePlan(applyPlan(folder).files, known, program);
        return;
    }
    std::vector<NewContent> contents;
    for (const TargetFile& file : r.files) {
        contents.push_back({folder / file.name, file.fresh, file.old});
    }
    ReplaceTogether(contents, program, r.command);
}

std::vector<std::string> targetNames(const Replacement& r) {
    std::vector<std::string> names;
    for (const TargetFile& file : r.files) {
        names.push_back(file.name);
    }
    std::ranges::sort(names);
    return names;
}

// True when every target holds its new content, false when every one holds its old.
std::optional<bool> allNew(const Replacement& r, const fs::path& folder) {
    std::size_t fresh = 0;
    std::size_t old = 0;
    for (const TargetFile& file : r.files) {
        const Bytes now = ReadBytes(folder / file.name);
        fresh += now == file.fresh;
        old += now == file.old;
    }
    if (fresh == r.files.size()) {
        return true;
    }
    return old == r.files.size() ? std::optional(false) : std::nullopt;
}

class ReplacementKillPoints : public ::testing::TestWithParam<Replacement> {};

// Killed at each step and started again: the start finishes what was recorded and says so, and
// the targets are all old, or all new, as the user is told; none of the editor's files is left.
TEST_P(ReplacementKillPoints, TheNextStartLeavesAllOldOrAllNewAsItTells) {
    const Replacement& r = GetParam();
    int steps = 0;
    for (int step = 1; step <= 300; ++step) {
        SCOPED_TRACE("killed at write step " + std::to_string(step));
        test::TempFolder folder;
        test::TempFolder program;
        prepare(r, folder.path());
        const int outcome = test::RunInChild([&] {
            test::KillAtWriteStep(step);
            run(r, folder.path(), program.path());
            return 0;
        });
        if (outcome == 0) {
            steps = step - 1;
            EXPECT_EQ(allNew(r, folder.path()), std::optional(true));
            break;
        }
        ASSERT_EQ(outcome, -SIGKILL);
        const std::vector<FinishedReplacement> told = FinishInterruptedReplacements(program.path());
        const std::optional<bool> state = allNew(r, folder.path());
        ASSERT_TRUE(state.has_value()) << "the targets are from two states";
        if (!told.empty()) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].completed);
            EXPECT_EQ(told[0].command, r.command);
            EXPECT_EQ(told[0].targets.size(), r.files.size());
            EXPECT_TRUE(*state) << "told completed, but the files are old";
        }
        EXPECT_EQ(EntryNames(folder.path()), targetNames(r));
        EXPECT_EQ(EntryNames(program.path()), std::vector<std::string>{});
    }
    EXPECT_GT(steps, 4) << "the command was never cut short";
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplacementKillPoints, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

// How the other program writes: into the file as it stands, or a new file renamed over it.
enum class GameWrites { InPlace, RenamingOver };

void gameWrite(const fs::path& file, const Bytes& bytes, GameWrites how) {
    if (how == GameWrites::InPlace) {
        const int fd = ::open(file.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        return;
    }
    const fs::path temp = file.parent_path() / "GAME.TMP";
    WriteBytes(temp, bytes);
    ASSERT_EQ(std::rename(temp.c_str(), file.c_str()), 0);
}

class ReplacementRaces : public ::testing::TestWithParam<Replacement> {};

// Another program rewrites a target just before each write step: its bytes always stay, and the
// command either says that program changed that file, with every other target old again, or
// reports success with every other target new.
TEST_P(ReplacementRaces, TheOtherProgramsWriteAlwaysSurvives) {
    const Replacement& r = GetParam();
    for (const TargetFile& raced : r.files) {
        for (const GameWrites how : {GameWrites::InPlace, GameWrites::RenamingOver}) {
            int steps = 0;
            for (int step = 1; step <= 300; ++step) {
                SCOPED_TRACE(raced.name + (how == GameWrites::InPlace ? " in place" : " renamed") +
                             " before write step " + std::to_string(step));
                test::TempFolder folder;
                test::TempFolder program;
                prepare(r, folder.path());
                const fs::path target = folder / raced.name;
                // The game's bytes keep the file's length and differ from both contents.
                const Bytes game = changed(changed(raced.fresh, 2), 5);
                bool refused = false;
                bool reached = false;
                {
                    const test::BeforeWriteStep other(step, [&] { gameWrite(target, game, how); });
                    try {
                        run(r, folder.path(), program.path());
                    } catch (const FileOpenError& e) {
                        EXPECT_EQ(e.problem(), FileProblem::Changed);
                        EXPECT_EQ(e.path(), target);
                        refused = true;
                    }
                    reached = other.ran();
                }
                if (!reached) {
                    EXPECT_FALSE(refused);
                    steps = step - 1;
                    break;
                }
                EXPECT_EQ(ReadBytes(target), game) << "the other program's write was lost";
                for (const TargetFile& file : r.files) {
                    if (file.name != raced.name) {
                        EXPECT_EQ(ReadBytes(folder / file.name), refused ? file.old : file.fresh)
                            << file.name << (refused ? " was not put back" : " was not written");
                    }
                }
                EXPECT_EQ(EntryNames(folder.path()), targetNames(r));
                EXPECT_EQ(EntryNames(program.path()), std::vector<std::string>{});
            }
            EXPECT_GT(steps, 4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplacementRaces, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velk
