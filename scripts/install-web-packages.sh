#!/usr/bin/env bash
# Installs what the browser build needs on Debian 12: the compiler, Node and Chromium (for the
# tests), and a deb-src entry for the archive already in use, so the libraries' source packages
# can be fetched with apt-get source. Uses sudo when not root.
set -euo pipefail

packages=(emscripten nodejs npm chromium dpkg-dev librsvg2-bin fonts-dejavu-core fonttools nlohmann-json3-dev libcli11-dev cmake ninja-build)

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A Node from elsewhere (not Debian's) is kept: only a missing node is installed.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
read -r -a missing <<<"${missing[*]}"

# Source entries beside the binary ones, for the same archive and suites.
updated=false
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding deb-src entries for the configured Debian archive"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/eatery-deb-src.sources >/dev/null
  fi
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/eatery-deb-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -q
  updated=true
fi

[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
$updated || "${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
