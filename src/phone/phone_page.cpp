#include "phone/phone_page.h"

#include <cmath>
#include <cstdio>

#include "phone/phone_texts.h"
#include "phone/web_text.h"

namespace korvalin::phone {
namespace {

// Small, readable on a phone, no resources from anywhere.
constexpr std::string_view kStyle =
    "body{font-family:system-ui,sans-serif;margin:0 auto;max-width:34rem;padding:1rem;line-height:1.4;"
    "color:#1a1a1a;background:#fff}"
    "h1{font-size:1.3rem;margin:.2rem 0 .6rem}h2{font-size:1.1rem;margin:1.4rem 0 .4rem}"
    "p{margin:.3rem 0}.info{color:#444}"
    "a.b{display:block;text-align:center;text-decoration:none;border-radius:.6rem;padding:.9rem;margin:.7rem 0;"
    "font-size:1.1rem;font-weight:600;border:2px solid #1f5f99}"
    "a.p{background:#1f5f99;color:#fff}a.s{background:#fff;color:#1f5f99}"
    "ol{padding-left:1.3rem}li{margin:.3rem 0}"
    "form{display:flex;gap:.4rem}input{flex:1;font-size:1rem;padding:.5rem;min-width:0}"
    "button{font-size:1rem;padding:.5rem .8rem}"
    "ul{list-style:none;padding:0}ul li a{display:block;padding:.55rem .2rem;border-bottom:1px solid #ddd;"
    "color:#1a1a1a;text-decoration:none}";

// Fills the list as the user types; without it, the form asks the server.
constexpr std::string_view kSearchScript =
    "var q=document.getElementById('q'),l=document.getElementById('liste'),t;"
    "q.addEventListener('input',function(){clearTimeout(t);t=setTimeout(function(){"
    "fetch('lieder?teil=liste&q='+encodeURIComponent(q.value)).then(function(r){return r.text()})"
    ".then(function(h){l.innerHTML=h})},150)});";

// Steps confirmed by public guides for current systems (iOS 26, Android).
constexpr std::string_view kIPhoneSteps =
    "<ol><li>Tippen Sie auf „Als iPhone-Klingelton laden (M4R)“ und laden Sie die Datei.</li>"
    "<li>Öffnen Sie die geladene Datei und tippen Sie auf „Teilen“.</li>"
    "<li>Wählen Sie im Teilen-Menü, dass die Datei Ihr Klingelton wird (ab iOS 26).</li>"
    "<li>Später wählen Sie ihn unter Einstellungen › Töne &amp; Haptik › Klingelton.</li></ol>"
    "<p class=info>Vor iOS 26 geht es nur mit einem Computer (Finder am Mac, iTunes unter Windows) "
    "oder mit der App GarageBand.</p>";
constexpr std::string_view kAndroidSteps =
    "<ol><li>Tippen Sie auf „Als Klingelton laden (MP3)“; die Datei kommt in den Ordner „Download“.</li>"
    "<li>Legen Sie sie mit der App „Dateien“ in den Ordner „Ringtones“ des internen Speichers.</li>"
    "<li>Öffnen Sie Einstellungen › Ton &amp; Vibration › Klingelton (Samsung: Töne und Vibration › "
    "Klingelton).</li>"
    "<li>Wählen Sie das Lied aus der Liste oder fügen Sie es mit „Hinzufügen“ hinzu.</li></ol>";

std::string head(std::string_view title, std::string_view nonce) {
  std::string html =
      "<!DOCTYPE html><html lang=de><head><meta charset=utf-8>"
      "<meta name=viewport content=\"width=device-width,initial-scale=1\">"
      "<meta name=referrer content=no-referrer><title>";
  html += htmlEscape(title);
  html += "</title><style nonce=\"";
  html += nonce;
  html += "\">";
  html += kStyle;
  html += "</style></head><body>";
  return html;
}

std::string searchForm(std::string_view typed) {
  std::string html = "<form action=lieder method=get role=search><input id=q name=q type=search value=\"";
  html += htmlEscape(typed);
  html += "\" placeholder=\"";
  html += texts::kSearchPlaceholder;
  html += "\" aria-label=\"Lied suchen\" autocomplete=off><button type=submit>Suchen</button></form>";
  return html;
}

std::string button(std::string_view cls, const std::string& link, std::string_view text) {
  return "<a class=\"b " + std::string(cls) + "\" href=\"" + htmlEscape(link) + "\" download>" + std::string(text) +
         "</a>";
}

}  // namespace

PhoneKind phoneKindFromUserAgent(std::string_view userAgent) {
  for (std::string_view apple : {"iPhone", "iPad", "iPod"})
    if (userAgent.find(apple) != std::string_view::npos) return PhoneKind::IPhone;
  return PhoneKind::Other;
}

std::string lengthText(double seconds) {
  const long whole = std::lround(seconds);
  if (whole < 60) return std::to_string(whole) + (whole == 1 ? " Sekunde" : " Sekunden");
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld Minuten", whole / 60, whole % 60);
  return text;
}

std::string songPage(const SongPageContent& song, PhoneKind phone, std::string_view nonce) {
  const bool iPhone = phone == PhoneKind::IPhone;
  std::string html = head(song.caption, nonce);
  html += "<h1>" + htmlEscape(song.caption) + "</h1>";
  html += "<p class=info>Sound: " + htmlEscape(song.soundName) + "<br>Länge: " + lengthText(song.seconds) + "</p>";
  if (iPhone) {
    html += button("p", song.m4rLink, texts::kPrimaryIPhone);
    html += button("s", song.mp3Link, texts::kPrimaryOther);
  } else {
    html += button("p", song.mp3Link, texts::kPrimaryOther);
    html += button("s", song.m4rLink, texts::kPrimaryIPhone);
  }
  html += iPhone ? "<h2>So wird es Ihr Klingelton (iPhone)</h2>" : "<h2>So wird es Ihr Klingelton (Android)</h2>";
  html += iPhone ? kIPhoneSteps : kAndroidSteps;
  html += "<h2>" + std::string(texts::kMoreSongs) + "</h2>";
  html += "<p class=info>Jedes Lied mit demselben Sound, in der Originaltonart und im eigenen Tempo.</p>";
  html += searchForm({});
  html += "<p><a href=lieder>Alle Lieder beider Gesangbücher</a></p></body></html>";
  return html;
}

std::string songListItems(const std::vector<SongEntry>& songs) {
  if (songs.empty()) return "<li>Kein Lied gefunden.</li>";
  std::string html;
  for (const SongEntry& song : songs)
    html += "<li><a href=\"" + songId(song.hymnal, song.key) + "\">" + htmlEscape(song.caption) + "</a></li>";
  return html;
}

std::string songListPage(std::string_view typed, const std::vector<SongEntry>& songs, std::string_view nonce) {
  std::string html = head(texts::kMoreSongs, nonce);
  html += "<h1>" + std::string(texts::kMoreSongs) + "</h1>";
  html += searchForm(typed);
  html += "<ul id=liste>" + songListItems(songs) + "</ul>";
  html += "<script nonce=\"" + std::string(nonce) + "\">" + std::string(kSearchScript) + "</script></body></html>";
  return html;
}

std::string messagePage(std::string_view heading, std::string_view text, std::string_view nonce) {
  return head(heading, nonce) + "<h1>" + htmlEscape(heading) + "</h1><p>" + htmlEscape(text) + "</p></body></html>";
}

}  // namespace korvalin::phone
