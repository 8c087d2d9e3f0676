# `velk --export-csv SAVE [OUT]` run as a script would: the table on standard output or in OUT,
# the exit codes, and a file that cannot be read named with a Korean message.
# Arguments: the built velk, the built velk_makedemo.
set -eu

velk=$1
makedemo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export_csv() {
  timeout 30 "$velk" --export-csv "$@"
}

"$makedemo" "$work/saves" >/dev/null
saves=("$work"/saves/SV0?D.E5S)
save=${saves[0]}
other=${saves[1]}

export_csv "$save" >"$work/out.csv" 2>"$work/err" || fail "export to standard output failed: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "a good export wrote to stderr: $(cat "$work/err")"
[ "$(head -c 3 "$work/out.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte order mark"
[ "$(head -n 1 "$work/out.csv" | tail -c +4)" = $'구분,장수,항목,값,위치\r' ] || fail "header: $(head -n 1 "$work/out.csv")"
# the header, 21 general fields, 27 for each of 219 officers, 4 of the common file
[ "$(wc -l <"$work/out.csv")" -eq 5939 ] || fail "rows: $(wc -l <"$work/out.csv")"
grep -q $'^공통 파일,,보물도감,[^,]*,24-89\r$' "$work/out.csv" || fail "the common file of the save's folder is missing"

export_csv "$save" - >"$work/dash.csv" || fail "export to - failed"
cmp -s "$work/out.csv" "$work/dash.csv" || fail "- is not standard output"

export_csv "$save" "$work/file.csv" >"$work/stdout" || fail "export to a file failed"
[ ! -s "$work/stdout" ] || fail "an export to a file wrote to standard output"
cmp -s "$work/out.csv" "$work/file.csv" || fail "the file differs from standard output"

# Two saves: the same rows in the same order, only values differ.
export_csv "$other" >"$work/other.csv" || fail "export of $other failed"
set +e
diff "$work/out.csv" "$work/other.csv" >"$work/diff"
set -e
removed=$(grep -c '^<' "$work/diff" || true)
added=$(grep -c '^>' "$work/diff" || true)
[ "$removed" -gt 0 ] && [ "$removed" -eq "$added" ] || fail "diff: $removed rows out, $added in"
! grep -q '^[0-9]*[ad]' "$work/diff" || fail "rows were added or removed between two saves"

# The export with the arguments after the first three must end with exit code $1 and a message on
# stderr holding the text $2; $3 says what was tried.
expect_refusal() {
  local want=$1 says=$2 what=$3
  shift 3
  set +e
  export_csv "$@" >"$work/stdout" 2>"$work/err"
  local code=$?
  set -e
  [ "$code" -eq "$want" ] || fail "$what: exit $code"
  grep -qF -- "$says" "$work/err" || fail "$what: no '$says' in: $(cat "$work/err")"
}

mkfifo "$work/fifo"
mkdir "$work/folder"
for bad in "$work/missing.E5S" "$work/folder" "$work/fifo"; do
  expect_refusal 1 "$bad" "an export of $bad" "$bad" "$work/bad.csv"
  grep -q '내보내지 못했습니다' "$work/err" || fail "$bad: no Korean message: $(cat "$work/err")"
  [ ! -e "$work/bad.csv" ] || fail "$bad: an output file was made"
done

expect_refusal 1 "$work/nowhere/out.csv" "an output in a missing folder" "$save" "$work/nowhere/out.csv"

# Never over the game's own files, whatever the output is called.
cp "$save" "$work/save.before"
cp "$work/saves/SVCMN.E5S" "$work/common.before"
for target in "$save" "$work/saves/SVCMN.E5S" "$work/saves/../saves/$(basename "$save")"; do
  expect_refusal 1 '내보내지 않았습니다' "an export onto $target" "$save" "$target"
done
cmp -s "$save" "$work/save.before" || fail "the save was replaced"
cmp -s "$work/saves/SVCMN.E5S" "$work/common.before" || fail "the common file was replaced"

if [ -w /dev/full ]; then
  set +e
  export_csv "$save" >/dev/full 2>"$work/err"
  code=$?
  set -e
  [ "$code" -eq 1 ] || fail "a full standard output: exit $code"
  grep -q '표준 출력' "$work/err" || fail "a full standard output is not said: $(cat "$work/err")"
fi

expect_refusal 2 '사용법' "no save"
expect_refusal 2 '사용법' "an argument too many" "$save" "$work/a.csv" extra
echo ok
