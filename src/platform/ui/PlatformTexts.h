#pragma once
// The texts the platform's controls, reports and spreadsheets show. The system gives its own
// at start-up; the defaults only keep the platform usable alone.

#include <QString>

struct PlatformTexts {
  QString InvalidDate = QStringLiteral("'%1' is not a valid date");              // %1 the text typed
  QString PageOfPages = QStringLiteral("Page %1 of %2");                         // %1 page, %2 count
  QString PrintNotStarted = QStringLiteral("Printing could not be started.");
  QString GridWithoutData = QStringLiteral("The grid has no data.");
  QString XlsLimits = QStringLiteral("Sheet %1 exceeds the XLS limits (65536 rows and 256 columns).");
  QString FileNotCreated = QStringLiteral("Could not create the file %1");
  QString FileNotWritten = QStringLiteral("Could not write the file %1: %2");   // %2 the reason
  QString InvalidSheetName = QStringLiteral("Invalid sheet name: %1");
  QString CellNotWritten = QStringLiteral("Could not write the cell (%1, %2): %3");
};

PlatformTexts& platformTexts();
