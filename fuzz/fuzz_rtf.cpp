// The rich texts (help, information pages, pasted "text/rtf"): read into a
// document and take its plain text. No layout, so no application object is needed.
#include <QByteArrayView>
#include <QString>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "app/rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTextDocument document;
  korvalin::rtf::readRtfInto(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                             document);
  (void)document.toPlainText();
  return 0;
}
