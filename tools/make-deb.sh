#!/usr/bin/env bash
# Makes the Debian package of ondaviva from this checkout.
#
#   tools/make-deb.sh [BUILD_DIR]      (default: build-deb)
#
# Builds both programs in a BUILD_DIR of its own (Debian's hardening flags,
# no tests), installs them with the usual layout under /usr into
# BUILD_DIR/package/debian/ondaviva, compresses the man pages and the
# changelog, strips the binaries, computes Depends from the binaries
# (dpkg-shlibdeps, and the GIF library the runner opens for --gif) and
# builds the package with dpkg-deb, every file owned by root; it needs no
# root itself. The maintainer is CMake's ONDAVIVA_MAINTAINER (by default
# DEBFULLNAME <DEBEMAIL>), the Homepage and the metainfo's screenshots come
# from ONDAVIVA_HOMEPAGE (left out while it is unset). The version is the project's (CMake's
# project VERSION). The last line printed is the path of the package,
# BUILD_DIR/ondaviva_VERSION_ARCH.deb. Needs cmake, dpkg-dev and the build
# packages of .ci/install-packages.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build-deb}")
JOBS=${JOBS:-$(nproc)}
# The package's tree, where dpkg-shlibdeps expects it.
PKG=$OUT/package
STAGE=$PKG/debian/ondaviva
DOC=$STAGE/usr/share/doc/ondaviva

export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
eval "$(dpkg-buildflags --export=sh)"
cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DONDAVIVA_TESTS=OFF -DONDAVIVA_BENCHMARKS=OFF -DONDAVIVA_WINDOW=ON
cmake --build "$OUT" -j"$JOBS"
# The package names a real maintainer, or is not made.
MAINTAINER=$(sed -n 's/^ONDAVIVA_MAINTAINER:STRING=//p' "$OUT/CMakeCache.txt")
if [ -z "$MAINTAINER" ]; then
    echo "make-deb: the package has no maintainer: set DEBFULLNAME and DEBEMAIL before the first" \
         "build in $OUT, or give -DONDAVIVA_MAINTAINER='Name <address>' to cmake there" >&2
    exit 1
fi

rm -rf "$STAGE"
DESTDIR=$STAGE cmake --install "$OUT"
# As Debian's policy has them: binaries without debugging symbols, man pages
# and the changelog compressed (reproducibly, without time stamps), files
# readable by everyone and written by root only.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$STAGE"/usr/bin/*
gzip -9n "$STAGE"/usr/share/man/man1/*.1
gzip -9n -c "$OUT/packaging/changelog" >"$DOC/changelog.gz"
install -D -m 0644 "$ROOT/packaging/lintian-overrides" "$STAGE/usr/share/lintian/overrides/ondaviva"
find "$STAGE" -type d -exec chmod 0755 {} +
find "$STAGE" -type f -exec chmod 0644 {} +
chmod 0755 "$STAGE"/usr/bin/*

# dpkg-shlibdeps reads the package's name from a debian/control and finds
# the package's tree by its DEBIAN folder.
mkdir -p "$STAGE/DEBIAN"
printf 'Source: ondaviva\n\nPackage: ondaviva\nArchitecture: any\n' >"$PKG/debian/control"
SHLIBS=$(cd "$PKG" && dpkg-shlibdeps -O debian/ondaviva/usr/bin/* | sed -n 's/^shlibs:Depends=//p')
[ -n "$SHLIBS" ] || { echo "make-deb: dpkg-shlibdeps found no library" >&2; exit 1; }
# The runner opens the GIF library only for --gif, so dpkg-shlibdeps cannot
# see it: the package that holds the library the build found is added.
GIF_SONAME=$(sed -n 's/^ONDAVIVA_GIF_SONAME:INTERNAL=//p' "$OUT/CMakeCache.txt")
GIF_PACKAGE=$(dpkg -S "*/$GIF_SONAME" 2>/dev/null | head -n1 | cut -d: -f1)
[ -n "$GIF_PACKAGE" ] || { echo "make-deb: no package holds the GIF library '$GIF_SONAME'" >&2; exit 1; }
SHLIBS="$SHLIBS, $GIF_PACKAGE"
ARCH=$(dpkg --print-architecture)
SIZE=$(du -sk --exclude=DEBIAN "$STAGE" | cut -f1)

sed -e "s/\${Architecture}/$ARCH/" -e "s/\${Installed-Size}/$SIZE/" -e "s/\${shlibs:Depends}/$SHLIBS/" \
    "$OUT/packaging/control" >"$STAGE/DEBIAN/control"
(cd "$STAGE" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$STAGE/DEBIAN/md5sums"
chmod 0644 "$STAGE/DEBIAN/control" "$STAGE/DEBIAN/md5sums"

VERSION=$(sed -n 's/^Version: //p' "$STAGE/DEBIAN/control")
DEB=$OUT/ondaviva_${VERSION}_${ARCH}.deb
rm -f "$DEB"
dpkg-deb --root-owner-group -Zxz --build "$STAGE" "$DEB" >&2
echo "$DEB"
