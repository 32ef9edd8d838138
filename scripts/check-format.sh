#!/usr/bin/env bash
# The C++ sources keep the format of .clang-format by themselves: every file git tracks is checked
# with the clang-format the dependencies install, and a file that differs fails the check with the
# lines it would change. `scripts/check-format.sh --fix` rewrites the files in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
if [[ ${1:-} == --fix ]]; then
  mode=(-i)
fi
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -n 64 -P "$(nproc)" clang-format "${mode[@]}"; then
  echo "The lines above differ from .clang-format; scripts/check-format.sh --fix rewrites them." >&2
  exit 1
fi
