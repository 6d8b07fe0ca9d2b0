#include "U_ApuracaoIcmsIPI.h"

#include "Dialogs.h"
#include "GeradorEfd.h"
#include "Rotinas.h"
#include "U_ApuracaoIcmsIPIDetalhe.h"
#include "U_NORVA.h"

#include <QVBoxLayout>

using db::TDataSetState;
using db::Variant;

TF_ApuracaoIcmsIPI* F_ApuracaoIcmsIPI = nullptr;
// the list screen opens its rows in the detail form, created once with it
std::function<DetalheApuracao*(TF_ApuracaoIcmsIPI*)> TF_ApuracaoIcmsIPI::CriaDetalhe =
    [](TF_ApuracaoIcmsIPI* lista) -> DetalheApuracao* {
  F_ApuracaoIcmsIPIDetalhe = TForm::Create<TF_ApuracaoIcmsIPIDetalhe>(lista, lista);
  return F_ApuracaoIcmsIPIDetalhe;
};

namespace {

const char* const kSqlMainTable =
    R"(SELECT /*PRG# 8794*/ A.ID_APURACAO_ICMS, A.CODIGO_EMPRESA, A.TIPO, A.ANO, A.MES, A.DATA_INICIAL, A.DATA_FINAL, A.UF,
       A.VALOR_SAIDA, A.VALOR_ENTRADA, A.ESTORNO_CREDITO, A.ESTORNO_DEBITO, A.SALDO_CREDOR_PERIODO_ANTERIOR, A.DEDUCAO,
       A.TOTAL_DEBITO, A.TOTAL_CREDITO, A.SALDO_DEVEDOR, A.IMPOSTO_RECOLHER, A.SALDO_CREDOR_TRANSPORTAR,
       A.VALOR_SAIDA_SUBST, A.VALOR_ENTRADA_SUBST, A.TIPO_ESCRITURACAO, A.NUMERO_RECIBO_ANTERIOR, A.ATIVIDADE_PREPONDERANTE,
       A.EFD_CLAS_ESTAB_IND, A.NOME_CONTADOR, A.CPF_CONTADOR, A.CRC_CONTADOR, A.ID_ENTIDADE_ESCRITORIO,
       A.USUARIO_APURACAO, A.DATA_APURACAO, A.USUARIO_FECHAMENTO, A.DATA_FECHAMENTO,
       A.USUARIO_GERACAO_EFD, A.DATA_GERACAO_EFD, A.USUARIO_GERACAO_SINTEGRA, A.DATA_GERACAO_SINTEGRA,
       A.USUARIO_GERACAO_GIA, A.DATA_GERACAO_GIA, A.USUARIO_GERACAO_DMA, A.DATA_GERACAO_DMA,
       A.USUARIO_GERACAO_DIME, A.DATA_GERACAO_DIME, A.USUARIO_GERACAO_PGVAT, A.DATA_GERACAO_PGVAT,
       A.USUARIO_GERACAO_DIEF, A.DATA_GERACAO_DIEF,
       A.DATA_VENCIMENTO_RECOLHER, A.CODIGO_RECEITA_EFD, A.ID_TABELA_OBRIGACAO_ICMS, A.CODIGO_CONTA_CONTABIL,
       A.UTILIZA_DATA_AVERBACAO_1100, A.CONSIDERA_NOTA_CANCELADA_1100, A.GERA_BLOCO_1400, A.GERA_BLOCO_K,
       A.TIPO_DOC_BLOCO_K, A.BLOCO_K_COMPLETO, A.GERA_REGISTRO_C197, A.SAIDA_CREDITO_REGISTRO_E110,
       A.SAIDA_REGISTRO_E111, A.DEVOLUCAO_SAIDA_DEBITO_E110, A.DEVOLUCAO_SAIDA_CREDITO_E110, A.DEVOLUCAO_SAIDA_E111,
       A.ID_HISTORICO_ICMS,
       SUBSTR(NORVA_FIS_PKG_APURACAO_ICMS.BUSCAVERSAOEFDFISCAL(A.DATA_INICIAL), 1, 3) VERSAO_EFD,
       SUBSTR(NORVA_FIS_PKG_APURACAO_ICMS.BUSCAVERSAOPGVAT(A.DATA_INICIAL), 1, 3) VERSAO_PGVAT,
       SUBSTR(NORVA_FIS_PKG_APURACAO_ICMS.BUSCAVERSAODIEF(DATE_TRUNC('day', A.DATA_INICIAL)), 1, 8) VERSAO_DIEF,
       E.PERFIL_EFD, E.GERA_BLOCO_1010_EFD_FISCAL,
       CASE WHEN E.GERA_BLOCO_1010_EFD_FISCAL = 1 THEN 'Sim' ELSE 'Não' END GERA_BLOCO_1010,
       NVL(E.GERA_REGISTRO_C197_PCAT66, 0) GERA_REGISTRO_C197_PCAT66,
       NVL(E.GERA_REGISTRO_D197_PCAT66, 0) GERA_REGISTRO_D197_PCAT66,
       ENT.NOME, O.CODIGO_OBRIGACAO, O.DESCRICAO_OBRIGACAO_ICMS, H.DESCRICAO DESCRICAO_HISTORICO_ICMS
  FROM NORVA_FIS.APURACAO_ICMS A
  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
  LEFT JOIN NORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = A.ID_ENTIDADE_ESCRITORIO
  LEFT JOIN NORVA_FIS.TABELA_OBRIGACAO_ICMS O ON O.ID_TABELA_OBRIGACAO_ICMS = A.ID_TABELA_OBRIGACAO_ICMS
  LEFT JOIN NORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = A.ID_HISTORICO_ICMS
 WHERE A.CODIGO_EMPRESA = :codigo_empresa
   AND A.TIPO = 'P'
   AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                    WHERE R.ID_APURACAO_ICMS_PARCIAL = A.ID_APURACAO_ICMS)
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY A.DATA_INICIAL DESC)";

const char* const kSqlQryEmpresa = R"(SELECT /*PRG# 8794*/ E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO,
       SUBSTR(CONCAT('(', DECODE(G.TIPO_PESSOA, 'F', 'CPF', 'CNPJ'), ': ', G.CGC, ', IE: ', G.IE, ') ', E.RAZAO_SOCIAL), 1, 150) RAZAO_SOCIAL,
       E.UF, E.VERSAO_PREF,
       SUBSTR(NORVA.FORMATA_CNPJ(G.CGC), 1, 22) CGC,
       NORVA.FORMATA_RG_INSCRICAO(G.IE, G.TIPO_PESSOA, G.UF) IE,
       RTRIM(RPAD(CONCAT(G.CGC, ' / ', G.IE), 50)) CGC_IE,
       E.DATA_VIGENCIA_BLOCO_K, G.QTDE_CGC, SUBSTR(G.LISTA_EMPRESA, 1, 60) LISTA_EMPRESA
  FROM (SELECT TRIM(CGC) CGC, TRIM(INSCRICAO_ESTADUAL) IE, TIPO_PESSOA, UF,
               MIN(CODIGO_EMPRESA) CODIGO_EMPRESA, COUNT(*) QTDE_CGC,
               STRING_AGG(CODIGO_EMPRESA::TEXT, ',' ORDER BY CODIGO_EMPRESA) LISTA_EMPRESA
          FROM NORVA_FIS.EMPRESA
         WHERE NORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
         GROUP BY TRIM(CGC), TRIM(INSCRICAO_ESTADUAL), TIPO_PESSOA, UF) G
  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = G.CODIGO_EMPRESA
 ORDER BY RAZAO)";

// The first day of the month of a date, built as the old code built it: the date as text
// with its day replaced by "01", read back and passed through PrimeiroDiaMes.
QDateTime PrimeiroDiaPorTexto(const QDateTime& data) {
  const QString texto = data.toString(QStringLiteral("dd/MM/yyyy"));
  const QDate lida = QDate::fromString(QStringLiteral("01") + texto.mid(2), QStringLiteral("dd/MM/yyyy"));
  return PrimeiroDiaMes(lida.startOfDay());
}

bool Editando(const db::TQuery& q) {
  return q.State() == TDataSetState::dsEdit || q.State() == TDataSetState::dsInsert;
}

}  // namespace

// Columns written by the insert; the update writes them and CODIGO_CONTA_CONTABIL.
const char* const kColunasGravadas[] = {"ID_APURACAO_ICMS",
                                        "CODIGO_EMPRESA",
                                        "TIPO",
                                        "ANO",
                                        "MES",
                                        "DATA_INICIAL",
                                        "DATA_FINAL",
                                        "UF",
                                        "VALOR_SAIDA",
                                        "VALOR_ENTRADA",
                                        "ESTORNO_CREDITO",
                                        "ESTORNO_DEBITO",
                                        "SALDO_CREDOR_PERIODO_ANTERIOR",
                                        "DEDUCAO",
                                        "TOTAL_DEBITO",
                                        "TOTAL_CREDITO",
                                        "SALDO_DEVEDOR",
                                        "IMPOSTO_RECOLHER",
                                        "SALDO_CREDOR_TRANSPORTAR",
                                        "VALOR_SAIDA_SUBST",
                                        "VALOR_ENTRADA_SUBST",
                                        "TIPO_ESCRITURACAO",
                                        "NUMERO_RECIBO_ANTERIOR",
                                        "ATIVIDADE_PREPONDERANTE",
                                        "EFD_CLAS_ESTAB_IND",
                                        "NOME_CONTADOR",
                                        "CPF_CONTADOR",
                                        "CRC_CONTADOR",
                                        "ID_ENTIDADE_ESCRITORIO",
                                        "USUARIO_APURACAO",
                                        "DATA_APURACAO",
                                        "USUARIO_FECHAMENTO",
                                        "DATA_FECHAMENTO",
                                        "USUARIO_GERACAO_EFD",
                                        "DATA_GERACAO_EFD",
                                        "USUARIO_GERACAO_SINTEGRA",
                                        "DATA_GERACAO_SINTEGRA",
                                        "USUARIO_GERACAO_GIA",
                                        "DATA_GERACAO_GIA",
                                        "USUARIO_GERACAO_DMA",
                                        "DATA_GERACAO_DMA",
                                        "USUARIO_GERACAO_DIME",
                                        "DATA_GERACAO_DIME",
                                        "USUARIO_GERACAO_PGVAT",
                                        "DATA_GERACAO_PGVAT",
                                        "USUARIO_GERACAO_DIEF",
                                        "DATA_GERACAO_DIEF",
                                        "DATA_VENCIMENTO_RECOLHER",
                                        "CODIGO_RECEITA_EFD",
                                        "ID_TABELA_OBRIGACAO_ICMS",
                                        "UTILIZA_DATA_AVERBACAO_1100",
                                        "CONSIDERA_NOTA_CANCELADA_1100",
                                        "GERA_BLOCO_1400",
                                        "GERA_BLOCO_K",
                                        "TIPO_DOC_BLOCO_K",
                                        "BLOCO_K_COMPLETO",
                                        "GERA_REGISTRO_C197",
                                        "SAIDA_CREDITO_REGISTRO_E110",
                                        "SAIDA_REGISTRO_E111",
                                        "DEVOLUCAO_SAIDA_DEBITO_E110",
                                        "DEVOLUCAO_SAIDA_CREDITO_E110",
                                        "DEVOLUCAO_SAIDA_E111",
                                        "ID_HISTORICO_ICMS"};

QString SqlInsercaoApuracao() {
  QStringList colunas, valores;
  for (const char* c : kColunasGravadas) {
    colunas << QString::fromLatin1(c);
    valores << QStringLiteral(":") + QString::fromLatin1(c);
  }
  return QStringLiteral("INSERT INTO NORVA_FIS.APURACAO_ICMS\n  (") + colunas.join(QStringLiteral(", ")) +
         QStringLiteral(")\nVALUES\n  (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString SqlAlteracaoApuracao() {
  QStringList sets;
  for (const char* c : kColunasGravadas)
    sets << QString::fromLatin1(c) + QStringLiteral(" = :") + QString::fromLatin1(c);
  sets << QStringLiteral("CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL");
  return QStringLiteral("UPDATE NORVA_FIS.APURACAO_ICMS SET\n  ") + sets.join(QStringLiteral(",\n  ")) +
         QStringLiteral("\nWHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS");
}

void PreparaApuracoes(db::TQuery& apuracoes, db::TUpdateSQL& gravacao) {
  apuracoes.SQL.SetText(QString::fromUtf8(kSqlMainTable));
  gravacao.InsertSQL.SetText(SqlInsercaoApuracao());
  gravacao.ModifySQL.SetText(SqlAlteracaoApuracao());
  gravacao.DeleteSQL.SetText(
      QStringLiteral("DELETE FROM NORVA_FIS.APURACAO_ICMS WHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS"));
  apuracoes.CachedUpdates = true;
  apuracoes.UpdateObject = &gravacao;
}

TF_ApuracaoIcmsIPI::TF_ApuracaoIcmsIPI(QWidget* owner) : TF_EntryGrid5(owner) {
  setObjectName(QStringLiteral("F_ApuracaoIcmsIPI"));
  SetCaption(QStringLiteral("Apuração ICMS e IPI"));
  resize(900, 560);

  PreparaApuracoes(MainTable, UPD_MainTable);
  QryEmpresa.Name = QStringLiteral("QryEmpresa");
  QryEmpresa.SQL.SetText(QString::fromUtf8(kSqlQryEmpresa));
  DsEmpresa = new TQueryDataSource(&QryEmpresa, this);
  DsEmpresa->setObjectName(QStringLiteral("DsEmpresa"));

  for (QWidget* w :
       {static_cast<QWidget*>(B_Localiza), static_cast<QWidget*>(B_Filtro), static_cast<QWidget*>(B_Print)})
    w->setVisible(false);
  for (TMenuItem* m : {Filtro1, Imprime1}) m->setVisible(false);

  cmbEmpresa = new TDBLookupComboBox(Client, QStringLiteral("cmbEmpresa"));
  cmbEmpresa->SetListSource(DsEmpresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
  ClientLayout->addWidget(cmbEmpresa);
  cxGrid1 = new TDBGrid(Client, QStringLiteral("cxGrid1"));
  cxGrid1->SetReadOnly(true);
  cxGrid1->SetDataSource(DS_MainTable);
  const struct {
    const char *campo, *titulo;
    int largura;
  } colunas[] = {{"ID_APURACAO_ICMS", "Código", 70},          {"VERSAO_EFD", "Versão EFD", 80},
                 {"DATA_INICIAL", "Data Inicial", 100},       {"DATA_FINAL", "Data Final", 100},
                 {"DATA_FECHAMENTO", "Data Fechamento", 150}, {"USUARIO_FECHAMENTO", "Usuário Fechamento", 150}};
  for (const auto& c : colunas) cxGrid1->AddColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
  ClientLayout->addWidget(cxGrid1, 1);

  cxGrid1->OnDblClick = [this](QObject* s) { cxGrid1DBTableView1CellDblClick(s); };
  // the combo has no data field: the chosen index is read from the signal, since the
  // control itself goes back to its (empty) field's value on a choice
  connect(cmbEmpresa, &QComboBox::activated, this, [this](int indice) {
    escolhida_ = cmbEmpresa->itemData(indice);
    Guarded(cmbEmpresa, [this] { cmbEmpresaChange(cmbEmpresa); });
  });
  MainTable.BeforeOpen = [this](db::TQuery& q) { MainTableBeforeOpen(q); };
  MainTable.OnNewRecord = [this](db::TQuery& q) { MainTableNewRecord(q); };
  MainTable.AfterInsert = [this](db::TQuery& q) { MainTableAfterInsert(q); };
  MainTable.BeforePost = [this](db::TQuery& q) { MainTableBeforePost(q); };
  MainTable.BeforeDelete = [this](db::TQuery& q) { MainTableBeforeDelete(q); };
  QryEmpresa.AfterScroll = [this](db::TQuery& q) { QryEmpresaAfterScroll(q); };
}

TF_ApuracaoIcmsIPI::~TF_ApuracaoIcmsIPI() {
  delete DsEmpresa;
  DsEmpresa = nullptr;
  if (F_ApuracaoIcmsIPI == this) F_ApuracaoIcmsIPI = nullptr;
}

void TF_ApuracaoIcmsIPI::FormCreate(QObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  QryEmpresa.Close();
  QryEmpresa.Open();
  if (CriaDetalhe) Detalhe = CriaDetalhe(this);
}

void TF_ApuracaoIcmsIPI::FormDestroy(QObject* Sender) {
  TF_EntryGrid5::FormDestroy(Sender);
  delete Detalhe;
  Detalhe = nullptr;
}

void TF_ApuracaoIcmsIPI::FormShow(QObject* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  setWindowState(windowState() | Qt::WindowMaximized);
  if (QryEmpresa.Active() && !QryEmpresa.IsEmpty())
    SelecionaEmpresa(TQueryDataSource::toQVariant(QryEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()));
}

void TF_ApuracaoIcmsIPI::SelecionaEmpresa(const QVariant& codigo) {
  for (int i = 0; i < cmbEmpresa->count(); ++i)
    if (CompareValues(cmbEmpresa->itemData(i), codigo) == 0) {
      cmbEmpresa->setCurrentIndex(i);
      return;
    }
  cmbEmpresa->setCurrentIndex(-1);
}

void TF_ApuracaoIcmsIPI::cmbEmpresaChange(QObject*) {
  const QVariant chave = escolhida_.isValid() ? escolhida_ : cmbEmpresa->KeyValue();
  escolhida_ = QVariant();
  if (!chave.isValid() || !QryEmpresa.Active()) return;
  QryEmpresa.Locate(QStringLiteral("CODIGO_EMPRESA"), Variant(chave.toLongLong()));
  SelecionaEmpresa(chave);
}

int TF_ApuracaoIcmsIPI::EmpresaEscolhida() {
  return int(QryEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
}

void TF_ApuracaoIcmsIPI::MainTableBeforeOpen(db::TQuery&) {
  // no company visible to the user: the list opens empty
  const Variant codigo = QryEmpresa.Active() && !QryEmpresa.IsEmpty()
                             ? QryEmpresa.FieldByName(QStringLiteral("codigo_empresa")).Value()
                             : Variant::null();
  MainTable.ParamByName(QStringLiteral("codigo_empresa")).Value = codigo;
}

void TF_ApuracaoIcmsIPI::QryEmpresaAfterScroll(db::TQuery&) {
  if (MainTable.Active() && !MainTable.IsEmpty() &&
      MainTable.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() == EmpresaEscolhida())
    return;
  if (Editando(MainTable)) return;  // a row being typed keeps its list
  MainTable.Close();
  MainTable.Open();
}

void TF_ApuracaoIcmsIPI::B_NovoClick(QObject* Sender) {
  TF_EntryGrid5::B_NovoClick(Sender);
  if (!Detalhe) return;  // the detail form is not part of this build
  ExigeDireito(NO_Insert());
  db::TQuery* tabela = &MainTable;
  Detalhe->Formulario()->NovoRegistro(tabela);
  B_Localiza->Click();
}

void TF_ApuracaoIcmsIPI::B_AlteraClick(QObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  if (!Detalhe) return;
  db::TQuery* tabela = &MainTable;
  Detalhe->Formulario()->AlteraRegistro(tabela);
}

void TF_ApuracaoIcmsIPI::B_ExcluiClick(QObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  ExigeDireito(NO_Delete());
  db::TQuery* tabela = &MainTable;
  ExcluiApuracao(tabela, true, 0);
}

void TF_ApuracaoIcmsIPI::B_LocalizaClick(QObject* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  MainTable.Close();
  MainTable.Open();
}

void TF_ApuracaoIcmsIPI::cxGrid1DBTableView1CellDblClick(QObject*) { B_Altera->Click(); }

void TF_ApuracaoIcmsIPI::MainTableAfterPost(db::TQuery& DataSet) {
  TF_EntryGrid5::MainTableAfterPost(DataSet);
  if (Detalhe) Detalhe->PostaResumoIcmsST();
}

QDateTime TF_ApuracaoIcmsIPI::BuscaPeriodoCadastrar(int vCodigoEmpresa) {
  const QDateTime hoje = DataServidor();
  if (VerificaSeDataDisponivel(vCodigoEmpresa, hoje)) return hoje;
  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(
      QStringLiteral("SELECT /*PRG# 8794*/ ADD_MONTHS(A.DATA_INICIAL, 1) DATA_INICIAL\n"
                     "  FROM NORVA_FIS.APURACAO_ICMS A\n"
                     " WHERE A.CODIGO_EMPRESA = :codigo_empresa\n"
                     "   AND A.TIPO = 'P'\n"
                     " ORDER BY A.DATA_INICIAL DESC\n"
                     " LIMIT 1"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
  q.Open();
  return q.Fields(0).AsDateTime();
}

bool TF_ApuracaoIcmsIPI::VerificaSeDataDisponivel(int vCodigoEmpresa, const QDateTime& vData) {
  const QDateTime inicio = PrimeiroDiaPorTexto(vData);
  const QDateTime fim = UltimoDiaMes(vData);
  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(
      QStringLiteral("SELECT /*PRG# 8794*/ COUNT(*) QTDE\n"
                     "  FROM NORVA_FIS.APURACAO_ICMS A\n"
                     " WHERE A.CODIGO_EMPRESA = :codigo_empresa\n"
                     "   AND A.TIPO = 'P'\n"
                     "   AND (CAST(:inicio AS TIMESTAMP(0)) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL\n"
                     "     OR CAST(:fim AS TIMESTAMP(0)) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL\n"
                     "     OR A.DATA_INICIAL BETWEEN :inicio AND :fim\n"
                     "     OR A.DATA_FINAL BETWEEN :inicio AND :fim)"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
  q.ParamByName(QStringLiteral("inicio")).SetAsDateTime(inicio);
  q.ParamByName(QStringLiteral("fim")).SetAsDateTime(fim);
  q.Open();
  return q.Fields(0).AsInteger() == 0;
}

void TF_ApuracaoIcmsIPI::MainTableNewRecord(db::TQuery& DataSet) {
  if (!Editando(DataSet)) return;
  DataSet.FieldByName(QStringLiteral("CODIGO_EMPRESA"))
      .SetValue(QryEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
  DataSet.FieldByName(QStringLiteral("ID_APURACAO_ICMS"))
      .SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIS.SQ_APURACAO_ICMS")));
  for (const char* campo : {"VALOR_SAIDA_SUBST", "VALOR_ENTRADA_SUBST", "ESTORNO_CREDITO", "ESTORNO_DEBITO",
                            "SALDO_CREDOR_PERIODO_ANTERIOR", "DEDUCAO", "IMPOSTO_RECOLHER", "SALDO_CREDOR_TRANSPORTAR",
                            "VALOR_SAIDA", "VALOR_ENTRADA", "TOTAL_DEBITO", "TOTAL_CREDITO", "TIPO_ESCRITURACAO",
                            "SALDO_DEVEDOR", "ATIVIDADE_PREPONDERANTE"})
    DataSet.FieldByName(QString::fromLatin1(campo)).SetAsInteger(0);
  DataSet.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("P"));
  const QDateTime d = BuscaPeriodoCadastrar(int(DataSet.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger()));
  DataSet.FieldByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(PrimeiroDiaPorTexto(d));
  DataSet.FieldByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(UltimoDiaMes(d));
}

void TF_ApuracaoIcmsIPI::MainTableAfterInsert(db::TQuery& DataSet) {
  if (DataSet.State() != TDataSetState::dsInsert) return;
  auto campo = [&DataSet](const char* nome) -> db::TField& { return DataSet.FieldByName(QString::fromLatin1(nome)); };
  const Variant empresa = QryEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
  campo("GERA_BLOCO_1400")
      .SetValue(BuscaValor(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("GERA_BLOCO_1400"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
  for (const char* c : {"GERA_BLOCO_K", "BLOCO_K_COMPLETO", "TIPO_DOC_BLOCO_K", "UTILIZA_DATA_AVERBACAO_1100",
                        "CONSIDERA_NOTA_CANCELADA_1100", "SAIDA_REGISTRO_E111"})
    campo(c).SetAsInteger(0);
  campo("EFD_CLAS_ESTAB_IND").Clear();
  for (const char* c : {"GERA_REGISTRO_C197", "SAIDA_CREDITO_REGISTRO_E110", "DEVOLUCAO_SAIDA_DEBITO_E110",
                        "DEVOLUCAO_SAIDA_CREDITO_E110", "DEVOLUCAO_SAIDA_E111"})
    campo(c).SetAsInteger(1);
  campo("CODIGO_EMPRESA").SetValue(empresa);

  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(QStringLiteral(
      "SELECT /*PRG# 8794*/ A.ATIVIDADE_PREPONDERANTE, A.NOME_CONTADOR, A.CPF_CONTADOR, A.CRC_CONTADOR,\n"
      "       A.ID_ENTIDADE_ESCRITORIO, A.GERA_REGISTRO_C197, A.SAIDA_CREDITO_REGISTRO_E110, A.SAIDA_REGISTRO_E111,\n"
      "       A.DEVOLUCAO_SAIDA_DEBITO_E110, A.DEVOLUCAO_SAIDA_CREDITO_E110, A.DEVOLUCAO_SAIDA_E111,\n"
      "       A.ID_HISTORICO_ICMS, H.DESCRICAO DESCRICAO_HISTORICO_ICMS\n"
      "  FROM NORVA_FIS.APURACAO_ICMS A\n"
      "  LEFT JOIN NORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = A.ID_HISTORICO_ICMS\n"
      " WHERE A.CODIGO_EMPRESA = :codigo_empresa\n"
      "   AND A.TIPO = 'P'\n"
      " ORDER BY A.DATA_INICIAL DESC\n"
      " LIMIT 1"));
  q.ParamByName(QStringLiteral("codigo_empresa")).Value = empresa;
  q.Open();
  if (q.IsEmpty()) return;
  for (const char* c : {"ATIVIDADE_PREPONDERANTE", "NOME_CONTADOR", "CPF_CONTADOR", "CRC_CONTADOR",
                        "GERA_REGISTRO_C197", "SAIDA_CREDITO_REGISTRO_E110", "SAIDA_REGISTRO_E111",
                        "DEVOLUCAO_SAIDA_DEBITO_E110", "DEVOLUCAO_SAIDA_CREDITO_E110", "DEVOLUCAO_SAIDA_E111"})
    campo(c).SetValue(q.FieldByName(QString::fromLatin1(c)).Value());
  auto preenchido = [](const db::TField& f) { return !f.IsNull() && f.AsFloat() != 0; };
  if (preenchido(q.FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"))))
    campo("ID_ENTIDADE_ESCRITORIO").SetValue(q.FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO")).Value());
  if (preenchido(q.FieldByName(QStringLiteral("ID_HISTORICO_ICMS")))) {
    campo("ID_HISTORICO_ICMS").SetValue(q.FieldByName(QStringLiteral("ID_HISTORICO_ICMS")).Value());
    campo("DESCRICAO_HISTORICO_ICMS").SetValue(q.FieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS")).Value());
  }
}

void TF_ApuracaoIcmsIPI::MainTableBeforePost(db::TQuery& DataSet) {
  auto campo = [&DataSet](const char* nome) -> db::TField& { return DataSet.FieldByName(QString::fromLatin1(nome)); };
  auto recusa = [](const QString& texto, TMsgDlgType tipo) {
    MessageDlg(texto, tipo, mbOK);
    Abort();
  };
  // 1
  const QDate inicio = campo("DATA_INICIAL").AsDateTime().date();
  campo("ANO").SetAsInteger(inicio.year());
  campo("MES").SetAsInteger(inicio.month());
  // 2
  if (!campo("EFD_CLAS_ESTAB_IND").IsNull() && campo("ATIVIDADE_PREPONDERANTE").AsInteger() != 0) {
    campo("EFD_CLAS_ESTAB_IND").Clear();
  } else if (campo("ATIVIDADE_PREPONDERANTE").AsInteger() == 0 &&
             efd::PerfilDoLeiaute(campo("VERSAO_EFD").AsString()).classificacaoEstabelecimento &&
             campo("EFD_CLAS_ESTAB_IND").IsNull()) {
    MessageDlg(QStringLiteral("A Classificação Estabecimento não foi informada. Por favor verifique!"),
               TMsgDlgType::mtInformation, mbOK);
    if (Detalhe) Detalhe->FocaClassificacaoEstabelecimento();
    Abort();
  }
  // 3
  if (!campo("ID_ENTIDADE_ESCRITORIO").IsNull()) {
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(
        QStringLiteral("SELECT /*PRG# 8794*/ F.ID_ENTIDADE FROM NORVA_MAT.FORNECEDOR F\n"
                       " WHERE F.SITUACAO = 'A' AND F.ID_ENTIDADE = :id_entidade"));
    q.ParamByName(QStringLiteral("id_entidade")).Value = campo("ID_ENTIDADE_ESCRITORIO").Value();
    q.Open();
    if (q.IsEmpty()) {
      MessageDlg(QStringLiteral("Escritório de Contabilidade não cadastrado como fornecedor. Por favor verifique!"),
                 TMsgDlgType::mtInformation, mbOK);
      if (Detalhe) Detalhe->FocaEscritorioContabilidade();
      Abort();
    }
  }
  // 4
  if (DataSet.State() == TDataSetState::dsInsert &&
      !VerificaSeDataDisponivel(int(campo("CODIGO_EMPRESA").AsInteger()), campo("DATA_INICIAL").AsDateTime()))
    recusa(QStringLiteral("Existem apurações no período informado, Verifique!"), TMsgDlgType::mtInformation);
  // 5
  if (campo("CRC_CONTADOR").IsNull())
    recusa(QStringLiteral("É obrigatório informar o crc do contador! Verifique!"), TMsgDlgType::mtInformation);
  // 6: the detail form's check box decides; without it the row keeps its value, and so does a
  // row stored closed (the screen never writes a closed month)
  const bool fechada =
      !campo("USUARIO_FECHAMENTO").OldValue().isNull() || !campo("DATA_FECHAMENTO").OldValue().isNull();
  if (Detalhe && !fechada) campo("GERA_BLOCO_K").SetAsInteger(Detalhe->GeraBlocoKMarcado() ? 1 : 0);
  // 7
  if (campo("DEVOLUCAO_SAIDA_DEBITO_E110").AsInteger() == 1 && campo("DEVOLUCAO_SAIDA_CREDITO_E110").AsInteger() == 1) {
    const QString codigo = campo("ID_HISTORICO_ICMS").AsString().trimmed();
    if (codigo.isEmpty()) {
      MessageDlg(QStringLiteral("O Histórico da Devoluções de Saída deve ser informado."), TMsgDlgType::mtWarning,
                 mbOK);
      if (Detalhe) Detalhe->FocaHistoricoDevolucao();
      Abort();
    }
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral(
        "SELECT ID_HISTORICO_ICMS, DESCRICAO, CODIGO_SUBITEM, DESCRICAO_FUNDAMENTACAO_LEGAL, TIPO, ESTORNO\n"
        "  FROM NORVA_FIS.HISTORICO_ICMS\n"
        " WHERE ID_HISTORICO_ICMS = :id_historico_icms"));
    q.ParamByName(QStringLiteral("id_historico_icms")).Value = campo("ID_HISTORICO_ICMS").Value();
    q.Open();
    if (q.IsEmpty())
      recusa(QStringLiteral("Código Histórico ") + codigo + QStringLiteral(" inválido ou não cadastrado."),
             TMsgDlgType::mtWarning);
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    if (q.FieldByName(QStringLiteral("TIPO")).AsString() != QLatin1String("D"))
      recusa(QStringLiteral("Atenção! O Histórico \"") + descricao + QStringLiteral("\" Não é do tipo \"Débito\"."),
             TMsgDlgType::mtWarning);
    if (q.FieldByName(QStringLiteral("ESTORNO")).AsFloat() > 0)
      recusa(QStringLiteral("Atenção! O Histórico \"") + descricao +
                 QStringLiteral("\" Não pode ser do tipo \"Estorno\"."),
             TMsgDlgType::mtWarning);
    campo("DESCRICAO_HISTORICO_ICMS").SetAsString(descricao);
  }
}

void TF_ApuracaoIcmsIPI::MainTableBeforeDelete(db::TQuery& DataSet) {
  // the dependants of the assessment, in the transaction of the delete
  const Variant id = DataSet.FieldByName(QStringLiteral("ID_APURACAO_ICMS")).Value();
  db::TQuery q(QStringLiteral("Data_Base"));
  const char* const comandos[] = {
      "DELETE FROM NORVA_FIS.APURACAO_IPI_ITEM WHERE ID_APURACAO_IPI = :p_id_Apuracao_Icms",
      "DELETE FROM NORVA_FIS.APURACAO_IPI WHERE ID_APURACAO_IPI = :p_id_Apuracao_Icms",
      "DELETE FROM NORVA_FIS.APURACAO_ICMS_ST_ITEM WHERE ID_APURACAO_ICMS_ST IN "
      "(SELECT ID_APURACAO_ICMS_ST FROM NORVA_FIS.APURACAO_ICMS_ST WHERE ID_APURACAO_ICMS = :p_id_Apuracao_Icms)",
      "DELETE FROM NORVA_FIS.APURACAO_ICMS_ST WHERE ID_APURACAO_ICMS = :p_id_Apuracao_Icms"};
  for (const char* sql : comandos) {
    q.SQL.SetText(QString::fromLatin1(sql));
    q.ParamByName(QStringLiteral("p_id_Apuracao_Icms")).Value = id;
    q.ExecSQL();
  }
}

void TF_ApuracaoIcmsIPI::ExcluiApuracao(db::TQuery*& MTable, bool Pergunta, int Retorno) {
  if (Pergunta) {
    // the detail form's translated question when it is there
    const QString pergunta = Detalhe ? Detalhe->Formulario()->siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0"))
                                     : QStringLiteral("Deseja excluir registro?");
    Retorno = MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYesNo);
  }
  if (Retorno != mrYes) return;
  ExigeDireito(LeDireitosUsuario().NO_Delete);
  db::TQuery* tabela = MTable;
  ExcluiEmTransacao(
      *MTable,
      [tabela] {
        if (tabela->State() == TDataSetState::dsBrowse &&
            !tabela->FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull())
          throw Exception(
              QStringLiteral("Operação não permitida! %1 O Regsitro de Apuração está fechado.").arg(QChar(13)));
      },
      Detalhe ? Detalhe->Formulario()->OnCommit : std::function<void(int)>());
}
