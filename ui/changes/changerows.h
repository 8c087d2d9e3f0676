#pragma once
// The rows of the change list, taken from the write plan Apply executes and the files as the
// editor last read or wrote them: each planned byte that differs from the byte there, the values
// Apply would refuse with their reasons, and the fields over their limit that Apply asks about.
#include "shownsave.h"
#include "writeplan.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace velk::ui {

struct ChangeRow {
    QString file;                       // the file's name
    QString field;                      // its label: "소지금", "조조 HP"
    std::size_t offset = 0;             // in the file
    std::optional<std::uint8_t> onDisk; // nothing where the file is shorter (it grows)
    std::uint8_t after = 0;             // the byte Apply writes
};

struct NoteRow {
    QString field;
    QString text;
    bool refused = true; // Apply would refuse it; otherwise Apply asks about it
};

struct ChangeRows {
    std::vector<ChangeRow> changes;
    std::vector<NoteRow> notes;
};

// `shown` names the plan's save, which an empty field keeps from being written, and holds what
// each file held when last read or written: Apply goes on only while the disk still holds that.
ChangeRows ChangeRowsOf(const WritePlan& plan, const ShownSave& shown);

} // namespace velk::ui
