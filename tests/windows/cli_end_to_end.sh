#!/usr/bin/env bash
# The Windows command line under Wine, end to end: it opens projects by every
# kind of Windows path, refuses what Windows cannot hold, survives a module
# held open by another program, and for every option set makes the same
# working copy and the same report (paths aside) as the Linux build.
#   cli_end_to_end.sh WINDOWS_CLI HOLD_FILE LINUX_CLI EXAMPLES SCRATCH
set -uo pipefail
# Wine hands the arguments to the programs in the locale's encoding.
export LC_ALL=C.UTF-8

WIN_CLI="$1" HOLD="$2" LINUX_CLI="$3" EXAMPLES="$4" SCRATCH="$5"
source "$(dirname "${BASH_SOURCE[0]}")/end_to_end_common.sh"

# The test's own messages go where the script's errors go, never into the
# output of a program the test compares.
exec 3>&2

# Whether Wine itself could not start the program, so that it never ran:
# now and then on a loaded machine Wine's loader gives up before the program
# starts, says so in a line of its own ("wine: could not load kernel32.dll,
# status c0000135", and with other statuses when memory or handles run
# short) and exits with the status's last byte (53 for that one, which no
# run of ours ends with). A crash of the program ("wine: Unhandled page
# fault") is the program's fault and no such failure.
#   wine_did_not_start STATUS OUT ERR
wine_did_not_start() {
  [ "$1" = 53 ] && return 0
  [ "$1" != 0 ] && [ ! -s "$2" ] && ! grep -q '^wine: Unhandled' "$3" &&
    grep -Eq '^wine( client error|: (could not|cannot|failed))' "$3"
}

# The Windows command line under Wine, started again (after a moment, as the
# load that stopped Wine passes) when Wine could not start it.
win_cli() {
  local out err status attempt
  out="$(mktemp)" err="$(mktemp)"
  for attempt in 1 2 3; do
    wine "$WIN_CLI" "$@" >"$out" 2>"$err"
    status=$?
    wine_did_not_start "$status" "$out" "$err" && [ "$attempt" -lt 3 ] || break
    echo "note: Wine could not start the program (status $status: $(head -c 300 "$err"));" \
      "once more" >&3
    sleep 2
  done
  # The messages, then the report, as the program writes them.
  cat "$err" >&2
  cat "$out"
  rm -f "$out" "$err"
  return "$status"
}

# show_run WHAT STATUS OUT ERR: a run's exit status, messages and the start
# of its report, for a failure.
show_run() {
  {
    echo "$1: exit status $2; its messages:"
    sed 's/^/    /' "$4"
    echo "  and the start of its report:"
    head -c 600 "$3" | sed 's/^/    /'
    echo
  } >&2
}

# The report with the paths it holds taken out.
without_paths() {
  sed -e 's/"project":"[^"]*"/"project":P/' -e 's/"working_folder":"[^"]*"/"working_folder":W/' \
    -e 's/^Working copy: .*/Working copy: W/' -e 's/"diff_folder":"[^"]*"/"diff_folder":D/' \
    -e 's/# Paths from [^(]* (apply there/# Paths from D (apply there/'
}

rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"
cd "$SCRATCH" || exit 1

# --- Both systems alike, option set by option set -----------------------------
OPTION_SETS=(
  ""
  "--remove"
  "--strip-comments --no-private"
  "--no-format --no-error-handlers --diff"
  "--remove --until-stable --list"
  "--module modTax.bas --list --diff"
  "--json --remove --diff"
  "--json --no-dim --no-public --until-stable"
)
for options in "${OPTION_SETS[@]}"; do
  example_in linux
  example_in windows
  # shellcheck disable=SC2086
  "$LINUX_CLI" --quiet $options linux/Billing/Billing.vbp >linux.out 2>linux.err
  linux_status=$?
  # shellcheck disable=SC2086
  win_cli --quiet $options "$(winpath "$SCRATCH/windows/Billing/Billing.vbp")" \
    >windows.out 2>windows.err
  windows_status=$?
  failed_before="$FAILED" FAILED=0
  [ "$linux_status" = "$windows_status" ] ||
    fail "[$options] exit status $windows_status on Windows, $linux_status on Linux"
  diff -r linux/Billing/Clean_Billing windows/Billing/Clean_Billing >/dev/null ||
    fail "[$options] the working copies differ"
  cmp -s <(without_paths <linux.out) <(without_paths <windows.out) ||
    fail "[$options] the reports differ"
  cmp -s linux.err windows.err || fail "[$options] the messages differ"
  # What the Windows run said is what tells a fault of ours from one of Wine.
  if ((FAILED)); then
    show_run "[$options] the Windows run" "$windows_status" windows.out windows.err
    show_run "[$options] the Linux run" "$linux_status" linux.out linux.err
  fi
  ((FAILED |= failed_before))
done
grep -q '"project":"Z:\\\\' windows.out || fail "the JSON report's paths are not in Windows form"

# --- Ways to name the project ---------------------------------------------------
BILLING="$(winpath "$SCRATCH/windows/Billing/Billing.vbp")"
example_in windows
win_cli --quiet --json "$BILLING" >by-drive.out 2>&1 ||
  fail "the project by a drive-letter path"
cp -r windows/Billing/Clean_Billing by-drive
example_in windows
(cd windows && win_cli --quiet --json 'Billing\Billing.vbp' >../relative.out 2>&1) ||
  fail "the project by a relative path with \\"
diff -r by-drive windows/Billing/Clean_Billing >/dev/null ||
  fail "a relative path makes another working copy than a drive-letter one"
expected="$(winpath "$SCRATCH/windows/Billing/Clean_Billing")"
grep -qF "\"working_folder\":\"${expected//\\/\\\\}\"" relative.out ||
  fail "the relative path's working folder is not the full Windows path"

# A folder with letters beyond ASCII and blanks, on both systems.
FOLDER="Año 2003/Facturación José"
for system in linux windows; do
  rm -rf "$system"
  example_in "$system/Año 2003"
  mv "$system/Año 2003/Billing" "$system/$FOLDER"
done
# The list places each finding in the user's own file, which is read again
# there; the SARIF log is written there too.
"$LINUX_CLI" --quiet --list --sarif "linux/$FOLDER/findings.sarif" "linux/$FOLDER/Billing.vbp" \
  >linux.out 2>&1
win_cli --quiet --list --sarif "$(winpath "$SCRATCH/windows/$FOLDER/findings.sarif")" \
  "$(winpath "$SCRATCH/windows/$FOLDER/Billing.vbp")" >windows.out 2>&1 ||
  fail "a project in a folder with non-ASCII letters and blanks: $(cat windows.out)"
[ -s "windows/$FOLDER/findings.sarif" ] || fail "no SARIF log written in a non-ASCII folder"
CLEAN="Clean_Facturación José"
diff -r "linux/$FOLDER/$CLEAN" "windows/$FOLDER/$CLEAN" >/dev/null ||
  fail "the working copies in a non-ASCII folder differ"
cmp -s <(without_paths <linux.out) <(without_paths <windows.out) ||
  fail "the reports in a non-ASCII folder differ"

# --- Entries only Windows reads, and names Windows refuses -------------------------
example_in windows
printf '%s\r\n' 'Attribute VB_Name = "modExtra"' 'Option Explicit' '' 'Public Sub Extra()' \
  '    Dim spare As Long' 'End Sub' >"$SCRATCH/Extra.bas"
printf 'Attribute VB_Name = "modCon"\r\n' >windows/Billing/CON.bas
{
  printf 'Module=modExtra; %s\r\n' "$(winpath "$SCRATCH/Extra.bas")"
  printf '%s\r\n' 'Module=modCon; CON.bas' 'Module=modNul; ..\Shared\nul' \
    'Module=modStream; modTax.bas:hidden' 'Module=modDot; modTax.bas.'
} >>windows/Billing/Billing.vbp
win_cli --no-format --no-error-handlers "$BILLING" >entries.out 2>entries.err
status=$?
# A refused entry keeps its row, as a missing module does: no stage goes
# through it, and the Public analysis, which cannot see it, judges nothing.
[ "$status" = 1 ] || fail "entries with a drive letter and refused names: exit status $status"
grep -qF "'~Unused~ |    Dim spare As Long" windows/Billing/Clean_Billing/Extra.bas ||
  fail "a module entry with a drive letter was not copied and cleaned"
for entry in 'CON.bas' '..\Shared\nul' 'modTax.bas:hidden' 'modTax.bas.'; do
  grep -qxF "File not found: $entry" entries.err || fail "the entry $entry was not refused"
done
for name in CON.bas nul modTax.bas.; do
  [ ! -e "windows/Billing/Clean_Billing/$name" ] || fail "$name was written into the working folder"
done

# --- A module held open by another program ----------------------------------------
example_in windows
win_cli --quiet "$BILLING" >/dev/null 2>&1
held=windows/Billing/Clean_Billing/modTax.bas
cp "$held" held.before
coproc HOLDER { wine "$HOLD" "$(winpath "$SCRATCH/$held")"; }
read -r answer <&"${HOLDER[0]}"
answer="${answer%$'\r'}"
if [ "$answer" != held ]; then
  fail "the file could not be held open"
else
  win_cli --quiet --remove "$BILLING" >held.out 2>held.err
  status=$?
  [ "$status" = 1 ] || fail "a held module: exit status $status, not 1"
  grep -q "^Cannot copy modTax.bas: " held.err ||
    fail "a held module: no message naming it ($(cat held.err))"
  grep -q " of (frmTallowmere)\.$" held.err &&
    fail "a held module: a stage went through the module it could not copy ($(cat held.err))"
  cmp -s held.before "$held" || fail "the held module was changed"
  grep -q "'~~Unused~~ |" windows/Billing/Clean_Billing/modBilling.bas &&
    fail "the other modules were not cleaned in remove mode"
  ls -A windows/Billing/Clean_Billing | grep -Eq '^\.tallowmere-[0-9-]+\.tmp$' &&
    fail "a temporary file was left in the working folder"
fi
# A line lets the holder go; should Wine keep it, it is ended.
holder="$HOLDER_PID"
echo >&"${HOLDER[1]}"
for _ in $(seq 50); do
  kill -0 "$holder" 2>/dev/null || break
  sleep 0.2
done
kill "$holder" 2>/dev/null

exit "$FAILED"
