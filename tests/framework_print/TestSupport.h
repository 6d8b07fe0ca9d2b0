#pragma once
// What the print and export tests read back: files under the test's artifact folder, PDF text,
// and spreadsheet cells as independent readers see them ("T:text", "N:number").

#include <QMap>
#include <QString>

// A fresh folder for the running test under $TAVRE_ARTIFACTS/framework_print_tests/.
QString PastaArtefatos();
QString TextoPdf(const QString& pdf, int pagina = 0);
// Cells of the first sheet by reference ("A1").
QMap<QString, QString> CelulasXlsx(const QString& arquivo, int planilha = 1);
QMap<QString, QString> CelulasXls(const QString& arquivo);
