/*
 * Tests three naming helpers against fixed case tables: the proposed basic-backup name, the two
 * companion names derived from a main save file, and the three names a full backup gives a slot's
 * files. Each expectation streams its input, so a failure names its case.
 */
#include "backupnames.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Each expected name swaps the last three characters for "VBK", counted as characters rather than
// bytes, so "AB" becomes plain "VBK".
TEST(BackupNames, TheProposedCopyEndsInVbk) {
    const struct {
        const char* savePath;
        const char* proposed;
    } cases[] = {
        {"/home/a/saves/SV03D.E5S", "/home/a/saves/SV03D.VBK"},
        {"/home/a/saves/sv00d.e5s", "/home/a/saves/sv00d.VBK"},
        {"/p/SV07D.VBK", "/p/SV07D.VBK"}, // an opened copy proposes itself
        {"/p/BACKUP.VBK", "/p/BACKUP.VBK"},
        {"/p/세이브.저장됨", "/p/세이브.VBK"}, // characters, not bytes
        {"AB", "VBK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProposedBackupName(c.savePath), c.proposed) << c.savePath;
    }
}

// "E.E5S" and "S.E5S" replace the last five characters, so "SV03D.E5S" keeps "SV03"; "A.B",
// shorter than five characters, keeps nothing.
TEST(BackupNames, CompanionsReplaceTheLastFiveCharacters) {
    const struct {
        const char* mainFile;
        const char* first;
        const char* second;
    } cases[] = {
        {"SV00D.E5S", "SV00E.E5S", "SV00S.E5S"},
        {"SV03D.E5S", "SV03E.E5S", "SV03S.E5S"},
        {"SV09D.E5S", "SV09E.E5S", "SV09S.E5S"},
        {"BACKUP.VBK", "BACKUE.E5S", "BACKUS.E5S"},
        {"세이브D.E5S", "세이브E.E5S", "세이브S.E5S"},
        {"가나다라마바", "가E.E5S", "가S.E5S"},
        {"A.B", "E.E5S", "S.E5S"},
    };
    for (const auto& c : cases) {
        const auto names = CompanionNames(c.mainFile);
        EXPECT_EQ(names[0], c.first) << c.mainFile;
        EXPECT_EQ(names[1], c.second) << c.mainFile;
    }
}

// The copies take the names the window shows, in capitals, whatever the files' spelling on disk.
TEST(BackupNames, AFullBackupNamesTheSlotsFilesFromTheShownName) {
    // An SVnnD.VBK shown name maps back to .E5S names, while "backup.vbk" keeps its own VBK name
    // before companions are derived.
    const struct {
        const char* shown;
        std::array<std::string, 3> names;
    } cases[] = {
        {"SV03D.E5S", {"SV03D.E5S", "SV03E.E5S", "SV03S.E5S"}},
        {"sv02d.e5s", {"SV02D.E5S", "SV02E.E5S", "SV02S.E5S"}},
        {"SV07D.VBK", {"SV07D.E5S", "SV07E.E5S", "SV07S.E5S"}}, // a copy of slot 8
        {"backup.vbk", {"BACKUP.VBK", "BACKUE.E5S", "BACKUS.E5S"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FullBackupNames(c.shown), c.names) << c.shown;
    }
}

} // namespace
} // namespace velk
