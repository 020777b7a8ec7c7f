#include "controls/contrast.h"
#include "runtime/dialogs.h"
#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>

namespace {

// The usual dark scheme for Qt's Fusion style.
QPalette darkPalette()
{
    QPalette dark;
    const QColor face(53, 53, 53);
    for (const auto role : { QPalette::Window, QPalette::Button })
        dark.setColor(role, face);
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
             QPalette::HighlightedText, QPalette::BrightText })
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(45, 45, 45));
    dark.setColor(QPalette::Dark, QColor(35, 35, 35));
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// The commonest colour of an area is what lies behind whatever is drawn on it.
QColor commonestColor(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb commonest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(commonest))
            commonest = it.key();
    return QColor(commonest);
}

struct Measured {
    QColor background;
    QColor ink;
    double ratio = 1;
};

// What is drawn on an area, as the pixel that stands out most from the area's background.
Measured measure(const QImage &image, const QRect &area)
{
    Measured found { commonestColor(image, area), {}, 1 };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            const double ratio = contrastRatio(pixel, found.background);
            if (ratio > found.ratio) {
                found.ink = pixel;
                found.ratio = ratio;
            }
        }
    }
    return found;
}

bool containsColor(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                return true;
    return false;
}

// The real window, repainted under whichever palette a test sets, and back to the old one after.
class Appearance : public FormTest {
protected:
    Appearance()
        : m_original(QApplication::palette())
    {
    }
    ~Appearance() override { QApplication::setPalette(m_original); }

    QRect inForm(QWidget *widget, const QRect &area) const
    {
        return QRect(widget->mapTo(form.get(), area.topLeft()), area.size());
    }
    QRect inForm(QWidget *widget) const { return inForm(widget, widget->rect()); }

    // A picture of the window for a person to look at, when QUINTARO_TEST_SHOTS names a folder.
    static void keep(const QImage &image, const QString &name)
    {
        const QString folder = qEnvironmentVariable("QUINTARO_TEST_SHOTS");
        if (!folder.isEmpty())
            image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private:
    QPalette m_original;
};

} // namespace

// The contrast ratio runs from 1 for equal colours to 21 for black on white, either way round.
TEST(Contrast, ratioRunsFromOneToTwentyOne)
{
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(90, 20, 200), QColor(90, 20, 200)), 1.0);
    EXPECT_NEAR(contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// A colour that reads is kept; one that does not moves in lightness only as far as it must,
// keeping its hue; where no colour of that hue reads, black or white is taken.
TEST(Contrast, readableColorMovesOnlyAsFarAsItMust)
{
    struct Row {
        const char *name;
        QColor wanted, background;
        double minimum;
    };
    const Row rows[] = {
        { "blue on a light face", Qt::blue, QColor(239, 239, 239), 4.5 },
        { "blue on a dark face", Qt::blue, QColor(53, 53, 53), 4.5 },
        { "black on a dark face", Qt::black, QColor(53, 53, 53), 4.5 },
        { "light grey on a light face", QColor(190, 190, 190), QColor(239, 239, 239), 3.0 },
        { "white on white", Qt::white, Qt::white, 4.5 },
        { "green on mid grey", QColor(0, 128, 0), QColor(128, 128, 128), 4.5 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QColor got = readableColor(row.wanted, row.background, row.minimum);
        EXPECT_GE(contrastRatio(got, row.background), row.minimum);
        if (contrastRatio(row.wanted, row.background) >= row.minimum) {
            EXPECT_EQ(got, row.wanted);
            continue;
        }
        EXPECT_EQ(got.hslHue(), row.wanted.hslHue());
        // One step less of a move would not have been enough.
        const int back = got.lightness() > row.wanted.lightness() ? -2 : 2;
        const QColor nearer = QColor::fromHsl(
            got.hslHue(), got.hslSaturation(), std::clamp(got.lightness() + back, 0, 255));
        EXPECT_LT(contrastRatio(nearer, row.background), row.minimum);
    }
    EXPECT_EQ(readableColor(Qt::gray, QColor(119, 119, 119), 7.0), QColor(Qt::black))
        << "no grey reaches 7:1 on mid grey; black comes nearest";
}

// On the light palette and on a dark one, set while the game runs, Spin's caption, the disabled
// captions, the title bar's glyphs and the banner reach their contrast, measured on the screen;
// on the light palette Spin stays blue, and the panels take each palette's face.
TEST_F(Appearance, captionsAndGlyphsReadOnLightAndDarkPalettes)
{
    struct Row {
        const char *name;
        QPalette palette;
    };
    const Row rows[] = {
        { "light", QApplication::style()->standardPalette() },
        { "dark", darkPalette() },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QApplication::setPalette(row.palette);
        form->activateWindow();
        QApplication::processEvents();
        const QColor face = row.palette.color(QPalette::Button);

        const QImage idle = form->grab().toImage();
        keep(idle, QStringLiteral("palette-%1").arg(QLatin1String(row.name)));
        const auto caption = [&](TToolbarButton97 *button) {
            return inForm(button, button->rect().adjusted(3, 3, -3, -3));
        };
        const Measured score = measure(idle, caption(form->score));
        const Measured spinOff = measure(idle, caption(form->spin));
        const Measured banner = measure(idle, inForm(form->Panel7, QRect(60, 10, 280, 60)));
        const Measured close = measure(idle,
            inForm(form->MarsCaption1, form->MarsCaption1->closeRect().adjusted(2, 2, -2, -2)));
        const Measured maximize = measure(idle,
            inForm(form->MarsCaption1, form->MarsCaption1->maximizeRect().adjusted(2, 2, -2, -2)));
        EXPECT_EQ(banner.background, face) << "the banner follows the palette";
        EXPECT_EQ(score.background, face) << "the toolbar follows the palette";

        newGame();
        const QImage playing = form->grab().toImage();
        keep(playing, QStringLiteral("palette-%1-playing").arg(QLatin1String(row.name)));
        const Measured spinOn = measure(playing, caption(form->spin));
        form->PopupScore->popup(form->score->mapToGlobal(QPoint(0, 20)));
        QApplication::processEvents();
        const QImage menu = form->PopupScore->grab().toImage();
        const Measured closedItem
            = measure(menu, form->PopupScore->actionGeometry(form->Ones1).adjusted(4, 2, -4, -2));
        form->PopupScore->hide();

        std::cout << "contrast on the " << row.name << " palette: Spin " << spinOn.ratio << " ("
                  << spinOn.ink.name().toStdString() << " on "
                  << spinOn.background.name().toStdString() << "), disabled Score " << score.ratio
                  << ", disabled Spin " << spinOff.ratio << ", disabled menu item "
                  << closedItem.ratio << ", title glyphs " << std::min(close.ratio, maximize.ratio)
                  << ", banner " << banner.ratio << std::endl;
        // The guidelines ask at least 4.5 for text, 3 for the captions of controls switched off.
        EXPECT_GE(spinOn.ratio, 4.5);
        EXPECT_GE(banner.ratio, 4.5);
        EXPECT_GE(close.ratio, 4.5);
        EXPECT_GE(maximize.ratio, 4.5);
        for (const Measured &disabled : { score, spinOff, closedItem })
            EXPECT_GE(disabled.ratio, 3.0);
        if (row.palette.color(QPalette::Button).lightness() > 128) {
            EXPECT_TRUE(containsColor(playing, caption(form->spin), Qt::blue));
        }
        EXPECT_TRUE(commonestColor(playing, inForm(form->Panel1)) == QColor(0, 128, 0))
            << "the dice area stays green";

        restart();
    }
}

// Maximised, toolbar and status bar span the window and the dice area fills the rest, the dice
// keeping their places and the parked banner out of sight; restored, the window is fixed again.
TEST_F(Appearance, maximiseSpansTheBarsAndRestoreFixesTheSize)
{
    const QSize normal = form->size();
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the frame cannot resize the window";
    newGame();
    const QRect diceBefore = form->Dice5->geometry();

    QTest::mouseClick(
        form->MarsCaption1, Qt::LeftButton, {}, form->MarsCaption1->maximizeRect().center());
    QApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    const QSize client = form->clientArea()->size();
    ASSERT_GT(client.width(), 407);
    ASSERT_GT(client.height(), 129);
    EXPECT_EQ(form->Dock971->geometry(), QRect(0, 0, client.width(), 23));
    EXPECT_EQ(form->Toolbar971->width(), client.width());
    EXPECT_EQ(form->ToolbarButton973->geometry().right(), client.width() - 3);
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 23, client.width(), client.height() - 42));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, client.height() - 19, client.width(), 19));
    EXPECT_EQ(form->StatusBar1->panelRect(10).right(), client.width() - 3);
    EXPECT_EQ(form->Dice5->geometry(), diceBefore);
    EXPECT_TRUE(form->Panel7->visibleRegion().isEmpty()) << "the parked banner stays hidden";

    QTest::mouseClick(
        form->MarsCaption1, Qt::LeftButton, {}, form->MarsCaption1->maximizeRect().center());
    QApplication::processEvents();
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->size(), normal);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 23, 407, 87));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 110, 407, 19));
    EXPECT_EQ(form->ToolbarButton973->geometry(), QRect(188, 2, 217, 19));
}

// A double-click on the title bar maximises and restores; a click on the bar does neither.
TEST_F(Appearance, doubleClickOnTheTitleBarMaximisesAndRestores)
{
    const QPoint bar(200, 9);
    QTest::mouseClick(form->MarsCaption1, Qt::LeftButton, {}, bar);
    QApplication::processEvents();
    EXPECT_FALSE(form->isMaximized());
    QTest::mouseDClick(form->MarsCaption1, Qt::LeftButton, {}, bar);
    QApplication::processEvents();
    EXPECT_TRUE(form->isMaximized());
    QTest::mouseDClick(form->MarsCaption1, Qt::LeftButton, {}, bar);
    QApplication::processEvents();
    EXPECT_FALSE(form->isMaximized());
}

// The system menu offers Restore, Move, Minimize, Maximize and Close, each only when it applies.
TEST_F(Appearance, systemMenuEnablesWhatApplies)
{
    auto *menu = form->MarsCaption1->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    const auto enabledItems = [&] {
        QTest::mouseClick(
            form->MarsCaption1, Qt::LeftButton, {}, form->MarsCaption1->systemMenuRect().center());
        QApplication::processEvents();
        EXPECT_TRUE(menu->isVisible());
        QStringList enabled;
        for (const QAction *item : menu->actions())
            if (!item->isSeparator())
                enabled << (item->isEnabled() ? item->text() : QStringLiteral("-"));
        menu->hide();
        return enabled;
    };
    EXPECT_EQ(
        enabledItems(), QStringList({ "-", "&Move", "Mi&nimize", "Ma&ximize", "&Close\tAlt+F4" }));
    form->maximize();
    QApplication::processEvents();
    EXPECT_EQ(enabledItems(), QStringList({ "&Restore", "-", "Mi&nimize", "-", "&Close\tAlt+F4" }));
    EXPECT_EQ(menu->font(), form->font()) << "the system menu takes the window's font";
}

namespace {

// Keeps the geometry a dialog has once Qt has asked for its window to be put on the screen,
// which is where a window manager frames it: a change after that is one it may not follow.
class GeometryAtShow : public QObject {
public:
    QRect geometry;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent && qobject_cast<QDialog *>(watched))
            geometry = static_cast<QWidget *>(watched)->geometry();
        return false;
    }
};

} // namespace

// Every real dialog and the menus take the window's font; dialogs have plain buttons, the window
// as owner, and a fixed size wide enough for a title longer than their text: at least the title
// in bold, as title bars draw it, beside an icon and three buttons as wide as a line of it is
// high. Each is made at the size and place it keeps, centred over the window.
TEST_F(Appearance, dialogsAndMenusLookLikeTheWindow)
{
    EXPECT_EQ(form->Popupfile->font(), form->font());
    EXPECT_EQ(form->HighScoresMenu->font(), form->font());
    EXPECT_EQ(form->PopupScore->font(), form->font());

    installDialogs(nullptr);
    GeometryAtShow atShow;
    qApp->installEventFilter(&atShow);
    const QString title = QStringLiteral("A Title Much Longer Than What It Asks");
    const QString text = QStringLiteral("Sure?");
    const QString longText = QStringLiteral(
        "Another Quintaro is using the high-score table; your score is kept and written with "
        "your next high score, or when you leave the game.");
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    const int titleWidth = titleMetrics.horizontalAdvance(title) + 4 * titleMetrics.height();
    struct Row {
        const char *name;
        std::function<void()> ask;
    };
    const Row rows[] = {
        { "message dialog", [&] { currentDialogs().messageDialog(title, text); } },
        { "message box", [&] { MessageBoxA(form.get(), text, title); } },
        { "input box", [&] { InputBox(title, text, {}); } },
        { "error box", [&] { currentDialogs().errorBox(title, text); } },
        // A text too long for one line, which the box wraps as it is shown.
        { "error box with a long text", [&] { currentDialogs().errorBox(title, longText); } },
        { "about box", [&] { currentDialogs().aboutBox(title, text); } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        form->activateWindow();
        QApplication::processEvents();
        atShow.geometry = QRect();
        bool opened = false;
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            opened = true;
            EXPECT_EQ(dialog->parentWidget(), form.get());
            EXPECT_EQ(dialog->font(), form->font());
            // As the event loop lays it out again a moment after it opened.
            QCoreApplication::sendPostedEvents(dialog, QEvent::LayoutRequest);
            EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
            EXPECT_GE(dialog->width(), titleWidth);
            for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            const QRect made = atShow.geometry;
            EXPECT_EQ(made, dialog->geometry())
                << "made at " << made.x() << "," << made.y() << " " << made.width() << "x"
                << made.height() << ", then moved or resized";
            const QPoint offCentre
                = dialog->frameGeometry().center() - form->frameGeometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 2)
                << offCentre.x() << "," << offCentre.y() << " from the window's centre";
            dialog->close();
        });
        row.ask();
        EXPECT_TRUE(opened);
    }
    qApp->removeEventFilter(&atShow);
    installDialogs(&dialogs);
}

// After File's menu was used with the pointer, which has moved away, File is drawn flat again.
TEST_F(Appearance, fileButtonIsFlatAgainAfterItsMenu)
{
    QCursor::setPos(form->Panel1->mapToGlobal(QPoint(200, 60)));
    QApplication::processEvents();
    const QImage flat = form->filebutton->grab().toImage();
    // As under X, the button hears that the pointer came but not that it went with the menu.
    const QPointF centre = QRectF(form->filebutton->rect()).center();
    QEnterEvent enter(centre, centre, form->filebutton->mapToGlobal(centre));
    QApplication::sendEvent(form->filebutton, &enter);
    ASSERT_NE(form->filebutton->grab().toImage(), flat) << "pointed at, File is raised";

    QTest::mousePress(form->filebutton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(form->Popupfile->isVisible());
    QTest::mouseClick(form->Popupfile, Qt::LeftButton, {},
        form->Popupfile->actionGeometry(form->NewGame1).center());
    QApplication::processEvents();
    ASSERT_FALSE(form->Popupfile->isVisible());
    EXPECT_EQ(form->filebutton->grab().toImage(), flat);
}

// The dice area's controls sit inside its border, so the parked banner leaves the border whole
// and only green above it.
TEST_F(Appearance, parkedBannerLeavesTheDiceAreaBorderWhole)
{
    newGame();
    const QImage area = form->Panel1->grab().toImage();
    const QRgb border = form->Panel1->palette().color(QPalette::Shadow).rgb();
    for (int x = 0; x < area.width(); ++x) {
        ASSERT_EQ(area.pixel(x, 86), border) << "bottom border at x " << x;
        if (x > 0 && x < area.width() - 1) {
            ASSERT_EQ(QColor(area.pixel(x, 85)), QColor(0, 128, 0)) << "green above it at " << x;
        }
    }
}

namespace {

QImage renderedAt(QWidget *widget, qreal scale)
{
    QPixmap pixmap(widget->size() * scale);
    pixmap.setDevicePixelRatio(scale);
    widget->render(&pixmap);
    return pixmap.toImage();
}

// The first few pixels of the outermost rings, as many as asked, that differ between the widget
// drawn at scale 1 and the same drawn at scale 2, with each pixel as a block of two by two.
std::string ringsNotDoubled(QWidget *widget, int rings)
{
    const QImage once = renderedAt(widget, 1);
    const QImage twice = renderedAt(widget, 2);
    QStringList wrong;
    for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) {
            const int ring = std::min({ x, y, once.width() - 1 - x, once.height() - 1 - y });
            if (ring >= rings)
                continue;
            for (const QPoint device : { QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1) })
                if (twice.pixel(2 * x + device.x(), 2 * y + device.y()) != once.pixel(x, y)) {
                    wrong << QStringLiteral("%1,%2").arg(x).arg(y);
                    break;
                }
        }
    }
    return wrong.mid(0, 10).join(QLatin1Char(' ')).toStdString();
}

} // namespace

// At twice the scale the window's drawn frame and the dice area's border are twice as thick,
// with nothing showing through beside them: the banner, up at the start, meets the border with
// no green between.
TEST_F(Appearance, edgesHaveNoSeamsAtTwiceTheScale)
{
    EXPECT_EQ(ringsNotDoubled(form.get(), 3), "") << "the window's frame";
    EXPECT_EQ(ringsNotDoubled(form->Panel1, 1), "") << "the dice area's border";
    const QImage area = renderedAt(form->Panel1, 2);
    int green = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            green += QColor(area.pixel(x, y)) == QColor(0, 128, 0);
    EXPECT_EQ(green, 0) << "device pixels of the dice area's green beside the banner";
}
