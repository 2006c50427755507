#!/usr/bin/env bash
# Sets up, builds and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x build/standalone/tamsel ]; then
    exec build/standalone/tamsel
fi
# Until the application exists: generate the demo instrument into the default samples folder.
folder="$HOME/Music/Sorvane/Samples/tamsel/"
build/tools/tamsel_generate --output "$folder"
echo "The application is not built yet; the demo instrument was generated into $folder"
