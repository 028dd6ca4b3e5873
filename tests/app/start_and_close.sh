#!/usr/bin/env bash
# start_and_close.sh PROGRAM DEVICE: the shipped program, with its own window and loop, reaches its title and
# then closes cleanly and without having logged an error.
set -u
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$1" --device "$2" --data "$data" 2>"$data/log" &
game=$!
# The title opens the first slot; a record is written only once there is a farm to save.
until [ -d "$data/Saves/Save0" ] || ! kill -0 $game; do sleep 0.1; done
sleep 1
kill -TERM $game
wait $game
status=$?

cat "$data/log"
[ $status = 0 ] && ! grep -qE '^\[(error|exception)\]' "$data/log"
