# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# Debian packages through apt: installing those missing in one run, waiting
# for another apt to finish, and the archive address of the machine's own apt
# sources. Needs deps, apt_log, say and die (scripts/setup).

# apt waits for a dpkg lock that another installation holds instead of
# failing; `apt-get update` does not wait for the lock of the package lists,
# so apt_update retries while another update holds it.
apt_lock_wait_s=1200
apt_options=(-q -o "DPkg::Lock::Timeout=$apt_lock_wait_s")

apt_updated=no
apt_update() {
  [ "$apt_updated" = yes ] && return 0
  local waited=0 attempt
  attempt=$(mktemp)
  while ! apt-get "${apt_options[@]}" update >"$attempt" 2>&1; do
    cat "$attempt" >>"$apt_log"
    if grep -q 'Could not get lock' "$attempt" && [ "$waited" -lt "$apt_lock_wait_s" ]; then
      [ "$waited" -gt 0 ] || say "waiting for another apt to release the package lists"
      sleep 5
      waited=$((waited + 5))
    else
      rm -f "$attempt"
      die "apt-get update failed; see $apt_log"
    fi
  done
  cat "$attempt" >>"$apt_log"
  rm -f "$attempt"
  apt_updated=yes
}

# Prints those of the given packages that are not installed.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@" | sort -u)
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || die "missing Debian packages (${missing[*]}); run as root to install them"
  mkdir -p "$deps"
  say "installing ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}" \
    >>"$apt_log" 2>&1 || die "installing Debian packages failed (${missing[*]}); see $apt_log"
}

# The archive address comes from the machine's own apt sources, so that no host
# name is written into the repository.
debian_archive_uri() {
  local uri=""
  if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null; then
    uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
      /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($i !~ /security/) { print $i; exit } } }' \
      /etc/apt/sources.list | head -n 1)
  fi
  printf '%s' "$uri"
}
