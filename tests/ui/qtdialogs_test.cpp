// The file dialog's filters made from the program's "description|pattern" strings, and the
// desktop's "open" that says when the desktop could not open a file.
#include "qtdialogs.h"

#include "fixture.h"
#include "modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace velk::test {

namespace {

// The patterns Qt's dialog takes from a filter: the words inside its last parentheses.
QStringList patternsOf(const QString& filter) {
    // The regular expression is anchored at the end. For "desc (SV0?D.E5S) (a b)" it takes "a b"
    // from the last parentheses, not the description's. A filter without trailing parentheses
    // yields no patterns.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(filter);
    return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The match is case-sensitive, so a name of any letter case matches only if FileDialogFilters
// itself listed a pattern for it. Wildcard conversion matches whole names, so BACKUP.VBKX fails
// *.VBK.
bool matches(const QStringList& patterns, const QString& fileName) {
    for (const QString& pattern : patterns) {
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive)
                .match(fileName)
                .hasMatch()) {
            return true;
        }
    }
    return false;
}

TEST(FileDialogFilters, KeepTheDescriptionsAndMatchNamesInAnyLetterCase) {
    // Three description|pattern pairs make three filters. Each keeps its description, followed by
    // its own parenthesized pattern list.
    const QStringList filters = ui::FileDialogFilters(
        QStringLiteral("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|보르담 세이브 백업 (*.VBK)|*.VBK|"
                       "모든 파일 (*.*)|*.*"));
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("보르담 세이브 파일 (SV0?D.E5S) (")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("보르담 세이브 백업 (*.VBK) (")));

    struct Case {
        int filter;
        const char* name;
        bool shown;
    };
    // SV13D.E5S fails because the 0 after SV is fixed. SVCMN.E5S fails the single character before
    // D.
    const Case cases[] = {
        {0, "SV03D.E5S", true},  {0, "sv03d.e5s", true},  {0, "Sv09D.e5S", true},
        {0, "SV03E.E5S", false}, {0, "SV13D.E5S", false}, {0, "SVCMN.E5S", false},
        {1, "BACKUP.VBK", true}, {1, "backup.vbk", true}, {1, "BACKUP.VBKX", false},
        {2, "README", true},     {2, "a.b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches(patternsOf(filters[c.filter]), QString::fromLatin1(c.name)), c.shown)
            << c.filter << " " << c.name;
    }
}

TEST(FileDialogFilters, SplitSeveralPatternsOfOneEntry) {
    // Patterns joined by ';' in one entry become separate patterns of a single filter.
    const QStringList filters = ui::FileDialogFilters(QStringLiteral("문서|*.TXT;*.RTF"));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(matches(patternsOf(filters[0]), QStringLiteral("a.txt")));
    EXPECT_TRUE(matches(patternsOf(filters[0]), QStringLiteral("b.RTF")));
    EXPECT_FALSE(matches(patternsOf(filters[0]), QStringLiteral("c.doc")));
}

// The desktop's opener replaced by a script of the same name that ends as told and leaves a mark
// when it has run; PATH is restored afterwards.
class OpenDocumentTest : public ::testing::Test {
protected:
    // PATH is saved, then replaced by the bin folder alone, so the only xdg-open that can be found
    // is the script opener writes.
    OpenDocumentTest() : path_(qgetenv("PATH")) {
        std::ofstream(document / "영천 전투.RTF") << "{\\rtf1 }";
        qputenv("PATH", QByteArray::fromStdString(bin.path().string()));
    }
    ~OpenDocumentTest() override { qputenv("PATH", path_); }

    // The script touches "$0.ran" and exits with exitCode. owner_all makes it executable. Each
    // call rewrites the script.
    void opener(int exitCode) {
        const auto script = bin / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n: >\"$0.ran\"\nexit " << exitCode << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    bool ran() const { return std::filesystem::exists(bin / "xdg-open.ran"); }
    QString file() const { return QString::fromStdString((document / "영천 전투.RTF").string()); }

    TempFolder bin;
    TempFolder document;
    QByteArray path_;
};

// Enter answers the button a box starts on: the first, except for a question that replaces
// files, which starts on No.
TEST(QtMessageBox, EnterAnswersTheButtonTheBoxStartsOn) {
    using Buttons = ui::Dialogs::Buttons;
    using Answer = ui::Dialogs::Answer;
    // Each button set is paired with the answer Enter must give; only YesNoDefaultNo starts on No.
    const std::pair<Buttons, Answer> cases[] = {
        {Buttons::Ok, Answer::Ok},
        {Buttons::YesNo, Answer::Yes},
        {Buttons::YesNoCancel, Answer::Yes},
        {Buttons::YesCancel, Answer::Yes},
        {Buttons::YesNoDefaultNo, Answer::No},
    };
    for (const auto& [buttons, startsOn] : cases) {
        ui::QtDialogs dialogs;
        // Every 20 ms, while message() runs its modal box, the timer presses Return in whatever
        // message box is modal.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        press.start(20);
        EXPECT_EQ(dialogs.message(ui::Dialogs::Kind::Confirmation, QStringLiteral("되살릴까요?"),
                                  buttons),
                  startsOn)
            << static_cast<int>(buttons);
    }
}

// A question of its own shows its answers' captions exactly, in order; Enter answers the first,
// Esc the last, and a click the one clicked.
TEST(QtMessageBox, AQuestionOfItsOwnShowsItsAnswersAsGiven) {
    const QStringList answers = {QStringLiteral("편집한 내용 버리고 다시 불러오기"),
                                 QStringLiteral("편집한 내용 유지하고 다시 불러오기"),
                                 QStringLiteral("화면에 그대로 두기")};
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        int chosen;
    } cases[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, 0},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 2},
        {"the second clicked", [](QMessageBox& box) { box.buttons()[1]->click(); }, 1},
    };
    for (const auto& c : cases) {
        ui::QtDialogs dialogs;
        QStringList shown;
        QTimer press;
        // The captions are recorded when the box is answered, so they are exactly what the box
        // showed.
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.clear();
                for (QAbstractButton* button : box->buttons()) {
                    shown << button->text();
                }
                c.answer(*box);
            }
        });
        press.start(20);
        EXPECT_EQ(
            dialogs.choose(ui::Dialogs::Kind::Warning, QStringLiteral("다시 불러올까요?"), answers),
            c.chosen)
            << c.what;
        EXPECT_EQ(shown, answers) << c.what;
    }
}

TEST_F(OpenDocumentTest, ADesktopThatCannotOpenTheFileIsReportedNamingIt) {
    const struct {
        int exitCode;
        const char* why;
    } cases[] = {
        {3, "데스크톱에 이 종류의 파일을 여는 프로그램이 없습니다"},
        {2, "파일이 없거나 읽을 수 없습니다"},
        {4, "파일을 여는 프로그램이 실패했습니다"},
    };
    // Exit codes 3, 2 and 4 each map to their reason. The report is three lines: a heading, the
    // file, and the reason.
    for (const auto& c : cases) {
        opener(c.exitCode);
        ui::QtDialogs dialogs;
        ModalDriver driver;
        // The report arrives after openDocument returns, so the test waits up to 10 s for
        // ModalDriver to catch it.
        dialogs.openDocument(file());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.messages().isEmpty(); }, 10000))
            << c.exitCode;
        EXPECT_EQ(driver.messages(),
                  QStringList{QString::fromUtf8("다음 파일을 열지 못했습니다\n") + file() +
                              QLatin1Char('\n') + QString::fromUtf8(c.why)})
            << c.exitCode;
    }
}

TEST_F(OpenDocumentTest, AMissingOpenerIsReportedNamingTheFile) {
    // opener is not called, so no xdg-open exists on PATH.
    ui::QtDialogs dialogs;
    ModalDriver driver;
    dialogs.openDocument(file());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.messages().isEmpty(); }, 10000));
    ASSERT_EQ(driver.messages().size(), 1);
    EXPECT_TRUE(driver.messages().front().contains(file()));
    EXPECT_TRUE(driver.messages().front().contains(QStringLiteral("xdg-open")));
}

TEST_F(OpenDocumentTest, AFileTheDesktopOpenedSaysNothing) {
    opener(0);
    ui::QtDialogs dialogs;
    ModalDriver driver;
    dialogs.openDocument(file());
    // The test waits for the script's mark, then 200 ms more, so a late report would still be
    // caught before checking that none arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran(); }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(driver.messages(), QStringList{});
}

} // namespace

} // namespace velk::test
