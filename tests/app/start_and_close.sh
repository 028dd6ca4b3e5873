#!/usr/bin/env bash
# start_and_close.sh PROGRAM DEVICE [SIGNAL]: the shipped program, with its own window and loop, reaches its
# title and then closes cleanly soon after the signal (TERM unless named: a hang-up and Ctrl+C end the game as
# its own quit does, with the closing save), and without having logged an error. The game takes well under a
# second; the bound is ten, so that a busy machine running many tests at once does not fail it.
set -u
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
signal=${3:-TERM}

SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$1" --device "$2" --data "$data" --service "$data/service" \
    2>"$data/log" &
game=$!
# The title opens the first slot; a record is written only once there is a farm to save.
until [ -d "$data/Saves/Save0" ] || ! kill -0 $game; do sleep 0.1; done
sleep 1
kill "-$signal" $game
sent=$(date +%s%N)
wait $game
status=$?
took=$((($(date +%s%N) - sent) / 1000000))

cat "$data/log"
echo "ended with $status, ${took} ms after SIG$signal"
[ $status = 0 ] && [ $took -lt 10000 ] && ! grep -qE '^\[(error|exception)\]' "$data/log"
