#pragma once

#include "controls/form.h"

#include <array>

class TDock97;
class TMarsCaption;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRxDice;
class TStatusBar;
class TTimer;
class TToolbar97;
class TToolbarButton97;
enum class StatusMessage;

// The game's one window; its handlers are defined in the folder of the subsystem they belong to.
class TForm1 : public TForm {
    Q_OBJECT

public:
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

    // Event handlers.
    void FormActivate();
    void FormFirstFrameShown();
    void FormCloseQuery(bool &CanClose);
    void NewGame1Click();
    void Exit1Click();
    void spinClick();
    void aboutClick();
    void Timer1Timer();
    void Dice1Click();
    void Dice2Click();
    void Dice3Click();
    void Dice4Click();
    void Dice5Click();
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
    void AlignControls() override;

private:
    void CreateToolbar();
    void CreateDiceArea();
    void CreateStatusBar();
    void CreateMenus();
    void DescribeControls();
    void ConnectEvents();

    // Game state helpers.
    void ClearHolds();
    void SortDice();
    void SetScoreItemsEnabled(bool enabled);
    void UncheckScoreItems();
    void SetSpinEnabled(bool enabled);
    TMenuItem *ScoreItem(int category) const;
    TRxDice *Die(int n) const;
    TPanel *HeldLabel(int n) const;

    // The status bar's value panels; each is written only through its own function.
    static QString StatusText(StatusMessage message);
    void ShowScore(const QString &text);
    void ShowTurn(int turn);
    void ShowQuintaroValue(int value);
    void ShowStatus(StatusMessage message);

    // Turn flow.
    void StartNewGame();
    void ToggleHold(int n);
    void HoldChanged();
    void HideBanner();
    void MoveBanner(int top);

    // Choosing a score and the end of the game.
    std::array<int, 5> ShownFaces() const;
    void CloseCategory(int category);
    void StartNextTurn();
    void CheckGameOver();
    void ShowBanner();

    // Score hints and the advice of optimal play.
    void ShowScoreHints();
    QString AdviceText() const;
    void ShowAdvice();

    // The review of the game: each decision noted as it is made, shown when asked for.
    void StartReview();
    void NoteSpin();
    void NoteChoice(int category);
    void ShowReview();

    // High-score table.
    void LoadHighScores();
    void WriteDefaultHighScores();
    void RecordHighScore();
    void WriteHighScores();
    // At exit: writes the entries a failed recording kept, or tells the player they are lost.
    void WriteKeptHighScores();
    void ShowHighScores();
    TMenuItem *HighScoreItem(int rank) const;
};

extern TForm1 *Form1;
