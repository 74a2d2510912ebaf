#!/usr/bin/env bash
# The Debian package as a user gets it: built with cpack, unpacked into a
# scratch root as dpkg installs it, and the installed programs run from
# there on a copy of the example project.
#   test_package_deb.sh CPACK BUILD_DIR SOURCE_DIR
set -euo pipefail
cpack="$1"
build="$2"
source="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/package/*.deb)
[ -f "${debs[0]}" ] || fail "no .deb made"
dpkg -x "${debs[0]}" "$work/root"
usr="$work/root/usr"

for file in bin/tallowmere bin/tallowmere-cli share/tallowmere/help/index.html \
  share/applications/tallowmere.desktop share/mime/packages/tallowmere.xml \
  share/icons/hicolor/scalable/apps/tallowmere.svg; do
  [ -s "$usr/$file" ] || fail "the package lacks $file"
done
[ -x "$usr/bin/tallowmere" ] && [ -x "$usr/bin/tallowmere-cli" ] || fail "programs not executable"

# A file manager opens a .vbp file with the window: the entry runs the
# installed program with the file and names the type that *.vbp files get.
desktop="$usr/share/applications/tallowmere.desktop"
grep -qx 'Exec=tallowmere %f' "$desktop" || fail "the desktop entry does not pass the file"
type="$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$desktop")"
[ -n "$type" ] || fail "the desktop entry names no type"
grep -q "<mime-type type=\"$type\">" "$usr/share/mime/packages/tallowmere.xml" ||
  fail "the package does not define $type"
grep -q '<glob pattern="\*.vbp"/>' "$usr/share/mime/packages/tallowmere.xml" ||
  fail "$type is not given to *.vbp files"

# Every page the help's contents name is installed.
for page in $(sed -n 's/.*name="Local" value="\([^"]*\)".*/\1/p' "$source/docs/help/Tallowmere.hhc"); do
  [ -s "$usr/share/tallowmere/help/$page" ] || fail "help page $page not installed"
done

mkdir -p "$work/project"
for folder in Billing Shared; do
  mkdir -p "$work/project/$folder"
  find "$source/examples/$folder" -maxdepth 1 -type f -exec cp {} "$work/project/$folder/" \;
done
status=0
"$usr/bin/tallowmere-cli" --quiet "$work/project/Billing/Billing.vbp" >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" -eq 0 ] || { cat "$work/err" >&2; fail "the installed command line ended with $status"; }
grep -qE '^Unused Dim Declarations: [1-9][0-9]*$' "$work/out" || { cat "$work/out" >&2; fail "no counts"; }
[ -s "$work/project/Billing/Clean_Billing/modTax.bas" ] || fail "no working copy"
echo "installed and ran ${debs[0]##*/}"
