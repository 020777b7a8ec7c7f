#include "game/coach.h"
#include "game/game_state.h"
#include "game/categories.h"
#include "highscores/high_score_file.h"
#include "highscores/high_scores.h"
#include "controls/menu.h"
#include "runtime/random.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Tells one file from the next at the same path: its inode, size and modification time where
// the system has them, and nothing elsewhere, so that the file is then read every time.
std::optional<std::array<long long, 4>> fileIdentity(const std::filesystem::path &file)
{
#ifndef _WIN32
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
#ifdef __APPLE__
    const timespec modified = info.st_mtimespec;
#else
    const timespec modified = info.st_mtim;
#endif
    return std::array<long long, 4> { (long long)info.st_ino, (long long)info.st_size,
        (long long)modified.tv_sec, (long long)modified.tv_nsec };
#else
    static_cast<void>(file);
    return std::nullopt;
#endif
}

using Kind = ScriptedDialogs::Kind;

enum class Phase { NoGame, Ready, Spinning, BetweenSpins, Choosing };

// A bot that plays whole games through the real window's handlers and, after every event,
// holds the window against what it knows it did.
class Soak : public FormTest {
protected:
    void playGames(int games);
    // From now on holds and chooses as the advice says, asking for it with the key every time.
    void takeAdvice() { m_advised = true; }
    void report(int games, double seconds) const;

private:
    void startGame();
    void playTurn();
    void spin();
    void toggleRandomHolds();
    void chooseRandomScore();
    void chooseScore(int category);
    void playAdvisedTurn();
    Alternative askForAdvice();
    void followAdvice(const Alternative &best);
    void clickNamedDice(const QString &part, bool release);
    int pointsFor(int category) const;
    Phase expectedPhase() const;
    void check();

    std::mt19937 m_random { 20261216 };
    bool m_advised = false;
    bool m_active = false;
    bool m_spinning = false;
    int m_turn = 0;
    int m_score = 0;
    std::array<bool, 6> m_held {};
    std::array<bool, 14> m_used {};
    std::array<bool, 14> m_checked {};
    long long m_events = 0;
    long long m_spins = 0;
    int m_recorded = 0;
    int m_gamesEnded = 0;
    std::optional<std::array<long long, 4>> m_fileIdentity;
    std::optional<HighScoreTable> m_fileTable;
    int m_best = 0;
    QString m_advice;

protected:
    // The final score of every game played, and how many holds advised were followed.
    std::vector<int> m_finals;
    long long m_advisedHolds = 0;
};

TRxDice *dieNumber(TForm1 &form, int n)
{
    return diceOf(form).at(std::size_t(n - 1));
}

// The Score menu's item of the category, found in the menu as the player sees it.
TMenuItem *scoreMenuItem(TForm1 &form, int category)
{
    return qobject_cast<TMenuItem *>(form.PopupScore->actions().at(category - Ones));
}

bool chance(std::mt19937 &random, int percent)
{
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

Faces facesOf(TForm1 &form)
{
    Faces faces {};
    for (int n = 1; n <= 5; ++n)
        faces[std::size_t(n - 1)] = dieNumber(form, n)->value();
    return faces;
}

bool allSame(const Faces &faces)
{
    return std::count(faces.begin(), faces.end(), faces[0]) == 5;
}

// Layouts that hold, by how many dice show each face present, largest first: worked out by hand
// from the layouts of each pattern, so the soak needs none of the rules it checks.
struct GroupLayouts {
    std::vector<int> groups;
    int twoPair;
    int fullHouse;
    int fourOfAKind;
};

const GroupLayouts layoutsByGroups[] = {
    { { 5 }, 3, 2, 2 },
    { { 4, 1 }, 1, 0, 1 },
    { { 3, 2 }, 2, 1, 0 },
    { { 2, 2, 1 }, 1, 0, 0 },
};

int Soak::pointsFor(int category) const
{
    const Faces faces = facesOf(*form);
    std::array<int, 7> count {};
    for (int face : faces)
        ++count[std::size_t(face)];
    std::vector<int> groups;
    for (int face = 6; face >= 1; --face) {
        if (count[std::size_t(face)] > 0)
            groups.push_back(count[std::size_t(face)]);
    }
    std::sort(groups.rbegin(), groups.rend());
    const int total = faces[0] + faces[1] + faces[2] + faces[3] + faces[4];
    const auto [low, high] = std::minmax_element(faces.begin(), faces.end());
    const bool spanFour = *high - *low == 4;
    GroupLayouts layouts { groups, 0, 0, 0 };
    for (const GroupLayouts &row : layoutsByGroups) {
        if (row.groups == groups)
            layouts = row;
    }
    switch (category) {
    case Chance:
        return total;
    case TwoPair:
        return layouts.twoPair * total;
    case FullHouse:
        return layouts.fullHouse * total;
    case FourofaKind:
        return layouts.fourOfAKind * total;
    case LowStraight:
        return spanFour && total == 15 ? 30 : 0;
    case HighStraight:
        return spanFour && total == 20 ? 30 : 0;
    case Quintaro:
        return allSame(faces) ? Game.QuintaroValue : 0;
    default: {
        const int face = 1 + category - Ones;
        return face * count[std::size_t(face)];
    }
    }
}

void Soak::report(int games, double seconds) const
{
    std::printf("soak: %d games, %lld spins, %lld events checked, %d recorded, best %d, %.1f s "
                "(%.2f ms a game)\n",
        games, m_spins, m_events, m_recorded, m_best, seconds, 1000.0 * seconds / games);
}

Phase Soak::expectedPhase() const
{
    if (!m_active)
        return Phase::NoGame;
    if (m_spinning)
        return Phase::Spinning;
    if (m_turn == 1)
        return Phase::Ready;
    const bool allHeld = std::all_of(m_held.begin() + 1, m_held.end(), [](bool h) { return h; });
    return m_turn >= 4 || allHeld ? Phase::Choosing : Phase::BetweenSpins;
}

void Soak::check()
{
    ++m_events;
    ASSERT_EQ(Game.Score, m_score);
    for (int c = Ones; c <= Quintaro; ++c) {
        ASSERT_EQ(Game.Used[c], m_used[std::size_t(c)]) << "category " << c;
        ASSERT_EQ(scoreMenuItem(*form, c)->isChecked(), m_checked[std::size_t(c)])
            << "category " << c;
        // A mark only ever sits on a closed category.
        ASSERT_TRUE(!m_checked[std::size_t(c)] || m_used[std::size_t(c)]);
    }
    const Phase phase = expectedPhase();
    static const char *const statusOf[]
        = { "No Game Active", "Spin the dice", "Spinning", "Spin again or Hold", "Select a Score" };
    ASSERT_EQ(status(), statusOf[int(phase)]);
    const bool spinOn = phase == Phase::Ready || phase == Phase::BetweenSpins;
    ASSERT_EQ(spinAvailable(), spinOn);
    ASSERT_EQ(form->score->isEnabled(), phase != Phase::NoGame);
    // After "No" the items stay as the last handler left them, behind the disabled Score button.
    for (int c = Ones; c <= Quintaro && phase != Phase::NoGame; ++c) {
        const bool open = phase == Phase::Choosing && !m_used[std::size_t(c)];
        ASSERT_EQ(scoreMenuItem(*form, c)->isEnabled(), open) << "category " << c;
    }
    // Every write replaces the file, so it is parsed again only when it is another file.
    ASSERT_TRUE(std::filesystem::exists(iniFile()));
    const std::optional<std::array<long long, 4>> identity = fileIdentity(iniFile());
    if (!identity || identity != m_fileIdentity) {
        m_fileIdentity = identity;
        m_fileTable = readHighScoreFile(iniFile());
    }
    ASSERT_EQ(m_fileTable, HighScores.HighScore) << "memory and file differ";
}

void Soak::startGame()
{
    form->NewGame1->trigger();
    m_active = true;
    m_turn = 1;
    m_score = 0;
    m_held = {};
    m_used = {};
    m_checked = {};
    check();
}

void Soak::spin()
{
    const Faces before = facesOf(*form);
    click(form->spin);
    ++m_spins;
    m_spinning = true;
    ++m_turn;
    check();
    for (int elapsed = 40; elapsed <= 1040; elapsed += 40) {
        clock.advance(40);
        if (elapsed >= 1000)
            m_spinning = false;
        check();
    }
    const Faces after = facesOf(*form);
    for (int n = 1; n <= 5; ++n) {
        ASSERT_FALSE(dieNumber(*form, n)->isTicking());
        if (m_held[std::size_t(n)]) {
            ASSERT_EQ(after[std::size_t(n - 1)], before[std::size_t(n - 1)]) << "a held die moved";
        }
    }
}

void Soak::toggleRandomHolds()
{
    // Often keeps the most common face, as a player going for a Quintaro would, else random.
    const Faces faces = facesOf(*form);
    std::array<int, 7> count {};
    for (const int face : faces)
        ++count[std::size_t(face)];
    const int kept
        = int(std::max_element(count.rbegin(), count.rend() - 1).base() - count.begin()) - 1;
    const bool collect = chance(m_random, 60);
    for (int n = 1; n <= 5; ++n) {
        const bool wanted = faces[std::size_t(n - 1)] == kept;
        if (collect ? wanted == m_held[std::size_t(n)] : !chance(m_random, 30))
            continue;
        click(dieNumber(*form, n));
        if (m_turn > 1)
            m_held[std::size_t(n)] = !m_held[std::size_t(n)];
        check();
    }
}

void Soak::chooseRandomScore()
{
    std::vector<int> open;
    for (int c = Ones; c <= Quintaro; ++c) {
        if (!m_used[std::size_t(c)])
            open.push_back(c);
    }
    // Mostly the best-paying category, so games reach the table as well as miss it.
    int category = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(m_random)];
    if (chance(m_random, 70)) {
        category = *std::max_element(
            open.begin(), open.end(), [this](int a, int b) { return pointsFor(a) < pointsFor(b); });
    }
    chooseScore(category);
}

void Soak::chooseScore(int category)
{
    const bool lastOpen = std::count(m_used.begin() + 1, m_used.end(), false) == 1;
    const int points = pointsFor(category);
    const bool fiveOfAKind = category == Quintaro && allSame(facesOf(*form));
    const bool ends = lastOpen && !fiveOfAKind;
    const bool again = chance(m_random, 50);
    if (ends) {
        ++m_gamesEnded;
        const int finalScore = m_score + points;
        m_best = std::max(m_best, finalScore);
        m_finals.push_back(finalScore);
        if (findPlace(HighScores.HighScore, finalScore) != 0) {
            dialogs.expect({ Kind::InputBox, DialogAnswer::Ok, QStringLiteral("BOT"), {} });
            ++m_recorded;
        }
        dialogs.expect(
            { Kind::MessageDialog, again ? DialogAnswer::Yes : DialogAnswer::No, {}, {} });
    }
    scoreMenuItem(*form, category)->trigger();
    ASSERT_TRUE(dialogs.scriptDone());
    m_score += points;
    if (!fiveOfAKind) {
        m_used[std::size_t(category)] = true;
        // Quintaro closed as the last category ends the game without a mark.
        m_checked[std::size_t(category)] = !(category == Quintaro && lastOpen);
    }
    m_turn = 1;
    m_held = {};
    if (ends && again) {
        m_score = 0;
        m_used = {};
        m_checked = {};
    } else if (ends) {
        m_score = 0;
        m_active = false;
    }
    check();
}

void Soak::playGames(int games)
{
    RandSeed(20261216);
    while (m_gamesEnded < games && !HasFatalFailure()) {
        if (!m_active)
            startGame();
        playTurn();
    }
}

void Soak::playTurn()
{
    if (m_advised) {
        playAdvisedTurn();
        return;
    }
    while (expectedPhase() != Phase::Choosing) {
        spin();
        if (m_turn < 4)
            toggleRandomHolds();
    }
    if (chance(m_random, 20))
        toggleRandomHolds();
    if (HasFatalFailure())
        return;
    if (expectedPhase() == Phase::Choosing)
        chooseRandomScore();
}

Alternative Soak::askForAdvice()
{
    QToolTip::hideText();
    QTest::keyClick(form->windowHandle(), Qt::Key_H);
    check();
    const std::vector<Alternative> alternatives = alternativesFor(
        builtValues(), currentPosition(), facesOf(*form), std::max(0, 4 - m_turn));
    EXPECT_TRUE(QToolTip::isVisible());
    m_advice = QToolTip::text();
    EXPECT_TRUE(m_advice.contains(QLatin1String(": expected final score ")))
        << m_advice.toStdString();
    return alternatives.front();
}

// Clicks the dice a part of the advice names, as a player reading it would: "the die showing 5",
// "the two held dice showing 6", "one of the other three dice showing 2"; released dice are
// held ones, newly held ones are not.
void Soak::clickNamedDice(const QString &part, bool release)
{
    static const QStringList counts { "one", "two", "three", "four", "five" };
    static const QRegularExpression group(QStringLiteral(
        "(?:(\\w+) of )?the (?:other |held )?(?:(\\w+) )?(?:held )?(?:die|dice) showing (\\d)"));
    for (const QRegularExpressionMatch &named : group.globalMatch(part)) {
        const QString countWord = named.captured(1).isEmpty() ? named.captured(2) : named.captured(1);
        int count = countWord.isEmpty() ? 1 : int(counts.indexOf(countWord)) + 1;
        ASSERT_GT(count, 0) << part.toStdString();
        const int face = named.captured(3).toInt();
        for (int n = 1; n <= 5 && count > 0; ++n) {
            if (m_held[std::size_t(n)] != release || dieNumber(*form, n)->value() != face)
                continue;
            click(dieNumber(*form, n));
            m_held[std::size_t(n)] = !m_held[std::size_t(n)];
            --count;
            check();
        }
        ASSERT_EQ(count, 0) << "too few dice to click for " << part.toStdString();
    }
}

// Does what the advice's words say and no more, then holds the dice held against the move the
// solver found best.
void Soak::followAdvice(const Alternative &best)
{
    const QString move = m_advice.section(QStringLiteral(": expected final score "), 0, 0);
    static const QRegularExpression choose(QStringLiteral("^(Hold all five and c|C)hoose (.+) \\("));
    if (const QRegularExpressionMatch chosen = choose.match(move); chosen.hasMatch()) {
        ASSERT_FALSE(best.spin) << move.toStdString();
        for (int n = 1; n <= 5 && chosen.captured(1) != "C"; ++n) {
            if (!m_held[std::size_t(n)]) {
                click(dieNumber(*form, n));
                m_held[std::size_t(n)] = true;
                check();
            }
        }
        ASSERT_EQ(expectedPhase(), Phase::Choosing) << move.toStdString();
        ASSERT_EQ(scoreMenuItem(*form, best.category)->caption(), chosen.captured(2));
        chooseScore(best.category);
        return;
    }
    ASSERT_TRUE(best.spin) << move.toStdString();
    static const QRegularExpression change(
        QStringLiteral("^(?:Release (.+?))?(?:(?:, h|^H)old (.+?))? and spin$"));
    const QRegularExpressionMatch changed = change.match(move);
    if (move != "Spin all five dice" && move != "Keep the held dice and spin") {
        ASSERT_TRUE(changed.hasMatch()) << move.toStdString();
        clickNamedDice(changed.captured(1), true);
        clickNamedDice(changed.captured(2), false);
    }
    if (HasFatalFailure())
        return;
    const Faces faces = facesOf(*form);
    std::array<int, 7> held {};
    std::array<int, 7> advised {};
    for (int n = 1; n <= 5; ++n) {
        held[std::size_t(faces[std::size_t(n - 1)])] += m_held[std::size_t(n)];
        advised[std::size_t(faces[std::size_t(n - 1)])] += best.held[std::size_t(n - 1)];
    }
    ++m_advisedHolds;
    ASSERT_EQ(held, advised) << "followed literally, \"" << move.toStdString()
                             << "\" held other dice than the best move";
    spin();
}

void Soak::playAdvisedTurn()
{
    spin();
    while (m_turn > 1 && !HasFatalFailure())
        followAdvice(askForAdvice());
}

int soakGames()
{
    const int games = qEnvironmentVariableIntValue("QUINTARO_SOAK_GAMES");
    return games > 0 ? games : QUINTARO_SOAK_GAMES;
}

} // namespace

// Whole games with random holds, spins and choices, the initials and the play-again question
// answered: after every event the score, the marks, Spin and the score items follow the rules,
// and the high-score table in memory is the one in the file.
TEST_F(Soak, wholeGamesKeepScoreMarksControlsAndTable)
{
    const int games = soakGames();
    const auto start = std::chrono::steady_clock::now();
    playGames(games);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    report(games, elapsed.count());
}

// A quarter as many games again, holding and choosing as the words of the advice asked for by
// key say, read as a player reads them.
TEST_F(Soak, advisedGamesKeepScoreMarksControlsAndTable)
{
    const int games = std::max(1, soakGames() / 4);
    const auto start = std::chrono::steady_clock::now();
    takeAdvice();
    playGames(games);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    report(games, elapsed.count());
    // Followed to the letter, the advice scores what the solver expects of a new game.
    ASSERT_EQ(m_finals.size(), std::size_t(games));
    double sum = 0;
    double squares = 0;
    for (int score : m_finals) {
        sum += score;
        squares += double(score) * score;
    }
    const double mean = sum / games;
    const double standardError = std::sqrt((squares / games - mean * mean) / (games - 1));
    std::printf("advised: mean %.2f, standard error %.2f, expected %.4f, %lld holds followed\n",
        mean, standardError, builtValues()(Position {}), m_advisedHolds);
    EXPECT_GT(m_advisedHolds, games);
    EXPECT_NEAR(mean, builtValues()(Position {}), 3 * standardError);
}
