#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Rokuvane needs, and the
# packages named as arguments (scripts that need more, such as the screenshot, pass theirs).
# Works as root or through sudo; does nothing when everything is already present.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config clang-format
  clang libclang-rt-14-dev
  qt6-base-dev qt6-translations-l10n
  # Qt Help: the help window, and qhelpgenerator, which builds the help collection
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6sql6-sqlite
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk
  poppler-utils
  libcups2-dev
  cups printer-driver-cups-pdf
  # Japanese input (fcitx5 with Mozc and Qt 6's input context), and the virtual screen its
  # check runs on
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 xvfb x11-utils
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
