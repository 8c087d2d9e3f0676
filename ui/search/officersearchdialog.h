#pragma once
// The officer search dialog: a small window beside the main window that finds an officer,
// or a swap target for the officer on screen, by its whole name in any letter case, and keeps
// the names it found. It is never modal, and only its own close button hides it.
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QRadioButton;

namespace velk::ui {

// The main window's side of a search: the two lists it searches and what a find does there.
struct SearchLists {
    const QComboBox* roster = nullptr;         // ComboBox1: entry index = OfficerIndex
    const QComboBox* swapTargets = nullptr;    // ComboBox6
    std::function<void(int)> chooseOfficer;    // the roster's selection, then the officer change
    std::function<void(int)> chooseSwapTarget; // the swap target, without its change handler
    std::function<void(const QString&)> revealHint; // hints go to the main window's status line
};

class OfficerSearchDialog : public QWidget {
    Q_OBJECT

public:
    // Officer mode while RadioButton1 is selected; otherwise, also before either was chosen,
    // swap-target mode.
    enum class Mode { Officer, SwapTarget };

    OfficerSearchDialog(QWidget* mainWindow, SearchLists lists);

    Mode mode() const;
    void selectMode(Mode mode);
    // Shown and brought to the front; a hidden dialog opens centred over the main window.
    void reveal();
    void focusName();

public slots:
    void find();       // Button1
    void hideDialog(); // Button2
    void selectName(); // the name field's text, chosen or clicked, selected whole

protected:
    bool event(QEvent* e) override;                         // hints
    bool eventFilter(QObject* watched, QEvent* e) override; // Enter and clicks in the name field
    void closeEvent(QCloseEvent* e) override;               // only Button2 hides the dialog
    void paintEvent(QPaintEvent* e) override;               // its dialog border
    void mousePressEvent(QMouseEvent* e) override;          // moved by its face

private:
    QComboBox* nameField() const;
    void remember(const QString& name);

    QWidget* mainWindow_;
    SearchLists lists_;
    QComboBox* nameField_ = nullptr;
    QRadioButton* officerMode_ = nullptr;
    QRadioButton* swapTargetMode_ = nullptr;
};

} // namespace velk::ui
