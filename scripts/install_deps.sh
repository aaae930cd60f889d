#!/usr/bin/env bash
# Installs the Debian packages the build needs; quiet and quick when they are already there.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config
      libsqlite3-dev sqlite3 libcurl4-openssl-dev libzip-dev nlohmann-json3-dev
      libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev ca-certificates openssl
      libssl-dev libpq-dev postgresql
      libsdl2-dev libgl-dev libimgui-dev libpng-dev fonts-dejavu-core
      xvfb xauth libgl1-mesa-dri libglx-mesa0
      libbullet-dev)  # the physics benchmark's yardstick only; the game never links it
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
