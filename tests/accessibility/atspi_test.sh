#!/usr/bin/env bash
# A screen reader's view of Tallimo over the real accessibility bus: the program, started on a
# real X server (Xvfb) with a session bus and the AT-SPI bus, in English and in Russian.
#   days:     it opens a days calculation; what the bus says of the days pane must name each
#             field by its label and give its value (the dates of both pickers), and say which
#             radio button and check box are checked.
#   keyboard: a whole simple calculation by keys alone (keyboard_task.py), saved with Save As.
#   atspi_test.sh days|keyboard <tallimo> <work folder>     (run inside dbus-run-session)
set -euo pipefail
mode=$1 program=$2 work=$3 here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
# A real X server: the accessibility bridge belongs to the desktop platform, not the offscreen one.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Under AddressSanitizer: the X keyboard library hands strndup buffers without a terminator, which
# its strict string checks take for an overflow; bounded reads like that are correct.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
printf 'ver=1\nid_calc=DaysCalc\nstart_date=1.3.2009\nend_date=31.3.2009\ncalc_first_day=1\ncalc_Saturday=0\ncond=4\nenabled_calc_first_day=1\n' \
  >"$work/claim.kbx"
# The X server takes a display nobody uses and says which (other tests and other users may be
# starting servers at the same moment). It must not reset when its last client leaves: the
# program measures the screen with a connection of its own before it opens its window.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
started=()
trap 'kill "${started[@]}" "$bus" "$xvfb" 2>/dev/null || true' EXIT

expect() {  # <what the tree was> <line that must be in it>
  grep -qxF -- "$2" <<<"$1" || { echo "the bus did not say: $2"; echo "$1"; exit 1; }
}

for language in 0 1; do
  export TALLIMO_REGISTRY_FILE=$work/registry-$language.reg
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n"Lang"=dword:%08x\n' \
    "$language" >"$TALLIMO_REGISTRY_FILE"
  if [ "$mode" = keyboard ]; then
    "$program" >"$work/program.log" 2>&1 &
    started+=($!)
    saved=$work/task-$language.kbx
    "$here/keyboard_task.py" "$([ "$language" = 0 ] && echo en || echo ru)" "$saved"
    grep -qx 'amount=1000.000000' "$saved" && grep -qx 'start_date=20.4.2024' "$saved" \
      && grep -qx 'end_date=20.5.2024' "$saved" && grep -qx 'ymd_percent=12.000000' "$saved" \
      || { echo "the saved calculation is not the one typed:"; cat "$saved"; exit 1; }
  else
    "$program" "$work/claim.kbx" >"$work/program.log" 2>&1 &
    started+=($!)
    if [ "$language" = 0 ]; then
      tree=$("$here/read_pane.py" "Number of days | 26" 30)
      expect "$tree" "          text | Number of days | 26"
      expect "$tree" "          combo box | Calc period | 1 Mar 2009"
      expect "$tree" "          combo box | Calc period | 31 Mar 2009"
      expect "$tree" "          push button | Calculation | "
      expect "$tree" "          radio button | Working days |  | checked"
      expect "$tree" "          radio button | Calendar days | "
      expect "$tree" "          check box | Include period first day |  | checked"
    else
      tree=$("$here/read_pane.py" "Количество дней | 26" 30)
      expect "$tree" "          text | Количество дней | 26"
      expect "$tree" "          combo box | с | 01.03.2009"
      expect "$tree" "          combo box | по | 31.03.2009"
      expect "$tree" "          push button | Считать | "
      expect "$tree" "          radio button | Рабочие дни |  | checked"
    fi
  fi
  kill "${started[-1]}"
  wait "${started[-1]}" 2>/dev/null || true
done
