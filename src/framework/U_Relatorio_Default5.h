#pragma once
// The base page layout of the module's listings: A4 portrait, the company logo and the title in
// the page header, the product's name, the printing date and the page number in the footer.

#include "Report.h"

// Layout positions are given in pixels of the 718-pixel band (96 to the inch).
qreal PixelsEmMm(qreal pixels);

class TF_Relatorio_Default5 : public Report {
 public:
  TF_Relatorio_Default5();
  TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
  TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

  QString Name = QStringLiteral("F_Relatorio_Default5");
  ReportBand& QRBand2 = PageHeader;
  ReportBand& QRBand4 = PageFooter;
  ReportLabel* QRLabel1;
  ReportImage* QRImage1;
  int QRImage1Tag = 0;  // 1 once the logo was loaded (or tried)
  ReportLine* QRShape2;
  ReportLine* ShapeRodape;
  ReportLabel* QRLabel4;
  ReportLabel* QRLabel5;
  ReportSystemText* QRSysData1;
  ReportLabel* QRLabel6;
  ReportSystemText* QRSysData2;

  void QuickRepBeforePrint();
  void QRBand2BeforePrint();
  void CarregaLogotipo();
  // Shows the report in the preview window.
  void Preview();
};
