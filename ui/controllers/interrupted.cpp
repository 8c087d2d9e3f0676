/*
 * Shows one message box for each replacement that a previous run left half done, which the session
 * either finishes or abandons. Each box names its command with the right Korean subject particle
 * and lists the files concerned.
 */
#include "interrupted.h"

#include "textedge.h"

namespace velk::ui {

namespace {

const QString kLineBreak = QStringLiteral("\n\r");

struct CommandName {
    QString plain;
    QString subject; // with its subject particle
};

// Apply, and any value outside the enum, fall out of the switch to Apply's names.
CommandName commandName(ReplacingCommand command) {
    switch (command) {
    case ReplacingCommand::Undo:
        return {QStringLiteral("적용 되돌리기"), QStringLiteral("적용 되돌리기가")};
    case ReplacingCommand::Restore:
        return {QStringLiteral("백업에서 되살리기"), QStringLiteral("백업에서 되살리기가")};
    case ReplacingCommand::Apply:
        break;
    }
    return {QStringLiteral("적용"), QStringLiteral("적용이")};
}

QString fileLines(const std::vector<std::filesystem::path>& files) {
    QString lines;
    for (const std::filesystem::path& file : files) {
        lines += kLineBreak + fromPath(file);
    }
    return lines;
}

QString interruptedMessage(const FinishedReplacement& finished) {
    const CommandName name = commandName(finished.command);
    // Completed: the command was carried through, and its targets are listed.
    if (finished.completed) {
        return QStringLiteral("지난번 %1 중간에 끊겼으므로 이제 마저 끝냈습니다")
                   .arg(name.subject) +
               fileLines(finished.targets);
    }
    // Not completed: another program changed a file meanwhile, so that file is named and the
    // others are said to keep their content from before the command.
    QString text = QStringLiteral("지난번 %1 중간에 끊긴 사이에 다른 프로그램이 다음 파일을 "
                                  "바꾸었으므로 끝내지 않았습니다")
                       .arg(name.subject) +
                   kLineBreak + fromPath(finished.changed) + kLineBreak + kLineBreak +
                   QStringLiteral("다른 파일은 그 %1 전의 내용으로 두었습니다").arg(name.plain);
    // Files that had no earlier content are listed separately, as kept with their new content.
    if (!finished.keptNew.empty()) {
        text += kLineBreak +
                QStringLiteral("다음 파일만은 이전 내용이 남아 있지 않아 새 내용으로 남았습니다") +
                fileLines(finished.keptNew);
    }
    return text;
}

} // namespace

void FinishInterruptedReplacements(const Editor& editor) {
    for (const FinishedReplacement& finished : editor.session.finishInterruptedReplacements()) {
        editor.dialogs.message(finished.completed ? Dialogs::Kind::Information
                                                  : Dialogs::Kind::Warning,
                               interruptedMessage(finished), Dialogs::Buttons::Ok);
    }
}

} // namespace velk::ui
