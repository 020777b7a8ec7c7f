// Loads and records into high-score files of the largest size the game takes, in every shape and
// encoding it reads, one child process each, and prints the time each step takes, the peak
// memory against the file's size, the syncs a recording makes, and whether a sparse file stayed so.
#include "highscores/high_score_file.h"
#include "profile/profile_file.h"
#include "tests/attached_strace.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Room for the table that the first recording adds, so every file stays within what the game takes.
constexpr std::size_t fileSize = std::size_t(maxProfileSize) - (std::size_t { 1 } << 16);
constexpr std::size_t chunkSize = std::size_t { 1 } << 16;

std::string utf16(const std::string &text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : QString::fromUtf8(text).toStdU16String()) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// One chunk of the shape, repeated to fill the file; the byte-order mark comes first.
std::pair<std::string, std::string> shapeOf(const std::string &shape)
{
    std::string lines;
    while (lines.size() < chunkSize / 2)
        lines += "note=J\xC3\xB6rg's dice, kept by hand\r\n";
    if (shape == "utf-16le bom")
        return { "\xFF\xFE", utf16(lines, false) };
    if (shape == "utf-16be bom")
        return { "\xFE\xFF", utf16(lines, true) };
    if (shape == "utf-16le bare")
        return { "", utf16(lines, false) };
    if (shape == "utf-8 lines")
        return { "", lines };
    std::string chunk(chunkSize, '\n');
    for (std::size_t i = 0; i < chunkSize && shape != "newlines"; ++i)
        chunk[i] = shape == "one long line" ? 'x' : "\xE9\xF6\x80 abc"[i % 7];
    return { "", chunk };
}

// Written a chunk at a time so the generator itself does not count towards the peak.
void generate(const std::filesystem::path &file, const std::string &shape)
{
    std::ofstream out(file, std::ios::binary);
    if (shape == "sparse") {
        out << "[High Score]\n1st=aaa - 200 pts\n";
        out.close();
        std::filesystem::resize_file(file, fileSize);
        return;
    }
    const auto [bom, chunk] = shapeOf(shape);
    out.write(bom.data(), std::streamsize(bom.size()));
    std::mt19937 random(1);
    std::string block = chunk;
    for (std::size_t written = bom.size(); written + block.size() <= fileSize;
         written += block.size()) {
        for (std::size_t i = 0; shape == "random bytes" && i < block.size(); ++i)
            block[i] = char(random() >> 24);
        out.write(block.data(), std::streamsize(block.size()));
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

double diskMiB(const std::filesystem::path &file)
{
    struct stat info { };
    ::stat(file.c_str(), &info);
    return double(info.st_blocks) * 512.0 / double(1 << 20);
}

int measure(const std::string &shape)
{
    QTemporaryDir dir;
    const std::filesystem::path file
        = std::filesystem::path(dir.path().toStdString()) / "Quintaro.Ini";
    generate(file, shape);
    const double sizeMiB = double(std::filesystem::file_size(file)) / double(1 << 20);
    const double before = peakMiB();
    auto start = std::chrono::steady_clock::now();
    // As start-up does: read the table, and write the defaults when the file holds none.
    std::optional<HighScoreTable> table = loadHighScoreFile(file);
    if (!table)
        table = writeDefaultHighScoreFile(file);
    const double load = secondsSince(start);
    const double loadPeak = peakMiB();
    // The syncs a recording asks for, as the system sees them: the data's, then the folder's.
    const QString trace = dir.filePath(QStringLiteral("syncs.trace"));
    std::optional<AttachedStrace> tracer(std::in_place,
        QStringList { QStringLiteral("-e"), QStringLiteral("trace=fdatasync,fsync") }, trace);
    start = std::chrono::steady_clock::now();
    recordInHighScoreFile(file, *table, { "KLV - 150 pts" });
    const double record = secondsSince(start);
    tracer.reset();
    int syncs = 0;
    int folderSyncs = 0;
    std::ifstream calls(trace.toStdString());
    for (std::string line; std::getline(calls, line);) {
        syncs += line.rfind("fdatasync(", 0) == 0;
        folderSyncs += line.rfind("fsync(", 0) == 0;
    }
    std::printf("%-14s %3.0f MiB: load %.2f s, peak %.0f MiB (%.2fx, %.0f MiB before); record "
                "%.2f s, peak %.0f MiB (%.2fx); syncs per recording %d, of the folder %d; "
                "on disk %.0f MiB\n",
        shape.c_str(), sizeMiB, load, loadPeak, loadPeak / sizeMiB, before, record, peakMiB(),
        peakMiB() / sizeMiB, syncs, folderSyncs, diskMiB(file));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    for (const char *shape : { "one long line", "windows-1252", "random bytes", "newlines",
             "utf-8 lines", "utf-16le bom", "utf-16be bom", "utf-16le bare", "sparse" }) {
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0)
            std::_Exit(measure(shape));
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return 0;
}
