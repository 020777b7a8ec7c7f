// Finishes game after game into one high-score file, as fast as it can; the crash and
// multi-process tests start it, kill it, stop it, or run several at once.
#include "tests/score_recorder.h"
#include "highscores/high_score_file.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Whatever another game holds the lock for, a few waits of two seconds see it through.
template <typename Write> void whenFree(const Write &write)
{
    for (int tries = 1;; ++tries) {
        try {
            write();
            return;
        } catch (const TableBusy &) {
            if (tries == 20)
                throw;
        }
    }
}

} // namespace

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
            whenFree([&] { writeDefaultHighScoreFile(file); });
        // As the game does: an entry that met a busy lock is kept and goes with the next one.
        std::vector<std::string> kept;
        for (int i = 0; i < count; ++i) {
            kept.push_back(RecorderEntry(first + i * step));
            try {
                recordInHighScoreFile(file, defaultHighScores(), kept);
                kept.clear();
            } catch (const TableBusy &) {
            }
        }
        if (!kept.empty())
            whenFree([&] { recordInHighScoreFile(file, defaultHighScores(), kept); });
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
