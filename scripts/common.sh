# Shared by the scripts: installs what is missing, then configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(g++ cmake ninja-build pkg-config libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev qt6-base-dev ccache patch help2man)
# Only for the Windows programs: the cross compiler and Wine to run them with
# the fonts of Windows that Wine brings, a
# virtual X server for the window, zip for the package.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth zip)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

install_missing() {
  local missing=()
  for package in "$@"; do
    installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages and not root (no sudo either): ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  # Other builds on this machine may be installing at the same time.
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >&2
}

# The SARIF Multitool (npm's @microsoft/sarif-multitool), with which the tests
# validate the SARIF logs, in build-tools/ where CMake looks for it.
SARIF_VALIDATOR_VERSION=5.7.0
install_sarif_validator() {
  local tools="$ROOT/build-tools"
  [ -x "$tools/node_modules/.bin/sarif-multitool" ] && return 0
  command -v npm >/dev/null || install_missing npm
  echo "Installing: @microsoft/sarif-multitool@$SARIF_VALIDATOR_VERSION (npm) in $tools" >&2
  # Without it the SARIF test says it was skipped, and the rest still runs.
  npm install --prefix "$tools" --no-audit --no-fund --loglevel=error \
    "@microsoft/sarif-multitool@$SARIF_VALIDATOR_VERSION" >&2 ||
    echo "Could not install the SARIF validator: its test will be skipped." >&2
  # Its install script, which npm may leave out, only makes the program executable.
  chmod u+x "$tools"/node_modules/@microsoft/sarif-multitool-*/Sarif.Multitool 2>/dev/null || true
}

# configure DIR [cmake options...]
configure() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# compile DIR [targets...]
compile() {
  local dir="$1"
  shift
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

# The Windows build (cross-compiled with mingw-w64) in DIR [cmake options...].
configure_windows() {
  local dir="$1"
  shift
  configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release "$@"
}

# A Wine of its own in PREFIX, quiet, started once: its first start takes
# long, and every later program under it reuses it. No Mono and no Gecko: the
# programs need neither, and installing them would ask.
prepare_wine() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing Wine in $WINEPREFIX" >&2
    wineboot -i >/dev/null 2>&1 || true
  fi
  wineserver -w
  # Debian's Wine looks for fonts only in the prefix and through fontconfig,
  # not in its own fonts folder: without these the window is drawn in a
  # stand-in font and its title bar without its symbols.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ]; then
    ln -sf /usr/share/wine/fonts/* "$fonts/"
  fi
}
