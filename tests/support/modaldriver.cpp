#include "modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace velk::test {

ModalDriver::ModalDriver() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::tick);
    timer_.start();
}

// A dialog is answered once: closing it takes a moment, and the next one may follow at once.
void ModalDriver::tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == answered_ || !modal->isVisible()) {
        return;
    }
    answered_ = modal;
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        answerFileDialog(*dialog);
    } else {
        answerMessage(*modal);
    }
}

void ModalDriver::answerFileDialog(QFileDialog& dialog) {
    fileDialogs_ << dialog.windowTitle();
    if (look_) {
        auto look = std::move(look_);
        look_ = nullptr;
        look(dialog);
        dialog.reject();
        return;
    }
    if (paths_.isEmpty()) {
        dialog.reject();
        return;
    }
    // Typed into the name field, as the user would: the field has the focus, so the dialog's
    // own selectFile would leave it as it is.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        dialog.reject();
        return;
    }
    name->setText(paths_.takeFirst());
    // As the user's Enter in the name field: the dialog's own accepting, not a bare close.
    QMetaObject::invokeMethod(&dialog, "accept");
}

void ModalDriver::answerMessage(QWidget& widget) {
    auto* box = qobject_cast<QMessageBox*>(&widget);
    if (!box) {
        widget.close();
        return;
    }
    messages_ << box->text();
    const QList<QAbstractButton*> buttons = box->buttons();
    for (QAbstractButton* button : buttons) {
        if (button->text() == QString::fromUtf8("아니요")) {
            button->click();
            return;
        }
    }
    if (!buttons.isEmpty()) {
        buttons.front()->click();
    }
}

} // namespace velk::test
