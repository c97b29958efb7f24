#!/usr/bin/env bash
# Installs every Debian package the build, the tests and running Orvo Studio need.
# Idempotent: when everything is present it only runs one dpkg query and exits.
set -euo pipefail

packages=(
  # Toolchain
  build-essential cmake ninja-build ccache pkg-config clang-format jq
  # Qt 6.4
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-declarative-dev-tools qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtquick-dialogs qml6-module-qtquick-shapes qml6-module-qtquick-particles
  qml6-module-qtquick-localstorage qml6-module-qt-labs-settings qml6-module-qttest
  qml6-module-qt-labs-folderlistmodel qml6-module-qtcore qml6-module-qt-labs-qmlmodels
  qt6-websockets-dev qml6-module-qtwebsockets qt6-webchannel-dev qml6-module-qtwebchannel
  qt6-webengine-dev qml6-module-qtwebengine libqt6webenginecore6-bin
  qt6-svg-dev libqt6svg6 qt6-image-formats-plugins qt6-shader-baker qt6-shadertools-dev
  # Media
  ffmpeg libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libx264-dev libopenh264-dev libyuv-dev libebur128-dev libwebrtc-audio-processing-dev
  # General libraries
  libfmt-dev libkissfft-dev libabsl-dev zlib1g-dev libssl-dev libcurl4-openssl-dev libboost-dev
  libsecret-1-dev libpulse-dev libv4l-dev libudev-dev libidn2-dev libpng-dev libjpeg-dev
  libxcb1-dev libxcb-shm0-dev libxcb-composite0-dev libxcb-xfixes0-dev libxcb-randr0-dev
  libxkbcommon-x11-dev libxcb-xkb-dev libxcb-xtest0-dev
  # Tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3
  nginx libnginx-mod-rtmp libnginx-mod-stream openssl ca-certificates
  xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils xclip imagemagick
  pulseaudio pulseaudio-utils dbus gnome-keyring iproute2 espeak-ng xdg-utils
  python3 util-linux
  # Fonts and icons
  fonts-inter-variable fonts-inter fonts-dejavu-core fonts-liberation2
  fonts-noto-color-emoji adwaita-icon-theme
)

# The icon font comes from npm (tools/install-icon-font.sh). Debian's npm
# package conflicts with a Node.js that brings its own npm, so it is installed
# only when no npm command exists.
install_npm() {
  command -v npm >/dev/null && return
  echo "Installing Debian package npm"
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends npm >/dev/null
}
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
while read -r name status; do
  [ "$status" = "installed" ] || missing+=("$name")
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
# dpkg-query prints nothing for packages it has never heard of.
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u | sed '/^$/d')
if [ "${#missing[@]}" -eq 0 ]; then
  install_npm
  exec "$(dirname "$0")/install-icon-font.sh"
fi

echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
install_npm
"$(dirname "$0")/install-icon-font.sh"
