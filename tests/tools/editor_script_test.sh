#!/bin/sh
# Runs scripts/trovel-editor as trovel runs it on Linux (the words of
# "<COMSPEC> /c notepad FILE" as separate arguments, no shell) with fake
# editors that record what they were given and end with a chosen status;
# then runs trovel itself on the example case with the script as COMSPEC, and
# the real vi and nano on hostile names.
# Usage: editor_script_test.sh TROVEL-EDITOR TROVEL EXAMPLES-FOLDER

script=$1 trovel=$2 examples=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/editor-script-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/bare"

# A fake program: writes its name and then each argument on a line of its own
# to $work/log, and exits with $FAKE_STATUS (0 when unset).
fake() {
  cat >"$work/bin/$1" <<FAKE
#!/bin/sh
{ echo "$1"; for arg in "\$@"; do echo "[\$arg]"; done; } >"$work/log"
exit \${FAKE_STATUS:-0}
FAKE
  chmod +x "$work/bin/$1"
}
for name in visual-editor editor nano vi other-command; do fake "$name"; done
cp "$work/bin/vi" "$work/bare/vi"

failures=0
passed=0


run() {
  # run EXPECTED-STATUS EXPECTED-LOG NAME ENV-ASSIGNMENTS... -- SCRIPT-ARGUMENTS...
  expected_status=$1 expected_log=$2 name=$3
  shift 3
  rm -f "$work/log"
  status=0
  (
    unset VISUAL EDITOR
    PATH="$work/bin"
    while [ "$1" != "--" ]; do export "$1"; shift; done
    shift
    exec "$script" "$@"
  ) </dev/null >"$work/out" 2>&1 || status=$?
  log=$(cat "$work/log" 2>/dev/null)
  if [ "$status" = "$expected_status" ] && [ "$log" = "$expected_log" ]; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failures=$((failures + 1))
    echo "FAILED: $name"
    echo "  status $status, expected $expected_status"
    echo "  log:"; printf '%s\n' "$log" | sed 's/^/    /'
    echo "  expected:"; printf '%s\n' "$expected_log" | sed 's/^/    /'
    echo "  output:"; sed 's/^/    /' "$work/out"
  fi
}

nl='
'

run 0 "visual-editor${nl}[--]${nl}[./caso1.txt]" "VISUAL comes before EDITOR" \
  VISUAL=visual-editor EDITOR=editor -- /c notepad caso1.txt
run 0 "editor${nl}[--]${nl}[./caso1.txt]" "EDITOR when VISUAL is not set" \
  EDITOR=editor -- /c notepad caso1.txt
run 0 "editor${nl}[--]${nl}[./caso1.txt]" "EDITOR when VISUAL is empty" \
  VISUAL= EDITOR=editor -- /c notepad caso1.txt
run 0 "nano${nl}[--]${nl}[./caso1.txt]" "nano when neither is set" \
  -- /c notepad caso1.txt
run 0 "vi${nl}[--]${nl}[./caso1.txt]" "vi when neither is set and nano is missing" \
  PATH="$work/bare" -- /c notepad caso1.txt
run 0 "editor${nl}[--]${nl}[./Trovel_1p1_dados.txt]" "Notepad with a capital N" \
  EDITOR=editor -- /c Notepad Trovel_1p1_dados.txt
run 0 "editor${nl}[--]${nl}[./meu caso de teste.txt]" "a name with blanks arrives as one file name" \
  EDITOR=editor -- /c notepad meu caso de teste.txt
run 0 "visual-editor${nl}[--wait]${nl}[--]${nl}[./relatorio1.txt]" "an editor setting with an option" \
  VISUAL="visual-editor --wait" -- /c notepad relatorio1.txt
# trovel cuts its command line at each blank: two blanks in a row leave an
# empty word, and the words joined with one blank are the name again.
run 0 "editor${nl}[--]${nl}[./my  case.txt]" "two blanks in a name stay two blanks" \
  EDITOR=editor -- /c notepad my "" case.txt
run 0 "editor${nl}[--]${nl}[./caso1.txt]" "blanks before the name are dropped, as trovel drops them" \
  EDITOR=editor -- /c notepad "" "" caso1.txt
run 0 "editor${nl}[--]${nl}[./+!touch PWNED]" "a name beginning with + is no editor command" \
  EDITOR=editor -- /c notepad "+!touch" PWNED
run 0 "editor${nl}[--]${nl}[./-R]" "a name beginning with - is no option" \
  EDITOR=editor -- /c notepad -R
run 0 "editor${nl}[--]${nl}[/tmp/a b.txt]" "a full path is passed as it is" \
  EDITOR=editor -- /c notepad /tmp/a b.txt
run 0 "editor" "notepad without a file name opens the editor alone" \
  EDITOR=editor -- /c notepad
run 0 "editor" "notepad with a name of blanks opens the editor alone" \
  EDITOR=editor -- /c notepad "" ""
run 3 "editor${nl}[--]${nl}[./caso1.txt]" "the editor's exit status is passed on" \
  EDITOR=editor FAKE_STATUS=3 -- /c notepad caso1.txt
run 5 "other-command${nl}[a]${nl}[b c]" "another command is run as given" \
  EDITOR=editor FAKE_STATUS=5 -- /c other-command a "b c"
run 0 "" "an empty command does nothing" \
  EDITOR=editor -- /c
run 127 "" "no editor at all is a failure" \
  PATH="$work/empty" -- /c notepad caso1.txt

check() {
  # check NAME CONDITION-STATUS DETAILS
  if [ "$2" = 0 ]; then
    passed=$((passed + 1))
    echo "ok: $1"
  else
    failures=$((failures + 1))
    echo "FAILED: $1"
    printf '%s\n' "$3" | sed 's/^/  /'
  fi
}

# A whole run: the three files open one after the other in the editor, the
# run waits for each, and the report uses what the editor saved. The case
# file's name has two blanks in a row, which must reach the editor unchanged.
cat >"$work/edit-case" <<EDIT
#!/bin/sh
{ for arg in "\$@"; do printf '[%s]' "\$arg"; done; echo; } >>"$work/run-log"
# On the case file: the elevation becomes 45 degrees, saved before it ends.
case "\$2" in
  "./meu  caso.txt") sed 's/^41.5 /45   /' "\$2" >"\$2.new" && mv "\$2.new" "\$2" ;;
esac
EDIT
chmod +x "$work/edit-case"
mkdir "$work/run"
cp "$examples/caso1.txt" "$work/run/meu  caso.txt"
printf "'meu  caso.txt'   nome do arquivo do caso\r\n" >"$work/run/Trovel_1p1_dados.txt"
status=0
(cd "$work/run" && unset VISUAL && COMSPEC="$script" EDITOR="$work/edit-case" "$trovel") \
  </dev/null >"$work/out" 2>&1 || status=$?
opened=$(cat "$work/run-log" 2>/dev/null)
elevation=$(sed -n 18p "$work/run/relatorio1.txt" 2>/dev/null | tr -d '\r')
method_a=$(sed -n 37p "$work/run/relatorio1.txt" 2>/dev/null | tr -d '\r')
expected_opened="[--][./Trovel_1p1_dados.txt]${nl}[--][./meu  caso.txt]${nl}[--][./relatorio1.txt]"
[ "$status" = 0 ] && [ "$opened" = "$expected_opened" ] &&
  [ "${elevation%% = alfa*}" = "   4.500000E+01" ] &&
  [ "${method_a%% = HA*}" = "   8.000000E+01" ]
check "trovel runs its three editing steps through the script" $? \
  "status $status; files opened:${nl}$opened${nl}report line 18: $elevation${nl}report line 37: $method_a${nl}output: $(cat "$work/out")"

# The real editors, on names that begin with + or - and hold two blanks, as
# trovel hands them over (cut at each blank). Each must edit the file of
# exactly that name and create nothing else.
mkdir "$work/vi" "$work/nano"
printf 'x\n' >"$work/vi/+!touch PWNED"
printf 'y\n' >"$work/vi/-R  b.txt"
# vi in its batch mode (ex commands from standard input) would run
# "!touch PWNED" if it took the name for a command, and would refuse to
# write a file opened with -R.
vi_edit() {
  (cd "$work/vi" && printf '$a\nedited by vi\n.\nwq\n' | EDITOR="vi -e -s" "$script" "$@") \
    >"$work/out" 2>&1
}
vi_edit /c notepad "+!touch" PWNED
vi_edit /c notepad -R "" b.txt
listing=$(ls -A "$work/vi")
content1=$(cat "$work/vi/+!touch PWNED")
content2=$(cat "$work/vi/-R  b.txt")
[ "$listing" = "+!touch PWNED${nl}-R  b.txt" ] && [ "$content1" = "x${nl}edited by vi" ] &&
  [ "$content2" = "y${nl}edited by vi" ]
check "vi edits names beginning with + and - and holding two blanks" $? \
  "folder:${nl}$listing${nl}contents:${nl}$content1${nl}$content2${nl}output: $(cat "$work/out")"

# nano needs a terminal: script(1) gives it one and the keys type a line,
# write the file (^O, Enter) and leave (^X). nano would take "+1" for a line
# number and "-v" for its view mode, which cannot write.
printf 'z\n' >"$work/nano/+1"
printf 'w\n' >"$work/nano/-v  dois.txt"
nano_edit() {
  (sleep 1; printf 'edited by nano\017\r\030') |
    TERM=xterm timeout 20 script -qec "cd '$work/nano' && EDITOR=nano '$script' $*" /dev/null \
      >"$work/out" 2>&1
}
nano_edit /c notepad +1
nano_edit /c notepad -v "''" dois.txt
listing=$(ls -A "$work/nano")
content1=$(cat "$work/nano/+1")
content2=$(cat "$work/nano/-v  dois.txt")
[ "$listing" = "+1${nl}-v  dois.txt" ] && [ "$content1" = "edited by nanoz" ] &&
  [ "$content2" = "edited by nanow" ]
check "nano edits names beginning with + and - and holding two blanks" $? \
  "folder:${nl}$listing${nl}contents:${nl}$content1${nl}$content2"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
