#pragma once
// Edits kept across a save the game wrote under them: the files as the game left them, with the
// values the user changed on screen put back on top. A field the game changed too is a conflict,
// which Apply asks about before it writes.
#include "commonfile.h"
#include "fileaccess.h"
#include "generalfields.h"
#include "officer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velk {

// What an Apply takes from the screen; the session adds the files and the officer it shows.
struct ApplyValues {
    GeneralFields general;
    OfficerFields officer;
    std::array<bool, 3> endings{};
    CatalogueAction catalogue = CatalogueAction::Keep;
};

struct RebasedEdits {
    GeneralFields general;                // the save the game wrote, with the user's values
    std::optional<OfficerFields> officer; // the officer on screen, the same way
    std::array<bool, 3> endings{};
    CatalogueAction catalogue = CatalogueAction::Keep;
    std::vector<int> carriedEdits;      // the EditN that hold the user's value again
    std::vector<std::string> conflicts; // the fields the game changed to another value too
};

struct FileVersions {
    FileBytes before; // as the editor read it, and the user edited from
    FileBytes now;    // as the game wrote it
};

// A field counts as the user's when its value on screen differs from the one read before; it
// keeps the user's value. Every other field takes the game's. `officer` < 0 carries no officer
// fields; without `common` the endings and the catalogue are left as the screen has them.
RebasedEdits RebaseEdits(const ApplyValues& screen, int officer, FileVersions save,
                         const std::optional<FileVersions>& common);

} // namespace velk
