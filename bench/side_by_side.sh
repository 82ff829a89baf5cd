#!/usr/bin/env bash
# pipwick side by side with GCompris (Debian's gcompris-qt, installed by hand for measuring),
# each under a virtual display of its own size, runs interleaved (GCompris, then pipwick, for
# every figure), medians printed. Both run silent (GCompris' --mute, pipwick's --mute: no sound
# device); GCompris' window (--window) fills the display, pipwick's is the display's size.
#   menu, at 1280 x 800 and at 1920 x 1080:
#     launch   process start to the first frame: pipwick's own "First frame presented" log;
#              GCompris' window becoming viewable (before it has drawn: in its favour)
#     ready    launch to a touchable balloon with nobody tapping: pipwick's "Start screen
#              ended" log; GCompris: its window becoming viewable again (its menu takes taps as
#              it shows)
#     idle     CPU of the idle menu from 10 to 20 s after launch, % of one core: the program,
#              and the X server beside it
#     pss      proportional set size (MB) 20 s after launch
#   scenes, at 1280 x 800, idle from 8 to 18 s after launch (program and X server): tracing
#     ("fish") against drawletters, comparison game 1 against babymatch, counting game 1
#     against enumerate; then, in the tracing pair, a finger (bench/finger.py, XTest) going
#     back and forth for 10 s: along the stroke in pipwick, across the middle in drawletters
#   ink      pipwick's ink latency: a finger stepping along the stroke, each step's time until
#            the screen shows ink halfway back to the step before (median and 90th percentile)
# Usage: bench/side_by_side.sh [RUNS]   (a release build in build/release; PIPWICK=binary
#        measures another pipwick build with the same content; BEFORE=binary measures an
#        earlier build beside both, interleaved; ONLY=menu or ONLY=scenes that half alone)
set -euo pipefail
runs=${1:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
pipwick=${PIPWICK:-$here/build/release/pipwick}
gcompris=/usr/games/gcompris-qt
finger=$here/bench/finger.py
[ -x "$pipwick" ] || { echo "build the release preset first" >&2; exit 1; }
[ -x "$gcompris" ] || { echo "gcompris-qt is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# A virtual display of the size WxH on the first display from :90 that no X server holds.
start_display() {
  local n
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { DISPLAY=:$n; break; }
  done
  export DISPLAY
  Xvfb "$DISPLAY" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
}
stop_display() { kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; xvfb=; }

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
pss_mb() { awk '/^Pss:/ {print int($2 / 1024)}' "/proc/$1/smaps_rollup"; }
ticks=$(getconf CLK_TCK)
percent() { awk -v d="$1" -v t="$ticks" -v s="$2" 'BEGIN {printf "%.2f", d * 100 / (t * s)}'; }
sleep_until() { local left=$(($1 - $(now_ms))); [ $left -le 0 ] || sleep "$(awk -v l=$left 'BEGIN {print l / 1000}')"; }

# The program's and the X server's CPU over SECONDS: "program x_server" in % of a core.
cpu_over() {
  local pid=$1 seconds=$2 p0 x0
  p0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xvfb")
  sleep "$seconds"
  echo "$(percent $(($(cpu_ticks "$pid") - p0)) "$seconds") $(percent $(($(cpu_ticks "$xvfb") - x0)) "$seconds")"
}

gcompris_viewable() {
  # The window tree changes under the query while the program starts: errors are retried.
  local id
  id=$( (xwininfo -root -tree 2>/dev/null || true) | grep '"GCompris": ' | head -1 | awk '{print $1}' || true)
  [ -n "$id" ] && (xwininfo -id "$id" 2>/dev/null || true) | grep -q 'IsViewable'
}

# Starts a program (the rest of the arguments) with its log in $log; sets $pid and $t0.
launch() {
  log=$work/$1.log; shift
  t0=$(now_ms)
  "$@" >"$log" 2>&1 &
  pid=$!
}
finish() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }

# The menu: prints "launch_ms ready_ms idle_program idle_x pss_mb".
measure_menu() {
  local name=$1; shift
  launch "$name" "$@"
  local first="" ready=""
  for _ in $(seq 1 1500); do
    if [ "$name" = gcompris ]; then
      gcompris_viewable && first=$(($(now_ms) - t0)) && ready=$first
    else
      [ -z "$first" ] && first=$(sed -n 's/.*First frame presented after \([0-9]*\) ms.*/\1/p' "$log" | head -1)
      grep -q 'Start screen ended' "$log" && ready=$(($(now_ms) - t0))
    fi
    [ -n "$ready" ] && break
    sleep 0.01
  done
  sleep_until $((t0 + 10000))
  local idle pss
  idle=$(cpu_over "$pid" 10)
  pss=$(pss_mb "$pid")
  finish
  echo "${first:-NA} ${ready:-NA} $idle $pss"
}

# A scene: prints "idle_program idle_x" and, with a route, "finger_program finger_x".
measure_scene() {
  local name=$1 route=$2; shift 2
  launch "$name" "$@"
  sleep_until $((t0 + 8000))
  local idle moved=""
  idle=$(cpu_over "$pid" 10)
  if [ -n "$route" ]; then
    python3 "$finger" drag 10 $route &
    local drag=$!
    moved=$(cpu_over "$pid" 10)
    wait $drag || true
  fi
  finish
  echo "$idle $moved"
}

# pipwick's ink latency along a route: one figure (ms) a line.
measure_ink() {
  local route=$1; shift
  launch ink "$@"
  sleep 3
  python3 "$finger" latency $route
  finish
}

# The first stroke of a tracing entry on a screen of WxH, as finger.py takes it (y down).
stroke_route() {
  local entry=$1 w=${2%x*} h=${2#*x}
  printf 'wait 4\nprint-stroke\n' >"$work/route.play"
  "$here/build/release/pipwick" --headless --script "$work/route.play" --screen "$2" --trace "$entry" \
    --data-dir "$(mktemp -d -p "$work")" | awk -v h="$h" '/^stroke/ {for (i = 2; i < NF; i += 2) printf "%s %s ", $i, h - $(i + 1)}'
}

pw_run() { exec "$pipwick" --window "$1" --mute --verbose --data-dir "$(mktemp -d -p "$work")" "${@:2}"; }
before_run() { exec "$before" --window "$1" --mute --verbose --data-dir "$(mktemp -d -p "$work")" "${@:2}"; }
gc_run() { exec "$gcompris" --window --mute "$@"; }

# The programs measured, each figure in this order: GCompris, pipwick, and with BEFORE=binary
# an earlier pipwick build (its own content) beside them.
programs=(gcompris pipwick)
declare -A run_of=([gcompris]=gc_run [pipwick]=pw_run [before]=before_run)
before=${BEFORE:-}
[ -z "$before" ] || { [ -x "$before" ] || { echo "BEFORE=$before is not a program" >&2; exit 1; }; programs+=(before); }

scene_size=1280x800
route=$(stroke_route words:20 $scene_size)
[ -n "$route" ] || { echo "no stroke route from the game" >&2; exit 1; }
w_fish=(--trace words:20)
only=${ONLY:-}
# A pipwick scene and its GCompris peer: "name pipwick-arguments... -- gcompris-arguments...".
scene_pairs=("comparison --scene Comparison1 -- --launch babymatch" "counting --scene Counting1 -- --launch enumerate")
last() { echo "$(for p in "${programs[@]}"; do printf '%s %s; ' "$p" "$(tail -1 "$work/$1.$p")"; done)"; }
for i in $(seq 1 "$runs"); do
  for size in 1280x800 1920x1080; do
    [ "$only" = scenes ] && break
    start_display "$size"
    for p in "${programs[@]}"; do
      if [ "$p" = gcompris ]; then measure_menu "$p" gc_run; else measure_menu "$p" "${run_of[$p]}" "$size"; fi >>"$work/menu-$size.$p"
    done
    stop_display
    echo "run $i menu $size: $(last "menu-$size")" >&2
  done
  [ "$only" = menu ] && continue
  start_display $scene_size
  w=${scene_size%x*}; h=${scene_size#*x}
  across=$(awk -v w="$w" -v h="$h" 'BEGIN {printf "%d %d %d %d", w * 0.3, h * 0.5, w * 0.7, h * 0.5}')
  for p in "${programs[@]}"; do
    if [ "$p" = gcompris ]; then measure_scene "$p" "$across" gc_run --launch drawletters
    else measure_scene "$p" "$route" "${run_of[$p]}" $scene_size "${w_fish[@]}"; fi >>"$work/tracing.$p"
  done
  for pair in "${scene_pairs[@]}"; do
    name=${pair%% *}; rest=${pair#* }; ours=${rest%% -- *}; theirs=${rest#* -- }
    for p in "${programs[@]}"; do
      # shellcheck disable=SC2086
      if [ "$p" = gcompris ]; then measure_scene "$p" "" gc_run $theirs
      else measure_scene "$p" "" "${run_of[$p]}" $scene_size $ours; fi >>"$work/$name.$p"
    done
  done
  for p in "${programs[@]}"; do
    [ "$p" = gcompris ] || measure_ink "$route" "${run_of[$p]}" $scene_size "${w_fish[@]}" >>"$work/ink.$p"
  done
  stop_display
  for s in tracing comparison counting; do echo "run $i $s: $(last "$s")" >&2; done
done

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "NA"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
p90() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "NA"; else print v[int(NR * 0.9 + 0.999)]}'; }
column_of() { if [ -f "$1" ]; then cut -d' ' -f"$2" "$1" | median; else echo NA; fi; }
both() { echo "$(column_of "$1" "$2") + $(column_of "$1" "$3")"; }
# A row: the figure's name, then a command run with each program's name.
row() {
  local name=$1; shift
  printf '%-24s' "$name"
  for p in "${programs[@]}"; do printf ' %-16s' "$("$@" "$p")"; done
  printf '\n'
}
menu_column() { column_of "$work/menu-$size.$2" "$1"; }
menu_both() { both "$work/menu-$size.$3" "$1" "$2"; }
scene_both() { both "$work/$1.$4" "$2" "$3"; }
ink() {
  [ -f "$work/ink.$1" ] || { echo NA; return; }
  echo "$(median <"$work/ink.$1") p90 $(p90 <"$work/ink.$1") n $(wc -l <"$work/ink.$1")"
}
# The idle menu's cost (program + X server) at 1920 x 1080 over 1280 x 800.
growth() {
  local big small
  big=$(awk '{print $3 + $4}' "$work/menu-1920x1080.$1" 2>/dev/null | median)
  small=$(awk '{print $3 + $4}' "$work/menu-1280x800.$1" 2>/dev/null | median)
  awk -v a="$big" -v b="$small" 'BEGIN {if (b > 0) printf "%.2fx", a / b; else print "NA"}'
}

echo
row figure echo
if [ "$only" != scenes ]; then
  for size in 1280x800 1920x1080; do
    row "menu $size launch ms" menu_column 1
    row "menu $size ready ms" menu_column 2
    row "menu $size idle %" menu_both 3 4
    row "menu $size pss MB" menu_column 5
  done
  row "menu 1920x1080/1280x800" growth
fi
if [ "$only" != menu ]; then
  for s in tracing comparison counting; do row "$s idle %" scene_both "$s" 1 2; done
  row "tracing finger %" scene_both tracing 3 4
  row "ink latency ms" ink
fi
