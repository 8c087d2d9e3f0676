#pragma once
// Bytes stored into one file the way Apply stores its plan: the file checked against what was
// read, its new content built whole and put in place in one step.
#include "bytewrites.h"
#include "fileaccess.h"
#include "writeplan.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace velk::test {

inline void StorePlanned(const std::filesystem::path& file, const ByteWrites& writes,
                         bool mayExtend = false) {
    const FilePlan plan{file, PlannedBytes(writes), mayExtend};
    std::vector<std::uint8_t> known = ReadFileBytes(file, kGameFileCap);
    std::vector<std::uint8_t>* const knownFiles[] = {&known};
    StorePlan(std::span<const FilePlan>(&plan, 1), knownFiles, file.parent_path());
}

} // namespace velk::test
