#pragma once

#include <string>
#include <vector>

// The table a first run writes, best first, written out by hand as the player reads it.
inline const std::vector<std::string> defaultTableEntries { "aaa - 200 pts", "bbb - 190 pts",
    "ccc - 180 pts", "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts", "ggg - 140 pts",
    "hhh - 130 pts", "iii - 120 pts", "jjj - 110 pts" };
