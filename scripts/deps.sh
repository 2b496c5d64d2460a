#!/usr/bin/env bash
# Installs what building, testing and running the project needs on Debian.
# As root it installs with apt-get; as another user it prints the one line to
# run and fails when something is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format-14 pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev python3-mpmath
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-ipafont-gothic fonts-dejavu-core
  xvfb xauth x11-utils xdotool imagemagick openbox
  g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine locales zip
  libxml2-utils
  g++-arm-linux-gnueabihf g++-aarch64-linux-gnu qemu-user
)
# The ARM builds' tests run under qemu-user on the cross compilers' C
# libraries, which lack glibc's code-page converters (the CP932 module of
# iconv): those come with the ARM C libraries themselves, from Debian's
# ARM architectures added beside the machine's own.
FOREIGN_ARCHITECTURES=(armhf arm64)
PACKAGES+=("${FOREIGN_ARCHITECTURES[@]/#/libc6:}")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The Windows build's tests run under wine in a Japanese locale.
japanese_locale() {
  locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'
}
generate_japanese_locale() {
  japanese_locale && return 0
  if [ "$(id -u)" -eq 0 ]; then
    sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
  else
    echo "The ja_JP.UTF-8 locale is missing. Run as root:"
    echo "  sudo sh -c \"echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen && locale-gen\""
    return 1
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  generate_japanese_locale
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  for arch in "${FOREIGN_ARCHITECTURES[@]}"; do dpkg --add-architecture "$arch"; done
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  generate_japanese_locale
else
  echo "Missing packages. Run as root:"
  add_architectures=""
  for arch in "${FOREIGN_ARCHITECTURES[@]}"; do add_architectures+="dpkg --add-architecture $arch && "; done
  echo "  sudo sh -c '${add_architectures}apt-get update && apt-get install -y ${missing[*]}'"
  exit 1
fi
