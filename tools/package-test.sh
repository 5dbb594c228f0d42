#!/usr/bin/env bash
# The Debian package as a user gets it: makes it with tools/make-deb.sh,
# checks it with lintian (no error), installs it with apt, runs the installed
# programs from another folder (ondaviva-headless must draw the reviewed
# picture of the worked example, with the packaged stroked font and no
# option; ondaviva must show its title screen and its icon under Xvfb),
# finds and renders both man pages, then purges the package and checks that
# nothing it installed is left. Needs root, or sudo.
#
#   tools/package-test.sh [BUILD_DIR]      (default: build-deb)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build-deb}")
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ondaviva-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() {
    echo "== package: $*"
}

step "make it"
# A package made for this test only names a maintainer of its own unless
# the caller names one (the first build of BUILD_DIR keeps it).
export DEBEMAIL=${DEBEMAIL:-ondaviva-package-test@package.invalid} DEBFULLNAME=${DEBFULLNAME:-ondaviva package test}
mkdir -p "$OUT"
"$ROOT/tools/make-deb.sh" "$OUT" | tee "$OUT/make-deb.log"
DEB=$(tail -n1 "$OUT/make-deb.log")
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$OUT/CMakeCache.txt")
[ "$DEB" = "$OUT/ondaviva_${VERSION}_$(dpkg --print-architecture).deb" ] || fail "make-deb.sh printed $DEB"
[ -f "$DEB" ] || fail "no package at $DEB"
dpkg-deb -f "$DEB" Depends | grep -q 'hershey-fonts-data' || fail "the package does not depend on hershey-fonts-data"
dpkg-deb -f "$DEB" Depends | grep -q 'libgif' || fail "the package does not depend on the GIF library"
[ "$(dpkg-deb -f "$DEB" Suggests)" = speech-dispatcher ] || fail "the package does not suggest speech-dispatcher"
dpkg-deb -f "$DEB" Depends | grep -q 'speechd' && fail "the package depends on the speech library"
# No placeholder address anywhere in the package; without a homepage set,
# no Homepage field and no screenshots.
grep -rIl 'example\.org' "$OUT/package/debian/ondaviva" && fail "the package holds example.org addresses"
HOMEPAGE=$(sed -n 's/^ONDAVIVA_HOMEPAGE:STRING=//p' "$OUT/CMakeCache.txt")
if [ -z "$HOMEPAGE" ]; then
    [ -z "$(dpkg-deb -f "$DEB" Homepage)" ] || fail "a Homepage field without a homepage set"
    grep -rq '<screenshot' "$OUT/package/debian/ondaviva/usr/share/metainfo" && fail "screenshots without a homepage set"
fi

step "lintian"
# Errors fail; warnings and notes are shown.
lintian_code=0
lintian --fail-on error --display-info "$DEB" >"$WORK/lintian" 2>&1 || lintian_code=$?
grep -v 'running with root privileges' "$WORK/lintian" || echo "lintian: no tags"
[ "$lintian_code" = 0 ] || fail "lintian finds errors in $DEB"
# The desktop entry, the metainfo and the icons agree with one another.
appstreamcli validate-tree --no-net "$OUT/package/debian/ondaviva" || fail "appstreamcli rejects the package's tree"

step "install it with apt"
if dpkg-query -W -f='${Status}' ondaviva 2>/dev/null | grep -q 'install ok installed'; then
    "${APT[@]}" purge ondaviva </dev/null
fi
"${APT[@]}" install --no-install-recommends "$DEB" </dev/null
dpkg-query -W -f='${Version}' ondaviva | grep -qx "$VERSION" || fail "ondaviva $VERSION is not installed"
dpkg -L ondaviva >"$WORK/installed"
# The installed copyright file is machine-readable and its patterns name
# what the package installed.
/usr/bin/python3 "$ROOT/packaging/tests/copyright_check.py" /usr/share/doc/ondaviva/copyright \
    $(sed -n 's|^/||p' "$WORK/installed") || fail "the copyright file is not machine-readable"

step "the installed programs"
cd "$WORK"
[ "$(command -v ondaviva-headless)" = /usr/bin/ondaviva-headless ] || fail "ondaviva-headless is not on the PATH"
[ "$(ondaviva-headless --version)" = "ondaviva-headless $VERSION" ] || fail "ondaviva-headless --version says $(ondaviva-headless --version)"
printf '1\n10\n314.16\n30\n<Snap><Esc>N\n' >keys
# In its own language (Italian), whatever the caller's.
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C ondaviva-headless --keys keys --snap shots || fail "the installed ondaviva-headless ended with exit code $?"
differing=$(compare -metric AE shots/001.png "$ROOT/app/tests/fixtures/single_signal_worked_example.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the installed runner's worked example differs from the fixture in $differing pixels"
# The catalogues: a system that names German gets German, also with only
# C.UTF-8 among its locales.
for lang in $(grep -v '^#' "$ROOT/po/LINGUAS"); do
    [ -f "/usr/share/locale/$lang/LC_MESSAGES/ondaviva.mo" ] || fail "no $lang catalogue at /usr/share/locale"
done
printf '<Snap>' >keys-de
code=0
LANGUAGE=de LANG=C.UTF-8 ondaviva-headless --keys keys-de --snap shots-de 2>/dev/null || code=$?
[ "$code" = 3 ] || fail "the installed runner in German ended with exit code $code"
grep -q 'ELEKTROTECHNIK' shots-de/001.txt || fail "LANGUAGE=de LANG=C.UTF-8: the installed runner does not speak German"
bash "$ROOT/app/tests/window/title_and_pass.sh" /usr/bin/ondaviva /usr/bin/ondaviva-headless ||
    fail "the installed ondaviva does not show its title screen and run a pass"
bash "$ROOT/packaging/tests/window_icon.sh" /usr/bin/ondaviva /usr/share/icons/hicolor/48x48/apps/ondaviva.png ||
    fail "the installed ondaviva's window does not show the installed icon"

step "the installed data"
for page in ondaviva ondaviva-headless; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page finds $(man -w "$page" 2>&1)"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page warns: $warnings"
done
desktop-file-validate /usr/share/applications/ondaviva.desktop || fail "the installed desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/*ondaviva*.metainfo.xml >/dev/null ||
    fail "the installed metainfo is not valid"
grep -qx 'Exec=ondaviva' /usr/share/applications/ondaviva.desktop || fail "the desktop entry does not start ondaviva"
# The one version everywhere: the package's, the runner's, the pages', the metainfo's.
for page in ondaviva ondaviva-headless; do
    MANWIDTH=80 man "$page" 2>/dev/null | tail -n1 | grep -q "ondaviva $VERSION " ||
        fail "man $page does not say version $VERSION"
done
grep -q "<release version=\"$VERSION\"" /usr/share/metainfo/*ondaviva*.metainfo.xml ||
    fail "the metainfo does not name release $VERSION"
zcat /usr/share/doc/ondaviva/changelog.gz | head -n1 | grep -q "^ondaviva ($VERSION)" ||
    fail "the changelog does not begin with version $VERSION"
# The installed README names only what is installed: no link to a picture
# or file of the source tree, and every path it gives is there.
readme=/usr/share/doc/ondaviva/README
[ -f "$readme" ] || fail "no README in /usr/share/doc/ondaviva"
if grep -nE '\]\(|docs/' "$readme"; then fail "the installed README refers to files not installed"; fi
for path in $(grep -oE '/usr/[A-Za-z0-9_./-]+' "$readme"); do
    [ -e "$path" ] || fail "the installed README names $path, which is not installed"
done
# The licence: MIT, in the copyright file and the metainfo alike.
grep -q '^License: Expat' /usr/share/doc/ondaviva/copyright || fail "the copyright file names no MIT licence"
grep -q '<project_license>MIT</project_license>' /usr/share/metainfo/*ondaviva*.metainfo.xml ||
    fail "the metainfo names no project licence"

step "purge it"
"${APT[@]}" purge ondaviva </dev/null
if dpkg-query -W -f='${Status}' ondaviva 2>/dev/null | grep -q 'installed'; then
    fail "ondaviva is still installed after the purge"
fi
# Every file is gone; a folder stays only while another package owns it or
# something else is in it.
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        if [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
            fail "the empty folder $path is left"
        fi
        continue
    fi
    [ -e "$path" ] || [ -L "$path" ] && fail "$path is left after the purge"
done <"$WORK/installed"
[ ! -e /usr/share/doc/ondaviva ] || fail "/usr/share/doc/ondaviva is left after the purge"
echo "package: PASS ($(basename "$DEB"))"
