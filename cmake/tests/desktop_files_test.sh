#!/usr/bin/env bash
# The desktop's files of the program are what the desktop's own tools accept: the menu entry,
# the software centres' description, and a file type that the MIME database builds and that
# names .kbx files.
#   desktop_files_test.sh <folder of the files> <application id> <work folder>
set -euo pipefail
dir=$1 id=$2 work=$3
rm -rf "$work"
mkdir -p "$work/mime/packages"
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$dir/$id.desktop"
appstreamcli validate --no-net --no-color "$dir/$id.metainfo.xml"

cp "$dir/$id.mime.xml" "$work/mime/packages/$id.xml"
update-mime-database "$work/mime"
grep -qx '50:application/x-tallimo-calculation:\*\.kbx' "$work/mime/globs2"
grep -q '^MimeType=application/x-tallimo-calculation;$' "$dir/$id.desktop"
for size in 16 22 24 32 48 64 128 256; do
  identify -format '%wx%h\n' "$dir/icons/$size.png" | grep -qx "${size}x${size}"
done
