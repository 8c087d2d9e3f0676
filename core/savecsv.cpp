/*
 * Renders decoded save and common-file fields as CSV text: a byte order mark and the header, then
 * one row per field with its kind, the officer for officer fields, the field name, the value and
 * its offsets. ExportSaveCsv reads the save and, when its folder holds a common file found by
 * case-insensitive name, appends that file's fields after the save's. ExportWouldReplaceItsSource
 * checks an output path against both of those inputs.
 */
#include "savecsv.h"

#include "fsutil.h"
#include "names.h"

#include <string_view>

namespace velk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader = "구분,장수,항목,값,위치";
constexpr std::string_view kRowEnd = "\r\n"; // what spreadsheet programs write

// Quoted when it holds a separator, a quote or a line break; quotes doubled.
void appendCell(std::string& csv, std::string_view text) {
    // A value such as 1,200 is written quoted as "1,200", and a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        csv += text;
        return;
    }
    csv += '"';
    for (char c : text) {
        csv += c;
        if (c == '"') {
            csv += '"';
        }
    }
    csv += '"';
}

// General falls through to the return below the switch, which also covers any value outside the
// three.
std::string_view kindOf(FieldGroup group) {
    switch (group) {
    case FieldGroup::General:
        break;
    case FieldGroup::Officer:
        return "장수";
    case FieldGroup::Common:
        return "공통 파일";
    }
    return "일반";
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // The error_code form turns a missing file or a failed check into false instead of an
    // exception.
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

std::string FieldsCsv(const std::vector<DecodedField>& fields) {
    std::string csv = std::string(kByteOrderMark) + std::string(kHeader) + std::string(kRowEnd);
    for (const DecodedField& f : fields) {
        // The officer column stays empty for general and common fields.
        const std::string_view officer = f.group == FieldGroup::Officer ? f.groupName() : "";
        for (std::string_view text :
             {kindOf(f.group), officer, std::string_view(f.name), std::string_view(f.value)}) {
            appendCell(csv, text);
            csv += ',';
        }
        // The offsets cell ends the row, with no comma after it.
        appendCell(csv, OffsetsText(f.offsets));
        csv += kRowEnd;
    }
    return csv;
}

std::string ExportSaveCsv(const std::filesystem::path& savePath) {
    std::vector<DecodedField> fields = DecodeSave(ReadFileBytes(savePath, kGameFileCap));
    if (const auto common = findFileNoCase(savePath.parent_path(), kCommonFileName)) {
        const std::vector<DecodedField> flags =
            DecodeCommonFile(ReadFileBytes(*common, kGameFileCap));
        fields.insert(fields.end(), flags.begin(), flags.end());
    }
    return FieldsCsv(fields);
}

bool ExportWouldReplaceItsSource(const std::filesystem::path& savePath,
                                 const std::filesystem::path& out) {
    const auto common = findFileNoCase(savePath.parent_path(), kCommonFileName);
    return sameFile(savePath, out) || (common && sameFile(*common, out));
}

} // namespace velk
