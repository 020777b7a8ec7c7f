// Run by CTest under LANG=de_DE.UTF-8 (tests German.*), under LANG=C with LANGUAGE=de (tests
// English.*), and under French and Japanese locales, which the game has no catalogue for (tests
// Untranslated.*); the catalogues are installed the way main() installs them.
#include "app/translations.h"
#include "controls/menu.h"
#include "game/game_state.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "ui/review_view.h"
#include "ui/status_panels.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <vector>

namespace {

class TranslationsEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { installTranslations(*QCoreApplication::instance()); }
};

const auto *const translations = ::testing::AddGlobalTestEnvironment(new TranslationsEnvironment);

struct Text {
    const char *what;
    std::function<QString(const TForm1 &)> shown;
    QString english;
    QString german;
};

std::vector<Text> windowTexts()
{
    return {
        { "File button", [](const TForm1 &f) { return f.filebutton->text(); }, "&File", "&Spiel" },
        { "Score button", [](const TForm1 &f) { return f.score->text(); }, "&Score", "&Punkte" },
        { "Spin button", [](const TForm1 &f) { return f.spin->text(); }, "Spin Dice", "Würfeln" },
        { "About button", [](const TForm1 &f) { return f.about->text(); }, "&About", "Ü&ber" },
        { "New Game", [](const TForm1 &f) { return f.NewGame1->caption(); }, "&New Game",
            "&Neues Spiel" },
        { "High Scores", [](const TForm1 &f) { return f.HighScores1->caption(); }, "&High Scores",
            "&Bestenliste" },
        { "Exit", [](const TForm1 &f) { return f.Exit1->caption(); }, "&Exit", "B&eenden" },
        { "Ones", [](const TForm1 &f) { return f.Ones1->caption(); }, "Ones", "Einer" },
        { "Sixes", [](const TForm1 &f) { return f.Sixes1->caption(); }, "Sixes", "Sechser" },
        { "Two Pair", [](const TForm1 &f) { return f.TwoPair1->caption(); }, "Two Pair",
            "Zwei Paare" },
        { "Four of a Kind", [](const TForm1 &f) { return f.FourofaKind1->caption(); },
            "Four of a Kind", "Viererpasch" },
        { "Low Straight", [](const TForm1 &f) { return f.LowStraight1->caption(); }, "Low Straight",
            "Kleine Straße" },
        { "High Straight", [](const TForm1 &f) { return f.HighStraight1->caption(); },
            "High Straight", "Große Straße" },
        { "Held label", [](const TForm1 &f) { return f.Panel2->caption(); }, "Held", "Fest" },
        { "score label", [](const TForm1 &f) { return f.StatusBar1->Panels[0]->text(); },
            "Score:", "Stand:" },
        { "turn label", [](const TForm1 &f) { return f.StatusBar1->Panels[3]->text(); },
            "Turn:", "Wurf:" },
        { "Quintaro value label", [](const TForm1 &f) { return f.StatusBar1->Panels[6]->text(); },
            "Quintaro Value:", "Quintaro-Wert:" },
        { "status at start-up",
            [](const TForm1 &f) { return f.StatusBar1->Panels[StatusMessagePanel]->text(); },
            "No Game Active", "Kein Spiel aktiv" },
    };
}

// The texts a game in progress and the shell's questions show, in the order they appear.
struct Course {
    QString spinTheDice, spinning, spinAgainOrHold, aboutCaption, aboutCopyright, exitQuestion, yes,
        no;
    // The Score menu's hints for one point (Ones) and for more (Twos), in the right plural, up to
    // the expected final score.
    QString onePointHint, twoPointsHint;
    // Advice from the dice held now, with only Sixes open, up to the expected final score.
    QString releaseAndHoldAdvice;
    // The review's window and its summary before the first decision.
    QString reviewTitle, noDecisions;
};

const Course englishCourse { "Spin the dice", "Spinning", "Spin again or Hold", "About Quintaro",
    "Copyright © 2026 The Quintaro developers\nReleased under the MIT licence.",
    "Are You Sure You Want To Exit The Game", "&Yes", "&No", "Ones: 1 point, expected final score ",
    "Twos: 2 points, expected final score ",
    "Release the die showing 3 and the die showing 5, hold the other die showing 6 and spin: ",
    "Review of the game", "No decisions to review yet" };
const Course germanCourse { "Bitte würfeln", "Die Würfel rollen", "Würfeln oder halten",
    "Über Quintaro",
    "Copyright © 2026 Die Quintaro-Entwickler\nVeröffentlicht unter der MIT-Lizenz.",
    "Möchten Sie das Spiel wirklich beenden?", "&Ja", "&Nein",
    "Einer: 1 Punkt, erwartetes Endergebnis ", "Zweier: 2 Punkte, erwartetes Endergebnis ",
    "Geben Sie den Würfel mit der 3 und den Würfel mit der 5 frei, halten Sie den anderen Würfel "
    "mit der 6 und würfeln Sie: ",
    "Rückblick auf das Spiel", "Noch keine Entscheidungen zu besprechen" };

class LocaleTest : public FormTest {
protected:
    void expectWindowTexts(QString Text::*language)
    {
        for (const Text &text : windowTexts())
            EXPECT_EQ(text.shown(*form).toStdString(), (text.*language).toStdString()) << text.what;
    }

    void expectCourse(const Course &expected)
    {
        newGame();
        EXPECT_EQ(status(), expected.spinTheDice);
        click(form->spin);
        EXPECT_EQ(status(), expected.spinning);
        clock.advance(1000);
        EXPECT_EQ(status(), expected.spinAgainOrHold);

        setFaces({ 1, 2, 3, 4, 6 });
        holdAll();
        emit form->PopupScore->aboutToShow();
        EXPECT_TRUE(form->Ones1->toolTip().startsWith(expected.onePointHint))
            << form->Ones1->toolTip().toStdString();
        EXPECT_TRUE(form->Twos1->toolTip().startsWith(expected.twoPointsHint))
            << form->Twos1->toolTip().toStdString();

        form->PopupScore->hide();
        clock.advance(40);
        Game.Used.fill(true);
        Game.Used[Sixes] = false;
        setFaces({ 6, 5, 6, 3, 6 });
        click(form->Dice1);
        QTest::keyClick(form->windowHandle(), Qt::Key_H);
        EXPECT_TRUE(QToolTip::text().startsWith(expected.releaseAndHoldAdvice))
            << QToolTip::text().toStdString();
        QTest::keyClick(form->windowHandle(), Qt::Key_R);
        auto *review = form->findChild<TReviewWindow *>();
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->windowTitle(), expected.reviewTitle);
        EXPECT_EQ(review->summary(), expected.noDecisions);
        review->close();

        dialogs.expect({ ScriptedDialogs::Kind::AboutBox, {}, {}, {} });
        click(form->about);
        dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
        form->Exit1Click();
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[0].caption, expected.aboutCaption);
        // The box ends with who holds the copyright and under which licence.
        EXPECT_EQ(dialogs.asked()[0].text.section(QLatin1Char('\n'), -2), expected.aboutCopyright);
        EXPECT_EQ(dialogs.asked()[1].caption, "Quintaro");
        EXPECT_EQ(dialogs.asked()[1].text, expected.exitQuestion);

        // Qt's own catalogue names the standard buttons of the real dialogs.
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), expected.yes);
        EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), expected.no);
    }
};

using German = LocaleTest;
using English = LocaleTest;
using Untranslated = LocaleTest;

} // namespace

// Under a German locale the window, the status texts and the dialogs speak German.
TEST_F(German, windowStatusAndDialogsAreGerman)
{
    ASSERT_EQ(QLocale().name(), "de_DE") << "run this test under LANG=de_DE.UTF-8";
    expectWindowTexts(&Text::german);
    expectCourse(germanCourse);
}

// Under LANG=C every text is the English of the design, even with LANGUAGE asking for German.
TEST_F(English, everyTextIsTheDesignedEnglish)
{
    ASSERT_EQ(QLocale().language(), QLocale::C) << "run this test under LANG=C";
    expectWindowTexts(&Text::english);
    expectCourse(englishCourse);
}

// Under a locale the game has no catalogue for, Qt's own buttons are English too, not the
// locale's (French "Oui", or Japanese that a machine without its fonts shows as empty boxes).
TEST_F(Untranslated, qtsOwnTextsFollowTheGameIntoEnglish)
{
    const QLocale::Language language = QLocale().language();
    ASSERT_TRUE(language == QLocale::French || language == QLocale::Japanese)
        << "run this test under LANG=fr_FR.UTF-8 or ja_JP.UTF-8, not "
        << QLocale().name().toStdString();
    expectWindowTexts(&Text::english);
    expectCourse(englishCourse);
}
