#!/usr/bin/env bash
# The installed launcher, on a fresh HOME: the first start makes the per-user program folder with
# the help file and the manual and starts the editor there; a later start keeps what the user
# changed. The editor shows that it started in the folder by writing its settings file there,
# whose first line is the folder it was started in; it runs offscreen and is ended by its id.
. "$(dirname "$0")/lib.sh"
stage

shared="$prefix/share/velk"
# A stand-in manual when the build made none, so that its copying is tried either way.
[ -f "$shared/VELK.MNU" ] || printf 'S00\r\nN\r\nmanual\r\nE00\r\n' >"$shared/VELK.MNU"
home="$work/home"
mkdir -p "$home"

# start FOLDER [VAR=VALUE ...]: starts the launcher and waits for the editor in FOLDER. With
# $open set, the launcher is given that file and the editor must have opened it: the settings
# file's second line is then the file's folder.
open=""
start() {
  local folder=$1
  shift
  rm -f "$folder/VELKDIR.INI"
  env -i HOME="$home" PATH="$PATH" QT_QPA_PLATFORM=offscreen "$@" \
    "$prefix/bin/velk-editor" ${open:+"$open"} >"$work/editor.log" 2>&1 &
  local pid=$! first="" second="" expected=""
  [ -z "$open" ] || expected=$(cd "$(dirname "$open")" && pwd)
  for _ in $(seq 1 300); do
    if [ -f "$folder/VELKDIR.INI" ]; then
      first=$(head -n 1 "$folder/VELKDIR.INI" | tr -d '\r')
      second=$(sed -n 2p "$folder/VELKDIR.INI" | tr -d '\r')
      [ "$first" = "$(cd "$folder" && pwd -P)" ] && [ "$second" = "$expected" ] && break
    fi
    kill -0 "$pid" 2>/dev/null || fail "the editor ended: $(cat "$work/editor.log")"
    sleep 0.1
  done
  [ "$first" = "$(cd "$folder" && pwd -P)" ] ||
    fail "the editor did not start in $folder (settings line 1: '$first')"
  [ "$second" = "$expected" ] ||
    fail "the editor did not open '$open' (settings line 2: '$second')"
  kill -0 "$pid" 2>/dev/null || fail "the editor did not keep running"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

folder="$home/.local/share/velk"
start "$folder"
same_file "$shared/VELKHELP.HLP" "$folder/VELKHELP.HLP"
same_file "$shared/VELK.MNU" "$folder/VELK.MNU"

# The user's manual survives the next start; a help file that differs from the installed one
# (an older one, before an upgrade) is replaced by it, under the name it had.
printf 'my own manual' >"$folder/VELK.MNU"
printf 'the help of an older version' >"$folder/VELKHELP.HLP"
start "$folder"
[ "$(cat "$folder/VELK.MNU")" = "my own manual" ] || fail "the changed manual was replaced"
same_file "$shared/VELKHELP.HLP" "$folder/VELKHELP.HLP"
mv "$folder/VELKHELP.HLP" "$folder/velkhelp.hlp"
printf 'older still' >"$folder/velkhelp.hlp"
start "$folder"
same_file "$shared/VELKHELP.HLP" "$folder/velkhelp.hlp"
[ ! -e "$folder/VELKHELP.HLP" ] || fail "a second help file was copied beside velkhelp.hlp"
mv "$folder/velkhelp.hlp" "$folder/VELKHELP.HLP"
[ -z "$(find "$folder" -maxdepth 1 -name '.*.HLP.*' -print -quit)" ] || fail "a copy was left behind"

# A manual under a lower-case name is the user's manual too; no second one is copied beside it.
mv "$folder/VELK.MNU" "$folder/velk.mnu"
start "$folder"
[ ! -e "$folder/VELK.MNU" ] || fail "a second manual was copied beside velk.mnu"

# Nothing but the program folder was made in HOME.
others=$(cd "$home" && find . -mindepth 1 -not -path ./.local -not -path ./.local/share \
  -not -path './.local/share/velk' -not -path './.local/share/velk/*')
[ -z "$others" ] || fail "the editor left files outside its program folder: $others"

# XDG_DATA_HOME, when it is an absolute path, holds the folder.
start "$work/data/velk" XDG_DATA_HOME="$work/data"
same_file "$shared/VELKHELP.HLP" "$work/data/velk/VELKHELP.HLP"
# A save named by a relative path, from the folder the launcher was started in, is opened.
mkdir -p "$work/saves"
head -c 21724 /dev/zero >"$work/saves/SV00D.E5S"
(cd "$work/saves" && open=SV00D.E5S start "$folder")
echo "launcher works"
