#!/usr/bin/env bash
# The tree's one C++ style (.clang-format). Without arguments: formats every tracked source in
# place. With --check: changes nothing, names each file that is not in the style, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = "--check" ]; then
    bad=()
    for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if [ ${#bad[@]} -gt 0 ]; then
        echo "Not in the tree's style (run: bash scripts/format.sh):" >&2
        printf '  %s\n' "${bad[@]}" >&2
        exit 1
    fi
    echo "style: ${#files[@]} files in the tree's style"
    exit 0
fi
clang-format -i "${files[@]}"
