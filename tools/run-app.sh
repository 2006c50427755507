#!/usr/bin/env bash
# Sets up, builds and starts the application. Without an instrument in the default samples
# folder it first generates the demo instrument there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The generator's default folder is the application's default samples folder.
folder=$(build/tools/tamsel_generate --print-default-folder)
if [ ! -d "$folder" ] || [ -z "$(ls -A "$folder" 2>/dev/null)" ]; then
    echo "Generating the demo instrument into the default samples folder..."
    build/tools/tamsel_generate
fi
exec build/standalone/tamsel "$@"
