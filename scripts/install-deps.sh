#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Quiet when everything is already present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  libfluidsynth-dev portaudio19-dev libmp3lame-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  sox mpg123 ffmpeg eyed3 lame fluidsynth python3-mido python3-mutagen libid3-tools python3-dbusmock dbus-daemon poppler-utils
  timgm6mb-soundfont fonts-liberation2 fonts-dejavu-core
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
