#!/usr/bin/env bash
# Runs the libFuzzer harnesses of the fuzz preset, each for a given time on one of the given cores,
# from its committed seeds (fuzz/corpus/NAME) and its grown corpus, and prints a table of
# executions, coverage and findings per harness.
#
#   tools/fuzz.sh [-t SECONDS] [-c CORES] [-o FOLDER] [-b] [-m] [HARNESS...]
#
#   -t  seconds per harness (default 60)
#   -c  cores for taskset, e.g. 2-6 or 2,4,6 (default 2-6); one harness runs on each at a time
#   -o  where the grown corpora, artifacts and logs stay (default build/fuzz/runs); they are kept
#       from run to run, so a second run goes on from where the first stopped
#   -b  build the harnesses first (cmake --preset fuzz)
#   -m  afterwards, merge into fuzz/corpus/NAME only the grown inputs that add coverage to it
#   HARNESS  names such as tmx or fuzz_tmx (default: every fuzz/*.cpp)
#
# A finding (crash, leak, timeout, out-of-memory) stops libFuzzer; the harness is started again
# for the time left, so every finding of the run is kept in FOLDER/NAME/artifacts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
cores=2-6
out=$root/build/fuzz/runs
build=0
merge=0
while getopts "t:c:o:bmh" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    c) cores=$OPTARG ;;
    o) out=$OPTARG ;;
    b) build=1 ;;
    m) merge=1 ;;
    *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

# The core list, expanded: "2-4,7" -> 2 3 4 7.
core_list=()
IFS=, read -ra parts <<< "$cores"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then
    for ((c = ${part%-*}; c <= ${part#*-}; c++)); do core_list+=("$c"); done
  else
    core_list+=("$part")
  fi
done
[ ${#core_list[@]} -gt 0 ] || { echo "fuzz.sh: no cores in '$cores'"; exit 2; }

if [ $# -gt 0 ]; then
  names=("${@#fuzz_}")
else
  names=()
  for f in "$root"/fuzz/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi

bin=${FUZZ_BIN:-$root/build/fuzz/bin}  # FUZZ_BIN: harnesses built elsewhere
if [ $build = 1 ]; then
  cmake --preset fuzz > /dev/null
  cmake --build --preset fuzz -j "${#core_list[@]}" --target "${names[@]/#/fuzz_}"
fi
for name in "${names[@]}"; do
  [ -x "$bin/fuzz_$name" ] || { echo "fuzz.sh: $bin/fuzz_$name is not built (run with -b)"; exit 2; }
done

# One harness for $seconds on core $1, restarted after each finding until the time is used.
run_one() {
  local name=$1 core=$2 dir=$out/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  : > "$dir/log"
  local end=$((SECONDS + seconds)) left
  while left=$((end - SECONDS)); [ "$left" -gt 0 ]; do
    # The game's own log lines go to stderr: closed (fd mask 2), libFuzzer and the sanitizers
    # still report. Timeouts of 25 s and 2 GB are findings.
    taskset -c "$core" "$bin/fuzz_$name" "$dir/corpus" "$root/fuzz/corpus/$name" \
      -max_total_time="$left" -timeout=25 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" >> "$dir/log" 2>&1 || true
  done
}

# Executions (summed over restarts), the last coverage and feature counts, and the findings kept.
report() {
  local name=$1 dir=$out/$1
  local execs cov ft corpus findings
  execs=$(awk '/stat::number_of_executed_units:/ {s += $2} END {print s + 0}' "$dir/log")
  cov=$(grep -oE 'cov: [0-9]+' "$dir/log" | tail -1 | awk '{print $2}' || true)
  ft=$(grep -oE 'ft: [0-9]+' "$dir/log" | tail -1 | awk '{print $2}' || true)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  findings=$(find "$dir/artifacts" -type f | wc -l)
  printf '%-18s %14s %8s %8s %8s %9s\n' "$name" "$execs" "${cov:-?}" "${ft:-?}" "$corpus" "$findings"
}

echo "fuzz.sh: ${#names[@]} harnesses, ${seconds} s each, on cores ${core_list[*]}, in $out"
queue=("${names[@]}")
declare -A busy=()  # core -> pid
while [ ${#queue[@]} -gt 0 ] || [ ${#busy[@]} -gt 0 ]; do
  for core in "${core_list[@]}"; do
    pid=${busy[$core]:-}
    if [ -n "$pid" ] && ! kill -0 "$pid" 2> /dev/null; then
      wait "$pid" || true
      unset "busy[$core]"
      pid=
    fi
    if [ -z "$pid" ] && [ ${#queue[@]} -gt 0 ]; then
      run_one "${queue[0]}" "$core" &
      busy[$core]=$!
      queue=("${queue[@]:1}")
    fi
  done
  sleep 1
done

printf '%-18s %14s %8s %8s %8s %9s\n' harness executions cov ft corpus findings
total=0
for name in "${names[@]}"; do
  report "$name"
  total=$((total + $(find "$out/$name/artifacts" -type f | wc -l)))
done

if [ $merge = 1 ]; then
  for name in "${names[@]}"; do
    before=$(find "$root/fuzz/corpus/$name" -type f | wc -l)
    "$bin/fuzz_$name" -merge=1 -close_fd_mask=2 "$root/fuzz/corpus/$name" "$out/$name/corpus" > "$out/$name/merge.log" 2>&1 || true
    echo "merged $name: $before -> $(find "$root/fuzz/corpus/$name" -type f | wc -l) seeds"
  done
fi
[ "$total" = 0 ] || { echo "fuzz.sh: $total findings, see $out/*/artifacts"; exit 1; }
