#!/usr/bin/env bash
# Plays every level with the level bot (hm_bot: the game itself, headless, nothing drawn) and
# writes tools/levels/bot-figures.tsv, headed by the command, the time it took and the speed;
# then rebuilds docs/levels.md and its curve from it.
#   tools/levels/bot.sh [GAMES] [JOBS]     (40 games per level and strategy, 6 processes)
# Run it on cores of your own share of the machine: taskset -c 8-13 tools/levels/bot.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
games=${1:-40}
jobs=${2:-6}
bot=build/release/bin/hm_bot
if [ ! -x "$bot" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target hm_bot
fi
out=tools/levels/bot-figures.tsv
tmp=$(mktemp)
trap 'rm -f "$tmp" "$tmp.summary"' EXIT
command="$bot --levels 1-80 --strategies casual,greedy,lookahead --games $games --jobs $jobs --out $tmp"
start=$(date +%s.%N)
$command >"$tmp.summary"
end=$(date +%s.%N)
{
  echo "# command: ${command% --out *}"
  echo "# $(tail -n 1 "$tmp.summary")"
  printf '# wall time %.0f s (release build, %s processor cores)\n' "$(echo "$end - $start" | bc)" "$jobs"
  cat "$tmp"
} >"$out"
echo "bot: figures in $out"
/usr/bin/python3 tools/levels/build.py
