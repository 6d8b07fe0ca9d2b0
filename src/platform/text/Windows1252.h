#pragma once
// The Windows-1252 code page of the files the module writes and reads.

#include <QByteArray>
#include <QString>

// Bytes of a text, composed first (Unicode NFC) so that a letter written as a base letter and
// combining marks takes its one-byte form; characters the code page lacks become '?'.
QByteArray toWindows1252(const QString& text);
// The byte of one character of a composed text: '?' when the code page lacks it.
char windows1252Byte(char16_t c);
// Whether a text needs composing before it is mapped: it holds a character from U+0300 on
// (combining marks, and the other scripts whose letters compose); plain Latin text never does.
bool needsComposing(const QChar* text, qsizetype n);
// Text of bytes. The five bytes the code page leaves undefined are kept as the characters of
// the same number; when invalidAt is given it receives the position of the first of them,
// or -1.
QString fromWindows1252(const QByteArray& bytes, qsizetype* invalidAt = nullptr);
