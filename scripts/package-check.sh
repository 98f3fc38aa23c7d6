#!/usr/bin/env bash
# Checks the installed program as a user gets it: validates the desktop entry and the AppStream
# metainfo, installs the build into a staging prefix and checks it there, builds the Debian
# package, installs it on this machine with apt, starts the installed program offscreen with
# --check-installation for a new user (it must find its share data and make the per-user program
# directory), asks the installed rokuvane-tool for a tax and (through rokuvane-print beside it)
# for a PDF file, checks that the tool itself links no Qt, and removes the package again,
# checking that nothing of it is left.
# Usage: scripts/package-check.sh [build folder, default build] (a build with the windows)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
# dpkg-shlibdeps (dpkg-dev) and file compute the package's library dependencies.
bash scripts/install-deps.sh desktop-file-utils appstream dpkg-dev file

build=$(cd "${1:-build}" && pwd)
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

work=$(mktemp -d)
installed_here=""
cleanup() {
  if [ -n "$installed_here" ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y --purge rokuvane \
      >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "package-check: $*" >&2
  exit 1
}

echo "package-check: validating the desktop entry and the metainfo"
desktop-file-validate packaging/org.rokuvane.Rokuvane.desktop
appstreamcli validate --no-net packaging/org.rokuvane.Rokuvane.metainfo.xml

# Runs an installed program as a new user: nothing of this machine's environment but PATH.
as_new_user() {
  local home=$1
  shift
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@"
}

# Checks the program and the tool of one installation for a new user with home folder $2.
check_installed() {
  local bin=$1 home=$2
  mkdir -p "$home"
  local report
  report=$(as_new_user "$home" "$bin/rokuvane" --check-installation 2>"$work/stderr") ||
    fail "$bin/rokuvane --check-installation failed:"$'\n'"$report"$'\n'"$(cat "$work/stderr")"
  echo "$report"
  grep -qF "program directory: $home/.local/share/rokuvane (per user)" <<<"$report" ||
    fail "the program did not choose the per-user program directory"
  if [ -f "$build/help/rokuvane.qhc" ]; then
    grep -qxF "help: $(dirname "$bin")/share/rokuvane/help/rokuvane.qhc" <<<"$report" ||
      fail "the help collection is not installed"
  fi
  for file in gensen.dat Koyo0104.dat withholding/2027.txt employment_insurance/2026.txt \
    social_insurance/pension.txt rokuvane.shipped; do
    [ -f "$home/.local/share/rokuvane/$file" ] || fail "the per-user folder lacks $file"
  done
  local taxes
  taxes=$(as_new_user "$home" "$bin/rokuvane-tool" tax --amount 216070 --amount 300000 \
    --dependents 2 --column kou --date 2026-04-25 2>/dev/null) || fail "$bin/rokuvane-tool tax failed"
  [ "$taxes" = $'1670\n4700' ] || fail "rokuvane-tool tax gave $taxes"
  # The tool starts as a plain program; a print into a PDF file runs in rokuvane-print.
  if ldd "$bin/rokuvane-tool" | grep -q 'libQt'; then fail "$bin/rokuvane-tool links Qt"; fi
  [ -x "$bin/rokuvane-print" ] || fail "rokuvane-print is not installed beside rokuvane-tool"
  as_new_user "$home" "$bin/rokuvane-tool" sample --out "$home/company" --year 2026 \
    >/dev/null 2>"$work/stderr" || fail "rokuvane-tool sample failed: $(cat "$work/stderr")"
  as_new_user "$home" "$bin/rokuvane-tool" print --company "$home/company" --year 2026 \
    --month 4 --report list --pdf "$home/list.pdf" 2>"$work/stderr" ||
    fail "rokuvane-tool print --pdf failed: $(cat "$work/stderr")"
  [ "$(head -c 5 "$home/list.pdf")" = "%PDF-" ] || fail "rokuvane-tool print wrote no PDF file"
}

echo "package-check: cmake --install into a staging prefix"
cmake --install "$build" --prefix "$work/staged" >/dev/null
check_installed "$work/staged/bin" "$work/home-staged"
[ ! -e "$work/staged/share/rokuvane/rokuvane.shipped" ] || fail "the share folder was written"

echo "package-check: building the Debian package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
package=$(echo "$work"/package/rokuvane_*.deb)
[ -f "$package" ] || fail "cpack made no rokuvane_*.deb"
dpkg-deb -f "$package" Depends

if dpkg-query -W -f='${Status}' rokuvane 2>/dev/null | grep -q 'install ok installed'; then
  if [ "${CI:-}" != "true" ]; then
    echo "package-check: rokuvane is installed on this machine already; left as it is, so the"
    echo "package was built but not installed"
    exit 0
  fi
  # A CI run that stopped half way left its package behind.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y --purge rokuvane >/dev/null
fi

echo "package-check: installing $(basename "$package")"
installed_here=yes
# Without the recommended packages: what Depends names must be enough.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "$package" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
dpkg -L rokuvane >"$work/files"

check_installed /usr/bin "$work/home"
desktop-file-validate /usr/share/applications/org.rokuvane.Rokuvane.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.rokuvane.Rokuvane.metainfo.xml
for icon in scalable/apps/rokuvane.svg 48x48/apps/rokuvane.png 256x256/apps/rokuvane.png; do
  [ -f "/usr/share/icons/hicolor/$icon" ] || fail "the icon $icon is not installed"
done

echo "package-check: removing the package"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y --purge rokuvane >/dev/null
installed_here=""
while read -r path; do
  if [ -e "$path" ] && [ ! -d "$path" ]; then fail "$path is left after removing the package"; fi
done <"$work/files"
[ ! -e /usr/share/rokuvane ] || fail "/usr/share/rokuvane is left after removing the package"
echo "package-check: the package installs, runs and is removed cleanly"
