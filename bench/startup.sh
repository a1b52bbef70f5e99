#!/bin/bash
# Process start to the first frame on the screen, the game against a bare
# SDL2 + OpenGL 3.3 window that presents one cleared frame, in one run under
# the same X server, alternating, RUNS times each; prints the medians and the
# ratio. Both print "first-frame NS" (CLOCK_MONOTONIC) when their first frame
# is swapped; ExecMark prints "exec NS" just before it execs either, so that
# the time counts from the exec, none of the shell's fork.
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/startup.sh [BUILD_DIR] [RUNS] [-- GAME ARGS]
set -u
build=${1:-build}
runs=${2:-15}
shift $(( $# > 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
first_frame() { # prints ms from exec to the first frame
    local marks start out
    marks=$("$build/ExecMark" "$@" 2>&1 >/dev/null | grep -E '^(exec|first-frame) ')
    start=$(echo "$marks" | awk '$1 == "exec" {print $2; exit}')
    out=$(echo "$marks" | awk '$1 == "first-frame" {print $2; exit}')
    [ -n "$start" ] && [ -n "$out" ] || { echo "nan"; return; }
    echo "scale=1; ($out - $start) / 1000000" | bc
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
game=() bare=()
for ((i = 0; i < runs; i++)); do
    bare+=("$(first_frame "$build/BareWindow")")
    game+=("$(LIMBER_FIRST_FRAME_MARK=1 first_frame "$build/limber" --data-dir "$data" --seconds 0.3 "$@")")
done
b=$(printf '%s\n' "${bare[@]}" | median)
g=$(printf '%s\n' "${game[@]}" | median)
echo "bare window: median $b ms (${bare[*]})"
echo "game:        median $g ms (${game[*]})"
echo "ratio game / bare: $(echo "scale=2; $g / $b" | bc)"
