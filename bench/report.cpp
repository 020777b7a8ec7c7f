/*
 * Runs the whole benchmark and prints one table comparing the game with its baselines and goals.
 * The in-process mode runs twice, under xcb and offscreen, in child copies of this program.
 * Start-up is timed by launching the game and the bare window with the probe preloaded. Idle
 * wake-ups and memory are read from running processes, and recordings are timed against plain
 * QSaveFile writes, with strace counting their sync calls. The advice and table modes finish the
 * run. Each child's "name value" lines land in a Figures map, and printReport turns the three maps
 * into rows. Any failure throws through fail and ends the run in report with exit code 1, before
 * anything is printed.
 */
#include "bench/measure.h"
#include "bench/modes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Each pair makes four launches, so 15 pairs start 60 processes; the median of 15 is the 8th
// value.
constexpr int startUpPairs = 15;
// Used both as the count passed to the record mode and as the number of baseline QSaveFile writes,
// so both medians come from 30 samples.
constexpr int recordings = 30;
// Above the defaults and above each other, so that every recording enters the table.
constexpr int firstScoreTimed = 300;
// The traced recording runs on the folder the timed run left and starts at 330, above the timed
// run's first score of 300 by the 30 recordings.
constexpr int firstScoreTraced = firstScoreTimed + recordings;
// Both the wait in measureIdle and the divisor that turns switch counts into a per-second rate: 30
// switches over 10 s gives 3 per second.
constexpr int idleSeconds = 10;
// The slack the idle and peak resident-memory goals allow the game over the bare window.
constexpr double mebibytesAllowedOverBare = 4;

using Figures = QMap<QString, double>;

// game, bare and probe come from the command line; bench is this executable, started again in
// other modes; work holds every temporary folder and file.
struct Programs {
    QString game;
    QString bare;
    QString probe;
    QString bench;
    QString work;
};

// Every measurement failure goes through here, so the single catch in report handles them all.
[[noreturn]] void fail(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

// Each child gets its Qt platform and its own XDG_CONFIG_HOME, so the configuration it reads and
// writes stays in the folder the caller chose.
QProcessEnvironment environment(const QString &platform, const QString &configDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    return env;
}

// Runs a bench mode in a child process and collects its "name value" lines.
Figures runMode(const Programs &programs, const QStringList &arguments, const QString &platform)
{
    // The folder is removed when config goes out of scope, which is after the child has finished
    // and its output has been read.
    QTemporaryDir config(programs.work + QStringLiteral("/config-XXXXXX"));
    QProcess child;
    child.setProcessEnvironment(environment(platform, config.path()));
    // Only standard error reaches the terminal; standard output is captured for the figures parsed
    // below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(programs.bench, arguments);
    // The child gets at most ten minutes; a timeout or a nonzero exit code fails with the mode and
    // its arguments in the message.
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        fail(QStringLiteral("%1 failed").arg(arguments.join(QLatin1Char(' '))));
    Figures figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        // Only lines of exactly two words count, so blank or chatty lines are skipped; a second
        // word that is not a number becomes 0, and a repeated name keeps its last value.
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2)
            figures.insert(QString::fromLatin1(words[0]), words[1].toDouble());
    }
    return figures;
}

// A program started with the probe loaded, which notes when its first frame is painted.
class Launch {
public:
    // Each Launch gets its own stamp file through the shared counter, for example painted-1 and
    // then painted-2. Launches that run at the same time therefore do not read each other's
    // stamps.
    Launch(const Programs &programs, const QString &program, const QStringList &arguments,
        const QString &configDir, bool exitAfterPaint)
        : m_paintedFile(programs.work + QStringLiteral("/painted-%1").arg(++counter))
    {
        // Removes any file left by an earlier run, so a stale stamp cannot be taken for this
        // launch's paint.
        QFile::remove(m_paintedFile);
        QProcessEnvironment env = environment(QStringLiteral("xcb"), configDir);
        env.insert(QStringLiteral("LD_PRELOAD"), programs.probe);
        env.insert(QStringLiteral("QUINTARO_PROBE_OUT"), m_paintedFile);
        // With this variable set, the probe ends the program after its first paint; startUpMs
        // relies on that to wait for the exit.
        if (exitAfterPaint)
            env.insert(QStringLiteral("QUINTARO_PROBE_EXIT"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        // The start time is taken just before start(), so process creation and loading count
        // toward the time to first paint.
        m_startedAt = monotonicNs();
        m_process.start(program, arguments);
        if (!m_process.waitForStarted())
            fail(QStringLiteral("could not start ") + program);
    }
    // Kills a program still running, also when a fail() exception unwinds through the caller, so
    // no launched window outlives its measurement.
    ~Launch()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        QFile::remove(m_paintedFile);
    }

    // Milliseconds from the start to the end of the first paint.
    double waitForFirstPaint()
    {
        // The loop makes 2000 tries 5 ms apart, about 10 s. A stamp of 1,250,000,000 ns after a
        // start at 1,000,000,000 ns gives 250 ms. A file that exists but is still empty is tried
        // again.
        for (int wait = 0; wait < 2000; ++wait) {
            QFile painted(m_paintedFile);
            if (painted.open(QIODevice::ReadOnly)) {
                const QByteArray stamp = painted.readAll().trimmed();
                if (!stamp.isEmpty())
                    return static_cast<double>(stamp.toLongLong() - m_startedAt) / 1e6;
            }
            // The process state is checked only after the file, so a program the probe ended after
            // painting still returns its stamp.
            if (m_process.state() == QProcess::NotRunning)
                fail(m_process.program() + QStringLiteral(" ended without painting"));
            QThread::msleep(5);
        }
        fail(m_process.program() + QStringLiteral(" did not paint in 10 s"));
    }
    void waitForExit() { m_process.waitForFinished(); }
    pid_t pid() const { return static_cast<pid_t>(m_process.processId()); }

private:
    // One counter is shared by all launches and only goes up, which keeps stamp file names unique
    // within a run.
    static inline int counter = 0;
    QString m_paintedFile;
    QProcess m_process;
    long long m_startedAt = 0;
};

// Launches with exit after paint and waits for that exit, so each timed process is gone before the
// next one starts.
double startUpMs(const Programs &programs, const QString &program, const QStringList &arguments,
    const QString &configDir)
{
    Launch launch(programs, program, arguments, configDir, true);
    const double ms = launch.waitForFirstPaint();
    launch.waitForExit();
    return ms;
}

// Runs the game once in the folder, until it has written its table there after its first paint.
void waitForFirstTable(const Programs &programs, const QString &configDir)
{
    // The game is left running after its first paint so that it can write its table; the Launch
    // destructor kills it once the file appears or the wait fails.
    Launch first(programs, programs.game, {}, configDir, false);
    first.waitForFirstPaint();
    for (int wait = 0; wait < 2000; ++wait) {
        // Polls for the table in the same 2000 × 5 ms pattern as the paint wait, about 10 s.
        if (QFile::exists(configDir + QStringLiteral("/Quintaro.Ini")))
            return;
        QThread::msleep(5);
    }
    fail(QStringLiteral("the game wrote no table on its first run"));
}

// Game and bare window in turns, warm and on a first run, each pair compared on its own.
void measureStartUp(const Programs &programs, const QString &windowSize, Figures &figures)
{
    // The warm folder is emptied and then given a table by one game run, so every warm launch
    // finds an existing configuration.
    const QString warm = programs.work + QStringLiteral("/warm");
    QDir(warm).removeRecursively();
    QDir().mkpath(warm);
    waitForFirstTable(programs, warm);

    const QStringList bareArguments { windowSize };
    std::map<QString, std::vector<double>> samples;
    // Game and bare window alternate within each pair, so drift in machine load falls on both
    // sides of each ratio.
    for (int pair = 0; pair < startUpPairs; ++pair) {
        const double warmGame = startUpMs(programs, programs.game, {}, warm);
        const double warmBare = startUpMs(programs, programs.bare, bareArguments, warm);
        // A new empty folder for each pair; the bare window then starts in the folder the game's
        // first run has just used, and the folder is deleted at the end of the iteration.
        QTemporaryDir fresh(programs.work + QStringLiteral("/first-XXXXXX"));
        const double firstGame = startUpMs(programs, programs.game, {}, fresh.path());
        const double firstBare = startUpMs(programs, programs.bare, bareArguments, fresh.path());
        samples[QStringLiteral("startup_warm_ms")].push_back(warmGame);
        samples[QStringLiteral("bare_startup_warm_ms")].push_back(warmBare);
        // The ratio is taken within each pair and its median is reported, which differs from
        // dividing the two medians.
        samples[QStringLiteral("startup_warm_ratio")].push_back(warmGame / warmBare);
        samples[QStringLiteral("startup_first_ms")].push_back(firstGame);
        samples[QStringLiteral("bare_startup_first_ms")].push_back(firstBare);
        samples[QStringLiteral("startup_first_ratio")].push_back(firstGame / firstBare);
    }
    // Each series gets its median: with 15 pairs, rank ceil(7.5) = 8.
    for (const auto &[name, values] : samples)
        figures.insert(name, percentile(values, 0.5));
}

// Turns two switch counts taken idleSeconds apart into a rate, for example 40 before and 70 after
// gives 3 per second.
double wakeUpsPerSecond(long long before, long long after)
{
    return static_cast<double>(after - before) / idleSeconds;
}

// The game with no game going, the game between spins and the bare window, idle side by side.
void measureIdle(const Programs &programs, const QString &windowSize, Figures &figures)
{
    // Game and bare window share one configuration folder and stay open side by side through the
    // idle wait.
    QTemporaryDir config(programs.work + QStringLiteral("/idle-XXXXXX"));
    Launch game(programs, programs.game, {}, config.path(), false);
    Launch bare(programs, programs.bare, { windowSize }, config.path(), false);
    game.waitForFirstPaint();
    bare.waitForFirstPaint();

    QTemporaryDir spinConfig(programs.work + QStringLiteral("/spin-XXXXXX"));
    QProcess spun;
    spun.setProcessEnvironment(environment(QStringLiteral("xcb"), spinConfig.path()));
    // A child in between-spins mode plays one spin and stays alive, standing in for the game
    // between spins.
    spun.start(programs.bench, { QStringLiteral("between-spins"), spinConfig.path() });
    // Output is read until "settled" appears; each wait for more output may take up to 30 s before
    // failing.
    while (!spun.readAllStandardOutput().contains("settled")) {
        if (!spun.waitForReadyRead(30000))
            fail(QStringLiteral("the spin before the idle wait never settled"));
    }

    // Counting starts one second after the spin child has settled.
    QThread::sleep(1);
    const pid_t spunPid = static_cast<pid_t>(spun.processId());
    // The three counts are read one after another, and the three end counts are read the same way
    // after the wait, so each rate covers about the same idleSeconds.
    const long long gameBefore = voluntarySwitches(game.pid());
    const long long bareBefore = voluntarySwitches(bare.pid());
    const long long spunBefore = voluntarySwitches(spunPid);
    QThread::sleep(idleSeconds);
    figures.insert(QStringLiteral("wakeups_no_game"),
        wakeUpsPerSecond(gameBefore, voluntarySwitches(game.pid())));
    figures.insert(QStringLiteral("bare_wakeups"),
        wakeUpsPerSecond(bareBefore, voluntarySwitches(bare.pid())));
    figures.insert(QStringLiteral("wakeups_between_spins"),
        wakeUpsPerSecond(spunBefore, voluntarySwitches(spunPid)));
    // The spin child is ended after its count; game and bare window stay alive for the memory
    // reading and are killed by their Launch destructors on return.
    spun.kill();
    spun.waitForFinished();

    // Read after the idle wait, so current is the idle size and peak is the highest reached since
    // start-up.
    const ResidentMemory gameMemory = residentMemory(game.pid());
    const ResidentMemory bareMemory = residentMemory(bare.pid());
    figures.insert(QStringLiteral("idle_rss_mib"), gameMemory.currentMiB);
    figures.insert(QStringLiteral("peak_rss_mib"), gameMemory.peakMiB);
    figures.insert(QStringLiteral("bare_idle_rss_mib"), bareMemory.currentMiB);
    figures.insert(QStringLiteral("bare_peak_rss_mib"), bareMemory.peakMiB);
}

// Counts of sync calls on file data and on the configuration folder itself.
struct Syncs {
    int data = 0;
    int folder = 0;
};

// Counts the sync calls of one recording with strace, on a table that already exists: those of
// the configuration folder itself, which make the rename last, apart from those of file data.
Syncs syncsOfOneRecording(const Programs &programs, const QString &configDir)
{
    const QString log = programs.work + QStringLiteral("/syncs.strace");
    QProcess traced;
    traced.setProcessEnvironment(environment(QStringLiteral("offscreen"), configDir));
    traced.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // strace follows all threads and children (-f), stays quiet about attaching (-qq), shows the
    // path of each descriptor (-y), logs to the file, and traces only the sync family while one
    // recording runs offscreen.
    traced.start(QStringLiteral("strace"),
        { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"),
            log, QStringLiteral("-e"),
            QStringLiteral("trace=fsync,fdatasync,sync,syncfs,sync_file_range,msync"),
            programs.bench, QStringLiteral("record"), QStringLiteral("1"),
            QString::number(firstScoreTraced), configDir });
    if (!traced.waitForFinished(120000) || traced.exitCode() != 0)
        fail(QStringLiteral("strace of one recording failed"));
    QFile trace(log);
    if (!trace.open(QIODevice::ReadOnly))
        fail(QStringLiteral("strace wrote no log"));
    // With -y each descriptor is followed by its path: "fsync(5</home/u/.config/quintaro>)".
    const QByteArray folder = '<' + QFileInfo(configDir).canonicalFilePath().toUtf8() + '>';
    Syncs syncs;
    for (const QByteArray &line : trace.readAll().split('\n')) {
        // Skips empty lines, "resumed>" lines, where -f splits one call over two lines, and "+++"
        // process-exit lines, so each remaining line is one call.
        if (line.isEmpty() || line.contains("resumed>") || line.contains("+++"))
            continue;
        ++(line.contains(folder) ? syncs.folder : syncs.data);
    }
    return syncs;
}

void measureRecordings(const Programs &programs, Figures &figures)
{
    const QString config = programs.work + QStringLiteral("/records");
    // The records folder starts empty so the timed run creates the table, and the traced run then
    // finds it already there.
    QDir(config).removeRecursively();
    QDir().mkpath(config);
    // The record mode's own figures, such as record_p50_ms and record_p90_ms, are merged into the
    // map.
    figures.insert(runMode(programs,
        { QStringLiteral("record"), QString::number(recordings), QString::number(firstScoreTimed),
            config },
        QStringLiteral("offscreen")));

    QFile table(config + QStringLiteral("/Quintaro.Ini"));
    if (!table.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the recordings left no table"));
    // The baseline writes the same bytes the game left, 30 times, through one QSaveFile each;
    // commit is included in each timing.
    const QByteArray bytes = table.readAll();
    std::vector<double> writes;
    for (int n = 0; n < recordings; ++n) {
        const long long start = monotonicNs();
        QSaveFile copy(config + QStringLiteral("/Baseline.Ini"));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
            fail(QStringLiteral("the baseline write failed"));
        writes.push_back(static_cast<double>(monotonicNs() - start) / 1e6);
    }
    // Nearest rank over 30 writes: p50 is the 15th smallest, p90 the 27th.
    figures.insert(QStringLiteral("write_p50_ms"), percentile(writes, 0.5));
    figures.insert(QStringLiteral("write_p90_ms"), percentile(writes, 0.9));
    const Syncs syncs = syncsOfOneRecording(programs, config);
    figures.insert(QStringLiteral("record_data_syncs"), syncs.data);
    figures.insert(QStringLiteral("record_folder_syncs"), syncs.folder);
}

// One line of the table: the figure, its baseline and their ratio, and the goal it is held to.
void row(const char *figure, double value, const char *unit, std::optional<double> baseline,
    const char *baselineName, const QString &goal, bool met, bool ratioAsPercent = false)
{
    // Figures print with two decimals, for example 3.456 ms shows as "3.46 ms".
    const QString measured
        = QString::number(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(unit);
    QString against;
    QString ratio;
    // Without a baseline, the baseline and ratio columns stay blank.
    if (baseline) {
        against = QLatin1String(baselineName) + QLatin1Char(' ')
            + QString::number(*baseline, 'f', 2) + QLatin1Char(' ') + QLatin1String(unit);
        // A zero baseline shows "-" instead of dividing, as for the folder-sync row, whose
        // baseline is 0.
        if (*baseline <= 0)
            ratio = QStringLiteral("-");
        else if (ratioAsPercent)
            ratio = QString::number(100 * value / *baseline, 'f', 2) + QStringLiteral(" %");
        else
            ratio = QString::number(value / *baseline, 'f', 2) + QStringLiteral("x");
    }
    // Fixed column widths line each row up under the header printed by printReport. A row with no
    // goal leaves the status column empty whatever met says.
    std::printf("%-44s %12s  %-24s %7s  %-16s %s\n", figure, qPrintable(measured),
        qPrintable(against), qPrintable(ratio), qPrintable(goal),
        goal.isEmpty() ? ""
            : met      ? "ok"
                       : "MISSED");
}

// A figure missing from the const map reads as 0 and prints as 0.00.
void printPlatformRows(const char *platform, const Figures &f)
{
    const QByteArray name(platform);
    // The pass mark is judged on the median of the pair ratios, not on the ratio of the two
    // medians shown in the ratio column.
    row(("CPU per spin, " + name).constData(), f["spin_cpu_ms"], "ms", f["floor_spin_cpu_ms"],
        "floor", QStringLiteral("<= 1.2x floor"), f["spin_floor_ratio"] <= 1.2);
    std::printf("%-44s %12s\n", "  median of the pair ratios",
        qPrintable(QString::number(f["spin_floor_ratio"], 'f', 2) + QStringLiteral("x")));
    // The floor's CPU time is shown as a percent of its wall time.
    row(("  floor: five cached faces swapped, " + name).constData(), f["floor_spin_cpu_ms"], "ms",
        f["floor_spin_wall_ms"], "wall time", QString(), true, true);
    row(("CPU per banner slide, " + name).constData(), f["slide_cpu_ms"], "ms",
        f["bare_slide_cpu_ms"], "85 bare repaints", QStringLiteral("<= 25 ms"),
        f["slide_cpu_ms"] <= 25);
    row(("wall time per banner slide, " + name).constData(), f["slide_wall_ms"], "ms",
        f["bare_slide_wall_ms"], "85 bare repaints", QStringLiteral("<= 25 ms"),
        f["slide_wall_ms"] <= 25);
    row(("click on a die to repaint, p50, " + name).constData(), f["click_p50_ms"], "ms",
        f["bare_click_p50_ms"], "bare button", QString(), true);
    row(("click on a die to repaint, p99, " + name).constData(), f["click_p99_ms"], "ms",
        f["bare_click_p99_ms"], "bare button", QStringLiteral("<= 2 ms"), f["click_p99_ms"] <= 2);
}

void printAdviceRows(const Figures &f)
{
    row("advice, first of a session", f["advice_first_ms"], "ms", {}, "",
        QStringLiteral("<= 50 ms"), f["advice_first_ms"] <= 50);
    row("  of which CPU", f["advice_first_cpu_ms"], "ms", {}, "", QString(), true);
    row("advice, later ones, p50", f["advice_p50_ms"], "ms", {}, "", QString(), true);
    row("advice, later ones, p99", f["advice_p99_ms"], "ms", {}, "", QStringLiteral("<= 5 ms"),
        f["advice_p99_ms"] <= 5);
    row("  CPU, p99", f["advice_cpu_p99_ms"], "ms", {}, "", QString(), true);
    row("table of optimal play, built in: CPU", f["table_cpu_ms"], "ms", f["table_wall_ms"],
        "wall time", QStringLiteral("<= 5000 ms"), f["table_cpu_ms"] <= 5000);
    row("table of optimal play, size", f["table_kib"], "KiB", {}, "", QStringLiteral("<= 1024 KiB"),
        f["table_kib"] <= 1024);
    // The goal is below 0.01, which two decimals would print as 0.00, so the next line prints the
    // same figure again in scientific notation.
    row("Quintaro bound: values at levels 1-16 move by", f["bound_effect_points"], "pts", {}, "",
        QStringLiteral("< 0.01 pts"), f["bound_effect_points"] < 0.01);
    std::printf("%-44s %12.2e\n", "  at most, against a bound half as high again",
        f["bound_effect_points"]);
    std::printf("%-44s %12s\n", "  a new game's value under optimal play",
        qPrintable(QString::number(f["new_game_points"], 'f', 4)));
}

// xcb and offscreen hold the two in-process runs; f holds start-up, idle, recording, advice and
// table figures.
void printReport(const Figures &xcb, const Figures &offscreen, const Figures &f)
{
    std::printf("Quintaro benchmark, %s, Qt %s, %d CPUs; xcb runs under Xvfb\n",
        qPrintable(
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm 'UTC'"))),
        qVersion(), QThread::idealThreadCount());
    std::printf(
        "%-44s %12s  %-24s %7s  %-16s %s\n", "figure", "game", "baseline", "ratio", "goal", "");
    row("start-up to first paint, warm (median)", f["startup_warm_ms"], "ms",
        f["bare_startup_warm_ms"], "bare", QStringLiteral("<= 1.1x bare"),
        f["startup_warm_ratio"] <= 1.1);
    std::printf("%-44s %12s\n", "  median of the pair ratios",
        qPrintable(QString::number(f["startup_warm_ratio"], 'f', 2) + QStringLiteral("x")));
    row("start-up to first paint, first run (median)", f["startup_first_ms"], "ms",
        f["bare_startup_first_ms"], "bare", QStringLiteral("<= 1.1x bare"),
        f["startup_first_ratio"] <= 1.1);
    std::printf("%-44s %12s\n", "  median of the pair ratios",
        qPrintable(QString::number(f["startup_first_ratio"], 'f', 2) + QStringLiteral("x")));
    printPlatformRows("xcb", xcb);
    printPlatformRows("offscreen", offscreen);
    row("recording a high score, median", f["record_p50_ms"], "ms", f["write_p50_ms"],
        "one QSaveFile", QStringLiteral("<= 10 ms"), f["record_p50_ms"] <= 10);
    row("recording a high score, p90", f["record_p90_ms"], "ms", f["write_p90_ms"], "one QSaveFile",
        QString(), true);
    // The baselines 1 and 0 on these two rows are fixed numbers passed in here, not measurements.
    row("data syncs per recording (strace)", f["record_data_syncs"], "", 1.0, "one QSaveFile",
        QStringLiteral("exactly 1"), f["record_data_syncs"] == 1);
    row("folder syncs after its rename (strace)", f["record_folder_syncs"], "", 0.0,
        "one QSaveFile", QStringLiteral("exactly 1"), f["record_folder_syncs"] == 1);
    // Both memory goals allow the game mebibytesAllowedOverBare more than the bare window: with
    // bare at 30 MiB, up to 34 MiB passes.
    row("resident memory, idle", f["idle_rss_mib"], "MiB", f["bare_idle_rss_mib"], "bare",
        QStringLiteral("<= bare + 4 MiB"),
        f["idle_rss_mib"] <= f["bare_idle_rss_mib"] + mebibytesAllowedOverBare);
    row("resident memory, peak", f["peak_rss_mib"], "MiB", f["bare_peak_rss_mib"], "bare",
        QStringLiteral("<= bare + 4 MiB"),
        f["peak_rss_mib"] <= f["bare_peak_rss_mib"] + mebibytesAllowedOverBare);
    // Both wake-up goals are met only at exactly zero; the bare window's rate is shown for
    // comparison.
    row("wake-ups per second, idle with no game", f["wakeups_no_game"], "/s", f["bare_wakeups"],
        "bare", QStringLiteral("0"), f["wakeups_no_game"] == 0);
    row("wake-ups per second, between spins", f["wakeups_between_spins"], "/s", f["bare_wakeups"],
        "bare", QStringLiteral("0"), f["wakeups_between_spins"] == 0);
    printAdviceRows(f);
}

} // namespace

int report(const QStringList &arguments)
{
    // The four arguments after the mode are game, bare window, probe and work folder.
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: quintaro_bench report GAME BARE_WINDOW PROBE WORK_DIR\n");
        return 2;
    }
    // Checked first because the xcb in-process run and every Launch use the xcb platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "quintaro_bench report needs an X server in DISPLAY\n");
        return 2;
    }
    // bench is this program's own path, so runMode and the idle and strace children start this
    // same binary in other modes.
    const Programs programs { arguments[0], arguments[1], arguments[2],
        QCoreApplication::applicationFilePath(), arguments[3] };
    QDir().mkpath(programs.work);
    try {
        // The xcb run must come first: its window_width and window_height give the bare window its
        // size, for example "403x240", in every later launch.
        const Figures xcb = runMode(
            programs, { QStringLiteral("in-process"), programs.work }, QStringLiteral("xcb"));
        const Figures offscreen = runMode(
            programs, { QStringLiteral("in-process"), programs.work }, QStringLiteral("offscreen"));
        const QString windowSize = QStringLiteral("%1x%2")
                                       .arg(xcb[QStringLiteral("window_width")])
                                       .arg(xcb[QStringLiteral("window_height")]);
        Figures figures;
        measureStartUp(programs, windowSize, figures);
        measureIdle(programs, windowSize, figures);
        measureRecordings(programs, figures);
        // The advice folder lasts until the try block ends, after the advice child has finished.
        QTemporaryDir adviceConfig(programs.work + QStringLiteral("/advice-XXXXXX"));
        figures.insert(runMode(programs, { QStringLiteral("advice"), adviceConfig.path() },
            QStringLiteral("offscreen")));
        figures.insert(runMode(programs, { QStringLiteral("table") }, QStringLiteral("offscreen")));
        printReport(xcb, offscreen, figures);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quintaro_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
