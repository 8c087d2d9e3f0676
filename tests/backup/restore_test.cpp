// Which files a chosen backup goes back to: a single file to the open save, a safety copy to the
// file it copies, a file of a numbered folder to the slot's files the folder holds.
#include "errors.h"
#include "fixture.h"
#include "restore.h"
#include "safetycopy.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;
using test::TempFolder;
using test::WriteBytes;

class PlanRestoreTest : public ::testing::Test {
protected:
    PlanRestoreTest() : saves(folder / "saves"), program(folder / "program") {
        std::filesystem::create_directories(saves);
        std::filesystem::create_directories(program / "2");
        std::filesystem::create_directories(program / std::string(kSafetyFolderName));
        for (const char* name : {"SV03D.E5S", "SV03E.E5S", "SVCMN.E5S"}) {
            WriteBytes(saves / name, {0});
        }
        WriteBytes(program / "2" / "sv03d.e5s", {1});
        WriteBytes(program / "2" / "SV03S.E5S", {2});
        WriteBytes(program / "SV03D.VBK", {3});
    }
    RestorePlan plan(const std::filesystem::path& chosen) const {
        return PlanRestore(program, chosen, saves / "SV03D.E5S", saves / "SVCMN.E5S");
    }
    std::filesystem::path copy(const char* name) const {
        return program / std::string(kSafetyFolderName) /
               SafetyCopyName(name, {2026, 1, 2, 3, 4, 5});
    }

    TempFolder folder;
    std::filesystem::path saves;
    std::filesystem::path program;
};

TEST_F(PlanRestoreTest, EachKindOfSourceGoesBackToItsFiles) {
    struct Case {
        const char* what;
        std::filesystem::path chosen;
        RestoreSource kind;
        std::vector<RestoreStep> steps;
    };
    const Case cases[] = {
        {"basic backup",
         program / "SV03D.VBK",
         RestoreSource::Single,
         {{program / "SV03D.VBK", saves / "SV03D.E5S"}}},
        {"safety copy of the save",
         copy("SV03D.E5S"),
         RestoreSource::SafetyCopy,
         {{copy("SV03D.E5S"), saves / "SV03D.E5S"}}},
        {"safety copy of the common file",
         copy("svcmn.e5s"),
         RestoreSource::SafetyCopy,
         {{copy("svcmn.e5s"), saves / "SVCMN.E5S"}}},
        // The folder's files in any letter case; a companion it lacks stays as it is, and a
        // companion missing beside the save gets its canonical name.
        {"numbered folder",
         program / "2" / "SV03S.E5S",
         RestoreSource::Folder,
         {{program / "2" / "sv03d.e5s", saves / "SV03D.E5S"},
          {program / "2" / "SV03S.E5S", saves / "SV03S.E5S"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestorePlan planned = plan(c.chosen);
        EXPECT_TRUE(planned.problem.empty()) << planned.problem;
        EXPECT_EQ(planned.kind, c.kind);
        ASSERT_EQ(planned.steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(planned.steps[i].source, c.steps[i].source);
            EXPECT_EQ(planned.steps[i].target, c.steps[i].target);
        }
    }
}

TEST_F(PlanRestoreTest, SourcesThatGiveNothingBackSaySo) {
    std::filesystem::create_directories(program / "3");
    WriteBytes(program / "3" / "SV03E.E5S", {4});
    const std::filesystem::path chosen[] = {copy("SV05D.E5S"), program / "3" / "SV03E.E5S",
                                            saves / "SV03D.E5S"};
    for (const std::filesystem::path& file : chosen) {
        const RestorePlan planned = plan(file);
        EXPECT_FALSE(planned.problem.empty()) << file;
        EXPECT_TRUE(planned.steps.empty()) << file;
    }
}

// Each source with what it puts back and what its target holds now; a companion the save folder
// lacks is made, while a target that is no regular file, or a save source no open would take,
// stops the whole restore naming it.
TEST_F(PlanRestoreTest, ReadsWhatEachStepPutsBackAndRefusesWhatAnOpenWouldNot) {
    const std::vector<RestoreContent> contents = ReadRestore(plan(program / "2" / "SV03S.E5S"));
    ASSERT_EQ(contents.size(), 2U);
    EXPECT_EQ(contents[0].restored, (Bytes{1}));
    EXPECT_EQ(contents[0].current, (Bytes{0}));
    EXPECT_EQ(contents[1].step.replaces, RestoreTarget::Companion);
    EXPECT_EQ(contents[1].restored, (Bytes{2}));
    EXPECT_FALSE(contents[1].current.has_value());

    WriteBytes(program / "EMPTY.VBK", {});
    std::filesystem::create_directory(saves / "SV03S.E5S");
    const struct {
        const char* what;
        std::filesystem::path chosen;
        std::filesystem::path named;
        FileProblem problem;
    } refused[] = {
        {"empty source", program / "EMPTY.VBK", program / "EMPTY.VBK", FileProblem::Empty},
        {"folder as a companion", program / "2" / "SV03D.E5S", saves / "SV03S.E5S",
         FileProblem::NotRegular},
    };
    for (const auto& c : refused) {
        try {
            ReadRestore(plan(c.chosen));
            ADD_FAILURE() << c.what;
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.path(), c.named) << c.what;
            EXPECT_EQ(e.problem(), c.problem) << c.what;
        }
    }
}

} // namespace
} // namespace velk
