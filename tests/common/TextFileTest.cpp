// Files written beside their target and put in its place: the target's mode, symbolic links,
// and the temporaries a killed run leaves behind.
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
mode_t modeOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}
void age(const QString& path, int seconds) {
  const struct utimbuf t { time(nullptr) - seconds, time(nullptr) - seconds };
  ::utime(QFile::encodeName(path).constData(), &t);
}
void writeAtomic(const QString& path, const QString& line) {
  TextFile f;
  f.RewriteAtomic(path);
  f.WriteLn(line);
  f.Commit();
}
// The hidden names in a folder.
QStringList hidden(const QString& dir) {
  return QDir(dir)
      .entryList(QDir::Files | QDir::Hidden | QDir::System)
      .filter(QRegularExpression(QStringLiteral("^\\.")));
}
}  // namespace

TEST(AtomicTextFile, KeepsTheModeOfTheFileItReplaces) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("efd.txt"));
  for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0644)}) {
    QFile::remove(path);
    writeAll(path, "antigo\r\n");
    ::chmod(QFile::encodeName(path).constData(), mode);
    writeAtomic(path, QStringLiteral("novo"));
    EXPECT_EQ(readAll(path), "novo\r\n") << std::oct << mode;
    EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
  }
  // a new file takes the mode the process's umask gives
  const mode_t before = ::umask(027);
  QFile::remove(path);
  writeAtomic(path, QStringLiteral("novo"));
  ::umask(before);
  EXPECT_EQ(modeOf(path), mode_t(0640));
  EXPECT_TRUE(hidden(dir.path()).isEmpty()) << hidden(dir.path()).join(' ').toStdString();
}

TEST(AtomicTextFile, WritesThroughASymbolicLink) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("real"));
  const QString real = dir.filePath(QStringLiteral("real/efd.txt"));
  const QString link = dir.filePath(QStringLiteral("efd.txt"));
  const QString dangling = dir.filePath(QStringLiteral("novo.txt"));
  writeAll(real, "antigo\r\n");
  ::chmod(QFile::encodeName(real).constData(), 0640);
  ASSERT_TRUE(QFile::link(real, link));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real/novo.txt")), dangling));
  writeAtomic(link, QStringLiteral("pelo link"));
  writeAtomic(dangling, QStringLiteral("arquivo novo"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(QFileInfo(dangling).isSymLink());
  EXPECT_EQ(readAll(real), "pelo link\r\n");
  EXPECT_EQ(modeOf(real), mode_t(0640));
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("real/novo.txt"))), "arquivo novo\r\n");
  EXPECT_TRUE(hidden(dir.path()).isEmpty());
  EXPECT_TRUE(hidden(dir.filePath(QStringLiteral("real"))).isEmpty());
}

// What cannot be replaced is refused and stays as it was: a read-only file, a loop of links, a
// folder that takes no new file.
TEST(AtomicTextFile, RefusesWhatItMayNotReplace) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("efd.txt"));
  writeAll(path, "antigo\r\n");
  ::chmod(QFile::encodeName(path).constData(), 0444);
  const auto falha = [](const QString& alvo) {
    try {
      writeAtomic(alvo, QStringLiteral("novo"));
    } catch (const EInOutError& e) {
      return QString::fromStdString(e.what());
    }
    return QString();
  };
  EXPECT_EQ(falha(path), QStringLiteral("I/O error 13: Permission denied (%1: the file is read-only)").arg(path));
  EXPECT_EQ(readAll(path), "antigo\r\n");
  // a loop of links stays a loop
  const QString a = dir.filePath(QStringLiteral("a.txt")), b = dir.filePath(QStringLiteral("b.txt"));
  ASSERT_TRUE(QFile::link(b, a));
  ASSERT_TRUE(QFile::link(a, b));
  EXPECT_EQ(falha(a), QStringLiteral("I/O error 40: Too many levels of symbolic links (%1)").arg(a));
  EXPECT_TRUE(QFileInfo(a).isSymLink());
  EXPECT_TRUE(QFileInfo(b).isSymLink());
  EXPECT_TRUE(hidden(dir.path()).isEmpty());
  // a folder closed to new files, around a file that may be written (a user other than root)
  if (::geteuid() != 0) {
    const QString pasta = dir.filePath(QStringLiteral("fechada"));
    QDir(dir.path()).mkdir(QStringLiteral("fechada"));
    const QString alvo = pasta + QStringLiteral("/efd.txt");
    writeAll(alvo, "antigo\r\n");
    ::chmod(QFile::encodeName(pasta).constData(), 0555);
    EXPECT_TRUE(falha(alvo).contains(QStringLiteral("the folder %1 is not writable").arg(pasta)))
        << falha(alvo).toStdString();
    ::chmod(QFile::encodeName(pasta).constData(), 0755);
    EXPECT_EQ(readAll(alvo), "antigo\r\n");
  }
}

// A run killed before its commit leaves nothing beside the file.
TEST(AtomicTextFile, AKilledRunLeavesNothingBehind) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("efd.txt"));
  writeAll(path, "antigo\r\n");
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    TextFile f;
    f.RewriteAtomic(path);
    for (int i = 0; i < 20000; ++i) f.WriteLn(QStringLiteral("|C170|uma linha qualquer do arquivo|"));
    ::raise(SIGKILL);
  }
  int estado = 0;
  ::waitpid(filho, &estado, 0);
  EXPECT_TRUE(WIFSIGNALED(estado));
  EXPECT_EQ(readAll(path), "antigo\r\n");
  EXPECT_TRUE(hidden(dir.path()).isEmpty()) << hidden(dir.path()).join(' ').toStdString();
}

// A run that was killed leaves ".name.XXXXXX"; the next run of the same file removes those that
// nothing has written to for an hour, and no other file.
TEST(AtomicTextFile, TheNextRunRemovesStaleTemporariesOfItsFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("efd.txt"));
  const struct {
    const char* name;
    int ageSeconds;
    bool removed;
  } cases[] = {
      {".efd.txt.a1B2c3", 2 * 3600, true},  // stale temporary of this file
      {".efd.txt.ZZZZZZ", TextFile::kStaleAge + 60, true},
      {".efd.txt.q9W8e7", 60, false},          // a run still writing it
      {".outro.txt.a1B2c3", 2 * 3600, false},  // another file's
      {".efd.txt.a1B2c", 2 * 3600, false},     // not the pattern
      {".efd.txt.a1B2c3.bak", 2 * 3600, false},
      {".efd.txt.a-B2c3", 2 * 3600, false},
      {"efd.txt.a1B2c3", 2 * 3600, false},
  };
  for (const auto& c : cases) {
    writeAll(dir.filePath(QLatin1String(c.name)), QByteArray(1000, 'x'));
    age(dir.filePath(QLatin1String(c.name)), c.ageSeconds);
  }
  writeAtomic(path, QStringLiteral("novo"));
  for (const auto& c : cases) EXPECT_EQ(!QFileInfo::exists(dir.filePath(QLatin1String(c.name))), c.removed) << c.name;
  EXPECT_EQ(readAll(path), "novo\r\n");
}

// Decomposed letters are composed before a field is cut, so each counts as one character.
TEST(TextFile, FieldsOfDecomposedLettersAreComposedBeforeTheyAreCut) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("campos.txt"));
  TextFile f;
  f.Rewrite(path);
  f.WriteField(QString::fromUtf16(u" Jose\u0301 Ma\u0301rio "), true, true, QChar('|'), 8);
  f.WriteByte('|');
  f.WriteField(QString::fromUtf16(u"E\u0301"), false);
  f.WriteByte('|');
  f.WriteLn(QString::fromUtf16(u"Conceic\u0327a\u0303o"));
  f.Close();
  EXPECT_EQ(readAll(path), QByteArray("Jos\xe9 M\xe1r|\xc9|Concei\xe7\xe3o\r\n"));
}

// A side file is made anew: a name already taken, by a file or by a link planted there, is refused
// and what it leads to stays as it was.
TEST(TextFile, CreateNeverWritesThroughALink) {
  QTemporaryDir dir;
  const QString alheio = dir.filePath(QStringLiteral("alheio.txt")), lado = dir.filePath(QStringLiteral("lado.txt"));
  writeAll(alheio, "intocado\r\n");
  ASSERT_TRUE(QFile::link(alheio, lado));
  for (const QString& nome : {lado, alheio}) {
    TextFile f;
    EXPECT_THROW(f.Create(nome), EInOutError) << nome.toStdString();
  }
  EXPECT_EQ(readAll(alheio), "intocado\r\n");
  QFile::remove(lado);
  TextFile f;
  f.Create(lado);
  f.WriteLn(QStringLiteral("linha"));
  f.Close();
  EXPECT_EQ(readAll(lado), "linha\r\n");
  EXPECT_FALSE(QFileInfo(lado).isSymLink());
}
