#pragma once
// `velk --export-csv SAVE [OUT]`: the save and the common file of its folder as CSV, for scripts,
// without a window. OUT "-" or none is standard output.
#include <optional>

namespace velk {

// The exit code when the arguments ask for the export, which has then run; nothing otherwise.
std::optional<int> RunCsvExportCommand(int argc, char* argv[]);

} // namespace velk
