#pragma once
// The texts the platform's controls, reports and spreadsheets show. The system gives its own
// at start-up; the defaults only keep the platform usable alone.

#include <QHash>
#include <QString>

struct PlatformTexts {
  QString InvalidDate = QStringLiteral("'%1' is not a valid date");  // %1 the text typed
  QString PageOfPages = QStringLiteral("Page %1 of %2");             // %1 page, %2 count
  QString PrintNotStarted = QStringLiteral("Printing could not be started.");
  QString GridWithoutData = QStringLiteral("The grid has no data.");
  QString XlsLimits = QStringLiteral("Sheet %1 exceeds the XLS limits (65536 rows and 256 columns).");
  QString FileNotCreated = QStringLiteral("Could not create the file %1");
  QString FileNotWritten = QStringLiteral("Could not write the file %1: %2");  // %2 the reason
  QString InvalidSheetName = QStringLiteral("Invalid sheet name: %1");
  QString CellNotWritten = QStringLiteral("Could not write the cell (%1, %2): %3");
  // input/output errors of files: the code and the reason; the reasons by errno (the C
  // library's text for a code without one)
  QString IoError = QStringLiteral("I/O error %1: %2");              // %1 code, %2 reason
  QString IoReadOnly = QStringLiteral("%1: the file is read-only");  // %1 the path
  QString IoFolderNotWritable =                                      // %1 the path, %2 its folder
      QStringLiteral("%1: the folder %2 is not writable, and the file is written beside the one it replaces");
  QString IoNotOpen = QStringLiteral("file not open");
  QHash<int, QString> IoReasons;

  QString IoReason(int code) const;
  // "I/O error <code>: <reason>", the path after it in brackets where one is given.
  QString IoMessage(int code, const QString& path = {}) const;
};

PlatformTexts& platformTexts();
