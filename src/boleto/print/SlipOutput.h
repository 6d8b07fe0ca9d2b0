#pragma once

// Output of one slip: which form serves it, the PDF file's name and writing, the printer
// choice and the preview window.

#include "Form.h"
#include "SlipForm.h"
#include "cbCobranca.h"

#include <QDateTime>
#include <QPrinter>

#include <functional>
#include <memory>

class ReportPreview;

// The class name of the form that serves a bank code, as its rules choose ("TBoletoSemRegistro",
// "TBoleto104", "TBoleto021" or "TBoleto").
QString SlipFormClassFor(const QString& codigoBanco, int CobrancaRegistrada);
// Creates the form that serves the slip and fills it with its routine.
std::unique_ptr<SlipForm> CriarBoletoPreparado(TcbTitulo& ATitulo);

// "Tit" + slip number + document number + the digits of the date and time + ".pdf"; characters
// a file name cannot hold are left out of the two numbers.
QString NomeArquivoPDF(const TcbTitulo& ATitulo, const QDateTime& agora = QDateTime::currentDateTime());
// Writes every page of the prepared report to a PDF file, one A4 page each. The file appears
// only when it is complete: a failure leaves no file behind (nor changes one of that name).
void ExportarBoletoPDF(SlipForm& AForm, const QString& path);

// The first printer whose name holds "PDF" (any case) becomes the form's printer; with none,
// the printer stays.
void SelecionarImpressoraPDF(SlipForm& AForm, const QStringList& impressoras);
void SelecionarImpressoraPDF(SlipForm& AForm);

// Prints the form: the printer dialog of the dialog service, then the printer. A cancelled
// dialog prints nothing.
void ImprimirBoleto(SlipForm& AForm);
// Called on the printer after its dialog, before printing (tests send it to a file).
void SetSlipPrinterSetup(std::function<void(QPrinter&)> setup);

// Shows the form in the preview window, modally.
void VisualizarBoleto(SlipForm& AForm);

// The modal preview window of a slip.
class TSlipPreview : public TForm {
  Q_OBJECT
 public:
  explicit TSlipPreview(QWidget* owner = nullptr);
  ReportPreview* Preview;
  QPushButton* B_Imprimir;
  QPushButton* B_Fechar;
  SlipForm* Form = nullptr;
};
