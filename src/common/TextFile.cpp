#include "TextFile.h"

#include "PlatformTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The reason in the session's language (the platform's texts).
EInOutError ioError(int e, const QString& path = QString()) {
  return EInOutError(platformTexts().IoMessage(e, path), e);
}

EInOutError notOpen() {
  const PlatformTexts& t = platformTexts();
  return EInOutError(t.IoError.arg(103).arg(t.IoNotOpen), 103);
}

}  // namespace

void ThrowNotOpen() { throw notOpen(); }

TextFile::~TextFile() {
  if (f_) std::fclose(f_);
  if (!tempPath_.isEmpty()) ::unlink(QFile::encodeName(tempPath_).constData());
}

void TextFile::open(const QString& path, const char* mode) {
  Close();
  f_ = std::fopen(path.toLocal8Bit().constData(), mode);
  if (!f_) {
    int e = errno;
    throw ioError(e, path);
  }
  path_ = path;
  len_ = 0;
}

void TextFile::Rewrite(const QString& path) { open(path, "wb"); }
void TextFile::Append(const QString& path) { open(path, "ab"); }

void TextFile::Create(const QString& path) {
  Close();
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) throw ioError(errno, path);
  f_ = ::fdopen(fd, "wb");
  path_ = path;
  len_ = 0;
}

namespace {
// The file a path names, its symbolic links followed (the last one may lead to no file yet); a
// loop of links, or more than 40, names none.
QString linkTarget(const QString& path) {
  QFileInfo info(QFileInfo(path).absoluteFilePath());
  for (int hops = 0; info.isSymLink(); ++hops) {
    if (hops == 40) throw ioError(ELOOP, path);
    info = QFileInfo(info.symLinkTarget());
  }
  return info.absoluteFilePath();
}

// A name ".name.XXXXXX" beside the target, with XXXXXX letters and digits drawn at random.
QByteArray temporaryName(const QFileInfo& target) {
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray name = QFile::encodeName(target.absoluteDir().filePath(QStringLiteral(".%1.").arg(target.fileName())));
  for (int i = 0; i < 6; ++i) name += kLetras[QRandomGenerator::global()->bounded(62)];
  return name;
}

// Removes the temporaries ".name.XXXXXX" of a target left by runs that were killed: only files
// of that exact pattern, owned by this user and not written to for ageSeconds.
void removeStaleTemporaries(const QString& target, int ageSeconds) {
  const QFileInfo t(target);
  const QString prefix = QLatin1Char('.') + t.fileName() + QLatin1Char('.');
  const QDir dir = t.absoluteDir();
  const time_t limit = ::time(nullptr) - ageSeconds;
  const QStringList names =
      dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QString suffix = name.mid(prefix.size());
    if (!std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; }))
      continue;
    const QByteArray file = QFile::encodeName(dir.filePath(name));
    struct stat st {};
    if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (st.st_mtime > limit) continue;
    ::unlink(file.constData());
  }
}

// The mode a new file gets: what the process's umask leaves of rw for everyone.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The rename is on disk once the folder that holds it is.
int syncFolder(const QString& file) {
  const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  int e = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return e == EINVAL || e == EROFS ? 0 : e;  // folders that take no sync
}
}  // namespace

void TextFile::RewriteAtomic(const QString& path) {
  Close();
  const QString target = linkTarget(path);
  const QByteArray targetName = QFile::encodeName(target);
  const QFileInfo info(target);
  struct stat st {};
  const bool exists = ::stat(targetName.constData(), &st) == 0;
  // a file no one may write is not replaced in silence
  if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(targetName.constData(), W_OK) != 0))
    throw ioError(EACCES, platformTexts().IoReadOnly.arg(path));
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  removeStaleTemporaries(target, kStaleAge);
  // the file keeps the mode of the one it replaces
  const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode();
  // an unnamed file, given its name at the commit: a run killed before leaves nothing behind
  int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  tempPath_.clear();
  if (fd < 0 && errno != EACCES && errno != EPERM && errno != EROFS) {  // a file system without unnamed files
    QByteArray tmpl = QFile::encodeName(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    fd = ::mkstemp(tmpl.data());
    if (fd >= 0) tempPath_ = QFile::decodeName(tmpl);
  }
  if (fd < 0) {
    const int e = errno;
    if (e == EACCES || e == EPERM || e == EROFS)  // the folder takes no new file beside the target
      throw ioError(e, platformTexts().IoFolderNotWritable.arg(path, info.absolutePath()));
    throw ioError(e, path);
  }
  ::fchmod(fd, mode);
  f_ = ::fdopen(fd, "wb");
  path_ = path;
  target_ = target;
  atomic_ = true;
  len_ = 0;
  written_ = sent_ = 0;
}

void TextFile::Commit() {
  if (!f_ || !atomic_) throw notOpen();
  flush();
  int r = std::fflush(f_);
  if (r == 0) r = ::fsync(::fileno(f_));
  int e = r ? errno : 0;
  if (!e && tempPath_.isEmpty()) {  // the unnamed file takes a name beside the target, then its place
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(::fileno(f_));
    for (int i = 0; i < 100; ++i) {
      const QByteArray name = temporaryName(QFileInfo(target_));
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
        tempPath_ = QFile::decodeName(name);
        break;
      }
      if (errno != EEXIST) {
        e = errno;
        break;
      }
    }
    if (!e && tempPath_.isEmpty()) e = EEXIST;
  }
  if (std::fclose(f_) != 0 && !e) e = errno;
  f_ = nullptr;
  atomic_ = false;
  const QByteArray tmp = QFile::encodeName(tempPath_);
  if (!e && std::rename(tmp.constData(), QFile::encodeName(target_).constData()) != 0) e = errno;
  if (e) {
    if (!tempPath_.isEmpty()) ::unlink(tmp.constData());
    tempPath_.clear();
    throw ioError(e, path_);
  }
  tempPath_.clear();
  if (const int d = syncFolder(target_)) throw ioError(d, path_);
}

void TextFile::Close() {
  if (!f_) return;
  if (atomic_) {  // an atomic file not committed is dropped
    std::fclose(f_);
    f_ = nullptr;
    if (!tempPath_.isEmpty()) ::unlink(QFile::encodeName(tempPath_).constData());
    tempPath_.clear();
    atomic_ = false;
    len_ = 0;
    return;
  }
  int e = 0;
  try {
    flush();
  } catch (const EInOutError& err) {
    e = err.ErrorCode;
  }
  int r = std::fclose(f_);
  f_ = nullptr;
  if (!e && r != 0) e = errno;
  if (e) throw ioError(e);
}

void TextFile::flush() {
  if (!f_) throw notOpen();
  if (len_ == 0) return;
  const size_t n = len_;
  len_ = 0;
  if (std::fwrite(buf_.get(), 1, n, f_) != n) throw ioError(errno);
  writeBack(n);
}

void TextFile::writeThrough(const char* bytes, size_t n) {
  if (!f_) throw notOpen();
  if (std::fwrite(bytes, 1, n, f_) != n) throw ioError(errno);
  writeBack(n);
}

// An atomic file goes to the disk while it is written, some megabytes at a time, so that the sync
// of its commit waits for its last part only (a hint: the commit's sync reports any error).
void TextFile::writeBack(size_t n) {
  if (!atomic_) return;
  written_ += off_t(n);
  constexpr off_t kPasso = off_t(8) << 20;
  if (written_ - sent_ < kPasso || std::fflush(f_) != 0) return;
  ::sync_file_range(::fileno(f_), sent_, written_ - sent_, SYNC_FILE_RANGE_WRITE);
  sent_ = written_;
}

void TextFile::putText(const QChar* p, qsizetype n) {
  while (n > 0) {
    if (len_ == kBuffer) flush();
    const qsizetype k = std::min<qsizetype>(n, qsizetype(kBuffer - len_));
    char* out = buf_.get() + len_;
    const char16_t* in = reinterpret_cast<const char16_t*>(p);
    char16_t todos = 0;
    for (qsizetype i = 0; i < k; ++i) {  // the plain-ASCII pass the compiler vectorises
      todos |= in[i];
      out[i] = char(in[i]);
    }
    if (todos >= 0x80)
      for (qsizetype i = 0; i < k; ++i) {
        const char16_t u = in[i];
        out[i] = windows1252Byte(u);
      }
    len_ += size_t(k);
    p += k;
    n -= k;
  }
}

void TextFile::Write(const QString& text) {
  if (!f_) throw notOpen();
  if (needsComposing(text.constData(), text.size())) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    putText(composed.constData(), composed.size());
    return;
  }
  putText(text.constData(), text.size());
}

void TextFile::WriteLn(const QString& text) {
  Write(text);
  NewLine();
}

bool TextFile::WriteAsciiField(const char* text, size_t n, bool trim, bool clean, char separator, int maxChars) {
  if (!f_) throw notOpen();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t b = 0, e = n;
  if (trim) {  // blanks and control characters are ASCII: what is trimmed needs no check
    while (b < e && p[b] <= 32) ++b;
    while (e > b && p[e - 1] <= 32) --e;
  }
  if (e - b > kBuffer - len_) flush();
  if (e - b > kBuffer) return false;
  // copied while checked; the copy counts only when every byte is plain ASCII and clean
  char* out = buf_.get() + len_;
  unsigned char todos = 0;
  if (clean) {
    const unsigned char sep = static_cast<unsigned char>(separator);
    unsigned char sujo = 0;
    for (size_t i = b; i < e; ++i) {
      const unsigned char c = p[i];
      todos |= c;
      sujo |= static_cast<unsigned char>((c == '\r') | (c == '\n') | (c == sep));
      out[i - b] = char(c);
    }
    if (sujo) return false;
  } else {
    for (size_t i = b; i < e; ++i) {
      todos |= p[i];
      out[i - b] = char(p[i]);
    }
  }
  if (todos >= 0x80) return false;
  if (maxChars >= 0 && e - b > size_t(maxChars)) {
    e = b + size_t(maxChars);
    if (trim)
      while (e > b && p[e - 1] <= 32) --e;
  }
  len_ += e - b;
  return true;
}

void TextFile::WriteField(const QString& text, bool trim, bool clean, QChar separator, int maxChars) {
  if (!f_) throw notOpen();
  // composed before it is cut, so that a letter and its accents count as one character
  QString composed;
  if (needsComposing(text.constData(), text.size())) composed = text.normalized(QString::NormalizationForm_C);
  const QString& source = composed.isNull() ? text : composed;
  const QChar* p = source.constData();
  qsizetype b = 0, e = source.size();
  if (trim) {
    while (b < e && p[b].unicode() <= 32) ++b;
    while (e > b && p[e - 1].unicode() <= 32) --e;
  }
  bool dirty = false;
  if (clean) {
    const char16_t* in = reinterpret_cast<const char16_t*>(p);
    const char16_t sep = separator.unicode();
    for (qsizetype i = b; i < e; ++i) dirty |= (in[i] == u'\r') | (in[i] == u'\n') | (in[i] == sep);
  }
  if (!dirty) {
    if (maxChars >= 0 && e - b > maxChars) {
      e = b + maxChars;
      if (trim)
        while (e > b && p[e - 1].unicode() <= 32) --e;
    }
    putText(p + b, e - b);
    return;
  }
  QString t;
  t.reserve(e - b);
  for (qsizetype i = b; i < e; ++i) {
    const QChar c = p[i];
    if (c == QChar('\r') && i + 1 < e && p[i + 1] == QChar('\n')) {
      t += QChar(' ');
      ++i;
    } else if (c == QChar('\r') || c == QChar('\n') || c == separator) {
      t += QChar(' ');
    } else {
      t += c;
    }
  }
  if (maxChars >= 0 && t.size() > maxChars) t.truncate(maxChars);
  if (trim) t = t.trimmed();
  putText(t.constData(), t.size());
}
