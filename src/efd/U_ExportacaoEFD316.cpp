#include "U_ExportacaoEFD316.h"

#include "ChavesClausulaIn.h"
#include "ExportadoresArquivo.h"
#include "GeradorEfd.h"
#include "Dialogs.h"
#include "Rotinas.h"
#include "TextFile.h"
#include "U_Preview.h"
#include "U_NORVA.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TF_ExportacaoEFD316* F_ExportacaoEFD316 = nullptr;

QString DecideInscricao(const LinhaInscricao& l, const ServicosInscricao& s) {
  if (l.tipo != QLatin1String("J")) return l.ie;
  if (l.origem == QLatin1String("FE") || l.origem == QLatin1String("AG")) return l.ie;  // producers, bank agencies
  if (!s.validar) return l.ie;
  if (s.valida(l.ie, l.uf) == 1) {
    const auto [idSt, ufSt] = s.entidade(l.idEntidade);
    if (s.valida(idSt, ufSt) == 1) s.registraInconsistencia(l.idEntidade);
    return idSt;
  }
  if (l.uf != QLatin1String("PE")) return l.ie;
  const auto [idSt, ufSt] = s.entidade(l.idEntidade);
  if (idSt == l.ie) return l.ie;
  if (s.valida(idSt, ufSt) == 1) s.registraInconsistencia(l.idEntidade);
  return idSt;
}

namespace {
class FiltroF3 : public QObject {
 public:
  FiltroF3(QWidget* controle, std::function<void()> acao) : QObject(controle), controle_(controle), acao_(std::move(acao)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F3) return false;
    Guarded(controle_, acao_);
    return true;
  }

 private:
  QWidget* controle_;
  std::function<void()> acao_;
};
}  // namespace

void TeclaF3(QWidget* controle, std::function<void()> acao) { controle->installEventFilter(new FiltroF3(controle, std::move(acao))); }

namespace {
TDBRadioGroup* grupo(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& itens) {
  auto* g = new TDBRadioGroup(pai, nome, titulo);
  g->SetItems(itens);
  g->SetItemIndex(0);
  return g;
}

static exportadores::Registro registro("018", [](const exportadores::Pedido& p) {
  const db::Variant conta = p.contaContabil > 0 ? db::Variant(p.contaContabil) : db::Variant::null();
  F_ExportacaoEFD316 = TForm::Create<TF_ExportacaoEFD316>(nullptr, p.codigoEmpresa, p.idApuracao, p.geraBloco1010,
                                                          p.dataInicial, p.dataFinal, p.caminhoArquivo, conta);
  LiberaAoSair<TF_ExportacaoEFD316> libera(F_ExportacaoEFD316);
  F_ExportacaoEFD316->ShowModal();
  return F_ExportacaoEFD316->ArquivoGerado();
});
}  // namespace

TF_ExportacaoEFD316::TF_ExportacaoEFD316(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                                         const db::Variant& contaContabil)
    : TF_Print_Form5(AOwner) {
  setObjectName(QStringLiteral("F_ExportacaoEFD316"));
  SetCaption(QStringLiteral("Escrituração Fiscal Digital - V. 3.1.6"));
  B_Imprime->setText(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->setToolTip(QStringLiteral("Gerar arquivo"));
  B_Visualiza->setVisible(false);

  auto* corpo = new QWidget(this);
  auto* grade = new QGridLayout(corpo);
  cxRadioGroup1 = grupo(corpo, QStringLiteral("cxRadioGroup1"), QStringLiteral("Finalidade do Arquivo"),
                        {QStringLiteral("Remessa do Arquivo Original"), QStringLiteral("Remessa do Arquivo Substituto")});
  CheckBox2 = new QCheckBox(QStringLiteral("Gerar Bloco H - Inventário Físico"), corpo);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  auto* lData = new QLabel(QStringLiteral("Data Base"), corpo);
  cxdDataBase = new QDateEdit(corpo);
  cxdDataBase->setObjectName(QStringLiteral("cxdDataBase"));
  cxdDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  chkRegistroH010 = new QCheckBox(QStringLiteral("Editar Itens do Inventário - RegistroH010"), corpo);
  chkRegistroH010->setObjectName(QStringLiteral("chkRegistroH010"));
  SpeedButton1 = new TSpeedButton(corpo);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  Label5 = new QLabel(QStringLiteral("Opção de Inclusão"), corpo);
  Label5->setObjectName(QStringLiteral("Label5"));
  cxRadioGroup3 = grupo(corpo, QStringLiteral("cxRadioGroup3"), QString(),
                        {QStringLiteral("Valores do Sistema"), QStringLiteral("Último Processamento"), QStringLiteral("Vazio")});
  lblValorUnitarioBaseado = new QLabel(QStringLiteral("Valor Unitário Baseado em"), corpo);
  lblValorUnitarioBaseado->setObjectName(QStringLiteral("lblValorUnitarioBaseado"));
  cxRadioGroup2ValorUnitario = grupo(corpo, QStringLiteral("cxRadioGroup2ValorUnitario"), QString(),
                                     {QStringLiteral("Custo do Produto"), QStringLiteral("Custo Médio Ponderado"),
                                      QStringLiteral("Tabela Preço Estoque"), QStringLiteral("Última Entrada")});
  chkItensInativos = new QCheckBox(QStringLiteral("Não incluir Itens Inativos"), corpo);
  chkItensInativos->setObjectName(QStringLiteral("chkItensInativos"));
  chkItensInativos->setChecked(true);
  chkItensInativos->setEnabled(false);
  auto* lConta = new QLabel(QStringLiteral("Conta Contábil"), corpo);
  DBEdtConta = new QLineEdit(corpo);
  DBEdtConta->setObjectName(QStringLiteral("DBEdtConta"));
  b_conta_contabil = new TSpeedButton(corpo);
  b_conta_contabil->setObjectName(QStringLiteral("b_conta_contabil"));
  lblContaContabil = new QLabel(corpo);
  lblContaContabil->setObjectName(QStringLiteral("lblContaContabil"));
  GroupBox1 = new QGroupBox(QStringLiteral("Registro H010 - Itens do Inventário"), corpo);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* caixa = new QHBoxLayout(GroupBox1);
  b_AdicionaProduto = new TSpeedButton(GroupBox1);
  b_AdicionaProduto->setObjectName(QStringLiteral("b_AdicionaProduto"));
  b_ExcluiProduto = new TSpeedButton(GroupBox1);
  b_ExcluiProduto->setObjectName(QStringLiteral("b_ExcluiProduto"));
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(b_AdicionaProduto);
  botoes->addWidget(b_ExcluiProduto);
  b_AdicionaProduto->setToolTip(QStringLiteral("Inclui Item"));
  b_ExcluiProduto->setToolTip(QStringLiteral("Exclui Item"));
  cxGrid1 = new TDBGrid(GroupBox1, QStringLiteral("cxGrid1"));
  b_Item = new TSpeedButton(GroupBox1);
  b_Item->setObjectName(QStringLiteral("b_Item"));
  b_Item->setToolTip(QStringLiteral("Código (F3)"));
  botoes->addWidget(b_Item);
  caixa->addWidget(cxGrid1, 1);
  caixa->addLayout(botoes);
  L_TabelaPreco = new QLabel(QStringLiteral("Tabela Preço"), corpo);
  L_TabelaPreco->setObjectName(QStringLiteral("L_TabelaPreco"));
  Ed_TabelaPreco = new QLineEdit(QStringLiteral("0"), corpo);
  Ed_TabelaPreco->setObjectName(QStringLiteral("Ed_TabelaPreco"));
  Btn_TabelaPreco = new TSpeedButton(corpo);
  Btn_TabelaPreco->setObjectName(QStringLiteral("Btn_TabelaPreco"));
  L_DescricaoTabela = new QLabel(QStringLiteral("<Todos>"), corpo);
  L_DescricaoTabela->setObjectName(QStringLiteral("L_DescricaoTabela"));
  for (QWidget* w : std::initializer_list<QWidget*>{L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco, L_DescricaoTabela}) w->setVisible(false);
  grade->addWidget(cxRadioGroup1, 0, 0, 1, 2);
  grade->addWidget(CheckBox2, 1, 0);
  grade->addWidget(lData, 1, 1);
  grade->addWidget(cxdDataBase, 1, 2);
  grade->addWidget(chkRegistroH010, 2, 0);
  grade->addWidget(SpeedButton1, 2, 1);
  grade->addWidget(Label5, 3, 0);
  grade->addWidget(cxRadioGroup3, 3, 1);
  grade->addWidget(lblValorUnitarioBaseado, 4, 0);
  grade->addWidget(cxRadioGroup2ValorUnitario, 4, 1);
  grade->addWidget(L_TabelaPreco, 4, 2);
  grade->addWidget(Ed_TabelaPreco, 4, 3);
  grade->addWidget(Btn_TabelaPreco, 4, 4);
  grade->addWidget(L_DescricaoTabela, 4, 5);
  grade->addWidget(chkItensInativos, 5, 0);
  grade->addWidget(lConta, 6, 0);
  grade->addWidget(DBEdtConta, 6, 1);
  grade->addWidget(b_conta_contabil, 6, 2);
  grade->addWidget(lblContaContabil, 6, 3);
  grade->addWidget(GroupBox1, 7, 0, 1, 4);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(1, corpo);  // under the tool bar, room left below
  else corpo->setGeometry(0, 60, 957, 280);

  montaRelatorio();
  montaInventario();
  B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
  OnShow = [this](QObject* s) { FormShow(s); };

  vconta_contabil = db::Variant::null();
  v_CodigoEmpresa = CodigoEmpresa;
  v_DataInicial = dataInicial;
  v_DataFinal = dataFinal;
  v_idApuracaoIcms = IdApuracao;
  v_caminhoArquivo = caminhoArquivo.trimmed();
  v_geraBloco1010 = geraBloco1010;
  cxdDataBase->setEnabled(true);
  cxdDataBase->setDate(v_DataFinal);
  resize(957, 340);
  if (!contaContabil.isNull()) {
    vconta_contabil = contaContabil;
    db::TQuery q;
    q.SQL.SetText(QStringLiteral("select descricao, conta from norva_fis.conta_contabil where codigo_conta_contabil = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).Value = contaContabil;
    q.Open();
    if (!q.IsEmpty()) {
      lblContaContabil->setText(q.FieldByName(QStringLiteral("descricao")).AsString());
      DBEdtConta->setText(q.FieldByName(QStringLiteral("conta")).AsString());
    }
  }
}

void TF_ExportacaoEFD316::FormShow(QObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, Label5, cxRadioGroup3, cxRadioGroup2ValorUnitario, lblValorUnitarioBaseado})
    w->setVisible(false);
  SpeedButton1->setEnabled(false);
  const bool h = CheckBox2->isChecked();
  cxdDataBase->setEnabled(h);
  chkRegistroH010->setEnabled(h);
  DBEdtConta->setEnabled(h);
  b_conta_contabil->setEnabled(h);
  if (h) cxdDataBase->setDate(v_DataFinal);
}

// A date moved across the block-K start switches the editor between read-only and editable.
void TF_ExportacaoEFD316::cxdDataBaseExit(QObject*) { CheckBox2Click(nullptr); }

void TF_ExportacaoEFD316::Edit_Data_FinalExit(QObject*) {
  if (cxdDataBase->isEnabled()) cxdDataBase->setDate(v_DataFinal);
}

void TF_ExportacaoEFD316::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  db::TQuery q;
  q.SQL.SetText(QStringLiteral("INSERT INTO /*PRG# 8819*/ NORVA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO ) VALUES ( :CHAVE , :CARACTER, :NUMERO)"));
  q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
  q.ParamByName(QStringLiteral("CARACTER")).SetAsString(caracter);
  q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(numero);
  q.ExecSQL();
}

// The library, the entity's own registration and the report's key 7 for the registration check.
ServicosInscricao TF_ExportacaoEFD316::servicosInscricao() {
  ServicosInscricao s;
  // layout 2.0.2 writes the registrations as the documents give them
  s.validar = v_Leiaute != QLatin1String("002") &&
              ValorConfiguracao(QStringLiteral("validar_inscricao_estadual")).toString() == QLatin1String("1");
  s.valida = [](const QString& ie, const QString& uf) { return ValidaInscricaoEstadual(ie, uf); };
  s.entidade = [](const QString& id) {
    db::TQuery q;
    q.SQL.SetText(QStringLiteral(
        "select CASE WHEN upper(trim(coalesce(rg_inscricao, inscricao_estadual))) = 'ISENTO' THEN ' ' "
        "ELSE coalesce(nullif(trim(translate(coalesce(rg_inscricao, inscricao_estadual), 'x.-/', 'x')), ''), ' ') END id_st, uf uf_st "
        "from norva_ven.entidade where id_entidade = :id_entidade"));
    q.ParamByName(QStringLiteral("id_entidade")).SetAsString(id);
    q.Open();
    return std::make_pair(TrimControl(q.FieldByName(QStringLiteral("id_st")).AsString()), q.FieldByName(QStringLiteral("uf_st")).AsString());
  };
  s.registraInconsistencia = [this](const QString& id) { IncluirClausulaIN(efd::chave::kInscricaoInvalida, QStringLiteral("I"), id.toDouble()); };
  return s;
}

// The registrations as substitute in the states of the period's ST documents, into the work table.
void TF_ExportacaoEFD316::inscricoes0015() {
  db::TQuery limpa;
  limpa.SQL.SetText(QStringLiteral("delete from NORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0015 "));
  limpa.ExecSQL();
  v_inscricao_estadual.clear();
  const ServicosInscricao s = servicosInscricao();
  db::TQuery q;
  q.Name = QStringLiteral("Q_inscricao_estadual_0015");
  q.SQL.SetText(QStringLiteral(
      "SELECT DISTINCT ON (st.uf) st.uf, replace(st.inscricao_estadual, '.', '') ie, coalesce(e.tipo_pessoa, 'J') tipo, "
      "       i.id_entidade::text id_entidade, 'NF' origem "
      "  FROM efd_item i "
      "  JOIN norva_fis.substituto_tributario st ON st.codigo_empresa = i.codigo_empresa AND st.uf = i.uf "
      "  LEFT JOIN norva_ven.entidade e ON e.id_entidade = i.id_entidade "
      " WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final AND i.aliquota_icms_st > 0 "
      // entries only of the company's own issue
      "   AND (i.tipo_documento = 1 OR i.ind_emit = 0 OR CAST(:leiaute AS text) < '013') "
      " ORDER BY st.uf, i.id_nota_fiscal"));
  q.ParamByName(QStringLiteral("leiaute")).SetAsString(v_Leiaute);
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  q.ParamByName(QStringLiteral("data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  q.Open();
  db::TQuery ins;
  ins.SQL.SetText(QStringLiteral("insert into NORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0015 (UF_DEST, INSCRICAO_ESTADUAL_DEST) values (:uf, :ie)"));
  for (bool ok = efd::ProximaLinha(q, true); ok; ok = efd::ProximaLinha(q, false)) {
    auto campo = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    v_inscricao_estadual = DecideInscricao({campo("ie"), campo("uf"), campo("id_entidade"), campo("tipo"), campo("origem")}, s);
    ins.ParamByName(QStringLiteral("uf")).SetAsString(campo("uf"));
    ins.ParamByName(QStringLiteral("ie")).SetAsString(v_inscricao_estadual);
    ins.ExecSQL();
  }
}

// The participants of the documents with their registration decided, into the work table.
void TF_ExportacaoEFD316::inscricoes0150(efd::Gerador& g) {
  g.PreparaResumo();  // the documents' participants
  db::TQuery limpa;
  limpa.SQL.SetText(QStringLiteral("delete from NORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150 "));
  limpa.ExecSQL();
  v_inscricao_estadual.clear();
  const ServicosInscricao s = servicosInscricao();

  db::TQuery q;
  q.Name = QStringLiteral("Q_Inscricao_0150");
  q.SQL.SetText(QStringLiteral(
      "SELECT DISTINCT ON (id_entidade) * FROM ("
      "SELECT e.id_entidade::text id_entidade, coalesce(e.tipo_pessoa, 'J') tipo, e.uf, "
      "  CASE WHEN upper(trim(e.inscricao_estadual)) = 'ISENTO' THEN NULL WHEN e.tipo_pessoa = 'J' "
      "       THEN nullif(trim(translate(e.inscricao_estadual, 'x.-/', 'x')), '') END ie, "
      "  'NF' origem, substr(trim(e.nome), 1, :tamanho_nome) nome, to_char(coalesce(e.codigo_pais, 1058), 'FM00000') pais, "
      "  CASE WHEN e.tipo_pessoa = 'J' THEN norva.so_numero(e.cnpj) END cnpj, "
      "  CASE WHEN e.tipo_pessoa = 'F' THEN norva.so_numero(e.cpf) END cpf, "
      "  CASE WHEN e.tipo_pessoa = 'E' THEN NULL ELSE to_char(e.codigo_municipio, 'FM0000000') END cod_mun, "
      "  substr(trim(e.endereco), 1, 60) endereco, substr(trim(e.numero), 1, 10) numero, substr(trim(e.bairro), 1, 60) bairro "
      "FROM (SELECT DISTINCT i.id_entidade FROM efd_item_participantes i "
      "       WHERE i.registro_efd IN ('C100', 'C500', 'D100', 'D500') "
      "         AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "         AND CASE WHEN i.registro_efd = 'C100' THEN i.no_periodo ELSE i.no_periodo_maior END "
      "         AND i.cod_sit NOT IN ('02', '03') AND i.cod_mod <> '65') i "
      "JOIN norva_ven.entidade e ON e.id_entidade = i.id_entidade "
      "UNION ALL "
      "SELECT e.id_entidade::text, coalesce(e.tipo_pessoa, 'J'), e.uf, "
      "  CASE WHEN upper(trim(e.inscricao_estadual)) = 'ISENTO' THEN NULL WHEN e.tipo_pessoa = 'J' "
      "       THEN nullif(trim(translate(e.inscricao_estadual, 'x.-/', 'x')), '') END, "
      // the participants listed by the other registers (key 13) are of origin "FE" from layout 013 on
      "  CASE WHEN CAST(:leiaute AS text) >= '013' AND e.id_entidade IN (SELECT c.numero FROM norva.clausula_in c WHERE c.chave = 13) "
      "       THEN 'FE' ELSE 'NF' END, substr(trim(e.nome), 1, :tamanho_nome), to_char(coalesce(e.codigo_pais, 1058), 'FM00000'), "
      "  CASE WHEN e.tipo_pessoa = 'J' THEN norva.so_numero(e.cnpj) END, CASE WHEN e.tipo_pessoa = 'F' THEN norva.so_numero(e.cpf) END, "
      "  CASE WHEN e.tipo_pessoa = 'E' THEN NULL ELSE to_char(e.codigo_municipio, 'FM0000000') END, "
      "  substr(trim(e.endereco), 1, 60), substr(trim(e.numero), 1, 10), substr(trim(e.bairro), 1, 60) "
      "FROM norva_ven.entidade e "
      "WHERE e.id_entidade IN (SELECT r.id_entidade "
      "                          FROM norva_fis.efd_documentos_referenciados(:codigo_empresa, :data_inicial, :data_final, "
      "                                                                      CAST(:leiaute AS text)) r "
      "                        UNION SELECT c.numero FROM norva.clausula_in c WHERE c.chave = 13) "
      // bank agencies of register 1601: their tax number is their code
      "UNION ALL "
      "SELECT norva.so_numero(a.cnpj)::numeric::text, 'J', a.uf, NULL, 'AG', substr(trim(a.nome), 1, 60), '01058', "
      "  norva.so_numero(a.cnpj), NULL, to_char(a.codigo_municipio, 'FM0000000'), substr(trim(a.endereco), 1, 60), "
      "  substr(trim(a.numero), 1, 10), substr(trim(a.bairro), 1, 60) "
      "FROM norva_fin.agencia a "
      "WHERE nullif(norva.so_numero(a.cnpj), '') IS NOT NULL "
      "  AND norva.so_numero(a.cnpj)::numeric IN (SELECT c.numero FROM norva.clausula_in c WHERE c.chave = 13) "
      "  AND NOT EXISTS (SELECT 1 FROM norva_ven.entidade e WHERE e.id_entidade = norva.so_numero(a.cnpj)::numeric) "
      "  AND :agencias = 1 "
      ") x ORDER BY id_entidade"));
  const efd::Perfil perfil = efd::PerfilDoLeiaute(v_Leiaute);
  q.ParamByName(QStringLiteral("tamanho_nome")).SetAsInteger(perfil.tamanhoNome0150);
  q.ParamByName(QStringLiteral("agencias")).SetAsInteger(perfil.agencias0150 ? 1 : 0);
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  q.ParamByName(QStringLiteral("data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  q.ParamByName(QStringLiteral("leiaute")).SetAsString(v_Leiaute);
  q.Open();
  db::TQuery ins;
  ins.SQL.SetText(QStringLiteral(
      "insert into NORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150 (INSCRICAO_ESTADUAL_DEST, ID_ENTIDADE_DEST, TIPO_DEST, NOME_DEST, "
      "CODIGO_PAIS_DEST, CNPJ_DEST, CPF_DEST, CODIGO_MUNICIPIO_DEST, SUFRAMA_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST) "
      "values (:ie, :id, :tipo, :nome, :pais, :cnpj, :cpf, :mun, null, :endereco, :numero, :bairro)"));
  for (bool ok = efd::ProximaLinha(q, true); ok; ok = efd::ProximaLinha(q, false)) {
    auto campo = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    LinhaInscricao l{campo("ie"), campo("uf"), campo("id_entidade"), campo("tipo"), campo("origem")};
    v_inscricao_estadual = DecideInscricao(l, s);
    ins.ParamByName(QStringLiteral("ie")).SetAsString(v_inscricao_estadual);
    ins.ParamByName(QStringLiteral("id")).SetAsString(l.idEntidade);
    ins.ParamByName(QStringLiteral("tipo")).SetAsString(l.tipo);
    for (const char* n : {"nome", "pais", "cnpj", "cpf", "endereco", "numero", "bairro"})
      ins.ParamByName(QString::fromLatin1(n)).SetAsString(campo(n));
    ins.ParamByName(QStringLiteral("mun")).SetAsString(campo("cod_mun"));
    ins.ExecSQL();
  }
}

// ECF coupons whose series no equipment issues go to the report (key 12).
void TF_ExportacaoEFD316::validaRegistroC400() {
  db::TQuery q;
  q.Name = QStringLiteral("Q_ValidaRegistroC400");
  q.SQL.SetText(QStringLiteral(
      "SELECT DISTINCT s.sequencial_nota_saida FROM norva_fis.v_nota_saida_icms v "
      "  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = v.id_nota_fiscal "
      "  LEFT JOIN norva_fin.pdv p ON p.serie_nota = v.serie "
      " WHERE v.registro_efd = 'C400' AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "   AND v.data_emissao BETWEEN :data_inicial AND :data_final AND p.sequencial_pdv IS NULL"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  q.ParamByName(QStringLiteral("data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  q.Open();
  for (bool ok = efd::ProximaLinha(q, true); ok; ok = efd::ProximaLinha(q, false)) GravaValorClausulaIn(efd::chave::kNotasEcfSemEquipamento, q.Fields(0).Value());
}

QString SecoesAgrupamentoK(const QString& sql, int tipoDocBlocoK) {
  if (!sql.contains(QLatin1String("CRITERIO-A"))) return sql;
  db::TQuery q;
  q.SQL.SetText(sql);
  QStringList todas;
  for (char c = 'A'; c <= 'J'; ++c) todas << QStringLiteral("CRITERIO-") + QLatin1Char(c);
  AlternaTrechoSQL(q, todas, false);
  const char* const mes[] = {"A", "B", "E", "F"};
  const char* const outros[] = {"C", "D", "G", "H", "I", "J"};
  QStringList ativas;
  if (tipoDocBlocoK == 0)
    for (const char* c : mes) ativas << QStringLiteral("CRITERIO-") + QLatin1String(c);
  else
    for (const char* c : outros) ativas << QStringLiteral("CRITERIO-") + QLatin1String(c);
  AlternaTrechoSQL(q, ativas, true);
  return q.SQL.Text();
}

void TF_ExportacaoEFD316::gera_filhos_blocoK() {
  db::TQuery q;
  q.SQL.SetText(QStringLiteral("CALL norva_fis_pkg_bloco_k.grava_tabela_pcp(:p_data_inicial, :p_data_final, :p_codigo_empresa, "
                               ":p_id_apuracao_icms)"));
  q.ParamByName(QStringLiteral("p_data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  q.ParamByName(QStringLiteral("p_data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  q.ParamByName(QStringLiteral("p_codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(v_idApuracaoIcms);
  q.ExecSQL();
}

// Block K before block 0: the items, units and participants it uses, and an audit line for each
// production document without consumption.
void TF_ExportacaoEFD316::passeBlocoK(efd::Gerador& g) {
  using L = efd::Gerador::Lista;
  if (preparaBlocoK_ && g.leiaute().busca(QStringLiteral("K001")) && g.BlocoKPedido()) gera_filhos_blocoK();
  // the stock, the production and what it consumed are read by this pass, the audit and block K
  g.Guarda(QStringLiteral("K200"));
  g.Declara({{"K200", "cod_item", L::Item}, {"K200", "codigo_unidade_medida", L::Unidade},
             {"K200", "cod_part", L::Participante}});
  if (!g.TemLinhas(QStringLiteral("K100"))) return;
  for (const char* registro : {"K230", "K235", "K260", "K290"}) g.Guarda(QString::fromLatin1(registro));
  std::vector<efd::Gerador::Coluna> colunas{{"K220", "cod_item_ori", L::Item}, {"K220", "cod_item_dest", L::Item},
                                            {"K230", "cod_item", L::Item}, {"K235", "cod_item", L::Item},
                                            {"K235", "unid", L::Unidade}};
  // 010 to 012 and from 015 on the consumption names the sheet item a consumed one stands in for
  if (v_Leiaute >= QLatin1String("015") || (v_Leiaute >= QLatin1String("010") && v_Leiaute <= QLatin1String("012")))
    colunas.push_back({"K235", "item_substituido", L::Item});
  for (const char* reg : {"K250", "K255", "K260", "K265", "K291", "K292", "K301", "K302"}) colunas.push_back({reg, "cod_item", L::Item});
  colunas.push_back({"K255", "codigo_unidade_medida", L::Unidade});
  colunas.push_back({"K302", "codigo_unidade_medida", L::Unidade});
  g.Declara(colunas);
  // layouts that keep no such audit
  if (!efd::PerfilDoLeiaute(v_Leiaute).auditaProducaoSemConsumo) return;
  db::TQuery q;
  g.Abre(q, QStringLiteral("K230SemConsumo"));
  for (bool ok = efd::ProximaLinha(q, true); ok; ok = efd::ProximaLinha(q, false)) {
    QString texto = QStringLiteral("Q_RegistroK235_DESOSSA - Não localizado ;") + q.Fields(0).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                    QLatin1Char(';') + q.Fields(1).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';') +
                    QString::number(v_CodigoEmpresa) + QLatin1Char(';') + q.Fields(2).AsString() + QLatin1Char(';') + q.Fields(3).AsString() +
                    QStringLiteral("; ") + q.Fields(4).AsString() + QStringLiteral("; ") + q.Fields(5).AsString();
    GravaLogAuditoria(texto, QStringLiteral("Insert"), QStringLiteral("F_ExportacaoEFD"));
  }
}

// Participants, items and units that blocks D, E, G and 1 use outside the documents, for block 0.
void TF_ExportacaoEFD316::listasBloco0(efd::Gerador& g) {
  using L = efd::Gerador::Lista;
  const struct {
    const char* registro;
    const char* coluna;
    L lista;
    bool seEscrita = false;  // only where the layout's register writes the column
  } listas[] = {
      {"E113", "cod_part", L::Participante}, {"E113", "cod_item", L::Item}, {"G130", "cod_part", L::Participante},
      {"G140", "cod_item", L::Item},         {"G140", "unid", L::Unidade, true},  {"1105", "cod_item", L::Item},
      {"1110", "cod_part", L::Participante}, {"1110", "unid", L::Unidade},  {"1601", "cod_part", L::Participante},
      {"1601", "cod_part2", L::Participante}, {"1400", "unidade_medida", L::Unidade},
      {"1600", "cod_part", L::Participante}, {"0210", "cod_item_comp", L::Item}, {"0210", "unid", L::Unidade},
  };
  // the asset item's unit only where the layout's G140 writes it (3.0.1's has none)
  const auto escreve = [&](const char* registro, const char* coluna) {
    const efd::Registro* r = g.leiaute().busca(QString::fromLatin1(registro));
    return r && std::any_of(r->campos.begin(), r->campos.end(), [&](const efd::CampoDef& c) {
             return QString::fromLatin1(c.nome).compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0;
           });
  };
  g.Parametro(QStringLiteral("LISTA_UNIDADE_MEDIDA"), db::Variant(QStringLiteral("S")));
  std::vector<efd::Gerador::Coluna> colunas;
  for (const auto& l : listas)
    if (!l.seEscrita || escreve(l.registro, l.coluna))
      colunas.push_back({l.registro, l.coluna, l.lista});
  // from layout 013 on 0200 also declares the items of 1400 (DIPAM codes) and of D197; up to 2.0.14
  // 1400 names an item of 0200 (2.0.11's transport services that start in Mato Grosso among them)
  if (v_Leiaute >= QLatin1String("013")) {
    colunas.push_back({"1400", "cod_item_ipm", L::Item});
    colunas.push_back({"D197", "cod_item", L::Item});
  } else if (v_Leiaute >= QLatin1String("005") && v_Leiaute <= QLatin1String("009")) {
    colunas.push_back({"1400", "cod_item_ipm", L::Item});
  }
  g.Declara(colunas);
  g.Parametro(QStringLiteral("LISTA_UNIDADE_MEDIDA"), db::Variant(QStringLiteral("N")));
  // the indicators of 1010: "S" when the register has lines
  const auto indicador = [&](const char* nome, const char* registro) {
    g.Parametro(QString::fromLatin1(nome), db::Variant(g.TemLinhas(QString::fromLatin1(registro)) ? QStringLiteral("S") : QStringLiteral("N")));
  };
  indicador("IND_EXP", "1100");
  indicador("IND_VA", "1400");
  indicador("IND_CART", g.Escreve(QStringLiteral("1601")) ? "1601" : "1600");
  indicador("IND_FORM", "1700");
}

// Entries (notes and transport documents) with a rate difference and an observation but no adjustment
// code go to the report (key 16). The few items with a rate difference are found by their index,
// not among the month's items.
void TF_ExportacaoEFD316::validaRegistroC197() {
  // only for the adjustment registers the layout writes
  const efd::Perfil perfil = efd::PerfilDoLeiaute(v_Leiaute);
  if (perfil.semRegistro.contains(QStringLiteral("C197"))) return;
  db::TQuery q;
  q.Name = QStringLiteral("Q_ValidaRegistroC197");
  q.SQL.SetText(QStringLiteral(
      "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) "
      "SELECT 16, i.sequencial_nota_entrada FROM norva_fis.v_nota_entrada_icms i "
      "  JOIN norva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa "
      "  JOIN norva_fis.observacao_livro o ON o.id_nota_fiscal = i.id_nota_fiscal "
      "  LEFT JOIN norva_mat.categoria_nota_entrada c ON c.codigo_categoria = i.codigo_categoria "
      " WHERE i.cod_sit NOT IN ('02', '03', '04', '05') "
      "   AND ((i.registro_efd = 'C100' AND e.gerar_registro_c197 = 1) OR (i.registro_efd = 'D100' AND e.gerar_registro_d197 = 1 AND :d197 = 1)) "
      "   AND i.diferencial_aliquota_icms > 0 AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "   AND i.data_saida_entrada BETWEEN :data_inicial AND :data_final AND o.descricao IS NOT NULL "
      "   AND coalesce(CASE WHEN :ajuste_da_nota = 1 THEN i.cod_ajuste_difal END, c.codigo_ajuste_dif_aliquota) IS NULL "
      "   AND i.sequencial_nota_entrada IS NOT NULL"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  q.ParamByName(QStringLiteral("data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  q.ParamByName(QStringLiteral("d197")).SetAsInteger(perfil.semRegistro.contains(QStringLiteral("D197")) ? 0 : 1);
  q.ParamByName(QStringLiteral("ajuste_da_nota")).SetAsInteger(perfil.c197AjusteDaNota ? 1 : 0);
  q.ExecSQL();
}

// Materials written in 0200 without NCM go to the inconsistency report (key 8); items of entries
// listed in 0200 without a material and without NCM, by their description (key 9).
void TF_ExportacaoEFD316::itensSemNcm(efd::Gerador& g) {
  db::TQuery semMaterial;
  semMaterial.SQL.SetText(QStringLiteral(
      "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER) "
      "SELECT DISTINCT 9, i.descricao FROM norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal "
      "  JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal "
      "  JOIN norva_mat.categoria_nota_entrada g ON g.codigo_categoria = e.codigo_categoria AND g.efd_registro0200 = 1 "
      " WHERE n.tipo_documento = 0 AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "   AND greatest(e.data_saida_entrada, n.data_emissao) BETWEEN :data_inicial AND :data_final "
      "   AND i.codigo_material IS NULL AND nullif(norva.so_numero(i.ncm), '') IS NULL AND i.descricao IS NOT NULL"));
  semMaterial.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  semMaterial.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  semMaterial.ParamByName(QStringLiteral("data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  semMaterial.ExecSQL();
  g.PreparaResumo();
  db::TQuery q;
  q.SQL.SetText(QStringLiteral(
      "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) "
      "SELECT DISTINCT 8, 'I', i.codigo_material FROM efd_item_resumo i "
      " WHERE i.registro_efd = 'C100' AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "   AND i.no_periodo AND i.cod_sit NOT IN ('02', '03') "
      "   AND i.cod_mod IN ('01', '1B', '04', '55') AND i.com_quantidade AND nullif(trim(i.ncm), '') IS NULL"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  q.ExecSQL();
}

bool TF_ExportacaoEFD316::temInconsistencias() {
  Q_Inscricao.Close();
  Q_Inscricao.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_CodigoEmpresa);
  Q_Inscricao.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(v_DataInicial.startOfDay());
  Q_Inscricao.ParamByName(QStringLiteral("data_final")).SetAsDateTime(v_DataFinal.startOfDay());
  // the card intermediaries' section from 016 on, the bank agencies' from 017 on (3.0.3 and 3.0.1 have neither)
  const bool intermediadores = efd::PerfilDoLeiaute(v_Leiaute).relatorioIntermediadores &&
                               !(v_Leiaute >= QLatin1String("013") && v_Leiaute <= QLatin1String("015"));
  Q_Inscricao.ParamByName(QStringLiteral("intermediadores")).SetAsInteger(intermediadores ? 1 : 0);
  Q_Inscricao.ParamByName(QStringLiteral("agencias")).SetAsInteger(intermediadores && v_Leiaute >= QLatin1String("017") ? 1 : 0);
  Q_Inscricao.Open();
  return !Q_Inscricao.IsEmpty();
}

void TF_ExportacaoEFD316::montaRelatorio() {
  Q_Inscricao.Name = QStringLiteral("Q_Inscricao");
  Q_Inscricao.SQL.SetText(QStringLiteral(
      "SELECT relatorio, titulo1, titulo2, titulo3, titulo4, codigo, nome, rg_inscricao, uf, count(codigo) contador FROM ( "
      " SELECT 'Inconsistências Inscrição Estadual' relatorio, 'Código' titulo1, 'Nome' titulo2, 'Inscrição' titulo3, 'UF' titulo4, "
      "        e.id_entidade::text codigo, e.nome, coalesce(e.rg_inscricao, e.inscricao_estadual) rg_inscricao, e.uf "
      "   FROM norva_ven.entidade e JOIN norva.clausula_in c ON c.chave = 7 AND c.numero = e.id_entidade "
      " UNION ALL "
      " SELECT 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ', m.codigo_material::text, m.descricao, ' ', ' ' "
      "   FROM norva_mat.material m JOIN norva.clausula_in c ON c.chave = 8 AND c.numero = m.codigo_material "
      " UNION ALL "
      " SELECT 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ', ' ', c.caracter, ' ', ' ' FROM norva.clausula_in c WHERE c.chave = 9 "
      " UNION ALL "
      " SELECT 'Notas de Saída do Tipo ECF com Série não Parametrizada no Cadastro de Equipamento ECF', 'Número Nota Saída', "
      "        'Serie Nota ', ' ', ' ', s.nota_saida, s.serie_nota, ' ', ' ' "
      "   FROM norva_mat.nota_saida s JOIN norva.clausula_in c ON c.chave = 12 AND c.numero = s.sequencial_nota_saida "
      " UNION ALL "
      " SELECT 'Notas de Entrada com Diferencial de Alíquota aonde na Categoria não está Parametrizado o Código de Ajuste', "
      "        'Nota Entrada', 'Serie Nota', 'Categoria Entrada', ' ', n.nota_entrada, n.serie_nota, n.codigo_categoria::text, ' ' "
      "   FROM norva_mat.nota_entrada n JOIN norva.clausula_in c ON c.chave = 16 AND c.numero = n.sequencial_nota_entrada "
      " UNION ALL "
      " SELECT 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ', i.codigo_material::text, i.descricao, ' ', ' ' "
      "   FROM norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal "
      "   JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal "
      "   JOIN norva_mat.categoria_nota_entrada g ON g.codigo_categoria = e.codigo_categoria AND g.efd_registro0200 = 1 "
      "  WHERE n.tipo_documento = 0 AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "    AND greatest(e.data_saida_entrada, n.data_emissao) BETWEEN :data_inicial AND :data_final "
      "    AND nullif(norva.so_numero(i.ncm), '') IS NULL "
      "    AND i.descricao IN (SELECT c.caracter FROM norva.clausula_in c WHERE c.chave = 9) "
      " UNION ALL "
      " SELECT 'CNPJ do Intermediador sem Cadastro de Entidade', 'Cupom', 'CNPJ', 'Categoria Saída', ' ', c.id_cupom::text, "
      "        cp.cnpj_intermediador, cp.descricao, ' ' "
      "   FROM norva_pdv.cupom c JOIN norva_pdv.categoria_pedido cp ON cp.id_categoria_pedido = c.id_categoria_pedido "
      "  WHERE :intermediadores = 1 AND c.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "    AND c.data_emissao >= :data_inicial AND c.data_emissao < CAST(:data_final AS timestamp) + interval '1 day' "
      "    AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 0) <> 1)) "
      "    AND EXISTS (SELECT 1 FROM norva_pdv.cupom_recebimento r WHERE r.id_cupom = c.id_cupom AND r.id_cartao_tarifa IS NOT NULL) "
      "    AND nullif(norva.so_numero(cp.cnpj_intermediador), '') IS NOT NULL "
      "    AND NOT EXISTS (SELECT 1 FROM norva_ven.entidade x "
      "                     WHERE norva.so_numero(coalesce(x.cnpj, x.cpf)) = norva.so_numero(cp.cnpj_intermediador)) "
      " UNION ALL "
      " SELECT CASE WHEN v.invalido THEN 'Agência do Intermediador com CNPJ inválido ' "
      "             ELSE 'Agência do Intermediador sem Cadastro de CNPJ  ' END, 'Código', 'Nome', "
      "        CASE WHEN v.invalido THEN 'CNPJ' ELSE ' ' END, ' ', v.id_agencia::text, v.nome, coalesce(v.cnpj, ' '), ' ' "
      "   FROM (SELECT DISTINCT a.id_agencia, a.nome, a.cnpj, nullif(norva.so_numero(a.cnpj), '') IS NOT NULL invalido "
      "           FROM norva_fin.movimento_bancario m "
      "           JOIN norva_fis.empresa e ON e.codigo_empresa = m.codigo_empresa AND e.gerar_registro_1601 = 1 "
      "           JOIN norva_fis.empresa_historico_bancario_efd h ON h.codigo_empresa = m.codigo_empresa "
      "                AND h.codigo_historico = m.codigo_historico "
      "           JOIN norva_fin.especie_movimento es ON es.id_especie_movimento = m.id_especie_movimento AND es.tipo = 'C' "
      "           JOIN norva_fin.conta_bancaria cb ON cb.id_conta_bancaria = m.id_conta_bancaria "
      "           JOIN norva_fin.agencia a ON a.id_agencia = cb.id_agencia "
      "          WHERE :agencias = 1 AND m.origem = 'R' AND m.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa)) "
      "            AND m.data_movimento >= :data_inicial AND m.data_movimento < CAST(:data_final AS timestamp) + interval '1 day' "
      "            AND norva_mat.cnpj(a.cnpj) = 'N') v "
      ") x GROUP BY relatorio, titulo1, titulo2, titulo3, titulo4, codigo, nome, rg_inscricao, uf "
      "ORDER BY titulo1, relatorio, codigo"));
  DS_Inscricao = new TQueryDataSource(&Q_Inscricao, this);
  RB_Inscricao.Title = QStringLiteral("RB_Inscricao");
  RB_Inscricao.Data = DS_Inscricao;
  RB_Inscricao.Margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
  ReportGroup* g = RB_Inscricao.AddGroup(QStringLiteral("RELATORIO"));
  g->Header.Height = 14;
  ReportDataText* titulo = g->Header.AddField(QRectF(0, 0, 197, 6), QStringLiteral("RELATORIO"), {}, Qt::AlignRight | Qt::AlignVCenter);
  titulo->Font = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
  const qreal x[4] = {0, 30, 130, 175}, w[4] = {30, 100, 45, 22};
  for (int i = 0; i < 4; ++i) g->Header.AddField(QRectF(x[i], 7, w[i], 5), QStringLiteral("TITULO%1").arg(i + 1));
  g->Header.Add<ReportLine>(QRectF(0, 13, 197, 0));
  RB_Inscricao.Detail.Height = 5;
  const char* campos[4] = {"CODIGO", "NOME", "RG_INSCRICAO", "UF"};
  for (int i = 0; i < 4; ++i) RB_Inscricao.Detail.AddField(QRectF(x[i], 0, w[i], 5), QString::fromLatin1(campos[i]));
  g->Footer.Height = 8;
  g->Footer.Add<ReportLine>(QRectF(0, 0.5, 197, 0));
  auto* total = g->Footer.Add<ReportExprText>(QRectF(0, 1.5, 197, 5));
  total->Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
  total->Expression = [this](const ReportContext& ctx) {
    long long n = 0;
    for (int r = ctx.firstRow; r >= 0 && r <= ctx.lastRow; ++r) n += DS_Inscricao->ValueAt(r, 9).toLongLong();
    return QStringLiteral("Numero de inconsistências encontradas: ") + QString::number(n);
  };
  g->Footer.Add<ReportLine>(QRectF(0, 7.5, 197, 0));
}

namespace {
// The run's sorts and groupings of a month's items in the server's memory, not on its disk; the
// session's own value comes back after the run.
class MemoriaOrdenacao {
 public:
  MemoriaOrdenacao() : anterior_(troca(QStringLiteral("64MB"))) {}
  ~MemoriaOrdenacao() {
    try {
      troca(anterior_);
    } catch (...) {  // a lost connection takes the setting with it
    }
  }
  MemoriaOrdenacao(const MemoriaOrdenacao&) = delete;
  MemoriaOrdenacao& operator=(const MemoriaOrdenacao&) = delete;

 private:
  static QString troca(const QString& valor) {
    db::TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT current_setting('work_mem'), set_config('work_mem', :valor, false)"));
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.Open();
    return q.Fields(0).AsString();
  }
  QString anterior_;
};
}  // namespace

void TF_ExportacaoEFD316::geraArquivo(TextFile& arquivo) {
  efd::Perfil perfil = efd::PerfilDoLeiaute(v_Leiaute);
  const efd::EscopoEmpresaDaSessao escopo(perfil.escopo);
  const MemoriaOrdenacao memoria;
  using namespace efd::chave;
  for (int chave : {kContagens, kMateriaisInventario, kInscricaoInvalida, kMaterialSemNcm, kItemSemNcm, kItensInventario,
                    kUnidades, kNotasEcfSemEquipamento, kParticipantes, kOrdensProducao, kItensProducao, kNotasSemAjuste,
                    kSemUso, kCoprodutos})
    LimpaChaveClausulaIn(chave);
  db::TQuery q0100;
  q0100.Name = QStringLiteral("Q_Registro0100");
  q0100.SQL.SetText(efd::SqlRegistro(v_Leiaute, QStringLiteral("0100")));
  q0100.ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(v_idApuracaoIcms);
  q0100.Open();
  if (q0100.IsEmpty()) {
    MessageDlg(QStringLiteral("Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! "),
               TMsgDlgType::mtError, mbOK);
    Abort();
  }
  q0100.Close();

  efd::Parametros p;
  p[QStringLiteral("ID_APURACAO_ICMS")] = db::Variant(v_idApuracaoIcms);
  p[QStringLiteral("CODIGO_EMPRESA")] = db::Variant(v_CodigoEmpresa);
  p[QStringLiteral("DATA_INICIAL")] = db::Variant(v_DataInicial.startOfDay());
  p[QStringLiteral("DATA_FINAL")] = db::Variant(v_DataFinal.startOfDay());
  p[QStringLiteral("CODIGO_FINALIDADE")] = db::Variant(cxRadioGroup1->ItemIndex());
  // block K: the grouping of the production documents chooses the named sections of its queries
  db::TQuery k;
  k.SQL.SetText(QStringLiteral("SELECT coalesce(tipo_doc_bloco_k, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id"));
  k.ParamByName(QStringLiteral("id")).SetAsInteger(v_idApuracaoIcms);
  k.Open();
  const int agrupamento = k.IsEmpty() ? 0 : k.Fields(0).AsInteger();
  p[QStringLiteral("TIPO_AGRUPAMENTO")] = db::Variant(agrupamento);
  perfil.ajustaSql = [agrupamento](const QString&, const QString& sql) { return SecoesAgrupamentoK(sql, agrupamento); };
  efd::MarcaTempo("início");
  efd::Gerador g(*efd::BuscaLeiaute(v_Leiaute), perfil, arquivo, p);
  parametrosInventario(g);
  passeBlocoK(g);
  efd::MarcaTempo("passe do bloco K");
  listasBloco0(g);
  efd::MarcaTempo("listas do bloco 0");
  g.PreparaResumo();
  validaRegistroC400();
  validaRegistroC197();
  inscricoes0015();
  inscricoes0150(g);
  efd::MarcaTempo("validações e inscrições");
  // 3.0.3 and 3.0.1 list no item without NCM
  if (!(v_Leiaute >= QLatin1String("013") && v_Leiaute <= QLatin1String("014"))) itensSemNcm(g);
  // the observations' codes are read by 0460, C195 and D195
  g.Guarda(QStringLiteral("0460"));
  efd::MarcaTempo("itens sem NCM");
  g.EscreveArquivo();
  v_Registro = g.Contagens();
}

void TF_ExportacaoEFD316::B_ImprimeClick(QObject* Sender) {
  TF_Print_Form5::B_ImprimeClick(Sender);
  b_AdicionaProduto->setEnabled(false);
  b_ExcluiProduto->setEnabled(false);
  nSeq_TabelaPreco = 0;
  v_Registro.clear();
  TextFile arquivo;
  try {
    arquivo.RewriteAtomic(v_caminhoArquivo);
    geraArquivo(arquivo);
    arquivo.Commit();
    arquivoGerado_ = true;
  } catch (...) {
    arquivo.Close();  // drops the unfinished file: the one at the path stays as it was
    MessageDlg(QStringLiteral("Erro ao tentar gerar o arquivo!"), TMsgDlgType::mtInformation, mbOK);
    throw;
  }
  if (temInconsistencias() &&
      MessageDlg(QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?"), TMsgDlgType::mtInformation,
                 mbYesNo) == mrYes) {
    MostraPreview(&RB_Inscricao);
  }
  avisosConclusao();
  MessageDlg(QStringLiteral("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
  if (chkRegistroH010->isChecked()) B_Imprime->setEnabled(false);
}
