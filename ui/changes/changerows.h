#pragma once
// The rows of the change list, taken from the write plan Apply executes: each field whose bytes
// Apply would change, with its value now and after and those bytes, the values Apply would refuse
// with their reasons, and the fields over their limit that Apply asks about.
#include "shownsave.h"
#include "writeplan.h"

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

namespace velk::ui {

struct ChangeRow {
    QString file;  // the file's name
    QString field; // its label: "소지금", "조조 HP"
    QString now;   // as the window shows it: "1,234", "구리보검", "안 봄"
    QString after;
    bool conflict = false; // the game changed it too since the user's edit
    std::vector<ByteChange> bytes;
    bool operator==(const ChangeRow&) const = default;
};

struct NoteRow {
    QString field;
    QString text;
    bool refused = true; // Apply would refuse it; otherwise Apply asks about it
    bool operator==(const NoteRow&) const = default;
};

struct ChangeRows {
    std::vector<ChangeRow> changes;
    std::vector<NoteRow> notes;
};

// `save` is the plan's save, which an empty field keeps from being written; the rows come in the
// order of the fields on screen: the general fields, the endings and the catalogue, the officer.
// The rows take the plan's bytes over.
ChangeRows ChangeRowsOf(WritePlan&& plan, const std::filesystem::path& save,
                        const std::vector<std::string>& conflicts);

} // namespace velk::ui
