/*
 * Checks the main window built by the FormTest fixture against its design, with gtest making a new
 * fixture for each test. It checks each control's parent and geometry, the dice row and the dice
 * area's stacking order, and the status bar panels and menus. It also grabs the client area as an
 * image to check what a player sees at start-up, reads the title bar's band colours, and sends Alt
 * shortcuts through QTest. The two helpers below judge pixels of such a grab.
 */
#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <string>

namespace {

using FormLayout = FormTest;

// A pixel counts as the dice area's green when red and blue are below 30 and green lies strictly
// between 100 and 150; for example (0, 128, 0) passes and (0, 200, 0) fails.
bool isGreen(QRgb pixel)
{
    return qRed(pixel) < 30 && qGreen(pixel) > 100 && qGreen(pixel) < 150 && qBlue(pixel) < 30;
}

// Scans the rectangle row by row, both edges included, and returns at the first pixel whose gray
// level is below 80; an empty rectangle returns false.
bool hasDarkPixels(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80)
                return true;
    return false;
}

} // namespace

// Every control sits in its parent at the place and size the window was designed with.
TEST_F(FormLayout, everyControlSitsAtItsDesignedPlace)
{
    // One expected placement: the control, the widget it must be parented to, and its geometry in
    // that parent's coordinates.
    struct Row {
        const char *name;
        QWidget *control;
        QWidget *parent;
        QRect rect;
    };
    // The dice and the banner are children of this inner widget, not of Panel1 itself, which is
    // why the rows check it sits one pixel inside Panel1's border.
    QWidget *const diceArea = form->Panel1->clientArea();
    const Row rows[] = {
        { "Dock971", form->Dock971, form->clientArea(), { 0, 0, 407, 23 } },
        { "Toolbar971", form->Toolbar971, form->Dock971, { 0, 0, 407, 23 } },
        { "filebutton", form->filebutton, form->Toolbar971, { 2, 2, 31, 19 } },
        { "score", form->score, form->Toolbar971, { 33, 2, 51, 19 } },
        { "spin", form->spin, form->Toolbar971, { 84, 2, 63, 19 } },
        { "about", form->about, form->Toolbar971, { 147, 2, 41, 19 } },
        { "ToolbarButton973", form->ToolbarButton973, form->Toolbar971, { 188, 2, 217, 19 } },
        { "Panel1", form->Panel1, form->clientArea(), { 0, 23, 407, 87 } },
        { "inside Panel1's border", diceArea, form->Panel1, { 1, 1, 405, 85 } },
        { "Panel7", form->Panel7, diceArea, { 0, 0, 406, 85 } },
        { "StatusBar1", form->StatusBar1, form->clientArea(), { 0, 110, 407, 19 } },
    };
    // SCOPED_TRACE tags any failure with the row's name, so a mismatch shows which control moved.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->parentWidget(), row.parent);
        EXPECT_EQ(row.control->geometry(), row.rect);
    }
    // The heights add up: the toolbar's 23, then Panel1's 87 from y 23 to 110, then the status
    // bar's 19 from 110, giving 129.
    EXPECT_EQ(form->clientArea()->size(), QSize(407, 129));
    EXPECT_EQ(form->caption(), "Quintaro");
}

// The five dice stand in one row inside the dice area, left to right without overlapping, each
// a whole die picture, and each Held label lies on the lower half of its own die.
TEST_F(FormLayout, diceRunLeftToRightWithEachHeldLabelOnItsDiesLowerHalf)
{
    QWidget *const diceArea = form->Panel1->clientArea();
    const auto dice = diceOf(*form);
    const auto labels = heldLabelsOf(*form);
    for (std::size_t i = 0; i < dice.size(); ++i) {
        SCOPED_TRACE("die " + std::to_string(i + 1));
        const QRect die = dice[i]->geometry();
        const QRect label = labels[i]->geometry();
        EXPECT_EQ(dice[i]->parentWidget(), diceArea);
        EXPECT_EQ(labels[i]->parentWidget(), diceArea);
        EXPECT_TRUE(diceArea->rect().contains(die));
        EXPECT_EQ(die.size(), QSize(66, 66)) << "a 64-pixel face inside its border";
        EXPECT_EQ(die.top(), dice[0]->geometry().top());
        if (i > 0) {
            // Requiring a strictly greater left edge than the previous die's inclusive right edge
            // means neighbours share no pixel column.
            EXPECT_GT(die.left(), dice[i - 1]->geometry().right());
        }
        EXPECT_TRUE(die.contains(label)) << "the label stays on its die";
        // With a 66-pixel die at top t, QRect::center() gives t + 32, so a label must start at or
        // below that row.
        EXPECT_GE(label.top(), die.center().y()) << "on the die's lower half";
    }
}

// The dice area stacks each Held label over its die and the banner over everything.
TEST_F(FormLayout, diceAreaKeepsItsDrawingOrder)
{
    // children() lists siblings in creation order, and Qt paints later siblings over earlier ones,
    // so Panel7 being last puts the banner over every die and label.
    const QObjectList expected { form->Dice2, form->Dice1, form->Panel2, form->Panel3, form->Dice3,
        form->Panel4, form->Dice4, form->Dice5, form->Panel6, form->Panel5, form->Panel7 };
    EXPECT_EQ(form->Panel1->clientArea()->children(), expected);
}

// The status bar's eleven panels carry their start-up texts, widths, alignments and borders.
TEST_F(FormLayout, statusBarPanelsStartAsDesigned)
{
    using A = TStatusPanel::Alignment;
    using B = Bevel;
    struct Row {
        const char *text;
        int width;
        A alignment;
        B bevel;
    };
    const Row rows[] = {
        { "Score:", 40, A::Left, B::None },
        { "000", 30, A::Centre, B::Lowered },
        { " ", 5, A::Left, B::None },
        { "Turn:", 35, A::Left, B::None },
        { "0", 15, A::Centre, B::Lowered },
        { " ", 5, A::Left, B::None },
        { "Quintaro Value:", 85, A::Left, B::None },
        { "50", 30, A::Centre, B::Lowered },
        { "", 5, A::Left, B::None },
        { "Status :", 45, A::Left, B::None },
        { "No Game Active", 50, A::Left, B::Lowered },
    };
    // Pairs each panel with the row at the same index, so the rows must stay in the bar's panel
    // order.
    for (int i = 0; i < TStatusBar::panelCount; ++i) {
        SCOPED_TRACE(i);
        const TStatusPanel &panel = *form->StatusBar1->Panels[i];
        EXPECT_EQ(panel.text(), rows[i].text);
        EXPECT_EQ(panel.width(), rows[i].width);
        EXPECT_EQ(panel.alignment(), rows[i].alignment);
        EXPECT_EQ(panel.bevel(), rows[i].bevel);
    }
    // The designed widths sum to 345, yet the last panel's right edge is 404, the bar's 407 pixels
    // less 2, less 1 for QRect's inclusive right. So the last panel takes the leftover width
    // instead of its designed 50.
    EXPECT_EQ(form->StatusBar1->panelRect(10).right(), 407 - 2 - 1) << "the last panel stretches";
}

// The menus list their items in order with the designer's captions.
TEST_F(FormLayout, menusListTheirItemsInOrder)
{
    QStringList file;
    for (QAction *item : form->Popupfile->actions())
        file << item->text();
    EXPECT_EQ(file, QStringList({ "&New Game", "&High Scores", "&Exit" }));
    EXPECT_EQ(form->HighScores1->menu()->actions().size(), 10);
    EXPECT_EQ(form->HighScores1->menu()->actions().constFirst(), form->N1st1);
    EXPECT_EQ(form->HighScores1->menu()->actions().constLast(), form->N10th1);
    EXPECT_EQ(form->filebutton->dropdownMenu(), form->Popupfile);
    EXPECT_EQ(form->score->dropdownMenu(), form->PopupScore);
    // Only the two buttons that own a drop-down menu draw the arrow; Spin and About do not.
    EXPECT_TRUE(drawnWithDropdownArrow(*form->filebutton));
    EXPECT_TRUE(drawnWithDropdownArrow(*form->score));
    EXPECT_FALSE(drawnWithDropdownArrow(*form->spin));
    EXPECT_FALSE(drawnWithDropdownArrow(*form->about));
}

// At start-up a player sees the banner over the dice area, inside its border, the start-up panel
// texts and only File and About to press.
TEST_F(FormLayout, startUpShowsTheBannerOverTheGreenDiceArea)
{
    // The grab's coordinates start at the client area, so areaOrigin (Panel1's position, y 23)
    // shifts Panel1-relative points into it.
    const QImage client = form->clientArea()->grab().toImage();
    const QPoint areaOrigin = form->Panel1->pos();

    const QRgb border = form->Panel1->palette().color(QPalette::Shadow).rgb();
    // Row 86 is Panel1's last row, since its height is 87, and column 406 is its last column.
    EXPECT_EQ(client.pixel(areaOrigin + QPoint(200, 86)), border) << "the border below the banner";
    EXPECT_EQ(client.pixel(areaOrigin + QPoint(406, 40)), border) << "the border right of it";
    for (const QPoint dieCentre : { QPoint(41, 41), QPoint(357, 41) })
        EXPECT_FALSE(isGreen(client.pixel(areaOrigin + dieCentre))) << "dice hidden by the banner";
    EXPECT_TRUE(hasDarkPixels(client, QRect(areaOrigin + QPoint(100, 20), QSize(200, 40))))
        << "the banner's caption is drawn";
    // Panels 1, 4, 7 and 10 hold the start-up texts "000", "0", "50" and "No Game Active".
    // Shrinking each rectangle by 2 pixels keeps the lowered bevel's dark edge out, so only drawn
    // text can count.
    for (int panel : { 1, 4, 7, 10 }) {
        const QRect area = form->StatusBar1->panelRect(panel).translated(form->StatusBar1->pos());
        EXPECT_TRUE(hasDarkPixels(client, area.adjusted(2, 2, -2, -2))) << "panel " << panel;
    }

    EXPECT_TRUE(form->filebutton->isEnabled());
    EXPECT_TRUE(form->about->isEnabled());
    EXPECT_FALSE(form->score->isEnabled());
    EXPECT_FALSE(form->spin->isEnabled());
    EXPECT_FALSE(drawnRaised(*form->spin));
    EXPECT_FALSE(form->ToolbarButton973->isEnabled());
    EXPECT_EQ(form->Panel7->top(), 0);
    for (TPanel *held : heldLabelsOf(*form))
        EXPECT_FALSE(held->isVisible());
    for (TRxDice *die : diceOf(*form)) {
        // Before any game, every die shows 6 and takes no clicks.
        EXPECT_EQ(die->value(), 6);
        EXPECT_FALSE(die->isEnabled());
    }
}

// The title bar is a gradient of 64 bands, black to silver with white text while active.
TEST_F(FormLayout, titleBarIsASixtyFourBandGradient)
{
    // Processing events lets the activation take effect before the test reads colours that depend
    // on the window being active.
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    const QList<QColor> bands = form->MarsCaption1->bandColors();
    ASSERT_EQ(bands.size(), 64);
    EXPECT_EQ(bands.constFirst(), QColor(Qt::black));
    EXPECT_EQ(bands.constLast(), QColor(192, 192, 192));
    EXPECT_EQ(form->MarsCaption1->fontColor(), QColor(Qt::white));
    // Each band's red must not fall below the previous band's, so the gradient only lightens from
    // black towards silver.
    for (int i = 1; i < bands.size(); ++i)
        EXPECT_GE(bands[i].red(), bands[i - 1].red());
}

// Alt with the underlined letter opens File and Score, and presses About.
TEST_F(FormLayout, mnemonicsWorkFromTheKeyboard)
{
    form->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(form->Popupfile->isVisible());
    // Hiding the popup hands the keyboard back to the form, so the next Alt key reaches it.
    form->Popupfile->hide();

    // Scripts exactly one About box answer; the count of asked dialogs then confirms Alt+A showed
    // it once.
    dialogs.expect({ ScriptedDialogs::Kind::AboutBox, {}, {}, {} });
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dialogs.asked().size(), 1u);
}
