#!/usr/bin/env bash
# Runs the libFuzzer harnesses of the fuzz preset on the given cores, from their committed seeds
# (fuzz/corpus/NAME) and their grown corpus, and prints a table of executions, time, workers,
# coverage and findings per harness.
#
#   tools/fuzz.sh [-t SECONDS] [-n EXECUTIONS] [-c CORES] [-o FOLDER] [-b] [-m] [HARNESS[:WORKERS]...]
#
#   -t  seconds per harness (default 60); with -n, the most one worker may take (default: no limit)
#   -n  run each harness until it has made this many executions, summed over its workers
#   -c  cores for taskset, e.g. 2-6 or 2,4,6 (default 2-6); one worker runs on each at a time
#   -o  where the grown corpora, artifacts and logs stay (default build/fuzz/runs); they are kept
#       from run to run, so a second run goes on from where the first stopped
#   -b  build the harnesses first (cmake --preset fuzz)
#   -m  afterwards, merge into fuzz/corpus/NAME only the grown inputs that add edge coverage to it
#       (hit counts left out, so the committed seeds stay few); with -t 0 and no -n: merge only,
#       from the last run's grown corpus
#   HARNESS  names such as tmx or fuzz_tmx (default: every fuzz/*.cpp). tmx:3 runs three workers
#       of it at once on one shared corpus (with -n each makes a third of the executions). Workers
#       start in the order given, so name the slowest first.
#
# A finding (crash, leak, timeout, out-of-memory) stops libFuzzer; the worker is started again
# for the time or executions left, so every finding of the run is kept in FOLDER/NAME/artifacts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
seconds_given=0
executions=0
cores=2-6
out=$root/build/fuzz/runs
build=0
merge=0
while getopts "t:n:c:o:bmh" opt; do
  case $opt in
    t) seconds=$OPTARG; seconds_given=1 ;;
    n) executions=$OPTARG ;;
    c) cores=$OPTARG ;;
    o) out=$OPTARG ;;
    b) build=1 ;;
    m) merge=1 ;;
    *) sed -n '2,20p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "$executions" -gt 0 ] && [ $seconds_given = 0 ] && seconds=0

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

# Harness names and their worker counts.
names=()
declare -A workers=()
add_harness() {
  local name=${1%%:*}
  name=${name#fuzz_}
  names+=("$name")
  workers[$name]=1
  if [[ $1 == *:* ]]; then workers[$name]=${1#*:}; fi
}
if [ $# -gt 0 ]; then
  for arg in "$@"; do add_harness "$arg"; done
else
  for f in "$root"/fuzz/*.cpp; do add_harness "$(basename "$f" .cpp)"; done
fi

bin=${FUZZ_BIN:-$root/build/fuzz/bin}  # FUZZ_BIN: harnesses built elsewhere
if [ $build = 1 ]; then
  cmake --preset fuzz > /dev/null
  cmake --build --preset fuzz -j "${#core_list[@]}" --target "${names[@]/#/fuzz_}"
fi
for name in "${names[@]}"; do
  [ -x "$bin/fuzz_$name" ] || { echo "fuzz.sh: $bin/fuzz_$name is not built (run with -b)"; exit 2; }
done

executed() { awk '/stat::number_of_executed_units:/ {s += $2} END {print s + 0}' "$@" 2> /dev/null; }

# Worker $3 of harness $1 on core $2: for $seconds (0: no limit) and, with -n, until it has made
# its share of the executions; started again after each finding until that is used.
run_one() {
  local name=$1 core=$2 worker=$3 dir=$out/$1
  local log=$dir/log.$worker share=0 end=$((SECONDS + seconds)) left done_runs restarts=0
  local -a limit
  mkdir -p "$dir/corpus" "$dir/artifacts"
  : > "$log"
  date +%s > "$dir/start.$worker"
  [ "$executions" -gt 0 ] && share=$(((executions + workers[$name] - 1) / workers[$name]))
  while :; do
    limit=()
    if [ "$seconds" -gt 0 ]; then
      left=$((end - SECONDS))
      [ "$left" -gt 0 ] || break
      limit+=(-max_total_time="$left")
    fi
    if [ "$share" -gt 0 ]; then
      done_runs=$(executed "$log")
      [ "$done_runs" -lt "$share" ] || break
      limit+=(-runs=$((share - done_runs)))
    fi
    # The game's own log lines go to stderr: closed (fd mask 2), libFuzzer and the sanitizers
    # still report. Timeouts of 25 s and 2 GB are findings.
    taskset -c "$core" "$bin/fuzz_$name" "$dir/corpus" "$root/fuzz/corpus/$name" "${limit[@]}" \
      -timeout=25 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" >> "$log" 2>&1 || true
    # A finding on every start must not spin for ever.
    restarts=$((restarts + 1))
    if [ $restarts -ge 50 ]; then
      echo "fuzz.sh: $name worker $worker stopped after $restarts starts" >> "$log"
      break
    fi
  done
  date +%s > "$dir/end.$worker"
}

# Executions (summed over workers and restarts), seconds from the first start to the last end,
# the highest coverage and feature counts seen, and the findings kept.
row() { printf '%-18s %12s %8s %8s %6s %7s %7s %9s\n' "$@"; }
report() {
  local name=$1 dir=$out/$1
  local cov ft first last
  cov=$(cat "$dir"/log.* | grep -oE 'cov: [0-9]+' | awk '{print $2}' | sort -n | tail -1 || true)
  ft=$(cat "$dir"/log.* | grep -oE 'ft: [0-9]+' | awk '{print $2}' | sort -n | tail -1 || true)
  # A worker stopped from outside leaves no end time: the time then runs to now.
  first=$(cat "$dir"/start.* 2> /dev/null | sort -n | head -1 || true)
  last=$(cat "$dir"/end.* 2> /dev/null | sort -n | tail -1 || true)
  [ -n "$last" ] || last=$(date +%s)
  row "$name" "$(executed "$dir"/log.*)" "$((last - first))" "${workers[$name]}" "${cov:-?}" "${ft:-?}" \
    "$(find "$dir/corpus" -type f | wc -l)" "$(find "$dir/artifacts" -type f | wc -l)"
}

if [ "$executions" = 0 ] && [ "$seconds" = 0 ]; then
  [ $merge = 1 ] || { echo "fuzz.sh: nothing to run (-t 0 without -n or -m)"; exit 2; }
  names_to_run=()
elif [ "$executions" -gt 0 ]; then
  names_to_run=("${names[@]}")
  echo "fuzz.sh: ${#names[@]} harnesses, $executions executions each, on cores ${core_list[*]}, in $out"
else
  names_to_run=("${names[@]}")
  echo "fuzz.sh: ${#names[@]} harnesses, $seconds s each, on cores ${core_list[*]}, in $out"
fi
# Every worker of every harness, in the order given.
queue=()
for name in "${names_to_run[@]}"; do
  mkdir -p "$out/$name"
  rm -f "$out/$name"/log* "$out/$name"/start.* "$out/$name"/end.*
  for ((w = 1; w <= workers[$name]; w++)); do queue+=("$name $w"); done
done
started=$(date +%s)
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
      read -r job_name job_worker <<< "${queue[0]}"
      run_one "$job_name" "$core" "$job_worker" &
      busy[$core]=$!
      queue=("${queue[@]:1}")
    fi
  done
  sleep 1
done

total=0
if [ ${#names_to_run[@]} -gt 0 ]; then
  row harness executions seconds workers cov ft corpus findings
  for name in "${names_to_run[@]}"; do
    report "$name"
    total=$((total + $(find "$out/$name/artifacts" -type f | wc -l)))
  done
  echo "fuzz.sh: all done in $(($(date +%s) - started)) s"
fi

if [ $merge = 1 ]; then
  for name in "${names[@]}"; do
    before=$(find "$root/fuzz/corpus/$name" -type f | wc -l)
    "$bin/fuzz_$name" -merge=1 -use_counters=0 -close_fd_mask=2 "$root/fuzz/corpus/$name" "$out/$name/corpus" > "$out/$name/merge.log" 2>&1 || true
    echo "merged $name: $before -> $(find "$root/fuzz/corpus/$name" -type f | wc -l) seeds"
  done
fi
[ "$total" = 0 ] || { echo "fuzz.sh: $total findings, see $out/*/artifacts"; exit 1; }
