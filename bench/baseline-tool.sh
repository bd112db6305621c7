# Sourced by the benchmark scripts that time `velmora` against a baseline
# tool the caller names, so that every such script reads its baseline alike.
#
# baseline_tool USAGE ARGS...: reads --baseline-commit REV or
# --baseline-build DIR and an optional tool to time from ARGS; sets `tool`,
# `baseline` and `baseline_name`, building REV's tool in "$work" (which the
# caller makes and removes). Bad arguments print USAGE and exit 2.
baseline_tool() {
    local usage_line=$1
    shift
    bad_usage() {
        echo "$1" >&2
        echo "usage: $usage_line" >&2
        exit 2
    }
    local baseline_commit= baseline_build=
    tool=build/cli/velmora
    while [ $# -gt 0 ]; do
        case $1 in
            --baseline-commit)
                [ $# -ge 2 ] || bad_usage "--baseline-commit needs a commit"
                baseline_commit=$2
                shift 2
                ;;
            --baseline-build)
                [ $# -ge 2 ] || bad_usage "--baseline-build needs a build folder"
                baseline_build=$2
                shift 2
                ;;
            -*) bad_usage "unknown option '$1'" ;;
            *)
                tool=$1
                shift
                ;;
        esac
    done
    if [ -n "$baseline_commit" ] && [ -n "$baseline_build" ]; then
        bad_usage "give one baseline, a commit or a build folder, not both"
    fi
    [ -n "$baseline_commit" ] || [ -n "$baseline_build" ] ||
        bad_usage "name the baseline: --baseline-commit REV or --baseline-build DIR"
    [ -x "$tool" ] || bad_usage "no tool to time at '$tool'"

    if [ -n "$baseline_commit" ]; then
        git rev-parse --verify --quiet "$baseline_commit^{commit}" >/dev/null ||
            bad_usage "'$baseline_commit' is not a commit of this repository"
        baseline_name="the tool of commit $baseline_commit"
        echo "building $baseline_name (the baseline) in $work ..." >&2
        mkdir "$work/src"
        git archive "$baseline_commit" | tar -x -C "$work/src"
        cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DVELMORA_BENCH=OFF >/dev/null
        cmake --build "$work/build" -j"$(nproc)" --target velmora >/dev/null
        baseline=$work/build/cli/velmora
    else
        baseline=$baseline_build/cli/velmora
        [ -x "$baseline" ] || bad_usage "no tool in the build folder '$baseline_build' (no $baseline)"
        baseline_name="the tool of $baseline_build"
    fi
}
