#!/usr/bin/env bash
# How often games recording into one table at once find it busy for the whole wait, though none
# of them is stuck: runs GAMES score recorders at once, COUNT recordings each, into a fresh table
# on the disk, and prints the recordings and how many met a busy table. A measurement, not a test.
#   busy_table.sh path/to/score_recorder [GAMES] [COUNT] [ROUNDS]
set -euo pipefail
recorder=${1:?usage: $0 path/to/score_recorder [GAMES] [COUNT] [ROUNDS]}
games=${2:-8}
count=${3:-300}
rounds=${4:-1}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/quintaro-busy.XXXXXX")
trap 'rm -rf "$work"' EXIT
recorded=0 busy=0
for ((round = 0; round < rounds; round++)); do
    rm -f "$work"/Quintaro.Ini*
    pids=()
    for ((game = 0; game < games; game++)); do
        "$recorder" "$work/Quintaro.Ini" "$game" "$count" "$games" >"$work/out.$game" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
    for ((game = 0; game < games; game++)); do
        busy=$((busy + $(awk '/^busy / { print $2 }' "$work/out.$game")))
    done
    recorded=$((recorded + games * count))
done
echo "$recorded recordings by $games games at once, $busy met a busy table"
