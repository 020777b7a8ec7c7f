#include "highscores/high_score_file.h"
#include "tests/score_recorder.h"

#ifndef _WIN32
#include "tests/attached_strace.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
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

    // A recorder, run by the wrapper (strace) when one is given.
    QProcess *startRecorder(int first, int count, int step, const QStringList &wrapper = {},
        QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel)
    {
        auto *recorder = new QProcess;
        recorder->setProcessChannelMode(channels);
#ifdef _WIN32
        // No console of its own: under Wine the console host of a killed recorder stays, holding
        // the test's output open, and ctest waits on it until its time runs out.
        recorder->setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= DETACHED_PROCESS; });
#endif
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
        command << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(SCORE_RECORDER))
                << QString::fromStdString(m_file.string())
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

#ifdef _WIN32
// Under Wine a process takes most of a second to start, so Windows has fewer rounds, each killed
// later.
constexpr int killsWanted = 40;
constexpr unsigned killAfterUs[] = { 300000, 1500000 };

// No strace here: no lock is slowed.
QStringList slowedLocks()
{
    return {};
}

qint64 recorderPid(const QProcess &process, bool)
{
    return process.processId();
}

// TerminateProcess ends the recorder wherever it is, as a kill from the task manager.
bool killRecorder(QProcess &process, qint64, bool)
{
    if (process.state() == QProcess::NotRunning)
        return false;
    process.kill();
    return true;
}
#else
constexpr int killsWanted = 200;
constexpr unsigned killAfterUs[] = { 5000, 60000 };

QStringList slowedLocks()
{
    return straced("flock:delay_enter=20000");
}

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
bool killRecorder(QProcess &process, pid_t recorder, bool traced)
{
    if (process.state() == QProcess::NotRunning
        || (traced && tracedChild(pid_t(process.processId())) != recorder))
        return false;
    signalProcess(recorder, SIGKILL);
    return true;
}

#endif

// What a game killed at an earlier moment, or an earlier version, may leave beside the table: on
// Windows Qt's save file names its temporary file NAME.XXXXXX.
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
#ifndef _WIN32
    SKIP_WITHOUT_STRACE();
#endif
    std::mt19937 random(20261216);
    int next = 0;
    int kills = 0;
    for (int round = 0; kills < killsWanted; ++round) {
        SCOPED_TRACE(round);
        ASSERT_LT(round, 2 * killsWanted) << "the recorder kept finishing before it was killed";
        // Every fourth round is a first run, so the defaults are written while it is killed.
        if (round % 4 == 0)
            fs::remove(m_file);
        const bool traced = round % 4 == 1 && !slowedLocks().isEmpty();
        leaveLeftover(m_file, round % 5);
        // A slowed round mostly starts without a lock file, so its kill may follow the creation.
        if (traced && round % 5 < 3)
            fs::remove(m_file.string() + ".lock");
        const std::optional<HighScoreTable> before = readHighScoreFile(m_file);
        constexpr int count = 40;
        std::vector<HighScoreTable> possible { before.value_or(defaultHighScores()) };
        for (int i = 0; i < count; ++i)
            possible.push_back(placeEntry(possible.back(), RecorderEntry(next + i)));

        QProcess *recorder
            = startRecorder(next, count, 1, traced ? slowedLocks() : QStringList {});
        const auto pid = recorderPid(*recorder, traced);
        QThread::usleep(
            std::uniform_int_distribution<unsigned>(killAfterUs[0], killAfterUs[1])(random));
        const bool killed = killRecorder(*recorder, pid, traced);
        kills += killed;
        EXPECT_TRUE(recorder->waitForFinished(10000) || recorder->state() == QProcess::NotRunning);
        // Under strace the recorder may have ended before strace has: its code is known only now.
        if (!killed) {
            EXPECT_EQ(recorder->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(recorder->exitCode(), 0) << "a recorder that ran to its end failed";
        }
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

#ifndef _WIN32
// With the write, the sync or the rename refused by the system in turn (injected by strace), or
// the folder's sync after the rename, each recording leaves the old table or the new one, and
// reports exactly when it left the old.
TEST_F(HighScoreProcesses, refusedWritesAndRenamesLeaveTheOldTableOrTheNew)
{
    SKIP_WITHOUT_STRACE();
    HighScoreTable stored = writeDefaultHighScoreFile(m_file);
    const char *const injections[]
        = { "pwrite64:error=ENOSPC", "fdatasync:error=EIO", "rename:error=EIO", "fsync:error=EIO" };
    for (int k = 0; k < 12; ++k) {
        const char *injection = injections[k % 4];
        SCOPED_TRACE(injection);
        const HighScoreTable placed = placeEntry(stored, RecorderEntry(k));
        bool failed = false;
        {
            const AttachedStrace fault(AttachedStrace::injecting(QString::fromLatin1(injection)));
            ASSERT_TRUE(fault.attached());
            try {
                recordInHighScoreFile(m_file, stored, { RecorderEntry(k) });
            } catch (const std::runtime_error &error) {
                failed = true;
                EXPECT_STREQ(error.what(), "Unable to write to Quintaro.Ini");
            }
        }
        const std::optional<HighScoreTable> after = readHighScoreFile(m_file);
        ASSERT_TRUE(after);
        EXPECT_EQ(*after, failed ? stored : placed);
        EXPECT_EQ(failed, k % 4 != 3);
        EXPECT_EQ(leftovers(), std::set<std::string> {});
        stored = *after;
    }
}
#endif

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
    SKIP_WITHOUT_STRACE();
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
    SKIP_WITHOUT_STRACE();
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

#ifndef _WIN32
namespace {

struct Recorded {
    int exitCode = -1;
    std::string error;
};

// Whether a user neither owning the program nor in its group may run it: every folder on the way
// must let others through, which a private build folder (a package build's, say) does not.
bool othersMayRun(const fs::path &program)
{
    for (fs::path path = fs::absolute(program);; path = path.parent_path()) {
        struct stat info { };
        if (::stat(path.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
            return false;
        if (path == path.parent_path())
            return true;
    }
}

// Two real users and their group, made for the test and removed after it, recording through the
// recorder into folders shared as players share them: one the group owns, one that is sticky.
class TwoPlayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "making users needs root";
        if (!othersMayRun(SCORE_RECORDER))
            GTEST_SKIP() << "other users cannot reach " << SCORE_RECORDER << " to run it";
        const std::string id = std::to_string(::getpid());
        m_group = "qtest_g" + id;
        m_a = "qtest_a" + id;
        m_b = "qtest_b" + id;
        ASSERT_EQ(run({ "groupadd", m_group }), 0);
        for (const std::string &user : { m_a, m_b })
            ASSERT_EQ(run({ "useradd", "-M", "-N", "-g", m_group, "-s", "/bin/sh", user }), 0);
        std::string root = "/tmp/qtest_players.XXXXXX";
        ASSERT_TRUE(::mkdtemp(root.data()));
        m_root = root;
        ASSERT_EQ(::chmod(m_root.c_str(), 0755), 0);
        // A's own files, which B must not reach through anything planted in the shared folder.
        fs::create_directory(m_root / "home_a");
        std::ofstream(privateFile(), std::ios::binary) << "echo private\n";
        chownTo(m_root / "home_a", m_a, 0700);
        chownTo(privateFile(), m_a, 0600);
    }
    void TearDown() override
    {
        if (!m_root.empty())
            fs::remove_all(m_root);
        for (const std::string &user : { m_a, m_b }) {
            if (!user.empty())
                run({ "userdel", user });
        }
        if (!m_group.empty())
            run({ "groupdel", m_group });
    }

    static int run(const QStringList &command)
    {
        return QProcess::execute(command.first(), command.mid(1));
    }
    static int run(std::initializer_list<std::string> words)
    {
        QStringList command;
        for (const std::string &word : words)
            command << QString::fromStdString(word);
        return run(command);
    }
    void chownTo(const fs::path &path, const std::string &user, mode_t mode) const
    {
        ASSERT_EQ(run({ "chown", user + ":" + m_group, path.string() }), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    fs::path privateFile() const { return m_root / "home_a" / ".bashrc"; }

    // The shared folder: the group's, handing its group to new files, or open to all and sticky.
    fs::path sharedFolder(bool sticky)
    {
        const fs::path folder = m_root / (sticky ? "sticky" : "group");
        fs::create_directory(folder);
        EXPECT_EQ(run({ "chgrp", m_group, folder.string() }), 0);
        EXPECT_EQ(::chmod(folder.c_str(), sticky ? 01777 : 02770), 0);
        return folder / "Quintaro.Ini";
    }

    // Runs as the user, under the umask, a shell command or the recorder for `count` entries.
    Recorded as(const std::string &user, const QString &umask, const QString &command,
        const QStringList &arguments = {}) const
    {
        QProcess process;
        process.start(QStringLiteral("runuser"),
            QStringList { QStringLiteral("-u"), QString::fromStdString(user), QStringLiteral("--"),
                QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("umask ") + umask + QStringLiteral("; ") + command,
                QStringLiteral("sh") }
                + arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        // The reason is the last line; the system may warn before it.
        const QByteArray error = process.readAllStandardError().trimmed();
        return { process.exitCode(), error.mid(error.lastIndexOf('\n') + 1).toStdString() };
    }
    Recorded record(const std::string &user, const fs::path &file, int first, int count,
        const QString &umask = QStringLiteral("007")) const
    {
        return as(user, umask, QStringLiteral("exec \"$@\""),
            { QStringLiteral(SCORE_RECORDER), QString::fromStdString(file.string()),
                QString::number(first), QString::number(count), QStringLiteral("1") });
    }
    static std::vector<std::string> sortedTable(const fs::path &file)
    {
        const std::optional<HighScoreTable> table = readHighScoreFile(file);
        EXPECT_TRUE(table);
        std::vector<std::string> entries = table ? entriesOf(*table) : std::vector<std::string> {};
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // The defaults with the recorder's k-th entries placed, sorted: ties may land in any order.
    static std::vector<std::string> sortedBest(const std::vector<int> &recorded)
    {
        HighScoreTable table = defaultHighScores();
        for (const int k : recorded)
            table = placeEntry(table, RecorderEntry(k));
        std::vector<std::string> entries = entriesOf(table);
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    static std::vector<int> firstEntries(int count)
    {
        std::vector<int> recorded(std::size_t(count), 0);
        std::iota(recorded.begin(), recorded.end(), 0);
        return recorded;
    }
    // The user's recording of the k-th entry fails with the reason and leaves every byte.
    void expectRefused(const std::string &user, const fs::path &table, int k, const char *reason)
    {
        const std::string before = bytesOf(table);
        const Recorded refused = record(user, table, k, 1);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.error, reason);
        EXPECT_EQ(bytesOf(table), before);
    }
    static mode_t modeOf(const fs::path &path)
    {
        struct stat info { };
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }

    std::string m_group;
    std::string m_a;
    std::string m_b;
    fs::path m_root;
};

} // namespace

// Another player who swaps the shared table for a link to the player's .bashrc, or plants a
// journal linked to it, gets nothing: the link is not followed, the box says why, and the
// private file keeps its bytes; the planted journal is removed unread.
TEST_F(TwoPlayers, linksPlantedInASharedFolderReachNoPrivateFile)
{
    const fs::path table = sharedFolder(false);
    ASSERT_EQ(record(m_a, table, 0, 1).exitCode, 0);
    const fs::path journal = table.string() + ".journal";
    ASSERT_EQ(as(m_b, "007", "ln -s \"$1\" \"$2\"",
                  { QString::fromStdString(privateFile().string()),
                      QString::fromStdString(journal.string()) })
                  .exitCode,
        0);
    EXPECT_EQ(record(m_a, table, 1, 1).exitCode, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal))) << "the planted journal stayed";
    EXPECT_EQ(sortedTable(table), sortedBest({ 0, 1 }));

    ASSERT_EQ(as(m_b, "007", "ln -sfn \"$1\" \"$2\"",
                  { QString::fromStdString(privateFile().string()),
                      QString::fromStdString(table.string()) })
                  .exitCode,
        0);
    expectRefused(
        m_a, table, 2, "Quintaro.Ini is a link that another user owns; the game does not follow it");
    EXPECT_EQ(bytesOf(privateFile()), "echo private\n");
    EXPECT_TRUE(fs::is_symlink(table));
}

// A group-shared table stays shared: a lock first made under a umask of 077 takes the table's
// mode, so the other player records too, and the table keeps its mode and group whoever writes.
TEST_F(TwoPlayers, aGroupTableStaysSharedWhateverTheUmask)
{
    const fs::path table = sharedFolder(false);
    ASSERT_EQ(record(m_a, table, 0, 1).exitCode, 0);
    fs::remove(table.string() + ".lock");
    ASSERT_EQ(record(m_a, table, 1, 1, QStringLiteral("077")).exitCode, 0);
    EXPECT_EQ(modeOf(table.string() + ".lock"), 0660u);
    const Recorded other = record(m_b, table, 2, 3, QStringLiteral("022"));
    EXPECT_EQ(other.exitCode, 0) << other.error;
    EXPECT_EQ(modeOf(table), 0660u);
    EXPECT_EQ(sortedTable(table), sortedBest(firstEntries(5)));
}

// In a sticky folder the other player cannot replace the player's table, and is told why; a
// journal the other player left there, which the player cannot remove, is never read.
TEST_F(TwoPlayers, aStickyFolderRefusesTheOtherPlayerAndItsJournalIsNeverRead)
{
    const fs::path table = sharedFolder(true);
    ASSERT_EQ(record(m_a, table, 0, 1).exitCode, 0);
    expectRefused(m_b, table, 1,
        "Quintaro.Ini belongs to another user, who would lose rights to it if the game replaced it");

    ASSERT_EQ(as(m_b, "022", "printf '[High Score]\\n1st=OLD - 999 pts\\n' > \"$1\"",
                  { QString::fromStdString(table.string() + ".journal") })
                  .exitCode,
        0);
    EXPECT_EQ(record(m_a, table, 2, 2).exitCode, 0);
    EXPECT_EQ(sortedTable(table), sortedBest({ 0, 2, 3 }));
}

// A group-writable table in a folder the players may not add to cannot be replaced: the box says
// why, and the table keeps every byte.
TEST_F(TwoPlayers, aFolderThePlayersCannotWriteIsNamed)
{
    const fs::path folder = m_root / "closed";
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const fs::path table = folder / "Quintaro.Ini";
    writeDefaultHighScoreFile(table);
    for (const fs::path &file : { table, fs::path(table.string() + ".lock") })
        chownTo(file, "root", 0660);
    expectRefused(m_a, table, 0,
        "The folder of Quintaro.Ini takes no new files from you, so the game cannot replace it");
}

// Two players whose own configuration folders link to one shared table are kept apart by one
// lock beside the table itself: recording at once, they lose and double nothing, and each link
// stays a link.
TEST_F(TwoPlayers, playersLinkingOneTableAreKeptApart)
{
    const fs::path table = sharedFolder(false);
    ASSERT_EQ(record(m_a, table, 1000, 1).exitCode, 0);
    std::vector<fs::path> links;
    for (const std::string &user : { m_a, m_b }) {
        const fs::path config = m_root / ("config_" + user);
        fs::create_directory(config);
        fs::create_symlink(table, config / "Quintaro.Ini");
        ASSERT_EQ(run({ "chown", "-h", user + ":" + m_group, config.string(),
                      (config / "Quintaro.Ini").string() }),
            0);
        links.push_back(config / "Quintaro.Ini");
    }
    constexpr int perPlayer = 150;
    QProcess *players[2];
    for (int i = 0; i < 2; ++i) {
        players[i] = new QProcess;
        players[i]->start(QStringLiteral("runuser"),
            { QStringLiteral("-u"), QString::fromStdString(i == 0 ? m_a : m_b),
                QStringLiteral("--"), QStringLiteral(SCORE_RECORDER),
                QString::fromStdString(links[std::size_t(i)].string()), QString::number(i),
                QString::number(perPlayer), QStringLiteral("2") });
    }
    for (QProcess *player : players) {
        EXPECT_TRUE(player->waitForFinished(120000));
        EXPECT_EQ(player->exitCode(), 0) << player->readAllStandardError().toStdString();
        delete player;
    }
    std::vector<int> recorded = firstEntries(2 * perPlayer);
    recorded.push_back(1000);
    EXPECT_EQ(sortedTable(table), sortedBest(recorded));
    for (const fs::path &link : links)
        EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(links[0].parent_path() / "Quintaro.Ini.lock"));
}
#endif
