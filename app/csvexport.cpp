/*
 * Runs the command-line CSV export before any window exists. When the second argument is the
 * export option, it checks the argument count and warns when the save's length differs from
 * save::kFileSize. It refuses an output that ExportWouldReplaceItsSource reports, then writes
 * ExportSaveCsv's text to the named file or to standard output. Every message goes to standard
 * error through say, and a FileOpenError ends in a failure exit.
 */
#include "csvexport.h"

#include "errors.h"
#include "filewriter.h"
#include "fsutil.h"
#include "savecsv.h"
#include "savelayout.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace velk {

namespace {

constexpr std::string_view kOption = "--export-csv";
constexpr int kUsageError = 2;

// The program's messages break lines as LF CR; a terminal wants LF alone.
void say(std::string text) {
    // Keeps the LF and erases the CR after it, so "a\n\rb" becomes "a\nb"; the search starts over
    // each time until no pair is left.
    for (std::size_t at; (at = text.find("\n\r")) != std::string::npos;) {
        text.erase(at + 1, 1);
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool writeToStandardOutput(const std::string& csv) {
    return std::fwrite(csv.data(), 1, csv.size(), stdout) == csv.size() && std::fflush(stdout) == 0;
}

} // namespace

std::optional<int> RunCsvExportCommand(int argc, char* argv[]) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    // Returning nothing tells main the arguments are not the export's, so the window starts
    // instead.
    if (args.size() < 2 || args[1] != kOption) {
        return std::nullopt;
    }
    // The program name, option and save make 3 arguments and an output name makes 4; any other
    // count exits with 2.
    if (args.size() < 3 || args.size() > 4) {
        say("사용법: velk --export-csv 세이브파일 [출력파일]\n\r"
            "출력파일이 없거나 - 이면 표준 출력에 씁니다");
        return kUsageError;
    }
    const std::filesystem::path save = args[2];
    const std::string out = args.size() == 4 ? args[3] : "-";
    try {
        // As the window does on opening: a save of another size is exported with a warning.
        const auto length = fileLength(save);
        // An unknown length gives no warning, and a wrong one only warns: the export goes on
        // either way.
        if (length && *length != save::kFileSize) {
            say(save.string() + "\n\r파일 크기가 맞지 않습니다. 세이브 파일이 손상되었을 가능성이 "
                                "있습니다");
        }
        if (out != "-" && ExportWouldReplaceItsSource(save, out)) {
            say(out + "\n\r내보낼 세이브 파일이나 보물도감 파일입니다. 내보내지 않았습니다");
            return EXIT_FAILURE;
        }
        const std::string csv = ExportSaveCsv(save);
        if (out != "-") {
            WriteWholeFile(out, csv);
        } else if (!writeToStandardOutput(csv)) {
            say("세이브 내용을 CSV로 내보내지 못했습니다\n\r표준 출력에 쓰지 못했습니다");
            return EXIT_FAILURE;
        }
    } catch (const FileOpenError& e) {
        say("세이브 내용을 CSV로 내보내지 못했습니다\n\r" + std::string(e.what()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace velk
