#pragma once
// A text file written in Windows-1252, lines ended by CR LF, every write checked.

#include "Windows1252.h"

#include <QString>
#include <cstdio>
#include <stdexcept>

// Input/output error of a text file.
class EInOutError : public std::runtime_error {
public:
    EInOutError(const QString& message, int code) : std::runtime_error(message.toStdString()), ErrorCode(code) {}
    int ErrorCode;
};

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void Rewrite(const QString& path);  // creates or empties the file
    void Append(const QString& path);
    void Close();
    bool IsOpen() const { return f_ != nullptr; }
    const QString& Path() const { return path_; }

    void Write(const QString& text);
    void WriteLn(const QString& text = QString());

private:
    void open(const QString& path, const char* mode);
    std::FILE* f_ = nullptr;
    QString path_;
};
