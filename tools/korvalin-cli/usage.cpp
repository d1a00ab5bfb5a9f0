#include "usage.h"

namespace korvalin::cli {

std::string_view usageText() {
  return "Aufruf:\n"
         "  korvalin-cli [--data DATEI] list eg|kg [--sort number|title]\n"
         "  korvalin-cli [--data DATEI] find WÖRTER [--hymnal eg|kg]\n"
         "  korvalin-cli [--data DATEI] export eg|kg LIED [--mode poly|mono]\n"
         "               [--sound MELODIE,BEGLEITUNG,LAUTSTÄRKE] [--transpose N] [--speed N]\n"
         "               [--format mid|mp3|ogg|opus|m4r|wav|flac] [--length ringtone|full] [-o DATEI]\n"
         "  korvalin-cli [--data DATEI] export eg|kg --all --out-dir ORDNER [--jobs N]\n"
         "               [weitere Export-Optionen]\n"
         "  korvalin-cli build-data --songs ORDNER --hilfe HILFE.rtf --info INFO.rtf -o Korvalin.dat\n"
         "  korvalin-cli check-song DATEI.abc\n"
         "  korvalin-cli --help\n"
         "\n"
         "list      zeigt je Eintrag der Liedliste den Schlüssel, einen Tabulator und den Text.\n"
         "find      zeigt die Lieder, deren Nummer mit der getippten Zahl beginnt oder deren\n"
         "          Titel jedes Wort enthält (Groß/klein, ä/ae/a, ß/ss und Satzzeichen egal).\n"
         "export    schreibt das Lied als MIDI-Datei, genau wie Vorspielen und Speichern,\n"
         "          oder als Klingelton-Audiodatei (MP3, OGG, Opus, iPhone-M4R, WAV, FLAC).\n"
         "build-data  baut Korvalin.dat aus den Liedquellen (ABC) und den beiden RTF-Texten.\n"
         "check-song  liest eine Liedquelle und zeigt die Ereignisse von Melodie und Begleitung.\n"
         "LIED      die Liednummer wie in der Liste (z. B. 362) oder key:K für den Schlüssel K.\n"
         "\n"
         "Vorgaben: --mode poly (Melodie und Begleitung), --sound 19,19,100 (Programme und\n"
         "Lautstärke je 0 bis 127), --transpose 0 (-11 bis 11), --speed wie im Lied (50 bis 170).\n"
         "--format: ohne Angabe nach der Endung von -o, sonst mid. --length ringtone: bis\n"
         "höchstens 30 Sekunden, wo alle Stimmen schweigen, ausgeblendet, -10 LUFS;\n"
         "full: das ganze Lied, -14 LUFS. Spitzen höchstens -1 dBTP.\n"
         "--all exportiert N Lieder zugleich (--jobs, ohne Angabe so viele wie Prozessorkerne).\n"
         "Ohne -o heißt die Datei \"p \" bzw. \"m \", die Liedbezeichnung und die Endung des Typs.\n"
         "--data: Korvalin.dat neben dem Programm, sonst korvalin/Korvalin.dat in den\n"
         "Datenordnern (XDG_DATA_HOME, XDG_DATA_DIRS), meist /usr/share/korvalin/Korvalin.dat.\n"
         "\n"
         "Rückgabewerte: 0 fertig, 1 Datei nicht schreibbar, 2 falscher Aufruf,\n"
         "3 Datendatei fehlt oder ist beschädigt, 4 kein solches Lied (find: keines\n"
         "gefunden), 5 MIDI- oder Audiodatei nicht erstellbar, 6 kein SoundFont für\n"
         "Audiodateien (Paket fluid-soundfont-gm).\n";
}

}  // namespace korvalin::cli
