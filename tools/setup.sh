# Shared by ./run, ./check and CI. Source it from the project's root.

# Installs the packages of packages.txt that this machine lacks.
install_packages() {
    local wanted installed missing as_root=()
    wanted=$(grep -vE '^(#|$)' packages.txt | sort)
    if ! command -v apt-get >/dev/null; then
        local tool
        for tool in clang++-19 cmake ninja ccache pkg-config python3; do
            command -v "$tool" >/dev/null && continue
            echo "Qeld needs $tool. Install this system's equivalents of these Debian packages:" $wanted >&2
            exit 1
        done
        return
    fi
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
    [ -n "$missing" ] || return 0
    echo "Installing:" $missing
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    [ -e compile_commands.json ] || ln -sf "build/$preset/compile_commands.json" .
    ninja -C "build/$preset" "$@"
}
