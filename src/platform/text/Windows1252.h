#pragma once
// The Windows-1252 code page of the files the module writes and reads.

#include <QByteArray>
#include <QString>

// Bytes of a text; characters the code page lacks become '?'.
QByteArray toWindows1252(const QString& text);
// Text of bytes. The five bytes the code page leaves undefined are kept as the characters of
// the same number; when invalidAt is given it receives the position of the first of them,
// or -1.
QString fromWindows1252(const QByteArray& bytes, qsizetype* invalidAt = nullptr);
