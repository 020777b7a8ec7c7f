// Loads and records into 100 MiB high-score files of four shapes, one child process each, and
// prints the time each step takes and the peak memory against the file's size.
#include "highscores/high_score_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t fileSize = std::size_t { 100 } << 20;
constexpr std::size_t chunkSize = std::size_t { 1 } << 16;

// Written a chunk at a time so the generator itself does not count towards the peak.
void generate(const std::filesystem::path &file, const std::string &shape)
{
    std::ofstream out(file, std::ios::binary);
    std::mt19937 random(1);
    std::string chunk(chunkSize, '\n');
    for (std::size_t i = 0; i < chunkSize && shape != "newlines"; ++i)
        chunk[i] = shape == "one long line" ? 'x' : "\xE9\xF6\x80 abc"[i % 7];
    for (std::size_t written = 0; written < fileSize; written += chunkSize) {
        for (std::size_t i = 0; shape == "random bytes" && i < chunkSize; ++i)
            chunk[i] = char(random() >> 24);
        out.write(chunk.data(), std::streamsize(chunk.size()));
    }
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double peakMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int measure(const std::string &shape)
{
    QTemporaryDir dir;
    const std::filesystem::path file
        = std::filesystem::path(dir.path().toStdString()) / "Quintaro.Ini";
    generate(file, shape);
    const double before = peakMiB();
    auto start = std::chrono::steady_clock::now();
    // As start-up does: read the table, and write the defaults when the file holds none.
    HighScoreTable table = readHighScoreFile(file).value_or(HighScoreTable {});
    if (table == HighScoreTable {})
        table = writeDefaultHighScoreFile(file);
    const double load = secondsSince(start);
    const double loadPeak = peakMiB();
    start = std::chrono::steady_clock::now();
    recordInHighScoreFile(file, table, { "KLV - 150 pts" });
    const double record = secondsSince(start);
    std::printf("%-14s load %.2f s, peak %.0f MiB (%.2fx file, %.0f MiB before); record %.2f s, "
                "peak %.0f MiB\n",
        shape.c_str(), load, loadPeak, loadPeak / 100.0, before, record, peakMiB());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    for (const char *shape : { "one long line", "windows-1252", "random bytes", "newlines" }) {
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0)
            std::_Exit(measure(shape));
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return 0;
}
