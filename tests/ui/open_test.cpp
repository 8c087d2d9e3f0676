#include "savewindowtest.h"

#include "savelayout.h"
#include "statusline.h"

#include <QLineEdit>

namespace velk::test {
namespace {

using SlotOpen = SaveWindowTest;

TEST_F(SlotOpen, ShowsTheSavesMoney) {
    rememberSaveFolder();
    writeSlot(3, plainSave().money(999999));
    writeCommonFile(CommonFileBytes());
    openSlot(3);
    EXPECT_EQ(text("Edit1"), QStringLiteral("999999"));
    EXPECT_EQ(form().statusBar(2)->panelText(0), QStringLiteral("3번 세이브 파일"));
    EXPECT_FALSE(form().applyPending());
}

} // namespace
} // namespace velk::test
