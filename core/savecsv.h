#pragma once
// A save and its common file as a table that spreadsheet programs open in Korean and that two
// exports of two saves diff line by line: UTF-8 with a byte order mark, one row per field, with
// the columns 구분, 장수, 항목, 값, 위치.
#include "savefields.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velk {

std::string FieldsCsv(const std::vector<DecodedField>& fields);

// The save at `savePath` with the common file of its folder, when there is one, read from disk.
// Throws FileOpenError naming the file that cannot be read.
std::string ExportSaveCsv(const std::filesystem::path& savePath);

// Whether `out` names the save or the common file the export reads (also through another path
// or a link): an export there would replace the game's file with the table.
bool ExportWouldReplaceItsSource(const std::filesystem::path& savePath,
                                 const std::filesystem::path& out);

} // namespace velk
