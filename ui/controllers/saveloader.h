#pragma once
// Loading the shown save into the window: the general fields, the stage with its chapter title
// and manual section, the officer on screen and the common file. Loading never writes and always
// ends with no edit pending; a file that cannot be opened changes nothing on screen.
#include "editor.h"

#include <filesystem>

namespace velk::ui {

class SaveLoader {
public:
    explicit SaveLoader(const Editor& editor) : e_(editor) {}

    // An open: the save at `path`, shown with `folder`, for the officer the roster selects.
    bool loadFrom(const std::filesystem::path& path, const std::filesystem::path& folder);
    bool loadShown();       // the save on screen again; false: it could not be opened
    void showLoadedAgain(); // the save the command has just read, shown again without a read
    // The save on screen and its common file again after the files changed under the screen,
    // the edits dropped and the officer on screen kept.
    void reloadShown();
    // The same, with the edits on screen put back over what the game wrote; they stay pending.
    void reloadKeepingEdits();
    bool readCommonFlags(); // false: the common file could not be read (reported)
    void showSaveHeader();  // a header that cannot be read leaves the panels as they are
    void loadManualOrReport();
    bool manualFileExists() const;
    // Previous stays off at the first section and next at the last.
    void applySectionBounds(int section) const;

private:
    bool saveKeptItsLength(); // false: told the user, the screen stays
    void showLoaded(int officer, const LoadedSave& loaded);
    void readOfficerRecord(int officer, const OfficerFields& fields);
    void showStage(int stage);
    void setChapterTitle(int stage);
    void enableEditing();
    void enableManual();

    const Editor& e_;
};

} // namespace velk::ui
