#include "SlipLayout.h"

#include "BankRules.h"

#include <vector>

namespace {

using Row = SlipForm::TextRow;

// Clearing slip of the standard form; the payer's receipt and the registration sheet are
// derived from it.
const Row kClearing[] = {
    {"txtNomeBanco3", -1, 6, 136, 30, 10, true, 'C', ""},
    {"txtCodigoBanco3", 136, 6, 84, 30, 18, true, 'C', ""},
    {"txtLinhaDigitavel3", 225, 16, 481, 19, 12, false, 'C', ""},
    {"lblLocalPagamento3", 2, 37, 510, 11, 6, false, 'L',
     "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
    {"lblDataVencimento3", 516, 37, 190, 11, 6, false, 'L', "Vencimento"},
    {"txtDataVencimento3", 510, 46, 179, 16, 9, true, 'R', ""},
    {"txtLocalPagamento3", 8, 47, 502, 15, 8, false, 'L', ""},
    {"lblAgenciaCodigoCedente3", 516, 61, 190, 11, 6, false, 'L', "Agência/Código Beneficiário"},
    {"txtNomeCedente3", 48, 63, 457, 15, 8, false, 'L', ""},
    {"lblNomeCedente3", 2, 65, 43, 11, 6, false, 'L', "Beneficiário"},
    {"txtAgenciaCodigoCedente3", 510, 72, 179, 15, 8, false, 'R', ""},
    {"txtEnderecoCedente3", 2, 76, 503, 8, 5, false, 'L', ""},
    {"lblDataDocumento3", 2, 85, 129, 11, 6, false, 'L', "Data do Documento"},
    {"lblNumeroDocumento3", 132, 85, 95, 11, 6, false, 'L', "Número do Documento"},
    {"lblEspecieDocumento3", 234, 85, 69, 11, 6, false, 'L', "Espécie Doc."},
    {"lblAceite3", 314, 85, 61, 11, 6, false, 'L', "Aceite"},
    {"lblDataProcessamento3", 386, 85, 117, 11, 6, false, 'L', "Data do Processamento"},
    {"lblNossoNumero3", 516, 85, 190, 11, 6, false, 'L', "Nosso Número"},
    {"txtDataDocumento3", 8, 96, 117, 15, 8, false, 'C', ""},
    {"txtNumeroDocumento3", 128, 96, 103, 15, 8, false, 'C', ""},
    {"txtEspecieDocumento3", 230, 96, 79, 15, 8, false, 'C', ""},
    {"txtAceite3", 310, 96, 71, 15, 8, false, 'C', ""},
    {"txtDataProcessamento3", 381, 96, 128, 15, 8, false, 'C', ""},
    {"txtNossoNumero3", 510, 96, 179, 15, 8, false, 'R', ""},
    {"lblUsoBanco3", 2, 109, 91, 11, 6, false, 'L', "Uso do Banco"},
    {"QRLabel3", 99, 109, 22, 11, 6, false, 'L', "CIP"},
    {"lblCarteira3", 132, 109, 45, 11, 6, false, 'L', "Carteira"},
    {"lblEspecieMoeda3", 184, 109, 47, 11, 6, false, 'L', "Espécie"},
    {"lblQuantidadeMoeda3", 234, 109, 143, 11, 6, false, 'L', "Quantidade"},
    {"lblValorMoeda3", 386, 109, 117, 11, 6, false, 'L', "Valor"},
    {"lblValorDocumento3", 516, 109, 190, 11, 6, false, 'L', "(=) Valor do Documento"},
    {"txtValorDocumento3", 510, 119, 179, 16, 9, true, 'R', ""},
    {"txtUsoBanco3", 2, 120, 91, 15, 8, false, 'C', ""},
    {"txtCIP3", 99, 120, 25, 15, 8, false, 'C', ""},
    {"txtCarteira3", 128, 120, 53, 15, 8, false, 'C', ""},
    {"txtEspecieMoeda3", 179, 120, 52, 15, 8, false, 'C', ""},
    {"txtQuantidadeMoeda3", 230, 120, 153, 15, 8, false, 'C', ""},
    {"txtValorMoeda3", 381, 120, 128, 15, 8, false, 'C', ""},
    {"lblValorDescontoAbatimento3", 516, 133, 190, 11, 6, false, 'L', "(-) Desconto/Abatimento"},
    {"lblInstrucoes3", 2, 134, 510, 11, 6, false, 'L',
     "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"},
    {"txtValorDescontoAbatimento3", 510, 144, 179, 15, 8, false, 'R', ""},
    {"txtInstrucoes3", 8, 145, 502, 105, 7, false, 'L', ""},
    {"lblOutrasDeducoes3", 516, 159, 190, 11, 6, false, 'L', "(-) Outras Deduções"},
    {"txtValorDescontoAbatimentoB3", 510, 168, 179, 15, 8, false, 'R', ""},
    {"lblMoraMulta3", 516, 181, 190, 11, 6, false, 'L', "(+) Mora/Multa"},
    {"txtValorMoraMulta3", 510, 191, 179, 15, 8, false, 'R', ""},
    {"lblOutrosAcrescimos3", 516, 206, 190, 11, 6, false, 'L', "(+) Outros Acréscimos"},
    {"txtValorMoraMultaB3", 510, 216, 179, 15, 8, false, 'R', ""},
    {"lblValorCobrado3", 516, 229, 190, 11, 6, false, 'L', "(=) Valor Cobrado"},
    {"txtValorCobrado3", 510, 240, 179, 15, 8, false, 'R', ""},
    {"lblSacadoCPFCGC3", 516, 253, 190, 11, 6, false, 'L', "CPF/CNPJ do Pagador"},
    {"txtSacadoNome3", 32, 256, 475, 15, 8, false, 'L', ""},
    {"lblSacado3", 1, 258, 510, 11, 6, false, 'L', "Pagador"},
    {"txtSacadoCPFCGC3", 528, 264, 181, 25, 8, false, 'L', ""},
    {"txtSacadoRuaNumeroComplemento3", 32, 270, 475, 15, 8, false, 'L', ""},
    {"lblCodigoBaixa3", 516, 282, 190, 11, 6, false, 'L', "Código de Baixa"},
    {"txtSacadoCEPBairroCidadeEstado3", 32, 284, 475, 16, 8, false, 'L', ""},
    {"txtCodigoBaixa3", 528, 294, 181, 16, 8, false, 'L', ""},
    {"lblSacadoAvalista3", 2, 298, 510, 11, 6, false, 'L', "Sacador / Avalista "},
    {"txtSacadoAvalistaNome3", 70, 298, 306, 11, 6, true, 'L', ""},
    {"txtSacadoAvalistaCPFCGC3", 381, 298, 121, 11, 6, true, 'L', ""},
    {"lblAutenticacaoMecanica3", 516, 311, 190, 11, 6, false, 'L', "Autenticação mecânica - Ficha de Compensação"},
};

const Row kDelivery[] = {
    {"txtNomeBancoEntrega", 3, 15, 137, 16, 9, true, 'C', ""},
    {"txtCodigoBancoEntrega", 141, 7, 84, 30, 16, true, 'C', ""},
    {nullptr, 226, 15, 481, 19, 11, false, 'R', "Comprovante de Entrega"},
    {nullptr, 3, 39, 294, 11, 6, false, 'L', "Beneficiário"},
    {"txtNomeCedenteEntrega", 3, 49, 294, 13, 7, false, 'L', ""},
    {nullptr, 304, 39, 135, 18, 6, false, 'L', "Agência/Código Beneficiário"},
    {"txtAgenciaCodigoCedenteEntrega", 304, 49, 135, 14, 7, false, 'L', ""},
    {nullptr, 443, 39, 270, 11, 6, false, 'C', "Motivos de não entrega(para uso da empresa entregadora)"},
    {nullptr, 3, 63, 291, 11, 6, false, 'L', "Pagador"},
    {"txtSacadoNomeEntrega", 3, 71, 291, 15, 7, false, 'L', ""},
    {nullptr, 304, 63, 89, 11, 6, false, 'L', "Nosso Número"},
    {"txtNossoNumeroEntrega", 304, 73, 137, 14, 7, false, 'L', ""},
    {nullptr, 445, 63, 75, 10, 6, false, 'L', "(  ) Mudou-se"},
    {nullptr, 445, 73, 75, 10, 6, false, 'L', "(  ) Recusado"},
    {nullptr, 445, 83, 75, 10, 6, false, 'L', "(  ) Desconhecido"},
    {nullptr, 521, 63, 94, 10, 6, false, 'L', "(  ) Ausente"},
    {nullptr, 521, 73, 94, 10, 6, false, 'L', "(  ) Não Procurado"},
    {nullptr, 521, 83, 94, 10, 6, false, 'L', "(  ) Endereço insuficiente"},
    {nullptr, 616, 63, 98, 10, 6, false, 'L', "(  ) Não existe n. indicado"},
    {nullptr, 616, 73, 98, 10, 6, false, 'L', "(  ) Falecido"},
    {nullptr, 616, 83, 98, 10, 6, false, 'L', "(  ) Outros(anotar no verso)"},
    {nullptr, 3, 87, 80, 11, 6, false, 'L', "Vencimento"},
    {"txtDataVencimentoEntrega", 3, 98, 80, 13, 7, false, 'L', ""},
    {nullptr, 87, 87, 113, 11, 6, false, 'L', "N. do Documento"},
    {"txtNumeroDocumentoEntrega", 87, 98, 113, 13, 7, false, 'L', ""},
    {nullptr, 206, 87, 87, 11, 6, false, 'L', "Espécie Moeda"},
    {"txtEspecieMoedaEntrega", 206, 98, 63, 14, 7, false, 'C', ""},
    {nullptr, 304, 87, 134, 11, 6, false, 'L', "Valor do Documento"},
    {"txtValorDocumentoEntrega", 304, 98, 134, 14, 7, false, 'L', ""},
    {nullptr, 3, 112, 138, 11, 6, false, 'L', "Recebi(emos) o bloqueto"},
    {nullptr, 145, 112, 85, 11, 6, false, 'L', "Data"},
    {nullptr, 234, 112, 200, 11, 6, false, 'L', "Assinatura"},
    {nullptr, 442, 112, 85, 11, 6, false, 'L', "Data"},
    {nullptr, 532, 112, 180, 11, 6, false, 'L', "Entregador"},
    {"lblLocalPagamentoEntrega", 3, 137, 613, 11, 6, false, 'L', "Local de Pagamento"},
    {"txtLocalPagamentoEntrega", 3, 148, 613, 13, 7, false, 'L', ""},
    {nullptr, 619, 136, 86, 11, 6, false, 'L', "Data Processamento"},
    {"txtDataProcessamentoEntrega", 619, 148, 90, 15, 7, false, 'L', ""},
};

// Names of the payer's receipt (part 1) and the registration sheet (part 2) from the
// clearing slip's.
QString PartName(const QString& clearing, int part) {
  if (clearing == QLatin1String("QRLabel3")) return part == 1 ? QStringLiteral("QRLabel1") : QStringLiteral("QRLabel2");
  if (clearing == QLatin1String("txtCIP3")) return part == 1 ? QStringLiteral("txtCIP") : QStringLiteral("txtCip2");
  if (clearing == QLatin1String("lblMoraMulta3") && part == 1) return QStringLiteral("lblValorMoraMulta");
  return clearing.chopped(1) + (part == 1 ? QString() : QStringLiteral("2"));
}

bool Is(const Row& s, const char* name) { return qstrcmp(s.name, name) == 0; }

struct Words {
  const char* from;
  const char* to;
};
// Captions of the unregistered form, which names the parties "Cedente" and "Sacado".
const Words kSemRegistroWords[] = {
    {"Agência/Código Beneficiário", "Agência/Código Cedente"},
    {"Agência/Código Beneficiario", "Agência/Código Cedente"},
    {"Beneficiário", "Cedente"},
    {"CPF/CNPJ do Pagador", "CPF/CNPJ do Sacado"},
    {"Pagador", "Sacado"},
    {"Data do Documento", "Data de Emissão"},
    {"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)",
     "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
};
// Captions of the bank-104 form.
const Words k104Words[] = {
    {"Espécie", "Espécie Moeda"},
    {"Quantidade", "Quantidade Moeda "},
    {"Valor", "xValor"},
    {"(-) Desconto/Abatimento", "(-) Desconto"},
    {"(-) Outras Deduções", "(-) Outras Deduções/Abatimentos"},
    {"(+) Mora/Multa", "(+) Mora/Multa/Juros"},
};

QString Reworded(const QString& text, SlipLayout layout) {
  if (layout == SlipLayout::SemRegistro)
    for (const Words& w : kSemRegistroWords)
      if (text == QString::fromUtf8(w.from)) return QString::fromUtf8(w.to);
  if (layout == SlipLayout::Banco104)
    for (const Words& w : k104Words)
      if (text == QString::fromUtf8(w.from)) return QString::fromUtf8(w.to);
  return text;
}

// One lower part: 1 payer's receipt, 2 registration sheet, 3 clearing slip.
void BuildLowerPart(SlipForm& f, ReportBand& band, int part, SlipLayout layout) {
  const bool sem = layout == SlipLayout::SemRegistro;
  const bool b104 = layout == SlipLayout::Banco104;
  const bool b021 = layout == SlipLayout::Banco021;
  for (Row s : kClearing) {
    const QString base = QString::fromLatin1(s.name);
    if (part == 2 && (Is(s, "txtLinhaDigitavel3") || base.startsWith(QLatin1String("lblSacadoAvalista")) ||
                      base.startsWith(QLatin1String("txtSacadoAvalista"))))
      continue;
    if ((sem || b104) && (Is(s, "QRLabel3") || Is(s, "txtCIP3"))) continue;
    if (sem && Is(s, "txtEnderecoCedente3")) continue;
    if (sem && part == 1 && Is(s, "txtLinhaDigitavel3")) continue;
    if (b021 && Is(s, "txtNomeBanco3")) continue;
    if (b104 && part == 1 && Is(s, "txtLinhaDigitavel3")) continue;  // the receipt's own line is txtLinhaDigitavel4
    QString text = QString::fromUtf8(s.text);
    // Positions of the part.
    if (part == 1) {
      s.y -= 1;
      if (Is(s, "txtNomeBanco3"))
        s.x = 5, s.y = 8, s.w = 128, s.h = 25;
      else if (Is(s, "txtLinhaDigitavel3"))
        s.x = 224, s.y = 17, s.w = 481, s.h = 18, s.size = 11, s.align = 'R';
      else if (Is(s, "lblDataVencimento3"))
        s.w = 53;
      else if (Is(s, "lblQuantidadeMoeda3"))
        s.w = 54;
      else if (Is(s, "lblValorDocumento3"))
        s.w = 101;
      else if (Is(s, "txtValorDocumento3"))
        s.h = 23;
      else if (Is(s, "lblLocalPagamento3"))
        s.h = 19;
      else if (Is(s, "txtDataDocumento3"))
        s.x = 1;
      if (Is(s, "lblAgenciaCodigoCedente3")) text = QStringLiteral("Agência/Código Beneficiario");
      if (Is(s, "lblAutenticacaoMecanica3")) text = QStringLiteral("Autenticação mecânica");
      if (sem && s.y >= 83) s.y += 30;
    } else if (part == 2) {
      s.y -= 5;
      if (Is(s, "txtLocalPagamento3"))
        s.y = 42;
      else if (Is(s, "lblInstrucoes3"))
        s.y = 129;
      else if (Is(s, "txtSacadoRuaNumeroComplemento3"))
        s.y = 265;
      else if (Is(s, "txtNomeBanco3") || Is(s, "txtCodigoBanco3"))
        s.y = 1;
      if (Is(s, "lblAutenticacaoMecanica3")) text = QStringLiteral("Autenticação mecânica");
    }
    if (sem) {
      if (Is(s, "lblDataVencimento3"))
        s.x = 608, s.w = 53;
      else if (Is(s, "txtDataVencimento3"))
        s.x = 615, s.w = 98, s.align = 'C';
      else if (Is(s, "lblNomeCedente3"))
        s.w = 510;
      else if (Is(s, "txtNomeCedente3"))
        s.x = part == 3 ? 6 : 8, s.w = 502, s.y = part == 1 ? 71 : part == 2 ? 68 : 72;
      else if (Is(s, "lblUsoBanco3"))
        s.w = 129;
      else if (Is(s, "txtUsoBanco3"))
        s.x = 8, s.w = 117;
    }
    if (b104) {
      if (Is(s, "txtNomeBanco3") && part != 2)
        s.x = 0, s.y = 10, s.w = 136, s.h = 19;
      else if (Is(s, "lblDataDocumento3"))
        s.w = 100;
      else if (Is(s, "txtDataDocumento3"))
        s.x = 8, s.w = 100;
      else if (Is(s, "lblNumeroDocumento3") || Is(s, "txtNumeroDocumento3") || Is(s, "txtCarteira3"))
        s.x = 113;
      else if (Is(s, "lblCarteira3"))
        s.x = 115;
      else if (Is(s, "lblEspecieMoeda3") || Is(s, "txtEspecieMoeda3"))
        s.x = 172, s.w = 55;
      else if (Is(s, "txtInstrucoes3"))
        s.w = 500, s.size = 6;
      else if (Is(s, "lblLocalPagamento3"))
        text = QStringLiteral("Local de Pagamento");
    }
    text = Reworded(text, layout);
    f.AddText(band, part == 3 ? base : PartName(base, part), s.x, s.y, s.w, s.h, s.size, s.bold, s.align, text);
  }
  const QString sfx = part == 1 ? QString() : QString::number(part);
  f.Text(QStringLiteral("txtInstrucoes") + sfx)->WordWrap = true;

  // Box grid.
  static const int ys[4][11] = {{},
                                {35, 58, 83, 108, 132, 156, 180, 204, 228, 252, 309},
                                {30, 55, 80, 104, 128, 153, 176, 200, 224, 248, 304},
                                {36, 59, 84, 108, 132, 156, 180, 204, 228, 252, 309}};
  static const int semReceipt[11] = {35, 59, 113, 138, 162, 186, 210, 234, 258, 282, 340};
  const std::vector<int> row1 = b104 ? std::vector<int>{110, 229, 309, 381} : std::vector<int>{125, 229, 309, 381};
  const std::vector<int> row2 = b104 ? std::vector<int>{168} : sem ? std::vector<int>{180} : std::vector<int>{96, 180};
  f.AddGrid(band, sem && part == 1 ? semReceipt : ys[part], row1, row2);
  if (sem && part == 1) f.AddRule(band, 0, 83, 716, 83);
  if (sem) {
    const int top = part == 1 ? 36 : part == 2 ? 31 : 37;
    f.AddRule(band, 603, top, 603, top + 23);
    const int dy = part == 1 ? -1 : part == 2 ? -5 : 0;
    f.AddText(band, QStringLiteral("lblParcela") + sfx, 516, 37 + dy, 53, 11, 6, false, 'L', QStringLiteral("Parcela"));
    f.AddText(band, QStringLiteral("txtParcela") + sfx, 519, 46 + dy, 78, 16, 9, true, 'C', {});
  }

  // Additions of each part.
  if (part == 1) {
    const int dy = sem ? 30 : 0;
    if (sem) {
      f.AddText(band, QStringLiteral("lblReciboSacado"), 406, 14, 296, 19, 12, false, 'R',
                QStringLiteral("Recibo do Sacado"));
      f.AddText(band, {}, 225, 14, 285, 19, 12, false, 'R', QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"));
      f.AddText(band, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 8, 86, 475, 15, 8, false, 'L', {});
      f.AddText(band, QStringLiteral("txtCedenteCEPEstado"), 8, 100, 475, 15, 8, false, 'L', {});
      f.AddText(band, {}, 516, 86, 190, 13, 6, false, 'L', QStringLiteral("Para Uso do Banco"));
    } else if (b104) {
      f.AddText(band, QStringLiteral("lblReciboSacado"), 581, 1, 125, 19, 9, false, 'R',
                QStringLiteral("Recibo do Pagador"));
      f.AddText(band, QStringLiteral("txtLinhaDigitavel4"), 224, 16, 481, 19, 12, false, 'C', {});
    } else {
      f.AddText(band, QStringLiteral("lblReciboPagador"), 224, 0, 481, 19, 10, false, 'R',
                QStringLiteral("Recibo do Pagador"));
      f.AddText(band, QStringLiteral("lblReciboSacado"), 225, 12, 481, 19, 11, false, 'R',
                QStringLiteral("Recibo do Pagador"));
    }
    f.AddText(band, QStringLiteral("lblRecebidoComCheque"), 8, 310 + dy, 233, 11, 6, false, 'L',
              QStringLiteral("Recebimento através do cheque núm.                             do banco"));
    f.AddText(band, QStringLiteral("lblRecebidoComChequeB"), 8, 319 + dy, 233, 11, 6, false, 'L',
              QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"));
    f.AddText(band, QStringLiteral("lblRecebidoComChequeC"), 8, 328 + dy, 233, 11, 6, false, 'L',
              sem ? QStringLiteral("banco sacado.") : QStringLiteral("banco pagador."));
    if (b104) {
      SlipText* memo =
          f.AddText(band, QStringLiteral("QRMemo1"), 43, 343, 633, 36, 7, false, 'C',
                    QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                                   "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                                   "Ouvidoria: 0800 725 7474 caixa.gov.br"));
      memo->WordWrap = true;
    }
    f.AddCutLine(band, b104 ? 380 : sem ? 383 : 343);
    f.SetBandHeight(band, b104 ? 390 : sem ? 388 : 367);
  } else if (part == 2) {
    f.AddText(band, QStringLiteral("lblFichaCaixa"), 224, 13, 481, 19, 12, false, 'R',
              QStringLiteral("Ficha de Registro"));
    f.AddCutLine(band, 333);
    f.SetBandHeight(band, 339);
  } else {
    if (b104)
      f.AddBarCode(band, 21, 316, 413, 50);
    else
      f.AddBarCode(band, 0, 316, sem ? 389 : 415, 49);
    f.SetBandHeight(band, b104 ? 380 : 378);
  }
  if (b021) {
    static const int keyY[4] = {0, 240, 236, 239};
    SlipText* key = f.AddText(band, QStringLiteral("txtChaveASBACE") + QString::number(part), 5,
                              keyY[part] + (part == 1 ? 0 : 0), 504, 12, 6, true, 'L', {});
    Q_UNUSED(key);
  }
}

void BuildDelivery(SlipForm& f, SlipLayout layout) {
  ReportBand& band = f.QRBandComprovanteEntrega;
  for (const Row& s : kDelivery) {
    if (layout == SlipLayout::Banco021 && Is(s, "txtNomeBancoEntrega")) continue;
    SlipText* t = f.AddText(band, s);
    if (layout == SlipLayout::SemRegistro) t->Caption = Reworded(t->Caption, layout);
  }
  for (int y : {0, 37, 109, 134}) f.AddRule(band, 0, y, 716, y);
  for (int y : {61, 84}) f.AddRule(band, 0, y, 441, y);
  f.AddRule(band, 0, 160, 716, 160);
  f.AddRule(band, 0, 0, 0, 161);
  f.AddRule(band, 716, 0, 716, 161);
  f.AddRule(band, 300, 37, 300, 110);
  f.AddRule(band, 440, 38, 440, 135);
  for (int x : {85, 203}) f.AddRule(band, x, 85, x, 110);
  for (int x : {143, 232, 529}) f.AddRule(band, x, 110, x, 135);
  f.AddRule(band, 617, 134, 617, 160);
  f.AddCutLine(band, 173);
  f.SetBandHeight(band, 187);
}

void BuildLogos(SlipForm& f, SlipLayout layout) {
  ReportBand* bands[4] = {&f.QRBandComprovanteEntrega, &f.QRSubDetail1, &f.QRFichaRegistro, &f.bandDetalhe};
  if (layout == SlipLayout::Banco104) {
    f.AddLogo(*bands[0], QStringLiteral("imgNomeBancoEntrega"), QStringLiteral("104"), 3, 3, 136, 32);
    f.AddLogo(*bands[1], QStringLiteral("imgNomeBanco"), QStringLiteral("104"), 1, 2, 134, 32);
    f.AddLogo(*bands[2], QStringLiteral("imgNomeBanco2"), QStringLiteral("104"), 1, -1, 132, 32);
    f.AddLogo(*bands[3], QStringLiteral("imgNomeBanco3"), QStringLiteral("104"), 1, 2, 132, 32);
    return;
  }
  if (layout == SlipLayout::Banco021) {
    f.AddLogo(*bands[0], QStringLiteral("imgNomeBancoEntregaBanestes"), QStringLiteral("021"), 2, 3, 136, 32);
    f.AddLogo(*bands[1], QStringLiteral("imgNomeBancoBanestes1"), QStringLiteral("021"), 2, 2, 131, 32);
    f.AddLogo(*bands[2], QStringLiteral("imgNomeBancoBanestes2"), QStringLiteral("021"), 1, 0, 132, 28);
    f.AddLogo(*bands[3], QStringLiteral("imgNomeBancoBanestes3"), QStringLiteral("021"), 4, 5, 128, 26);
    return;
  }
  const bool semRegistro = layout == SlipLayout::SemRegistro;
  for (const QString& bank : CodigosBancosRegistrados()) {
    const SlipLogo& logo = RegrasDeImpressao(bank).Impressao().logo;
    if (semRegistro && logo.xSemRegistro < 0) continue;
    for (int part = 0; part < 4; ++part) {
      if (!logo.imagens[part]) continue;
      ReportImage* img =
          f.AddLogo(*bands[part], QString::fromLatin1(logo.imagens[part]), bank,
                    semRegistro ? logo.xSemRegistro : logo.x, logo.y, logo.largura, logo.altura, logo.estica);
      img->Unscaled = (logo.tamanhoProprio >> part) & 1u;
    }
  }
}

}  // namespace

void BuildSlipLayout(SlipForm& form, SlipLayout layout) {
  // Logos first: the bank-name texts are drawn over them.
  BuildLogos(form, layout);
  BuildDelivery(form, layout);
  BuildLowerPart(form, form.QRSubDetail1, 1, layout);
  BuildLowerPart(form, form.QRFichaRegistro, 2, layout);
  BuildLowerPart(form, form.bandDetalhe, 3, layout);
  if (layout != SlipLayout::SemRegistro)
    form.bandDetalhe.BeforePrint = [&form](ReportBand& band, const ReportContext&, bool& print) {
      form.bandDetalheBeforePrint(band, print);
    };
}
