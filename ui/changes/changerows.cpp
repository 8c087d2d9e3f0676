#include "changerows.h"

#include "textedge.h"

#include <algorithm>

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

// The endings and the catalogue sit on the first page below the general fields.
int screenOrder(FieldGroup group) {
    switch (group) {
    case FieldGroup::General:
        return 0;
    case FieldGroup::Common:
        return 1;
    case FieldGroup::Officer:
        break;
    }
    return 2;
}

} // namespace

ChangeRows ChangeRowsOf(const WritePlan& plan, const std::filesystem::path& save,
                        const std::vector<std::string>& conflicts) {
    ChangeRows rows;
    for (const RefusedValue& refused : plan.refused) {
        rows.notes.push_back({fromStd(refused.field), fromStd(refused.reason)});
    }
    for (const std::string& field : plan.overLimit) {
        rows.notes.push_back({fromStd(field),
                              QStringLiteral("최대치를 넘습니다 (적용할 때 저장할지 묻습니다)"),
                              false});
    }
    std::vector<std::pair<int, ChangeRow>> changes;
    for (const FilePlan& file : plan.files) {
        if (!stores(plan, file, save)) {
            continue;
        }
        const QString name = fromPath(file.path.filename());
        for (const FieldChange& change : file.changes) {
            changes.push_back(
                {screenOrder(change.group),
                 {name, fromStd(change.label), fromStd(change.now), fromStd(change.after),
                  std::ranges::find(conflicts, change.label) != conflicts.end(), change.bytes}});
        }
    }
    std::ranges::stable_sort(changes, {}, &std::pair<int, ChangeRow>::first);
    for (auto& [order, row] : changes) {
        rows.changes.push_back(std::move(row));
    }
    return rows;
}

} // namespace velk::ui
