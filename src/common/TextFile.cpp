#include "TextFile.h"

#include <cerrno>
#include <cstring>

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
