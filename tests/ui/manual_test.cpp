// The manual page: the section of the save's stage, stepping with the bound rule, the styled
// view, the two exports with the offer to open them, the status text, and the editing mode with
// search, finish, cancel and the question on closing; the manual file is never lost.
#include "editwindowtest.h"

#include "cp949.h"
#include "failuretexts.h"
#include "manualpage.h"
#include "restrictions.h"
#include "statusline.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

namespace velk::test {
namespace {

// Asked when E2 starts editing. Yes enters the mode and Cancel leaves it off.
const QString kEditQuestion = q("VELK.MNU 파일을 수정합니까?");
// Asked when the window closes while the mode is on. Yes saves the box's text as finish does.
const QString kCloseQuestion = q("매뉴얼 파일의 변경사항을 저장할까요?");
// Asked after each export. Yes opens the written file, and `dialogs.documentsOpened` records it.
const QString kOpenQuestion = q("저장된 파일을 볼까요?");

// Every section holds "line n" in green, except the few the cases look at.
std::string manualText() {
    // Builds sections S00 to S60, each between its own S and E marker lines with CRLF line ends.
    // The opening "before" line lies outside every section.
    std::string text = "before\r\n";
    for (int n = 0; n <= 60; ++n) {
        char marker[8];
        // `%02d` pads to two digits: section 5 gets the markers S05 and E05.
        std::snprintf(marker, sizeof marker, "%02d", n);
        text += "S" + std::string(marker) + "\r\n";
        if (n == 5) {
            // Section 5 uses both style lines G and N. Its last line repeats "S05" inside the
            // text, so a search for the marker has a second match.
            text += "G\r\nTitle\r\nN\r\nText\r\nx S05 y\r\n";
        } else if (n == 44 || n == 55) {
            // Sections 44 and 55 hold Korean lines as CP949 bytes and no style line. They are the
            // two battles that share one export name.
            text += Utf8ToCp949(n == 44 ? "첫째 줄\r\n둘째 줄\r\n" : "다른 줄\r\n");
        } else {
            text += "G\r\nline " + std::to_string(n) + "\r\n";
        }
        text += "E" + std::string(marker) + "\r\n";
    }
    return text;
}

// The manual file holds its text byte-reversed. Every write of the manual and every check of its
// contents goes through this.
Bytes reversed(const std::string& s) {
    return Bytes(s.rbegin(), s.rend());
}

// Exports are written in reading order, so they are compared without reversing.
Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class ManualTest : public EditWindowTest {
protected:
    // The capitalised name is the spelling that wins when several exist (see
    // `AManualInAnotherLetterCaseIsReadAndTheCapitalsWin`).
    std::filesystem::path manualFile() const { return programFolder() / "VELK.MNU"; }

    // Writes the manual and common file and a stable save at `stage` in slot 1, then opens it with
    // no dialog expected. The section row is stage + 2: `openAt(3)` selects row 5, `openAt(10)`
    // row 12, and `openAt(59)` no row.
    void openAt(int stage, const std::string& text = manualText()) {
        rememberSaveFolder();
        WriteBytes(manualFile(), reversed(text));
        writeSlot(1, stableSave().stage(static_cast<std::uint8_t>(stage)));
        writeCommonFile(CommonFileBytes());
        openSlot(1);
        dialogs.verifyDone();
    }

    // `RichEdit2` is the styled view used while viewing, and `RichEdit1` the plain box shown while
    // editing.
    QTextEdit* view() { return named::control<QTextEdit>(form(), q("RichEdit2")); }
    QPlainTextEdit* editBox() { return named::control<QPlainTextEdit>(form(), q("RichEdit1")); }
    QListWidget* list() { return named::sectionList(form()); }

    // One entry per text block of the view, so an empty document gives one empty string.
    QStringList viewLines() {
        QStringList lines;
        for (QTextBlock b = view()->document()->begin(); b.isValid(); b = b.next()) {
            lines << b.text();
        }
        return lines;
    }
    // The format of the first fragment of block n, which is the style its line is drawn in.
    QTextCharFormat formatOfLine(int n) {
        const QTextBlock block = view()->document()->findBlockByNumber(n);
        return block.begin().fragment().charFormat();
    }

    // Menu items are `QAction`s and are looked up first. Any other name is taken as a widget's
    // object name.
    bool enabled(const char* name) {
        if (QAction* item = named::menuItem(form(), q(name))) {
            return item->isEnabled();
        }
        return named::control(form(), q(name))->isEnabled();
    }
    void trigger(const char* item) { named::menuItem(form(), q(item))->trigger(); }
    // Keys as the user presses them, with the window active.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Key clicks go to the active window's focus. Showing and activating it first lets
        // shortcuts and mnemonics reach the form.
        MainWindow& window = shownForm();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Falls back to the window itself when no widget holds the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key,
                        modifiers);
    }

    // Answers Yes to the edit question and asserts the mode is on, so the later steps start from
    // editing.
    void enterEditing() {
        expectQuestion(kEditQuestion, Buttons::YesCancel, Answer::Yes);
        trigger("E2");
        dialogs.verifyDone();
        ASSERT_TRUE(form().manualPage().editing());
    }
    // Edit 42 holds the text to find, and button 11 runs the search from the current selection.
    void search(const QString& needle) {
        named::edit(form(), 42)->setText(needle);
        named::button(form(), 11)->click();
    }
    // Each export first reports the saved name and then asks to open it. Both must be queued
    // before the export runs.
    void expectSaved(const QString& name, Answer openIt) {
        dialogs.expectMessage(Kind::Information, name + q(" 로 저장되었습니다"), Buttons::Ok,
                              Answer::Ok);
        expectQuestion(kOpenQuestion, Buttons::YesNo, openIt);
    }
};

// Commands that are off while editing. Cancel, and an edit that could not start, must turn all of
// them back on.
constexpr const char* kEditingCommands[] = {
    "O1",           "ToolButton1", "ToolButton2", "XTT1",         "N7",           "ToolButton9",
    "ToolButton10", "N9",          "N8",          "ToolButton12", "ToolButton19",
};

// ---- the viewer ----

// An open shows the manual as the file holds it now: a rewrite to the same length in place, at
// once after the last read or after the file had settled, is read again.
TEST_F(ManualTest, AnOpenReadsAManualRewrittenInPlaceAgain) {
    // The replacement titles are five letters, like "Title", so the file keeps its length and only
    // its contents change.
    const auto retitled = [](const char* title) {
        std::string text = manualText();
        text.replace(text.find("Title"), 5, title);
        return text;
    };
    // One round rewrites the file right after a read; the other waits first, so the file's times
    // can differ from the read's.
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "at once");
        openAt(3);
        if (settled) {
            QTest::qWait(150); // the file's times no longer fall in the tick of its writing
            openSlot(1);
        }
        // A different title for each round, so a view left from the first round cannot pass the
        // second.
        WriteBytes(manualFile(), reversed(retitled(settled ? "Tithe" : "Tilde")));
        if (settled) {
            QTest::qWait(150);
        }
        // Both rounds expect the new title, so an open reads the file again even though its size
        // is the same.
        openSlot(1);
        EXPECT_EQ(viewLines(),
                  (QStringList{q(settled ? "Tithe" : "Tilde"), q("Text"), q("x S05 y")}));
    }
}

// The manual is found in any letter case; where several spellings stand, the capitals win.
TEST_F(ManualTest, AManualInAnotherLetterCaseIsReadAndTheCapitalsWin) {
    const auto titled = [](const char* title) {
        std::string text = manualText();
        text.replace(text.find("Title"), 5, title);
        return reversed(text);
    };
    openAt(3);
    // With the capitalised file gone, only the lower-case spelling remains for the next open.
    std::filesystem::remove(manualFile());
    WriteBytes(programFolder() / "velk.mnu", titled("Lower"));
    openSlot(1);
    EXPECT_EQ(viewLines(), (QStringList{q("Lower"), q("Text"), q("x S05 y")}));
    // Both spellings now stand, and the capitalised file's title must be the one shown.
    WriteBytes(manualFile(), titled("Upper"));
    openSlot(1);
    EXPECT_EQ(viewLines(), (QStringList{q("Upper"), q("Text"), q("x S05 y")}));
}

TEST_F(ManualTest, AnOpenShowsTheSectionOfTheStageInItsStyles) {
    openAt(3);
    // Stage 3 selects row 5, which is section 5.
    EXPECT_EQ(list()->currentRow(), 5);
    EXPECT_EQ(viewLines(), (QStringList{q("Title"), q("Text"), q("x S05 y")}));
    // Lines after G are green, bold and 12 points; lines after N are black, normal weight and 11
    // points.
    const QTextCharFormat title = formatOfLine(0);
    EXPECT_EQ(title.foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(title.fontPointSize(), 12);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    const QTextCharFormat text = formatOfLine(1);
    EXPECT_EQ(text.foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(text.fontPointSize(), 11);
    EXPECT_EQ(text.fontWeight(), QFont::Normal);
    // `GroupBox8` stays hidden while only viewing.
    EXPECT_TRUE(named::control(form(), q("GroupBox8"))->isHidden());
}

// Section 5 begins before its first style line, so the style the drawing starts in shows on its
// first line; it is long enough to scroll. Section 6 ends in red.
std::string longSectionManual(const std::string& lead = "Lead") {
    // The lead line comes before section 5's first style line, and 300 rows follow, so the section
    // is 301 lines. Section 6 uses R, which leaves the drawing in red.
    std::string text;
    for (int n = 0; n <= 60; ++n) {
        char marker[8];
        std::snprintf(marker, sizeof marker, "%02d", n);
        text += "S" + std::string(marker) + "\r\n";
        if (n == 5) {
            text += lead + "\r\nG\r\n";
            for (int line = 0; line < 300; ++line) {
                text += "row " + std::to_string(line) + "\r\n";
            }
        } else {
            // Only section 6 uses the R style line; every other section is green.
            text += (n == 6 ? "R\r\nline " : "G\r\nline ") + std::to_string(n) + "\r\n";
        }
        text += "E" + std::string(marker) + "\r\n";
    }
    return text;
}

// However little a load has to draw again, it ends with the view on the stage's section as the
// document has it now, in the style the drawing starts in, from its top with nothing selected.
TEST_F(ManualTest, EveryLoadShowsTheStageSectionAsTheDocumentHasItFromTheTop) {
    openAt(3, longSectionManual());
    // Every load must leave 301 lines, the given lead and its colour, the cursor at 0 with nothing
    // selected, the scroll bar at the top and row 5 selected.
    const auto expectStageSection = [&](const QString& lead, const QColor& leadColour,
                                        const char* when) {
        const QStringList lines = viewLines();
        ASSERT_EQ(lines.size(), 301) << when;
        EXPECT_EQ(lines.front(), lead) << when;
        EXPECT_EQ(lines.back(), q("row 299")) << when;
        EXPECT_EQ(formatOfLine(0).foreground().color(), leadColour) << when;
        EXPECT_EQ(view()->textCursor().position(), 0) << when;
        EXPECT_FALSE(view()->textCursor().hasSelection()) << when;
        EXPECT_EQ(view()->verticalScrollBar()->value(), 0) << when;
        EXPECT_EQ(list()->currentRow(), 5) << when;
    };
    // Moves the view away from its top and selects everything, so the next load has to undo both.
    const auto scrollAndSelect = [&] {
        view()->selectAll();
        view()->verticalScrollBar()->setValue(view()->verticalScrollBar()->maximum());
        ASSERT_GT(view()->verticalScrollBar()->value(), 0);
    };
    // Shows the window so the view is laid out; `scrollAndSelect` asserts the scroll bar moves
    // past 0.
    shownForm();
    // The first drawing starts in the base font; the next in the green the first ended in.
    EXPECT_EQ(formatOfLine(0).foreground().style(), Qt::NoBrush);
    // An officer change is a load, and it draws section 5 again starting in the green the first
    // drawing ended in.
    named::combo(form(), 1)->setCurrentIndex(1);
    expectStageSection(q("Lead"), QColor(0, 128, 0), "officer change");

    scrollAndSelect();
    named::combo(form(), 1)->setCurrentIndex(2);
    expectStageSection(q("Lead"), QColor(0, 128, 0), "officer change, scrolled");

    // Section 6 ends in red. The reload that follows then draws section 5 starting in red, which
    // the lead line shows.
    list()->setCurrentRow(6);
    EXPECT_EQ(viewLines(), QStringList{q("line 6")});
    dialogs.expectMessage(
        Kind::Warning,
        q("현재 세이브 파일을 다시 불러옵니다\n\r주의: 변경사항은 반영되지 않습니다"),
        Buttons::YesCancel, Answer::Yes);
    named::toolButton(form(), 2)->click();
    expectStageSection(q("Lead"), QColor(255, 0, 0), "reload after another section");

    enterEditing();
    QString text = editBox()->toPlainText();
    // The edit box's text is changed without finishing. The next load shows the edited lead, so
    // loads draw from the document rather than the file.
    editBox()->setPlainText(text.replace(q("Lead"), q("새 첫 줄")));
    scrollAndSelect();
    named::combo(form(), 1)->setCurrentIndex(3);
    expectStageSection(q("새 첫 줄"), QColor(0, 128, 0), "officer change, manual edited");
    // Button 10 cancels editing.
    named::button(form(), 10)->click();
    // A changed field with the pending flag set makes button 2 ask to go back to the first data.
    // Yes reloads, and the view must still show the edited lead.
    named::edit(form(), 1)->setText(q("7"));
    form().setEditsPending(true);
    expectQuestion(q("초기 데이터로 돌아갑니다"), Buttons::YesNo, Answer::Yes);
    named::button(form(), 2)->click();
    expectStageSection(q("새 첫 줄"), QColor(0, 128, 0), "cancel, after an edit cancelled");

    // Slot 1 now holds stage 2. The officer change that follows moves the view to row 4, so it
    // reads the stage from the file again.
    writeSlot(1, stableSave().stage(2));
    scrollAndSelect();
    named::combo(form(), 1)->setCurrentIndex(4);
    EXPECT_EQ(list()->currentRow(), 4);
    EXPECT_EQ(viewLines(), QStringList{q("line 4")});
    EXPECT_EQ(view()->textCursor().position(), 0);

    // An open reads the file again: what changed there is what the view shows.
    WriteBytes(manualFile(), reversed(longSectionManual(Utf8ToCp949("다시 읽은 줄"))));
    writeSlot(1, stableSave().stage(3));
    openSlot(1);
    expectStageSection(q("다시 읽은 줄"), QColor(0, 128, 0), "open of a changed file");
    dialogs.verifyDone();
}

// Stage 10 selects row 12, before the rows are stepped through.
TEST_F(ManualTest, PreviousAndNextStopAtTheEndsOfTheList) {
    openAt(10);
    struct Case {
        int section;
        bool previous;
        bool next;
    };
    // Row 0 has no previous and row 60 no next; rows in between have both.
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{30, true, true},
                          Case{59, true, true}, Case{60, true, false}}) {
        list()->setCurrentRow(c.section);
        EXPECT_EQ(enabled("N9"), c.previous) << c.section;
        EXPECT_EQ(enabled("ToolButton12"), c.previous) << c.section;
        EXPECT_EQ(enabled("N8"), c.next) << c.section;
        EXPECT_EQ(enabled("ToolButton19"), c.next) << c.section;
    }
    // The last row selected in the loop was 60.
    EXPECT_EQ(viewLines(), QStringList{q("line 60")});
    // Page 2 holds the manual. Three clicks of tool button 12 step back from 60 to 57.
    named::pageControl(form())->setCurrentIndex(2);
    for (int n = 0; n < 3; ++n) {
        named::toolButton(form(), 12)->click();
    }
    EXPECT_EQ(list()->currentRow(), 57);
    EXPECT_EQ(viewLines(), QStringList{q("line 57")});
}

// From another page, F11 and F10 only switch to page 2; row 12 from stage 10 stays selected. Once
// on the page, F11 steps to 13.
TEST_F(ManualTest, StepsFromAnotherPageOnlyBringTheManualToTheFront) {
    openAt(10);
    for (const char* item : {"N8", "N9"}) {
        named::pageControl(form())->setCurrentIndex(1);
        press(std::string(item) == "N8" ? Qt::Key_F11 : Qt::Key_F10);
        EXPECT_EQ(named::pageControl(form())->currentIndex(), 2) << item;
        EXPECT_EQ(list()->currentRow(), 12) << item;
    }
    press(Qt::Key_F11);
    EXPECT_EQ(list()->currentRow(), 13);
    EXPECT_EQ(viewLines(), QStringList{q("line 13")});
}

// Stage 18 selects row 20. Moving the mouse over the view writes that section's name into panel 0
// of status bar 1.
TEST_F(ManualTest, TheMouseOverTheViewNamesTheSection) {
    openAt(18);
    shownForm();
    named::pageControl(form())->setCurrentIndex(2);
    QTest::mouseMove(view()->viewport(), {20, 20});
    EXPECT_EQ(named::statusBar(form(), 1)->panelText(0), q("관도 전투의 매뉴얼입니다"));
}

// A stage past the last section selects none: nothing to export, and the status stays.
TEST_F(ManualTest, WithoutASelectedSectionTheExportsAreOff) {
    // Stage 59 would give row 61, past the last, so no row is selected.
    openAt(59);
    EXPECT_EQ(list()->currentRow(), -1);
    for (const char* name : {"XTT1", "N7", "ToolButton9", "ToolButton10", "N8", "ToolButton19"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_TRUE(enabled("N9"));
    // The panel is set by hand so that `hintSection` leaving it unchanged can be seen.
    named::statusBar(form(), 1)->setPanelText(0, q("earlier"));
    form().manualPage().hintSection();
    EXPECT_EQ(named::statusBar(form(), 1)->panelText(0), q("earlier"));
    named::pageControl(form())->setCurrentIndex(2);
    // With no row selected, previous selects row 60, and the export turns on again.
    trigger("N9");
    EXPECT_EQ(list()->currentRow(), 60);
    EXPECT_TRUE(enabled("XTT1"));
}

// ---- exports ----

TEST_F(ManualTest, TheTwoBattlesOfOneNameExportToOneFile) {
    // Stage 42 selects row 44. Sections 44 and 55 share a battle name, so both exports write the
    // same file.
    openAt(42);
    const std::filesystem::path file = programFolder() / "백제성 전투.TXT";
    // The first export is answered No, so it is not opened. The second writes over the file and is
    // the only one opened.
    expectSaved(q("백제성 전투.TXT"), Answer::No);
    trigger("XTT1");
    // Exports hold the section's lines as CP949 bytes in reading order, without a style line.
    EXPECT_EQ(ReadBytes(file), bytesOf(Utf8ToCp949("첫째 줄\r\n둘째 줄\r\n")));
    list()->setCurrentRow(55);
    expectSaved(q("백제성 전투.TXT"), Answer::Yes);
    named::toolButton(form(), 9)->click();
    EXPECT_EQ(ReadBytes(file), bytesOf(Utf8ToCp949("다른 줄\r\n")));
    EXPECT_EQ(dialogs.documentsOpened(), QStringList{QString::fromStdString(file.string())});
}

TEST_F(ManualTest, TheRichTextExportKeepsTheStylesAndOffersToOpenIt) {
    openAt(3);
    // From page 0, Ctrl+R still exports section 5 as rich text.
    named::pageControl(form())->setCurrentIndex(0);
    expectSaved(q("동탁 추격전.RTF"), Answer::Yes);
    press(Qt::Key_R, Qt::ControlModifier);
    const std::filesystem::path file = programFolder() / "동탁 추격전.RTF";
    const Bytes rtf = ReadBytes(file);
    const std::string text(rtf.begin(), rtf.end());
    EXPECT_TRUE(text.starts_with("{\\rtf1")) << text;
    // In RTF, `\cf2` picks the second colour-table entry and `\fs24` is 24 half-points, which is
    // 12 points, matching the green bold title in the view.
    EXPECT_NE(text.find("\\cf2\\fs24\\b Title\\par"), std::string::npos) << text;
    EXPECT_EQ(dialogs.documentsOpened(), QStringList{QString::fromStdString(file.string())});
}

TEST_F(ManualTest, AnExportThatCannotBeWrittenSaysSoAndAsksNothing) {
    openAt(3);
    const std::filesystem::path file = programFolder() / "동탁 추격전.TXT";
    dialogs.expectMessage(Kind::Error, WriteFailure(file, FileProblem::NoPermission), Buttons::Ok,
                          Answer::Ok);
    {
        // While the folder is read-only, writing the export fails. The error names the TXT file
        // and no open question follows.
        const ReadOnlyFolder readOnly(programFolder());
        trigger("XTT1");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// ---- editing ----

TEST_F(ManualTest, EditingShowsTheFileAndHoldsTheCommandsThatWouldLeaveIt) {
    // Cancel at the edit question leaves the mode off.
    openAt(3);
    named::pageControl(form())->setCurrentIndex(0);
    expectQuestion(kEditQuestion, Buttons::YesCancel, Answer::Cancel);
    trigger("E2");
    EXPECT_FALSE(form().manualPage().editing());
    enterEditing();
    // Entering the mode brings page 2 to the front.
    EXPECT_EQ(named::pageControl(form())->currentIndex(), 2);
    EXPECT_FALSE(editBox()->isHidden());
    // The box holds the whole file decoded from CP949, with CRLF turned into LF and one more
    // newline at the end.
    EXPECT_EQ(editBox()->toPlainText(),
              QString::fromStdString(Cp949ToUtf8(manualText())).replace(q("\r\n"), q("\n")) +
                  q("\n"));
    EXPECT_EQ(editBox()->textCursor().position(), 0);
    for (const char* name : kEditingCommands) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : {"E2", "ToolButton21", "TabSheet1", "Edit1"}) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    // F2 while editing reports that editing is already running instead of asking again.
    dialogs.expectMessage(Kind::Information, q("이미 실행중 입니다"), Buttons::Ok, Answer::Ok);
    press(Qt::Key_F2);
}

// A load while editing gives back reload, the exports and stepping, but not open.
TEST_F(ManualTest, ALoadWhileEditingEnablesWhatLoadingAlwaysDoes) {
    openAt(3);
    enterEditing();
    // `chooseOfficer` is a load made while the mode is on.
    chooseOfficer(2);
    for (const char* name : {"ToolButton2", "XTT1", "N7", "N9", "N8"}) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    // Open stays off, as do its menu item O1 and tool button 1.
    EXPECT_FALSE(enabled("O1"));
    EXPECT_FALSE(enabled("ToolButton1"));
    EXPECT_TRUE(form().manualPage().editing());
}

// Filling the box with a long manual and taking its text back hold the window for a while: the
// busy cursor stands meanwhile, and is gone again afterwards.
TEST_F(ManualTest, TheBoxIsFilledAndEmptiedUnderTheBusyCursor) {
    openAt(3);
    // Records, at each change of the box's text, whether the wait cursor was set as the override
    // cursor.
    std::vector<bool> busyAtChange;
    QObject::connect(editBox(), &QPlainTextEdit::textChanged, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busyAtChange.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    });
    enterEditing();
    // Entering the mode filled the box and must have removed the busy cursor afterwards.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Cancel empties the box, the second change recorded.
    named::button(form(), 10)->click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_GE(busyAtChange.size(), 2U); // filled, then emptied
    // Any change made without the busy cursor would count as false here.
    EXPECT_EQ(std::ranges::count(busyAtChange, false), 0);
}

TEST_F(ManualTest, SearchFindsForwardWithCaseFromTheSelection) {
    openAt(3);
    enterEditing();
    const QString text = editBox()->toPlainText();
    // From the top, the first match is the S05 marker line.
    search(q("S05"));
    EXPECT_EQ(editBox()->textCursor().selectionStart(), text.indexOf(q("S05")));
    EXPECT_EQ(editBox()->textCursor().selectedText(), q("S05"));
    // The second search starts after the current selection and finds "S05" inside "x S05 y", two
    // characters into that line.
    search(q("S05"));
    EXPECT_EQ(editBox()->textCursor().selectionStart(), text.indexOf(q("x S05 y")) + 2);
    const int last = editBox()->textCursor().selectionStart();
    // No match follows, so the selection stays: the search does not wrap.
    search(q("S05"));
    EXPECT_EQ(editBox()->textCursor().selectionStart(), last);
    search(q("line 9"));
    const int found = editBox()->textCursor().selectionStart();
    search(q("g"));
    EXPECT_EQ(editBox()->textCursor().selectionStart(), found);
    // An empty text finds nothing and moves nothing.
    search(q(""));
    EXPECT_EQ(editBox()->textCursor().selectionStart(), found);
}

TEST_F(ManualTest, CancelKeepsTheEditedTextUntilTheFileIsReadAgain) {
    openAt(3);
    enterEditing();
    QString text = editBox()->toPlainText();
    editBox()->setPlainText(text.replace(q("line 7"), q("바뀐 줄")));
    // Button 10 cancels, leaving the edited text in the document but not in the file.
    named::button(form(), 10)->click();
    EXPECT_FALSE(form().manualPage().editing());
    EXPECT_TRUE(editBox()->isHidden());
    EXPECT_EQ(viewLines(), (QStringList{q("Title"), q("Text"), q("x S05 y")}));
    for (const char* name : kEditingCommands) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    // Section 7 shows the edited line, although the file below is unchanged.
    list()->setCurrentRow(7);
    EXPECT_EQ(viewLines(), QStringList{q("바뀐 줄")});
    EXPECT_EQ(ReadBytes(manualFile()), reversed(manualText()));

    // Entering the mode again reads the file, so the cancelled edit is gone.
    enterEditing();
    EXPECT_TRUE(editBox()->toPlainText().contains(q("line 7")));
}

TEST_F(ManualTest, FinishWritesTheTextBackThroughTheTemporaryFile) {
    openAt(3);
    shownForm();
    enterEditing();
    // Button 3 finishes. With nothing changed, the file is written back byte for byte and
    // `MANUAL.TMP` is removed.
    named::button(form(), 3)->click();
    EXPECT_FALSE(form().manualPage().editing());
    EXPECT_EQ(ReadBytes(manualFile()), reversed(manualText()));
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "MANUAL.TMP"));

    enterEditing();
    QString text = editBox()->toPlainText();
    editBox()->setPlainText(text.replace(q("line 7"), q("바뀐 줄")));
    press(Qt::Key_Z, Qt::AltModifier); // a button's mnemonic clicks it a moment later
    // Waits up to about one second for the mnemonic's delayed click to end the mode.
    for (int wait = 0; wait < 100 && form().manualPage().editing(); ++wait) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(form().manualPage().editing());
    std::string expected = manualText();
    // The new line is stored as CP949 bytes, and the file is checked in its reversed order.
    expected.replace(expected.find("line 7"), 6, Utf8ToCp949("바뀐 줄"));
    EXPECT_EQ(ReadBytes(manualFile()), reversed(expected));
    EXPECT_TRUE(named::control(form(), q("GroupBox8"))->isHidden());
}

// Bytes that code page 949 cannot read (FF FE 80, a user-defined pair, a lone lead byte), in a
// section nobody touched, are written back as they were when another line changes. A character
// the code page cannot store is refused at finish, named with its line: nothing is written, and
// the mode stays on with the text in the box.
TEST_F(ManualTest, FinishKeepsBytesThatAreNoTextAndRefusesCharactersWithoutBytes) {
    std::string text = manualText();
    text.replace(text.find("line 20"), 7, "\xFF\xFE\x80 \xC9\xA1 \xB0\xA1\xA4");
    openAt(3, text);
    enterEditing();
    QString box = editBox()->toPlainText();
    editBox()->setPlainText(box.replace(q("line 7"), q("바뀐 줄")));
    named::button(form(), 3)->click();
    dialogs.verifyDone();
    EXPECT_FALSE(form().manualPage().editing());
    std::string expected = text;
    expected.replace(expected.find("line 7"), 6, Utf8ToCp949("바뀐 줄"));
    EXPECT_EQ(ReadBytes(manualFile()), reversed(expected));

    enterEditing();
    box = editBox()->toPlainText();
    const qsizetype line = box.left(box.indexOf(q("line 9"))).count(QLatin1Char('\n')) + 1;
    // The refusal names the first character on the line that cannot be stored, é.
    editBox()->setPlainText(box.replace(q("line 9"), q("café 😀")));
    const QString refused =
        q("%1번째 줄의 문자 'é' (U+00E9) 은(는) 매뉴얼 파일에 저장할 수 없습니다\n\r"
          "이 문자를 지우거나 다른 문자로 바꾼 뒤 다시 저장하세요\n\r"
          "아무것도 저장하지 않았습니다")
            .arg(line);
    expectError(refused);
    named::button(form(), 3)->click();
    dialogs.verifyDone();
    EXPECT_TRUE(form().manualPage().editing());
    EXPECT_TRUE(editBox()->toPlainText().contains(q("café 😀")));
    EXPECT_EQ(ReadBytes(manualFile()), reversed(expected));
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "MANUAL.TMP"));

    // Closing saves as finish does, so it refuses the same, and the window stays open.
    expectQuestion(kCloseQuestion, Buttons::YesNo, Answer::Yes);
    expectError(refused);
    // `close` returning false means the window stays open after the refused save.
    EXPECT_FALSE(form().close());
    dialogs.verifyDone();
    EXPECT_TRUE(form().manualPage().editing());
    EXPECT_EQ(ReadBytes(manualFile()), reversed(expected));
}

TEST_F(ManualTest, ClosingAsksAboutTheEditsAndSavesThemAsFinishDoes) {
    openAt(3);
    shownForm();
    enterEditing();
    QString text = editBox()->toPlainText();
    editBox()->setPlainText(text.replace(q("line 7"), q("line seven")));
    expectQuestion(kCloseQuestion, Buttons::YesNo, Answer::Yes);
    // The save runs before the question on quitting. Cancel there keeps the window, yet the file
    // is written and the mode is off.
    expectQuestion(q("종료하시겠습니까?"), Buttons::YesCancel, Answer::Cancel);
    form().close();
    std::string expected = manualText();
    expected.replace(expected.find("line 7"), 6, "line seven");
    EXPECT_EQ(ReadBytes(manualFile()), reversed(expected));
    EXPECT_FALSE(form().manualPage().editing());
}

// ---- the manual file is never lost ----

TEST_F(ManualTest, AManualThatCannotBeReadLeavesTheModeOff) {
    openAt(3);
    std::filesystem::remove(manualFile());
    // A folder in the manual's place makes the read fail as not a regular file.
    std::filesystem::create_directory(manualFile());
    expectQuestion(kEditQuestion, Buttons::YesCancel, Answer::Yes);
    dialogs.expectMessage(Kind::Error, OpenFailure(manualFile(), FileProblem::NotRegular),
                          Buttons::Ok, Answer::Ok);
    trigger("E2");
    EXPECT_FALSE(form().manualPage().editing());
    for (const char* name : kEditingCommands) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    // The view keeps section 5 from the earlier read.
    EXPECT_EQ(viewLines(), (QStringList{q("Title"), q("Text"), q("x S05 y")}));
}

// A finish that cannot write keeps the old file, the mode and the user's text; so does the
// window, when the finish ran from the question on closing.
TEST_F(ManualTest, AFinishThatCannotWriteKeepsTheOldFileAndTheMode) {
    openAt(3);
    shownForm();
    enterEditing();
    // The whole text is replaced, so a wrongly written file would differ clearly from the old one.
    editBox()->setPlainText(q("S05\nnew\nE05\n"));
    const std::filesystem::path temp = programFolder() / "MANUAL.TMP";
    dialogs.expectMessage(Kind::Error, WriteFailure(temp, FileProblem::NoPermission), Buttons::Ok,
                          Answer::Ok);
    {
        // The error names `MANUAL.TMP`, so the text goes to the temporary file before the manual
        // is touched, and the old manual stays.
        const ReadOnlyFolder readOnly(programFolder());
        named::button(form(), 3)->click();
    }
    EXPECT_TRUE(form().manualPage().editing());
    EXPECT_EQ(editBox()->toPlainText(), q("S05\nnew\nE05\n"));
    EXPECT_EQ(ReadBytes(manualFile()), reversed(manualText()));

    expectQuestion(kCloseQuestion, Buttons::YesNo, Answer::Yes);
    dialogs.expectMessage(Kind::Error, WriteFailure(temp, FileProblem::SizeLimit), Buttons::Ok,
                          Answer::Ok);
    {
        // While the size limit is in force, writing the temporary file fails as over the size
        // limit.
        const FileSizeLimit limit(4);
        form().close();
    }
    // The window stays visible: the failed save stopped the close.
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().manualPage().editing());
    EXPECT_EQ(ReadBytes(manualFile()), reversed(manualText()));
    EXPECT_TRUE(named::control(form(), q("GroupBox8"))->isHidden());
}

TEST_F(ManualTest, AManualOver64MiBIsRefusedAndTheSaveStillOpens) {
    rememberSaveFolder();
    WriteBytes(manualFile(), {});
    // One byte over 64 MiB: 64 × 1,048,576 + 1 = 67,108,865 bytes.
    std::filesystem::resize_file(manualFile(), (64u << 20) + 1);
    writeSlot(1, stableSave().stage(3));
    writeCommonFile(CommonFileBytes());
    dialogs.expectMessage(Kind::Error, OpenFailure(manualFile(), FileProblem::TooLarge),
                          Buttons::Ok, Answer::Ok);
    openSlot(1);
    // The error comes during the open, yet the save still loads: row 5 is selected and the view is
    // left empty.
    EXPECT_EQ(list()->currentRow(), 5);
    EXPECT_EQ(viewLines(), QStringList{QString()});
}

} // namespace
} // namespace velk::test
