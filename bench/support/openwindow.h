#pragma once
// The window of the benchmarks, opened on a save in a program folder of its own.
#include "answeringdialogs.h"
#include "fixture.h"
#include "mainwindow.h"
#include "namedcontrols.h"
#include "names.h"
#include "settings.h"

#include <QAction>
#include <QTabWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace velk::bench {

// A program folder with a save at the stage, its common file, the settings and a manual (as
// stored), and the window opened on slot 1 in it, showing the manual page.
class OpenWindow {
public:
    OpenWindow(const std::string& storedManual, int stage) {
        const std::filesystem::path saves = folder_ / "saves";
        std::filesystem::create_directories(saves);
        velk::test::SaveBuilder save;
        for (int i = 0; i < 219; ++i) {
            save.plainOfficer(i);
        }
        save.stage(static_cast<std::uint8_t>(stage)).writeTo(saves / velk::SlotFileName(1));
        velk::test::WriteBytes(saves / std::string(velk::kCommonFileName),
                               velk::test::CommonFileBytes());
        velk::test::WriteBytes(folder_ / "VELK.MNU",
                               velk::test::Bytes(storedManual.begin(), storedManual.end()));
        velk::WriteSettingsFile(folder_ / std::string(velk::kSettingsFileName),
                                {folder_.path().string(), saves.string()});
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        form_ = std::make_unique<velk::ui::MainWindow>(dialogs_);
        form_->show();
        velk::named::menuItem(*form_, QStringLiteral("N11"))->trigger();
        velk::named::pageControl(*form_)->setCurrentIndex(2);
    }
    ~OpenWindow() {
        form_.reset();
        std::filesystem::current_path(previous_);
    }
    velk::ui::MainWindow& form() { return *form_; }
    std::filesystem::path manual() const { return folder_ / "VELK.MNU"; }

private:
    velk::test::TempFolder folder_;
    std::filesystem::path previous_;
    AnsweringDialogs dialogs_;
    std::unique_ptr<velk::ui::MainWindow> form_;
};

} // namespace velk::bench
