#!/bin/bash
# tools/install-packages.sh against a stand-in apt-get: nothing to do when all
# packages are there; a busy package manager is waited for, then named; any
# other failure is passed on with its message.
set -uo pipefail
script=$1
# As another user the script asks sudo, which would not find the stand-in.
[ "$(id -u)" -eq 0 ] || { echo "skipped: not root"; exit 77; }
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
failed=0

write_apt() {
  printf '#!/bin/sh\necho "%s" >&2\nexit 100\n' "$1" > "$fake/apt-get"
  chmod +x "$fake/apt-get"
}

write_apt "E: should not be called"
out=$(PATH=$fake:$PATH "$script" bash coreutils 2>&1) || { echo "installed packages: failed: $out"; failed=1; }
[ -z "$out" ] || { echo "installed packages: said $out"; failed=1; }

write_apt "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"
start=$SECONDS
out=$(PATH=$fake:$PATH KORVALIN_APT_WAIT=6 "$script" korvalin-no-such-package 2>&1)
status=$?
[ $status -ne 0 ] || { echo "busy lock: reported success"; failed=1; }
[ $((SECONDS - start)) -ge 6 ] || { echo "busy lock: gave up after $((SECONDS - start)) s"; failed=1; }
grep -q "waiting" <<< "$out" || { echo "busy lock: no word of waiting: $out"; failed=1; }
grep -q "busy for 6 seconds: another program holds its lock" <<< "$out" || { echo "busy lock: unclear: $out"; failed=1; }
grep -q "Missing: korvalin-no-such-package" <<< "$out" || { echo "busy lock: does not name the package: $out"; failed=1; }

write_apt "E: Unable to locate package korvalin-no-such-package"
out=$(PATH=$fake:$PATH "$script" korvalin-no-such-package 2>&1)
[ $? -ne 0 ] || { echo "unknown package: reported success"; failed=1; }
grep -q "Unable to locate package" <<< "$out" || { echo "unknown package: apt's message lost: $out"; failed=1; }
grep -q "not installed: korvalin-no-such-package" <<< "$out" || { echo "unknown package: unclear: $out"; failed=1; }
exit $failed
