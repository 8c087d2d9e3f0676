// The one writer, on any content and either link rule: the file then holds exactly the content,
// the reader gives it back, and nothing of the writer's own is left beside it.
#include "fileaccess.h"
#include "filewriter.h"
#include "fuzzfile.h"

#include <filesystem>

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto file = fuzz::ScratchFile("SETTINGS.INI");
    const Links links = (data[0] & 1) != 0 ? Links::Replace : Links::Follow;
    const fuzz::Bytes content(data + 1, data + size);
    WriteWholeFile(file, content, links);
    FUZZ_CHECK(ReadFileBytes(file, kSettingsFileCap) == content);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        FUZZ_CHECK(entry.path() == file);
        ++entries;
    }
    FUZZ_CHECK(entries == 1);
    return 0;
}
