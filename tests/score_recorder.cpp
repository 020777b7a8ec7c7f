// Finishes game after game into one high-score file, as fast as it can, through the game's own
// file work off its thread; the crash and multi-process tests start it, kill it, stop it, or run
// several at once. At the end it says on its output how many recordings met a busy table.
#include "tests/score_recorder.h"
#include "highscores/high_score_file.h"
#include "highscores/table_work.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <optional>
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
    TableWork work(nullptr);
    // As the game does: an entry that met a busy lock is kept and goes with the next one, unless
    // the piece that met it wrote it after all.
    std::vector<std::string> kept;
    const auto record = [&] {
        work.run([&] {
            const std::vector<std::string> entries = kept;
            return TableWork::Piece {
                [&file, entries](const LockClaim &claim) -> std::optional<HighScoreTable> {
                    return recordInHighScoreFile(file, defaultHighScores(), entries, claim);
                },
                [&kept, written = entries.size()](const std::optional<HighScoreTable> &) {
                    kept.erase(kept.begin(), kept.begin() + std::ptrdiff_t(written));
                } };
        });
    };
    int busy = 0;
    try {
        if (!readHighScoreFile(file)) {
            whenFree([&] {
                work.run([&] {
                    return TableWork::Piece {
                        [&file](const LockClaim &claim) -> std::optional<HighScoreTable> {
                            return writeDefaultHighScoreFile(file, claim);
                        },
                        [](const std::optional<HighScoreTable> &) {} };
                });
            });
        }
        for (int i = 0; i < count; ++i) {
            kept.push_back(RecorderEntry(first + i * step));
            try {
                record();
            } catch (const TableBusy &) {
                ++busy;
            }
        }
        whenFree(record);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("busy %d\n", busy);
    return 0;
}
