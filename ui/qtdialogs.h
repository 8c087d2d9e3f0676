#pragma once
// The dialogs seam answered by the desktop: message boxes, file dialogs, the desktop's "open"
// and the editor's own help window.
#include "dialogs.h"

class QWidget;

namespace velk::ui {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    Answer message(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    void openDocument(const QString& path) override;
    void showHelp(const QString& path) override;

private:
    QWidget* owner_;
};

// "desc|pattern|desc|pattern" as the file dialog's filters, patterns matched in any letter case.
QStringList FileDialogFilters(const QString& filter);

} // namespace velk::ui
