#include "ui/Unit1.h"

#include "ui/narrator.h"
#include "ui/reader_keys.h"
#include "ui/status_panels.h"

#include "controls/accessibility.h"
#include "runtime/event_dispatch.h"
#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "runtime/timer.h"
#include "controls/toolbar.h"

#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

const QColor clGreen(0, 128, 0);

// The designer's fonts are Windows ones; metric-compatible free fonts stand in where they are
// missing.
QFont designFont(const QString &family, int pointSize, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies({ family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
        QStringLiteral("Helvetica") });
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

const QString msSansSerif = QStringLiteral("MS Sans Serif");
const QString arial = QStringLiteral("Arial");

// Lays toolbar buttons side by side from the left; each takes its designed width, or more where
// a translated caption needs it, and moves the ones after it along.
class ToolbarRow {
public:
    explicit ToolbarRow(QWidget *toolbar)
        : m_toolbar(toolbar)
    {
    }

    TToolbarButton97 *add(const QString &caption, int designedWidth, QMenu *dropdown = nullptr)
    {
        auto *button = new TToolbarButton97(m_toolbar);
        button->setCaption(caption);
        if (dropdown) {
            button->setDropdownMenu(dropdown);
            button->setDropdownArrow(true);
        }
        const int width = std::max(designedWidth, button->sizeHint().width());
        button->setGeometry(m_left, 2, width, 19);
        m_left += width;
        return button;
    }

private:
    QWidget *m_toolbar;
    int m_left = 2;
};

TRxDice *makeDie(QWidget *area, int left)
{
    auto *dice = new TRxDice(area);
    dice->move(left, 8);
    dice->setInterval(40);
    dice->setValue(6);
    dice->setEnabled(false);
    return dice;
}

TPanel *makeHeldLabel(QWidget *area, int left)
{
    auto *label = new TPanel(area);
    label->setGeometry(left, 44, 49, 21);
    label->setCaption(TForm1::tr("Held"));
    label->setFont(designFont(arial, 12, true));
    label->setFontColor(Qt::black);
    label->hide();
    return label;
}

TMenuItem *makeMenuItem(TPopupMenu *menu, const QString &caption)
{
    auto *item = new TMenuItem(caption, menu);
    menu->add(item);
    return item;
}

// A key of the window that does what a click on the control does; held down, it does it once.
// It is a plain key press, not a shortcut, so a screen reader hears it first and keeps the keys
// of its own commands; on the keypad the digits work as well.
class WindowKey final : public QObject {
public:
    WindowKey(QWidget *window, Qt::Key key, std::function<void()> press,
        Qt::KeyboardModifiers alsoWith = {})
        : QObject(window)
        , m_key(key)
        , m_alsoWith(alsoWith | Qt::KeypadModifier)
        , m_press(std::move(press))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != m_key || (key->modifiers() & ~m_alsoWith) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            m_press();
        return true;
    }

private:
    Qt::Key m_key;
    Qt::KeyboardModifiers m_alsoWith;
    std::function<void()> m_press;
};

bool clickable(const QWidget *control)
{
    const auto *die = qobject_cast<const TRxDice *>(control);
    return control->isEnabled() && control->isVisible() && !(die && die->isCovered());
}

template <typename Control, typename Owner>
void pressOnKey(QWidget *window, Qt::Key key, Control *control, void (Owner::*press)(),
    std::function<void()> refused)
{
    new WindowKey(window, key, [control = QPointer<Control>(control), press, refused] {
        if (!control)
            return;
        if (clickable(control))
            (control->*press)();
        else
            refused();
    });
}

void setPanel(TStatusPanel *panel, const QString &text, int width,
    TStatusPanel::Alignment alignment, Bevel bevel)
{
    panel->setText(text);
    panel->setWidth(width);
    panel->setAlignment(alignment);
    panel->setBevel(bevel);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setCaption(QStringLiteral("Quintaro"));
    setFont(designFont(msSansSerif, 8));
    setWindowIcon(QIcon(QStringLiteral(":/icons/org.quintaro.Quintaro.svg")));

    MarsCaption1 = new TMarsCaption(this);
    MarsCaption1->setActiveColors(Qt::black, QColor(192, 192, 192), Qt::white);
    MarsCaption1->setInactiveColors(
        QColor(128, 128, 128), QColor(192, 192, 192), QColor(192, 192, 192));
    MarsCaption1->setNumColors(64);
    MarsCaption1->setCaptionFont(designFont(msSansSerif, 8));

    setClientSize(407, 129);
    CreateMenus();
    CreateToolbar();
    CreateDiceArea();
    CreateStatusBar();
    DescribeControls();

    Timer1 = new TTimer(this);
    ConnectEvents();
}

void TForm1::CreateToolbar()
{
    Dock971 = new TDock97(clientArea());
    Dock971->setGeometry(0, 0, 407, 23);
    Toolbar971 = new TToolbar97(Dock971);
    Toolbar971->setGeometry(0, 0, 407, 23);

    ToolbarRow row(Toolbar971);
    filebutton = row.add(tr("&File"), 31, Popupfile);
    score = row.add(tr("&Score"), 51, PopupScore);
    spin = row.add(tr("Spin Dice"), 63);
    spin->setFontColor(Qt::blue);
    about = row.add(tr("&About"), 41);
    // The blank one fills the rest of the toolbar, 217 wide as designed.
    ToolbarButton973 = row.add(QString(), 0);
    ToolbarButton973->setEnabled(false);
    ToolbarButton973->resize(Toolbar971->width() - ToolbarButton973->x() - 2, 19);
}

void TForm1::CreateDiceArea()
{
    Panel1 = new TPanel(clientArea());
    Panel1->setGeometry(0, 23, 407, 87);
    Panel1->setBevelOuter(Bevel::None);
    Panel1->setBorderSingle(true);
    Panel1->setColor(clGreen);
    QWidget *area = Panel1->clientArea();
    // The dice and the parked banner keep the designed area when a maximised window widens it.
    area->setFixedSize(area->size());

    // Created bottom to top, so each "Held" label lies over its die and the banner over all.
    Dice2 = makeDie(area, 87);
    Dice1 = makeDie(area, 8);
    Dice1->setColor(clGreen);
    Panel2 = makeHeldLabel(area, 16);
    Panel3 = makeHeldLabel(area, 96);
    Dice3 = makeDie(area, 166);
    Panel4 = makeHeldLabel(area, 176);
    Dice4 = makeDie(area, 245);
    Dice5 = makeDie(area, 324);
    Panel6 = makeHeldLabel(area, 332);
    Panel5 = makeHeldLabel(area, 252);

    Panel7 = new TPanel(area);
    Panel7->setGeometry(0, 0, 406, 85);
    Panel7->setCaption(QStringLiteral("Quintaro"));
    Panel7->setFont(designFont(arial, 48, true, true));
    Panel7->setFontColor(Qt::black);
    Panel7->setBevelOuter(Bevel::None);
}

void TForm1::AlignControls()
{
    // Toolbar and status bar span the client area; the dice area fills what lies between them.
    const QSize client = clientArea()->size();
    Dock971->resize(client.width(), Dock971->height());
    Toolbar971->resize(client.width(), Toolbar971->height());
    ToolbarButton973->resize(
        client.width() - ToolbarButton973->x() - 2, ToolbarButton973->height());
    StatusBar1->setGeometry(
        0, client.height() - StatusBar1->height(), client.width(), StatusBar1->height());
    Panel1->setGeometry(0, Dock971->height(), client.width(), StatusBar1->y() - Dock971->height());
}

void TForm1::CreateStatusBar()
{
    using Align = TStatusPanel::Alignment;
    StatusBar1 = new TStatusBar(clientArea());
    StatusBar1->setGeometry(0, 110, 407, 19);
    setPanel(StatusBar1->Panels[0], tr("Score:"), 40, Align::Left, Bevel::None);
    setPanel(
        StatusBar1->Panels[ScorePanel], QStringLiteral("000"), 30, Align::Centre, Bevel::Lowered);
    setPanel(StatusBar1->Panels[2], QStringLiteral(" "), 5, Align::Left, Bevel::None);
    setPanel(StatusBar1->Panels[3], tr("Turn:"), 35, Align::Left, Bevel::None);
    setPanel(StatusBar1->Panels[TurnPanel], QStringLiteral("0"), 15, Align::Centre, Bevel::Lowered);
    setPanel(StatusBar1->Panels[5], QStringLiteral(" "), 5, Align::Left, Bevel::None);
    setPanel(StatusBar1->Panels[6], tr("Quintaro Value:"), 85, Align::Left, Bevel::None);
    setPanel(StatusBar1->Panels[QuintaroValuePanel], QStringLiteral("50"), 30, Align::Centre,
        Bevel::Lowered);
    setPanel(StatusBar1->Panels[8], QString(), 5, Align::Left, Bevel::None);
    setPanel(StatusBar1->Panels[9], tr("Status :"), 45, Align::Left, Bevel::None);
    setPanel(StatusBar1->Panels[StatusMessagePanel], StatusText(StatusMessage::NoGameActive), 50,
        Align::Left, Bevel::Lowered);
}

void TForm1::CreateMenus()
{
    Popupfile = new TPopupMenu(this);
    NewGame1 = makeMenuItem(Popupfile, tr("&New Game"));
    HighScores1 = makeMenuItem(Popupfile, tr("&High Scores"));
    HighScoresMenu = new TPopupMenu(this);
    HighScores1->setMenu(HighScoresMenu);
    N1st1 = makeMenuItem(HighScoresMenu, QStringLiteral("1st -     - 200 pts"));
    N2nd1 = makeMenuItem(HighScoresMenu, QStringLiteral("2nd -     - 190 pts"));
    N3rd1 = makeMenuItem(HighScoresMenu, QStringLiteral("3rd -     - 180 pts"));
    N4th1 = makeMenuItem(HighScoresMenu, QStringLiteral("4th -     - 170 pts"));
    N5th1 = makeMenuItem(HighScoresMenu, QStringLiteral("5th -     - 160 pts"));
    N6th1 = makeMenuItem(HighScoresMenu, QStringLiteral("6th -     - 150 pts"));
    N7th1 = makeMenuItem(HighScoresMenu, QStringLiteral("7th -     - 140 pts"));
    N8th1 = makeMenuItem(HighScoresMenu, QStringLiteral("8th -     - 130 pts"));
    N9th1 = makeMenuItem(HighScoresMenu, QStringLiteral("9th -     - 120 pts"));
    N10th1 = makeMenuItem(HighScoresMenu, QStringLiteral("10th -     - 110 pts"));
    Exit1 = makeMenuItem(Popupfile, tr("&Exit"));

    PopupScore = new TPopupMenu(this);
    CreateScoreItems();
}

void TForm1::DescribeControls()
{
    spin->setToolTip(tr("Spin the dice that are not held (Space or Return)"));
    Panel1->setAccessibleName(tr("Dice"));
    const std::array<std::pair<TRxDice *, TPanel *>, 5> dice { { { Dice1, Panel2 },
        { Dice2, Panel3 }, { Dice3, Panel4 }, { Dice4, Panel5 }, { Dice5, Panel6 } } };
    for (int n = 1; n <= 5; ++n) {
        const auto [die, label] = dice[static_cast<std::size_t>(n - 1)];
        die->setAccessibleName(tr("Die %1").arg(n));
        die->setToolTip(tr("Hold or release this die (key %1)").arg(n));
        label->setToolTip(die->toolTip());
        linkHoldLabel(die, label);
    }
    StatusBar1->Panels[ScorePanel]->setAccessibleName(tr("Score %1"));
    StatusBar1->Panels[TurnPanel]->setAccessibleName(tr("Turn %1"));
    StatusBar1->Panels[QuintaroValuePanel]->setAccessibleName(tr("Quintaro value %1"));
    StatusBar1->Panels[StatusMessagePanel]->setAccessibleName(tr("Status: %1"));
    narrator = new Narrator(StatusBar1);

    Popupfile->setAccessibleName(tr("File"));
    HighScoresMenu->setAccessibleName(tr("High Scores"));
    PopupScore->setAccessibleName(tr("Score"));
    narrator->followMenus({ Popupfile, HighScoresMenu, PopupScore });

    // Keys reach Spin and then the dice in the order they lie; a mouse click gives no focus. All
    // take focus before they are ordered: Qt leaves two widgets as they are when nothing else
    // between them takes focus, whichever comes first.
    const std::array<QWidget *, 6> reachable { spin, Dice1, Dice2, Dice3, Dice4, Dice5 };
    for (QWidget *control : reachable)
        control->setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < reachable.size(); ++i)
        setTabOrder(reachable[i - 1], reachable[i]);
}

void TForm1::ConnectEvents()
{
    connectHandler(this, &TForm::activated, this, &TForm1::FormActivate);
    connectHandler(this, &TForm::firstFrameShown, this, &TForm1::FormFirstFrameShown);
    connectHandler(this, &TForm::closeQuery, this, &TForm1::FormCloseQuery);

    connectHandler(spin, &TToolbarButton97::clicked, this, &TForm1::spinClick);
    connectHandler(about, &TToolbarButton97::clicked, this, &TForm1::aboutClick);

    connectHandler(Dice1, &TRxDice::clicked, this, &TForm1::Dice1Click);
    connectHandler(Panel2, &TPanel::clicked, this, &TForm1::Dice1Click);
    connectHandler(Dice2, &TRxDice::clicked, this, &TForm1::Dice2Click);
    connectHandler(Panel3, &TPanel::clicked, this, &TForm1::Dice2Click);
    connectHandler(Dice3, &TRxDice::clicked, this, &TForm1::Dice3Click);
    connectHandler(Panel4, &TPanel::clicked, this, &TForm1::Dice3Click);
    connectHandler(Dice4, &TRxDice::clicked, this, &TForm1::Dice4Click);
    connectHandler(Panel5, &TPanel::clicked, this, &TForm1::Dice4Click);
    connectHandler(Dice5, &TRxDice::clicked, this, &TForm1::Dice5Click);
    connectHandler(Panel6, &TPanel::clicked, this, &TForm1::Dice5Click);

    connectHandler(NewGame1, &TMenuItem::clicked, this, &TForm1::NewGame1Click);
    connectHandler(Exit1, &TMenuItem::clicked, this, &TForm1::Exit1Click);

    ConnectScoreItems();

    connectHandler(Timer1, &TTimer::timeout, this, &TForm1::Timer1Timer);
    for (int n = 1; n <= 5; ++n) {
        connect(Die(n), &TRxDice::stopped, this,
            [this, n] { dispatchEvent([this, n] { DieStopped(n); }); });
    }

    connectHandler(PopupScore, &QMenu::aboutToShow, this, &TForm1::ShowScoreHints);

    leaveKeypadEnterToReaders(this);
    // The keys click the controls, so they follow the same rules as the mouse; a key whose
    // control cannot be clicked says why.
    const auto refused = [this] { dispatchEvent([this] { KeyRefused(); }); };
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        pressOnKey(this, key, spin, &TToolbarButton97::click, refused);
    pressOnKey(this, Qt::Key_1, Dice1, &TRxDice::click, refused);
    pressOnKey(this, Qt::Key_2, Dice2, &TRxDice::click, refused);
    pressOnKey(this, Qt::Key_3, Dice3, &TRxDice::click, refused);
    pressOnKey(this, Qt::Key_4, Dice4, &TRxDice::click, refused);
    pressOnKey(this, Qt::Key_5, Dice5, &TRxDice::click, refused);
    // Tab reaches the window itself only when no control holds the focus.
    new WindowKey(this, Qt::Key_Tab, [this, refused] {
        if (!focusNextChild())
            refused();
    });
    // ? takes Shift on most layouts; Orca+H stays the reader's, as no shortcut takes it first.
    const auto advise = [this] { dispatchEvent([this] { ShowAdvice(); }); };
    new WindowKey(this, Qt::Key_H, advise);
    new WindowKey(this, Qt::Key_Question, advise, Qt::ShiftModifier);
    new WindowKey(this, Qt::Key_R, [this] { dispatchEvent([this] { ShowReview(); }); });
    // In the Score menu the advice keys give the advice as at the table, and an arrow with
    // nowhere else to go says why.
    connect(PopupScore, &TPopupMenu::keyChangedNothing, this, [this, advise](int key) {
        if (key == Qt::Key_H || key == Qt::Key_Question)
            return advise();
        if (key != Qt::Key_Down && key != Qt::Key_Up)
            return;
        QList<QAction *> open = PopupScore->actions();
        open.removeIf([](const QAction *item) { return !item->isEnabled(); });
        if (open.isEmpty())
            narrator->nothingToScore();
        else if (open.size() == 1)
            narrator->onlyChoice(open.front()->text());
    });
    // The arrows step through what Tab reaches, as they do along a row of buttons.
    new WindowKey(this, Qt::Key_Right, [this] { focusNextChild(); });
    new WindowKey(this, Qt::Key_Left, [this] { focusPreviousChild(); });
}
