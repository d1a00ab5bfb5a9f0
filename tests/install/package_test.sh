#!/bin/bash
# Builds the Debian package from the build folder given and checks what it holds
# and what it asks for.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# gzip instead of xz: the same package, built faster.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(echo "$out"/korvalin_*_amd64.deb)
[ -f "$deb" ] || { echo "no korvalin_<version>_amd64.deb in: $(ls "$out")"; exit 1; }

failed=0
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/korvalin ./usr/bin/korvalin-cli ./usr/share/korvalin/Korvalin.dat \
            ./usr/share/applications/korvalin.desktop \
            ./usr/share/icons/hicolor/scalable/apps/korvalin.svg \
            ./usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/korvalin.png \
            ./usr/share/metainfo/example.daskaro.korvalin.metainfo.xml \
            ./usr/share/man/man1/korvalin-cli.1.gz ./usr/share/man/man1/korvalin.1.gz \
            ./usr/share/doc/korvalin/copyright ./usr/share/doc/korvalin/changelog.gz; do
  grep -qxF "$file" <<< "$contents" || { echo "missing in the package: $file"; failed=1; }
done
# Nothing of the build or the tests slips in.
if grep -E 'korvalin-screenshots|korvalin-icons|test' <<< "$contents"; then
  echo "files that do not belong in the package (above)"; failed=1
fi

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<< "$info")
depended=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//')
for library in libqt6widgets6 libqt6gui6 libqt6core6 libfluidsynth3 libstdc++6 libc6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qxF "$library" <<< "$depended" || { echo "Depends lacks $library: $depends"; failed=1; }
done
recommends=$(sed -n 's/^ Recommends: //p' <<< "$info")
grep -qE '^fluid-soundfont-gm \| sf2-soundfont-gm$' <<< "$recommends" ||
  { echo "Recommends is not the SoundFont choice: $recommends"; failed=1; }
grep -qx ' Package: korvalin' <<< "$info" || { echo "wrong package name"; failed=1; }
grep -qx ' Architecture: amd64' <<< "$info" || { echo "wrong architecture"; failed=1; }

# The copyright file names the melodies' references and their licences.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/korvalin/copyright)
for source in "Open Hymnal Project" "Mutopia Project" "nun-singet-und-seid-froh" "Ph. Hardy" "DDMAL" \
              "Free Art License" "GNU General Public License version 3" "public-domain"; do
  grep -qF "$source" <<< "$copyright" || { echo "copyright file does not name: $source"; failed=1; }
done

# The texts a user reads before and after installing say what the program
# makes: ring tones as MIDI or audio files, not MIDI alone. One row per file:
# the text it must hold, the old text it must no longer hold.
tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
description=$(sed -n '/^ Description:/,$p' <<< "$info")
texts=(
  "description|MIDI- oder|MIDI-Dateien für das Handy"
  "$tree/usr/share/applications/korvalin.desktop|Klingelton speichern (MIDI oder Audio)|MIDI-Klingelton"
  "$tree/usr/share/man/man1/korvalin.1.gz|MIDI- oder Audiodateien|MIDI-Dateien für das Handy"
  "$tree/usr/share/man/man1/korvalin-cli.1.gz|fluid\\-soundfont\\-gm|als MIDI-Dateien ausgeben"
  "$tree/usr/share/metainfo/example.daskaro.korvalin.metainfo.xml|MIDI- oder Audiodateien|„Gotteslob“ MIDI-Dateien"
  "$tree/usr/share/doc/korvalin/copyright|License: GPL-3.0+|Die MIDI-Dateien, die"
  "$tree/usr/share/korvalin/Korvalin.dat|als MIDI- oder Audiodatei speichern unter|als MIDI-Datei speichern unter"
  "$tree/usr/share/korvalin/Korvalin.dat|~/.config/korvalin|folgt auf \\'84EG Nr."
  "$tree/usr/share/korvalin/Korvalin.dat|Ihre MIDI- und Audiodateien|Ihre MIDI-Dateien:"
)
for row in "${texts[@]}"; do
  IFS='|' read -r file wanted old <<< "$row"
  if [ "$file" = description ]; then text=$description
  elif [[ "$file" == *.gz ]]; then text=$(zcat "$file")
  else text=$(tr -d '\r' < "$file" | tr '\n' ' ')
  fi
  grep -qF -- "$wanted" <<< "$text" || { echo "$file does not say: $wanted"; failed=1; }
  if grep -qF -- "$old" <<< "$text"; then echo "$file still says: $old"; failed=1; fi
done

echo "Depends: $depends"
echo "Recommends: $recommends"
exit $failed
