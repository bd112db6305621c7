#!/usr/bin/env bash
# ManPageTest.sh VELMORA PAGE [PAGE...]: every page renders without a warning
# from man, and the first, velmora's own, names every subcommand that
# `VELMORA --help` lists and every option that its --help texts show.
set -euo pipefail
velmora=$1
page=$2
failed=0

for p in "${@:2}"; do
  # The check Debian's lintian makes of an installed page.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$p" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$p: man warns: $warnings"
    failed=1
  fi
done

# The page's source with roff's escaped hyphens and font changes undone.
text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
mentions() {
  grep -qE -- "(^|[^[:alnum:]-])$1([^[:alnum:]-]|\$)" <<<"$text"
}

subcommands=$("$velmora" --help | sed -nE 's/^ +velmora ([a-z]+) .*/\1/p' | sort -u)
[ -n "$subcommands" ] || { echo "no subcommand found in velmora --help"; exit 1; }
for sub in "" $subcommands; do
  if [ -n "$sub" ] && ! mentions "velmora $sub"; then
    echo "$page: no section for 'velmora $sub'"
    failed=1
  fi
  help=$("$velmora" $sub --help)
  options=$(grep -oE -- '(^|[^[:alnum:]-])--?[a-z][a-z0-9-]*' <<<"$help" |
    grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u || true)
  for option in $options; do
    if ! mentions "$option"; then
      echo "$page: 'velmora $sub --help' shows $option, the page does not"
      failed=1
    fi
  done
done
exit $failed
