#!/usr/bin/env bash
# Installs the Debian packages that building and testing vask need, when missing.
# Usage: tools/install-deps.sh [--build-only]
set -euo pipefail

packages=(cmake ninja-build g++ make)           # building the tool
packages+=(nlohmann-json3-dev)                  # the language server's JSON
if [ "${1:-}" != --build-only ]; then
  packages+=(
    clang libclang-rt-dev                       # the second compiler, sanitizer and fuzzer runtimes
    libgtest-dev libbenchmark-dev               # unit tests, microbenchmarks
    nasm libunicorn-dev pkg-config              # assembling and running the output
    binutils gdb                                # linking, reading and debugging the 32-bit Linux example
    groff-base mandoc man-db dpkg-dev file      # manual page and package checks
    vim emacs-nox unzip                         # the editor checks, the VS Code package
    neovim elpa-eglot                           # the language server in Neovim and Emacs
    emscripten chromium                         # the playground page and its browser tests
  )
  # node and npm run VS Code's grammar engine and the page's tests; a machine
  # may have them from elsewhere than Debian (whose npm would not install
  # beside such a node).
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
