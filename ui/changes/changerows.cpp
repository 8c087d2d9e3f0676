#include "changerows.h"

#include "textedge.h"

#include <algorithm>
#include <utility>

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

// The general fields, the endings with the catalogue, and the officer: screenOrder's places.
constexpr int kPlacesOnScreen = 3;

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

ChangeRows ChangeRowsOf(WritePlan&& plan, const std::filesystem::path& save,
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
    struct Stored {
        FilePlan* file;
        QString name;
    };
    std::vector<Stored> stored;
    std::size_t count = 0;
    for (FilePlan& file : plan.files) {
        if (stores(plan, file, save)) {
            stored.push_back({&file, fromPath(file.path.filename())});
            count += file.changes.size();
        }
    }
    rows.changes.reserve(count);
    // One pass per place on screen keeps the plan's order within each, with nothing to sort.
    for (int order = 0; order < kPlacesOnScreen; ++order) {
        for (const auto& [file, name] : stored) {
            for (FieldChange& change : file->changes) {
                if (screenOrder(change.group) == order) {
                    rows.changes.push_back(
                        {name, fromStd(change.label), fromStd(change.now), fromStd(change.after),
                         std::ranges::find(conflicts, change.label) != conflicts.end(),
                         std::move(change.bytes)});
                }
            }
        }
    }
    return rows;
}

} // namespace velk::ui
