// LoadManual, up to the document's lines, and SaveManual against the floor of their work (read
// the file with read(2) and reverse it in place; reverse the text and write it to a new file,
// flushed, since a manual is never written without flushing it before it replaces the old one),
// for manuals of 1 MiB to 50 MiB, and LoadManual's ratio to its floor at 50 MiB against 1 MiB;
// and an officer change, which loads the save and shows the stage's section, with the 4 MiB
// manual against the same with the 4 KiB one. The stage's section is the same in every manual:
// only the rest of the manual grows.
#include "benchclock.h"
#include "cp949.h"
#include "fixture.h"
#include "mainwindow.h"
#include "manual.h"
#include "namedcontrols.h"
#include "openwindow.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using velk::test::TempFolder;

constexpr int kStage = 3; // section 5
constexpr int kRuns = 21;

// Fewer runs of the largest manuals, which take long enough to be steady.
int runsFor(std::size_t bytes) {
    return bytes > (8u << 20) ? 7 : kRuns;
}

// Korean and ASCII lines with style lines between them, like a real walkthrough.
std::string sectionBody(std::size_t bytes) {
    const std::string korean = velk::Utf8ToCp949("적 대장이 앞으로 나오면 모든 부대로 둘러쌉니다.");
    std::string body;
    for (int line = 0; body.size() < bytes; ++line) {
        body += line % 8 == 0 ? "G\r\n" : line % 8 == 4 ? "N\r\n" : "";
        body += (line % 3 == 0 ? std::string("Turn ") + std::to_string(line) : korean) + "\r\n";
    }
    return body;
}

std::string manualOf(std::size_t bytes) {
    const std::string shown = "S05\r\n" + sectionBody(1024) + "E05\r\n";
    const std::size_t rest = bytes > shown.size() ? bytes - shown.size() : 0;
    std::string text;
    for (int n = 0; n < velk::kManualSectionCount; ++n) {
        if (n == 5) {
            text += shown;
            continue;
        }
        char marker[4];
        std::snprintf(marker, sizeof marker, "%02d", n);
        text.append("S").append(marker).append("\r\n").append(sectionBody(rest / 60));
        text.append("E").append(marker).append("\r\n");
    }
    return text;
}

void writeStored(const std::filesystem::path& file, const std::string& text) {
    velk::test::WriteBytes(file, velk::test::Bytes(text.rbegin(), text.rend()));
}

std::string floorLoad(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    std::string text(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
    if (::pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
    ::close(fd);
    std::reverse(text.begin(), text.end());
    return text;
}

void floorSave(const std::filesystem::path& file, const std::string& text) {
    const std::string stored(text.rbegin(), text.rend());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, stored.data(), stored.size()) != static_cast<ssize_t>(stored.size()) ||
        ::fsync(fd) != 0) {
        std::abort();
    }
    ::close(fd);
}

struct LoadFigures {
    bool within;
    double ratio; // LoadManual's time over its floor's
};

LoadFigures benchLoadAndSave(std::size_t bytes, const char* name) {
    const TempFolder folder;
    const std::filesystem::path manual = folder / "VELK.MNU";
    const std::string text = manualOf(bytes);
    writeStored(manual, text);
    std::size_t steps = 0;
    const velk::ManualProgress progress = [&steps](std::size_t, std::size_t) { ++steps; };

    const double load = velk::bench::medianSeconds(
        [&] { velk::LoadManual(manual, progress).lineCount(); }, runsFor(bytes));
    const double loadFloor = velk::bench::medianSeconds([&] { floorLoad(manual); }, runsFor(bytes));
    const velk::ManualDocument document(text);
    const double save = velk::bench::medianSeconds(
        [&] { velk::SaveManual(manual, document, progress); }, runsFor(bytes));
    const std::filesystem::path copy = folder / "COPY.MNU";
    const double saveFloor =
        velk::bench::medianSeconds([&] { floorSave(copy, text); }, runsFor(bytes));
    bool within = velk::bench::report(std::string("LoadManual, ") + name, load, loadFloor, 1.3);
    within &= velk::bench::report(std::string("SaveManual, ") + name, save, saveFloor, 2.0);
    return {within, load / loadFloor};
}

// The median time of an officer change with a manual of the given size.
double officerChange(std::size_t manualBytes) {
    const std::string text = manualOf(manualBytes);
    velk::bench::OpenWindow open(std::string(text.rbegin(), text.rend()), kStage);
    QComboBox* roster = velk::named::combo(open.form(), 1); // found before the clock runs
    int officer = 0;
    return velk::bench::medianSeconds([&] { roster->setCurrentIndex(officer++ % 2 == 0 ? 1 : 2); },
                                      3 * kRuns);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const LoadFigures oneMiB = benchLoadAndSave(1 << 20, "1 MiB");
    bool within = oneMiB.within;
    within &= benchLoadAndSave(10 << 20, "10 MiB").within;
    const LoadFigures fiftyMiB = benchLoadAndSave(50 << 20, "50 MiB");
    within &= fiftyMiB.within;
    // Linear: the time per byte grows no faster than the floor's, whose own grows with the
    // caches a large file no longer fits in.
    within &= velk::bench::report("LoadManual vs floor, 50 MiB vs 1 MiB", fiftyMiB.ratio,
                                  oneMiB.ratio, 1.3, "x");
    const double small = officerChange(4 << 10);
    const double large = officerChange(4 << 20);
    within &= velk::bench::report("Officer change, 4 MiB manual vs 4 KiB", large, small, 1.2);
    return within ? 0 : 1;
}
