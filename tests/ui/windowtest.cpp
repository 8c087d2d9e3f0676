/*
 * Runs each window test in a fresh temporary working folder, restored by the destructor; the
 * window is made on first use and destroyed in TearDown before the scripted dialogs are checked.
 */
#include "windowtest.h"

#include <QTest>

namespace velk::test {

WindowTest::WindowTest() : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
    programFolder_ = std::filesystem::current_path();
}

WindowTest::~WindowTest() {
    std::filesystem::current_path(previousFolder_);
}

void WindowTest::TearDown() {
    // Destroyed first so that any question asked while the window closes is also checked by
    // verifyDone.
    form_.reset();
    dialogs.verifyDone();
}

ui::MainWindow& WindowTest::form() {
    if (!form_) {
        form_ = std::make_unique<ui::MainWindow>(dialogs);
    }
    return *form_;
}

ui::MainWindow& WindowTest::shownForm() {
    ui::MainWindow& window = form();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
}

} // namespace velk::test
