# Sourced by the command tests, which scripts/test runs with the GoogleTest filter in GTEST_FILTER.

# wanted NAME...: whether the filter names any of the tests (each as Suite.Test).
wanted() {
    local patterns pattern name
    IFS=: read -ra patterns <<<"${GTEST_FILTER:-*}"
    for pattern in "${patterns[@]}"; do
        for name in "$@"; do
            # shellcheck disable=SC2053 # the filter's patterns are globs
            [[ $name == $pattern ]] && return 0
        done
    done
    return 1
}
