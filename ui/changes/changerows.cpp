#include "changerows.h"

#include "textedge.h"

namespace velk::ui {

namespace {

// The files an Apply of the plan stores when its question is answered Yes: none while a value
// cannot be stored; all but the save while a field is empty; else all of them.
bool stores(const WritePlan& plan, const FilePlan& file, const std::filesystem::path& save) {
    if (plan.refuses(Refusal::Unstorable)) {
        return false;
    }
    return file.path != save || !plan.refuses(Refusal::Empty);
}

void addChanges(const FilePlan& file, const std::vector<std::uint8_t>& content, ChangeRows& rows) {
    for (const PlannedByte& byte : file.bytes) {
        const std::optional<std::uint8_t> now =
            byte.offset < content.size() ? std::optional(content[byte.offset]) : std::nullopt;
        if (now != byte.value) {
            rows.changes.push_back({fromPath(file.path.filename()), fromStd(byte.field),
                                    byte.offset, now, byte.value});
        }
    }
}

} // namespace

ChangeRows ChangeRowsOf(const WritePlan& plan, const ShownSave& shown) {
    ChangeRows rows;
    for (const RefusedValue& refused : plan.refused) {
        rows.notes.push_back({fromStd(refused.field), fromStd(refused.reason)});
    }
    for (const std::string& field : plan.overLimit) {
        rows.notes.push_back({fromStd(field),
                              QStringLiteral("최대치를 넘습니다 (적용할 때 저장할지 묻습니다)"),
                              false});
    }
    for (const FilePlan& file : plan.files) {
        if (stores(plan, file, shown.savePath)) {
            addChanges(file,
                       file.path == shown.commonFile ? shown.commonContent : shown.saveContent,
                       rows);
        }
    }
    return rows;
}

} // namespace velk::ui
