#!/usr/bin/env bash
# A report name that is a symbolic link to a missing place, under Wine: the
# links of the system below (Wine makes no Windows links of its own). As on
# Windows, where the existence test sees the link itself, the name counts as
# an existing file and the run ends with the failure of the open that follows
# it: FileNotFound for a missing target or folder, InvalidFileName for a loop;
# never FileAlreadyExists, and nothing is created through the link.
# Usage: link-wine-test.sh <trovel.exe> <scripts folder>
set -euo pipefail
program=$(realpath "$1")
source "$2/wine-env.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/trovel-link.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'caso.txt\r\n' > Trovel_1p1_dados.txt
printf 'relatorio.txt\r\n9.81\r\n4\r\n10\r\n100\r\n30\r\n50\r\n10\r\n250\r\nteste\r\n' > caso.txt

fail=0
check() { # check TARGET NUMBER: the report's number and statement; its message is the kind's own
  rm -f relatorio.txt
  ln -s "$1" relatorio.txt
  status=0
  env -u DISPLAY COMSPEC=trovel-no-such-interpreter /usr/lib/wine/wine64 "$program" \
    </dev/null >stdout.txt 2>stderr.txt || status=$?
  expected=$'\r\nrun-time error '"$2"$': OPEN(relatorio.txt)\r\n- '
  report=$(cat stderr.txt; printf x)
  if [ "$status" -ne 1 ] || [ "${report#"$expected"}" = "$report" ] ||
    [ "$(grep -c 'run-time error' stderr.txt)" -ne 1 ]; then
    echo "link to $1: exit status $status, standard error:"; od -c stderr.txt; fail=1
  elif [ "$1" != relatorio.txt ] && { [ -e "$1" ] || [ -L "$1" ]; }; then
    echo "link to $1: the target was created"; fail=1
  else
    echo "link to $1: $2"
  fi
}
check ausente.txt F6416
check pasta-ausente/relatorio.txt F6416
check relatorio.txt F6412
exit "$fail"
