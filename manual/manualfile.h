#pragma once
// The manual file "VELK.MNU": its bytes are the text's bytes in reverse order. It is read whole
// and reversed in memory, and written whole in one pass; a write lands all or nothing.
#include "manualdocument.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace velk {

inline constexpr std::string_view kManualTempFileName = "MANUAL.TMP";
// A manual larger than this is refused: it would only be a wrong file under the manual's name.
inline constexpr std::uintmax_t kManualSizeLimit = 64u << 20;

// Told the bytes moved so far and the bytes to move: first (0, total), then in about a hundred
// steps, always ending at (total, total).
using ManualProgress = std::function<void(std::size_t done, std::size_t total)>;

// The file's bytes reversed, followed by one CR LF. Throws FileOpenError naming the file when it
// cannot be opened or read, is not a regular file or is larger than kManualSizeLimit.
ManualDocument LoadManual(const std::filesystem::path& manualFile,
                          const ManualProgress& progress = {});

// Writes the document back: a last empty line loses its CR LF, "MANUAL.TMP" beside the manual
// holds the text in reading order while the reversed bytes go to a new file beside the manual,
// which is flushed and renamed over it; "MANUAL.TMP" is deleted once the rename succeeded.
// Throws FileOpenError naming the file that could not be written; the manual file then keeps its
// old bytes and "MANUAL.TMP" is kept.
void SaveManual(const std::filesystem::path& manualFile, const ManualDocument& document,
                const ManualProgress& progress = {});

// The text SaveManual stores (in reading order).
std::string_view ManualTextToStore(const ManualDocument& document);

// Writes `bytes` to a new file beside `target`, flushes it and renames it over `target`, which
// keeps its permissions. Throws FileWriteError naming `target`; `target` is then unchanged.
void ReplaceFileWith(const std::filesystem::path& target, std::string_view bytes);

} // namespace velk
