#!/usr/bin/env bash
# Proves that the README's two commands do all the set-up on a bare Debian:
# builds a minbase chroot of this machine's release with debootstrap, clones
# the current commit into it, runs ./run.sh in a pseudo-terminal until the
# title screen shows, then ./test.sh, then builds the Debian package
# (tools/package.sh, which runs lintian on it); then installs that package
# with apt into a second, bare chroot, where nothing was built, and runs
# vimo --version and vimo --stats there; prints one line with the outcome.
#
#   sudo tools/fresh-check.sh          (needs root; takes minutes)
#
# The pristine chroot is kept as a tarball in $VIMO_FRESH_CACHE (default
# /var/cache/vimo-fresh-check) and unpacked anew for every run; the logs of the
# last run stay in $VIMO_FRESH_CACHE/logs. The mirror and every apt setting
# come from this machine's own apt configuration.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cache=${VIMO_FRESH_CACHE:-/var/cache/vimo-fresh-check}
logs=$cache/logs

[ "$(id -u)" -eq 0 ] || { echo "fresh-check: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
. /etc/os-release
codename=${VERSION_CODENAME:?no release codename in /etc/os-release}
tarball=$cache/$codename-minbase.tar
commit=$(git -C "$source_dir" rev-parse HEAD)

. "$source_dir/tools/deps.sh"
vimo_install debootstrap git

mkdir -p "$cache" "$logs"
if [ ! -s "$tarball" ]; then
  # The mirror of the release as apt on this machine knows it.
  mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' | awk -v s="$codename" '$1 == s { print $2; exit }')
  [ -n "$mirror" ] || { echo "fresh-check: apt knows no mirror for $codename" >&2; exit 1; }
  build=$(mktemp -d "$cache/build.XXXXXX")
  echo "fresh-check: debootstrap --variant=minbase $codename from $mirror"
  debootstrap --variant=minbase "$codename" "$build" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
    { echo "fresh-check: debootstrap failed, see $logs/debootstrap.log" >&2; rm -rf "$build"; exit 1; }
  tar -C "$build" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf "$build"
fi

roots=()
cleanup() {
  local root proc
  for root in "${roots[@]}"; do
    # Whatever still runs inside the chroot (a daemon a package started) goes first.
    for proc in /proc/[0-9]*; do
      [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -KILL "${proc#/proc/}" 2>/dev/null
    done
  done
  sleep 1
  for root in "${roots[@]}"; do
    umount -R "$root/dev" "$root/proc" "$root/sys" 2>/dev/null || true
    # Never remove a tree that still has the machine's /dev bound into it.
    mountpoint -q "$root/dev" || mountpoint -q "$root/proc" || mountpoint -q "$root/sys" || rm -rf "$root"
  done
}
trap cleanup EXIT
# A fresh copy of the pristine chroot, with apt as this machine has it set up
# (sources, settings, keyrings, name lookup); its path in root_made (not
# printed: roots must grow in this shell, for the clean-up).
new_root() {
  local root
  root=$(mktemp -d /tmp/vimo-fresh.XXXXXX)
  roots+=("$root")
  tar -C "$root" -xf "$tarball"
  # mktemp made the tree's top 0700, and the tarball keeps that: a system's
  # root directory is 0755, or no user but root could reach anything in it.
  chmod 0755 "$root"
  rm -rf "$root/etc/apt/sources.list.d" "$root/etc/apt/apt.conf.d" "$root/etc/apt/sources.list"
  cp -a /etc/apt/sources.list.d /etc/apt/apt.conf.d "$root/etc/apt/"
  [ -e /etc/apt/sources.list ] && cp -a /etc/apt/sources.list "$root/etc/apt/"
  [ -d /etc/apt/trusted.gpg.d ] && cp -a /etc/apt/trusted.gpg.d "$root/etc/apt/"
  cp -aL /etc/resolv.conf /etc/hosts "$root/etc/"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  root_made=$root
}
new_root
root=$root_made

git clone -q --no-hardlinks "$source_dir" "$root/root/vimo"
git -C "$root/root/vimo" checkout -q "$commit"

in_chroot() {  # ROOT COMMAND...
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=xterm-256color "$@"
}

# run.sh in a pseudo-terminal of 80x25 until the title screen shows. The
# logs of the last run go first: the title looked for in an old log would
# end this run before it had begun.
rm -f "$logs/run.log" "$logs/test.log" "$logs/package.deb" "$logs/package.log"
title=no
script -qfec "chroot '$root' /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  TERM=xterm-256color /bin/bash -c 'stty cols 80 rows 25; cd /root && exec ./vimo/run.sh'" \
  "$logs/run.log" </dev/null >/dev/null 2>&1 &
run_pid=$!
for ((i = 0; i < 1800; i++)); do
  if grep -qa 'Статистичний' "$logs/run.log" 2>/dev/null; then title=yes; break; fi
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 1
done
# The program run.sh started, by its id: the process in the chroot that runs it.
for proc in /proc/[0-9]*; do
  [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] &&
    [ "$(tr '\0' ' ' <"$proc/cmdline" 2>/dev/null | cut -d' ' -f1)" = /root/vimo/build-release/vimo ] &&
    { kill "${proc#/proc/}" 2>/dev/null || true; }
done
kill "$run_pid" 2>/dev/null || true
wait "$run_pid" 2>/dev/null || true

tests=failed
if in_chroot "$root" /bin/bash -c 'cd /root/vimo && ./test.sh' </dev/null >"$logs/test.log" 2>&1; then tests=passed; fi
summary=$(grep -aE 'tests passed|tests failed' "$logs/test.log" | tail -1 || true)

# The Debian package: built (lintian passing it), then installed with apt as a
# user would into a bare chroot, where only its declared dependencies can
# bring what it needs, and run there: --version, and --stats on the example's
# data file.
package=failed
if in_chroot "$root" /bin/bash -c 'cd /root/vimo && tools/package.sh' </dev/null >"$logs/package.deb" 2>"$logs/package.log"; then
  deb=$root$(cat "$logs/package.deb")
  new_root
  bare=$root_made
  cp "$deb" "$source_dir/doc/example/CONTROL.DAT" "$bare/root/"
  if in_chroot "$bare" /bin/bash -c 'cd /root && apt-get update -qq && apt-get install -y -qq ./vimo_*.deb &&
      vimo --version && vimo --stats CONTROL.DAT && test -e /usr/share/man/man1/vimo.1.gz &&
      test -e /usr/share/doc/vimo/copyright && test -e /usr/share/doc/vimo/changelog.gz' \
      </dev/null >>"$logs/package.log" 2>&1; then
    grep -q '^vimo 1.0$' "$logs/package.log" && grep -q '^CONTROL.DAT  *120 ' "$logs/package.log" && package=installed
  fi
fi
# CTest marks a test that could not run here (a tool or a permission missing) as skipped.
skipped=$(grep -acE '\*\*\*Skipped|Not Run' "$logs/test.log" || true)

if [ $title = yes ] && [ $tests = passed ] && [ "$skipped" = 0 ] && [ $package = installed ]; then
  echo "fresh-check ${commit:0:12} on $codename minbase: PASS: run.sh showed the title screen; test.sh: $summary; the package passed lintian, installed in a bare chroot and ran"
else
  echo "fresh-check ${commit:0:12} on $codename minbase: FAIL: title screen: $title; test.sh: $tests (${summary:-no summary}), skipped: $skipped; package: $package; logs in $logs"
  exit 1
fi
