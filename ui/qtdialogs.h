#pragma once
// The dialogs seam answered by the desktop: message boxes, file dialogs, the desktop's "open"
// (whose failure it reports itself, naming the file) and the editor's own help window.
#include "dialogs.h"

#include <QObject>
#include <QSize>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace velk::ui {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    ~QtDialogs() override;
    void setOwner(QWidget* owner) { owner_ = owner; }

    Answer message(Kind kind, const QString& text, Buttons buttons) override;
    int choose(Kind kind, const QString& text, const QStringList& answers) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    void openDocument(const QString& path) override;
    void showHelp(const QString& path) override;

private:
    struct Choice {
        QString caption;
        int role; // QMessageBox::ButtonRole
    };
    // The index of the button chosen; closing the box chooses the last.
    int ask(Kind kind, const QString& text, const std::vector<Choice>& choices, int startsOn);
    static constexpr int kOpenerMissing = -2;
    // Tells the user that the desktop could not open `path`; `code` is the opener's exit code,
    // -1 when it crashed, kOpenerMissing when it could not be started.
    void reportNotOpened(const QString& path, int code);

    QWidget* owner_;
    std::optional<QSize> fileDialogSize_; // as the user left the last file dialog of this run
    std::unique_ptr<QObject> openers_ = std::make_unique<QObject>(); // the running openers
};

// "desc|pattern|desc|pattern" as the file dialog's filters, patterns matched in any letter case.
QStringList FileDialogFilters(const QString& filter);

} // namespace velk::ui
