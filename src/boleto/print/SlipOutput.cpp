#include "SlipOutput.h"

#include "BankRules.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "SlipFill.h"
#include "cbBoleto021.h"
#include "cbBoleto104.h"
#include "cbBoleto5.h"
#include "cbBoleto5SemRegistro.h"

#include <QDir>
#include <QHBoxLayout>
#include <QScreen>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

std::function<void(QPrinter&)>& PrinterSetup() {
  static std::function<void(QPrinter&)> setup;
  return setup;
}

// Name text without the characters a file name cannot hold.
QString NameText(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c.unicode() >= 32 && !QStringLiteral("\\/:*?\"<>|").contains(c)) r += c;
  return r;
}

template <class Form, class Fill>
std::unique_ptr<SlipForm> Prepared(TcbTitulo& t, Fill fill) {
  auto form = std::make_unique<Form>();
  fill(t, *form);
  return form;
}

}  // namespace

QString SlipFormClassFor(const QString& codigoBanco, int CobrancaRegistrada) {
  switch (RegrasDeImpressao(codigoBanco).FormularioBoleto(CobrancaRegistrada)) {
    case SlipLayout::SemRegistro:
      return QStringLiteral("TBoletoSemRegistro");
    case SlipLayout::Banco104:
      return QStringLiteral("TBoleto104");
    case SlipLayout::Banco021:
      return QStringLiteral("TBoleto021");
    case SlipLayout::Standard:
      break;
  }
  return QStringLiteral("TBoleto");
}

std::unique_ptr<SlipForm> CriarBoletoPreparado(TcbTitulo& t) {
  const QString cls = SlipFormClassFor(t.Cedente.ContaBancaria.Banco.Codigo(), t.CobrancaRegistrada);
  if (cls == QLatin1String("TBoletoSemRegistro")) return Prepared<TBoletoSemRegistro>(t, PrepararBoletoSemRegistro);
  if (cls == QLatin1String("TBoleto104")) return Prepared<TBoleto104>(t, PrepararBoleto104);
  if (cls == QLatin1String("TBoleto021")) return Prepared<TBoleto021>(t, PrepararBoleto021);
  return Prepared<TBoleto>(t, PrepararBoleto);
}

QString NomeArquivoPDF(const TcbTitulo& t, const QDateTime& agora) {
  QString digits;
  for (QChar c : agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
    if (c.isDigit()) digits += c;
  return QStringLiteral("Tit") + NameText(t.NossoNumero) + NameText(t.NumeroDocumento) + digits +
         QStringLiteral(".pdf");
}

void ExportarBoletoPDF(SlipForm& f, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
  try {
    QPdfWriter writer(&file);
    writer.setTitle(f.Rep().Title);
    writer.setCreator(QStringLiteral("Tavrelib"));
    writer.setResolution(600);
    f.Rep().PrintToDevice(writer);
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (!file.commit())
    throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

void SelecionarImpressoraPDF(SlipForm& f, const QStringList& impressoras) {
  for (const QString& nome : impressoras)
    if (nome.toUpper().contains(QLatin1String("PDF"))) {
      if (nome != f.PrinterName) f.PrinterName = nome;
      return;
    }
}

void SelecionarImpressoraPDF(SlipForm& f) { SelecionarImpressoraPDF(f, QPrinterInfo::availablePrinterNames()); }

void SetSlipPrinterSetup(std::function<void(QPrinter&)> setup) { PrinterSetup() = std::move(setup); }

void ImprimirBoleto(SlipForm& f) {
  QPrinter printer(QPrinter::HighResolution);
  if (!f.PrinterName.isEmpty()) printer.setPrinterName(f.PrinterName);
  printer.setCopyCount(1);
  printer.setDuplex(QPrinter::DuplexNone);
  if (!Dialogs().PrintSetup(printer, f.Rep().Title)) return;
  if (PrinterSetup()) PrinterSetup()(printer);
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
    throw SlipError(QStringLiteral("Nenhuma impressora disponível para imprimir o boleto"));
  f.Rep().Print(printer);
}

TSlipPreview::TSlipPreview(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("TSlipPreview"));
  Preview = new ReportPreview(this, QStringLiteral("Preview"));
  B_Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
  B_Fechar = new QPushButton(QStringLiteral("Fechar"), this);
  B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(B_Imprimir);
  buttons->addStretch();
  buttons->addWidget(B_Fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(Preview, 1);
  // a page's height where the screen has it; the preview scrolls on a smaller one
  QSize size(820, 1000);
  if (QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size());
  resize(size);
  Wire(B_Imprimir, &QPushButton::clicked, this, [this](QObject*) {
    if (Form) ImprimirBoleto(*Form);
  });
  Wire(B_Fechar, &QPushButton::clicked, this, [this](QObject*) { SetModalResult(mrOk); });
}

void VisualizarBoleto(SlipForm& f) {
  auto preview = std::make_unique<TSlipPreview>();
  preview->Form = &f;
  preview->SetCaption(f.Rep().Title);
  preview->Preview->SetZoomMode(ReportPreview::WholePage);
  preview->Preview->SetReport(&f.Rep());
  preview->ShowModal();
}

// ---- output operations of a slip

void TcbTitulo::Visualizar() {
  const std::unique_ptr<SlipForm> form = CriarBoletoPreparado(*this);
  VisualizarBoleto(*form);
}

void TcbTitulo::Imprimir() {
  const std::unique_ptr<SlipForm> form = CriarBoletoPreparado(*this);
  ImprimirBoleto(*form);
}

QString TcbTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao) {
  const QString path = QDir(QDir::tempPath()).filePath(NomeArquivoPDF(*this));
  const std::unique_ptr<SlipForm> form = CriarBoletoPreparado(*this);
  MensagemInstrucao.clear();
  const QString memo = form->Text(QStringLiteral("txtInstrucoes"))->Caption;
  if (!memo.isEmpty()) MensagemInstrucao << memo.split(QLatin1Char('\n'));
  // The PDF is written by our own writer; the PDF printer chosen here serves a later print.
  if (OrigemGeracao != QLatin1String("A")) SelecionarImpressoraPDF(*form);
  form->Rep().Prepare();
  ExportarBoletoPDF(*form, path);
  if (Operacao.startsWith(QLatin1Char('I')))
    ImprimirBoleto(*form);
  else if (Operacao.startsWith(QLatin1Char('V')))
    VisualizarBoleto(*form);
  return path;
}

namespace {
constexpr qreal kImageDpi = 96;
}

QImage TcbTitulo::ImagemBoleto() {
  TBoleto form;
  PrepararBoleto(*this, form);
  form.Rep().Prepare();
  return form.Rep().PageImage(1, kImageDpi).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage TcbTitulo::ImagemFichaCompensacao() {
  // The clearing slip lies after the enabled parts above it, on the first page when it fits.
  TBoleto form;
  PrepararBoleto(*this, form);
  Report& rep = form.Rep();
  rep.Prepare();
  qreal topMm = rep.Margins.top();
  for (const ReportBand* b : {&form.QRBandComprovanteEntrega, &form.QRSubDetail1, &form.QRFichaRegistro})
    if (b->Visible) topMm += b->Height;
  int page = 1;
  if (topMm + form.bandDetalhe.Height > rep.PageSizeMm().height() - rep.Margins.bottom() + 0.01) {
    page = 2;
    topMm = rep.Margins.top();
  }
  const QImage whole = rep.PageImage(page, kImageDpi).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  const int W = whole.width(), H = whole.height();
  const int top = qMax(0, qRound(topMm / 25.4 * kImageDpi) - 1);
  QImage result(W, H - top, QImage::Format_RGB32);
  result.fill(Qt::white);
  QPainter p(&result);
  p.drawImage(QRect(0, 0, W, H - top), whole, QRect(QPoint(35, top), QPoint(761, H - 1)));
  p.end();
  return result.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QString TcbTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  double soma = 0;
  for (const QString& v : {Valor1, Valor2, Valor3}) {
    bool ok = false;
    const double d = br.toDouble(v.trimmed(), &ok);
    if (!ok) throw SlipError(QStringLiteral("'%1' não é um valor numérico válido").arg(v));
    soma += d;
  }
  QString r = QString::number(soma, 'g', 15);
  r.replace(QLatin1Char('.'), QLatin1Char(','));
  return r;
}
