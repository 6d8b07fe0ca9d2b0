#include "U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"

#include "ApuracaoResumoSql.h"
#include "DetalhesApuracao.h"
#include "Dialogs.h"
#include "DisplayFormat.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_ApuracaoIcmsIPIDetalhe.h"
#include "U_Apuracao_icms_ipi.h"

#include <QGridLayout>
#include <QHBoxLayout>

TF_ApuracaoIcmsIPIDetalheApuracaoParcial* F_ApuracaoIcmsIPIDetalheApuracaoParcial = nullptr;

namespace {
const std::pair<const char*, const char*> kLinhas[] = {
    {"Por Saídas com Débito de Imposto", "VALOR_IMPOSTO_%1_DEBITO"}, {"Outros Débitos", "OUTROS_DEBITOS_%1"},
    {"Estorno de Créditos", "ESTORNOS_CREDITO_%1"},                  {"Total Débito do Imposto", "TOTAL_DEBITO_IMPOSTO_%1"},
    {"Por Entradas com Crédito de Imposto", "VALOR_IMPOSTO_%1_CREDITO"}, {"Outros Créditos", "OUTROS_CREDITO_%1"},
    {"Estorno de Débitos", "ESTORNOS_DEBITO_%1"},                    {"Saldo Credor do Período Anterior", "SALDO_CREDOR_%1"},
    {"Total Crédito do Imposto", "TOTAL_CREDITO_IMPOSTO_%1"},        {"Deduções", "DEDUCAO_%1"},
    {"Saldo Devedor", "SALDO_DEVEDOR_%1"},                           {"Imposto a Recolher", "IMPOSTO_RECOLHER_%1"},
    {"Saldo Credor a Transportar para o Período Seguinte", "SALDOCR_TRANS_SEGUINTE_%1"}};
}  // namespace

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::TF_ApuracaoIcmsIPIDetalheApuracaoParcial(QWidget* owner, TF_ApuracaoIcmsIPIDetalhe* detalhe)
    : TF_DetailGrid5(owner), Detalhe(detalhe) {
  setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalheApuracaoParcial"));
  SetCaption(QStringLiteral("Apuração ICMS e IPI Detalhe - Apuração Parcial"));
  resize(760, 560);
  auto* topo = new QWidget(Client);
  auto* tl = new QHBoxLayout(topo);
  lblApuracaoPrincipal = new QLabel(topo);
  lblApuracaoParcial = new QLabel(topo);
  dtpDataInicial = new TDBDateEdit(topo, QStringLiteral("dtpDataInicial"));
  dtpDataFinal = new TDBDateEdit(topo, QStringLiteral("dtpDataFinal"));
  for (TDBDateEdit* e : {dtpDataInicial, dtpDataFinal}) e->SetDataSource(detalhe ? detalhe->DS_ApuracaoParcial : nullptr);
  dtpDataInicial->SetDataField(QStringLiteral("DATA_INICIAL"));
  dtpDataFinal->SetDataField(QStringLiteral("DATA_FINAL"));
  btnApurar = new TButton(topo, QStringLiteral("btnApurar"), QStringLiteral("&Apurar"));
  btnImprimirApuracao = new TButton(topo, QStringLiteral("btnImprimirApuracao"), QStringLiteral("&Imprimir"));
  lblUltimaApuracao = new QLabel(topo);
  for (QWidget* w : std::initializer_list<QWidget*>{lblApuracaoPrincipal, lblApuracaoParcial, new QLabel(QStringLiteral("Data Inicial"), topo),
                                                    dtpDataInicial, new QLabel(QStringLiteral("Data Final"), topo), dtpDataFinal,
                                                    btnApurar, btnImprimirApuracao, lblUltimaApuracao})
    tl->addWidget(w);
  ClientLayout->addWidget(topo);

  auto* painel = new QWidget(Client);
  painel->setObjectName(QStringLiteral("Panel12"));
  auto* g = new QGridLayout(painel);
  g->addWidget(new QLabel(QStringLiteral("ICMS"), painel), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("IPI"), painel), 0, 2);
  int linha = 1;
  QMap<QString, int> linhaDe;
  for (const auto& l : kLinhas) {
    g->addWidget(new QLabel(QStringLiteral("   ") + QString::fromUtf8(l.first), painel), linha, 0);
    for (int c = 0; c < 2; ++c) {
      const QString campo = QString::fromLatin1(l.second).arg(c == 0 ? QLatin1String("ICMS") : QLatin1String("IPI"));
      auto* v = new QLabel(painel);
      v->setObjectName(QStringLiteral("lbl") + campo);
      v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Valores[campo] = v;
      linhaDe[campo] = linha;
      g->addWidget(v, linha, 1 + c);
    }
    ++linha;
  }
  ClientLayout->addWidget(painel, 1);
  // the drill-downs of the own ICMS and IPI lines, with Parcial 1
  for (const RotuloDetalhe& r : RotulosDetalheParcial()) {
    if (r.resumo != ResumoDetalhe::IcmsIpi) continue;
    const bool ipi = QLatin1String(r.tipo) == QLatin1String("IPI");
    auto* l = new TLabelDetalhe(painel, QString::fromLatin1(r.nome));
    g->addWidget(l, linhaDe.value(QString::fromLatin1(r.campo), linha++), ipi ? 4 : 3);
    l->OnClick = [this, r](QObject*) {
      AlvoDetalhe alvo;
      alvo.empresa = int(Parcial("CODIGO_EMPRESA").AsInteger());
      alvo.parcial = 1;
      alvo.id = [this](ResumoDetalhe) { return int(Parcial("ID_APURACAO_ICMS").AsInteger()); };
      alvo.reabre = [this](ResumoDetalhe) { AbreResumo(); };
      AbreDetalhe(r, alvo);
    };
  }
  QryResumo.Name = QStringLiteral("QryResumo");
  QryResumo.SQL.SetText(QString::fromUtf8(apuracao_sql::kQryResumo));
  btnApurar->OnClick = [this](QObject* s) { btnApurarClick(s); };
  btnImprimirApuracao->OnClick = [this](QObject* s) { btnImprimirApuracaoClick(s); };
}

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() {
  if (F_ApuracaoIcmsIPIDetalheApuracaoParcial == this) F_ApuracaoIcmsIPIDetalheApuracaoParcial = nullptr;
}

db::TField& TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Parcial(const char* campo) const {
  return MainTable->FieldByName(QString::fromLatin1(campo));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AbreResumo() {
  QryResumo.Close();
  QryResumo.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(Parcial("DATA_INICIAL").AsDateTime());
  QryResumo.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(Parcial("DATA_FINAL").AsDateTime());
  QryResumo.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(Parcial("CODIGO_EMPRESA").AsInteger());
  QryResumo.ParamByName(QStringLiteral("ID_APURACAO")).SetAsInteger(Parcial("ID_APURACAO_ICMS").AsInteger());
  QryResumo.Open();
  for (auto it = Valores.begin(); it != Valores.end(); ++it) {
    db::TField* f = QryResumo.IsEmpty() ? nullptr : QryResumo.FindField(it.key());
    it.value()->setText(f ? FormatFloat(QStringLiteral("#,0.00"), f->AsFloat()) : QString());
  }
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::FormShow(QObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  lblApuracaoPrincipal->setText(QStringLiteral("Apuração Principal: ") + Detalhe->MainTable->FieldByName(QStringLiteral("ID_APURACAO_ICMS")).AsString());
  lblApuracaoParcial->setText(QStringLiteral("Apuração Parcial: ") + Parcial("ID_APURACAO_ICMS").AsString());
  db::TQuery& principal = F_ApuracaoIcmsIPI->MainTable;
  lblUltimaApuracao->setText(QStringLiteral("Última apuração: ") + principal.FieldByName(QStringLiteral("DATA_APURACAO")).AsString() +
                             QLatin1Char(' ') + principal.FieldByName(QStringLiteral("USUARIO_APURACAO")).AsString());
  AbreResumo();
  btnApurar->setEnabled(Detalhe->ApuracaoFechada(int(Parcial("ID_APURACAO_ICMS").AsInteger())));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnApurarClick(QObject*) {
  if (!Parcial("DATA_FECHAMENTO").IsNull()) {
    MessageDlg(QStringLiteral("Atenção! Para Apurar o ICMS é necessário reabrir a Apuração! Por favor, verifique! "),
               TMsgDlgType::mtInformation, mbOK);
    Abort();
  }
  // a main assessment never assessed is assessed with its partial
  const db::TField& apurada = F_ApuracaoIcmsIPI->MainTable.FieldByName(QStringLiteral("DATA_APURACAO"));
  if (apurada.IsNull()) Detalhe->btnApurar->Click();
  if (Detalhe->ExisteApuracaoAnteriorDataFechamento())
    throw Exception(QStringLiteral("Operação não permitida! Por favor apure novamente o período pois existem lançamentos "
                                   "anteriores fechados após a apuração atual."));
  AbreResumo();
  if (!QryResumo.IsEmpty() && QryResumo.FieldByName(QStringLiteral("IMPOSTO_RECOLHER_ICMS")).AsFloat() > 0) {
    const db::TField& obrigacao = Parcial("ID_TABELA_OBRIGACAO_ICMS");
    if (obrigacao.IsNull() || obrigacao.AsFloat() == 0)
      throw Exception(QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio."));
    if (Parcial("CODIGO_RECEITA_EFD").AsString().trimmed().isEmpty())
      throw Exception(QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o ICMS Próprio."));
    if (Parcial("DATA_VENCIMENTO_RECOLHER").IsNull())
      throw Exception(
          QStringLiteral("Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS Próprio."));
  }
  btnApurar->setEnabled(Detalhe->ApuracaoFechada(int(Parcial("ID_APURACAO_ICMS").AsInteger())));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnImprimirApuracaoClick(QObject*) {
  if (QryResumo.IsEmpty()) return;
  MostraLivrosApuracao(this, Parcial("DATA_INICIAL").AsDateTime(), Parcial("DATA_FINAL").AsDateTime(),
                       Parcial("CODIGO_EMPRESA").AsFloat(), Parcial("ID_APURACAO_ICMS").AsFloat());
}
