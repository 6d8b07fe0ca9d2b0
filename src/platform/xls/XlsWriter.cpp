// .xls: a BIFF8 workbook stream inside a compound file.
#include "Workbook.h"

#include "Application.h"
#include "PlatformTexts.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cstring>

namespace {

constexpr int kMaxRecordData = 8224;
constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
constexpr int kMaxCellChars = 32767;

// Extended formats: 0..14 style, 15 default cell, 16 date, 17 date and time.
constexpr quint16 kXfGeneral = 15, kXfDate = 16, kXfDateTime = 17;
constexpr quint16 kFmtDate = 164, kFmtDateTime = 165;

struct Bytes {
  QByteArray b;
  void u8(quint8 v) { b.append(char(v)); }
  void u16(quint16 v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(quint32 v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void f64(double v) {
    quint64 x;
    std::memcpy(&x, &v, 8);
    u32(quint32(x & 0xFFFFFFFFu));
    u32(quint32(x >> 32));
  }
  void utf16(const QString& s) {
    for (QChar c : s) u16(c.unicode());
  }
  int size() const { return int(b.size()); }
};

void record(Bytes& out, quint16 id, const QByteArray& data) {
  out.u16(id);
  out.u16(quint16(data.size()));
  out.b.append(data);
}

QByteArray bof(quint16 type) {
  Bytes d;
  d.u16(0x0600);  // BIFF8
  d.u16(type);    // 0x0005 workbook globals, 0x0010 worksheet
  d.u16(0x0DBB);  // build
  d.u16(0x07CC);  // year
  d.u32(0);       // file history
  d.u32(0x0006);  // lowest version
  return d.b;
}

QByteArray font() {
  Bytes d;
  d.u16(200);     // 10 pt in twentieths
  d.u16(0);       // attributes
  d.u16(0x7FFF);  // automatic colour
  d.u16(400);     // normal weight
  d.u16(0);       // no escapement
  d.u8(0);        // no underline
  d.u8(0);        // family
  d.u8(0);        // charset
  d.u8(0);
  const QByteArray name("Arial");
  d.u8(quint8(name.size()));
  d.u8(0);  // compressed characters
  d.b.append(name);
  return d.b;
}

QByteArray format(quint16 index, const QString& code) {
  Bytes d;
  d.u16(index);
  d.u16(quint16(code.size()));
  d.u8(1);
  d.utf16(code);
  return d.b;
}

QByteArray xf(bool style, quint16 fmt) {
  Bytes d;
  d.u16(0);                            // font 0
  d.u16(fmt);                          // number format
  d.u16(style ? 0xFFF5 : 0x0001);      // locked; style XF with no parent / cell XF of style 0
  d.u8(0x20);                          // bottom aligned
  d.u8(0);                             // no rotation
  d.u8(0);                             // no indent
  d.u8(style ? 0 : (fmt ? 0x04 : 0));  // the cell's own number format is used
  d.u32(0);                            // no borders
  d.u32(0);
  d.u16(0x20C0);  // default pattern colours
  return d.b;
}

// Strings of the workbook, kept once each.
struct StringTable {
  QStringList strings;
  QHash<QString, quint32> index;
  quint32 total = 0;
  quint32 add(const QString& s) {
    ++total;
    auto it = index.find(s);
    if (it != index.end()) return *it;
    const quint32 i = quint32(strings.size());
    strings << s;
    index.insert(s, i);
    return i;
  }
};

// SST with CONTINUE records as needed, and the EXTSST that indexes it. out is the workbook
// stream from its start, so its size is the stream position.
void writeStrings(Bytes& out, const StringTable& sst) {
  const int unique = int(sst.strings.size());
  const int perBucket = std::max(8, (unique + 127) / 128);
  struct Bucket {
    quint32 pos;
    quint16 offset;
  };
  QVector<Bucket> buckets;

  QByteArray cur;
  bool first = true;
  int recordStart = out.size();
  auto flush = [&] {
    record(out, first ? 0x00FC : 0x003C, cur);
    first = false;
    cur.clear();
    recordStart = out.size();
  };
  auto put16 = [&](quint16 v) {
    cur.append(char(v & 0xFF));
    cur.append(char(v >> 8));
  };
  auto put32 = [&](quint32 v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put32(sst.total);
  put32(quint32(unique));
  for (int i = 0; i < unique; ++i) {
    const QString& s = sst.strings[i];
    if (cur.size() + 3 + 2 > kMaxRecordData) flush();  // a string's header is never split
    if (i % perBucket == 0) buckets.push_back({quint32(recordStart + 4 + cur.size()), quint16(4 + cur.size())});
    // Latin-1 text goes one byte a character, anything else in UTF-16.
    const bool wide = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
    const int width = wide ? 2 : 1;
    put16(quint16(s.size()));
    cur.append(char(wide ? 0x01 : 0x00));
    for (QChar c : s) {
      if (cur.size() + width > kMaxRecordData) {
        flush();
        cur.append(char(wide ? 0x01 : 0x00));  // the string goes on in the next record
      }
      if (wide)
        put16(c.unicode());
      else
        cur.append(char(c.unicode()));
    }
  }
  flush();
  Bytes ext;
  ext.u16(quint16(perBucket));
  for (const auto& b : buckets) {
    ext.u32(b.pos);
    ext.u16(b.offset);
    ext.u16(0);
  }
  record(out, 0x00FF, ext.b);
}

QByteArray sheetStream(const Sheet& s, StringTable& sst, bool selected) {
  Bytes out;
  record(out, 0x0809, bof(0x0010));
  const int rows = s.RowCount(), cols = s.ColumnCount();
  if (rows > kMaxRows || cols > kMaxCols) throw Exception(platformTexts().XlsLimits.arg(s.Name));
  Bytes dim;
  dim.u32(0);
  dim.u32(quint32(rows));
  dim.u16(0);
  dim.u16(quint16(cols));
  dim.u16(0);
  record(out, 0x0200, dim.b);
  for (auto it = s.ColumnWidths.begin(); it != s.ColumnWidths.end(); ++it) {
    Bytes ci;
    ci.u16(quint16(it.key()));
    ci.u16(quint16(it.key()));
    ci.u16(quint16(std::clamp(it.value() * 256.0, 0.0, 65535.0)));
    ci.u16(kXfGeneral);
    ci.u16(0);
    ci.u16(0);
    record(out, 0x007D, ci.b);
  }
  Bytes win;
  win.u16(selected ? 0x06B6 : 0x00B6);
  win.u16(0);
  win.u16(0);
  win.u32(0x40);
  win.u16(0);
  win.u16(0);
  win.u32(0);
  record(out, 0x023E, win.b);
  for (const auto& [key, cell] : s.Cells()) {
    Bytes c;
    c.u16(quint16(key.first));
    c.u16(quint16(key.second));
    switch (cell.type) {
      case SheetCell::Text:
        c.u16(kXfGeneral);
        c.u32(sst.add(cell.text.left(kMaxCellChars)));
        record(out, 0x00FD, c.b);
        break;
      case SheetCell::Number:
      case SheetCell::Date:
      case SheetCell::DateTime:
        c.u16(cell.type == SheetCell::Number ? kXfGeneral : cell.type == SheetCell::Date ? kXfDate : kXfDateTime);
        c.f64(cell.number);
        record(out, 0x0203, c.b);
        break;
      case SheetCell::Empty:
        break;
    }
  }
  record(out, 0x000A, {});
  return out.b;
}

QByteArray workbookStream(const std::vector<Sheet>& sheets) {
  StringTable sst;
  std::vector<QByteArray> streams;
  for (size_t i = 0; i < sheets.size(); ++i) streams.push_back(sheetStream(sheets[i], sst, i == 0));

  Bytes g;
  record(g, 0x0809, bof(0x0005));
  {
    Bytes d;
    d.u16(1200);
    record(g, 0x0042, d.b);
  }  // UTF-16 code page
  {
    Bytes d;
    d.u16(0);
    d.u16(0);
    d.u16(0x3000);
    d.u16(0x2000);
    d.u16(0x0038);
    d.u16(0);
    d.u16(0);
    d.u16(1);
    d.u16(0x0258);
    record(g, 0x003D, d.b);
  }
  for (int i = 0; i < 4; ++i) record(g, 0x0031, font());
  record(g, 0x041E, format(kFmtDate, QStringLiteral("dd/mm/yyyy")));
  record(g, 0x041E, format(kFmtDateTime, QStringLiteral("dd/mm/yyyy hh:mm:ss")));
  for (int i = 0; i < 15; ++i) record(g, 0x00E0, xf(true, 0));
  record(g, 0x00E0, xf(false, 0));
  record(g, 0x00E0, xf(false, kFmtDate));
  record(g, 0x00E0, xf(false, kFmtDateTime));
  {
    Bytes d;
    d.u16(0x8000);
    d.u8(0);
    d.u8(0xFF);
    record(g, 0x0293, d.b);
  }  // Normal style
  std::vector<int> sheetPosFields;
  for (const Sheet& s : sheets) {
    Bytes d;
    sheetPosFields.push_back(g.size() + 4);
    d.u32(0);  // filled in below
    d.u16(0);  // visible worksheet
    const QString name = s.Name.left(31);
    d.u8(quint8(name.size()));
    d.u8(1);
    d.utf16(name);
    record(g, 0x0085, d.b);
  }
  writeStrings(g, sst);
  record(g, 0x000A, {});

  QByteArray all = g.b;
  for (size_t i = 0; i < streams.size(); ++i) {
    const quint32 pos = quint32(all.size());
    for (int k = 0; k < 4; ++k) all[sheetPosFields[i] + k] = char((pos >> (8 * k)) & 0xFF);
    all.append(streams[i]);
  }
  return all;
}

// ---- compound file (version 3, 512-byte sectors), one stream named "Workbook"

constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;

void dirEntry(Bytes& d, const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
  const int before = d.size();
  if (type == 0) {
    d.b.append(QByteArray(64 + 2 + 2, '\0'));
    d.u32(kFree);
    d.u32(kFree);
    d.u32(kFree);
    d.b.append(QByteArray(16 + 4 + 8 + 8 + 4 + 8, '\0'));
    return;
  }
  d.utf16(name);
  d.b.append(QByteArray(64 - name.size() * 2, '\0'));
  d.u16(quint16((name.size() + 1) * 2));
  d.u8(type);
  d.u8(1);       // black
  d.u32(kFree);  // left sibling
  d.u32(kFree);  // right sibling
  d.u32(child);
  d.b.append(QByteArray(16 + 4 + 8 + 8, '\0'));
  d.u32(start);
  d.u32(size);
  d.u32(0);
  Q_ASSERT(d.size() - before == 128);
}

QByteArray compoundFile(QByteArray stream) {
  // Streams under 4096 bytes would go to the mini stream: keep this one above it.
  if (stream.size() < 4096) stream.append(QByteArray(4096 - stream.size(), '\0'));
  const quint32 dataSectors = quint32((stream.size() + 511) / 512);
  quint32 fat = 1, difat = 0;
  for (;;) {
    const quint32 total = dataSectors + 1 + fat + difat;
    const quint32 needFat = (total + 127) / 128;
    const quint32 needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
    if (needFat == fat && needDifat == difat) break;
    fat = needFat;
    difat = needDifat;
  }
  const quint32 dirSector = dataSectors;
  const quint32 firstFat = dirSector + 1;
  const quint32 firstDifat = firstFat + fat;
  const quint32 total = firstDifat + difat;

  std::vector<quint32> table(size_t(fat) * 128, kFree);
  for (quint32 i = 0; i < dataSectors; ++i) table[i] = i + 1 < dataSectors ? i + 1 : kEnd;
  table[dirSector] = kEnd;
  for (quint32 i = 0; i < fat; ++i) table[firstFat + i] = kFatSect;
  for (quint32 i = 0; i < difat; ++i) table[firstDifat + i] = kDifSect;

  Bytes h;
  h.b.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
  h.b.append(QByteArray(16, '\0'));
  h.u16(0x003E);
  h.u16(0x0003);
  h.u16(0xFFFE);
  h.u16(9);
  h.u16(6);
  h.b.append(QByteArray(6, '\0'));
  h.u32(0);  // directory sectors (version 3: 0)
  h.u32(fat);
  h.u32(dirSector);
  h.u32(0);
  h.u32(4096);
  h.u32(kEnd);  // no mini FAT
  h.u32(0);
  h.u32(difat ? firstDifat : kEnd);
  h.u32(difat);
  for (quint32 i = 0; i < 109; ++i) h.u32(i < fat ? firstFat + i : kFree);
  Q_ASSERT(h.size() == 512);

  Bytes body;
  body.b = stream;
  body.b.append(QByteArray(int(dataSectors * 512) - stream.size(), '\0'));
  Bytes dir;
  dirEntry(dir, QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
  dirEntry(dir, QStringLiteral("Workbook"), 2, kFree, 0, quint32(stream.size()));
  dirEntry(dir, {}, 0, 0, 0, 0);
  dirEntry(dir, {}, 0, 0, 0, 0);
  body.b.append(dir.b);
  for (quint32 v : table) body.u32(v);
  for (quint32 i = 0; i < difat; ++i) {
    for (quint32 k = 0; k < 127; ++k) {
      const quint32 n = 109 + i * 127 + k;
      body.u32(n < fat ? firstFat + n : kFree);
    }
    body.u32(i + 1 < difat ? firstDifat + i + 1 : kEnd);
  }
  Q_ASSERT(quint32(body.size()) == total * 512);
  return h.b + body.b;
}

}  // namespace

QByteArray Workbook::XlsBytes() const {
  std::vector<Sheet> sheets = Sheets;
  if (sheets.empty()) sheets.emplace_back(QStringLiteral("Sheet1"));
  return compoundFile(workbookStream(sheets));
}

void Workbook::SaveXls(const QString& path) const {
  const QByteArray bytes = XlsBytes();
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    throw Exception(platformTexts().FileNotWritten.arg(path, f.errorString()));
}
