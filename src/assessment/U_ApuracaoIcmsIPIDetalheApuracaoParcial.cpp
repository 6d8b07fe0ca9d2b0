/*
 * Builds and drives the window for one partial assessment of ICMS and IPI, with per-state tabs for
 * ICMS ST and DIFAL. MainTable holds the partial's row, QryResumo its computed totals, and
 * Q_ResumoIcmsST and Q_ResumoDIFAL the per-state rows. Showing the form for a saved partial opens
 * these and switches the panels on or off. The assess button posts the row, runs the database
 * procedures through Detalhe and this class, reloads the summaries, checks the payment data and
 * only then copies the totals into the row. The drill-down labels open detail screens that call
 * back here to save the row and refresh the totals.
 */
#include "U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"

#include "ApuracaoResumoSql.h"
#include "DetalhesApuracao.h"
#include "Dialogs.h"
#include "DisplayFormat.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_ApuracaoIcmsIPIDetalhe.h"
#include "U_Apuracao_icms_ipi.h"
#include "U_NORVA.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using db::TDataSetState;
using db::TQuery;

TF_ApuracaoIcmsIPIDetalheApuracaoParcial* F_ApuracaoIcmsIPIDetalheApuracaoParcial = nullptr;

namespace {
// Each entry pairs a caption with a column name of QryResumo, in screen order. The %1 is filled
// once per tax, so OUTROS_DEBITOS_%1 gives OUTROS_DEBITOS_ICMS and OUTROS_DEBITOS_IPI. An entry
// without %1, such as the last, gets a single value in the ICMS column. AbreResumo looks the names
// up in the query, and one it does not find leaves its label blank.
const std::pair<const char*, const char*> kLinhas[] = {
    {"Por Saídas com Débito de Imposto", "VALOR_IMPOSTO_%1_DEBITO"},
    {"Outros Débitos", "OUTROS_DEBITOS_%1"},
    {"Estorno de Créditos", "ESTORNOS_CREDITO_%1"},
    {"Total Débito do Imposto", "TOTAL_DEBITO_IMPOSTO_%1"},
    {"Por Entradas com Crédito de Imposto", "VALOR_IMPOSTO_%1_CREDITO"},
    {"Outros Créditos", "OUTROS_CREDITO_%1"},
    {"Estorno de Débitos", "ESTORNOS_DEBITO_%1"},
    {"Saldo Credor do Período Anterior", "SALDO_CREDOR_%1"},
    {"Total Crédito do Imposto", "TOTAL_CREDITO_IMPOSTO_%1"},
    {"Deduções", "DEDUCAO_%1"},
    {"Saldo Devedor", "SALDO_DEVEDOR_%1"},
    {"Imposto a Recolher", "IMPOSTO_RECOLHER_%1"},
    {"Saldo Credor a Transportar para o Período Seguinte", "SALDOCR_TRANS_SEGUINTE_%1"},
    {"Valores recolhidos ou a recolher extra-apuração", "DEBITOS_EXTRA_APURACAO"}};

// Edit and insert both count, since in either state the row has input that is not posted yet.
// Callers use this to decide whether to save, and whether Altera is needed to get back into
// editing.
bool Editando(const TQuery& q) { return q.State() == TDataSetState::dsEdit || q.State() == TDataSetState::dsInsert; }

// A closed or empty query reads as zero, so the "> 0" tests in CarregaResumos turn out false
// instead of reading a field that has no row.
double Valor(TQuery& q, const char* campo) {
  return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(campo)).AsFloat() : 0.0;
}

// One per-state panel: its grid and payment fields over a summary, with a form for its labels.
QFormLayout* PainelPorEstado(QWidget* painel, TDBGrid*& grade, const char* gradeNome, TQueryDataSource* fonte,
                             const char* imposto, TDBComboBox*& obrigacao, const char* obrigacaoNome, TDBEdit*& receita,
                             const char* receitaNome, TDBDateEdit*& vencimento, const char* vencimentoNome) {
  // The grid and the payment widgets are handed back through the reference parameters, so the
  // form's members point at them. The form layout is returned because the constructor later
  // appends the drill-down labels to it.
  auto* l = new QVBoxLayout(painel);
  grade = Grade(painel, gradeNome, fonte, ColunasResumo(imposto));
  l->addWidget(grade, 1);
  auto* f = new QFormLayout();
  l->addLayout(f);
  // This combo has no list source, unlike the lookup combo for own ICMS. Its items come later from
  // AtualizaListTabelaObrigacao, each time CarregaResumos runs.
  obrigacao = new TDBComboBox(painel, QString::fromLatin1(obrigacaoNome));
  obrigacao->SetDataSource(fonte);
  obrigacao->SetDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  obrigacao->view()->setMinimumWidth(500);
  receita = new TDBEdit(painel, QString::fromLatin1(receitaNome));
  receita->SetDataSource(fonte);
  receita->SetDataField(QStringLiteral("CODIGO_RECEITA_EFD"));
  vencimento = new TDBDateEdit(painel, QString::fromLatin1(vencimentoNome));
  vencimento->SetDataSource(fonte);
  vencimento->SetDataField(QStringLiteral("DATA_VENCIMENTO_RECOLHER"));
  f->addRow(QStringLiteral("   Código Receita"), receita);
  f->addRow(QStringLiteral("   Data Vencimento"), vencimento);
  f->addRow(QStringLiteral("   Código Obrigação"), obrigacao);
  return f;
}
}  // namespace

// The order of construction matters: the queries get their SQL before the data sources wrap them,
// and the result rows and state panels exist before the drill-down labels that attach to them. No
// query is opened here; that waits for FormShow.
TF_ApuracaoIcmsIPIDetalheApuracaoParcial::TF_ApuracaoIcmsIPIDetalheApuracaoParcial(QWidget* owner,
                                                                                   TF_ApuracaoIcmsIPIDetalhe* detalhe)
    : TF_DetailGrid5(owner), Detalhe(detalhe) {
  setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalheApuracaoParcial"));
  SetCaption(QStringLiteral("Apuração ICMS e IPI Detalhe - Apuração Parcial"));
  resize(1000, 640);
  QryResumo.Name = QStringLiteral("QryResumo");
  QryResumo.SQL.SetText(QString::fromUtf8(apuracao_sql::kQryResumoParcial));
  Q_ResumoIcmsST.Name = QStringLiteral("Q_ResumoIcmsST");
  Q_ResumoIcmsST.SQL.SetText(QString::fromUtf8(apuracao_sql::kResumoIcmsSTParcial));
  Q_ResumoDIFAL.Name = QStringLiteral("Q_ResumoDIFAL");
  Q_ResumoDIFAL.SQL.SetText(QString::fromUtf8(apuracao_sql::kResumoDIFALParcial));
  Q_TabelaObrigacaoIcms.Name = QStringLiteral("Q_TabelaObrigacaoIcms");
  Q_TabelaObrigacaoIcms.SQL.SetText(QString::fromUtf8(apuracao_sql::kTabelaObrigacaoIcms));
  dsResumo = new TQueryDataSource(&QryResumo, this);
  DS_ResumoIcmsST = new TQueryDataSource(&Q_ResumoIcmsST, this);
  DS_ResumoDIFAL = new TQueryDataSource(&Q_ResumoDIFAL, this);
  ds_TabelaObrigacaoIcms = new TQueryDataSource(&Q_TabelaObrigacaoIcms, this);
  // Without a detalhe the bound fields are built with no data source. Showing a saved partial or
  // assessing one needs a real detalhe, because FormShow and btnApurarClick call into it.
  DataSource* parcial = detalhe ? detalhe->DS_ApuracaoParcial : nullptr;

  auto* topo = new QWidget(Client);
  auto* tl = new QHBoxLayout(topo);
  lblApuracaoPrincipal = new QLabel(topo);
  lblApuracaoParcial = new QLabel(topo);
  dtpDataInicial = new TDBDateEdit(topo, QStringLiteral("dtpDataInicial"));
  dtpDataFinal = new TDBDateEdit(topo, QStringLiteral("dtpDataFinal"));
  for (TDBDateEdit* e : {dtpDataInicial, dtpDataFinal}) e->SetDataSource(parcial);
  dtpDataInicial->SetDataField(QStringLiteral("DATA_INICIAL"));
  dtpDataFinal->SetDataField(QStringLiteral("DATA_FINAL"));
  btnApurar = new TButton(topo, QStringLiteral("btnApurar"), QStringLiteral("&Apurar"));
  btnImprimirApuracao = new TButton(topo, QStringLiteral("btnImprimirApuracao"), QStringLiteral("&Imprimir"));
  lblUltimaApuracao = new QLabel(topo);
  for (QWidget* w : std::initializer_list<QWidget*>{lblApuracaoPrincipal, lblApuracaoParcial,
                                                    new QLabel(QStringLiteral("Data Inicial"), topo), dtpDataInicial,
                                                    new QLabel(QStringLiteral("Data Final"), topo), dtpDataFinal,
                                                    btnApurar, btnImprimirApuracao, lblUltimaApuracao})
    tl->addWidget(w);
  ClientLayout->addWidget(topo);
  FirstTabField = dtpDataInicial;

  auto* resultado = new QGroupBox(QStringLiteral("Resultado da Apuração"), Client);
  auto* rl = new QHBoxLayout(resultado);
  ClientLayout->addWidget(resultado, 1);
  Panel12 = new QWidget(resultado);
  Panel12->setObjectName(QStringLiteral("Panel12"));
  rl->addWidget(Panel12);
  auto* g = new QGridLayout(Panel12);
  CabecalhoResultado(g, Panel12);
  int linha = 1;
  // Remembers the grid row of each column name, so that a drill-down label can be placed beside
  // the figure it explains.
  QMap<QString, int> linhaDe;
  for (const auto& l : kLinhas) {
    g->addWidget(new QLabel(QStringLiteral("   ") + QString::fromUtf8(l.first), Panel12), linha, 0);
    const QString coluna = QString::fromLatin1(l.second);
    const bool doisImpostos = coluna.contains(QLatin1String("%1"));
    // Two passes for a tax pair, one for a shared column. For DEDUCAO_%1 pass 0 makes
    // lblDEDUCAO_ICMS and pass 1 makes lblDEDUCAO_IPI on the same row. Valores is keyed by the
    // bare column name, which is what AbreResumo uses to fill the labels.
    for (int c = 0; c < (doisImpostos ? 2 : 1); ++c) {
      const QString campo = doisImpostos ? coluna.arg(c == 0 ? QLatin1String("ICMS") : QLatin1String("IPI")) : coluna;
      auto* v = new QLabel(Panel12);
      v->setObjectName(QStringLiteral("lbl") + campo);
      v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Valores[campo] = v;
      linhaDe[campo] = linha;
      g->addWidget(v, linha, c == 0 ? kValorIcms : kValorIpi);
    }
    ++linha;
  }
  dbeCodigoReceita = new TDBEdit(Panel12, QStringLiteral("dbeCodigoReceita"));
  dbeCodigoReceita->SetDataSource(parcial);
  dbeCodigoReceita->SetDataField(QStringLiteral("CODIGO_RECEITA_EFD"));
  ddeDataVencimentoIcms = new TDBDateEdit(Panel12, QStringLiteral("ddeDataVencimentoIcms"));
  ddeDataVencimentoIcms->SetDataSource(parcial);
  ddeDataVencimentoIcms->SetDataField(QStringLiteral("DATA_VENCIMENTO_RECOLHER"));
  rcbCodigoObrigacaoIcms = new TDBLookupComboBox(Panel12, QStringLiteral("rcbCodigoObrigacaoIcms"));
  rcbCodigoObrigacaoIcms->SetListSource(ds_TabelaObrigacaoIcms, QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"),
                                        QStringLiteral("DESCRICAO_OBRIGACAO"));
  rcbCodigoObrigacaoIcms->SetDataSource(parcial);
  rcbCodigoObrigacaoIcms->SetDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  rcbCodigoObrigacaoIcms->view()->setMinimumWidth(500);
  // These rows continue below the summary. The 14 entries of kLinhas fill rows 1 to 14, so the
  // payment fields land on rows 15, 16 and 17 and linha ends at 18. Each field spans from the ICMS
  // value column to the last column of the grid.
  for (const auto& [texto, w] :
       std::initializer_list<std::pair<const char*, QWidget*>>{{"   Código Receita", dbeCodigoReceita},
                                                               {"   Data Vencimento", ddeDataVencimentoIcms},
                                                               {"   Código Obrigação", rcbCodigoObrigacaoIcms}}) {
    g->addWidget(new QLabel(QString::fromUtf8(texto), Panel12), linha, 0);
    g->addWidget(w, linha++, kValorIcms, 1, kColunasResultado - kValorIcms);
  }

  cxPageControl1 = new QTabWidget(resultado);
  cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
  rl->addWidget(cxPageControl1, 1);
  tbsICMSST = new QWidget(cxPageControl1);
  tbsICMSST->setObjectName(QStringLiteral("tbsICMSST"));
  tbsDIFAL = new QWidget(cxPageControl1);
  tbsDIFAL->setObjectName(QStringLiteral("tbsDIFAL"));
  cxPageControl1->addTab(tbsICMSST, QStringLiteral("ICMS ST"));
  cxPageControl1->addTab(tbsDIFAL, QStringLiteral("DIFAL"));
  Panel23 = new QWidget(tbsICMSST);
  Panel23->setObjectName(QStringLiteral("Panel23"));
  (new QVBoxLayout(tbsICMSST))->addWidget(Panel23);
  Panel179 = new QWidget(tbsDIFAL);
  Panel179->setObjectName(QStringLiteral("Panel179"));
  (new QVBoxLayout(tbsDIFAL))->addWidget(Panel179);
  QMap<ResumoDetalhe, QFormLayout*> porEstado;
  porEstado[ResumoDetalhe::ST] = PainelPorEstado(Panel23, dcgICMSST, "dcgICMSST", DS_ResumoIcmsST, "ICMS",
                                                 rcbCodigoObrigacaoSt, "rcbCodigoObrigacaoSt", dbeCodigoReceitaSt,
                                                 "dbeCodigoReceitaSt", ddeDataVencimentoST, "ddeDataVencimentoST");
  porEstado[ResumoDetalhe::DIFAL] = PainelPorEstado(
      Panel179, dcgDIFAL, "dcgDIFAL", DS_ResumoDIFAL, "DIFAL", cmbCodigoObrigadoDIFAL, "cmbCodigoObrigadoDIFAL",
      edtCodigoReceitaDIFAL, "edtCodigoReceitaDIFAL", edtDataVencimentoDIFAL, "edtDataVencimentoDIFAL");

  // the drill-downs, with Parcial 1
  for (const RotuloDetalhe& r : RotulosDetalheParcial()) {
    const QString nome = QString::fromLatin1(r.nome);
    TLabelDetalhe* l;
    if (r.resumo == ResumoDetalhe::IcmsIpi) {
      // A drill-down whose column already has a row joins that row; otherwise it goes on a new one
      // below the payment fields. The counter moves on at every pass, so two fallback labels never
      // share a row.
      l = DetalheResultado(g, Panel12, r, linhaDe.value(QString::fromLatin1(r.campo), linha++));
    } else {
      QFormLayout* f = porEstado.value(r.resumo);
      l = new TLabelDetalhe(f->parentWidget(), nome);
      l->setToolTip(QString::fromUtf8(r.detalhe));
      f->addRow(QStringLiteral("   ") + QString::fromUtf8(r.detalhe), l);
    }
    RotulosDetalhe[nome] = l;
    // The label description is captured by value because r is only a reference to the loop's
    // element. The target is built at the moment of the click, so it takes the company from the
    // partial's row as it is then.
    l->OnClick = [this, r](QObject*) {
      AlvoDetalhe alvo;
      alvo.empresa = int(Parcial("CODIGO_EMPRESA").AsInteger());
      alvo.parcial = 1;
      alvo.gravaLinha = [this] { GravaParcialEEdita(); };
      // Gives the key of the row the detail belongs to: the current row of the ST or DIFAL query,
      // or the partial itself for the other case. An empty per-state query yields 0.
      alvo.id = [this](ResumoDetalhe resumo) -> int {
        switch (resumo) {
          case ResumoDetalhe::ST:
            return Q_ResumoIcmsST.IsEmpty()
                       ? 0
                       : int(Q_ResumoIcmsST.FieldByName(QStringLiteral("ID_APURACAO_ICMS_ST")).AsInteger());
          case ResumoDetalhe::DIFAL:
            return Q_ResumoDIFAL.IsEmpty()
                       ? 0
                       : int(Q_ResumoDIFAL.FieldByName(QStringLiteral("ID_APURACAO_DIFAL")).AsInteger());
          default:
            return int(Parcial("ID_APURACAO_ICMS").AsInteger());
        }
      };
      // Refreshes only the summary the detail changed. A per-state query is put back into edit
      // after reopening, the same state CarregaResumos leaves it in, so its payment fields can go
      // on being filled in.
      alvo.reabre = [this](ResumoDetalhe resumo) {
        if (resumo == ResumoDetalhe::IcmsIpi) {
          AbreResumo();
          return;
        }
        TQuery& q = resumo == ResumoDetalhe::ST ? Q_ResumoIcmsST : Q_ResumoDIFAL;
        q.Close();
        q.Open();
        if (!q.IsEmpty()) q.Edit();
      };
      AbreDetalhe(r, alvo);
    };
  }

  // Binding the key in BeforeOpen means each Close and Open pair follows the partial's current
  // row. Code that reopens these queries does not have to set the parameter itself.
  for (TQuery* q : {&Q_ResumoIcmsST, &Q_ResumoDIFAL})
    q->BeforeOpen = [this](TQuery& r) {
      r.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(Parcial("ID_APURACAO_ICMS").AsInteger());
    };
  // Posting a state's row asks for the update right first, then hands the payment fields to
  // GravaPagamentoPorEstado with the table and key column to write to. The DIFAL handler below
  // does the same for its own table.
  Q_ResumoIcmsST.BeforePost = [this](TQuery& q) {
    ExigeDireito(NO_Update);
    GravaPagamentoPorEstado(q, QStringLiteral("NORVA_FIS.APURACAO_ICMS_ST"), QStringLiteral("ID_APURACAO_ICMS_ST"));
  };
  Q_ResumoDIFAL.BeforePost = [this](TQuery& q) {
    ExigeDireito(NO_Update);
    GravaPagamentoPorEstado(q, QStringLiteral("NORVA_FIS.APURACAO_DIFAL"), QStringLiteral("ID_APURACAO_DIFAL"));
  };
  btnApurar->OnClick = [this](QObject* s) { btnApurarClick(s); };
  btnImprimirApuracao->OnClick = [this](QObject* s) { btnImprimirApuracaoClick(s); };
}

// The global pointer is cleared only if it still refers to this instance, so destroying one form
// does not wipe the pointer to another.
TF_ApuracaoIcmsIPIDetalheApuracaoParcial::~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() {
  if (F_ApuracaoIcmsIPIDetalheApuracaoParcial == this) F_ApuracaoIcmsIPIDetalheApuracaoParcial = nullptr;
}

// Returns the live field of MainTable's current row, not a copy of its value. That is why
// btnApurarClick can also write ANO and MES through it.
db::TField& TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Parcial(const char* campo) const {
  return MainTable->FieldByName(QString::fromLatin1(campo));
}

// Posts pending input and returns to editing, so the stored row is up to date while the user can
// carry on. A row that is only being browsed is left alone.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaParcialEEdita() {
  if (!Editando(*MainTable)) return;
  Grava();
  Altera();
}

// Reopens the totals for the partial and refills the labels. While the row is being inserted the
// dates come from the date editors, and the company and the partial's id go in as 0; otherwise
// they come from the row. The main assessment's id is read from the row in both cases.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AbreResumo() {
  QryResumo.Close();
  const bool inserindo = MainTable->State() == TDataSetState::dsInsert;
  QryResumo.ParamByName(QStringLiteral("DATA_INICIAL"))
      .SetAsDateTime(inserindo ? dtpDataInicial->Date().startOfDay() : Parcial("DATA_INICIAL").AsDateTime());
  QryResumo.ParamByName(QStringLiteral("DATA_FINAL"))
      .SetAsDateTime(inserindo ? dtpDataFinal->Date().startOfDay() : Parcial("DATA_FINAL").AsDateTime());
  QryResumo.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
      .SetAsInteger(inserindo ? 0 : Parcial("CODIGO_EMPRESA").AsInteger());
  QryResumo.ParamByName(QStringLiteral("ID_APURACAO"))
      .SetAsInteger(inserindo ? 0 : Parcial("ID_APURACAO_ICMS").AsInteger());
  QryResumo.ParamByName(QStringLiteral("ID_APURACAO_PRINCIPAL"))
      .SetAsInteger(Parcial("ID_APURACAO_ICMS_PRINCIPAL").AsInteger());
  QryResumo.Open();
  // A blank label means that the query has no row or lacks that column; a zero total is still
  // shown as a number.
  for (auto it = Valores.begin(); it != Valores.end(); ++it) {
    db::TField* f = QryResumo.IsEmpty() ? nullptr : QryResumo.FindField(it.key());
    it.value()->setText(f ? FormatFloat(QStringLiteral("#,0.00"), f->AsFloat()) : QString());
  }
}

// Does nothing without a loaded summary, so the totals already in the row stay as they are. It
// writes into MainTable, which must be in edit or insert state, and has to run before Grava for
// the totals to be stored.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::CopiaTotais() {
  if (!QryResumo.Active() || QryResumo.IsEmpty()) return;
  CopiaTotaisIcms(*MainTable, QryResumo);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::FormShow(QObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  lblApuracaoPrincipal->setText(QStringLiteral("Apuração Principal: ") +
                                Parcial("ID_APURACAO_ICMS_PRINCIPAL").AsString());
  lblApuracaoParcial->setText(QStringLiteral("Apuração Parcial: ") + Parcial("ID_APURACAO_ICMS").AsString());
  // The date and user shown as the last assessment belong to the main assessment's row, not to the
  // partial's.
  db::TQuery& principal = F_ApuracaoIcmsIPI->MainTable;
  lblUltimaApuracao->setText(QStringLiteral("Última apuração: ") +
                             principal.FieldByName(QStringLiteral("DATA_APURACAO")).AsString() + QLatin1Char(' ') +
                             principal.FieldByName(QStringLiteral("USUARIO_APURACAO")).AsString());
  // An id of 0 means there is no stored partial yet, so there are no totals or state rows to load.
  // The obligation table is opened below in either case, because the ICMS lookup combo lists from
  // it.
  if (Parcial("ID_APURACAO_ICMS").AsInteger() != 0) {
    btnApurar->setEnabled(Detalhe->ApuracaoFechada(int(Parcial("ID_APURACAO_ICMS").AsInteger())));
    AbreResumo();
    CarregaResumos();
  }
  Q_TabelaObrigacaoIcms.Close();
  Q_TabelaObrigacaoIcms.Open();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtualizaListTabelaObrigacao(TDBComboBox* comBo) {
  PreencheObrigacoes(Q_TabelaObrigacaoIcms, comBo);
}

// Reloads the state rows and the obligation lists, then sets which panels can be used. It does not
// reopen QryResumo, so AbreResumo has to run earlier for Panel12 to be judged on current totals.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::CarregaResumos() {
  for (TQuery* q : {&Q_ResumoIcmsST, &Q_ResumoDIFAL}) {
    q->Close();
    q->Open();
    if (!q->IsEmpty()) q->Edit();
  }
  Q_TabelaObrigacaoIcms.Close();
  Q_TabelaObrigacaoIcms.Open();
  for (TDBComboBox* c : {rcbCodigoObrigacaoSt, cmbCodigoObrigadoDIFAL}) AtualizaListTabelaObrigacao(c);
  Panel12->setEnabled(QryResumo.Active() && !QryResumo.IsEmpty());
  Panel23->setEnabled(!Q_ResumoIcmsST.IsEmpty());
  Panel179->setEnabled(!Q_ResumoDIFAL.IsEmpty());
  // The partial counts as open while DATA_FECHAMENTO is null. The payment fields are asked for
  // only if there is tax to pay as well: with 150.00 to collect on an open partial the flag is
  // true, with 0.00 it is false.
  const bool aberta = Parcial("DATA_FECHAMENTO").IsNull();
  if (Panel12->isEnabled())
    AtivaDesativaCampos(QStringLiteral("ICMS"), Valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
  if (Panel23->isEnabled())
    AtivaDesativaCampos(QStringLiteral("ST"), Valor(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
  if (Panel179->isEnabled())
    AtivaDesativaCampos(QStringLiteral("DIFAL"), Valor(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0 && aberta);
  // The button's caption serves as the state here, so changing the text "Fechar" on the detail
  // form would also change this test.
  AtivaDesativaCampos(QStringLiteral("PARAMETROS"), Detalhe->btnReabrir->text() == QLatin1String("Fechar"));
  Application().ProcessMessages();
}

// A call with false changes nothing. With true it enables the nine payment fields of the three
// taxes together, but those inside a panel disabled by CarregaResumos remain unusable, since Qt
// keeps the children of a disabled widget disabled.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtivaDesativaCampos(const QString& Tipo, bool ativa) {
  if (!ativa) return;
  const QString tipo = Tipo.toUpper();
  const bool corJanela = !Parcial("DATA_FECHAMENTO").IsNull() && tipo != QLatin1String("ST") &&
                         tipo != QLatin1String("ICMS") && tipo != QLatin1String("DIFAL");
  for (QWidget* w : std::initializer_list<QWidget*>{
           dbeCodigoReceita, ddeDataVencimentoIcms, rcbCodigoObrigacaoIcms, rcbCodigoObrigacaoSt, dbeCodigoReceitaSt,
           ddeDataVencimentoST, cmbCodigoObrigadoDIFAL, edtCodigoReceitaDIFAL, edtDataVencimentoDIFAL}) {
    w->setEnabled(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Text, corJanela ? p.color(QPalette::Base) : QColor(Qt::black));
    w->setPalette(p);
  }
}

// Runs the ST procedure for the given id and reopens the state rows to show its result. The
// reopening takes its key from the partial's row through BeforeOpen, so the id passed in should be
// that same partial. The query is left out of edit state until CarregaResumos runs.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GerarApuracaoIcmsST(int idCodigoApuracao) {
  ChamaPacoteApuracao(
      *MainTable, [this] { Grava(); },
      QStringLiteral("CALL NORVA_FIS_PKG_APURACAO_ICMS_ST.APURAR_ICMS_ST(:p_id_apuracao_icms)"),
      [&](TQuery& q) { q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(idCodigoApuracao); });
  Q_ResumoIcmsST.Close();
  Q_ResumoIcmsST.Open();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GerarApuracaoDIFAL(int idCodigoApuracao) {
  ChamaPacoteApuracao(
      *MainTable, [this] { Grava(); },
      QStringLiteral("CALL NORVA_FIS_PKG_APURACAO_DIFAL.APURAR_DIFAL(:p_id_apuracao_icms)"),
      [&](TQuery& q) { q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(idCodigoApuracao); });
  Q_ResumoDIFAL.Close();
  Q_ResumoDIFAL.Open();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoIPI(int idCodigoApuracao,
                                                                        const QDateTime& dataApuracao) {
  // The totals are reloaded first, so what is stored reflects the procedures that have just run
  // and not the figures loaded before them.
  AbreResumo();
  EmTransacaoDe(MainTable->Database(),
                [&] { GravaApuracaoIPI(*MainTable, QryResumo, idCodigoApuracao, dataApuracao); });
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoIcmsST() {
  // The first flag is false here and true for DIFAL, so the payment fields are not part of this
  // write; they are stored when the ST row is posted.
  AtualizaTotaisPorEstado(MainTable->Database(), Q_ResumoIcmsST, QStringLiteral("NORVA_FIS.APURACAO_ICMS_ST"),
                          QStringLiteral("ID_APURACAO_ICMS_ST"), "ICMS", false);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoDIFAL() {
  // the payment fields of every row too; the revenue code stays a text
  AtualizaTotaisPorEstado(MainTable->Database(), Q_ResumoDIFAL, QStringLiteral("NORVA_FIS.APURACAO_DIFAL"),
                          QStringLiteral("ID_APURACAO_DIFAL"), "DIFAL", true, true);
}

// Works in two passes. The first saves the row and runs the procedures, the second stores the
// resulting totals, and the payment check stands between them because the amounts due are known
// only after the first. Both passes need the row in edit or insert state; when it is only browsed,
// the checks still run on the loaded data.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnApurarClick(QObject*) {
  if (!Parcial("DATA_FECHAMENTO").IsNull()) {
    MessageDlg(QStringLiteral("Atenção! Para Apurar o ICMS é necessário reabrir a Apuração! Por favor, verifique! "),
               TMsgDlgType::mtInformation, mbOK);
    Abort();
  }
  ExigeDireito(NO_Update);
  // Payment data still being typed in the state rows is posted now, because the queries are closed
  // and reopened further down.
  for (TQuery* q : {&Q_ResumoIcmsST, &Q_ResumoDIFAL})
    if (q->Active() && !q->IsEmpty() && Editando(*q)) q->Post();
  db::TQuery& principal = F_ApuracaoIcmsIPI->MainTable;
  // read before the partial's calls, which stamp the main row too
  const bool principalNuncaApurada = principal.FieldByName(QStringLiteral("DATA_APURACAO")).IsNull();
  const int id = int(Parcial("ID_APURACAO_ICMS").AsInteger());
  if (Editando(*MainTable)) {
    // Year and month are derived from the start date, so a partial starting on 15 March 2024 gets
    // ANO 2024 and MES 3. The row is posted right after, which puts the new period in the database
    // before the procedures are called.
    const QDate inicio = Parcial("DATA_INICIAL").AsDateTime().date();
    Parcial("ANO").SetAsInteger(inicio.year());
    Parcial("MES").SetAsInteger(inicio.month());
    GravaParcialEEdita();
    const int empresa = int(principal.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    const int idPrincipal = int(principal.FieldByName(QStringLiteral("ID_APURACAO_ICMS")).AsInteger());
    const QDateTime di = Parcial("DATA_INICIAL").AsDateTime(), df = Parcial("DATA_FINAL").AsDateTime();
    Detalhe->GerarApuracaoIcmsFeef(empresa, idPrincipal, id, di, df);
    // An empty or invalid due date falls back to the server's current date at midnight, so the
    // procedure gets a valid date either way.
    const QDate vencimento = ddeDataVencimentoIcms->Date();
    Detalhe->GerarApuracaoFundeinfra(
        empresa, idPrincipal, id, di, df,
        vencimento.isValid() ? vencimento.startOfDay() : DataServidor().date().startOfDay());
    Detalhe->GerarApuracaoICMS(empresa, idPrincipal, id, di, df);
    // GravaAtualizaApuracaoIPI receives MainTable, so editing is resumed first if the calls above
    // left the row in browse state.
    if (!Editando(*MainTable)) Altera();
    GravaAtualizaApuracaoIPI(id, DataServidor());
    GerarApuracaoIcmsST(id);
    GerarApuracaoDIFAL(id);
    if (!Editando(*MainTable)) Altera();
    CarregaResumos();
    if (id != 0) {
      btnApurar->setEnabled(Detalhe->ApuracaoFechada(id));
      AbreResumo();
    }
  }
  Application().ProcessMessages();
  // If the main assessment had never been run, its own button is pressed so that it is calculated
  // along with its first partial. This relies on the flag taken before the procedures were called.
  if (principalNuncaApurada) Detalhe->btnApurar->Click();
  if (Detalhe->ExisteApuracaoAnteriorDataFechamento())
    throw Exception(
        QStringLiteral("Operação não permitida! Por favor apure novamente o período pois existem lançamentos "
                       "anteriores fechados após a apuração atual."));
  try {
    // The order decides which gap is reported first: own ICMS, then ICMS ST, then DIFAL. The tax
    // names passed here are the ones the handler below compares with e.Imposto.
    ValidaPagamentoIcmsProprio(*MainTable, QryResumo);
    ValidaPagamentosPorEstado(Q_ResumoIcmsST, QStringLiteral("IMPOSTO_RECOLHER_ICMS"), QStringLiteral("ICMS ST"));
    ValidaPagamentosPorEstado(Q_ResumoDIFAL, QStringLiteral("IMPOSTO_RECOLHER_DIFAL"), QStringLiteral("DIFAL"));
  } catch (const EPagamentoIncompleto& e) {
    // the user is put on the field the message asks for (the summary on the state's row)
    QWidget* const campos[3][3] = {{rcbCodigoObrigacaoIcms, dbeCodigoReceita, ddeDataVencimentoIcms},
                                   {rcbCodigoObrigacaoSt, dbeCodigoReceitaSt, ddeDataVencimentoST},
                                   {cmbCodigoObrigadoDIFAL, edtCodigoReceitaDIFAL, edtDataVencimentoDIFAL}};
    // The tax picks the row of campos and CampoFaltando the column: 0 is the obligation, 1 the
    // revenue code, 2 the due date. DIFAL with 1 therefore leads to edtCodigoReceitaDIFAL. The tab
    // is switched before the focus is set because a field on a hidden page cannot take it at once,
    // and the rethrow keeps the totals below from being stored.
    const int imposto = e.Imposto == QStringLiteral("ICMS ST") ? 1 : e.Imposto == QStringLiteral("DIFAL") ? 2 : 0;
    if (imposto) cxPageControl1->setCurrentWidget(imposto == 1 ? tbsICMSST : tbsDIFAL);
    campos[imposto][e.CampoFaltando]->setFocus(Qt::OtherFocusReason);
    throw;
  }
  if (Editando(*MainTable)) {
    const QDate inicio = Parcial("DATA_INICIAL").AsDateTime().date();
    Parcial("ANO").SetAsInteger(inicio.year());
    Parcial("MES").SetAsInteger(inicio.month());
    if (id != 0) {
      btnApurar->setEnabled(Detalhe->ApuracaoFechada(id));
      // Copied before Grava so that the totals are posted with the row. The IPI, ST and DIFAL
      // figures follow in their own writes, the IPI one now dated with the row's DATA_APURACAO
      // instead of the server time used in the first pass.
      CopiaTotais();
    }
    Grava();
    GravaAtualizaApuracaoIPI(id, Parcial("DATA_APURACAO").AsDateTime());
    GravaAtualizaApuracaoIcmsST();
    GravaAtualizaApuracaoDIFAL();
    Altera();
  }
  btnApurar->setEnabled(Detalhe->ApuracaoFechada(id));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnImprimirApuracaoClick(QObject*) {
  // Nothing is printed until a summary has been loaded, so the books are not opened for a partial
  // without totals.
  if (!QryResumo.Active() || QryResumo.IsEmpty()) return;
  MostraLivrosApuracao(this, Parcial("DATA_INICIAL").AsDateTime(), Parcial("DATA_FINAL").AsDateTime(),
                       Parcial("CODIGO_EMPRESA").AsFloat(), Parcial("ID_APURACAO_ICMS").AsFloat());
}
