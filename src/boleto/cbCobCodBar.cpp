// TcbCobCodBar: digitable line and interleaved 2 of 5 bars of a 44-digit slip bar code.

#include "cbCobranca.h"

#include "LayoutTemplate.h"

#include <QPainter>

namespace {

constexpr int kAltura = 50;
constexpr int kEstreita = 1;
constexpr int kLarga = 3;

// A field of the line: its digits and their modulo-10 digit, a dot after the first five.
void CampoComDigito(StackText& linha, QStringView a, QStringView b = {}) {
  StackText campo;
  campo.Append(a);
  campo.Append(b);
  campo.AppendDigit(Modulo10(campo.View()));
  const QStringView comDigito = campo.View();
  linha.Append(comDigito.left(5));
  linha.Append(u'.');
  linha.Append(comDigito.mid(5));
}

}  // namespace

QString TcbCobCodBar::LinhaDigitavel() const {
  const QStringView codigo(Codigo);
  StackText linha;
  CampoComDigito(linha, codigo.mid(0, 4), codigo.mid(19, 5));
  linha.Append(u' ');
  CampoComDigito(linha, codigo.mid(24, 10));
  linha.Append(u' ');
  CampoComDigito(linha, codigo.mid(34, 10));
  linha.Append(u' ');
  linha.Append(codigo.mid(4, 1));
  linha.Append(u' ');
  linha.Append(codigo.mid(5, 14));
  return linha.ToString();
}

QString TcbCobCodBar::PadraoBarras() const {
  static const char* const padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};
  for (const QChar c : Codigo)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("Erro");
  QString digitos = Codigo;
  if (digitos.size() % 2 != 0) digitos.prepend(QLatin1Char('0'));
  QString padrao = QStringLiteral("0000");
  for (qsizetype i = 0; i < digitos.size(); i += 2) {
    const char* barras = padroes[digitos.at(i).unicode() - '0'];
    const char* espacos = padroes[digitos.at(i + 1).unicode() - '0'];
    for (int k = 0; k < 5; ++k) {
      padrao += QLatin1Char(barras[k]);
      padrao += QLatin1Char(espacos[k]);
    }
  }
  return padrao + QStringLiteral("100");
}

QImage TcbCobCodBar::Imagem() const {
  const QString padrao = PadraoBarras();
  if (padrao == QLatin1String("Erro")) {
    // Wide enough to show the text (an image of width 0 could show nothing).
    QImage imagem(40, kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, imagem.width(), kAltura), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
    return imagem;
  }
  int largura = 0;
  for (const QChar c : padrao) largura += c == QLatin1Char('1') ? kLarga : kEstreita;
  QImage imagem(largura, kAltura, QImage::Format_RGB32);
  imagem.fill(Qt::white);
  QPainter painter(&imagem);
  int x = 0;
  for (qsizetype i = 0; i < padrao.size(); ++i) {
    const int w = padrao.at(i) == QLatin1Char('1') ? kLarga : kEstreita;
    if (i % 2 == 0) painter.fillRect(x, 0, w, kAltura, Qt::black);
    x += w;
  }
  return imagem;
}
