#!/bin/bash
# Every C++ file of the tree as clang-format writes it with the tree's .clang-format.
cd "$1" || exit 1
command -v clang-format >/dev/null || { echo "clang-format is not installed (ci/packages.d/format.txt)"; exit 1; }
falhas=$(git ls-files '*.cpp' '*.h' '*.hpp' '*.c' '*.cc' |
  xargs -P 4 -n 1 sh -c 'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"')
[ -z "$falhas" ] && exit 0
echo "not formatted (run clang-format -i on them):"
echo "$falhas"
exit 1
