# Sourced by the other scripts: what they share, said once. Installs the Debian packages
# that are missing, configures and builds through the presets of CMakePresets.json (linux
# into build/, mingw into build-win/), and makes Wine prefixes of their own.
# Usage: . scripts/setup.sh

vantelo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vantelo_jobs=${VANTELO_JOBS:-$(nproc 2>/dev/null || echo 4)}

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
# for the layout's font that Debian has: in a wider one the captions do not fit. The
# suite checks the layout of the C++ files with Debian's clang-format (version 14).
vantelo_install() {
    vantelo_need cmake g++ make qt6-base-dev libicu-dev libgtest-dev pkg-config faketime \
        libcli11-dev nlohmann-json3-dev fonts-liberation clang-format "$@"
}

# What the sanitizer presets and the fuzz targets need besides: clang, and its runtimes
# with libFuzzer (Debian's libclang-rt-14-dev; g++ brings its own sanitizers' runtimes).
vantelo_install_fuzz() {
    vantelo_need clang libclang-rt-14-dev "$@"
}

# Configures and builds one preset; with targets named, only those.
vantelo_preset() {
    local preset=$1
    shift
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    (cd "$vantelo_root" && cmake --preset "$preset" >/dev/null &&
        cmake --build --preset "$preset" -j "$vantelo_jobs" "${targets[@]}")
}

# The Linux program, its companion and its tests, into build/.
vantelo_build() {
    vantelo_preset linux "$@"
}

# The Windows targets named (all without a name) with MinGW-w64, into build-win/; the
# host's g++ builds the program that draws their icon.
vantelo_build_windows() {
    vantelo_need cmake g++ g++-mingw-w64-x86-64-posix libcli11-dev nlohmann-json3-dev
    vantelo_preset mingw "$@"
}

# A Wine prefix of its own under FOLDER, which the caller throws away: 64-bit, and set up
# as the cross build's emulator sets up every run (cmake/wine.sh).
vantelo_wineprefix() {
    export WINEPREFIX=$1/wine WINEARCH=win64
    . "$vantelo_root/cmake/wine.sh"
    mkdir -p "$WINEPREFIX"
}

# A throw-away Wine prefix for this run, in vantelo_scratch, removed when the script ends;
# no display; one server for the whole run, so that no step pays for starting its own.
# Options, in any order:
#   null   windows get Wine's null graphics driver: real windows with no display at all.
#          The desktop process that the first wineboot started could load no driver, so
#          the server starts again and wineboot starts the desktop with this one, its
#          output into /dev/null (a desktop that a test's first window started would hold
#          CTest's pipe open).
#   fonts  the fonts a player's Wine has, the bitmap "MS Sans Serif" among them (Debian's
#          fonts-wine, where installed), where Wine looks for the system's fonts.
vantelo_winerun() {
    local null=0 fonts=0 option
    for option in "$@"; do
        case $option in
        null) null=1 ;;
        fonts) fonts=1 ;;
        *)
            echo "vantelo_winerun: no option $option" >&2
            return 64
            ;;
        esac
    done
    vantelo_scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantelo-wine.XXXXXX")
    vantelo_wineprefix "$vantelo_scratch"
    unset DISPLAY WAYLAND_DISPLAY
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$vantelo_scratch"' EXIT
    wineserver -p
    wineboot -i >/dev/null 2>&1
    if [ "$fonts" = 1 ] && compgen -G '/usr/share/wine/fonts/*' >/dev/null; then
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    if [ "$null" = 1 ]; then
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
        wineserver -k
        wineserver -w
        wineserver -p
        wineboot >/dev/null 2>&1
    fi
}
