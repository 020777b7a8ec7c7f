#pragma once

#include "controls/form.h"

#include <array>

class TDock97;
class TMarsCaption;
class Narrator;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRxDice;
class TStatusBar;
class TTimer;
class TToolbar97;
class TToolbarButton97;
enum class StatusMessage;

// The game's one window. Its controls are made and wired in ui/Unit1.cpp; its other members are
// defined in the file of the subsystem they belong to, named above each group below.
class TForm1 : public TForm {
    Q_OBJECT

public:
    // ui/Unit1.cpp, as are every control below and the wiring of their events.
    explicit TForm1(QWidget *parent = nullptr);

    TDock97 *Dock971;
    TToolbar97 *Toolbar971;
    TToolbarButton97 *filebutton;
    TToolbarButton97 *score;
    TToolbarButton97 *spin;
    TToolbarButton97 *about;
    TToolbarButton97 *ToolbarButton973;

    TPanel *Panel1;
    TRxDice *Dice1;
    TRxDice *Dice2;
    TRxDice *Dice3;
    TRxDice *Dice4;
    TRxDice *Dice5;
    TPanel *Panel2;
    TPanel *Panel3;
    TPanel *Panel4;
    TPanel *Panel5;
    TPanel *Panel6;
    TPanel *Panel7;

    TStatusBar *StatusBar1;

    TPopupMenu *Popupfile;
    TMenuItem *NewGame1;
    TMenuItem *HighScores1;
    TPopupMenu *HighScoresMenu;
    TMenuItem *N1st1;
    TMenuItem *N2nd1;
    TMenuItem *N3rd1;
    TMenuItem *N4th1;
    TMenuItem *N5th1;
    TMenuItem *N6th1;
    TMenuItem *N7th1;
    TMenuItem *N8th1;
    TMenuItem *N9th1;
    TMenuItem *N10th1;
    TMenuItem *Exit1;

    TPopupMenu *PopupScore;
    // Made from the category table and wired to the handlers below by game/score_items.cpp.
    TMenuItem *Ones1;
    TMenuItem *Twos1;
    TMenuItem *Threes1;
    TMenuItem *Fours1;
    TMenuItem *Fives1;
    TMenuItem *Sixes1;
    TMenuItem *Chance1;
    TMenuItem *TwoPair1;
    TMenuItem *FullHouse1;
    TMenuItem *FourofaKind1;
    TMenuItem *LowStraight1;
    TMenuItem *HighStraight1;
    TMenuItem *Quintaro1;

    TTimer *Timer1;
    TMarsCaption *MarsCaption1;

    // What a screen reader hears of the game: ui/narrator.cpp.
    Narrator *narrator;

    // Event handlers of the shell: app/shell.cpp.
    void FormActivate();
    void FormFirstFrameShown();
    void FormCloseQuery(bool &CanClose);
    // The session ends under the game (logout, a signal, the display gone): as the exit's Yes.
    void SessionEnd();
    void Exit1Click();
    void aboutClick();

    // Event handlers of the turn flow: game/turn_flow.cpp.
    void NewGame1Click();
    void spinClick();
    void Timer1Timer();
    void DieStopped(int n);
    void KeyRefused();
    void Dice1Click();
    void Dice2Click();
    void Dice3Click();
    void Dice4Click();
    void Dice5Click();

    // Event handlers of the Score menu: game/choosing_score.cpp.
    void Ones1Click();
    void Twos1Click();
    void Threes1Click();
    void Fours1Click();
    void Fives1Click();
    void Sixes1Click();
    void Chance1Click();
    void TwoPair1Click();
    void FullHouse1Click();
    void FourofaKind1Click();
    void LowStraight1Click();
    void HighStraight1Click();
    void Quintaro1Click();

protected:
    // ui/Unit1.cpp.
    void AlignControls() override;

private:
    // Making, describing and wiring the controls: ui/Unit1.cpp.
    void CreateToolbar();
    void CreateDiceArea();
    void CreateStatusBar();
    void CreateMenus();
    void DescribeControls();
    void ConnectEvents();

    // The Score menu's items, one per category: game/score_items.cpp.
    void CreateScoreItems();
    void ConnectScoreItems();
    TMenuItem *ScoreItem(int category) const;

    // Game state helpers: game/game_state.cpp.
    void ClearHolds();
    void SortDice();
    void SetScoreItemsEnabled(bool enabled);
    void UncheckScoreItems();
    void SetSpinEnabled(bool enabled);
    TRxDice *Die(int n) const;
    TPanel *HeldLabel(int n) const;

    // The status bar's value panels, each written only through its own function:
    // ui/status_panels.cpp.
    static QString StatusText(StatusMessage message);
    void ShowScore(const QString &text);
    void ShowTurn(int turn);
    void ShowQuintaroValue(int value);
    void ShowStatus(StatusMessage message);

    // Turn flow: game/turn_flow.cpp.
    void StartNewGame();
    void ToggleHold(int n);
    void HoldChanged();

    // The title banner's slides: game/banner.cpp.
    void HideBanner();
    void MoveBanner(int top);
    void ShowBanner();

    // Choosing a score and the end of the game: game/choosing_score.cpp.
    std::array<int, 5> ShownFaces() const;
    void CloseCategory(int category);
    // Sorts the dice first where the category's rule reads them sorted.
    int ChosenPoints(int category);
    void StartNextTurn();
    void CheckGameOver();

    // Score hints: game/score_hints.cpp.
    void ShowScoreHints();

    // The advice of optimal play: game/coach.cpp.
    QString AdviceText() const;
    // Whether a die still turns: the spin timer runs, or a die makes its last turn after it.
    bool DiceTurning() const;
    void ShowAdvice();
    void WithdrawAdvice();

    // The review of the game, each decision noted as it is made: game/review.cpp.
    void StartReview();
    void NoteSpin();
    void NoteChoice(int category);
    void ShowReview();

    // High-score table: highscores/high_scores.cpp.
    void LoadHighScores();
    void WriteDefaultHighScores();
    void RecordHighScore();
    void WriteHighScores();
    // At exit: writes the entries a failed recording kept, or tells the player they are lost.
    void WriteKeptHighScores();
    void ShowHighScores();
    TMenuItem *HighScoreItem(int rank) const;
};

// ui/Unit1.cpp.
extern TForm1 *Form1;
