#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing, and
# nothing when all are there. When another program holds the package manager's
# lock (an update running, another install), waits for it up to
# KORVALIN_APT_WAIT seconds (default 300), then says what is wrong.
#   tools/install-packages.sh PACKAGE...
set -uo pipefail

WAIT=${KORVALIN_APT_WAIT:-300}

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "make: these packages are missing and this user cannot install them (no root, no sudo):" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  SUDO=(sudo)
fi

# Who holds the lock, for the message: the processes of apt, dpkg and the like.
lock_holders() {
  ps -eo pid=,comm= 2>/dev/null | awk '$2 ~ /^(apt|apt-get|aptitude|dpkg|unattended-upgr|packagekitd)/ {printf "%s (%s) ", $2, $1}'
}

# Runs an apt-get command; while it fails on the lock, tries again until the
# time is up. apt-get waits for the dpkg lock itself (DPkg::Lock::Timeout);
# the lock of the package lists it does not wait for.
apt_get() {
  local log started=$SECONDS status
  log=$(mktemp)
  while :; do
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=60 "$@" 2>"$log"
    status=$?
    if [ $status -eq 0 ]; then rm -f "$log"; return 0; fi
    if ! grep -qiE 'could not get lock|unable to acquire|unable to lock' "$log"; then
      cat "$log" >&2
      rm -f "$log"
      echo "make: apt-get $1 failed (status $status, its message above); not installed: ${missing[*]}" >&2
      return $status
    fi
    if [ $((SECONDS - started)) -ge "$WAIT" ]; then
      rm -f "$log"
      echo "make: the package manager has been busy for ${WAIT} seconds: another program holds its lock." >&2
      local holders
      holders=$(lock_holders)
      [ -n "$holders" ] && echo "  Running now: $holders" >&2
      echo "  Let it finish (or end it), then run make again. Missing: ${missing[*]}" >&2
      return 1
    fi
    echo "The package manager is busy (another install or update runs); waiting..." >&2
    sleep 5
  done
}

apt_get update -qq && apt_get install -y -qq --no-install-recommends "${missing[@]}"
