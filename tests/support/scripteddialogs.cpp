/*
 * Answers the dialogs interface from a queue of expectations that a test fills in order, and
 * reports each mismatch through GoogleTest. Every prompt first records what was asked, then takes
 * the front expectation through takeNext whether or not it matches. It then compares the call,
 * kind, text, buttons or captions and gives either the scripted answer or a dismissal. The
 * describe helpers turn a prompt or an expectation into the text of a failure. verifyDone reports
 * whatever is still queued at the end of a case.
 */
#include "scripteddialogs.h"

#include <gtest/gtest.h>

namespace velk::test {

namespace {

using Dialogs = ui::Dialogs;

// Error falls out of the switch to the return below, so any value not listed also reads as
// "error".
std::string describe(Dialogs::Kind kind) {
    switch (kind) {
    case Dialogs::Kind::Information:
        return "information";
    case Dialogs::Kind::Warning:
        return "warning";
    case Dialogs::Kind::Confirmation:
        return "confirmation";
    case Dialogs::Kind::Error:
        break;
    }
    return "error";
}

// Likewise YesCancel, and any unlisted value, read as "Yes+Cancel" through the return after the
// switch.
std::string describe(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return "OK";
    case Dialogs::Buttons::YesNo:
        return "Yes+No";
    case Dialogs::Buttons::YesNoDefaultNo:
        return "Yes+No starting on No";
    case Dialogs::Buttons::YesNoCancel:
        return "Yes+No+Cancel";
    case Dialogs::Buttons::YesCancel:
        break;
    }
    return "Yes+Cancel";
}

// What closing the box without a choice answers.
Dialogs::Answer dismissed(Dialogs::Buttons buttons) {
    // Ok has only that one answer, and a box without Cancel is dismissed with No. YesNoCancel,
    // YesCancel and any other value give Cancel.
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return Dialogs::Answer::Ok;
    case Dialogs::Buttons::YesNo:
    case Dialogs::Buttons::YesNoDefaultNo:
        return Dialogs::Answer::No;
    default:
        return Dialogs::Answer::Cancel;
    }
}

std::string describeMessage(Dialogs::Kind kind, const QString& text, Dialogs::Buttons buttons) {
    return describe(kind) + " \"" + text.toStdString() + "\" with " + describe(buttons);
}

std::string describeChoice(Dialogs::Kind kind, const QString& text, const QStringList& answers) {
    // With answers "a" and "b" the text ends: with the answers "a", "b".
    return describe(kind) + " \"" + text.toStdString() + "\" with the answers \"" +
           answers.join(QStringLiteral("\", \"")).toStdString() + "\"";
}

// A name typed without any extension gets the dialog's default one, as the desktop's dialog adds.
QString withDefaultSuffix(const QString& path, const QString& suffix) {
    // Only the part after the last slash is checked for a dot. For example, "dir.x/save" with
    // suffix "sav" becomes "dir.x/save.sav", while "dir/save.bin" is kept, and an empty suffix
    // leaves every path unchanged.
    const QString name = path.section(QLatin1Char('/'), -1);
    return suffix.isEmpty() || name.contains(QLatin1Char('.')) ? path
                                                               : path + QLatin1Char('.') + suffix;
}

} // namespace

const char* ScriptedDialogs::nameOf(Call call) {
    switch (call) {
    case Call::Message:
        return "a message";
    case Call::Choice:
        return "a question";
    case Call::OpenFile:
        return "an open dialog";
    case Call::SaveFile:
        break;
    }
    return "a save dialog";
}

std::string ScriptedDialogs::describeExpectation(const Expectation& e) {
    switch (e.call) {
    case Call::Message:
        return describeMessage(e.kind, e.text, e.buttons);
    case Call::Choice:
        return describeChoice(e.kind, e.text, e.answers);
    default:
        return nameOf(e.call);
    }
}

void ScriptedDialogs::expectMessage(Kind kind, const QString& text, Buttons buttons, Answer answer,
                                    std::function<void()> whileAsked) {
    // The fields follow Expectation's order; the file-dialog fields stay empty for a message.
    expected_.push_back(
        {Call::Message, kind, text, buttons, answer, false, QString(), std::move(whileAsked)});
}

void ScriptedDialogs::expectChoice(Kind kind, const QString& text, const QStringList& answers,
                                   int chosen) {
    // The empty braces stand in the buttons, answer and whileAsked places, so `answers` and
    // `chosen` land in the last two fields.
    expected_.push_back({Call::Choice, kind, text, {}, {}, false, QString(), {}, answers, chosen});
}

void ScriptedDialogs::expectOpenFile(std::optional<QString> answer) {
    // A missing answer sets choosesFile false, which fileDialog returns as a cancelled dialog.
    expected_.push_back(
        {Call::OpenFile, {}, {}, {}, {}, answer.has_value(), answer.value_or(QString()), {}});
}

void ScriptedDialogs::expectSaveFile(std::optional<QString> answer) {
    expected_.push_back(
        {Call::SaveFile, {}, {}, {}, {}, answer.has_value(), answer.value_or(QString()), {}});
}

// A prompt takes the next expectation's turn, also when it is not the one expected, so that
// one wrong prompt is reported once.
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::takeNext(const std::string& asked) {
    // With the queue empty the failure is reported here, and the caller gives its dismissal
    // answer.
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << asked << ", nothing more was expected";
        return std::nullopt;
    }
    // Removed even when the caller then finds it does not match, so later prompts are compared
    // with the expectations after it.
    std::optional<Expectation> next(std::move(expected_.front()));
    expected_.pop_front();
    return next;
}

Dialogs::Answer ScriptedDialogs::message(Kind kind, const QString& text, Buttons buttons) {
    // Recorded before matching, so messagesShown lists unexpected and mismatched prompts too.
    messagesShown_ << text;
    const std::string asked = describeMessage(kind, text, buttons);
    const std::optional<Expectation> next = takeNext(asked);
    if (!next) {
        return dismissed(buttons);
    }
    // A difference in any of call, kind, text or buttons fails with both descriptions and
    // dismisses the box, and whileAsked is then not run.
    if (next->call != Call::Message || next->kind != kind || next->text != text ||
        next->buttons != buttons) {
        ADD_FAILURE() << "asked " << asked << ", expected " << describeExpectation(*next);
        return dismissed(buttons);
    }
    if (next->whileAsked) {
        // Runs before the answer is returned, while the caller is still waiting on the box.
        next->whileAsked();
    }
    return next->answer;
}

int ScriptedDialogs::choose(Kind kind, const QString& text, const QStringList& answers) {
    messagesShown_ << text;
    const std::string asked = describeChoice(kind, text, answers);
    const std::optional<Expectation> next = takeNext(asked);
    // The last caption counts as the dismissal: with three answers it is index 2, and with none it
    // is -1.
    const int dismissed = static_cast<int>(answers.size()) - 1;
    if (!next) {
        return dismissed;
    }
    if (next->call != Call::Choice || next->kind != kind || next->text != text ||
        next->answers != answers) {
        ADD_FAILURE() << "asked " << asked << ", expected " << describeExpectation(*next);
        return dismissed;
    }
    return next->chosen;
}

std::optional<QString> ScriptedDialogs::fileDialog(Call call, const FileRequest& request) {
    // Every request is kept, matched or not, so a case can check titles and suffixes afterwards.
    fileRequests_.push_back(request);
    const std::string asked =
        std::string(nameOf(call)) + " \"" + request.title.toStdString() + "\"";
    const std::optional<Expectation> next = takeNext(asked);
    if (!next) {
        return std::nullopt;
    }
    if (next->call != call) {
        ADD_FAILURE() << "asked " << asked << ", expected " << describeExpectation(*next);
        return std::nullopt;
    }
    // An expectation made without a path answers the dialog as cancelled.
    if (!next->choosesFile) {
        return std::nullopt;
    }
    // Only a save dialog adds the request's default suffix; an open dialog returns the scripted
    // path as given.
    return call == Call::SaveFile ? withDefaultSuffix(next->path, request.defaultSuffix)
                                  : next->path;
}

std::optional<QString> ScriptedDialogs::openFile(const FileRequest& request) {
    return fileDialog(Call::OpenFile, request);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileRequest& request) {
    return fileDialog(Call::SaveFile, request);
}

// Only recorded; nothing is opened.
void ScriptedDialogs::openDocument(const QString& path) {
    documentsOpened_ << path;
}

void ScriptedDialogs::showHelp(const QString& path) {
    helpShown_ << path;
}

void ScriptedDialogs::verifyDone() {
    // Each leftover expectation is one failure. Clearing the queue keeps a second call from
    // reporting them again and makes allAsked true.
    for (const Expectation& e : expected_) {
        ADD_FAILURE() << "expected " << describeExpectation(e) << " was not asked";
    }
    expected_.clear();
}

} // namespace velk::test
