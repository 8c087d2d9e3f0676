#pragma once
// The seam through which the windows ask the user anything: message boxes, file dialogs, the
// desktop's "open" and the help viewer. Production uses QtDialogs; tests use ScriptedDialogs.
#include <QString>
#include <QStringList>
#include <optional>

namespace velk::ui {

class Dialogs {
public:
    enum class Kind { Information, Warning, Confirmation, Error };
    // A box starts on its first button, so that Enter answers it; a question whose Yes replaces
    // files starts on No instead (YesNoDefaultNo), so that a hurried Enter changes nothing.
    enum class Buttons { Ok, YesNo, YesNoCancel, YesCancel, YesNoDefaultNo };
    enum class Answer { Ok, Yes, No, Cancel };

    struct FileRequest {
        QString title;
        QString filter;        // description|pattern pairs: "desc|*.X|desc2|*.Y"
        int filterIndex = 0;   // the file type chosen first
        QString initialFolder; // empty: the dialog's own choice (see startInWorkingFolder)
        QString fileName;      // initial file name or path
        QString defaultSuffix;
        bool startInWorkingFolder = false; // with no initial folder, start in the working folder
        bool mustExist = false;
        bool askBeforeReplacing = false; // a save dialog asks before replacing a file
    };

    virtual ~Dialogs() = default;

    // Texts are the program's own, with the line break written as LF CR; closing the box without
    // a choice answers Cancel, or No where there is no Cancel.
    virtual Answer message(Kind kind, const QString& text, Buttons buttons) = 0;
    // A question whose answers carry captions of their own, exactly as given: the index of the
    // one chosen. The box starts on the first; closing it answers the last.
    virtual int choose(Kind kind, const QString& text, const QStringList& answers) = 0;
    virtual std::optional<QString> openFile(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest& request) = 0;
    // The desktop's "open with the associated program" for a file.
    virtual void openDocument(const QString& path) = 0;
    virtual void showHelp(const QString& path) = 0;
};

} // namespace velk::ui
