#pragma once
// Answers the real modal dialogs of QtDialogs while a command runs, as a user would: a file
// dialog takes the next path queued (or is cancelled when none is), a message box is answered
// "아니요" where it offers that, otherwise with its one or first button. Every text it met is
// kept, so that a case can say what was asked.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QFileDialog;
class QWidget;

namespace velk::test {

class ModalDriver : public QObject {
    Q_OBJECT
public:
    ModalDriver();

    // The path the next file dialog chooses.
    void choose(const QString& path) { paths_ << path; }
    // Called with the next file dialog before it is answered (and cancelled after it).
    void inspectNextFileDialog(std::function<void(QFileDialog&)> look) { look_ = std::move(look); }

    const QStringList& messages() const { return messages_; }
    const QStringList& fileDialogs() const { return fileDialogs_; } // their titles

private:
    void tick();
    void answerFileDialog(QFileDialog& dialog);
    void answerMessage(QWidget& box);

    QTimer timer_;
    QPointer<QWidget> answered_;
    QStringList paths_;
    std::function<void(QFileDialog&)> look_;
    QStringList messages_;
    QStringList fileDialogs_;
};

} // namespace velk::test
