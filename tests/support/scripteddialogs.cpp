#include "scripteddialogs.h"

#include <gtest/gtest.h>

namespace velk::test {

namespace {

using Dialogs = ui::Dialogs;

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

std::string describe(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return "OK";
    case Dialogs::Buttons::YesNo:
        return "Yes+No";
    case Dialogs::Buttons::YesNoCancel:
        return "Yes+No+Cancel";
    case Dialogs::Buttons::YesCancel:
        break;
    }
    return "Yes+Cancel";
}

// What closing the box without a choice answers.
Dialogs::Answer dismissed(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return Dialogs::Answer::Ok;
    case Dialogs::Buttons::YesNo:
        return Dialogs::Answer::No;
    default:
        return Dialogs::Answer::Cancel;
    }
}

std::string describeMessage(Dialogs::Kind kind, const QString& text, Dialogs::Buttons buttons) {
    return describe(kind) + " \"" + text.toStdString() + "\" with " + describe(buttons);
}

} // namespace

const char* ScriptedDialogs::nameOf(Call call) {
    switch (call) {
    case Call::Message:
        return "a message";
    case Call::OpenFile:
        return "an open dialog";
    case Call::SaveFile:
        break;
    }
    return "a save dialog";
}

std::string ScriptedDialogs::describeExpectation(const Expectation& e) {
    return e.call == Call::Message ? describeMessage(e.kind, e.text, e.buttons) : nameOf(e.call);
}

std::string ScriptedDialogs::nextExpected() const {
    return expected_.empty() ? ", nothing more was expected"
                             : ", expected " + describeExpectation(expected_.front());
}

void ScriptedDialogs::expectMessage(Kind kind, const QString& text, Buttons buttons,
                                    Answer answer) {
    expected_.push_back({Call::Message, kind, text, buttons, answer, std::nullopt});
}

void ScriptedDialogs::expectOpenFile(std::optional<QString> answer) {
    expected_.push_back({Call::OpenFile, {}, {}, {}, {}, std::move(answer)});
}

void ScriptedDialogs::expectSaveFile(std::optional<QString> answer) {
    expected_.push_back({Call::SaveFile, {}, {}, {}, {}, std::move(answer)});
}

Dialogs::Answer ScriptedDialogs::message(Kind kind, const QString& text, Buttons buttons) {
    messagesShown_ << text;
    const std::string asked = describeMessage(kind, text, buttons);
    if (expected_.empty() || expected_.front().call != Call::Message) {
        ADD_FAILURE() << "unexpected " << asked << nextExpected();
        return dismissed(buttons);
    }
    const Expectation next = expected_.front();
    expected_.pop_front();
    if (next.kind != kind || next.text != text || next.buttons != buttons) {
        ADD_FAILURE() << "asked " << asked << ", expected "
                      << describeMessage(next.kind, next.text, next.buttons);
        return dismissed(buttons);
    }
    return next.answer;
}

std::optional<QString> ScriptedDialogs::fileDialog(Call call, const FileRequest& request) {
    fileRequests_.push_back(request);
    if (expected_.empty() || expected_.front().call != call) {
        ADD_FAILURE() << "unexpected " << nameOf(call) << " \"" << request.title.toStdString()
                      << "\"" << nextExpected();
        return std::nullopt;
    }
    const std::optional<QString> answer = expected_.front().path;
    expected_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::openFile(const FileRequest& request) {
    return fileDialog(Call::OpenFile, request);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileRequest& request) {
    return fileDialog(Call::SaveFile, request);
}

void ScriptedDialogs::openDocument(const QString& path) {
    documentsOpened_ << path;
}

void ScriptedDialogs::showHelp(const QString& path) {
    helpShown_ << path;
}

void ScriptedDialogs::verifyDone() {
    for (const Expectation& e : expected_) {
        ADD_FAILURE() << "expected " << describeExpectation(e) << " was not asked";
    }
    expected_.clear();
}

} // namespace velk::test
