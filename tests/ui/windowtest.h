#pragma once
// Each window test runs in a fresh program folder, which is the working folder while it runs,
// as it is when the editor starts; the working folder is restored afterwards.
#include "fixture.h"
#include "mainwindow.h"
#include "namedcontrols.h"
#include "scripteddialogs.h"

#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace velk::test {

using ui::Dialogs;
using ui::MainWindow;
using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;
using Kind = Dialogs::Kind;

// The program's texts, written in the tests as UTF-8.
inline QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
    void TearDown() override;

    // The window, created on first use so that a case can put files in the program folder first.
    ui::MainWindow& form();
    // The window, shown, for cases that move the mouse or look at geometry.
    ui::MainWindow& shownForm();
    const std::filesystem::path& programFolder() const { return programFolder_; }

    ScriptedDialogs dialogs;

private:
    TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::filesystem::path programFolder_;
    std::unique_ptr<ui::MainWindow> form_;
};

} // namespace velk::test

// Korean texts in failure messages, readable.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
