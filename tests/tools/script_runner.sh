#!/usr/bin/env bash
# script_runner.sh RUNNER: qeld-script writes each line as the script prints it, also into a pipe, and a
# run stopped at --seconds says so on its error stream and exits with its own code.
set -u
dir=$(mktemp -d)
trap 'kill $runner 2>/dev/null; rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# A script that prints and then never ends: its first line must come through the pipe while it runs.
printf 'print("first")\nwhile True:\n    pass\n' >"$dir/endless.py"
mkfifo "$dir/pipe"
"$1" "$dir/endless.py" >"$dir/pipe" 2>/dev/null &
runner=$!
exec 3<"$dir/pipe"
read -r -t 60 first <&3 || first="(nothing within a minute)"
[ "$first" = first ] || fail "the first line came as: $first"
kill $runner
wait $runner 2>/dev/null
exec 3<&-

# The same script, stopped at its limit.
"$1" "$dir/endless.py" --seconds 2 >"$dir/out" 2>"$dir/err"
status=$?
[ $status = 3 ] || fail "a run stopped at the time limit exits with $status"
grep -q 'stopped at the time limit of 2 simulated seconds' "$dir/err" || fail "its error stream: $(cat "$dir/err")"
[ "$(cat "$dir/out")" = first ] || fail "its output: $(cat "$dir/out")"

# A script that ends in time, and one that fails, keep their codes.
printf 'print(1 + 1)\n' >"$dir/done.py"
"$1" "$dir/done.py" --seconds 2 >"$dir/out" 2>"$dir/err"
status=$?
[ $status = 0 ] && [ "$(cat "$dir/out")" = 2 ] && [ ! -s "$dir/err" ] || fail "a finished run: $status, $(cat "$dir/out" "$dir/err")"
printf 'print(1 / 0)\n' >"$dir/fails.py"
"$1" "$dir/fails.py" --seconds 2 >"$dir/out" 2>/dev/null
status=$?
[ $status = 1 ] || fail "a failed run exits with $status"

# An error names its file and line and quotes the line at fault; only what the script prints goes to
# standard output. A missing colon is named on the line that lacks it, not where the parser noticed it.
printf 'print("before")\nwhile True\n    pass\n' >"$dir/colon.py"
"$1" "$dir/colon.py" >"$dir/out" 2>"$dir/err"
[ "$(cat "$dir/out")" = "" ] || fail "a script that does not parse printed: $(cat "$dir/out")"
[ "$(head -2 "$dir/err" | tail -1)" = "while True" ] && grep -q "^$dir/colon.py:2: " "$dir/err" ||
    fail "the missing colon was reported as: $(cat "$dir/err")"
printf 'print("before")\nx = [1]\nprint(x[3])\n' >"$dir/index.py"
"$1" "$dir/index.py" >"$dir/out" 2>"$dir/err"
[ "$(cat "$dir/out")" = before ] || fail "a failed run printed: $(cat "$dir/out")"
grep -q "^$dir/index.py:3: " "$dir/err" && grep -qx 'print(x\[3\])' "$dir/err" && ! grep -q "In:" "$dir/err" ||
    fail "a run-time error at the top level was reported as: $(cat "$dir/err")"

# A warning names its file and line too; this farm has no second farm for a simulation to run on.
printf 'x = 1\nsimulate("x", Unlocks, {}, {}, 1, 20)\n' >"$dir/second.py"
"$1" "$dir/second.py" >"$dir/out" 2>"$dir/err"
grep -q "^$dir/second.py:2: Warning: .*only the game's own farm" "$dir/err" ||
    fail "a simulation on the script's farm was reported as: $(cat "$dir/err")"

exit $failed
