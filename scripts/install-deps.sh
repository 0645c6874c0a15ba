#!/usr/bin/env bash
# Installs the Debian packages listed in deps/debian-packages.txt that are not installed yet.
# Usage: scripts/install-deps.sh [PACKAGE_LIST]
# Prints nothing and exits 0 when everything is already installed.
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
list="${1:-${script_dir}/../deps/debian-packages.txt}"

if [[ ! -r "${list}" ]]; then
    echo "install-deps: cannot read package list '${list}'" >&2
    exit 2
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: dpkg-query/apt-get not found; this script supports Debian-based systems only." >&2
    echo "install-deps: install the packages listed in ${list} with your system's package manager." >&2
    exit 1
fi

# Read the list: strip comments and whitespace, skip empty lines.
wanted=()
while IFS= read -r line || [[ -n "${line}" ]]; do
    line="${line%%#*}"
    line="${line//[[:space:]]/}"
    [[ -n "${line}" ]] && wanted+=("${line}")
done <"${list}"

missing=()
for pkg in "${wanted[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}\n' "${pkg}" 2>/dev/null || true)"
    if ! grep -qx 'installed' <<<"${status}"; then
        missing+=("${pkg}")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

export DEBIAN_FRONTEND=noninteractive
apt_install=(apt-get install -y --no-install-recommends "${missing[@]}")

manual_help() {
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: $1 As root, run:" >&2
    echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
}

if [[ "$(id -u)" -eq 0 ]]; then
    echo "install-deps: installing missing packages: ${missing[*]}"
    apt-get update || manual_help "apt-get update failed."
    "${apt_install[@]}" || manual_help "apt-get install failed."
elif command -v sudo >/dev/null 2>&1; then
    echo "install-deps: installing missing packages with sudo: ${missing[*]}"
    sudo env DEBIAN_FRONTEND=noninteractive apt-get update || manual_help "sudo apt-get update failed."
    sudo env DEBIAN_FRONTEND=noninteractive "${apt_install[@]}" || manual_help "sudo apt-get install failed."
else
    manual_help "Not running as root and sudo is not available."
fi

# Make sure everything really is installed now.
still_missing=()
for pkg in "${missing[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}\n' "${pkg}" 2>/dev/null || true)"
    if ! grep -qx 'installed' <<<"${status}"; then
        still_missing+=("${pkg}")
    fi
done
if [[ ${#still_missing[@]} -ne 0 ]]; then
    echo "install-deps: these packages are still not installed: ${still_missing[*]}" >&2
    exit 1
fi
echo "install-deps: done"
