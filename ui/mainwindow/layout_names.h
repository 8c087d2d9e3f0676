#pragma once
// The names of the controls the program holds on to, as the layout tables give them: each name
// stands once, here, for the table that builds the control and for the code that keeps it.
#include <QString>

namespace velk::ui::layout::name {

// Number fields are named "Edit" and the number the field limits know them by.
inline QString NumberField(int edit) {
    return QStringLiteral("Edit%1").arg(edit);
}
inline int NumberFieldNumber(const QString& name) {
    return name.mid(4).toInt();
}

// The frame
inline constexpr char kMainWindow[] = "TForm1";
inline constexpr char kPages[] = "PageControl1";    // the tab control of the three pages
inline constexpr char kSaveFolder[] = "Edit41";     // the folder of the save on screen
inline constexpr char kSaveName[] = "Edit33";       // the name of the save on screen
inline constexpr char kGaugeHolder[] = "GroupBox8"; // the progress gauge's holder
inline constexpr char kGauge[] = "Gauge1";
inline constexpr char kHints[] = "StatusBar1";    // hints, prompts and the clock
inline constexpr char kSaveLine[] = "StatusBar2"; // slot, chapter title, header texts
inline constexpr char kToolBar[] = "ToolBar1";

// The items page
inline constexpr char kItemsPage[] = "TabSheet1";
inline constexpr char kItemsFrame[] = "GroupBox1";
inline constexpr char kMeterUp[] = "BitBtn1";
inline constexpr char kMeterDown[] = "BitBtn2";
inline constexpr char kLeftBar[] = "Image1";
inline constexpr char kRightBar[] = "Image2";
inline constexpr char kMeterLabel[] = "Label43"; // the meter's value

// The endings box
inline constexpr char kEnding1[] = "CheckBox2";
inline constexpr char kEnding2[] = "CheckBox3";
inline constexpr char kEnding3[] = "CheckBox4";
inline constexpr char kEndingsClear[] = "RadioButton6";
inline constexpr char kEndingsComplete[] = "RadioButton7";

// The officer page
inline constexpr char kOfficerPage[] = "TabSheet2";
inline constexpr char kOfficerFrame[] = "GroupBox2";
inline constexpr char kSwapBox[] = "GroupBox4";
inline constexpr char kRoster[] = "ComboBox1";
inline constexpr char kUnitClass[] = "ComboBox2";
inline constexpr char kWeapon[] = "ComboBox3";
inline constexpr char kArmour[] = "ComboBox4";
inline constexpr char kAccessory[] = "ComboBox5";
inline constexpr char kSwapTargets[] = "ComboBox6";
inline constexpr char kAlive[] = "RadioButton1";
inline constexpr char kDead[] = "RadioButton2";
inline constexpr char kSwapFaceAndCharacter[] = "RadioButton3";
inline constexpr char kSwapFaceOnly[] = "RadioButton4";
inline constexpr char kSwapCharacterOnly[] = "RadioButton5";
inline constexpr char kStrongPreset[] = "Button4"; // "무적"
inline constexpr char kWeakPreset[] = "Button6";   // "허접"
inline constexpr char kFitToLevel[] = "Button7";   // "레벨에맞게"

// The manual page
inline constexpr char kManualPage[] = "TabSheet5";
inline constexpr char kSectionList[] = "ListBox1";
inline constexpr char kManualView[] = "RichEdit2";
inline constexpr char kManualEditor[] = "GroupBox9"; // shown while the manual is edited
inline constexpr char kManualEditBox[] = "RichEdit1";
inline constexpr char kManualSearchText[] = "Edit42";
inline constexpr char kManualSearch[] = "Button11";
inline constexpr char kManualFinish[] = "Button3";
inline constexpr char kManualCancel[] = "Button10";

} // namespace velk::ui::layout::name
