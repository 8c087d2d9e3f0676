// Qt's own side of the editor, prepared as the program prepares it, in a process of its own on a
// fresh HOME (CTest runs it under several locales): Qt's dialogs and menus speak Korean, the
// Korean face is found under every name it has, and a whole session with the desktop's real
// dialogs leaves nothing in HOME.
#include "fixture.h"
#include "fonts.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "namedcontrols.h"
#include "qtdialogs.h"
#include "toolkit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace velk::test {

namespace {

namespace fs = std::filesystem;

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Set by main before the application object exists, as a fresh login would have it.
fs::path gHome;

// What a reader sees of a caption: its access key "(&O)" and a shortcut after a tab say nothing
// of the language.
QString readable(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption = caption.section(QLatin1Char('\t'), 0, 0);
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

bool hasLatinWord(const QString& caption) {
    return readable(caption).contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

std::vector<std::string> everythingUnder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    return names;
}

TEST(QtInKorean, TheOpenDialogSpeaksKorean) {
    ui::QtDialogs dialogs;
    ModalDriver driver;
    QStringList seen;
    driver.inspectNextFileDialog([&](QFileDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            seen << label->text();
        }
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            seen << button->text() << button->toolTip();
        }
        const QTreeView* list = dialog.findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            seen << list->model()->headerData(column, Qt::Horizontal).toString();
        }
    });
    ui::Dialogs::FileRequest request;
    request.title = q("보르담 세이브 데이터를 엽니다");
    request.filter = q("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|모든 파일 (*.*)|*.*");
    EXPECT_FALSE(dialogs.openFile(request));

    ASSERT_GE(seen.size(), 10);
    for (const char* caption : {"다음에서 찾기:", "파일 이름(&N):", "파일 형식:", "취소"}) {
        EXPECT_TRUE(seen.contains(q(caption))) << caption;
    }
    for (const QString& caption : seen) {
        EXPECT_FALSE(hasLatinWord(caption)) << caption.toStdString();
    }
}

// Qt measures the size, type and date columns for English; in every locale they show whole, and
// a size the user gives the dialog holds for the next one of the run.
TEST(QtInKorean, TheFileDialogShowsEveryColumnWholeAndKeepsItsSizeForTheRun) {
    TempFolder folder;
    WriteBytes(folder / "SV01D.E5S", Bytes(21724, 0));
    ui::QtDialogs dialogs;
    ModalDriver driver;
    ui::Dialogs::FileRequest request;
    request.title = q("보르담 세이브 데이터를 엽니다");
    request.filter = q("모든 파일 (*.*)|*.*");
    request.initialFolder = QString::fromStdString(folder.path().string());
    driver.inspectNextFileDialog([&](QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 1; }));
        const QFontMetrics metrics(list->font());
        int columns = 0;
        for (int column = 1; column <= 3; ++column) {
            const QString shown =
                list->model()->index(0, column, list->rootIndex()).data().toString();
            ASSERT_FALSE(shown.isEmpty()) << column;
            EXPECT_GT(list->header()->sectionSize(column), metrics.horizontalAdvance(shown) + 8)
                << shown.toStdString();
            columns += list->header()->sectionSize(column);
        }
        EXPECT_GE(list->viewport()->width(), list->header()->sectionSize(0) / 2 + columns);
        dialog.resize(dialog.width() + 37, dialog.height() + 23);
    });
    EXPECT_FALSE(dialogs.openFile(request));
    QSize left;
    driver.inspectNextFileDialog([&](QFileDialog& dialog) { left = dialog.size(); });
    EXPECT_FALSE(dialogs.openFile(request));
    ui::QtDialogs nextRun;
    QSize fresh;
    driver.inspectNextFileDialog([&](QFileDialog& dialog) { fresh = dialog.size(); });
    EXPECT_FALSE(nextRun.openFile(request));
    EXPECT_EQ(left, fresh + QSize(37, 23));
}

TEST(QtInKorean, TextFieldContextMenusSpeakKorean) {
    QLineEdit field;
    field.setText(QStringLiteral("text"));
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    int captions = 0;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            ++captions;
            EXPECT_FALSE(hasLatinWord(action->text())) << action->text().toStdString();
        }
    }
    EXPECT_GE(captions, 6);
}

// fontconfig names the Korean face after the user's language: "나눔고딕" under a Korean locale,
// "NanumGothic" elsewhere. Either way it is the face asked for, not the whole list.
TEST(KoreanFace, IsFoundUnderEveryNameItHas) {
    const QStringList families = ui::gulimFont(13).families();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_NE(families.front(), q("굴림")) << families.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("NanumGothic")))
        << families.join(QLatin1Char(',')).toStdString();
}

// Every kind of dialog the editor shows, answered as a user would, in the desktop's own dialogs.
TEST(ToolkitState, AWholeSessionLeavesNothingInHome) {
    TempFolder program;
    TempFolder saves;
    SaveBuilder().plainOfficer(0).writeTo(saves / "SV00D.E5S");
    WriteBytes(saves / "SV00E.E5S", Bytes(16, 1));
    WriteBytes(saves / "SV00S.E5S", Bytes(16, 2));
    WriteBytes(saves / "SVCMN.E5S", CommonFileBytes());
    std::string manual;
    for (int n = 0; n <= 60; ++n) {
        const std::string marker = (n < 10 ? "0" : "") + std::to_string(n);
        manual += "S" + marker + "\r\nG\r\nline\r\nE" + marker + "\r\n";
    }
    WriteBytes(program / "VELK.MNU", Bytes(manual.rbegin(), manual.rend()));
    WriteBytes(program / "VELKHELP.HLP", Bytes{'<', 'p', '>', 'x', '<', '/', 'p', '>'});
    const fs::path previous = fs::current_path();
    fs::current_path(program.path());
    {
        ui::QtDialogs dialogs;
        ui::MainWindow form(dialogs);
        dialogs.setOwner(&form);
        form.show();
        ModalDriver driver;
        driver.choose(QString::fromStdString((saves / "SV00D.E5S").string()));
        driver.choose(QString::fromStdString((program / "COPY.VBK").string()));
        for (const char* command : {"O1", "N2", "N3", "XTT1", "N7", "E1", "O1"}) {
            named::menuItem(form, q(command))->trigger();
        }
        QTest::qWait(50);
        EXPECT_EQ(driver.fileDialogs().size(), 3) << driver.fileDialogs().join(u',').toStdString();
        EXPECT_TRUE(driver.messages().contains(q("1번 세이브 파일을 에디팅합니다")))
            << driver.messages().join(u',').toStdString();
        EXPECT_TRUE(fs::exists(program / "COPY.VBK")) << driver.messages().join(u',').toStdString();
        EXPECT_TRUE(fs::exists(program / "1" / "SV00D.E5S"));
    }
    fs::current_path(previous);
    EXPECT_EQ(everythingUnder(gHome), std::vector<std::string>{});
}

} // namespace

} // namespace velk::test

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const velk::test::TempFolder home;
    velk::test::gHome = home.path();
    setenv("HOME", home.path().c_str(), 1);
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        unsetenv(variable);
    }
    QApplication app(argc, argv);
    velk::ui::PrepareToolkit(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
