#include "highscores/high_score_file.h"
#include "profile/file_faults.h"
#include "tests/score_recorder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#endif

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
    std::optional<std::int64_t> previous;
    for (const std::string &entry : table) {
        const std::optional<std::int64_t> rank = rankValue(entry);
        ASSERT_TRUE(rank) << "unreadable entry '" << entry << "'";
        EXPECT_TRUE(!previous || *previous >= *rank) << "out of order at '" << entry << "'";
        EXPECT_TRUE(seen.insert(entry).second) << "doubled '" << entry << "'";
        previous = rank;
    }
}

#ifndef _WIN32
std::string bytesOf(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the system call to strace to slow down or fail, as "flock:delay_enter=30000".
QStringList straced(const QString &injection)
{
    const QString call = injection.section(QLatin1Char(':'), 0, 0);
    return { QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
        QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
        QStringLiteral("trace=") + call, QStringLiteral("-e"),
        QStringLiteral("inject=") + injection };
}

bool straceMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty();
}

// Signals only a process of the test's own: a process id of 0 or less would signal a whole
// process group, this test's runner among it.
void signalProcess(pid_t pid, int signal)
{
    if (pid <= 0) {
        ADD_FAILURE() << "no process to send signal " << signal << " to (process id " << pid << ")";
        return;
    }
    ::kill(pid, signal);
}

#endif

class HighScoreProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = fs::path(m_dir.path().toStdString());
        m_file = m_folder / "Quintaro.Ini";
    }
    void TearDown() override { installFileFaults({}); }

    // A recorder, run by the wrapper (strace) when one is given.
    QProcess *startRecorder(int first, int count, int step, const QStringList &wrapper = {},
        QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel)
    {
        auto *recorder = new QProcess;
        recorder->setProcessChannelMode(channels);
        if (!wrapper.isEmpty()) {
            // A sanitized recorder's leak check cannot run under ptrace and would fail it at exit.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                options.isEmpty() ? QStringLiteral("detect_leaks=0")
                                  : options + QStringLiteral(":detect_leaks=0"));
            recorder->setProcessEnvironment(environment);
        }
        QStringList command = wrapper;
        command << QStringLiteral(SCORE_RECORDER) << QString::fromStdString(m_file.string())
                << QString::number(first) << QString::number(count) << QString::number(step);
        recorder->start(command.takeFirst(), command);
        EXPECT_TRUE(recorder->waitForStarted(10000));
        return recorder;
    }

    // What the folder holds besides the table and its lock.
    std::set<std::string> leftovers() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        names.erase("Quintaro.Ini");
        names.erase("Quintaro.Ini.lock");
        return names;
    }

    QTemporaryDir m_dir;
    fs::path m_folder;
    fs::path m_file;
};

#ifndef _WIN32
// The one child of strace, the recorder it runs, or 0 while it has none.
pid_t tracedChild(pid_t strace)
{
    std::ifstream children(
        "/proc/" + std::to_string(strace) + "/task/" + std::to_string(strace) + "/children");
    pid_t child = 0;
    return children >> child ? child : 0;
}

// The recorder's own process: strace's child when strace runs it, once strace has started it,
// and 0 when there is none. Killing strace in its stead would leave the recorder running on.
pid_t recorderPid(const QProcess &process, bool traced)
{
    const auto pid = pid_t(process.processId());
    if (!traced || pid <= 0)
        return pid;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::usleep(5000)) {
        if (const pid_t child = tracedChild(pid))
            return child;
    }
    return 0;
}

// Kills the recorder unless it has ended: under strace, only while it is strace's child still,
// as once strace has reaped it its process id may be given to another.
bool killRecorder(const QProcess &process, pid_t recorder, bool traced)
{
    if (process.state() == QProcess::NotRunning
        || (traced && tracedChild(pid_t(process.processId())) != recorder))
        return false;
    signalProcess(recorder, SIGKILL);
    return true;
}

// What a game killed at an earlier moment, or an earlier version, may leave beside the table.
void leaveLeftover(const fs::path &file, int kind)
{
    const fs::path lock = file.string() + ".lock";
    switch (kind) {
    case 0:
        fs::remove(lock);
        std::ofstream(lock, std::ios::binary);
        break;
    case 1:
        std::ofstream(lock, std::ios::binary) << "4242\nquintaro\nother-host\n";
        break;
    case 2:
        std::ofstream(lock, std::ios::binary) << "\xFF\x01garbled";
        break;
    case 3:
        fs::remove(lock);
        fs::create_directory(lock);
        break;
    default:
        std::ofstream(file.string() + ".new-Orphan", std::ios::binary) << "[High Score]\n1st=";
        break;
    }
}

// Killed at any moment of a first run or a recording, the recorder leaves the file with no table
// or one of the tables it wrote in turn, never a mix; whatever it or an earlier version left
// beside the table does not stop the next run. Every fourth round slows each lock with strace, so
// its kill falls between the lock file's creation and the lock.
TEST_F(HighScoreProcesses, killedRecordingsLeaveTheOldTableOrTheNew)
{
    if (straceMissing())
        GTEST_SKIP() << "strace is missing: it slows or fails the recorder's system calls here";
    std::mt19937 random(20261216);
    int next = 0;
    int kills = 0;
    for (int round = 0; kills < 200; ++round) {
        SCOPED_TRACE(round);
        ASSERT_LT(round, 400) << "the recorder kept finishing before it was killed";
        // Every fourth round is a first run, so the defaults are written while it is killed.
        if (round % 4 == 0)
            fs::remove(m_file);
        const bool traced = round % 4 == 1;
        leaveLeftover(m_file, round % 5);
        // A slowed round mostly starts without a lock file, so its kill may follow the creation.
        if (traced && round % 5 < 3)
            fs::remove(m_file.string() + ".lock");
        const std::optional<HighScoreTable> before = readHighScoreFile(m_file);
        constexpr int count = 40;
        std::vector<HighScoreTable> possible { before.value_or(defaultHighScores()) };
        for (int i = 0; i < count; ++i)
            possible.push_back(placeEntry(possible.back(), RecorderEntry(next + i)));

        QProcess *recorder = startRecorder(
            next, count, 1, traced ? straced("flock:delay_enter=20000") : QStringList {});
        const pid_t pid = recorderPid(*recorder, traced);
        QThread::usleep(std::uniform_int_distribution<unsigned>(5000, 60000)(random));
        if (killRecorder(*recorder, pid, traced)) {
            ++kills;
        } else {
            EXPECT_EQ(recorder->exitCode(), 0) << "a recorder that ran to its end failed";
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
    // Nothing a killed recorder left stops a run to its end, and that run clears its orphans.
    QProcess *last = startRecorder(next, 3, 1);
    EXPECT_TRUE(last->waitForFinished(20000));
    EXPECT_EQ(last->exitCode(), 0);
    delete last;
    EXPECT_EQ(leftovers(), std::set<std::string> {});
}

#endif

// With writes or commits refused at random, each recording leaves the old table or the new one,
// and reports exactly when it left the old.
TEST_F(HighScoreProcesses, refusedWritesAndRenamesLeaveTheOldTableOrTheNew)
{
    std::mt19937 random(7);
    HighScoreTable stored = writeDefaultHighScoreFile(m_file);
    int refused = 0;
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE(k);
        // Write, sync and rename fail the recording; the folder's sync after the rename does not.
        const int failAt = std::uniform_int_distribution<int>(0, 3)(random);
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
        EXPECT_EQ(failed, failAt < 3);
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

#ifndef _WIN32
// Four games at once, stopped in turn for up to 1.5 s while they may hold the lock, beside a fifth
// killed again and again: the stopped games' rivals wait, keep what they could not write and
// write it later, so the file ends with exactly the ten best of everything the four recorded and
// of what the killed ones got written, none of them twice.
TEST_F(HighScoreProcesses, fourGamesWithKillsAndStopsLoseAndDoubleNothing)
{
    if (straceMissing())
        GTEST_SKIP() << "strace is missing: it slows or fails the recorder's system calls here";
    writeDefaultHighScoreFile(m_file);
    constexpr int perGame = 100;
    std::vector<QProcess *> games;
    std::set<std::string> recorded(defaultHighScores().begin(), defaultHighScores().end());
    for (int game = 0; game < 4; ++game) {
        games.push_back(startRecorder(game, perGame, 4));
        for (int i = 0; i < perGame; ++i)
            recorded.insert(RecorderEntry(game + 4 * i));
    }
    // The killed ones' scores never equal the four's, so ties cannot blur the expected table.
    std::set<std::string> killed;
    std::mt19937 random(4);
    const auto running = [&] {
        return std::any_of(games.begin(), games.end(),
            [](QProcess *game) { return game->state() != QProcess::NotRunning; });
    };
    for (int next = 400; running() && next < 800; next += 20) {
        QProcess *stopped = games[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
        const auto pid = pid_t(stopped->processId());
        if (stopped->state() != QProcess::NotRunning)
            signalProcess(pid, SIGSTOP);
        QProcess *victim = startRecorder(next, 20, 1, straced("flock:delay_enter=20000"));
        const pid_t victimPid = recorderPid(*victim, true);
        EXPECT_GT(victimPid, 0) << "strace did not start the recorder";
        for (int k = next; k < next + 20; ++k)
            killed.insert(RecorderEntry(k));
        QThread::usleep(std::uniform_int_distribution<unsigned>(100000, 1500000)(random));
        killRecorder(*victim, victimPid, true);
        victim->waitForFinished(10000);
        delete victim;
        if (stopped->state() != QProcess::NotRunning)
            signalProcess(pid, SIGCONT);
    }
    for (QProcess *game : games) {
        EXPECT_TRUE(game->waitForFinished(120000));
        EXPECT_EQ(game->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game->exitCode(), 0);
        delete game;
    }
    const std::optional<HighScoreTable> after = readHighScoreFile(m_file);
    ASSERT_TRUE(after);
    expectWholeTable(*after);
    HighScoreTable expected = defaultHighScores();
    for (const std::string &entry : recorded)
        expected = placeEntry(expected, entry);
    for (const std::string &entry : *after) {
        EXPECT_TRUE(recorded.count(entry) || killed.count(entry)) << "from nowhere: " << entry;
        if (killed.count(entry))
            expected = placeEntry(expected, entry);
    }
    std::vector<std::string> got = entriesOf(*after);
    std::vector<std::string> want = entriesOf(expected);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// A sync that the system fails (EIO or ENOSPC, injected by strace) fails the recording: the old
// table stays byte for byte, no temporary file is left, and the recorder reports the failure.
TEST_F(HighScoreProcesses, failedSyncsLeaveTheOldTableAndAreReported)
{
    if (straceMissing())
        GTEST_SKIP() << "strace is missing: it slows or fails the recorder's system calls here";
    writeDefaultHighScoreFile(m_file);
    const std::string before = bytesOf(m_file);
    for (const char *injection : { "fdatasync:error=EIO", "fdatasync:error=ENOSPC" }) {
        SCOPED_TRACE(injection);
        QProcess *recorder = startRecorder(
            0, 2, 1, straced(QString::fromLatin1(injection)), QProcess::SeparateChannels);
        EXPECT_TRUE(recorder->waitForFinished(20000));
        EXPECT_EQ(recorder->exitCode(), 1);
        EXPECT_EQ(recorder->readAllStandardError().trimmed(), "Unable to write to Quintaro.Ini");
        delete recorder;
        EXPECT_EQ(bytesOf(m_file), before);
        EXPECT_EQ(leftovers(), std::set<std::string> {});
    }
}

#endif

} // namespace
