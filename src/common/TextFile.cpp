#include "TextFile.h"

#include <cerrno>
#include <cstring>

namespace {
// Code points of the bytes 0x80 to 0x9F in Windows-1252 (0 where the byte is unassigned).
const char16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                            0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] && kHigh[i] == u) { b = char(0x80 + i); break; }
        out += b;
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char ch : bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80]) s += QChar(kHigh[b - 0x80]);
        else s += QChar(b);
    }
    return s;
}

TextFile::~TextFile() {
    if (f_) std::fclose(f_);
}

void TextFile::open(const QString& path, const char* mode) {
    Close();
    f_ = std::fopen(path.toLocal8Bit().constData(), mode);
    if (!f_) {
        int e = errno;
        throw EInOutError(QStringLiteral("I/O error %1: %2 (%3)").arg(e).arg(QString::fromLocal8Bit(std::strerror(e)), path), e);
    }
    path_ = path;
}

void TextFile::Rewrite(const QString& path) { open(path, "wb"); }
void TextFile::Append(const QString& path) { open(path, "ab"); }

void TextFile::Close() {
    if (!f_) return;
    int r = std::fclose(f_);
    f_ = nullptr;
    if (r != 0) {
        int e = errno;
        throw EInOutError(QStringLiteral("I/O error %1: %2").arg(e).arg(QString::fromLocal8Bit(std::strerror(e))), e);
    }
}

void TextFile::Write(const QString& text) {
    if (!f_) throw EInOutError(QStringLiteral("I/O error 103: file not open"), 103);
    QByteArray b = toWindows1252(text);
    if (!b.isEmpty() && std::fwrite(b.constData(), 1, size_t(b.size()), f_) != size_t(b.size())) {
        int e = errno;
        throw EInOutError(QStringLiteral("I/O error %1: %2").arg(e).arg(QString::fromLocal8Bit(std::strerror(e))), e);
    }
}

void TextFile::WriteLn(const QString& text) { Write(text + QStringLiteral("\r\n")); }
