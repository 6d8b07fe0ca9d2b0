#include "Windows1252.h"

namespace {
// Characters of the bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char windows1252Byte(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] && kHigh[i] == u) return char(0x80 + i);
  return '?';
}

bool needsComposing(const QChar* text, qsizetype n) {
  const char16_t* in = reinterpret_cast<const char16_t*>(text);
  char16_t todos = 0;
  for (qsizetype i = 0; i < n; ++i) todos |= in[i];  // the quick pass: nothing from U+0100 on
  if (todos < 0x100) return false;
  for (qsizetype i = 0; i < n; ++i)
    if (in[i] >= 0x300) return true;
  return false;
}

QByteArray toWindows1252(const QString& text) {
  const QString composed =
      needsComposing(text.constData(), text.size()) ? text.normalized(QString::NormalizationForm_C) : text;
  QByteArray out;
  out.reserve(composed.size());
  for (QChar c : composed) out += windows1252Byte(c.unicode());
  return out;
}

QString fromWindows1252(const QByteArray& bytes, qsizetype* invalidAt) {
  if (invalidAt) *invalidAt = -1;
  QString s(bytes.size(), Qt::Uninitialized);
  QChar* out = s.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const uchar b = uchar(bytes[i]);
    char16_t c = b;
    if (b >= 0x80 && b <= 0x9F) {
      if (kHigh[b - 0x80])
        c = kHigh[b - 0x80];
      else if (invalidAt && *invalidAt < 0)
        *invalidAt = i;
    }
    *out++ = QChar(c);
  }
  return s;
}
