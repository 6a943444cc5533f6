#!/usr/bin/env bash
# Each layer of sources/ includes only itself and the layers before it:
#   platform <- shapes <- canvas <- ai, app   (app may also use ai)
set -euo pipefail
src=$1/sources
status=0
check() {
    local layer=$1 forbidden=$2
    [[ -d "$src/$layer" ]] || return 0
    local hits
    hits=$(grep -rnE "#include \"($forbidden)/" "$src/$layer" || true)
    if [[ -n "$hits" ]]; then
        echo "$layer reaches a layer above it:"
        echo "$hits"
        status=1
    fi
}
check platform 'shapes|canvas|ai|app'
check shapes 'canvas|ai|app'
check canvas 'ai|app'
check ai 'app'
exit $status
