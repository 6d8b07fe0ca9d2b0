#pragma once
// A text file written in Windows-1252, lines ended by CR LF, every write checked.
// Writes go through a buffer; a failing write raises the input/output error when the buffer
// reaches the disk (at the latest on Close). A file opened with RewriteAtomic is written beside
// the target and takes its place only on Commit; dropped or failed, it leaves the target as it was.

#include "Windows1252.h"

#include <QString>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <memory>

// Input/output error of a text file.
class EInOutError : public std::runtime_error {
 public:
  EInOutError(const QString& message, int code) : std::runtime_error(message.toStdString()), ErrorCode(code) {}
  int ErrorCode;
};

// The error of a write to a file that is not open (code 103).
[[noreturn]] void ThrowNotOpen();

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void Rewrite(const QString& path);  // creates or empties the file
  void Append(const QString& path);
  void Create(const QString& path);  // a new file: refused when anything, a link too, has the name
  // A file written unnamed in the folder of path (of the file a symbolic link at path leads
  // to); Commit names it ".name.XXXXXX" beside that file and puts it in its place with the mode
  // the file had, and makes the rename durable. A run killed before leaves nothing behind. Where
  // the file system has no unnamed files it is written under that name from the start. The
  // temporaries of that name a killed run left and nothing has written to for kStaleAge seconds
  // are removed first. A read-only file, a loop of links or a folder that takes no new file is
  // an error, and the file stays as it was.
  void RewriteAtomic(const QString& path);
  void Commit();
  static constexpr int kStaleAge = 3600;
  void Close();  // for an atomic file: drops it, the target stays as it was
  bool IsOpen() const { return f_ != nullptr; }
  const QString& Path() const { return path_; }

  void Write(const QString& text);
  void WriteLn(const QString& text = QString());

  // Field writing of the register lines.
  // the bytes as they stand
  void WriteBytes(const char* bytes, size_t n) {
    if (n > kBuffer - len_) flush();
    if (n > kBuffer) return writeThrough(bytes, n);
    std::memcpy(buf_.get() + len_, bytes, n);
    len_ += n;
  }
  void WriteByte(char c) {
    if (len_ == kBuffer) flush();
    buf_[len_++] = c;
  }
  void WriteBytes(const QByteArray& b) { WriteBytes(b.constData(), size_t(b.size())); }
  // One field's text: trimmed of blanks and control characters at both ends when trim; when
  // clean, a CR LF pair, a CR, a LF or the separator inside becomes one blank; cut to maxChars
  // characters when maxChars >= 0.
  void WriteField(const QString& text, bool trim, bool clean = false, QChar separator = QChar('|'), int maxChars = -1);
  // The same for a text known as bytes: false, writing nothing, unless every byte is plain
  // ASCII and, when clean, none needs cleaning (the caller then writes the text itself).
  bool WriteAsciiField(const char* text, size_t n, bool trim, bool clean, char separator, int maxChars);
  void NewLine() { WriteBytes("\r\n", 2); }
  // Room for a line written in place: at least n free bytes (n <= 64 KiB) at the returned
  // address, of which Advance(k) keeps the first k; written and not kept, they count for nothing.
  char* Reserve(size_t n, size_t& room) {
    if (!f_) ThrowNotOpen();
    if (n > kBuffer - len_) flush();
    room = kBuffer - len_;
    return buf_.get() + len_;
  }
  void Advance(size_t n) { len_ += n; }

 private:
  static constexpr size_t kBuffer = 1 << 16;
  void open(const QString& path, const char* mode);
  void flush();
  void writeThrough(const char* bytes, size_t n);
  void putText(const QChar* p, qsizetype n);
  void writeBack(size_t n);
  std::FILE* f_ = nullptr;
  QString path_;
  bool atomic_ = false;  // an atomic file until it is committed or dropped
  QString tempPath_;     // its name beside the target, once it has one
  QString target_;       // the file an atomic file replaces (path_, its links followed)
  std::unique_ptr<char[]> buf_{new char[kBuffer]};
  size_t len_ = 0;
  off_t written_ = 0, sent_ = 0;  // an atomic file's bytes written, and those sent to the disk
};
