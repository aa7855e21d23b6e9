#!/bin/sh
# Usage: check_node18.sh WORK_DIR NODE_COMMAND E2E_SUITE
# Runs the end-to-end suite E2E_SUITE against the Node.js command
# NODE_COMMAND under Debian 12's own Node.js 18, the one that a Chromebook's
# Linux installs, leaving the machine's Node.js as it is. Downloads Debian's
# nodejs and libnode108 with the four modules that it loads from fixed paths
# under /usr/share/nodejs (without them it aborts at start with "Cannot load
# externalized builtin"), unpacks them into WORK_DIR, and runs that node in
# a mount namespace of its own, where the unpacked /usr/share/nodejs covers
# the machine's. Needs root (for the namespace), apt-get and unshare.
set -eu
work=$1
command=$(realpath "$2")
suite=$(realpath "$3")

mkdir -p "$work"
work=$(realpath "$work")
root=$work/root
if [ ! -x "$root/usr/bin/node" ]; then
  rm -rf "$work/debs" "$root"
  mkdir -p "$work/debs"
  # Only Debian has libnode108: its version is that of Debian's nodejs, which
  # another source of nodejs may outrank.
  if ! apt-cache show libnode108 >/dev/null 2>&1; then
    apt-get update -q
  fi
  version=$(apt-cache show libnode108 | sed -n 's/^Version: //p' | head -n 1)
  (cd "$work/debs" && apt-get download -q "nodejs=$version" "libnode108=$version" \
    node-cjs-module-lexer node-undici node-acorn node-busboy)
  for deb in "$work"/debs/*.deb; do
    dpkg -x "$deb" "$root"
  done
fi

launcher=$work/node
cat >"$launcher" <<SCRIPT
#!/bin/sh
exec unshare -m sh -c 'mount --bind "\$0/usr/share/nodejs" /usr/share/nodejs &&
  LD_LIBRARY_PATH="\$0/usr/lib/x86_64-linux-gnu" exec "\$0/usr/bin/node" "\$@"' \\
  "$root" "\$@"
SCRIPT
chmod 755 "$launcher"

node_version=$("$launcher" --version)
case $node_version in
v18.*) echo "Node.js $node_version, Debian's" ;;
*) echo "expected Debian's Node.js 18, got \"$node_version\""; exit 1 ;;
esac
PAGEWELD_TOOL=$command PAGEWELD_LAUNCHER=$launcher PAGEWELD_TOOL_SYSTEM=Emscripten \
  "$suite" --gtest_brief=1
