// The help window with the guide the build makes, and what F1 says when the help file is missing
// or in the old binary format.
#include "failuretexts.h"
#include "fixture.h"
#include "helpviewer.h"
#include "qtdialogs.h"
#include "scripteddialogs.h"
#include "showhelp.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextImageFormat>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace velk::test {

namespace {

using ui::Dialogs;
using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;
using Kind = Dialogs::Kind;

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kGuide = QStringLiteral(VELK_HELP_FILE);

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Links to topics and the anchors they lead to, as the page holds them.
struct Links {
    QStringList targets;
    QSet<QString> anchors;
};

// Walks every fragment of every block. Anchor names go into a set, since a topic is a destination.
// Link targets go into a list that keeps duplicates, so two links to the same topic count as two.
Links linksOf(const QTextDocument& document) {
    Links links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) {
                links.anchors.insert(name);
            }
            // Fragments that only name an anchor have an empty href, so they are skipped here and
            // are not counted as links.
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                links.targets << format.anchorHref();
            }
        }
    }
    return links;
}

// Where a link to `href` starts in the page.
int positionOfLink(const QTextDocument& document, const QString& href) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() == href) {
                return it.fragment().position();
            }
        }
    }
    // Returned when no fragment carries that href; clickLink asserts against it before using the
    // position.
    return -1;
}

class HelpTest : public ::testing::Test {
protected:
    // Runs after every test: each message scripted with expectMessage must have been shown by
    // then, so a test that expects an error but never triggers it still fails.
    void TearDown() override { dialogs.verifyDone(); }

    // The viewer is looked up as a child of owner on every call, so it reads null whenever no help
    // window exists; the tests that check closing or a failed open rely on that.
    ui::HelpViewer* viewer() const { return owner->findChild<ui::HelpViewer*>(); }
    QTextBrowser* page() const { return viewer()->findChild<QTextBrowser*>("HelpText"); }
    QTreeWidget* contents() const { return viewer()->findChild<QTreeWidget*>("HelpContents"); }
    QAction* action(const char* name) const { return viewer()->findChild<QAction*>(name); }

    // The guide, shown and laid out, as F1 shows it.
    void showGuide() {
        // Opens the guide the same way F1 does, with the path from VELK_HELP_FILE and the scripted
        // dialogs as the place where messages go.
        ui::ShowHelpFile(dialogs, owner.get(), kGuide);
        ASSERT_NE(viewer(), nullptr);
        // Waiting until the window is exposed lets layout run, so the positions that cursorRect
        // and the viewport report are real and not zero.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer()));
    }

    // Whether the heading with this anchor is within the page's visible part.
    bool headingShown(const QString& anchor) const {
        const QTextDocument& document = *page()->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().anchorNames().contains(anchor)) {
                    // The cursor rect at the start of the heading's block is in viewport
                    // coordinates. Its centre inside the viewport rect means at least the
                    // heading's first line is on screen.
                    const QRect at = page()->cursorRect(QTextCursor(block));
                    return page()->viewport()->rect().contains(at.center());
                }
            }
        }
        return false;
    }

    void clickLink(const QString& href) {
        const int position = positionOfLink(*page()->document(), href);
        ASSERT_GE(position, 0) << href.toStdString();
        QTextCursor at(page()->document());
        // Moving one character past the start puts the point on the link's own text rather than on
        // the edge of the text before it. For a link that starts at 120, the click lands at the
        // cursor rect for 121.
        at.setPosition(position + 1);
        const QPoint point = page()->cursorRect(at).center();
        // A click outside the viewport would reach nothing, so a link that is scrolled out of view
        // fails here and not later as a missing navigation.
        ASSERT_TRUE(page()->viewport()->rect().contains(point)) << href.toStdString();
        QTest::mouseClick(page()->viewport(), Qt::LeftButton, {}, point);
    }

    // Members are destroyed in reverse order, so owner and any viewer under it go before dialogs.
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

TEST_F(HelpTest, TheGuideOpensWithItsTitleAndATopicForEveryPartOfTheEditor) {
    showGuide();
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->windowTitle(), q("보르담 에디터 2.00 도움말"));
    EXPECT_TRUE(page()->toPlainText().startsWith(q("보르담 에디터 2.00 도움말")));

    QStringList topics;
    // Only top-level items are gathered, so each name checked below must be a top-level topic, not
    // a subtopic.
    for (int i = 0; i < contents()->topLevelItemCount(); ++i) {
        topics << contents()->topLevelItem(i)->text(0);
    }
    // Every page, Apply, officers and swaps, the tools, meter and endings, the manual, both
    // backups, the search, the files and what to do when one cannot be opened.
    for (const char* topic :
         {"소지도구/상황 페이지", "사실/가상 모드 미터", "엔딩과 보물도감", "장수 데이터 페이지",
          "얼굴/캐릭터 바꾸기", "능력치 도구: 레벨에맞게, 무적, 허접", "적용과 그때 나오는 질문",
          "전투 매뉴얼 보기", "매뉴얼 수정", "매뉴얼 파일의 표시 규칙", "세이브 파일 백업",
          "장수 검색", "에디터가 읽고 쓰는 파일", "파일을 열 수 없을 때", "다른 세이브와 비교",
          "세이브 내용 내보내기 (CSV)"}) {
        EXPECT_TRUE(topics.contains(q(topic))) << topic;
    }
    for (const char* text : {"기본 백업 (Ctrl+S)", "전체 백업 (Ctrl+F)", "~/.local/share/velk",
                             "그런 애는 없는데요...", "최대치를 넘기는 항목이 있습니다"}) {
        EXPECT_TRUE(page()->toPlainText().contains(q(text))) << text;
    }
    // Opening the guide must not show any message at all.
    EXPECT_TRUE(dialogs.messagesShown().isEmpty());
}

// The text of one level-2 topic, from its heading to the next one.
QString topicText(const QTextDocument& document, const QString& anchor) {
    QString text;
    bool inside = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each level-2 heading ends the previous topic. Headings of any other level do not, so a
        // level-3 heading inside a topic is part of its text. An anchor that no heading carries
        // gives an empty string.
        if (block.blockFormat().headingLevel() == 2) {
            inside = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // The flag stays set once any fragment of the heading carries the anchor, so a
                // heading split into several fragments still matches.
                inside = inside || it.fragment().charFormat().anchorNames().contains(anchor);
            }
        }
        if (inside) {
            text += block.text() + QLatin1Char('\n');
        }
    }
    return text;
}

TEST_F(HelpTest, TheGuideDescribesTheAboutBoxAndTheHelpWindowsOwnKeys) {
    showGuide();
    const QString about = topicText(*page()->document(), QStringLiteral("about"));
    for (const char* line : {"보르담 에디터는...(&A)", "보르담 에디터 2.00",
                             "문제는 프로그램 배포처의 이슈 게시판에 알려 주세요"}) {
        // simplified() turns line breaks and runs of spaces into single spaces, so a line wrapped
        // in the page still matches.
        EXPECT_TRUE(about.simplified().contains(q(line))) << line;
    }
    const QString window = topicText(*page()->document(), QStringLiteral("helpwindow"));
    for (const char* name : {"HelpHome", "HelpBack", "HelpForward"}) {
        EXPECT_FALSE(action(name)->shortcut().isEmpty()) << name;
    }
    // The shortcut is compared in its portable text form, so the guide must spell the key as Qt
    // writes it.
    EXPECT_TRUE(window.contains(action("HelpHome")->shortcut().toString()));
}

// What the guide says of other programs agrees with both places that run one.
TEST_F(HelpTest, TheGuideNamesEveryOccasionOnWhichAnotherProgramRuns) {
    showGuide();
    const QString files = topicText(*page()->document(), QStringLiteral("files")).simplified();
    const qsizetype at = files.indexOf(q("다른 프로그램"));
    ASSERT_GE(at, 0);
    // Only the text from the first mention onward is searched, so both phrases must come after
    // that mention.
    const QString statement = files.mid(at);
    EXPECT_TRUE(statement.contains(q("매뉴얼을 저장한 파일"))) << statement.toStdString();
    EXPECT_TRUE(statement.contains(q("예전 Windows 도움말 형식"))) << statement.toStdString();
}

TEST_F(HelpTest, TheGuideShowsPicturesOfBothEditingPages) {
    showGuide();
    QStringList pictures;
    const QTextDocument& document = *page()->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            // Text fragments give an invalid image format and are skipped.
            if (!image.isValid()) {
                continue;
            }
            const QVariant picture = document.resource(QTextDocument::ImageResource, image.name());
            // The image must load from the document's resources as a non-null pixmap, not just be
            // named.
            EXPECT_TRUE(picture.isValid() && !picture.value<QPixmap>().isNull());
            pictures << image.name();
        }
    }
    // Each image occurrence counts, so exactly two pictures may appear in the guide.
    EXPECT_EQ(pictures.size(), 2);
}

TEST_F(HelpTest, EveryLinkOfTheGuideLeadsToATopicOfIt) {
    showGuide();
    const Links links = linksOf(*page()->document());
    // The lower bound stops a page that failed to parse, and so has no links, from passing the
    // loop below with nothing to check.
    EXPECT_GT(links.targets.size(), 40);
    for (const QString& target : links.targets) {
        // Only in-page links that start with '#' are allowed. The first one of any other kind
        // stops the test.
        ASSERT_TRUE(target.startsWith(QLatin1Char('#'))) << target.toStdString();
        EXPECT_TRUE(links.anchors.contains(target.mid(1))) << target.toStdString();
    }
}

TEST_F(HelpTest, ALinkGoesToItsTopicAndBackAndForwardRetraceTheWay) {
    showGuide();
    EXPECT_FALSE(action("HelpBack")->isEnabled());
    // The apply heading starts out of view, so seeing it after the click shows that the page
    // scrolled.
    EXPECT_FALSE(headingShown(QStringLiteral("apply")));

    clickLink(QStringLiteral("#apply"));
    EXPECT_EQ(page()->source().fragment(), QStringLiteral("apply"));
    EXPECT_TRUE(headingShown(QStringLiteral("apply")));
    EXPECT_EQ(contents()->currentItem()->text(0), q("적용과 그때 나오는 질문"));
    ASSERT_TRUE(action("HelpBack")->isEnabled());

    action("HelpBack")->trigger();
    EXPECT_TRUE(page()->source().fragment().isEmpty());
    // Back returns to the top of the page, with no fragment and the scroll bar at zero.
    EXPECT_EQ(page()->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(action("HelpForward")->isEnabled());

    action("HelpForward")->trigger();
    EXPECT_TRUE(headingShown(QStringLiteral("apply")));
}

TEST_F(HelpTest, ATopicOfTheContentsIsShownWhenClicked) {
    showGuide();
    QTreeWidgetItem* backup =
        contents()->findItems(q("세이브 파일 백업"), Qt::MatchExactly).front();
    QTest::mouseClick(contents()->viewport(), Qt::LeftButton, {},
                      contents()->visualItemRect(backup).center());
    EXPECT_EQ(page()->source().fragment(), QStringLiteral("backup"));
    EXPECT_TRUE(headingShown(QStringLiteral("backup")));

    action("HelpHome")->trigger();
    EXPECT_EQ(page()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpTest, TheSearchFindsEachPlaceInTurnAndSaysWhenThereIsNone) {
    showGuide();
    auto* find = viewer()->findChild<QLineEdit*>("HelpFind");
    auto* status = viewer()->findChild<QLabel*>("HelpFindStatus");

    find->setText(q("보물도감"));
    QTest::keyClick(find, Qt::Key_Return);
    // The second Return must find the next occurrence after the current selection, so its start
    // has to be greater than this one.
    const int first = page()->textCursor().selectionStart();
    EXPECT_EQ(page()->textCursor().selectedText(), q("보물도감"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(page()->textCursor().selectedText(), q("보물도감"));
    EXPECT_GT(page()->textCursor().selectionStart(), first);

    find->setText(q("이런 글은 도움말에 없습니다"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(status->text(), q("찾는 글이 없습니다"));
}

// The test screen is 800 x 600, smaller than the window's own size.
TEST_F(HelpTest, TheWindowFitsTheScreenWithItsButtonsInSight) {
    showGuide();
    const QRect screen = viewer()->screen()->availableGeometry();
    // frameGeometry includes the window frame, so the whole window, title bar and all, must fit on
    // the available part of the screen.
    const QRect window = viewer()->frameGeometry();
    EXPECT_TRUE(screen.contains(window)) << window.width() << "x" << window.height();
    for (const char* name : {"HelpFindNext", "HelpFindPrevious", "HelpFind"}) {
        const QWidget* control = viewer()->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        // Each control's rect is mapped to global coordinates so that it can be compared with the
        // screen's geometry.
        EXPECT_TRUE(screen.contains(QRect(control->mapToGlobal(QPoint()), control->size())))
            << name;
    }
    EXPECT_TRUE(screen.contains(QRect(page()->mapToGlobal(QPoint()), page()->size())));
}

TEST_F(HelpTest, F1AgainBringsTheOpenWindowBackAtItsPlace) {
    showGuide();
    clickLink(QStringLiteral("#search"));
    ui::ShowHelpFile(dialogs, owner.get(), kGuide);
    // A second F1 reuses the open window instead of making another, and that window keeps the
    // topic it was showing.
    EXPECT_EQ(owner->findChildren<ui::HelpViewer*>().size(), 1);
    EXPECT_EQ(page()->source().fragment(), QStringLiteral("search"));
}

TEST_F(HelpTest, EscapeClosesTheWindowAndF1OpensItAgainAtTheTop) {
    showGuide();
    clickLink(QStringLiteral("#search"));
    QTest::keyClick(page(), Qt::Key_Escape);
    // Runs any pending deferred deletions, so a window closed through deleteLater is really gone
    // before viewer() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer(), nullptr);

    showGuide();
    // A newly opened window starts at the top, not at the topic the closed one last showed.
    EXPECT_TRUE(page()->source().fragment().isEmpty());
}

TEST_F(HelpTest, TheDesktopDialogsShowTheHelpInThisWindow) {
    ui::QtDialogs desktop(owner.get());
    desktop.showHelp(kGuide);
    ASSERT_NE(viewer(), nullptr);
    // The desktop dialogs open the file in the same viewer, under the owner they were given.
    EXPECT_EQ(viewer()->file(), kGuide);
}

TEST_F(HelpTest, AHelpFileThatCannotBeReadIsNamedInAnError) {
    TempFolder folder;
    // A directory that bears the help file's name and a pipe both count as not regular.
    std::filesystem::create_directory(folder / "VELKHELP.HLP");
    ASSERT_EQ(mkfifo((folder / "PIPE.HLP").c_str(), 0600), 0);
    // Sparse: far too large for a guide, without taking the disk.
    WriteBytes(folder / "HUGE.HLP", {});
    // 1 << 30 bytes is 1,073,741,824 bytes, or 1 GiB.
    std::filesystem::resize_file(folder / "HUGE.HLP", std::uintmax_t{1} << 30);
    const struct {
        std::filesystem::path path;
        FileProblem problem;
    } cases[] = {{folder / "MISSING.HLP", FileProblem::Missing},
                 {folder / "VELKHELP.HLP", FileProblem::NotRegular},
                 {folder / "PIPE.HLP", FileProblem::NotRegular},
                 {folder / "HUGE.HLP", FileProblem::TooLarge}};
    for (const auto& c : cases) {
        // Each path gets exactly one error that names it, in the same order as the table.
        dialogs.expectMessage(Kind::Error, OpenFailure(c.path, c.problem), Buttons::Ok, Answer::Ok);
        ui::ShowHelpFile(dialogs, owner.get(), pathText(c.path));
    }
    // None of the four failed files leaves a help window behind.
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(HelpTest, AnOldBinaryHelpFileIsOfferedToTheDesktopInstead) {
    TempFolder folder;
    const std::filesystem::path old = folder / "VELKHELP.HLP";
    // Only the leading bytes matter for detection, as the test below shows.
    WriteBytes(old, {0x3F, 0x5F, 0x03, 0x00, 0x44, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    const QString question =
        q("도움말 파일 VELKHELP.HLP 은 예전 Windows 도움말 형식이어서 에디터의 "
          "도움말 창으로 볼 수 없습니다\n\r이 형식을 여는 프로그램으로 열어 "
          "볼까요?");
    // Answering No must open nothing.
    dialogs.expectMessage(Kind::Confirmation, question, Buttons::YesNo, Answer::No);
    ui::ShowHelpFile(dialogs, owner.get(), pathText(old));
    EXPECT_TRUE(dialogs.documentsOpened().isEmpty());

    dialogs.expectMessage(Kind::Confirmation, question, Buttons::YesNo, Answer::Yes);
    ui::ShowHelpFile(dialogs, owner.get(), pathText(old));
    // Yes passes the path of the old file to the desktop exactly once, and no help window appears
    // either way.
    EXPECT_EQ(dialogs.documentsOpened(), QStringList{pathText(old)});
    EXPECT_EQ(viewer(), nullptr);
}

TEST(OldBinaryHelp, IsRecognisedByItsFirstFourBytesOnly) {
    struct Case {
        QByteArray head;
        bool old;
    };
    // The two true rows share the same first four bytes. A three-byte head, a head whose fourth
    // byte differs, an HTML start and an empty head are all rejected.
    const Case cases[] = {
        {QByteArray::fromHex("3f5f0300"), true}, {QByteArray::fromHex("3f5f030044010000"), true},
        {QByteArray::fromHex("3f5f03"), false},  {QByteArray::fromHex("3f5f0301"), false},
        {QByteArray("<!DOCTYPE html>"), false},  {QByteArray(), false},
    };
    for (const Case& c : cases) {
        // The hex of the head goes into the failure message, so a failing row can be identified.
        EXPECT_EQ(ui::IsOldBinaryHelp(c.head), c.old) << c.head.toHex().toStdString();
    }
}

} // namespace

} // namespace velk::test
