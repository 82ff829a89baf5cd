#!/usr/bin/env bash
# pipwick side by side with GCompris (Debian's gcompris-qt, installed by hand for measuring)
# under one virtual display, runs interleaved, medians printed:
#   launch   process start to the first frame: pipwick's own "First frame presented" log;
#            GCompris' window becoming viewable (before it has drawn: in its favour)
#   pss      proportional set size (MB) 24 s after launch: pipwick's menu is up from about
#            14.5 s (a 5 s logo card and the start screen when nobody taps), GCompris' sooner
#   idle     CPU of the idle menu in a window, % of one core, over the 10 s after that
# Both run silent (GCompris' --mute, pipwick's --mute: no sound device); pipwick is also
# measured playing its music into SDL's dummy sound device ("pipwick+music").
# Usage: bench/side_by_side.sh [RUNS] [WxH]   (a release build in build/release)
set -euo pipefail
runs=${1:-5}
size=${2:-1280x720}
here=$(cd "$(dirname "$0")/.." && pwd)
pipwick=$here/build/release/pipwick
gcompris=/usr/games/gcompris-qt
[ -x "$pipwick" ] || { echo "build the release preset first" >&2; exit 1; }
[ -x "$gcompris" ] || { echo "gcompris-qt is not installed" >&2; exit 1; }

# The first display from :90 that no X server holds.
display=
for n in $(seq 90 120); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "no free X display in :90-:120" >&2; exit 1; }
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
pss_mb() { awk '/^Pss:/ {print int($2 / 1024)}' "/proc/$1/smaps_rollup"; }
ticks=$(getconf CLK_TCK)

# Runs one program: prints "launch_ms pss_mb idle_percent".
measure() {
  local name=$1; shift
  local log=$work/$name.log start pid launch="" cpu0 cpu1
  start=$(now_ms)
  "$@" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 1000); do
    if [ "$name" != gcompris ]; then
      launch=$(sed -n 's/.*First frame presented after \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    else
      # The window tree changes under the query while the program starts: errors are retried.
      local id
      id=$( (xwininfo -root -tree 2>/dev/null || true) | grep '"GCompris": ' | head -1 | awk '{print $1}' || true)
      if [ -n "$id" ] && (xwininfo -id "$id" 2>/dev/null || true) | grep -q 'IsViewable'; then
        launch=$(($(now_ms) - start))
      fi
    fi
    [ -n "$launch" ] && break
    sleep 0.01
  done
  sleep $((24 - ($(now_ms) - start) / 1000))
  local pss
  pss=$(pss_mb "$pid")
  cpu0=$(cpu_ticks "$pid")
  sleep 10
  cpu1=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "${launch:-NA} $pss $(awk -v d=$((cpu1 - cpu0)) -v t="$ticks" 'BEGIN {printf "%.1f", d * 100 / (t * 10)}')"
}

w=${size%x*}; h=${size#*x}
for i in $(seq 1 "$runs"); do
  data=$(mktemp -d -p "$work")
  # pipwick silent always right after GCompris (as a launch after another program), then with
  # its music right after itself (its launch figure is a warm start, not compared).
  measure gcompris "$gcompris" --window --mute >>"$work/gcompris.runs"
  measure pipwick "$pipwick" --window "${w}x${h}" --mute --verbose --data-dir "$data" >>"$work/pipwick.runs"
  data=$(mktemp -d -p "$work")
  SDL_AUDIODRIVER=dummy measure pipwick+music "$pipwick" --window "${w}x${h}" --verbose --data-dir "$data" >>"$work/pipwick+music.runs"
  echo "run $i: pipwick $(tail -1 "$work/pipwick.runs"), gcompris $(tail -1 "$work/gcompris.runs")," \
    "pipwick+music $(tail -1 "$work/pipwick+music.runs")" >&2
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%-14s %12s %10s %14s\n' program launch_ms pss_MB idle_%core
for p in pipwick gcompris pipwick+music; do
  printf '%-14s %12s %10s %14s\n' "$p" "$(cut -d' ' -f1 "$work/$p.runs" | median)" \
    "$(cut -d' ' -f2 "$work/$p.runs" | median)" "$(cut -d' ' -f3 "$work/$p.runs" | median)"
done
