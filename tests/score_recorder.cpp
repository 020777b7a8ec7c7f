// Finishes game after game into one high-score file, as fast as it can; the crash and
// two-process tests start it, kill it, or run two at once.
#include "tests/score_recorder.h"
#include "highscores/high_score_file.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE FIRST COUNT STEP\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file = argv[1];
    const int first = std::stoi(argv[2]);
    const int count = std::stoi(argv[3]);
    const int step = std::stoi(argv[4]);
    try {
        if (!readHighScoreFile(file))
            writeDefaultHighScoreFile(file);
        for (int i = 0; i < count; ++i)
            recordInHighScoreFile(file, defaultHighScores(), { RecorderEntry(first + i * step) });
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
