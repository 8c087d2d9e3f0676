// A dark desktop: every colour the editor names reads against what it stands on (4.5 : 1 by the
// WCAG formula) in the window, the manual's styles, the change list and the help; on a light
// desktop the colours stay as named; Fusion draws whatever style the desktop chose, in the
// desktop's palette.
#include "appstyle.h"
#include "editwindowtest.h"
#include "palettecolour.h"
#include "showhelp.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextTable>

namespace velk::test {

namespace {

using ui::ContrastRatio;
using ui::kReadableContrast;
using ui::ReadableOn;
using ui::ShownColour;

// The five colours a desktop scheme sets; `name` only labels failures.
struct Scheme {
    const char* name;
    QColor window, windowText, base, text, button;
};

// Fusion's dark scheme as qt6ct ships it, Breeze Dark and Adwaita-Dark.
const Scheme kDarkSchemes[] = {
    {"Fusion dark", QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x2a, 0x2a, 0x2a), Qt::white,
     QColor(0x35, 0x35, 0x35)},
    {"Breeze Dark", QColor(0x20, 0x23, 0x26), QColor(0xfc, 0xfc, 0xfc), QColor(0x14, 0x16, 0x18),
     QColor(0xfc, 0xfc, 0xfc), QColor(0x29, 0x2c, 0x30)},
    {"Adwaita-Dark", QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
     QColor(0xee, 0xee, 0xec), QColor(0x3a, 0x3a, 0x3a)},
};

// The two-colour constructor fills in every role from `button` and `window`, and the scheme's own
// colours then replace four of them. `ButtonText` reuses `windowText` because a scheme has no
// button text colour of its own.
QPalette paletteOf(const Scheme& scheme) {
    QPalette palette(scheme.button, scheme.window);
    palette.setColor(QPalette::WindowText, scheme.windowText);
    palette.setColor(QPalette::Base, scheme.base);
    palette.setColor(QPalette::Text, scheme.text);
    palette.setColor(QPalette::ButtonText, scheme.windowText);
    return palette;
}

// The colours the editor names: labels, fields, tabs, the meter, the manual's styles, the change
// list's notes and the help's headings, code, table heads and notes.
const QColor kNamedColours[] = {
    QColor(0, 0, 128),        QColor(0, 0, 0),          QColor(255, 0, 0),   QColor(0, 128, 0),
    QColor(0, 0, 255),        QColor(128, 0, 128),      QColor(128, 128, 0), QColor(128, 0, 0),
    QColor(0xdd, 0xe4, 0xf0), QColor(0xff, 0xf7, 0xd6),
};

} // namespace

// Each case is checked to within 0.01, the precision of the listed ratios, and in both orders. The
// ratio is the lighter luminance plus 0.05 over the darker plus 0.05. Black on white gives (1 +
// 0.05) / (0 + 0.05) = 21, and a colour on itself gives 1.
TEST(PaletteColour, ContrastFollowsTheWcagFormula) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(255, 0, 0), Qt::black, 5.25},
        {QColor(0, 128, 0), QColor(0x35, 0x35, 0x35), 2.39},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
        // The order of the two arguments must not change the result.
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

// Every scheme is crossed with every named colour and with both page roles, `Window` and `Base`.
// The shown colour must reach `kReadableContrast` against that role.
TEST(PaletteColour, OnADarkPaletteEveryNamedColourReadsInItsOwnHue) {
    for (const Scheme& scheme : kDarkSchemes) {
        const QPalette palette = paletteOf(scheme);
        // An assertion, so that a scheme not taken as dark stops the test here rather than
        // checking colours that are meant to stay as named.
        ASSERT_TRUE(ui::IsDarkPalette(palette)) << scheme.name;
        for (const QColor& named : kNamedColours) {
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
                const QColor shown = ShownColour(named, palette, role);
                // Every failure in this loop body then names the scheme, the named colour and what
                // it became.
                SCOPED_TRACE(std::string(scheme.name) + " " + named.name().toStdString() +
                             " shown as " + shown.name().toStdString());
                EXPECT_GE(ContrastRatio(shown, palette.color(role)), kReadableContrast);
                // Qt gives a hue of -1 for a colour without saturation, so black can only be
                // checked for staying grey. Chromatic colours must keep their hue within 3
                // degrees. Navy (hue 240), for example, may come out anywhere from 237 to 243.
                if (named.hslSaturation() > 0) {
                    EXPECT_NEAR(shown.hslHue(), named.hslHue(), 3);
                } else {
                    EXPECT_EQ(shown.hslSaturation(), 0);
                }
            }
        }
    }
}

TEST(PaletteColour, OnALightPaletteEveryColourStaysAsNamed) {
    // A light grey palette, #efefef for both button and window, which `IsDarkPalette` must not
    // treat as dark.
    const QPalette light(QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef));
    ASSERT_FALSE(ui::IsDarkPalette(light));
    for (const QColor& named : kNamedColours) {
        EXPECT_EQ(ShownColour(named, light, QPalette::Window), named) << named.name().toStdString();
    }
    const QString css = QStringLiteral("th { background-color: #dde4f0; } h1 { color: #000080; }");
    // On a light palette, style-sheet text with both a background and a text colour must come back
    // character for character.
    EXPECT_EQ(ui::ShownHtml(css, light), css);
}

TEST(PaletteColour, AColourThatAlreadyReadsIsKeptAndTheLeastChangeIsMade) {
    const QColor background(0x2a, 0x2a, 0x2a);
    // Yellow already reads on #2a2a2a, so it is returned unchanged.
    EXPECT_EQ(ReadableOn(QColor(255, 255, 0), background), QColor(255, 255, 0));
    // Navy made just light enough: a little lighter would read too, a little darker would not.
    const QColor navy = ReadableOn(QColor(0, 0, 128), background);
    EXPECT_GE(ContrastRatio(navy, background), kReadableContrast);
    // `darker(106)` is about 6 % darker. The navy must fall below the threshold at that point, so
    // the result lies just above it rather than being pushed much further.
    EXPECT_LT(ContrastRatio(navy.darker(106), background), kReadableContrast);
    // On a light background a pale colour is made darker.
    const QColor cream = ReadableOn(QColor(0xff, 0xf7, 0xd6), Qt::white);
    EXPECT_GE(ContrastRatio(cream, Qt::white), kReadableContrast);
    // On white the pale cream must lose lightness rather than gain it.
    EXPECT_LT(cream.lightness(), QColor(0xff, 0xf7, 0xd6).lightness());
}

// Text colours of the style sheet and of font tags are made to read on the page, background
// colours so that the page's text reads on them; anything else in the page is left as it was.
TEST(PaletteColour, APageOnADarkPaletteNamesReadableColours) {
    const QPalette palette = paletteOf(kDarkSchemes[0]);
    // The page holds a style-sheet text colour, a style-sheet background, a font-tag colour and a
    // table cell's `bgcolor`.
    const QString shown =
        ui::ShownHtml(QStringLiteral("<style>h1 { color: #000080; font-size: x-large; }\n"
                                     "p.note { background-color: #fff7d6; }</style>"
                                     "<font color=\"#008000\">G</font><td bgcolor=\"#123456\">"),
                      palette);
    // The `\b` cannot match between the "g" and the "c" of `bgcolor`, so the cell's attribute is
    // never one of the matches. Inside "background-color", the longer alternative matches at the
    // "b" and consumes the whole word. It takes only lower-case six-digit hex values.
    const QRegularExpression colour(
        QStringLiteral("\\b(background-color|color)(: |=\")(#[0-9a-f]{6})"));
    QStringList seen;
    for (const QRegularExpressionMatch& m : colour.globalMatch(shown)) {
        const bool text = m.captured(1) == QLatin1String("color");
        // A text colour is checked against the page's `Base`. A background is checked against the
        // page's `Text`, which must read on it.
        const QColor against = palette.color(text ? QPalette::Base : QPalette::Text);
        EXPECT_GE(ContrastRatio(QColor(m.captured(3)), against), kReadableContrast)
            << m.captured(0).toStdString();
        seen << m.captured(1);
    }
    // Exactly these three matches, in page order: h1's colour, the note's background and the font
    // tag's colour. Nothing may be lost or added.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("color"), QStringLiteral("background-color"),
                                 QStringLiteral("color")}));
    // The declaration after the colour and the next rule must survive untouched.
    EXPECT_TRUE(shown.contains(QStringLiteral("; font-size: x-large; }\np.note {")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("<td bgcolor=\"#123456\">")));
}

// The desktop's palette and style, as a dark desktop sets them, for one case.
class DarkDesktopTest : public EditWindowTest {
protected:
    // Keeps the application's palette and installs Fusion dark for the case. The destructor puts
    // it back, even after a test that installs a palette of its own.
    DarkDesktopTest() : previous_(QApplication::palette()) {
        QApplication::setPalette(paletteOf(kDarkSchemes[0]));
    }
    ~DarkDesktopTest() override { QApplication::setPalette(previous_); }

    // Every text colour the window's own controls set reads against the face behind it.
    void expectReadableControls() {
        int checked = 0;
        for (QWidget* w : form().findChildren<QWidget*>()) {
            const QPalette& palette = w->palette();
            for (const auto& [text, behind] : {std::pair{QPalette::Text, QPalette::Base},
                                               std::pair{QPalette::WindowText, QPalette::Window},
                                               std::pair{QPalette::ButtonText, QPalette::Button}}) {
                // Only roles whose bit is set in the widget palette's resolve mask are checked;
                // roles left to the desktop's own colour are skipped.
                if (!(palette.resolveMask() & (QPalette::ResolveMask(1) << text))) {
                    continue; // the desktop's own colour
                }
                ++checked;
                EXPECT_GE(ContrastRatio(palette.color(text), palette.color(behind)),
                          kReadableContrast)
                    << w->objectName().toStdString() << " "
                    << palette.color(text).name().toStdString();
            }
        }
        // More than 40 explicitly set roles must have been checked, so that a run in which hardly
        // any control sets a colour cannot pass.
        EXPECT_GT(checked, 40); // the labels, fields and lists all set theirs
    }

private:
    QPalette previous_;
};

TEST_F(DarkDesktopTest, TheWindowsLabelsFieldsTabsAndMeterRead) {
    openSave();
    dialogs.verifyDone();
    replaceText(1, q("9"));
    // Typing "9" into edit 1 marks it as edited. Its text colour must keep hue 0 (red) after being
    // made readable.
    const QColor edited = named::control(form(), q("Edit1"))->palette().color(QPalette::Text);
    EXPECT_EQ(edited.hslHue(), 0) << edited.name().toStdString(); // the edited mark, still red
    expectReadableControls();
    QTabBar* tabs = named::pageControl(form())->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        // Each tab's text is checked against the tab bar's `Window` colour, and must also stay red
        // within 3 degrees of hue.
        EXPECT_GE(ContrastRatio(tabs->tabTextColor(i), tabs->palette().color(QPalette::Window)),
                  kReadableContrast);
        EXPECT_NEAR(tabs->tabTextColor(i).hslHue(), 0, 3); // still red
    }
}

TEST_F(DarkDesktopTest, TheManualsStylesRead) {
    rememberSaveFolder();
    std::string text;
    // 61 sections, S00 to S60, with two-digit markers: n = 7 gives "07". Each section ends in an E
    // line with the same marker.
    for (int n = 0; n <= 60; ++n) {
        const std::string marker = (n < 10 ? "0" : "") + std::to_string(n);
        text += "S" + marker + "\r\nN\r\nn\r\nG\r\ng\r\nB\r\nb\r\nR\r\nr\r\nE" + marker + "\r\n";
    }
    // The manual is written with its bytes in the reverse order of the text built above.
    WriteBytes(programFolder() / "VELK.MNU", Bytes(text.rbegin(), text.rend()));
    writeSlot(1, stableSave());
    writeCommonFile(CommonFileBytes());
    openSlot(1);
    dialogs.verifyDone();
    const auto* view = named::control<QTextEdit>(form(), q("RichEdit2"));
    const QColor base = view->palette().color(QPalette::Base);
    int lines = 0;
    // Only the first fragment of each block is checked, against the view's `Base`.
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next(), ++lines) {
        const QColor colour = b.begin().fragment().charFormat().foreground().color();
        EXPECT_GE(ContrastRatio(colour, base), kReadableContrast)
            << b.text().toStdString() << " " << colour.name().toStdString();
    }
    // The view must show exactly four blocks.
    EXPECT_EQ(lines, 4);
}

TEST_F(DarkDesktopTest, TheHelpsHeadingsTableHeadsAndNotesRead) {
    auto owner = std::make_unique<QWidget>();
    ui::ShowHelpFile(dialogs, owner.get(), QStringLiteral(VELK_HELP_FILE));
    auto* page = owner->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
    ASSERT_NE(page, nullptr);
    const QColor base = page->palette().color(QPalette::Base);
    const QColor text = page->palette().color(QPalette::Text);
    int coloured = 0;
    int backed = 0;
    for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next()) {
        // A block with its own background, such as a note, must let the browser's `Text` read on
        // it.
        if (b.blockFormat().hasProperty(QTextFormat::BackgroundBrush)) {
            ++backed;
            EXPECT_GE(ContrastRatio(text, b.blockFormat().background().color()), kReadableContrast)
                << b.text().toStdString();
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Only fragments that set a foreground of their own are checked, and links are
            // skipped.
            if (format.hasProperty(QTextFormat::ForegroundBrush) && !format.isAnchor()) {
                ++coloured;
                EXPECT_GE(ContrastRatio(format.foreground().color(), base), kReadableContrast)
                    << it.fragment().text().toStdString();
            }
        }
        // A block inside a table also has its cell's background checked, so one block can be
        // counted twice in `backed`.
        if (const QTextTable* table = QTextCursor(b).currentTable()) {
            const QTextTableCellFormat cell =
                table->cellAt(QTextCursor(b)).format().toTableCellFormat();
            if (cell.hasProperty(QTextFormat::BackgroundBrush)) {
                ++backed;
                EXPECT_GE(ContrastRatio(text, cell.background().color()), kReadableContrast)
                    << b.text().toStdString();
            }
        }
    }
    // These minimums make sure the loop actually found headings, code, notes and table heads to
    // check.
    EXPECT_GT(coloured, 10); // the headings and code
    EXPECT_GT(backed, 3);    // the notes and the table heads
}

TEST_F(DarkDesktopTest, FusionDrawsWhateverStyleTheDesktopSetInTheDesktopsColours) {
    const QString before = QApplication::style()->name();
    // Sets a style and a palette as a desktop would, before `UseMeasuredStyle` runs.
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setPalette(paletteOf(kDarkSchemes[1]));
    ui::UseMeasuredStyle(*qApp);
    // The style must become Fusion while the desktop's Breeze Dark window and text colours are
    // kept.
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), kDarkSchemes[1].window);
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), kDarkSchemes[1].text);
    // Only the style is restored here; the palette is restored by the fixture's destructor.
    QApplication::setStyle(before);
}

} // namespace velk::test
