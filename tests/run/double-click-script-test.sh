#!/usr/bin/env bash
# The double-click script "Executar trovel.cmd", run by Wine's own cmd.exe from
# another folder, with a stand-in for trovel.exe beside it that ends with a
# chosen status (STUB_EXIT) and leaves stub-log.txt in its current folder.
#   status 0: the script ends at once, with status 0, and reads no key;
#   status 1: it shows "Press any key", takes one key, and ends with status 1;
#             with no key to read it is still waiting after 5 s.
# Usage: double-click-script-test.sh <script> <stand-in program>
set -euo pipefail
script=$(realpath "$1")
stand_in=$(realpath "$2")
source "$(dirname "$0")/../../scripts/wine-env.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/trovel-double-click.XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/pasta do voo"  # a blank in the folder's name, as in "Meus documentos"
mkdir "$folder" "$work/elsewhere"
cp "$script" "$folder/Executar trovel.cmd"
cp "$stand_in" "$folder/trovel.exe"
cd "$work/elsewhere"

fail() { echo "FAILED: $*"; exit 1; }

# Runs the script with the stand-in ending with status $1 and standard input
# from the file keys.txt ("k" CR LF); sets status, output and unread (the
# bytes of keys.txt that the run left unread).
run_with_a_key() {
  rm -f "$folder/stub-log.txt"
  printf 'k\r\n' >"$work/keys.txt"
  exec 3<"$work/keys.txt"
  status=0
  STUB_EXIT=$1 /usr/lib/wine/wine64 cmd /c "..\\pasta do voo\\Executar trovel.cmd" \
    <&3 >"$work/output.txt" 2>&1 || status=$?
  unread=$(od -An -c <&3 | tr -s ' ')
  exec 3<&-
  output=$(cat "$work/output.txt")
  [ -f "$folder/stub-log.txt" ] || fail "status $1: trovel.exe did not run in the script's folder"
  [ ! -e stub-log.txt ] || fail "status $1: trovel.exe ran in the caller's folder"
}

run_with_a_key 0
[ "$status" -eq 0 ] || fail "status 0: the script ended with $status"
[[ "$output" != *"Press any key"* ]] || fail "status 0: the script paused: $output"
[ "$unread" = " k \r \n" ] || fail "status 0: the script read standard input (left:$unread)"
echo "status 0: ends at once with status 0, standard input untouched"

run_with_a_key 1
[ "$status" -eq 1 ] || fail "status 1: the script ended with $status"
[[ "$output" == *"Press any key"* ]] || fail "status 1: no \"Press any key\": $output"
[ "$unread" = " \r \n" ] || fail "status 1: the script did not take exactly one key (left:$unread)"
echo "status 1: \"Press any key\", one key taken, status 1"

# With standard input open but silent (a pipe that this shell holds open and
# never writes to), a waiting script cannot end.
mkfifo "$work/silent"
exec 4<>"$work/silent"
status=0
STUB_EXIT=1 timeout 5 /usr/lib/wine/wine64 cmd /c "..\\pasta do voo\\Executar trovel.cmd" \
  <"$work/silent" >/dev/null 2>&1 || status=$?
exec 4>&-
[ "$status" -eq 124 ] || fail "status 1 with no key: the script ended with $status within 5 s"
echo "status 1 with no key: still waiting after 5 s"
