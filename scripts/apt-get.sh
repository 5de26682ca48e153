# Sourced by the scripts that install Debian packages.
#
# apt_get ARGS... runs apt-get ARGS as root (through sudo when not root), non-interactively, and
# waits up to ten minutes for another package manager to finish instead of failing at once. dpkg's
# locks honour DPkg::Lock::Timeout; the package lists' lock, which apt-get update takes, does not,
# so a command that finds that lock taken is tried again until the ten minutes are up.

apt_lock_timeout=600

apt_get() {
  local as_root=() errors status start=$SECONDS told=no
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  errors=$(mktemp)
  while :; do
    status=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$apt_lock_timeout" "$@" 2>"$errors" || status=$?
    if [ "$status" -ne 0 ] && grep -q "Could not get lock" "$errors" &&
      ((SECONDS - start < apt_lock_timeout)); then
      [ "$told" = yes ] || echo "apt-get $1: waiting for another package manager to finish" >&2
      told=yes
      sleep 5
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
  done
}
