#!/usr/bin/env bash
# The windowed program ends cleanly, exit code 0 and nothing on standard error, with a summary
# calculation of 0, 1, 10 and 100,000 records open, however it is left: by Exit (the start-up's
# quit once shown posts the close that Exit posts), by SIGTERM (a logout, a shutdown, kill) and
# by SIGHUP (its terminal or session gone), and on an X server of its own by the window's close
# box (the window manager's WM_DELETE_WINDOW, sent by close_box).
#   program_ends_test.sh <tallimo> <work folder> <close_box>
set -euo pipefail
program=$1 work=$2 close_box=$3
rm -rf "$work"
mkdir -p "$work"

# The X server for the close box, on a display of its own choosing; it stays up between the runs
# (an X server that resets when its last client leaves refuses connections for a moment).
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

summary_file() {  # <records> <file>
  awk -v n="$1" 'BEGIN {
    printf "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=20.000000\ncalc_Saturday=1\ncond=0\nend_date=31.12.2024\ncount_recs=%d\n", n
    for (i = 0; i < n; i++)
      printf "date=1.%d.2024\nid_percent=2\nymd_percent=16.000000\ndenom_days=300\namount=%s\ndoc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n", i % 12 + 1, i == 0 ? "100000.000000" : "-1.000000"
  }' >"$2"
}

failed=0
for records in 0 1 10 100000; do
  summary_file "$records" "$work/claim-$records.kbx"
  for way in exit SIGTERM SIGHUP close; do
    run=$work/$records-$way
    mkdir -p "$run/runtime" "$run/home"
    chmod 700 "$run/runtime"
    quit=""
    [ "$way" = exit ] && quit=1
    platform=offscreen
    [ "$way" = close ] && platform=xcb
    DISPLAY=$display HOME=$run/home XDG_CONFIG_HOME=$run/home/.config XDG_DATA_HOME=$run/home/.local/share XDG_RUNTIME_DIR=$run/runtime \
      TALLIMO_REGISTRY_FILE=$run/registry.reg TALLIMO_QUIT_WHEN_SHOWN=$quit QT_QPA_PLATFORM=$platform \
      "$program" "$work/claim-$records.kbx" >"$run/out" 2>"$run/err" &
    pid=$!
    if [ "$way" != exit ]; then
      # Once the file is open the program has put it at the top of its recent files.
      for _ in $(seq 600); do
        grep -q '"Last file0"' "$run/registry.reg" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      if [ "$way" = close ]; then
        # The window is told as soon as it is on the screen.
        for _ in $(seq 600); do
          DISPLAY=$display "$close_box" "$pid" && break
          kill -0 "$pid" 2>/dev/null || break
          sleep 0.1
        done
      else
        kill -s "$way" "$pid" 2>/dev/null || true
      fi
    fi
    code=0
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      kill -9 "$pid"
      code=hung
    fi
    wait "$pid" || code=$?
    # The offscreen platform's own notice that it cannot raise a window is no word of the program's.
    grep -v '^This plugin does not support raise()$' "$run/err" >"$run/said" || true
    if [ "$code" != 0 ] || [ -s "$run/said" ]; then
      echo "$records records, left by $way: exit code $code, standard error:"
      cat "$run/said"
      failed=1
    fi
  done
done
exit $failed
