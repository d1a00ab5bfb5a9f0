#!/bin/sh
# Runs the built korvalin-cli on the built data file: the tool must find the
# file beside itself, list both hymnals, export one song under the proposed
# name, and export every song as files that midicsv reads as MIDI files.
# Usage: cli_end_to_end.sh KORVALIN_CLI DATA_FILE
set -eu
cli=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

[ "$(dirname "$cli")" = "$(dirname "$data")" ] || fail "the data file does not lie beside the executable"
"$cli" list eg > "$work/eg.txt" || fail "list eg with the default data file"
"$cli" --data "$data" list kg --sort title > "$work/kg.txt" || fail "list kg"
[ -s "$work/kg.txt" ] || fail "the KG list is empty"
tab=$(printf '\t')
grep -q "^[1-9][0-9]*${tab}EG 316  Lobe den Herren" "$work/eg.txt" || fail "EG 316 is not listed"

(cd "$work" && "$cli" --data "$data" export eg 316 --mode mono) || fail "export eg 316"
single="$work/m EG 316  Lobe den Herren, den mächtigen König der Ehren.mid"
[ -s "$single" ] || fail "no file under the proposed name"

mkdir "$work/all"
"$cli" --data "$data" export eg --all --out-dir "$work/all" 2> "$work/stderr.txt" || fail "export --all"
[ ! -s "$work/stderr.txt" ] || fail "unexpected messages: $(cat "$work/stderr.txt")"
songs=$(awk -F'\t' '$1 > 0 { print $1 }' "$work/eg.txt" | sort -u | wc -l)
files=$(ls "$work/all" | wc -l)
[ "$songs" -gt 0 ] && [ "$songs" -eq "$files" ] || fail "$files files for $songs songs"

for f in "$single" "$work"/all/*.mid; do
  head -c 4 "$f" | grep -q MThd || fail "$f is no MIDI file"
  midicsv "$f" > "$work/csv.txt" 2>&1 || fail "midicsv cannot read $f: $(cat "$work/csv.txt")"
  grep -q ", End_of_file" "$work/csv.txt" || fail "midicsv: $f ends early"
done
echo "ok: $songs songs exported"
