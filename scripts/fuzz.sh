#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of
# them for a while, all at once. Inputs that crash are kept in
# build-fuzz/artifacts/<target>/; copy them into fuzz/corpus/<target>/ to keep
# them as regression cases (CTest replays that directory in every build).
#
#   scripts/fuzz.sh [SECONDS] [WORKERS]
#     SECONDS  run time of each target (default 600)
#     WORKERS  processes per target (default 2; the targets run at once),
#              which go on after a crash, so one run finds several
#   FUZZ_TARGETS="key_script editor_keys" restricts the targets.
#   FUZZ_BUILD=dir builds and works elsewhere than build-fuzz/.
#
# Prints the executions of each target and in all; exits 1 when a target
# found a crash, 0 otherwise. Without clang it says so and exits 0.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
workers=${2:-2}
root=$(pwd)
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
targets=${FUZZ_TARGETS:-"key_script key_script_stream library_open editor_keys fonlib_import"}

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang not found, fuzzing skipped (scripts/install-deps.sh installs it)"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFONEDIT_FUZZ=ON \
  -DFONEDIT_TESTS=OFF -DFONEDIT_BENCH=OFF >/dev/null || exit 1
fuzz_programs=()
for t in $targets; do fuzz_programs+=("fuzz_$t"); done
cmake --build "$build" -j "${JOBS:-6}" --target "${fuzz_programs[@]}" >/dev/null || {
  echo "fuzz: build failed"; exit 1; }

# Leaks count as crashes; a slow input is reported, not fatal.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

declare -A max_len=([key_script]=4096 [key_script_stream]=4096 [library_open]=2048 [editor_keys]=1024 [fonlib_import]=4096)
pids=()
for t in $targets; do
  work="$build/corpus/$t"; art="$build/artifacts/$t"; logs="$build/logs/$t"
  mkdir -p "$work" "$art" "$logs"
  rm -f "$logs"/*.log
  touch "$build/logs/$t.stamp"
  (
    cd "$logs" || exit 1
    "$build/fuzz_$t" -max_total_time="$seconds" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 \
      -ignore_ooms=1 \
      -max_len="${max_len[$t]}" -timeout=20 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$art/" "$work" "$root/fuzz/corpus/$t" >"$build/logs/$t.out" 2>&1
  ) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

status=0
total=0
for t in $targets; do
  # Fork mode: the parent's last "#N:" line counts the executions of all.
  runs=$(sed -n 's/^#\([0-9][0-9]*\): cov:.*/\1/p' "$build/logs/$t.out" | tail -n 1)
  runs=${runs:-0}
  found() {  # crashes, leaks, hangs and memory blow-ups; slow units are not failures
    find "$build/artifacts/$t" -type f -newer "$build/logs/$t.stamp" \
      \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) 2>/dev/null
  }
  crashes=$(found | wc -l)
  total=$((total + runs))
  printf 'fuzz: %-13s %12d executions, %d new crash inputs\n' "$t" "$runs" "$crashes"
  if [ "$crashes" -gt 0 ]; then
    status=1
    found | sed 's/^/fuzz:   /'
  fi
done
printf 'fuzz: %-13s %12d executions in %d s per target\n' "all" "$total" "$seconds"
exit $status
