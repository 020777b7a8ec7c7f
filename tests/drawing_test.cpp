#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QRegion>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

using Drawing = FormTest;

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    int paints(QWidget *widget) const
    {
        const auto found = m_paints.find(widget);
        return found == m_paints.end() ? 0 : found->second;
    }
    void reset() { m_paints.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        return false;
    }

private:
    std::map<QObject *, int> m_paints;
};

// Collects, move by move of the banner, what part of the dice area is painted.
class SlideRecorder : public QObject {
public:
    struct Move {
        QRect before;
        QRect after;
        QRegion painted;
        // The banner is a pixel wider than the area it slides in, which clips it.
        int visibleWidth;
    };

    SlideRecorder(QWidget *area, QWidget *banner)
        : m_area(area)
        , m_banner(banner)
    {
        area->installEventFilter(this);
        for (QWidget *child : area->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    std::vector<Move> moves;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == m_banner && event->type() == QEvent::Move) {
            const QPoint oldPos = static_cast<QMoveEvent *>(event)->oldPos();
            moves.push_back({ QRect(oldPos, widget->size()), widget->geometry(), {},
                std::min(widget->width(), m_area->width()) });
        }
        if (event->type() == QEvent::Paint && !moves.empty()) {
            moves.back().painted += static_cast<QPaintEvent *>(event)->region().translated(
                widget->mapTo(m_area, QPoint()));
        }
        return false;
    }

private:
    QWidget *m_area;
    QWidget *m_banner;
};

// Each move from the first on paints one or two rows as wide as the banner and nothing else,
// always including the given row.
void expectOnlyRowsPainted(const std::vector<SlideRecorder::Move> &moves, std::size_t first,
    const std::function<int(const SlideRecorder::Move &)> &row)
{
    for (std::size_t n = first; n < moves.size(); ++n) {
        const SlideRecorder::Move &move = moves[n];
        const int width = move.visibleWidth;
        const QRegion expectedRow(0, row(move), width, 1);
        EXPECT_EQ(move.painted & expectedRow, expectedRow) << "move to top " << move.after.top();
        EXPECT_LE(move.painted.rectCount(), 2) << "move to top " << move.after.top();
        for (const QRect &strip : move.painted)
            EXPECT_EQ(strip.size(), QSize(width, 1)) << "move to top " << move.after.top();
    }
}

} // namespace

// The banner still moves a pixel at a time with a paint at each move, but Qt shifts its pixels:
// sliding away paints the row it uncovers, sliding back its row coming into view at the bottom,
// and the dice beneath are not drawn again.
TEST_F(Drawing, bannerSlidePaintsOnlyTheStripThatChanged)
{
    SlideRecorder hiding(form->Panel7->parentWidget(), form->Panel7);
    newGame();
    ASSERT_EQ(hiding.moves.size(), 85u);
    expectOnlyRowsPainted(
        hiding.moves, 0, [](const SlideRecorder::Move &move) { return move.before.top(); });

    SlideRecorder showing(form->Panel7->parentWidget(), form->Panel7);
    dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
    endGameWithScore(0);
    ASSERT_EQ(showing.moves.size(), 84u);
    const int bottomRow = form->Panel7->parentWidget()->height() - 1;
    // The first move also draws what scoring left to draw, such as the "Held" labels going.
    expectOnlyRowsPainted(
        showing.moves, 1, [bottomRow](const SlideRecorder::Move &) { return bottomRow; });
}

// During a spin only a rotating die is drawn, once per tick; held dice are left alone.
TEST_F(Drawing, onlyTheRotatingDieIsDrawnAtEachTick)
{
    newGame();
    spinAndSettle();
    const auto dice = diceOf(*form);
    for (int held = 0; held < 4; ++held)
        click(dice[held]);
    QApplication::processEvents();

    PaintCounter counter;
    for (QWidget *die : dice)
        counter.watch(die);
    click(form->spin);
    for (int tick = 1; tick <= 25; ++tick) {
        clock.advance(40);
        QApplication::processEvents();
        ASSERT_EQ(counter.paints(form->Dice5), tick);
    }
    for (int held = 0; held < 4; ++held)
        EXPECT_EQ(counter.paints(dice[held]), 0);
}

// A die is drawn again when its face or colour changes, including a new colour from its
// parent's palette, and not otherwise; the picture carries that colour round the die.
TEST_F(Drawing, aDieIsDrawnAgainOnlyWhenItsFaceOrColourChanges)
{
    QWidget area;
    area.setPalette(QPalette(Qt::darkGreen));
    area.resize(100, 100);
    auto *die = new TRxDice(&area);
    die->setValue(6);
    area.show();
    QApplication::processEvents();

    PaintCounter counter;
    counter.watch(die);
    const auto drawnAfter = [&](const std::function<void()> &change) {
        counter.reset();
        change();
        QApplication::processEvents();
        return counter.paints(die);
    };
    const auto cornerColour = [&] { return die->grab().toImage().pixelColor(0, 0); };

    EXPECT_EQ(drawnAfter([&] { die->setValue(6); }), 0) << "same face";
    EXPECT_EQ(drawnAfter([&] { die->setValue(3); }), 1) << "new face";
    EXPECT_EQ(drawnAfter([&] { die->setEnabled(false); }), 0) << "disabled";
    EXPECT_EQ(drawnAfter([&] { die->setEnabled(true); }), 0) << "enabled";
    EXPECT_EQ(cornerColour(), QColor(Qt::darkGreen));

    EXPECT_EQ(drawnAfter([&] { area.setPalette(QPalette(Qt::darkBlue)); }), 1) << "new palette";
    EXPECT_EQ(cornerColour(), QColor(Qt::darkBlue));
    EXPECT_EQ(drawnAfter([&] { die->setColor(Qt::red); }), 1) << "own colour";
    EXPECT_EQ(drawnAfter([&] { die->setColor(Qt::red); }), 0) << "same colour";
    EXPECT_EQ(cornerColour(), QColor(Qt::red));
}

// What a spin changes besides the dice, a status text and the Spin button, is drawn over what
// lies beneath: the window and its client area are not painted again for it.
TEST_F(Drawing, aSpinPaintsNothingBeneathTheStatusBarOrTheToolbar)
{
    newGame();
    spinAndSettle();
    PaintCounter counter;
    for (QWidget *widget : { static_cast<QWidget *>(form.get()), form->clientArea(),
             static_cast<QWidget *>(form->StatusBar1), static_cast<QWidget *>(form->spin) })
        counter.watch(widget);
    spinAndSettle();
    ASSERT_GT(counter.paints(form->StatusBar1), 0) << "the status changed";
    ASSERT_GT(counter.paints(form->spin), 0) << "Spin Dice was disabled and enabled";
    EXPECT_EQ(counter.paints(form.get()), 0);
    EXPECT_EQ(counter.paints(form->clientArea()), 0);
}

// A panel's new text draws only that panel, over what the bar showed before; the result must be
// the bar as a full drawing shows it.
TEST_F(Drawing, aStatusPanelDrawnAloneMatchesTheWholeBarDrawn)
{
    TStatusBar &bar = *form->StatusBar1;
    const auto blank = [&] {
        QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        return image;
    };
    for (int index : { 0, 1, TStatusBar::panelCount - 1 }) {
        bar.Panels[0]->setText(QStringLiteral("Spin the dice"));
        bar.Panels[1]->setText(QStringLiteral("Turn 1"));
        QImage screen = blank();
        bar.render(&screen);
        bar.Panels[index]->setText(QStringLiteral("New"));
        // Rendering a region puts its top left corner at the given point.
        bar.render(&screen, bar.panelRect(index).topLeft(), QRegion(bar.panelRect(index)));

        QImage whole = blank();
        bar.render(&whole);
        EXPECT_EQ(screen, whole) << "panel " << index;
    }
}
