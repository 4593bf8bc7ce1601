#!/usr/bin/env bash
# The CPU an idle editor takes: the real window under Xvfb on the sample
# fonts, a library opened with Enter, then utime+stime of the process over
# a quiet interval, as a percentage of one core.
#
#   scripts/idle_cpu.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
binary="$here/$build/fonedit"
fonts="$here/$build/sample-fonts"

for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is not installed (make deps)" >&2; exit 2; }
done
[[ -x "$binary" ]] || { echo "idle_cpu: $binary not built" >&2; exit 2; }
[[ -d "$fonts" ]] || { echo "idle_cpu: $fonts not built" >&2; exit 2; }

if [[ -z "${IDLE_CPU_INSIDE:-}" ]]; then
  IDLE_CPU_INSIDE=1 SDL_AUDIODRIVER=dummy exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds"
fi

# The sample fonts are copied: the editor clears and sets CHS16.FON's
# read-only attribute, and this run must not touch the build tree.
work=$(mktemp -d /tmp/fonedit-idle-XXXXXX)
cp "$fonts"/*.FON "$work"/
"$binary" --font-dir "$work" --scale 1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

window=$(xdotool search --sync --onlyvisible --name '^fonedit$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1
xdotool key --window "$window" Return   # open the library under the selection
sleep 2                                  # let the editing screen settle

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Every wake-up of a sleeping thread is a voluntary switch, counted over
# all the threads of the process.
wakeups() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
hz=$(getconf CLK_TCK)
before=$(ticks)
woken=$(wakeups)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
woken_after=$(wakeups)
end=$(date +%s.%N)

awk -v t=$((after - before)) -v w=$((woken_after - woken)) -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  wall = e - s
  printf "idle CPU over %.1f s: %d ticks of 1/%d s = %.2f%% of one core; %.1f wake-ups a second\n", wall, t, hz, 100 * t / hz / wall, w / wall
}'
