#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages needed to build, run and test the editor.
# Safe to run again: it installs only what is missing.
#   install-deps.sh          everything: the tests, the Windows build and the
#                            page, CI
#   install-deps.sh --build  only what a build without tests and its Debian
#                            package need (the README's "Getting it")
set -euo pipefail

build_packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  # run time: Qt's own texts (file dialog, buttons) in Spanish
  qt6-translations-l10n
  # rq-items: CRC-32 from zlib, PO files through GNU gettext's library (its
  # static archive needs libunistring's)
  zlib1g-dev libgettextpo-dev libunistring-dev
  # the Debian package (cpack -G DEB)
  dpkg-dev file
)
packages=(
  "${build_packages[@]}"
  # gettext's tools judge the PO files in the tests
  gettext
  # tests and benchmarks; pngcheck and Pillow judge the proof sheet
  googletest libgtest-dev libgmock-dev libbenchmark-dev pngcheck python3-pil
  clang libclang-rt-14-dev strace gdb clang-format
  # a listening socket for the output tests
  socat
  # headless GUI tests, end-to-end runs and screenshots
  xvfb xauth openbox xdotool x11-utils imagemagick fonts-dejavu-core
  # the name canvas read through AT-SPI, the bus a screen reader uses
  at-spi2-core dbus-daemon python3-pyatspi
  # desktop file checks; xdg-mime and gio ask the installed MIME database
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
  # packaging: the package build, its lint, the software-centre compose run,
  # manual pages and shell completion (bash and zsh driven in tmux)
  lintian appstream-compose groff-base bash-completion zsh tmux
  # the Windows build (GoogleTest for it from googletest's sources; zlib for
  # rq-items.exe's CRC-32s) and its tests: 64-bit Wine alone runs them,
  # without the i386 architecture
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
  # the page: the core as WebAssembly (its zlib and libgettextpo built by
  # tools/cross-deps.sh from Debian's source packages), and the browsers its
  # tests drive headless with WebDriver's commands: Chromium through its
  # driver, Firefox ESR through its own Marionette protocol (Debian has no
  # geckodriver)
  emscripten chromium chromium-driver firefox-esr
)

# The Windows build cross-compiles libgettextpo from Debian's own gettext
# source (tools/cross-deps.sh), which needs source entries: one beside each
# of the machine's configured entries for its Debian release.
source_list=/etc/apt/sources.list.d/rq-items-deb-src
need_sources() {
  [ ! -e "$source_list.sources" ] && [ ! -e "$source_list.list" ] &&
    ! apt-cache showsrc gettext 2>/dev/null | grep -q '^Package: gettext$'
}
write_sources() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  # deb822 files: each stanza of binary entries for the release, as source.
  cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v release="$codename" '
    function flush() {
      if (stanza != "" && binary && mine) print stanza "\n"
      stanza = ""; binary = 0; mine = 0
    }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ { binary = ($0 ~ /[[:space:]]deb([[:space:]]|$)/ && $0 !~ /deb-src/); $0 = "Types: deb-src" }
    /^Suites:/ { mine = (release == "" || $0 ~ ("[[:space:]]" release "([-/][[:alnum:]-]*)?([[:space:]]|$)")) }
    /^Enabled:[[:space:]]*no/ { binary = 0 }
    { stanza = stanza (stanza == "" ? "" : "\n") $0 }
    END { flush() }' >"$source_list.sources.new"
  # one-line files: "deb [options] URI suite components"
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    grep -E "^deb[[:space:]].*[[:space:]]${codename}([-/][[:alnum:]-]*)?[[:space:]]" |
    sed 's/^deb[[:space:]]/deb-src /' >"$source_list.list.new" || true
  for f in "$source_list.sources" "$source_list.list"; do
    if [ -s "$f.new" ]; then mv "$f.new" "$f"; else rm -f "$f.new"; fi
  done
}

# The build alone cross-compiles nothing, so it needs no source entries.
build_only=0
case "${1:-}" in
"") ;;
--build)
  packages=("${build_packages[@]}")
  build_only=1
  ;;
*)
  echo "usage: $0 [--build]" >&2
  exit 2
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sources=0
if [ $build_only -eq 0 ] && need_sources; then sources=1; fi
if [ ${#missing[@]} -eq 0 ] && [ $sources -eq 0 ]; then
  exit 0
fi

if [ ${#missing[@]} -ne 0 ]; then echo "Installing: ${missing[*]}"; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Wait for another apt run (a second build on the same machine) rather than fail.
lock=(-o DPkg::Lock::Timeout=600)
if [ $sources -eq 1 ]; then
  echo "Adding source entries for the machine's Debian release ($source_list.*)"
  if [ -n "$SUDO" ]; then
    $SUDO bash -c "$(declare -p source_list); $(declare -f write_sources); write_sources"
  else
    write_sources
  fi
fi
$SUDO apt-get "${lock[@]}" update -qq
if [ ${#missing[@]} -ne 0 ]; then
  $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
