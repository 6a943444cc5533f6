#!/usr/bin/env bash
# The packages that scripts/install-deps installs for the program itself (not
# only for the tests) provide every outside program it starts: the desktop's
# opener, xdg-open, that linked files are handed to. install-deps runs with
# stand-ins for dpkg (every package missing), apt-get (prints what it is asked
# to install) and sudo, so nothing is installed.
set -euo pipefail
root=$1
opener=$(command -v xdg-open) || { echo "xdg-open is not installed here"; exit 1; }
owner=$(dpkg-query -S "$(readlink -f "$opener")" | cut -d: -f1)

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg"
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = install ] || exit 0
shift
for argument in "$@"; do
    case $argument in -*) ;; *) echo "$argument" ;; esac
done
STUB
chmod +x "$stubs"/*
packages=$(PATH="$stubs:$PATH" bash "$root/scripts/install-deps")

if ! grep -qx "$owner" <<<"$packages"; then
    echo "scripts/install-deps does not install $owner, which provides $opener"
    echo "it installs: $(tr '\n' ' ' <<<"$packages")"
    exit 1
fi
