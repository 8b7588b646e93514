#!/usr/bin/env bash
# The installed windowed program, started as the desktop starts it (its menu entry's Exec line,
# %f the file, <prefix>/bin on PATH): a first copy runs; a second start with a .kbx file (a path
# from its own working folder) hands the file to it and ends; the
# first opens it, which puts it at the top of its recent files. A first copy that missed its data
# files would sit in their error box and never open the file.
#   installed_window_test.sh <prefix> <work folder> <instance probe>
set -euo pipefail
prefix=$1 work=$2 probe=$3
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime TALLIMO_REGISTRY_FILE=$work/registry.reg QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/files" "$work/elsewhere"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'ver=1\nid_calc=DaysCalc\nstart_date=1.3.2009\nend_date=31.3.2009\ncalc_first_day=1\ncalc_Saturday=0\ncond=4\nenabled_calc_first_day=1\n' \
  >"$work/files/claim.kbx"

export PATH=$prefix/bin:$PATH
read -ra exec_words <<<"$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.tallimo.Tallimo.desktop")"
# The Exec line with the file (or nothing) for %f, run without a shell as the desktop does; it
# takes the place of the background job that runs it, so the job's number is the program's.
from_entry() {
  local words=() word
  for word in "${exec_words[@]}"; do
    if [ "$word" = "%f" ]; then [ -n "${1:-}" ] && words+=("$1"); else words+=("$word"); fi
  done
  exec "${words[@]}"
}

cd "$work/elsewhere"
from_entry "" >"$work/first.log" 2>&1 &
first=$!
trap 'kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true' EXIT

# The first copy's main window answers once its start-up is done (the probe only brings it forward).
for _ in $(seq 300); do
  kill -0 "$first" 2>/dev/null || { echo "the first copy ended:"; cat "$work/first.log"; exit 1; }
  "$probe" "$XDG_RUNTIME_DIR/tallimo-instances" VELK Tallimo 1024 0 0 && break
  sleep 0.1
done

cd "$work"
from_entry files/claim.kbx &
second=$!
for _ in $(seq 600); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second" 2>/dev/null; then
  kill "$second"
  echo "the second start did not end"
  exit 1
fi
wait "$second" || { echo "the second start did not hand the file over"; exit 1; }

for _ in $(seq 300); do
  grep -q "\"Last file0\"=\"$work/files/claim.kbx\"" "$TALLIMO_REGISTRY_FILE" 2>/dev/null && exit 0
  sleep 0.1
done
echo "the first copy did not open the handed file; its settings:"
cat "$TALLIMO_REGISTRY_FILE" 2>/dev/null || true
cat "$work/first.log"
exit 1
