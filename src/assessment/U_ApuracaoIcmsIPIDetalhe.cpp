// The handlers of the assessment detail screen; its widgets are built in DetalheTela.cpp and its
// rules are ServicoApuracao's.
#include "U_ApuracaoIcmsIPIDetalhe.h"

#include "ApuracaoParcial.h"
#include "DetalheTela.h"
#include "ApuracaoResumoSql.h"
#include "DetalhesApuracao.h"
#include "Dialogs.h"
#include "DisplayFormat.h"
#include "GeradorEfd.h"
#include "Rotinas.h"
#include "U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"
#include "U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"
#include "U_Apuracao_icms_ipi.h"
#include "U_NORVA.h"
#include "U_PesquisaGlobal5.h"

using db::TDataSetState;
using db::TQuery;
using db::Variant;

// Shows one assessment row, lets the user run its calculation, close or reopen it, and generate
// the fiscal files. The handlers read the row through Campo and the date controls, pass the work
// to Servico, then refresh tabs, panels and buttons from the result. FormShow loads everything
// through CarregaTela, and AtualizaEstadoFechamento is the common refresh after a load, a run or a
// closing. The tax summaries are driven by the kResumos table, whose entries point to the query,
// tab and fields of each tax. File generation checks the closing first and stamps the row only
// after an exporter reports success.
TF_ApuracaoIcmsIPIDetalhe* F_ApuracaoIcmsIPIDetalhe = nullptr;

using namespace detalhe_tela;

namespace {
const QString kBase = QStringLiteral("Data_Base");
}  // namespace

// Works on whatever row MainTable currently stands on, so the result changes when the table moves.
// The name goes through fromLatin1, so it must be a plain Latin-1 field name.
db::TField& TF_ApuracaoIcmsIPIDetalhe::Campo(const char* nome) const {
  return MainTable->FieldByName(QString::fromLatin1(nome));
}
// The callers here read 0 as an assessment with no stored id: CarregaTela then skips the summaries
// and btnApurarClick skips the state refresh.
int TF_ApuracaoIcmsIPIDetalhe::IdApuracao() const { return int(Campo("ID_APURACAO_ICMS").AsInteger()); }
int TF_ApuracaoIcmsIPIDetalhe::Empresa() const { return int(Campo("CODIGO_EMPRESA").AsInteger()); }

void TF_ApuracaoIcmsIPIDetalhe::btnImprimirApuracaoClick(QObject*) {
  // The books are printed from the calculated summary, so without a loaded summary row the click
  // does nothing.
  if (!QryResumo.Active() || QryResumo.IsEmpty()) return;
  db::TQuery& linha = Lista->MainTable;
  MostraLivrosApuracao(this, linha.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime(),
                       linha.FieldByName(QStringLiteral("DATA_FINAL")).AsDateTime(),
                       linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(),
                       linha.FieldByName(QStringLiteral("ID_APURACAO_ICMS")).AsFloat());
}

TF_ApuracaoIcmsIPIDetalhe::~TF_ApuracaoIcmsIPIDetalhe() {
  // The global is cleared only if it still points to this form, so destroying one instance cannot
  // wipe the pointer to another.
  if (F_ApuracaoIcmsIPIDetalhe == this) F_ApuracaoIcmsIPIDetalhe = nullptr;
}

// ---------------------------------------------------------------- DetalheApuracao

bool TF_ApuracaoIcmsIPIDetalhe::GeraBlocoKMarcado() const { return chkGeraBlocoK->isChecked(); }

// The tab is brought forward before the focus is set, because a control on a hidden page cannot
// take it. The combo itself may still be hidden, since rgpAtividadeClick shows its panel only for
// some activity and layout combinations, hence the visibility test.
void TF_ApuracaoIcmsIPIDetalhe::FocaClassificacaoEstabelecimento() {
  PageControl1->setCurrentWidget(tsParametros);
  if (cmbClassificacaoEstabelecimento->isVisible()) cmbClassificacaoEstabelecimento->setFocus();
}

void TF_ApuracaoIcmsIPIDetalhe::FocaEscritorioContabilidade() {
  PageControl1->setCurrentWidget(tsParametros);
  edtEscritorioContabilidade->setFocus();
}

void TF_ApuracaoIcmsIPIDetalhe::FocaHistoricoDevolucao() {
  PageControl1->setCurrentWidget(tsParametros);
  DBEdt_HistoricoDevolucaoSaida->setFocus();
}

void TF_ApuracaoIcmsIPIDetalhe::PostaResumoIcmsST() {
  // Posting makes sense only for a row in edit or insert, so a closed, empty or merely browsed
  // summary is left alone.
  if (Q_ResumoIcmsST.Active() && !Q_ResumoIcmsST.IsEmpty() && Editando(Q_ResumoIcmsST)) Q_ResumoIcmsST.Post();
}

// ---------------------------------------------------------------- form

void TF_ApuracaoIcmsIPIDetalhe::FormCreate(QObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
  FirstTabField = dtpDataInicial;
  // Set only around a hand edit of the adjustment codes. While it is false,
  // Q_NotaSaidaICMSAfterPost applies the row but runs none of the follow-up updates.
  vAtualizaCreditoPresumidoManual = false;
}

bool TF_ApuracaoIcmsIPIDetalhe::LinhaAberta() const {
  // Reads the old values, so a closing date or user that is pending in the row but not yet saved
  // does not change the answer. Both fields must have been null for the row to count as open.
  return Campo("USUARIO_FECHAMENTO").OldValue().isNull() && Campo("DATA_FECHAMENTO").OldValue().isNull();
}

void TF_ApuracaoIcmsIPIDetalhe::FormShow(QObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  setWindowState(windowState() | Qt::WindowMaximized);
  // With its signals blocked, the return to the first page does not run the page-change handler,
  // which would work on queries that CarregaTela has not prepared yet.
  PageControl1->blockSignals(true);
  PageControl1->setCurrentIndex(0);
  PageControl1->blockSignals(false);
  pgArquivos->setCurrentWidget(tsEFD);
  pgDebitos->setCurrentIndex(0);
  PageControlEntradas->setCurrentIndex(0);
  for (QLineEdit* e : {EdtSalvarEmEFD, EdtSalvarEmGIA, EdtSalvarEmSintegra, EdtSalvarEmDIME, EdtSalvarEmDma})
    e->clear();
  // Both start dates begin equal. dtpDataInicialExit later refreshes OldDataInicial from the row
  // and compares it with NewDataInicial, so merely passing through the date field reloads nothing.
  NewDataInicial = OldDataInicial = Campo("DATA_INICIAL").AsString();
  vFechado =
      Servico.ConsultaFechamento(Empresa(), IdApuracao(), QStringLiteral("C"), Campo("DATA_INICIAL").AsDateTime());
  // ReabrirOuFechar names the next possible action, so "Reabrir" means the assessment is closed
  // now and its start date must not change.
  SomenteLeitura(dtpDataInicial, Servico.ReabrirOuFechar(IdApuracao()) == QLatin1String("Reabrir"));
  // Runs before the enabling below because it ends, for a stored row, in AtualizaEstadoFechamento,
  // which sets several of the same controls. The lines after it have the last word.
  CarregaTela();
  rgpAtividade->setEnabled(Campo("DATA_FECHAMENTO").IsNull());
  const QString uf = Lista->QryEmpresa.FieldByName(QStringLiteral("UF")).AsString();
  SetTabShown(pgArquivos, tsDIME, uf == QLatin1String("SC"));
  SetTabShown(pgArquivos, tsDMA, uf == QLatin1String("BA"));
  // A row being inserted counts as open whatever its old values say.
  const bool aberta = MainTable->State() == TDataSetState::dsInsert || LinhaAberta();
  B_IncluiApuracaoParcial->setEnabled(aberta);
  B_ExcluiApuracaoParcial->setEnabled(aberta);
  Adiciona1->setEnabled(aberta);
  Exclui1->setEnabled(aberta);
  chkRegistro1400->setEnabled(aberta);
  rdgRegistro1100->setEnabled(aberta);
  chkConsideracao1105_1110->setEnabled(aberta);
  // Must follow the line that enables chkConsideracao1105_1110, because the whole group of return
  // options takes its state from that box.
  HabilitaDevolucoes();
  if (ValorConfiguracao(QStringLiteral("PERMITE_ALT_PERIODO_APURACAO")).toString() == QLatin1String("1"))
    SomenteLeitura(dtpDataFinal, false);
  // The click handlers are called by hand because loading the row does not count as a click, and
  // the dependent controls would otherwise keep the state of the row shown before.
  chkGeraBlocoKClick(chkGeraBlocoK);
  if (chkGeraBlocoK->isChecked() && rdgBlocoKCompleto->OnClick) rdgBlocoKCompleto->OnClick(rdgBlocoKCompleto);
  rgpAtividadeClick(rgpAtividade);
  pnlInconsistencias->setVisible(false);
  gbConsolidado->setVisible(Lista->QryEmpresa.FieldByName(QStringLiteral("QTDE_CGC")).AsInteger() > 1);
  // The two CAT 66 tabs appear together, by the company's parameters and not by whether there are
  // documents in the month.
  const bool cat66 = LeParametrosPCAT66(Empresa());
  SetTabShown(pgDebitos, tsCat66Saidas, cat66);
  SetTabShown(PageControlEntradas, tsCat66Entradas, cat66);
  dtpDataInicial->setFocus();
}

void TF_ApuracaoIcmsIPIDetalhe::HabilitaDevolucoes() {
  // The state cascades: chkConsideracao1105_1110 decides the C197 box, the C197 box decides the
  // five boxes below, and the history field also needs both e110 return boxes ticked. Only the
  // enabled state of the first two counts, not their ticks. With the debit box ticked and the
  // credit box clear, for example, the history field, its label and its button stay off.
  CK_GeraRegistro_c197->setEnabled(chkConsideracao1105_1110->isEnabled());
  for (TDBCheckBox* c : {CK_SaidaCreditoRegistro_e110, CK_SaidaRegistro_e111, CK_DevolucaoSaidaDebito_e110,
                         CK_DevolucaoSaidaCredito_e110, CK_DevolucaoSaida_e111})
    c->setEnabled(CK_GeraRegistro_c197->isEnabled());
  const bool historico = CK_GeraRegistro_c197->isEnabled() && CK_DevolucaoSaidaCredito_e110->isChecked() &&
                         CK_DevolucaoSaidaDebito_e110->isChecked();
  DBEdt_HistoricoDevolucaoSaida->setEnabled(historico);
  Label34->setEnabled(historico);
  SpB_HistoricoDevolucaoSaida->setEnabled(historico);
  Cor(DBEdt_HistoricoDevolucaoSaida, historico ? kJanela : kBarraRolagem);
}

void TF_ApuracaoIcmsIPIDetalhe::AbreDocumentos(TQuery& q) {
  // Closing first drops the rows of the former period, so the new parameters take effect at the
  // next opening. The dates come from the controls rather than from the row, each as midnight at
  // the start of its day.
  q.Close();
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(Empresa());
  q.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(dtpDataInicial->Date().startOfDay());
  q.ParamByName(QStringLiteral("data_final")).SetAsDateTime(dtpDataFinal->Date().startOfDay());
  // the month's items and their sums are read when their page is first shown, or first used
  q.OpenOnUse();
}

void TF_ApuracaoIcmsIPIDetalhe::AbreDocumentosDaPagina() {
  QWidget* atual = PageControl1->currentWidget();
  const bool saidas = atual == tsDebitos, entradas = atual == tsCreditos;
  if (!saidas && !entradas) return;
  // Row 0 holds the outgoing documents and row 1 the incoming ones, each with its totals by CFOP
  // and by state. Only the queries still pending are opened, so coming back to a page does not
  // read it again or lose the current position.
  TQuery* const paginas[2][3] = {{&Q_NotaSaidaICMS, &Q_CFOP_SAIDA, &Q_UF_SAIDA},
                                 {&Q_NotaEntradaICMS, &Q_CFOP_ENTRADA, &Q_UF_ENTRADA}};
  for (TQuery* q : paginas[saidas ? 0 : 1])
    if (q->OpenPending()) q->Open();
}

void TF_ApuracaoIcmsIPIDetalhe::CarregaTela() {
  // 1: the start date is the first day of its month
  const QDate inicio = dtpDataInicial->Date();
  // The start date is corrected only while the row can be written: 17 March becomes 1 March in an
  // edited row, while a browsed row keeps its date.
  const bool editando = Editando(*MainTable);
  if (inicio.isValid() && inicio.day() != 1 && editando)
    Campo("DATA_INICIAL").SetAsDateTime(QDate(inicio.year(), inicio.month(), 1).startOfDay());
  // 2
  Q_EFDClassificacaoEstabelecimento.Close();
  Q_EFDClassificacaoEstabelecimento.Open();
  // 3: block K
  const db::TField& vigencia = Lista->QryEmpresa.FieldByName(QStringLiteral("DATA_VIGENCIA_BLOCO_K"));
  // Block K becomes mandatory once the company's effective date is on or before the start date.
  // With an effective date of 1 January, a January assessment gets the box ticked and locked,
  // while the December before it leaves the choice to the user. A null date also leaves it free.
  if (!vigencia.IsNull() && vigencia.AsDateTime().date() <= dtpDataInicial->Date()) {
    // The box shows what the date implies without writing the row: opening a month is no
    // change of it, and a closed month is never written. Saving an open month stores the
    // box as ticked (the post rules read the box).
    chkGeraBlocoK->SetDataField(QString());
    chkGeraBlocoK->setChecked(true);
    chkGeraBlocoK->setEnabled(false);
  } else {
    // Binding the box again restores what the other branch undid, since the same form goes on to
    // show other rows. A new row starts unticked, with the field and the box set together.
    chkGeraBlocoK->SetDataField(QStringLiteral("GERA_BLOCO_K"));
    chkGeraBlocoK->setEnabled(true);
    if (MainTable->State() == TDataSetState::dsInsert) {
      Campo("GERA_BLOCO_K").SetAsInteger(0);
      chkGeraBlocoK->setChecked(false);
    }
  }
  Application().ProcessMessages();
  // 5
  for (TQuery* q : {&Q_NotaSaidaICMS, &Q_CFOP_SAIDA, &Q_UF_SAIDA, &Q_NotaEntradaICMS, &Q_CFOP_ENTRADA, &Q_UF_ENTRADA})
    AbreDocumentos(*q);
  // Opens at once the documents of the page now in front. The rest stay pending until
  // PageControl1Change reaches their page.
  AbreDocumentosDaPagina();
  AbreResumos();
  // The obligation table is reopened before the combos are filled, as they take their items from
  // it. A combo that already has items keeps them.
  Q_TabelaObrigacaoIcms.Close();
  Q_TabelaObrigacaoIcms.Open();
  for (const ResumoImposto& r : kResumos)
    if (r.listaObrigacoes) AtualizaListTabelaObrigacao(this->*r.obrigacao);
  // 6
  if (IdApuracao() != 0) {
    // The summary is loaded before AtualizaEstadoFechamento, which enables the panels and payment
    // fields by whether there are rows and an amount to pay.
    AbreQryResumo();
    AbreApuracaoParcial();
    AtualizaEstadoFechamento();
    Application().ProcessMessages();
  }
}

void TF_ApuracaoIcmsIPIDetalhe::AbreResumos() {
  Servico.AbreResumos(dtpDataInicial->Date().startOfDay(), dtpDataFinal->Date().startOfDay());
}

void TF_ApuracaoIcmsIPIDetalhe::AbreQryResumo() {
  // A row being inserted has no stored assessment to look up, so the period comes from the
  // controls and company and id go as 0. Otherwise the saved period of the row is used, even if
  // the controls show something else.
  const bool inserindo = MainTable->State() == TDataSetState::dsInsert;
  Servico.AbreResumo(inserindo ? dtpDataInicial->Date().startOfDay() : Campo("DATA_INICIAL").AsDateTime(),
                     inserindo ? dtpDataFinal->Date().startOfDay() : Campo("DATA_FINAL").AsDateTime(),
                     inserindo ? 0 : Empresa(), inserindo ? 0 : IdApuracao());
  MostraResumoIcmsIpi();
}

void TF_ApuracaoIcmsIPIDetalhe::MostraResumoIcmsIpi() {
  // Each label is keyed by the name of the summary field it shows. Without a summary row, or when
  // the query has no such field, the label goes blank instead of showing zero, so a missing figure
  // can be told from a calculated 0.
  auto mostra = [this](QMap<QString, QLabel*>& valores) {
    for (auto it = valores.begin(); it != valores.end(); ++it) {
      db::TField* f = QryResumo.Active() && !QryResumo.IsEmpty() ? QryResumo.FindField(it.key()) : nullptr;
      it.value()->setText(f ? FormatFloat(QStringLiteral("#,0.00"), f->AsFloat()) : QString());
    }
  };
  mostra(ValoresIcms);
  mostra(ValoresIpi);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaEstadoFechamento() {
  // Despite the name of the method, a true result is used throughout this form as "still open": it
  // enables the run and the editing of partial assessments.
  const bool aberta = ApuracaoFechada(IdApuracao());
  const QString legenda = Servico.ReabrirOuFechar(IdApuracao());
  btnApurar->setEnabled(aberta);
  btnReabrir->setText(legenda);
  B_IncluiApuracaoParcial->setEnabled(aberta);
  Adiciona1->setEnabled(aberta);
  for (QWidget* w : {static_cast<QWidget*>(B_ModificaApuracaoParcial), static_cast<QWidget*>(B_ExcluiApuracaoParcial)})
    w->setEnabled(aberta);
  for (TMenuItem* m : {Modifica1, Exclui1}) m->setEnabled(aberta);
  pnlResultadoIcmsIpi->setEnabled(QryResumo.Active() && !QryResumo.IsEmpty());
  pnlResultadoST->setEnabled(!Q_ResumoIcmsST.IsEmpty());
  pnlResultadoDIFAL->setEnabled(!Q_ResumoDIFAL.IsEmpty());
  pnlResultadoFundersul->setEnabled(!Q_ResumoDIFAL.IsEmpty());
  pnlResultadoFCP->setEnabled(!Q_ResumoFCP.IsEmpty());
  // A closed or empty query gives 0, so the "amount to pay above zero" tests below simply fail
  // instead of reading a field of a missing row.
  auto valor = [](TQuery& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(campo)).AsFloat() : 0.0;
  };
  const bool semFechamento = Campo("DATA_FECHAMENTO").IsNull();
  // Payment fields are released only if there is tax to collect and the row has no closing date.
  // An amount of 0 needs no payment data, so it does not unlock them.
  if (pnlResultadoIcmsIpi->isEnabled())
    AtivaDesativaCampos(QStringLiteral("ICMS"), valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && semFechamento);
  for (const ResumoImposto& r : kResumos)
    if (r.imposto && (this->*r.painel)->isEnabled())
      AtivaDesativaCampos(QString::fromLatin1(r.tipo), valor(Servico.*r.consulta, r.recolher) > 0 && semFechamento);
  // "Fechar" as the next action means the assessment is open, so the accountant and activity
  // parameters may be edited. The start date gets the opposite treatment below.
  AtivaDesativaCampos(QStringLiteral("PARAMETROS"), legenda == QLatin1String("Fechar"));
  SomenteLeitura(dtpDataInicial, legenda == QLatin1String("Reabrir"));
  // The detail options of block K need both the tick and an open assessment. The group itself
  // stays enabled so that its other controls keep their own rules.
  const bool blocoK = chkGeraBlocoK->isChecked() && aberta;
  gbBlocoK->setEnabled(true);
  rdgBlocoKCompleto->setEnabled(blocoK);
  rdgTipoDocBlocoK->setEnabled(blocoK);
  chkRegistro1400->setEnabled(aberta);
  rdgRegistro1100->setEnabled(aberta);
  chkConsideracao1105_1110->setEnabled(aberta);
  HabilitaDevolucoes();
}

void TF_ApuracaoIcmsIPIDetalhe::AtivaDesativaCampos(const QString& Tipo, bool ativa) {
  // A true call enables the payment fields of every tax in this list, whatever Tipo says; a false
  // call leaves them as they are. Tipo is compared only with PARAMETROS, the one case that also
  // locks or unlocks the accountant's data.
  if (ativa) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtCodigoReceitaIcms, ddeDataVencimentoIcms, cmbCodigoObrigacaoIcms, edtCodigoReceitaSt,
             ddeDataVencimentoSt, rcbCodigoObrigacaoSt, edtCodigoReceitaDifal, ddeDataVencimentoDifal,
             cmbCodigoObrigadoDIFAL, edtCodigoReceitaFcp, ddeDataVencimentoFcp, cmbCodigoObrigadoFCP, DBDateEdit1}) {
      w->setEnabled(true);
      QPalette p = w->palette();
      p.setColor(QPalette::Text, Qt::black);
      w->setPalette(p);
    }
  }
  if (Tipo.toUpper() == QLatin1String("PARAMETROS")) {
    for (TDBEdit* e : {edtNomeContador, edtCpfContador, edtCrcContador, edtEscritorioContabilidade})
      SomenteLeitura(e, !ativa);
    b_entidade->setEnabled(ativa);
    rgpAtividade->setEnabled(ativa);
    cmbClassificacaoEstabelecimento->ReadOnly = !ativa;
    Cor(cmbClassificacaoEstabelecimento, ativa ? kJanela : kBarraRolagem);
  }
  // Every call ends by setting the result panels from the open state, whatever Tipo was. A panel
  // state set before the call does not survive it, so code that needs another state must set it
  // afterwards.
  const bool aberta = ApuracaoFechada(IdApuracao());
  pnlResultadoIcmsIpi->setEnabled(aberta);
  pnlResultadoST->setEnabled(aberta);
  pnlResultadoDIFAL->setEnabled(aberta);
  pnlResultadoFCP->setEnabled(aberta);
  pnlResultadoFundersul->setEnabled(true);
}

void TF_ApuracaoIcmsIPIDetalhe::dtpDataInicialEnter(QObject*) { OldDataInicial = Campo("DATA_INICIAL").AsString(); }

void TF_ApuracaoIcmsIPIDetalhe::dtpDataInicialExit(QObject*) {
  // The exit event may also come while the form is being torn down or the row is only browsed, and
  // then there is nothing to adjust.
  if (!MainTable || !Editando(*MainTable)) return;  // a form being closed
  OldDataInicial = Campo("DATA_INICIAL").AsString();
  const QDate inicio = dtpDataInicial->Date();
  if (!inicio.isValid()) return;
  // The period runs to the last day of the start month: a start of 10 February 2024 gives 29
  // February 2024.
  const QDate ultimo = QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
  // Nothing is done when the end date already fits and the documents are open or waiting to open.
  // Otherwise the end date is written before the reload, because CarregaTela passes the period on
  // to the queries. With the setting at "1" the user chooses the end date, and it is not
  // overwritten.
  if (dtpDataFinal->Date() != ultimo || !(Q_NotaSaidaICMS.Active() || Q_NotaSaidaICMS.OpenPending())) {
    if (ValorConfiguracao(QStringLiteral("PERMITE_ALT_PERIODO_APURACAO")).toString() != QLatin1String("1"))
      Campo("DATA_FINAL").SetAsDateTime(ultimo.startOfDay());
    if (OldDataInicial != NewDataInicial || MainTable->State() == TDataSetState::dsInsert) CarregaTela();
  }
}

QString TF_ApuracaoIcmsIPIDetalhe::ObterNomeEntidade(int idEntidade) {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("SELECT nome FROM norva_ven.entidade WHERE id_entidade = :ID_ENTIDADE"));
  q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(idEntidade);
  q.Open();
  // An unknown id gives an empty string, which the callers then store as the name, so a wrong id
  // visibly blanks it.
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

void TF_ApuracaoIcmsIPIDetalhe::b_entidadeClick(QObject*) {
  edtEscritorioContabilidade->setFocus();
  const Variant v = F_PesquisaGlobal5->Open(
      QStringLiteral("SELECT /*PRG#2133*/ id_entidade \"ID Entidade\", codigo_entidade \"Código Entidade\",\n"
                     "       nome \"Razão Social\", fantasia \"Nome Fantasia\"\n"
                     "  FROM NORVA_VEN.ENTIDADE"),
      1, 3, 3, pgWordSearch);
  // A null result means nothing was chosen, and the office already in the row is kept. Otherwise
  // the id is stored first and the name is looked up again by it.
  if (v.isNull()) return;
  Campo("ID_ENTIDADE_ESCRITORIO").SetValue(v);
  Campo("NOME").SetAsString(ObterNomeEntidade(int(v.toString().toLongLong())));
}

void TF_ApuracaoIcmsIPIDetalhe::edtEscritorioContabilidadeExit(QObject*) {
  const QString texto = edtEscritorioContabilidade->text().trimmed();
  // An empty field returns without touching the stored name. Text such as "12a" raises an error
  // instead of being cut to 12, and a valid number with no entity behind it blanks the name.
  if (texto.isEmpty()) return;
  bool ok = false;
  const int id = texto.toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(texto));
  Campo("NOME").SetAsString(ObterNomeEntidade(id));
}

void TF_ApuracaoIcmsIPIDetalhe::rgpAtividadeClick(QObject*) {
  // The establishment classification applies only to the first activity option, and only if the
  // row's EFD layout has that field. Both conditions hide the panel as well as disabling it, which
  // is why FocaClassificacaoEstabelecimento tests visibility.
  const bool mostra = rgpAtividade->ItemIndex() == 0 &&
                      efd::PerfilDoLeiaute(Campo("VERSAO_EFD").AsString()).classificacaoEstabelecimento;
  pnlClassificacao->setEnabled(mostra);
  pnlClassificacao->setVisible(mostra);
}

void TF_ApuracaoIcmsIPIDetalhe::chkGeraBlocoKClick(QObject*) {
  // Uses the same test as FormShow: a new row is open, and a stored one is judged by its saved
  // closing fields.
  const bool aberta = MainTable->State() == TDataSetState::dsInsert || LinhaAberta();
  rdgBlocoKCompleto->setEnabled(chkGeraBlocoK->isChecked() && aberta);
  rdgTipoDocBlocoK->setEnabled(chkGeraBlocoK->isChecked() && aberta);
  // the information window only describes the registers: it follows the box, open or closed
  BTN_Informacao->setEnabled(chkGeraBlocoK->isChecked());
}

void TF_ApuracaoIcmsIPIDetalhe::B_NovoClick(QObject* Sender) {
  // The inherited handler must come first, since the values below need a new row to be written
  // into.
  TF_DetailGrid5::B_NovoClick(Sender);
  edtEscritorioContabilidade->clear();
  rgpAtividade->SetItemIndex(-1);
  // The new period is the current month by DataServidor, not by the workstation clock. On 10
  // February 2024 it proposes 1 to 29 February.
  const QDate hoje = DataServidor().date();
  Campo("DATA_INICIAL").SetAsDateTime(QDate(hoje.year(), hoje.month(), 1).startOfDay());
  Campo("DATA_FINAL").SetAsDateTime(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).startOfDay());
}

void TF_ApuracaoIcmsIPIDetalhe::B_GravaClick(QObject* Sender) {
  for (TQuery* q : {&Q_NotaSaidaICMS, &Q_NotaEntradaICMS})
    if (Editando(*q)) {
      // A document line still being edited is posted before the assessment is saved, so its
      // adjustment codes are not left behind. Edit then puts the line back in the state the user
      // had it in.
      q->Post();
      q->Edit();
    }
  TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_ApuracaoIcmsIPIDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  // caNone means the inherited handler refused to close. The queries must then stay open, as the
  // user goes on working in the form.
  if (Action == caNone) return;
  for (TQuery* q : {&Q_NotaSaidaICMS, &Q_NotaEntradaICMS, &Qr_DebitoPortariaCAT, &Qr_CreditoPortariaCAT,
                    &Qr_DebitoPortariaC197D197, &Qr_CreditoPortariaC197D197})
    q->Close();
  // The marks belong to the run made while the form was open. Left set, they would carry over to
  // the next assessment shown.
  catLidaNaApuracao_[0] = catLidaNaApuracao_[1] = false;
}

void TF_ApuracaoIcmsIPIDetalhe::PageControl1Change(QObject*) {
  pgDebitos->setCurrentIndex(0);
  PageControlEntradas->setCurrentIndex(0);
  QWidget* atual = PageControl1->currentWidget();
  if (atual == TabSheet4) {
    // The focus moves only to an enabled button. Inconsistencies are looked up only for a row that
    // has been calculated, as the test of DATA_APURACAO shows.
    if (btnReabrir->isEnabled()) btnReabrir->setFocus();
    if (!Campo("DATA_APURACAO").IsNull()) MostraInconsistenciasPeriodo();
    for (TQuery* q : {&Q_NotaSaidaICMS, &Q_NotaEntradaICMS})
      if (Editando(*q)) {
        // Pending document edits are posted on entering the results page, so a run started from it
        // sees them. Edit keeps the line open for further typing.
        q->Post();
        q->Edit();
      }
  } else if (atual == tsApuracaoParcial) {
    AbreApuracaoParcial();
  } else if (atual == tsDebitos || atual == tsCreditos) {
    AbreDocumentosDaPagina();
    // Presumed credit can be edited only while no user is recorded as having closed the row. The
    // grid and the button of the page in front are set together.
    const bool editavel = Campo("USUARIO_FECHAMENTO").IsNull();
    EditavelCreditoPresumido(atual == tsDebitos ? cxGrid1 : cxGrid4, editavel);
    (atual == tsDebitos ? btnCreditoPresumidoSaida : btnCreditoPresumidoEntrada)->setEnabled(editavel);
  }
}

void TF_ApuracaoIcmsIPIDetalhe::TabSheet4Show(QObject*) {
  bool algumAntes = false;
  for (const ResumoImposto& r : kResumos) {
    TQuery& q = Servico.*r.consulta;
    // Summaries ruled by a company parameter are not read again here; their tab depends on
    // LeParametroFundeinfra alone, even with no rows.
    if (!r.porParametro) {
      q.Close();
      q.Open();
    }
    const bool tem = r.porParametro ? Servico.LeParametroFundeinfra() : !q.IsEmpty();
    SetTabShown(pgResultado, this->*r.tab, tem);
    // A tab is brought forward only if no earlier entry of kResumos had anything to show. If the
    // first and third entries have rows, the first may come forward and the third may not, so the
    // order of the table matters.
    if (tem && r.frente && !algumAntes) pgResultado->setCurrentWidget(this->*r.tab);
    algumAntes = algumAntes || tem;
  }
  // Editing starts in a second pass, after each query has been reopened and the tabs are settled.
  // An empty summary has no row to edit and is skipped.
  for (const ResumoImposto& r : kResumos) {
    TQuery& q = Servico.*r.consulta;
    if (!r.porParametro && !q.IsEmpty()) q.Edit();
  }
}

void TF_ApuracaoIcmsIPIDetalhe::Q_NotaSaidaICMSAfterPost(TQuery& DataSet) {
  // The right is checked before anything is applied, so a refusal leaves the database untouched.
  ExigeDireito(NO_Update);
  // what a hand edit changed, read before the cache forgets the old values
  auto mudou = [&DataSet](const char* campo) {
    const db::TField& f = DataSet.FieldByName(QString::fromLatin1(campo));
    return !(f.Value() == f.OldValue());
  };
  const bool manual = vAtualizaCreditoPresumidoManual;
  // The mark is taken and cleared at once, so a failure further down cannot make a later automatic
  // post look like a hand edit.
  vAtualizaCreditoPresumidoManual = false;
  const bool credito = manual && (mudou("COD_AJUSTE_CREDITO_PRESUMIDO") || mudou("ID_HISTORICO_CRED_PRESUMIDO") ||
                                  mudou("COD_AJUSTE_PRESUMIDO_APURACAO"));
  const bool desonerado = manual && mudou("COD_AJUSTE_ICMS_DESONERADO");
  // CommitUpdates comes after the transaction has succeeded. If ApplyUpdates throws, it is not
  // reached and the pending changes remain in the cache.
  EmTransacao([&DataSet] { DataSet.ApplyUpdates(); });
  DataSet.CommitUpdates();
  // The handler serves both directions, since the incoming one only forwards to it. The address of
  // the dataset decides which follow-up updates run.
  const bool saida = &DataSet == &Q_NotaSaidaICMS;
  const double item = DataSet.FieldByName(QStringLiteral("ID_ITEM_NOTA")).AsFloat();
  // Only a hand edit that really changed one of the codes or the history spreads further. Retyping
  // the same code leaves old and new values equal and ends with the plain save.
  if (credito) {
    const QString doc = DataSet.FieldByName(QStringLiteral("COD_AJUSTE_CREDITO_PRESUMIDO")).AsString();
    const QString apuracao = DataSet.FieldByName(QStringLiteral("COD_AJUSTE_PRESUMIDO_APURACAO")).AsString();
    const double historico = DataSet.FieldByName(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO")).AsFloat();
    if (saida)
      AtualizaCreditoPresumidoSaida(doc, apuracao, historico, item);
    else
      AtualizaCreditoPresumidoEntrada(doc, apuracao, historico, item);
  }
  if (desonerado) {
    const QString codigo = DataSet.FieldByName(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO")).AsString();
    if (saida)
      AtualizaAjusteDesoneradoSaida(codigo, item);
    else
      AtualizaAjusteDesoneradoEntrada(codigo, item);
  }
  vAtualizaCreditoPresumidoManual = false;
}

void TF_ApuracaoIcmsIPIDetalhe::Q_NotaEntradaICMSAfterPost(TQuery& DataSet) { Q_NotaSaidaICMSAfterPost(DataSet); }

void TF_ApuracaoIcmsIPIDetalhe::ExportaSeAberta(TDBGrid* grid) {
  auto* fonte = qobject_cast<TQueryDataSource*>(grid->GetDataSource());
  // A query still waiting for its first use is accepted along with an open one, so a page that was
  // never shown can be exported too. A grid with another kind of data source, or with no rows, is
  // skipped.
  if (!fonte || !(fonte->Query()->Active() || fonte->Query()->OpenPending()) || fonte->Query()->IsEmpty()) return;
  ExportaGrid(grid);
}

void TF_ApuracaoIcmsIPIDetalhe::MostraInconsistenciasPeriodo() {
  const bool existe = Servico.ExisteInconsistenciaFiscal(QStringLiteral("N"));
  pnlInconsistencias->setVisible(existe);
  btnVisualizarDocInconsistencias->setVisible(existe);
}
bool TF_ApuracaoIcmsIPIDetalhe::LeParametrosPCAT66(int codigoEmpresa) {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral(
      "SELECT /*PRG# 8795*/ NVL(GERA_REGISTRO_C197_PCAT66, 0) C197, NVL(GERA_REGISTRO_D197_PCAT66, 0) D197\n"
      "  FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(codigoEmpresa);
  q.Open();
  // Either register switched on is enough. NVL turns an unset parameter into 0, and a company with
  // no row counts as switched off.
  return !q.IsEmpty() && (q.Fields(0).AsInteger() == 1 || q.Fields(1).AsInteger() == 1);
}
void TF_ApuracaoIcmsIPIDetalhe::EmTransacao(const std::function<void()>& trabalho) { Servico.EmTransacao(trabalho); }

// ---------------------------------------------------------------- the run

void TF_ApuracaoIcmsIPIDetalhe::MostraPasso(PassoApuracao passo) {
  for (const ResumoImposto& r : kResumos) {
    if (r.passo != passo) continue;
    // The tab follows the same test as in TabSheet4Show: the parameter for a fund, the presence of
    // rows for the others. It is hidden again when the run leaves no rows.
    const bool tem = r.porParametro ? Servico.LeParametroFundeinfra() : !(Servico.*r.consulta).IsEmpty();
    SetTabShown(pgResultado, this->*r.tab, tem);
    if (tem && r.porParametro) pgResultado->setCurrentWidget(this->*r.tab);  // a fund the run just assessed
  }
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoIcmsFeef(int codigo_empresa, int idCodigoApuracaoICMS,
                                                      int idCodigoApuracaoParcial, const QDateTime& DataInicial,
                                                      const QDateTime& DataFinal) {
  Servico.GerarApuracaoIcmsFeef(codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial, DataFinal);
  // The labels are filled from the summary query, so it is read again after the calculation. It is
  // read for the row of MainTable, not for the parameters passed in.
  AbreQryResumo();
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS,
                                                        int idCodigoApuracaoParcial, const QDateTime& DataInicial,
                                                        const QDateTime& DataFinal, const QDateTime& DataVencimento) {
  Servico.GerarApuracaoFundeinfra(codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial, DataFinal,
                                  DataVencimento);
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoICMS(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS,
                                                  int P_IdCodigoApuracaoParcial, const QDateTime& P_DataInicial,
                                                  const QDateTime& P_DataFinal) {
  Servico.GerarApuracaoICMS(P_CodigoEmpresa, P_IdCodigoApuracaoICMS, P_IdCodigoApuracaoParcial, P_DataInicial,
                            P_DataFinal);
  AbreQryResumo();
}

void TF_ApuracaoIcmsIPIDetalhe::btnApurarClick(QObject*) {
  // The refusal is shown and Abort ends the handler quietly, so no part of the run or of the
  // refresh below happens.
  if (const std::optional<QString> recusa = Servico.RecusaApuracao()) {
    MessageDlg(*recusa, TMsgDlgType::mtInformation, mbOK);
    Abort();
  }
  ExigeDireito(NO_Update);
  if (Editando(*MainTable)) {
    // The returned text is only a warning: the run is over, and the refresh goes on after the
    // message.
    const QString aviso = Servico.Apura(ddeDataVencimentoFundeinfra->Date());
    if (!aviso.isEmpty()) MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK);
    // The run may leave the row out of edit. It is put back so that the bound controls can still
    // be typed in and a second click calculates again.
    if (!Editando(*MainTable)) MainTable->Edit();
    if (IdApuracao() != 0) AtualizaEstadoFechamento();
  }
  Application().ProcessMessages();
  // After the run the summaries hold new rows, which are opened for edit so that the payment data
  // can be typed straight away.
  for (TQuery* q : {&Q_ResumoIcmsST, &Q_ResumoDIFAL, &Q_ResumoFCP, &Q_ResumoFundersul})
    if (q->Active() && !q->IsEmpty()) q->Edit();
  MostraInconsistenciasPeriodo();
  // the CAT 66 comparisons read the run's figures: one open now, one not yet shown when its tab
  // is first shown (as the run had read it)
  if (pgDebitos->isTabVisible(pgDebitos->indexOf(tsCat66Saidas)))
    for (TQuery* q : {&Qr_CreditoPortariaCAT, &Qr_DebitoPortariaCAT}) {
      // A comparison not yet open is only marked, index 0 for Qr_CreditoPortariaCAT and 1 for
      // Qr_DebitoPortariaCAT, which saves a query whose tab may never be looked at. One already
      // open would show the figures from before the run, so it is read again.
      if (!q->Active()) {
        catLidaNaApuracao_[q == &Qr_DebitoPortariaCAT] = true;
        continue;
      }
      q->Close();
      q->Open();
    }
}

// ---------------------------------------------------------------- summaries

void PreencheObrigacoes(TQuery& tabela, TDBComboBox* lista) {
  // The list is filled once per combo. To show changed obligations, the combo would have to be
  // emptied first.
  if (lista->count() > 0) return;
  if (!tabela.Active()) tabela.Open();
  // The two lists run in parallel: the description at a position is what the user sees, and the id
  // at the same position is what gets stored.
  QStringList itens, valores;
  for (tabela.First(); !tabela.Eof(); tabela.Next()) {
    itens << tabela.FieldByName(QStringLiteral("DESCRICAO_OBRIGACAO")).AsString();
    valores << tabela.FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")).AsString();
  }
  // The table is shared by several combos, so it is left on its first row rather than past the
  // end.
  tabela.First();
  lista->SetItems(itens, valores);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaListTabelaObrigacao(TDBComboBox* comBo) {
  PreencheObrigacoes(Q_TabelaObrigacaoIcms, comBo);
}
void TF_ApuracaoIcmsIPIDetalhe::GravaPagamentoResumo(TQuery& q, const QString& tabela, const QString& chave) {
  ExigeDireito(NO_Update);
  GravaPagamentoPorEstado(q, tabela, chave);
}

void TF_ApuracaoIcmsIPIDetalhe::DBDateEdit1Exit(QObject*) {
  // ApuracaoFechada is true for an open assessment, so on a closed one the exit writes nothing.
  if (!ApuracaoFechada(IdApuracao()) || !Editando(Q_ResumoFundersul) || Q_ResumoFundersul.IsEmpty()) return;
  if (!DBDateEdit1->text().trimmed().isEmpty())
    Q_ResumoFundersul.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetAsDateTime(DBDateEdit1->Date().startOfDay());
  // Posting stores the due date as soon as the field is left, and Edit reopens the row for the
  // next field. A blank date does not overwrite the stored one.
  Q_ResumoFundersul.Post();
  Q_ResumoFundersul.Edit();
}
// ---------------------------------------------------------------- closing and reopening

bool TF_ApuracaoIcmsIPIDetalhe::ApuracaoFechada(int idApuracao) { return Servico.ApuracaoFechada(idApuracao); }
bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoAnteriorDataFechamento() {
  return Servico.ExisteApuracaoAnteriorDataFechamento();
}

void TF_ApuracaoIcmsIPIDetalhe::btnReabrirClick(QObject*) {
  ExigeDireito(NO_Update);
  // The payment data typed in the summaries is posted first, because Fecha refuses a closing with
  // incomplete payment data and must see the latest values.
  Servico.PostaResumos();
  if (Servico.ReabrirOuFechar(IdApuracao()) == QLatin1String("Fechar")) {
    try {
      Servico.Fecha(dtpDataInicial->Date().startOfDay());
    } catch (const EPagamentoIncompleto& e) {
      // The user is taken to the missing field and the exception goes on, so the refresh below is
      // skipped and the assessment stays open.
      MostraCampoFaltando(e);
      throw;
    }
  } else
    Servico.Reabre(dtpDataFinal->Date().startOfDay());
  AtualizaEstadoFechamento();
  auto valor = [](TQuery& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(campo)).AsFloat() : 0.0;
  };
  // The caption has just been renewed by AtualizaEstadoFechamento, so it tells the new state, not
  // the one that was clicked. After a successful closing it reads "Reabrir", fechar is false and
  // the parameters are locked; after a reopening it reads "Fechar" and they are released.
  const bool fechar = btnReabrir->text() == QLatin1String("Fechar");
  for (const ResumoImposto& r : kResumos)
    if (r.tipo) AtivaDesativaCampos(QString::fromLatin1(r.tipo), valor(Servico.*r.consulta, r.recolher) > 0 && fechar);
  AtivaDesativaCampos(QStringLiteral("ICMS"), valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && fechar);
  AtivaDesativaCampos(QStringLiteral("PARAMETROS"), fechar);
}
// The user is put on the tab and the field that a refused closing asks for; the per-state
// summary is on the row of the state named.
void TF_ApuracaoIcmsIPIDetalhe::MostraCampoFaltando(const EPagamentoIncompleto& e) {
  QWidget* campo = nullptr;
  // Picks one of three fields by what the exception reports missing. Anything other than the
  // obligation or the revenue code is taken as the due date.
  const auto escolhe = [&](QWidget* obrigacao, QWidget* receita, QWidget* vencimento) {
    campo = e.CampoFaltando == EPagamentoIncompleto::Obrigacao ? obrigacao
            : e.CampoFaltando == EPagamentoIncompleto::Receita ? receita
                                                               : vencimento;
  };
  // The main page is changed before the tax tab is chosen, because showing it may bring another
  // result tab forward and undo the choice.
  if (PageControl1->currentWidget() != TabSheet4) PageControl1->setCurrentWidget(TabSheet4);
  if (e.Imposto == QStringLiteral("ICMS Próprio"))
    escolhe(cmbCodigoObrigacaoIcms, edtCodigoReceitaIcms, ddeDataVencimentoIcms);
  for (const ResumoImposto& r : kResumos)
    if (e.Imposto == QLatin1String(r.titulo)) {
      pgResultado->setCurrentWidget(this->*r.tab);
      escolhe(this->*r.obrigacao, this->*r.receita, this->*r.vencimento);
    }
  // If the tax named matches neither the ICMS case nor a title in kResumos, no field is chosen and
  // the focus stays where it is.
  if (campo) campo->setFocus(Qt::OtherFocusReason);
}
// ---------------------------------------------------------------- file dispatch

void TF_ApuracaoIcmsIPIDetalhe::EscolhePasta(QLineEdit* caminho, const QString& nomeProposto) {
  TSaveDialog d;
  d.FileName = nomeProposto;
  d.DefaultExt = QStringLiteral("TXT");
  d.Filter = QStringLiteral("Arquivo Texto (*.txt)|*.TXT|Todos (*.*)|*.*");
  // Cancelling the dialog keeps the path already in the field.
  if (d.Execute()) caminho->setText(d.FileName);
}

void TF_ApuracaoIcmsIPIDetalhe::ExigeFechada(const QString& arquivo) {
  // The closing date in the row decides. Without one, Abort ends the calling handler too, so
  // callers need no test of their own.
  if (!Campo("DATA_FECHAMENTO").IsNull()) return;
  MessageDlg(
      QStringLiteral("Atenção! Para gerar o Arquivo ") + arquivo +
          QStringLiteral(" é necessário que a Apuração ICMS para este período esteja Fechada! Por favor, verifique! "),
      TMsgDlgType::mtInformation, mbOK);
  Abort();
}
bool TF_ApuracaoIcmsIPIDetalhe::ExecutaExportador(const QString& tipo, const QString& nomeArquivo,
                                                  const QString& caminho, const QString& versao) {
  // The result has three cases: no value when no exporter exists for the type, false when the file
  // was not written, true when it was. The first is reported here and also becomes false, so
  // callers stamp the row only on true.
  const std::optional<bool> escrito = Servico.Exporta(tipo, caminho, versao, this);
  if (!escrito) {
    MessageDlg(QStringLiteral("O exportador do arquivo ") + nomeArquivo + QStringLiteral(" (") + tipo +
                   QStringLiteral(") ainda não está disponível."),
               TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  return *escrito;
}

void TF_ApuracaoIcmsIPIDetalhe::GravaGeracao(const QString& tipo, const QString& caminho) {
  ExigeDireito(NO_Update);
  Servico.GravaGeracao(tipo, caminho);
}

namespace {
// The dispatchers' own checks: a company and a path.
bool EmpresaECaminhoInformados(int codigoEmpresa, const QString& caminhoArquivo) {
  // The company is tested first and each failure returns at once, so the user gets one message at
  // a time. A path made of spaces counts as empty.
  if (codigoEmpresa <= 0) {
    MessageDlg(QStringLiteral("É necessário informar a empresa!"), TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  if (caminhoArquivo.trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("Por favor especifique o arquivo antes de continuar."), TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  return true;
}
}  // namespace
void TF_ApuracaoIcmsIPIDetalhe::SpeedButton10Click(QObject*) {
  // The checks run before anything is saved or written. Documents still being typed or processed
  // stop the file outright, while unauthorised contingency documents only ask for confirmation.
  if (Servico.ExisteInconsistenciaFiscal(QStringLiteral("S"))) {
    MessageDlg(QStringLiteral(
                   "Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em Processamento\" "
                   "! Favor verificar as notas com problema, apurar e tentar novamente!"),
               TMsgDlgType::mtInformation, mbOK);
    return;
  }
  if (Servico.ExisteNotaContingencia() &&
      MessageDlg(QStringLiteral("Encontramos notas em Contingência no período não autorizadas! Deseja continuar? "),
                 TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
    Abort();
  ExigeFechada(QStringLiteral("EFD"));
  const QDate hoje = DataServidor().date();
  // Open production orders matter only when block K is generated and the period is already over. A
  // period ending on 31 May is checked on 10 June, but not on 31 May itself.
  if (Campo("DATA_FINAL").AsDateTime().date() < hoje && Campo("GERA_BLOCO_K").AsInteger() == 1) {
    const QString ops = Servico.OrdensProducaoAbertas(hoje);
    if (!ops.isEmpty()) {
      MessageDlg(
          QStringLiteral("Atenção! Para gerar o Arquivo EFD com a opção \"Gera Bloco K\" ativo é necessário que as "
                         "Ordens de Produção do Período da Apuração estejam Fechadas!") +
              QChar(13) + QStringLiteral(" OPs: ") + ops,
          TMsgDlgType::mtError, mbOK);
      Abort();
    }
  }
  // The layout version of the row decides whether the accountant's e-mail is required. An empty
  // text from the service means there is no objection.
  if (efd::PerfilDoLeiaute(Campo("VERSAO_EFD").AsString()).emailContadorObrigatorio) {
    const QString recusa = Servico.RecusaEmailContador();
    if (!recusa.isEmpty()) {
      MessageDlg(recusa, TMsgDlgType::mtInformation, mbOK);
      Abort();
    }
  }
  // Only a row with real changes is saved, so that the file agrees with the screen. Edit then
  // returns the form to the state it was in.
  if (Editando(*MainTable) && RegistroAlterado(MainTable)) {
    Grava();
    MainTable->Edit();
  }
  GerenciarExportacaoEFD(IdApuracao(), Empresa(), int(Campo("GERA_BLOCO_1010_EFD_FISCAL").AsInteger()),
                         Campo("DATA_INICIAL").AsDateTime().date(), Campo("DATA_FINAL").AsDateTime().date(),
                         Campo("VERSAO_EFD").AsString(), EdtSalvarEmEFD->text());
}
// The layout version doubles as the exporter's type, so each version can have its own exporter,
// while messages and the stamp use the fixed name EFD.
void TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoEFD(int, int codigoEmpresa, int, const QDate&, const QDate&,
                                                       const QString& versaoEFD, const QString& caminhoArquivo) {
  if (!EmpresaECaminhoInformados(codigoEmpresa, caminhoArquivo)) return;
  // stamps only when the exporter reports the file written
  if (ExecutaExportador(versaoEFD, QStringLiteral("EFD"), caminhoArquivo, versaoEFD))
    GravaGeracao(QStringLiteral("EFD"), caminhoArquivo);
}

void TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoPGVAT(int, int codigoEmpresa, const QDate&, const QDate&,
                                                         const QString& versaoEFD, const QString& caminhoArquivo) {
  if (!EmpresaECaminhoInformados(codigoEmpresa, caminhoArquivo)) return;
  // Only layout "01" is generated; with another version the call ends with no file and no stamp.
  // The comparison is exact, which is why GeraArquivoDeclaracao trims the field before passing it.
  if (versaoEFD != QLatin1String("01")) return;
  if (ExecutaExportador(QStringLiteral("PGVAT"), QStringLiteral("PGVAT"), caminhoArquivo, versaoEFD))
    GravaGeracao(QStringLiteral("PGVAT"), caminhoArquivo);
}

void TF_ApuracaoIcmsIPIDetalhe::GeraArquivoDeclaracao(const QString& tipo, QLineEdit* caminho) {
  ExigeFechada(tipo);
  // PGVAT leaves here for its own dispatcher, which makes its own path check and takes the version
  // from VERSAO_PGVAT.
  if (tipo == QLatin1String("PGVAT")) {
    GerenciarExportacaoPGVAT(IdApuracao(), Empresa(), Campo("DATA_INICIAL").AsDateTime().date(),
                             Campo("DATA_FINAL").AsDateTime().date(), Campo("VERSAO_PGVAT").AsString().trimmed(),
                             caminho->text());
    return;
  }
  if (caminho->text().trimmed().isEmpty()) {
    // GIA and SINTEGRA word the message differently and end in Abort, which also stops whoever
    // called this method. The other types simply return.
    const bool comCaminho = tipo == QLatin1String("GIA") || tipo == QLatin1String("SINTEGRA");
    MessageDlg(comCaminho ? QStringLiteral("Por favor especifique o caminho do arquivo antes de continuar.")
                          : QStringLiteral("Por favor especifique o arquivo antes de continuar."),
               TMsgDlgType::mtInformation, mbOK);
    if (caminho->isEnabled() && caminho->isVisible()) caminho->setFocus();
    if (comCaminho) Abort();
    return;
  }
  // the exporters read the stored row: a row being edited is saved first
  if (Editando(*MainTable) && RegistroAlterado(MainTable)) {
    Grava();
    MainTable->Edit();
  }
  // The exporter's type may differ from the declaration's name: a GIA for a company with
  // VERSAO_PREF "0210" uses "GIA0210". Messages and the stamp still say "GIA", because they take
  // tipo and not registro.
  QString registro = tipo;
  if (tipo == QLatin1String("GIA") &&
      Lista->QryEmpresa.FieldByName(QStringLiteral("VERSAO_PREF")).AsString() == QLatin1String("0210"))
    registro = QStringLiteral("GIA0210");
  // For GIA the version argument carries the company's state; the other types pass an empty
  // string.
  const QString versao =
      tipo == QLatin1String("GIA") ? Lista->QryEmpresa.FieldByName(QStringLiteral("UF")).AsString() : QString();
  // the DIEF exporter stamps and keeps its file itself
  if (ExecutaExportador(registro, tipo, caminho->text().trimmed(), versao) && tipo != QLatin1String("DIEF"))
    GravaGeracao(tipo, caminho->text());
}
