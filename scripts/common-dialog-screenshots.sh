#!/usr/bin/env bash
# Pictures of every dialog CommonDialog shows (open, colour, font, printer, About, folder, format,
# restart, Run, shut down) on a virtual display, into the folder given (default
# build/test/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh test
folder=${1:-build/test/screenshots}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/test/tests/bin/common_dialog_screenshots "$folder"
ls "$folder"
