#pragma once
// What Apply writes, computed whole from the values on screen before any file is touched: every
// byte of every file with the name of the field it belongs to, and every value that cannot be
// stored with the reason. Apply executes this plan and nothing else; the change list shows it.
#include "commonfile.h"
#include "generalfields.h"
#include "officer.h"
#include "savefields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Everything Apply writes is taken from these: the window gathers them from its controls.
struct ApplyInputs {
    std::filesystem::path savePath; // the save on screen; empty when nothing is loaded
    int officer = -1;               // LoadedOfficer; -1 before the first officer is shown
    GeneralFields general;
    OfficerFields officerFields;
    // The save as the editor last read or wrote it: the values the fields had before. A view of
    // what the caller holds, as the plan is made on every edit while the change list is shown.
    std::span<const std::uint8_t> saveContent;
    struct Common {
        std::filesystem::path path; // the common file the ending controls show
        std::array<bool, 3> endings{};
        CatalogueAction catalogue = CatalogueAction::Keep;
        // The file as the editor last read or wrote it, which the ending boxes were set from;
        // a view, as the save's is.
        std::span<const std::uint8_t> content;
    };
    std::optional<Common> common; // nothing: the common file is left alone
};

struct PlannedByte {
    std::size_t offset;
    std::uint8_t value;
    std::string_view owner; // the officer whose record holds it; empty for the other fields
    std::string_view name;  // the field's own: "소지금", "HP", "보물도감"

    // The field's Korean name with its officer's: "소지금", "조조 HP". Made only when asked for,
    // as the plan is made on every edit while the change list is shown.
    std::string field() const;

    bool operator==(const PlannedByte&) const = default;
};

struct ByteChange {
    std::size_t offset;
    std::optional<std::uint8_t> now; // nothing past the end of the file (it grows)
    std::uint8_t after;

    bool operator==(const ByteChange&) const = default;
};

// A field whose bytes the plan changes, with its value as the window shows it now and after.
struct FieldChange {
    FieldGroup group;
    std::string label; // "소지금", "조조 HP", "보물도감"
    std::string now;   // "1,234", "구리보검", "안 봄"
    std::string after;
    std::vector<ByteChange> bytes; // the bytes that differ, in increasing offset order

    bool operator==(const FieldChange&) const = default;
};

struct FilePlan {
    std::filesystem::path path;
    std::vector<PlannedByte> bytes; // in increasing offset order, each offset once
    // The common file grows to take its catalogue; the save never changes its length.
    bool mayExtend = false;
    // The fields whose bytes differ from the file as last read or written, in the order of
    // their controls; every byte of `bytes` that differs belongs to one of them.
    std::vector<FieldChange> changes{};

    bool operator==(const FilePlan&) const = default;
};

enum class Refusal {
    Unstorable, // a number its bytes cannot hold: nothing at all is written
    Empty,      // an empty field, a text that is not a number or a missing choice: the save is
                // not written (the common file still is)
};

struct RefusedValue {
    std::string field;     // the field's Korean name, with the officer's: "조조 HP"
    std::string_view name; // the field's own: "HP"
    std::string reason;    // in Korean, for the change list
    Refusal kind;
    std::string value{}; // the text refused; empty for a choice
};

struct WritePlan {
    std::vector<FilePlan> files;        // the common file first, then the save
    std::vector<RefusedValue> refused;  // in the order of the fields on screen
    std::vector<std::string> overLimit; // fields over their limit: Apply asks before the save

    bool refuses(Refusal kind) const;
    const FilePlan* file(const std::filesystem::path& path) const;
};

// Plans Apply of the screen, again and again: the change list plans on every edit. An edit
// changes one part of the screen (the general fields, the officer's fields or the common file's
// controls), so a part whose values and file are those of the last plan keeps what was planned
// for it then; every other part is planned anew.
class WritePlanner {
public:
    WritePlan plan(const ApplyInputs& inputs);

private:
    // The bytes of one part in increasing offset order, and the fields whose bytes they change.
    struct Part {
        std::vector<PlannedByte> bytes;
        std::vector<FieldChange> changes;
    };
    struct CommonKey {
        std::filesystem::path path;
        std::array<bool, 3> endings{};
        CatalogueAction catalogue = CatalogueAction::Keep;
        std::vector<std::uint8_t> content;

        // Whether these are the controls and the file content of `common`.
        bool shows(const ApplyInputs::Common& common) const;
    };

    FilePlan savePlan(const ApplyInputs& inputs);
    const FilePlan& commonPlan(const ApplyInputs::Common& common);

    std::vector<std::uint8_t> save_; // the save the kept parts were planned over
    std::optional<GeneralFields> general_;
    Part generalPart_;
    int officer_ = -1;
    std::optional<OfficerFields> officerFields_;
    Part officerPart_;
    std::optional<CommonKey> common_;
    FilePlan commonPlan_;
};

// The bytes of `writes` in increasing offset order, each offset once (a later write wins), each
// under its field's name, of the officer `owner` when it is not empty.
std::vector<PlannedByte> PlannedBytes(const ByteWrites& writes, std::string_view owner = {});

// `content` with the plan's bytes over it, grown with zero bytes where the plan may extend the
// file. Throws FileWriteError naming the file when a byte lies past the end of a file that
// keeps its length.
std::vector<std::uint8_t> PlannedContent(const FilePlan& plan,
                                         const std::vector<std::uint8_t>& content);

// The files of a plan (all of them, or the common file alone when the save is not written)
// replaced together, each only while it still holds what the editor last read or wrote of it,
// `known` (in the same order): every new content is built, written and flushed before the first
// replaces its file, each target is looked at once more just before its replacement, and a
// failure puts back what was replaced. Throws FileOpenError naming the file, with
// FileProblem::Changed when one changed on disk; no file holds new content then. On success
// `known` holds what was stored. The replacement's commit record is kept in `recordFolder`.
void StorePlan(std::span<const FilePlan> files, std::span<std::vector<std::uint8_t>* const> known,
               const std::filesystem::path& recordFolder);

// Throws FileOpenError (FileProblem::Changed) when `file` no longer holds `readBefore`, or when
// it cannot be read.
void RequireUnchanged(const std::filesystem::path& file,
                      const std::vector<std::uint8_t>& readBefore);

} // namespace velk
