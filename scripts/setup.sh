# Sourced by the other scripts: installs the Debian packages that are missing and builds
# the Linux program, its companion and its tests into ./build.
# Usage: . scripts/setup.sh PACKAGE...   (the build's own packages are always added)

vantelo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the named Debian packages that are missing (apt, with sudo when not
# root); the other scripts call it with what they need.
vantelo_need() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    # Through env: sudo would drop a variable set in front of it. The lock timeout waits
    # for a fresh machine's own updates instead of failing.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
        install -y -qq --no-install-recommends "${missing[@]}"
}

# The Linux build's own packages, and any named. Liberation Sans is the nearest stand-in
# for the layout's font that Debian has: in a wider one the captions do not fit.
vantelo_install() {
    vantelo_need cmake g++ make qt6-base-dev libicu-dev libgtest-dev pkg-config faketime \
        libcli11-dev nlohmann-json3-dev fonts-liberation "$@"
}

vantelo_build() {
    cmake -S "$vantelo_root" -B "$vantelo_root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$vantelo_root/build" -j"$(nproc)"
}
