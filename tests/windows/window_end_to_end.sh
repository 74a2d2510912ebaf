#!/usr/bin/env bash
# The Windows window under Wine on a virtual X server, as a script drives it:
# it starts, opens the example from its command line, runs the options it
# stored, saves a picture of itself and exits with status 0; the working copy
# it makes equals the one the Linux command line makes with those options,
# and the options file keeps its bytes.
#   window_end_to_end.sh WINDOWS_WINDOW LINUX_CLI EXAMPLES SCRATCH
set -uo pipefail
export LC_ALL=C.UTF-8

WIN_WINDOW="$1" LINUX_CLI="$2" EXAMPLES="$3" SCRATCH="$4"
source "$(dirname "${BASH_SOURCE[0]}")/end_to_end_common.sh"

# Ten records of 128 bytes, the value of one option box at the start of each.
options_file() {
  for value in "$@"; do
    printf "\\x0$value\\x00"
    head -c 126 /dev/zero
  done
}

rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"
cd "$SCRATCH" || exit 1

# The stored options of each run and the command line's options that ask the
# same: the entire project, then each of the other boxes in index order.
RUNS=(
  "1 0 1 1 1 0 1 1 0 1|"
  "1 0 1 0 1 1 0 1 1 0|--no-private --strip-comments --no-error-handlers"
)
for run in "${RUNS[@]}"; do
  stored="${run%%|*}" options="${run#*|}"
  example_in linux
  example_in windows
  rm -rf program
  mkdir program
  cp "$WIN_WINDOW" program/
  # shellcheck disable=SC2086
  options_file $stored >program/UserData.txt
  cp program/UserData.txt stored.txt
  # shellcheck disable=SC2086
  "$LINUX_CLI" --quiet $options linux/Billing/Billing.vbp >/dev/null 2>&1
  rm -f shot.bmp
  timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" wine program/tallowmere.exe \
    --open "$(winpath "$SCRATCH/windows/Billing/Billing.vbp")" --run \
    --screenshot "$(winpath "$SCRATCH/shot.bmp")" >/dev/null 2>window.err
  status=$?
  [ "$status" = 0 ] || fail "[$options] the window ended with status $status: $(cat window.err)"
  diff -r linux/Billing/Clean_Billing windows/Billing/Clean_Billing >/dev/null ||
    fail "[$options] the working copy differs from the Linux command line's"
  cmp -s stored.txt program/UserData.txt || fail "[$options] the stored options changed"
  # A BMP of the whole window, at least as large as the window is designed.
  [ "$(head -c 2 shot.bmp 2>/dev/null)" = BM ] || fail "[$options] no picture of the window"
  width=$(od -An -t d4 -j 18 -N 4 shot.bmp 2>/dev/null | tr -d ' ')
  [ "${width:-0}" -ge 577 ] || fail "[$options] the picture is ${width:-0} pixels wide"
done

# The code layout chosen in the Options menu is kept beside the options and
# reaches the run: stored as structured, the window formats as the command
# line's --layout structured does, and keeps the choice.
example_in linux
example_in windows
options_file 1 0 1 1 1 0 1 1 0 1 >program/UserData.txt
printf 'IgnoreSelfUses=0\r\nKeepList=\r\nLayout=structured\r\n' >program/UseRules.txt
cp program/UseRules.txt rules.txt
"$LINUX_CLI" --quiet --layout structured linux/Billing/Billing.vbp >/dev/null 2>&1
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" wine program/tallowmere.exe \
  --open "$(winpath "$SCRATCH/windows/Billing/Billing.vbp")" --run \
  --screenshot "$(winpath "$SCRATCH/shot.bmp")" >/dev/null 2>window.err
status=$?
[ "$status" = 0 ] || fail "[layout] the window ended with status $status: $(cat window.err)"
diff -r linux/Billing/Clean_Billing windows/Billing/Clean_Billing >/dev/null ||
  fail "[layout] the working copy differs from the Linux command line's --layout structured"
cmp -s rules.txt program/UseRules.txt || fail "[layout] the stored layout changed"
rm -f program/UseRules.txt

# A box a script meets is written out and answered: the first-start options
# want a selected module, and no module is selected yet, so the run cleans
# nothing, which is no success.
example_in windows
rm -f program/UserData.txt
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" wine program/tallowmere.exe \
  --open "$(winpath "$SCRATCH/windows/Billing/Billing.vbp")" --run \
  --screenshot "$(winpath "$SCRATCH/shot.bmp")" >/dev/null 2>window.err
status=$?
[ "$status" = 1 ] || fail "a run that cleaned nothing ended the script with status $status"
grep -q "Please, select some module from the modules list." window.err ||
  fail "the box was not written out: $(cat window.err)"
[ "$(wc -c <program/UserData.txt)" = 1280 ] || fail "the first start stored no options"

# The scope flags choose the modules whatever the stored options say.
example_in windows
rm -f program/UserData.txt
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" wine program/tallowmere.exe \
  --open "$(winpath "$SCRATCH/windows/Billing/Billing.vbp")" --module modtax.bas --run \
  --screenshot "$(winpath "$SCRATCH/shot.bmp")" >/dev/null 2>window.err
status=$?
[ "$status" = 0 ] || fail "--module ended the script with status $status: $(cat window.err)"
grep -q "~~Unused~~" windows/Billing/Clean_Billing/modTax.bas || fail "--module cleaned not its module"
grep -q "~~Unused~~" windows/Billing/Clean_Billing/CInvoiceLine.cls && fail "--module cleaned another module"

exit "$FAILED"
