// The kernel's notices of a change to a file read: every way another program can change what the
// name holds is noticed; a file beside it is not.
#include "changenotices.h"
#include "fixture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::WriteBytes;

class ChangeNoticesTest : public ::testing::Test {
public: // the cases of a table change the files
    ChangeNoticesTest() {
        WriteBytes(save(), test::Bytes(64, 7));
        WriteBytes(beside(), test::Bytes(64, 7));
    }
    fs::path save() const { return folder / "SV00D.E5S"; }
    fs::path beside() const { return folder / "SV00E.E5S"; }

    test::TempFolder folder;
    ChangeNotices notices;
};

TEST_F(ChangeNoticesTest, EveryChangeToTheNameIsNoticed) {
    const struct {
        const char* what;
        std::function<void(const ChangeNoticesTest&)> change;
    } cases[] = {
        {"written in place", [](const auto& t) { WriteBytes(t.save(), test::Bytes(64, 8)); }},
        {"rewritten with the same bytes",
         [](const auto& t) { WriteBytes(t.save(), test::Bytes(64, 7)); }},
        {"another file renamed over it",
         [](const auto& t) {
             WriteBytes(t.folder / "new", test::Bytes(64, 8));
             fs::rename(t.folder / "new", t.save());
         }},
        {"removed", [](const auto& t) { fs::remove(t.save()); }},
        {"made read-only", [](const auto& t) { ::chmod(t.save().c_str(), 0444); }},
    };
    for (const auto& c : cases) {
        WriteBytes(save(), test::Bytes(64, 7));
        notices.watch(save());
        EXPECT_TRUE(notices.quietSince(save())) << c.what;
        WriteBytes(beside(), test::Bytes(64, 9));
        EXPECT_TRUE(notices.quietSince(save())) << c.what << ": a file beside it changed";
        c.change(*this);
        EXPECT_FALSE(notices.quietSince(save())) << c.what;
        EXPECT_FALSE(notices.quietSince(save())) << c.what << ": asked again";
        ::chmod(save().c_str(), 0644);
    }
}

TEST_F(ChangeNoticesTest, OnlyAWatchedFileIsQuiet) {
    EXPECT_FALSE(notices.quietSince(save()));
    notices.watch(save());
    notices.watch(beside());
    notices.forget(save());
    EXPECT_FALSE(notices.quietSince(save()));
    // The folder's watch, which both shared, still tells of the other.
    WriteBytes(folder / "new", test::Bytes(64, 8));
    fs::rename(folder / "new", beside());
    EXPECT_FALSE(notices.quietSince(beside()));
}

} // namespace
} // namespace velk
