#!/usr/bin/env bash
# cloud_simulation.sh QELD_CLOUD [BREAK]: with the game's saves on every simulated device, nothing is lost
# and the one device over the stand-in is refused; with a deliberate fault, some seed fails.
set -u
failed=0
fail() { echo "FAILED: $*"; failed=1; }
# Each break shows within this many seeds.
SEEDS_TO_CATCH_A_BREAK=40

if [ $# -eq 2 ]; then
    out=$("$1" sim --break "$2" --seeds $SEEDS_TO_CATCH_A_BREAK) && fail "no seed caught the break $2"
    echo "$out" | grep -q "^Seed [0-9]* failed: " || fail "the break $2 ended without a failing seed: $out"
    exit $failed
fi

out=$("$1" sim --seeds 100) || fail "the simulation failed: $out"
echo "$out" | tail -n 1 | grep -Eq "^100 seeds: [1-9][0-9]* saves acknowledged, 0 lost$" ||
    fail "the last line reads: $(echo "$out" | tail -n 1)"
# Seeds that once lost a save or left a farm off the cloud, each played alone.
for seed in 1795 2838 12839 20196 20331 21174 22205 40726; do
    out=$("$1" sim --first-seed $seed --seeds 1) || fail "seed $seed failed: $(echo "$out" | head -n 2)"
done
"$1" sim --break list | grep -qx thin-set-aside || fail "--break list does not name thin-set-aside"
"$1" sim --break nonsense --seeds 1 >/dev/null 2>&1 && fail "an unknown break was accepted"
refused=$("$1" sim --stand-in --one-device --seeds 1 2>&1) && fail "one device over the stand-in ran"
echo "$refused" | grep -q "plays the development cloud only" || fail "the refusal reads: $refused"
exit $failed
