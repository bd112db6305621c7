#!/usr/bin/env bash
# PackageTest.sh CPACK BUILD_DIR OUT_DIR VERSION: packs the build tree into a
# Debian package in OUT_DIR and checks what dpkg-deb shows of it: both
# programs, the desktop files, icons, manual pages, copyright, changelog and
# the example price file, stripped and compressed as Debian has them,
# dependencies computed from the binaries plus fonts-nanum with Qt's
# translations recommended, VERSION throughout; and that lintian finds nothing
# to say.
set -euo pipefail
cpack=$1
build=$2
out=$3
version=$4
rm -rf "$out"
mkdir -p "$out"

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package in $out, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
failed=0
fail() {
  echo "$(basename "$deb"): $*"
  failed=1
}

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(
  ./usr/bin/Velmora_Simulator
  ./usr/bin/velmora
  ./usr/share/applications/org.velmora.Simulator.desktop
  ./usr/share/metainfo/org.velmora.Simulator.metainfo.xml
  ./usr/share/man/man1/velmora.1.gz
  ./usr/share/man/man1/Velmora_Simulator.1.gz
  ./usr/share/doc/velmora-simulator/examples/prices.txt
  ./usr/share/doc/velmora-simulator/copyright
  ./usr/share/doc/velmora-simulator/changelog.gz
)
for size in 16 24 32 48 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/velmora-simulator.png")
done
for file in "${expected[@]}"; do
  grep -qxF -- "$file" <<<"$files" || fail "lacks $file"
done

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for package in fonts-nanum libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libutf8proc2; do
  grep -qxF -- "$package" <<<"$names" || fail "does not depend on $package: $depends"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = qt6-translations-l10n ] || fail "recommends '$recommends', not qt6-translations-l10n"

root="$out/root"
dpkg-deb -x "$deb" "$root"
for program in Velmora_Simulator velmora; do
  file -b "$root/usr/bin/$program" | grep -q ", stripped" || fail "$program is not stripped"
done
for archive in man/man1/velmora.1.gz man/man1/Velmora_Simulator.1.gz \
  doc/velmora-simulator/changelog.gz; do
  # gzip -n: no file name and no time in the header, as lintian wants.
  info=$(file -b "$root/usr/share/$archive")
  grep -q "^gzip compressed data, max compression" <<<"$info" || fail "$archive: $info"
  if grep -qE "was \"|last modified" <<<"$info"; then
    fail "$archive keeps a name or a time: $info"
  fi
done
# The example price file as installed is one the installed tool reads.
example=$root/usr/share/doc/velmora-simulator/examples/prices.txt
QT_QPA_PLATFORM=offscreen "$root/usr/bin/velmora" odds --level 18 --prices "$example" >/dev/null ||
  fail "velmora odds does not read the installed $example"

# One version: the package's, the changelog's newest entry, the AppStream
# release and what both programs say.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "is version $(dpkg-deb -f "$deb" Version), not $version"
changelog_version=$(dpkg-parsechangelog -l "$root/usr/share/doc/velmora-simulator/changelog.gz" -S Version)
[ "$changelog_version" = "$version" ] || fail "its changelog's newest entry is $changelog_version"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/org.velmora.Simulator.metainfo.xml" ||
  fail "its AppStream metadata has no release $version"
for program in Velmora_Simulator velmora; do
  said=$("$root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said'"
done
# The metainfo, the desktop entry it launches and its icon, as installed.
appstreamcli validate-tree --no-net "$root" || fail "the installed tree does not validate"
# Every tag lintian shows by default, an error or a warning, fails.
lintian --fail-on error,warning "$deb" ||
  fail "lintian finds fault with it"
exit $failed
