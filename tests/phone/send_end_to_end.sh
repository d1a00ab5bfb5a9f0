#!/bin/sh
# korvalin-cli send against independent programs: curl fetches the page for an
# iPhone and an Android browser and both ring tones, which must hold the bytes
# of `export` with the same settings; zbarimg reads the printed QR code, which
# must be the link; inside a network namespace of its own the tool offers the
# namespace's address. Traffic goes only to 127.0.0.1 and into that namespace.
# The page also goes through chromium (page_in_browser.py), whose screenshots
# land in KORVALIN_SCREENSHOT_DIR when set.
# Usage: send_end_to_end.sh KORVALIN_CLI DATA_FILE TEST_SCRIPTS_FOLDER
set -eu
cli=$(realpath "$1")
data=$(realpath "$2")
scripts=$3
to_pbm=$scripts/qr_text_to_pbm.py
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

IPHONE='Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148 Safari/604.1'
ANDROID='Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/126.0 Mobile Safari/537.36'

# Waits for the link in the tool's output.
wait_for_link() {
  for _ in $(seq 1 300); do
    link=$(sed -n 's/^Link: //p' "$1")
    [ -n "$link" ] && return 0
    sleep 0.1
  done
  fail "no link printed: $(cat "$1" "$2")"
}

"$cli" --data "$data" send eg 316 --address 127.0.0.1 --sound 0,48,90 --transpose 2 > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
wait_for_link "$work/out.txt" "$work/err.txt"
case "$link" in http://127.0.0.1:*/*/) ;; *) fail "odd link: $link" ;; esac

python3 "$to_pbm" "$work/out.txt" "$work/qr.pbm"
decoded=$(zbarimg --quiet --raw "$work/qr.pbm" 2>/dev/null) || fail "zbarimg cannot read the printed code"
[ "$decoded" = "$link" ] || fail "the QR code says $decoded, the link is $link"

curl -sf -A "$IPHONE" "$link" > "$work/iphone.html" || fail "page for the iPhone"
curl -sf -A "$ANDROID" "$link" > "$work/android.html" || fail "page for Android"
first_button() { grep -o 'class="b p"[^>]*>[^<]*' "$1" | sed 's/.*>//'; }
[ "$(first_button "$work/iphone.html")" = "Als iPhone-Klingelton laden (M4R)" ] || fail "iPhone: $(first_button "$work/iphone.html")"
[ "$(first_button "$work/android.html")" = "Als Klingelton laden (MP3)" ] || fail "Android: $(first_button "$work/android.html")"
[ "$(wc -c < "$work/android.html")" -le 10240 ] || fail "the page is larger than 10 KB"

# "Weitere Lieder" without script: the server's search.
curl -sf "${link}lieder?q=lobe" | grep -q "Lobe den Herren" || fail "lobe does not find Lobe den Herren"
curl -sf -G --data-urlencode "q=groß" "${link}lieder" | grep -q "Großer Gott" || fail "groß does not find Großer Gott"

mkdir "$work/shots"
/usr/bin/python3 "$scripts/page_in_browser.py" "$link" "${KORVALIN_SCREENSHOT_DIR:-$work/shots}" || fail "in chromium"

# A song chosen under "Weitere Lieder" is rendered and offered the same way;
# a second new one at once is refused.
chosen=$(curl -sf "${link}lieder?q=macht+hoch&teil=liste" | grep -o 'href="[eg][gl][0-9]*"' | head -1 | cut -d'"' -f2)
[ -n "$chosen" ] || fail "Macht hoch is not listed"
other=$(curl -sf "${link}lieder?q=nun+danket&teil=liste" | grep -o 'href="[eg][gl][0-9]*"' | head -1 | cut -d'"' -f2)
curl -sf "${link}$chosen" > "$work/chosen.html" &
rendering=$!
sleep 0.3
[ "$(curl -s -o /dev/null -w '%{http_code}' "${link}$other")" = 429 ] || fail "two new songs within a second"
wait "$rendering" || fail "the chosen song's page"
grep -q "Macht hoch die Tür" "$work/chosen.html" || fail "the chosen song's page names it"
curl -sf "${link}$chosen.mp3" -o "$work/chosen.mp3" || fail "the chosen song's MP3"
ffprobe -v error -show_entries format=format_name -of csv=p=0 "$work/chosen.mp3" | grep -q mp3 || fail "the chosen song's MP3 is no MP3"

curl -sf "${link}klingelton.mp3" -o "$work/sent.mp3" || fail "MP3 download"
curl -sf "${link}klingelton.m4r" -o "$work/sent.m4r" || fail "M4R download"
(cd "$work" && "$cli" --data "$data" export eg 316 --sound 0,48,90 --transpose 2 --format mp3 -o export.mp3 &&
  "$cli" --data "$data" export eg 316 --sound 0,48,90 --transpose 2 --format m4r -o export.m4r) || fail "export"
cmp -s "$work/sent.mp3" "$work/export.mp3" || fail "the MP3 differs from export's"
# An M4R carries the second it was made in; apart from those times the bytes are the same.
python3 - "$work/sent.m4r" "$work/export.m4r" <<'PY' || fail "the M4R differs from export's beyond its creation time"
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
def mask(data):
    data = bytearray(data)
    for box in (b"mvhd", b"tkhd", b"mdhd"):
        at = data.find(box)
        while at >= 0:
            data[at + 8:at + 16] = bytes(8)  # version 0: creation and modification time
            at = data.find(box, at + 1)
    return bytes(data)
sys.exit(0 if len(a) == len(b) and mask(a) == mask(b) else 1)
PY

# Both files fetched: the tool ends by itself and the port is closed.
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still serving after both files were fetched"
wait "$pid" || fail "send ended with $?"
pid=
grep -q "iPhone-Klingelton heruntergeladen" "$work/out.txt" || fail "no M4R download reported"
grep -q "Klingelton (MP3) heruntergeladen" "$work/out.txt" || fail "no MP3 download reported"
curl -s -o /dev/null "$link" && fail "the port still answers"

# SIGTERM ends a share in order.
"$cli" --data "$data" send eg 316 --address 127.0.0.1 > "$work/out2.txt" 2>&1 &
pid=$!
wait_for_link "$work/out2.txt" "$work/out2.txt"
kill -TERM "$pid"
wait "$pid" || fail "SIGTERM: status $?"
pid=
grep -q "Der Link wurde beendet." "$work/out2.txt" || fail "SIGTERM: no end reported"
curl -s -o /dev/null "$link" && fail "the port answers after SIGTERM"

# Inside a network namespace of this test: the address there is offered.
if unshare -rn true 2>/dev/null; then
  unshare -rn sh -s "$cli" "$data" "$work" <<'NS' || fail "inside the namespace: $(cat "$work/ns.txt" 2>/dev/null)"
set -eu
cli=$1; data=$2; work=$3
ip link set lo up
ip link add k0 type dummy 2>/dev/null || ip link add k0 type veth peer name k1
ip link set k1 up 2>/dev/null || true
ip addr add 192.0.2.10/24 dev k0
ip link set k0 up
ip route add default via 192.0.2.1 dev k0
"$cli" --data "$data" send eg 316 --minutes 1 > "$work/ns.txt" 2>&1 &
pid=$!
for _ in $(seq 1 300); do link=$(sed -n 's/^Link: //p' "$work/ns.txt"); [ -n "$link" ] && break; sleep 0.1; done
case "$link" in http://192.0.2.10:*) ;; *) kill "$pid"; exit 1 ;; esac
curl -sf "$link" | grep -q "Lobe den Herren" || { kill "$pid"; exit 1; }
kill -TERM "$pid"
wait "$pid"
NS
  echo "ok: namespace address offered"
  # A namespace without any network: the German message and status 7.
  status=0
  unshare -rn "$cli" --data "$data" send eg 316 > "$work/none.txt" 2>&1 || status=$?
  [ "$status" = 7 ] || fail "without a network: status $status"
  grep -q "^Kein Netzwerk gefunden. " "$work/none.txt" || fail "without a network: $(cat "$work/none.txt")"
else
  echo "SKIPPED: unshare -rn is not permitted here; the namespace case did not run"
fi
echo "ok: send end to end"
