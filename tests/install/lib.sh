# Shared by the installation tests: a fresh temporary folder, removed at the end, and the build
# installed into a prefix inside it. Sourced with the build folder as $1.
set -eu

build=$1
cmake=${CMAKE_COMMAND:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage() {
  "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
}

same_file() {
  cmp -s "$1" "$2" || fail "$2 differs from $1"
}
