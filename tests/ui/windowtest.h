#pragma once
// Each window test runs in a fresh program folder, which is the working folder while it runs,
// as it is when the editor starts; the working folder is restored afterwards.
#include "fixture.h"
#include "scripteddialogs.h"
#include "velkU.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace velk::test {

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
    void TearDown() override;

    // The window, created on first use so that a case can put files in the program folder first.
    ui::TForm1& form();
    // The window, shown, for cases that move the mouse or look at geometry.
    ui::TForm1& shownForm();
    const std::filesystem::path& programFolder() const { return programFolder_; }

    ScriptedDialogs dialogs;

private:
    TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::filesystem::path programFolder_;
    std::unique_ptr<ui::TForm1> form_;
};

} // namespace velk::test

// Korean texts in failure messages, readable.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
