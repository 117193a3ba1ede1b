# What the scripts share. Sourcing it moves to the root of the project.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

step() {
    printf '\n== %s\n' "$*"
}

# The packages of the named groups in packages.txt.
packages_of() {
    awk -v groups=" $* " 'index(groups, " " $1 " ") && NF > 1 { for (i = 2; i <= NF; ++i) print $i }' \
        scripts/packages.txt | sort -u
}

# Installs the packages of the named groups that are missing.
install_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian. Should the build fail, install your distribution's counterparts of:"
        packages_of "$@" | xargs
        return
    fi

    local package missing=()
    for package in $(packages_of "$@"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Installing them needs root. Run this command as root, or install sudo and run it again, or install" >&2
            echo "them yourself (as root: apt-get install ${missing[*]}) and run it again." >&2
            exit 1
        fi
        as_root=(sudo "${as_root[@]}")
    fi
    step "Installing ${missing[*]}"
    # A package of another architecture, such as "wine32:i386", needs that architecture first.
    local architecture
    for architecture in $(printf '%s\n' "${missing[@]}" | sed -n 's/^.*://p' | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$architecture" ||
            "${as_root[@]}" dpkg --add-architecture "$architecture"
    done
    "${as_root[@]}" apt-get update -qq
    # Those that are there are named too, so that apt does not drop one of them to make room for another.
    "${as_root[@]}" apt-get install -qq -y --no-install-recommends $(packages_of "$@")
}

# The C++ sources, each followed by a zero byte: all that clang-format may touch. The documents are Markdown, which
# it would take for C++ and mangle.
cpp_sources() {
    find src host tests bench fuzz data \( -name '*.cpp' -o -name '*.h' \) -print0
}

# configure <preset> [cmake option...]
configure() {
    cmake --preset "$@" --log-level=WARNING >/dev/null
}

# build <preset> [target...]
build() {
    local preset=$1
    shift
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# stage_module <preset> <folder>: copies the build's module, with its data folder, into a folder where it may play
# and save; dist/ keeps only what ships. What it saved there before, such as its options, stays.
stage_module() {
    mkdir -p "$2"
    cp -R "build/$1/module/." "$2"
}
