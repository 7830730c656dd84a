# Sourced by the other scripts. They run from the top of the tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    scripts/setup
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" --target "${@:-all}"
}

# However the script ends, it leaves no Wine process behind.
stop_machine_on_exit() {
    trap 'build/windows/machine stop' EXIT
}
