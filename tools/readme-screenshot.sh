#!/usr/bin/env bash
# Takes the README's picture of the main window, docs/pellmark.png: builds the program and the
# picture taker in build/ (three jobs), opens the README's plan docs/shed.pmk on a virtual X
# server of its own, and keeps the screen in a palette PNG to keep it small.
#   tools/readme-screenshot.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j 3 --target pellmark readme_screenshot
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT
"$build/tests/readme_screenshot" "$build/app/pellmark" docs/shed.pmk "$shot"
convert "$shot" -strip -colors 256 PNG8:docs/pellmark.png
echo "wrote docs/pellmark.png ($(stat -c %s docs/pellmark.png) bytes)"
