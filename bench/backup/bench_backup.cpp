// Basic and full backups of a save and of a 64 MiB file, each beside `cp` (and a flush) copying the
// same files to the same places.
#include "backup.h"
#include "backupnames.h"
#include "benchclock.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

// This is passed to posix_spawnp so that cp and sync run with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using velk::bench::medianSeconds;
using velk::bench::report;

// A backup may take up to 1.5 times its cp-and-flush baseline before report marks it OVER.
constexpr double kTarget = 1.5;
// The progress callback ignores both counts, so that progress reporting adds no work to the timed
// backups.
const velk::CopyProgress kQuiet = [](std::uintmax_t, std::uintmax_t) {};

void writeFile(const fs::path& path, std::size_t size) {
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Each value lies in 1..251, so the file holds no zero bytes. For example, i=0 gives 1,
        // i=1 gives 32, and i=9 gives 279%251+1 = 29.
        bytes[i] = static_cast<char>(i * 31 % 251 + 1);
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
}

// A program with its arguments, run as its own process, as a user would run it.
void run(const char* program, const std::vector<fs::path>& arguments) {
    std::vector<std::string> words{program};
    for (const fs::path& argument : arguments) {
        words.push_back(argument.string());
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // A failure to spawn, a failed wait, an abnormal end or a nonzero exit status all throw, so a
    // failed baseline never yields a time.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(program) + " failed");
    }
}

// A backup is on the disk before it takes its name, so the fair baseline is cp followed by a
// flush of what it wrote.
void cpAndFlush(const std::vector<fs::path>& sources, const fs::path& target,
                const std::vector<fs::path>& copies) {
    std::vector<fs::path> arguments = sources;
    arguments.push_back(target);
    run("cp", arguments);
    // Only the files the copy wrote are named, so the flush covers them and not the whole disk.
    run("sync", copies);
}

bool measure(const fs::path& place, const std::string& what, std::size_t size, int runs) {
    const fs::path saves = place / "saves";
    const fs::path program = place / "program";
    fs::create_directories(saves);
    fs::create_directories(program);
    const fs::path save = saves / "SV03D.E5S";
    for (const char* name : {"SV03D.E5S", "SV03E.E5S", "SV03S.E5S"}) {
        writeFile(saves / name, size);
    }
    const fs::path copy = program / "SV03D.VBK";
    // This runs untimed before every run, so each backup and each cp starts with an empty program
    // folder and finds no earlier copy.
    const auto clear = [&] {
        fs::remove_all(program);
        fs::create_directories(program);
    };

    bool within = true;
    const double basic = medianSeconds(
        clear, [&] { velk::BasicBackup(save, copy, kQuiet); }, runs);
    const double basicCp = medianSeconds(
        clear, [&] { cpAndFlush({save}, copy, {copy}); }, runs);
    within &= report("basic backup, " + what, basic, basicCp, kTarget);

    const double full = medianSeconds(
        clear,
        [&] {
            velk::FullBackup(save, program, velk::FullBackupNames(save.filename().string()),
                             kQuiet);
        },
        runs);
    const double fullCp = medianSeconds(
        clear,
        [&] {
            // Making folder "1" is inside the timed work, so the baseline pays for creating the
            // folder just as the full backup does.
            fs::create_directory(program / "1");
            const fs::path folder = program / "1";
            cpAndFlush({save, saves / "SV03E.E5S", saves / "SV03S.E5S"}, folder,
                       {folder / "SV03D.E5S", folder / "SV03E.E5S", folder / "SV03S.E5S"});
        },
        runs);
    within &= report("full backup, " + what, full, fullCp, kTarget);
    // The sample files are removed before the next size is measured.
    fs::remove_all(place);
    return within;
}

} // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "velk-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return 2;
    }
    const fs::path place = pattern;
    // The small save gets 51 runs and the 64 MiB file gets 9; medianSeconds takes the middle run,
    // index 25 or 4.
    bool within = measure(place / "save", "21724-byte save", 21724, 51);
    within &= measure(place / "large", "64 MiB file", std::size_t{64} << 20, 9);
    fs::remove_all(place);
    // The exit status is 0 when every ratio is within its target, 1 when any is over, and 2 when
    // the temporary folder cannot be made.
    return within ? 0 : 1;
}
