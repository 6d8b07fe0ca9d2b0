#include "DetalhesApuracao.h"

#include "C_Print_Form5.h"
#include "U_ApuracaoICMSCadHistorico.h"

#include <QGridLayout>
#include <QMouseEvent>

TLabelDetalhe::TLabelDetalhe(QWidget* parent, const QString& name) : QLabel(QStringLiteral("Detalhes"), parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
}

void TLabelDetalhe::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && isEnabled() && OnClick) Guarded(this, [this] { OnClick(this); });
}

void CabecalhoResultado(QGridLayout* grade, QWidget* painel) {
  for (const auto& [texto, coluna] : {std::pair{"ICMS", int(kValorIcms)}, std::pair{"IPI", int(kValorIpi)}}) {
    auto* l = new QLabel(QString::fromLatin1(texto), painel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(l, 0, coluna);
  }
  grade->setColumnMinimumWidth(kValorIpi - 1, 3 * painel->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  grade->setColumnStretch(kColunasResultado, 1);  // the room left goes after the last column
}

TLabelDetalhe* DetalheResultado(QGridLayout* grade, QWidget* painel, const RotuloDetalhe& rotulo, int linha) {
  auto* l = new TLabelDetalhe(painel, QString::fromLatin1(rotulo.nome));
  l->setToolTip(QString::fromUtf8(rotulo.detalhe));
  grade->addWidget(l, linha, QLatin1String(rotulo.tipo) == QLatin1String("IPI") ? kDetalheIpi : kDetalheIcms);
  return l;
}

namespace {

using R = ResumoDetalhe;

std::vector<RotuloDetalhe> rotulos(const char* extraIcms, bool comFcp) {
  std::vector<RotuloDetalhe> r = {
      {"Label15", "ICMS", "Outros Débitos - ICMS", R::IcmsIpi, "OUTROS_DEBITOS_ICMS"},
      {"Label16", "ICMS", "Estorno de Créditos - ICMS", R::IcmsIpi, "ESTORNOS_CREDITO_ICMS"},
      {"Label1", "ICMS", "Outros Créditos - ICMS", R::IcmsIpi, "OUTROS_CREDITO_ICMS"},
      {"Label2", "ICMS", "Estorno de Débitos - ICMS", R::IcmsIpi, "ESTORNOS_DEBITO_ICMS"},
      {"Label10", "ICMS", "Deduções - ICMS", R::IcmsIpi, "DEDUCAO_ICMS"},
      {extraIcms, "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", R::IcmsIpi,
       "DEBITOS_EXTRA_APURACAO"},
      {"Label17", "IPI", "Outros Débitos - IPI", R::IcmsIpi, "OUTROS_DEBITOS_IPI"},
      {"Label18", "IPI", "Estorno de Créditos - IPI", R::IcmsIpi, "ESTORNOS_CREDITO_IPI"},
      {"Label20", "IPI", "Outros Créditos - ICMS IPI", R::IcmsIpi, "OUTROS_CREDITO_IPI"},
      {"Label21", "IPI", "Estorno de Débitos - IPI", R::IcmsIpi, "ESTORNOS_DEBITO_IPI"},
      {"Label22", "IPI", "Deduções - IPI", R::IcmsIpi, "DEDUCAO_IPI"},
      {"lblDetalheDebitosST", "ST", "Outros Débitos - ICMS ST", R::ST, "OUTROS_DEBITOS_ICMS"},
      {"lblDetalheEstornoCreditoST", "ST", "Estorno de Créditos - ICMS ST", R::ST, "ESTORNOS_CREDITO_ICMS"},
      {"lblDetalheCreditosST", "ST", "Outros Créditos - ICMS ST", R::ST, "OUTROS_CREDITO_ICMS"},
      {"lblDetalheEstornoCreditosST", "ST", "Estorno de Débitos - ICMS ST", R::ST, "ESTORNOS_DEBITO_ICMS"},
      {"lblDetalheDeducoesST", "ST", "Deduções - ICMS ST", R::ST, "DEDUCAO_ICMS"},
  };
  if (comFcp)
    r.push_back({"Lbl_DetalheExtraApuracaoSt", "ST", "Valores recolhidos ou a recolher extra-apuração - ICMS-ST", R::ST,
                 "DEBITOS_ICMS_EXTRA_APURACAO"});
  const std::vector<RotuloDetalhe> difal = {
      {"lblDetalheDebitoDIFAL", "DIFAL", "Outros Débitos - DIFAL", R::DIFAL, "OUTROS_DEBITOS_DIFAL"},
      {"lblDetalheEstornoCreditoDIFAL", "DIFAL", "Estorno de Créditos - DIFAL", R::DIFAL, "ESTORNOS_CREDITO_DIFAL"},
      {"lblDetalheOutrosCreditosDIFAL", "DIFAL", "Outros Créditos - DIFAL", R::DIFAL, "OUTROS_CREDITO_DIFAL"},
      {"lblDetalheEstornoDebitoDIFAL", "DIFAL", "Estorno de Débitos - DIFAL", R::DIFAL, "ESTORNOS_DEBITO_DIFAL"},
      {"lblDetalheDeducoesDIFAL", "DIFAL", "Deduções - DIFAL", R::DIFAL, "DEDUCAO_DIFAL"},
  };
  r.insert(r.end(), difal.begin(), difal.end());
  if (comFcp) {
    const std::vector<RotuloDetalhe> fcp = {
        {"Label27", "FCP", "Outros Débitos - FCP", R::FCP, "OUTROS_DEBITOS_DIFAL"},
        {"Label28", "FCP", "Estorno de Créditos - FCP", R::FCP, "ESTORNOS_CREDITO_DIFAL"},
        {"Label29", "FCP", "Outros Créditos - FCP", R::FCP, "OUTROS_CREDITO_DIFAL"},
        {"Label30", "FCP", "Estorno de Débitos - FCP", R::FCP, "ESTORNOS_DEBITO_DIFAL"},
        {"Label31", "FCP", "Deduções - FCP", R::FCP, "DEDUCAO_DIFAL"},
    };
    r.insert(r.end(), fcp.begin(), fcp.end());
  }
  return r;
}

}  // namespace

const std::vector<RotuloDetalhe>& RotulosDetalheApuracao() {
  static const std::vector<RotuloDetalhe> r = rotulos("Label32", true);
  return r;
}

const std::vector<RotuloDetalhe>& RotulosDetalheParcial() {
  static const std::vector<RotuloDetalhe> r = rotulos("Label4", false);
  return r;
}

void AbreDetalhe(const RotuloDetalhe& rotulo, const AlvoDetalhe& alvo) {
  if (rotulo.resumo == ResumoDetalhe::IcmsIpi || rotulo.resumo == ResumoDetalhe::ST || alvo.parcial == 1)
    if (alvo.gravaLinha) alvo.gravaLinha();
  // an ST, DIFAL or FCP label without a totals row passes 0, which the list refuses
  F_ApuracaoICMSCadHistorico = TForm::Create<TF_ApuracaoICMSCadHistorico>(
      nullptr, QString::fromUtf8(rotulo.tipo), QString::fromUtf8(rotulo.detalhe), alvo.empresa, alvo.id(rotulo.resumo),
      alvo.parcial);
  {
    LiberaAoSair<TF_ApuracaoICMSCadHistorico> libera(F_ApuracaoICMSCadHistorico);
    F_ApuracaoICMSCadHistorico->ShowModal();
  }
  alvo.reabre(rotulo.resumo);
}
