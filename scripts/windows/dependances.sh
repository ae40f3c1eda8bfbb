#!/usr/bin/env bash
# Builds, once per machine, the static Windows libraries velorin.exe links with, from Debian's
# own source packages (Debian patches applied), and links <link> to them: <link>/prefixe. They
# live outside the clone, in ~/.cache/velorin/windows-<key> (VELORIN_CACHE to move it), the key
# made of Debian's source versions, this script's build commands and the cross compiler's
# version: every clone of the machine shares one build, and a change to any of them makes a new
# one. The build machine's /usr is never mixed in.
#   scripts/windows/dependances.sh <link>
set -euo pipefail
racine_projet=$(cd "$(dirname "$0")/../.." && pwd)
lien=$1
paquets=(zlib sqlite3 brotli libpng1.6 libwebp harfbuzz openssl fribidi)

hote=x86_64-w64-mingw32
export CC=$hote-gcc-posix CXX=$hote-g++-posix AR=$hote-ar RANLIB=$hote-ranlib RC=$hote-windres
jobs=${JOBS:-2}

sudo_si_besoin=()
[ "$(id -u)" -eq 0 ] || sudo_si_besoin=(sudo)

# apt-get source needs source entries; a stock machine lists only binary ones. The security
# archive is left out: its pool serves no sources behind some mirrors, and the main suite
# carries the point-release fixes.
ajouter_sources_debian() {
  echo "Ajout des sources Debian (deb-src) pour la construction Windows"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm bookworm-updates' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo_si_besoin[@]}" tee /etc/apt/sources.list.d/velorin-deb-src.sources >/dev/null
  "${sudo_si_besoin[@]}" apt-get update -qq
}

# The versions apt would fetch now, read from the .dsc names ("zlib_1.2.13.dfsg-1"), all in one
# call: apt takes seconds to start on a busy machine.
declare -A versions=()
lire_versions() {
  local version
  while read -r version; do versions[${version%%_*}]=$version; done < <(
    apt-get source --print-uris -qq "${paquets[@]}" 2>/dev/null | sed -n "s/^'[^']*' \([^ ]*\)\.dsc .*/\1/p")
}

# Runs "construire_<paquet> <source folder>" unless an earlier run, interrupted later, built it.
preparer() {
  local paquet=$1 version=$2
  if [ "$(cat "$prefixe/versions/$paquet" 2>/dev/null)" = "$version" ]; then return; fi
  echo "Construction Windows de $version"
  rm -rf "${construction:?}/$paquet" && mkdir -p "$construction/$paquet"
  (cd "$sources" && apt-get source -qq --download-only "$paquet" 2>&1 >/dev/null | grep -v "unsandboxed" >&2 || true)
  (cd "$construction/$paquet" && dpkg-source -x --no-check "$sources/$version.dsc" source >/dev/null)
  local debut=$SECONDS
  # Run as a job: inside an "||" list bash would ignore set -e in the whole function.
  "construire_${paquet//[.-]/_}" "$construction/$paquet/source" >"$construction/$paquet.journal" 2>&1 &
  wait $! || {
    tail -n 40 "$construction/$paquet.journal" >&2; echo "Échec de la construction de $paquet" >&2; exit 1; }
  echo "$version" >"$prefixe/versions/$paquet"
  rm -rf "${construction:?}/$paquet" "$sources"/*
  echo "  $paquet construit en $((SECONDS - debut)) s"
}

cmake_statique() { # <source> [options…]
  local source=$1; shift
  local chaine=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$racine_projet/cmake/mingw-w64.cmake"
    -DVELORIN_DEPENDANCES="$prefixe" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_INSTALL_PREFIX="$prefixe" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
  cmake -S "$source" -B "$source/_windows" "${chaine[@]}" "$@"
  cmake --build "$source/_windows" -j "$jobs"
  cmake --install "$source/_windows"
}

# Debian's zlib source drops the win32 makefiles; the library is plain C files.
construire_zlib() {
  (cd "$1" && for c in *.c; do "$CC" -O2 -c "$c" -o "${c%.c}.o"; done && "$AR" rcs libz.a ./*.o)
  cp "$1/zlib.h" "$1/zconf.h" "$prefixe/include/" && cp "$1/libz.a" "$prefixe/lib/"
  printf '%s\n' "prefix=$prefixe" 'Name: zlib' 'Description: zlib' "Version: 1" \
    "Libs: -L$prefixe/lib -lz" "Cflags: -I$prefixe/include" >"$prefixe/lib/pkgconfig/zlib.pc"
}

# The amalgamation is generated on the build machine (tclsh), then compiled for Windows.
construire_sqlite3() {
  (cd "$1" && CC=gcc ./configure --disable-tcl >/dev/null && make CC=gcc sqlite3.c >/dev/null)
  "$CC" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 -c "$1/sqlite3.c" -o "$1/sqlite3.o"
  "$AR" rcs "$prefixe/lib/libsqlite3.a" "$1/sqlite3.o"
  cp "$1/sqlite3.h" "$1/sqlite3ext.h" "$prefixe/include/"
}

# Brotli builds both kinds; keep only the static one under the plain names, so -lbrotlidec
# can never pick an import library and make velorin.exe need a DLL.
construire_brotli() {
  cmake_statique "$1" -DBROTLI_DISABLE_TESTS=ON
  for lib in brotlicommon brotlidec brotlienc; do
    mv -f "$prefixe/lib/lib$lib-static.a" "$prefixe/lib/lib$lib.a"
    rm -f "$prefixe/lib/lib$lib.dll.a"
  done
  rm -f "$prefixe"/bin/libbrotli*.dll
}

construire_libpng1_6() {
  cmake_statique "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefixe/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefixe/include"
}

construire_libwebp() {
  cmake_statique "$1" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
}

# Shaping and subsetting only, in one static library: the subsetter's own unity source holds
# the whole shaper too, and linking the separate shaper archive beside it would define every
# shared object twice. No glib, FreeType, ICU or GDI, so nothing but system DLLs.
construire_harfbuzz() {
  "$CXX" -O2 -std=c++11 -fno-rtti -fno-exceptions -fno-threadsafe-statics -DHAVE_ATEXIT -c \
    "$1/src/harfbuzz-subset.cc" -o "$1/harfbuzz-subset.o"
  rm -f "$prefixe/lib/libharfbuzz.a" "$prefixe/lib/libharfbuzz-subset.a"
  "$AR" rcs "$prefixe/lib/libharfbuzz-subset.a" "$1/harfbuzz-subset.o"
  mkdir -p "$prefixe/include/harfbuzz" && cp "$1"/src/*.h "$prefixe/include/harfbuzz/"
  local version
  version=$(sed -n 's/^#define HB_VERSION_STRING "\(.*\)"/\1/p' "$1/src/hb-version.h")
  printf '%s\n' "prefix=$prefixe" 'Name: harfbuzz' 'Description: HarfBuzz' "Version: $version" \
    "Cflags: -I$prefixe/include/harfbuzz" >"$prefixe/lib/pkgconfig/harfbuzz.pc"
  printf '%s\n' "prefix=$prefixe" 'Name: harfbuzz-subset' 'Description: HarfBuzz' "Version: $version" \
    "Libs: -L$prefixe/lib -lharfbuzz-subset" "Cflags: -I$prefixe/include/harfbuzz" \
    >"$prefixe/lib/pkgconfig/harfbuzz-subset.pc"
}

# The bidirectional algorithm alone. Debian builds it with autotools too; its Unicode tables are
# generated by small programs, which run on the build machine (CC_FOR_BUILD).
construire_fribidi() {
  (cd "$1" && ./configure --host="$hote" --prefix="$prefixe" --libdir="$prefixe/lib" --disable-shared \
    --enable-static --disable-docs CC_FOR_BUILD=gcc >/dev/null &&
    make -j "$jobs" -C gen.tab && make -j "$jobs" -C lib && make -C lib install)
  cp "$1/fribidi.pc" "$prefixe/lib/pkgconfig/"
}

# libcrypto alone: the program uses no TLS, and libssl would double the longest build here.
construire_openssl() {
  (cd "$1" && ./Configure mingw64 no-shared no-tests no-engine no-module --prefix="$prefixe" \
    --libdir=lib && make -j "$jobs" build_generated && make -j "$jobs" libcrypto.a)
  cp -r "$1/include/openssl" "$prefixe/include/" && cp "$1/libcrypto.a" "$prefixe/lib/"
}

# Header-only libraries of the build machine, copied so the cross build never sees /usr/include.
copier_entetes() {
  cp -r /usr/include/asio /usr/include/asio.hpp /usr/include/nlohmann "$prefixe/include/"
  local config
  config=$(dirname "$(find /usr/share/cmake /usr/lib/cmake -name nlohmann_jsonConfig.cmake 2>/dev/null | head -n1)")
  mkdir -p "$prefixe/share/cmake" && rm -rf "$prefixe/share/cmake/nlohmann_json"
  cp -r "$config" "$prefixe/share/cmake/nlohmann_json"
}

lire_versions
if ((${#versions[@]} == 0)); then
  ajouter_sources_debian
  lire_versions
fi
for paquet in "${paquets[@]}"; do
  [ -n "${versions[$paquet]:-}" ] || { echo "Paquet source introuvable : $paquet" >&2; exit 1; }
done
# Comments are left out of the key: rewording one must not cost a ten-minute rebuild.
cle=$({
  for paquet in "${paquets[@]}"; do echo "$paquet ${versions[$paquet]}"; done
  grep -hv '^[[:space:]]*#' "$0" "$racine_projet/cmake/mingw-w64.cmake"
  "$CXX" -dumpfullversion
  dpkg-query -W libasio-dev nlohmann-json3-dev
} | sha256sum | cut -c1-16)
racine_cache=${VELORIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin}
cache=$racine_cache/windows-$cle
prefixe=$cache/prefixe
sources=$cache/sources
construction=$cache/construction
mkdir -p "$prefixe/include" "$prefixe/lib/pkgconfig" "$prefixe/versions" "$sources" "$construction"

# Two clones building at once would write the same files: the second waits for the first, then
# finds everything built.
exec {verrou}>"$cache.verrou"
flock "$verrou"
for paquet in "${paquets[@]}"; do preparer "$paquet" "${versions[$paquet]}"; done
copier_entetes
touch "$cache"
flock -u "$verrou"

# A build no clone has used for 60 days belongs to versions Debian has moved past.
find "$racine_cache" -maxdepth 1 -name 'windows-*' -type d -mtime +60 -exec rm -rf {} + 2>/dev/null || true
find "$racine_cache" -maxdepth 1 -name 'windows-*.verrou' -mtime +60 -delete 2>/dev/null || true
# An older clone kept its own build in that place.
[ -L "$lien" ] || rm -rf "$lien"
mkdir -p "$(dirname "$lien")"
ln -sfn "$cache" "$lien"
