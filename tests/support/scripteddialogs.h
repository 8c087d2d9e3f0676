#pragma once
// The dialogs seam answered by a script: each expected prompt, in order, with its exact text and
// the answer to give. A prompt nobody expected, or one that differs from the next expectation,
// fails the test naming its text and is answered Cancel (No, or OK, where there is no Cancel).
#include "dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velk::test {

class ScriptedDialogs : public ui::Dialogs {
public:
    // `whileAsked` runs while the box is open, before it is answered: a file locked or changed
    // behind the editor's back in the middle of a command.
    void expectMessage(Kind kind, const QString& text, Buttons buttons, Answer answer,
                       std::function<void()> whileAsked = {});
    // A question with answers of its own: the captions exactly these, answered by `chosen`.
    void expectChoice(Kind kind, const QString& text, const QStringList& answers, int chosen);
    void expectOpenFile(std::optional<QString> answer);
    // The path a save dialog is answered with; one without an extension gets the request's
    // default extension, as the desktop's dialog does.
    void expectSaveFile(std::optional<QString> answer);

    Answer message(Kind kind, const QString& text, Buttons buttons) override;
    int choose(Kind kind, const QString& text, const QStringList& answers) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    void openDocument(const QString& path) override;
    void showHelp(const QString& path) override;

    // What was asked and shown, in order.
    const QStringList& messagesShown() const { return messagesShown_; }
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }
    const QStringList& documentsOpened() const { return documentsOpened_; }
    const QStringList& helpShown() const { return helpShown_; }

    // Every expected prompt has been asked (for prompts that come through the event loop).
    bool allAsked() const { return expected_.empty(); }
    // Fails for every expected prompt that was not asked, and forgets them.
    void verifyDone();

private:
    enum class Call { Message, Choice, OpenFile, SaveFile };
    struct Expectation {
        Call call;
        Kind kind = Kind::Information;
        QString text;
        Buttons buttons = Buttons::Ok;
        Answer answer = Answer::Ok;
        bool choosesFile = false; // a file dialog's answer: the path, or cancelled
        QString path;
        std::function<void()> whileAsked;
        QStringList answers{}; // a choice's captions
        int chosen = 0;
    };

    std::optional<QString> fileDialog(Call call, const FileRequest& request);
    static const char* nameOf(Call call);
    static std::string describeExpectation(const Expectation& e);
    std::optional<Expectation> takeNext(const std::string& asked);

    std::deque<Expectation> expected_;
    QStringList messagesShown_;
    std::vector<FileRequest> fileRequests_;
    QStringList documentsOpened_;
    QStringList helpShown_;
};

} // namespace velk::test
