#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages needed to build, run and test the editor.
# Safe to run again: it installs only what is missing.
#   install-deps.sh          everything: the tests, the Windows build, CI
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
)

case "${1:-}" in
"") ;;
--build) packages=("${build_packages[@]}") ;;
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Wait for another apt run (a second build on the same machine) rather than fail.
lock=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${lock[@]}" update -qq
$SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
