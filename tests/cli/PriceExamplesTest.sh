#!/usr/bin/env bash
# PriceExamplesTest.sh SOURCE_DIR VELMORA...: every example in the README, in
# `velmora odds --help`, `velmora set --help` and in velmora(1) that names a
# price file names one in docs/examples (the page's prices or a full
# market's), and runs as written from the source root. VELMORA is the tool's
# command line (an emulator's, then the tool, when cross-built).
set -euo pipefail
cd "$1"
velmora=("${@:2}")
examples=(docs/examples/prices.txt docs/examples/market-prices.txt)
for example in "${examples[@]}"; do
  [ -f "$example" ] || { echo "no $example"; exit 1; }
done
failed=0

# check SOURCE: the command lines on standard input.
check() {
  local source=$1 count=0 line i
  while IFS= read -r line; do
    count=$((count + 1))
    read -ra words <<<"$line"
    for i in "${!words[@]}"; do
      if [ "${words[$i]}" = --prices ] &&
        ! printf '%s\n' "${examples[@]}" | grep -qxF -- "${words[$((i + 1))]:-}"; then
        echo "$source names ${words[$((i + 1))]:-nothing}, not one of ${examples[*]}: $line"
        failed=1
      fi
    done
    if ! "${velmora[@]}" "${words[@]:1}" >/dev/null 2>&1; then
      echo "$source: fails from the source root: $line"
      failed=1
    fi
  done
  if [ "$count" -eq 0 ]; then
    echo "$source: no example names a price file"
    failed=1
  fi
}

check README.md < <(grep -oE 'velmora [^`]*--prices[^`]*' README.md)
for command in odds set; do
  check "velmora $command --help" < <("${velmora[@]}" $command --help | tr -d '\r' |
    sed -nE 's/^ +(velmora .*--prices.*)/\1/p')
done
check velmora.1 < <(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' packaging/man/velmora.1 |
  grep -E '^velmora .*--prices')
exit $failed
