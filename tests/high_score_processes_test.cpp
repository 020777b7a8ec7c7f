#include "highscores/high_score_file.h"
#include "profile/file_faults.h"
#include "tests/score_recorder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entriesOf(const HighScoreTable &table)
{
    return { table.begin(), table.end() };
}

// Ten entries, readable and in descending order, none twice.
void expectWholeTable(const HighScoreTable &table)
{
    std::set<std::string> seen;
    std::optional<int> previous;
    for (const std::string &entry : table) {
        const std::optional<int> rank = rankValue(entry);
        ASSERT_TRUE(rank) << "unreadable entry '" << entry << "'";
        EXPECT_TRUE(!previous || *previous >= *rank) << "out of order at '" << entry << "'";
        EXPECT_TRUE(seen.insert(entry).second) << "doubled '" << entry << "'";
        previous = rank;
    }
}

class HighScoreProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = fs::path(m_dir.path().toStdString()) / "Quintaro.Ini";
    }
    void TearDown() override { installFileFaults({}); }

    QProcess *startRecorder(int first, int count, int step)
    {
        auto *recorder = new QProcess;
        recorder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        recorder->start(QStringLiteral(SCORE_RECORDER),
            { QString::fromStdString(m_file.string()), QString::number(first),
                QString::number(count), QString::number(step) });
        EXPECT_TRUE(recorder->waitForStarted(10000));
        return recorder;
    }

    QTemporaryDir m_dir;
    fs::path m_file;
};

// Killed at any moment of a first run or a recording, the recorder leaves the file with no table
// or one of the tables it wrote in turn, never a mix; its stale lock does not stop the next run.
TEST_F(HighScoreProcesses, killedRecordingsLeaveTheOldTableOrTheNew)
{
    std::mt19937 random(20261216);
    int next = 0;
    int kills = 0;
    for (int round = 0; kills < 200; ++round) {
        SCOPED_TRACE(round);
        ASSERT_LT(round, 400) << "the recorder kept finishing before it was killed";
        // Every fourth round is a first run, so the defaults are written while it is killed.
        if (round % 4 == 0)
            fs::remove(m_file);
        const std::optional<HighScoreTable> before = readHighScoreFile(m_file);
        constexpr int count = 40;
        std::vector<HighScoreTable> possible { before.value_or(defaultHighScores()) };
        for (int i = 0; i < count; ++i)
            possible.push_back(placeEntry(possible.back(), RecorderEntry(next + i)));

        QProcess *recorder = startRecorder(next, count, 1);
        QThread::usleep(std::uniform_int_distribution<unsigned>(5000, 60000)(random));
        if (recorder->state() != QProcess::NotRunning) {
            recorder->kill();
            ++kills;
        }
        recorder->waitForFinished(10000);
        delete recorder;
        next += count;

        const std::optional<HighScoreTable> after = readHighScoreFile(m_file);
        if (!after) {
            EXPECT_FALSE(before) << "a table was lost";
            continue;
        }
        expectWholeTable(*after);
        EXPECT_TRUE(std::find(possible.begin(), possible.end(), *after) != possible.end())
            << "a torn table";
    }
}

// With writes or commits refused at random, each recording leaves the old table or the new one,
// and reports exactly when it left the old.
TEST_F(HighScoreProcesses, refusedWritesAndRenamesLeaveTheOldTableOrTheNew)
{
    std::mt19937 random(7);
    HighScoreTable stored = writeDefaultHighScoreFile(m_file);
    int refused = 0;
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE(k);
        const int failAt = std::uniform_int_distribution<int>(0, 2)(random);
        int step = 0;
        installFileFaults([&](FileStep) { return step++ == failAt; });
        const HighScoreTable placed = placeEntry(stored, RecorderEntry(k));
        bool failed = false;
        try {
            recordInHighScoreFile(m_file, stored, { RecorderEntry(k) });
        } catch (const std::runtime_error &error) {
            failed = true;
            EXPECT_STREQ(error.what(), "Unable to write to Quintaro.Ini");
        }
        installFileFaults({});
        const std::optional<HighScoreTable> after = readHighScoreFile(m_file);
        ASSERT_TRUE(after);
        EXPECT_EQ(*after, failed ? stored : placed);
        refused += failed;
        stored = *after;
    }
    EXPECT_GT(refused, 150);
    EXPECT_LT(refused, 300);
}

// Two games recording at the same time, round after round, lose and double nothing: the file ends
// with exactly the ten best of everything both recorded.
TEST_F(HighScoreProcesses, twoGamesRecordingAtOnceLoseNothing)
{
    writeDefaultHighScoreFile(m_file);
    constexpr int perGame = 60;
    QProcess *even = startRecorder(0, perGame, 2);
    QProcess *odd = startRecorder(1, perGame, 2);
    for (QProcess *recorder : { even, odd }) {
        EXPECT_TRUE(recorder->waitForFinished(120000));
        EXPECT_EQ(recorder->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(recorder->exitCode(), 0);
        delete recorder;
    }
    HighScoreTable expected = defaultHighScores();
    for (int k = 0; k < 2 * perGame; ++k)
        expected = placeEntry(expected, RecorderEntry(k));
    const std::optional<HighScoreTable> after = readHighScoreFile(m_file);
    ASSERT_TRUE(after);
    expectWholeTable(*after);
    std::vector<std::string> got = entriesOf(*after);
    std::vector<std::string> want = entriesOf(expected);
    // Equal scores may land in either game's order; the entries themselves must be the same.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

} // namespace
