# What both end-to-end scripts use: a failure count, Wine's form of a path and
# a fresh copy of the example. Sourced after the script has set EXAMPLES.
FAILED=0
fail() {
  echo "FAIL: $*" >&2
  FAILED=1
}

# A Unix path as Wine's drive Z: shows it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# A fresh copy of the example (its project and the sibling Shared folder) in $1.
example_in() {
  rm -rf "$1"
  mkdir -p "$1"
  for folder in Billing Shared; do
    mkdir -p "$1/$folder"
    find "$EXAMPLES/$folder" -maxdepth 1 -type f -exec cp {} "$1/$folder/" \;
  done
}
