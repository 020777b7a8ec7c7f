/*
 * Solves every position value once and writes them out as C++ source whose builtPositionValues()
 * returns the same array, so the program reads them instead of solving at start.
 */
#include "game/optimal_play.h"

#include <cstdio>

// Writes the source of builtPositionValues(): every value as a hexadecimal literal, which keeps
// each double exactly.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: position_values_maker OUTPUT.cpp\n");
        // Exit code 2 means wrong usage; 1 means the output file could not be opened or closed.
        return 2;
    }
    const PositionValues values = PositionValues::solve();
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
        "// Written by position_values_maker at build time.\n"
        "#include \"game/built_position_values.h\"\n\n"
        "namespace {\n\nconstexpr double values[] = {\n");
    // One literal per line, in the order values() gives them.
    for (double value : values.values())
        std::fprintf(out, "%a,\n", value);
    std::fprintf(out,
        "};\n\n} // namespace\n\n"
        "std::span<const double> builtPositionValues()\n{\n    return values;\n}\n");
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
