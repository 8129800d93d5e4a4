#!/usr/bin/env bash
# The Windows release zip: made from this build, unpacked, checked for its
# files, and its example run under Wine with its real command interpreter (no
# DISPLAY, so each Notepad ends at once) to the expected report, once directly
# and once through the double-click script; that script also runs the program
# where the index file is missing, and waits for a key after the failure.
# Usage: release-test.sh <build folder> <source folder>
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

work=$(mktemp -d "${TMPDIR:-/tmp}/trovel-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
zip=$(ls "$work"/package/trovel-*-win64.zip)
echo "made $(basename "$zip")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip")
top=$(ls -d "$work"/unpacked/trovel-*-win64)

fail() { echo "FAILED: $*"; exit 1; }
for file in trovel.exe "Executar trovel.cmd" guia-do-usuario.txt user-guide.txt geometry.png \
            field-sheet.pdf exemplo/Trovel_1p1_dados.txt exemplo/caso1.txt; do
  [ -f "$top/$file" ] || fail "$file missing from the zip"
done
for file in Trovel_1p1_dados.txt caso1.txt; do
  cmp -s "$top/exemplo/$file" "$source/examples/$file" || fail "exemplo/$file differs"
  # Notepad shows the files right only with CR LF line ends.
  ! grep -q $'[^\r]$' "$top/exemplo/$file" || fail "exemplo/$file has a line without CR LF"
done
for file in guia-do-usuario.txt user-guide.txt "Executar trovel.cmd"; do
  ! grep -q $'[^\r]$' "$top/$file" || fail "$file has a line without CR LF"
done
# The guides are UTF-8 with a byte-order mark, which both Notepad and Linux show right.
for file in guia-do-usuario.txt user-guide.txt; do
  [ "$(head -c 3 "$top/$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "$file does not begin with the UTF-8 byte-order mark"
  iconv -f UTF-8 -t UTF-8 "$top/$file" >/dev/null 2>&1 || fail "$file is not valid UTF-8"
done
# Statically linked: no DLL beyond those of Windows itself.
dlls=$(x86_64-w64-mingw32-objdump -p "$top/trovel.exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z')
for dll in $dlls; do
  case "$dll" in
    kernel32.dll | msvcrt.dll | api-ms-win-*) ;;
    *) fail "trovel.exe needs $dll" ;;
  esac
done

cd "$top/exemplo"
status=0
env -u DISPLAY /usr/lib/wine/wine64 ../trovel.exe </dev/null >stdout.txt 2>stderr.txt || status=$?
[ "$status" -eq 0 ] || { cat stderr.txt; fail "exit status $status"; }
[ ! -s stdout.txt ] && [ ! -s stderr.txt ] || { cat stdout.txt stderr.txt; fail "the run wrote to the console"; }
cmp relatorio1.txt "$source/tests/run/data/relatorio1.txt" || fail "the report differs"

# The double-click script, run from another folder with a key on standard input.
double_click() {
  printf 'k\r\n' >"$work/keys.txt"
  status=0
  (cd "$work" && env -u DISPLAY /usr/lib/wine/wine64 cmd /c "$1\\Executar trovel.cmd" \
    <"$work/keys.txt" >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
}
# Beside trovel.exe there is no index file: Notepad cannot show it here, the
# program creates it empty and fails on reading it; the window waits for a key.
double_click "unpacked\\$(basename "$top")"
[ "$status" -eq 1 ] || fail "the script in the program's folder ended with $status, not 1"
grep -q "F6501" "$work/stderr.txt" || fail "no F6501 report for the empty index file"
grep -q "Press any key" "$work/stdout.txt" || fail "the script did not wait after the failure"
# With the example's files beside it, the script ends at once with the report.
cp "$top/exemplo/Trovel_1p1_dados.txt" "$top/exemplo/caso1.txt" "$top"
double_click "unpacked\\$(basename "$top")"
[ "$status" -eq 0 ] || { cat "$work/stderr.txt"; fail "the script's run ended with $status"; }
! grep -q "Press any key" "$work/stdout.txt" || fail "the script waited after a normal run"
cmp "$top/relatorio1.txt" "$source/tests/run/data/relatorio1.txt" ||
  fail "the report of the script's run differs"
echo "zip holds the program, its script, guides and example; the example gives the expected"
echo "report, directly and through the script, which waits for a key only after a failure"
