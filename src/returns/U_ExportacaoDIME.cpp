/*
 * Runs the DIME declaration form: the user picks the options, types the quadros into grids backed
 * by memory, and generates the file. The constructor lays out the controls and gives the buffers
 * their fields, and FormCreate then empties the monthly ones and hides the annual tab until
 * CheckBox2 is ticked. B_VisualizaClick posts pending rows, checks them, copies options and rows
 * into plain structures and passes those to retornos::dime::Gera, committing the file once that
 * returns. The flag arquivoGerado_ carries the outcome to the registration at the end, which opens
 * the form modally and aborts when no file was completed.
 */
#include "U_ExportacaoDIME.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

#include "ArquivoRetorno.h"
#include "DBGrid.h"
#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Query.h"
#include "U_NORVA.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Assigned by the DIME registration at the end, just before the form is shown; null until the
// first request.
TF_ExportacaoDIME* F_ExportacaoDIME = nullptr;

namespace {

// One line of an annual quadro: id is compared with the code in the ITEM column, and ds is UTF-8
// text, so it has to be read with fromUtf8 to keep its accents.
struct ItemAnual {
  int id;
  const char* ds;
};
// The position in this array ties together tab i of PageControl3, the buffer Anual(i) and the
// quadro numbered 80 + i, so list 1 belongs to Quadro 81. Adding a list also means changing the
// loops that stop at 5, the upper bound of 4 in PageControl3Change and the array in Anual. The
// entries are not sorted by id (431 stands before 421), so a lookup has to scan the list.
const std::vector<ItemAnual> kItensAnuais[5] = {
    {{10, "Resumo no inicio de exercicio"},
     {20, "Estoque no fim do exercicio "},
     {30, "Receita de vendas o serviços "}},
    {{110, "(=) Circulante"},
     {111, "(+) Disponibilidades"},
     {113, "(+) Contas a Receber do Circulante"},
     {121, "(+) Estoque de Mercadorias e Matéria-Prima"},
     {123, "(+) Outros Estoques"},
     {128, "(+) Outras Contas do Ativo Circulante"},
     {130, "(=) Realizável a longo prazo"},
     {131, "(+) Contas a Receber do Realizável"},
     {148, "(+) Outras Contas do Realizável"},
     {150, "(=) Permanente"},
     {151, "(+) Investimentos"},
     {155, "(+) Imobilizado (Líquido)"},
     {157, "(+) Diferido"},
     {199, "(=) Total Geral do Ativo"}},
    {{210, "(=) Circulante"},
     {211, "(+) Fornecedores"},
     {213, "(+) Empréstimos e Financiamentos"},
     {215, "(+) Outras Contas do Passivo Circulante"},
     {230, "(=) Exigível a Longo Prazo"},
     {240, "(=) Resultados de Exercícios Futuros"},
     {269, "(=) Passivo a Descoberto"},
     {270, "(=) Patrimônio Líquido"},
     {271, "(+) Capital Social"},
     {278, "(+) Outras Contas do Patrimônio Líquido"},
     {279, "(-) Outras Contas do Patrimônio Líquido (de valor negativo)"},
     {299, "(=) Total Geral do Passivo"}},
    {{310, "(+) Receita Bruta Vendas/Serviços"},
     {311, "(-) Deduções da Receita Bruta"},
     {320, "(=) Receita Líquida Vendas/Serviços"},
     {323, "(-) Custo da Mercadoria ou Produtos Vendida(os) ou dos Serviços Prestados"},
     {330, "(=) Lucro Bruto"},
     {331, "(=) Prejuízo Bruto"},
     {333, "(+) Outras Receitas Operacionais"},
     {335, "(-) Despesas Operacionais"},
     {340, "(=) Lucro Operacional"},
     {341, "(=) Prejuízo Operacional"},
     {343, "(+) Receitas não Operacionais"},
     {345, "(-) Despesas não Operacionais"},
     {350, "(=) Resultado antes do I.R. e da Contribuição Social"},
     {351, "(=) Resultado Negativo antes do I.R. e da Contribuição Social"},
     {353, "(-) Provisão para o I.R. e para a Contribuição Social"},
     {360, "(=) Resultado após o I.R. e a Contribuição Social"},
     {361, "(=) Resultado Negativo após o I.R. e a Contribuição Social"},
     {363, "(-) Participações e Contribuições"},
     {398, "(=) Prejuízo do Exercício"},
     {399, "(=) Lucro do Exercício"}},
    {{411, "(+) Pró-Labore"},
     {412, "(+) Comissões, Salários, Ordenados"},
     {431, "(+) Combustíveis e Lubrificantes"},
     {421, "(+) Encargos Sociais"},
     {422, "(+) Tributos Federais"},
     {423, "(+) Tributos Estaduais"},
     {424, "(+) Tributos Municipais"},
     {432, "(+) Água e Telefone"},
     {433, "(+) Energia Elétrica"},
     {441, "(+) Aluguéis"},
     {451, "(+) Serviços Profissionais"},
     {442, "(+) Seguros"},
     {443, "(+) Fretes e Carretos"},
     {461, "(+) Despesas Financeiras"},
     {498, "(+) Outras Despesas"},
     {499, "(=) Total"}}};

// The preset is a position in the list, not the code in the caption: preset 2 on the company size
// selects "3 - Normal". The codes are taken from the captions later by codigo, so the digit at the
// start of an item is data and not decoration.
QComboBox* Opcoes(QWidget* pai, const char* nome, const QStringList& itens, int preset) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  c->setCurrentIndex(preset);
  return c;
}

// A grid over a typed quadro with its insert, post and delete buttons.
TDBGrid* Grade(QWidget* pai, const QString& nome, MemoryDataSource& dados, const QVector<TColumn>& colunas) {
  // The layout is installed on pai itself, so the page passed in must not have a layout yet.
  auto* caixa = new QVBoxLayout(pai);
  auto* grade = new TDBGrid(pai, nome);
  grade->SetDataSource(&dados);
  grade->SetColumns(colunas);
  grade->SetReadOnly(false);  // the quadros are typed in their grids
  caixa->addWidget(grade);
  auto* botoes = new QHBoxLayout();
  // The button actions outlive this call, so they capture a copy of this pointer. The buffer
  // behind it has to exist for as long as the buttons can be clicked, which is why the callers
  // pass members of the form.
  MemoryDataSource* d = &dados;
  const std::pair<const char*, std::function<void()>> acoes[] = {
      {"Incluir", [d] { d->Insert(); }}, {"Gravar", [d] { d->Post(); }}, {"Excluir", [d] { d->Delete(); }}};
  for (const auto& [texto, acao] : acoes) {
    auto* b = new QPushButton(QString::fromLatin1(texto), pai);
    // The button name joins the grid name and the caption, giving for example DBGrid12Incluir, so
    // it stays distinct between the quadros.
    b->setObjectName(nome + QString::fromLatin1(texto));
    // With pai as the context object, the connection ends when the page is destroyed.
    QObject::connect(b, &QPushButton::clicked, pai, acao);
    botoes->addWidget(b);
  }
  botoes->addStretch();
  caixa->addLayout(botoes);
  return grade;
}

const char* kValor = "###,###0.00";

}  // namespace

// Only the month and year of the initial date are kept; the run later rebuilds the period as the
// first day of that month. The order inside matters in two places: the grids must exist before the
// date mask is applied, and the tabs before their change signal is connected.
TF_ExportacaoDIME::TF_ExportacaoDIME(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                     const QDate&, const QString& caminhoArquivo)
    : TF_Print_Form5(AOwner),
      v_CodigoEmpresa(CodigoEmpresa),
      v_idApuracaoIcms(IdApuracao),
      v_Mes(dataInicial.month()),
      v_Ano(dataInicial.year()),
      v_caminhoArquivo(caminhoArquivo.trimmed()) {
  setObjectName(QStringLiteral("F_ExportacaoDIME"));
  SetCaption(QStringLiteral("Declaração de Informações do ICMS e Movimento Econômico"));
  // The cast is unchecked: the base form's constructor must already have installed a QVBoxLayout.
  // Index 1 puts this form's body after the first item of the base layout.
  auto* raiz = static_cast<QVBoxLayout*>(layout());
  auto* corpo = new QVBoxLayout();
  raiz->insertLayout(1, corpo);

  auto* tipo = new QHBoxLayout();
  tipo->setContentsMargins(9, 6, 9, 0);
  tipo->setSpacing(6);
  tipo->addWidget(new QLabel(QStringLiteral("Tipo"), this));
  CheckBox1 = new QCheckBox(QStringLiteral("Declaração ICMS"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  // Checked, disabled and hidden, the box cannot be changed by the user, so declaracaoIcms reaches
  // the run as true unless code unchecks it.
  CheckBox1->setChecked(true);
  CheckBox1->setEnabled(false);
  CheckBox1->hide();
  CheckBox2 = new QCheckBox(QStringLiteral("Declaração Complementar Anual  "), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  tipo->addWidget(CheckBox1);
  tipo->addWidget(CheckBox2);
  tipo->addStretch();
  corpo->addLayout(tipo);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  auto* icms = new QVBoxLayout(TabSheet1);
  auto* opcoes = new QFormLayout();
  RG_TipoDeclaracao = Opcoes(TabSheet1, "RG_TipoDeclaracao",
                             {QStringLiteral("1 - Normal"), QStringLiteral("2 - Encerramento de Atividades"),
                              QStringLiteral("3 - Saída do Regime de Estimativa Fiscal")},
                             0);
  // Locked on the first item, so codigo returns 1 for the declaration type.
  RG_TipoDeclaracao->setEnabled(false);
  RG_RegimeApuracao = Opcoes(TabSheet1, "RG_RegimeApuracao",
                             {QStringLiteral("2 - Normal"), QStringLiteral("3 - Estimativa Fiscal"),
                              QStringLiteral("7 - Bares, Restaurantes e Similares"),
                              QStringLiteral("9 - Produtor Primário (Se o Declarante tiver inscrição no CPP)")},
                             0);
  // Locked on the first item, whose code is 2 and not 1: the value comes from the caption "2 -
  // Normal", not from the position.
  RG_RegimeApuracao->setEnabled(false);
  RG_PorteEmpresa = Opcoes(TabSheet1, "RG_PorteEmpresa",
                           {QStringLiteral("1 - MicroEmpresa"), QStringLiteral("2 - Empresa de Pequeno Porte"),
                            QStringLiteral("3 - Normal"), QStringLiteral("9 - Produtor Primário")},
                           2);
  RG_ApuracaoConsolidada =
      Opcoes(TabSheet1, "RG_ApuracaoConsolidada",
             {QStringLiteral("1 - Não é Apuração Consolidada"), QStringLiteral("2- É Estabelecimento Consolidador"),
              QStringLiteral("3 - Estabelecimento Consolidado")},
             0);
  RG_TransferenciaCreditos =
      Opcoes(TabSheet1, "RG_TransferenciaCreditos",
             {QStringLiteral("1 - Não Transferiu nem Recebeu Créditos"), QStringLiteral("2- Transferiu Créditos"),
              QStringLiteral("3 -Recebeu Créditos"), QStringLiteral("4 -Transferiu e Recebeu Créditos ")},
             0);
  // These captions carry no digit, so the value sent is the position plus one: "Sim" gives 1 and
  // "Não", the preset, gives 2.
  RG_CreditosPresumidos = Opcoes(TabSheet1, "RG_CreditosPresumidos", {QStringLiteral("Sim"), QStringLiteral("Não")}, 1);
  RG_CreditosIncentivos =
      Opcoes(TabSheet1, "RG_CreditosIncentivos",
             {QStringLiteral("1 - Sim"), QStringLiteral("2- Não"), QStringLiteral("3 -Informação Desnecessária")}, 2);
  RG_Movimento = Opcoes(TabSheet1, "RG_Movimento",
                        {QStringLiteral("1- Sem Movimento e Sem Saldos"),
                         QStringLiteral("2- Sem Movimento e Com Saldos"), QStringLiteral("3- Com Movimento")},
                        2);
  RG_SubstitutoTributario =
      Opcoes(TabSheet1, "RG_SubstitutoTributario",
             {QStringLiteral("1 - Sim"), QStringLiteral("2- Não"), QStringLiteral("3 -Substituto Solidário")}, 0);
  RG_EscritaContabil = Opcoes(TabSheet1, "RG_EscritaContabil",
                              {QStringLiteral("1 - Sim é Estabelecimento Principal"), QStringLiteral("2- Não"),
                               QStringLiteral("3 -Sim, dados informados no Estabelecimento Principal")},
                              0);
  SE_QuantidadeTrabalhadores = new QSpinBox(TabSheet1);
  SE_QuantidadeTrabalhadores->setObjectName(QStringLiteral("SE_QuantidadeTrabalhadores"));
  // A new spin box holds 0, so setting the range also moves it to 1, the smallest number of
  // workers that can be sent.
  SE_QuantidadeTrabalhadores->setRange(1, 99999);
  const std::pair<const char*, QWidget*> linhas[] = {{"Tipo de Declaração", RG_TipoDeclaracao},
                                                     {"Regime de Apuração", RG_RegimeApuracao},
                                                     {"Porte Empresa", RG_PorteEmpresa},
                                                     {"Apuração Consolidada", RG_ApuracaoConsolidada},
                                                     {"Transferência Créditos no Período", RG_TransferenciaCreditos},
                                                     {"Tem Créditos Presumidos", RG_CreditosPresumidos},
                                                     {"Tem Créditos por Incentivos Fiscais", RG_CreditosIncentivos},
                                                     {"Movimento", RG_Movimento},
                                                     {"Substituto Tributário", RG_SubstitutoTributario},
                                                     {"Escrita Contábil", RG_EscritaContabil},
                                                     {"Quantidade de Trabalhadores", SE_QuantidadeTrabalhadores}};
  for (const auto& [rotulo, w] : linhas) opcoes->addRow(QString::fromUtf8(rotulo), w);
  icms->addLayout(opcoes);

  using F = MemoryDataSource::Field;
  // The order of the fields is part of the contract: B_VisualizaClick reads DATA as column 2 and
  // hands the rows over as they are. DATA is text because it is typed through a mask, and it is
  // checked as a date only when the file is generated.
  Q_Tipo33.SetData(
      {F{"ORIGEM", FieldKind::Integer}, F{"CODIGO_RECEITA", FieldKind::Integer}, F{"DATA", FieldKind::Text},
       F{"VALOR", FieldKind::Float}, F{"CLASSE", FieldKind::Integer}, F{"ACORDO", FieldKind::Integer}},
      {});
  Q_Tipo46.SetData(
      {F{"IDENT_COD_REG", FieldKind::Integer}, F{"VALOR", FieldKind::Float}, F{"ORIGEM", FieldKind::Integer}}, {});
  Q_Tipo47.SetData({F{"COD_MUNICIPIO", FieldKind::Integer}, F{"VALOR_COMPRA", FieldKind::Float}}, {});
  // Holds the item list of the current annual tab; PageControl3Change refills it whenever the tab
  // changes.
  Query1.SetData({F{"ID", FieldKind::Integer}, F{"DS", FieldKind::Text}}, {});
  PageControl2 = new QTabWidget(TabSheet1);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  const struct {
    const char* titulo;
    MemoryDataSource* dados;
    // Address of the form's grid member, so that the loop below can store the grid it creates.
    TDBGrid** grade;
    QVector<TColumn> colunas;
  } quadros[] = {
      {"Quadro 12",
       &Q_Tipo33,
       &DBGrid33,
       {MakeColumn("ORIGEM", "Origem"), MakeColumn("CODIGO_RECEITA", "Receita"), MakeColumn("DATA", "Vencimento"),
        MakeColumn("VALOR", "Valor", kValor), MakeColumn("CLASSE", "Classe"), MakeColumn("ACORDO", "Nº Acordo")}},
      {"Quadro 46",
       &Q_Tipo46,
       &DBGrid46,
       {MakeColumn("IDENT_COD_REG", "Identificação Regime Especial"), MakeColumn("VALOR", "Valor", kValor),
        MakeColumn("ORIGEM", "Origem")}},
      {"Quadro 47",
       &Q_Tipo47,
       &DBGrid47,
       {MakeColumn("COD_MUNICIPIO", "Código Municipio"), MakeColumn("VALOR_COMPRA", "Valor Compra", kValor)}}};
  // The object name follows the quadro's title and not the member's name: "Quadro 12" yields
  // DBGrid12, while the pointer is kept in DBGrid33.
  for (const auto& q : quadros) {
    auto* pagina = new QWidget(PageControl2);
    *q.grade = Grade(pagina, QStringLiteral("DBGrid") + QString::fromUtf8(q.titulo).remove(QStringLiteral("Quadro ")),
                     *q.dados, q.colunas);
    PageControl2->addTab(pagina, QString::fromUtf8(q.titulo));
  }
  // Has to come after the loop: without DBGrid33 and its columns the call would find nowhere to
  // put the mask.
  Q_Tipo33AfterOpen(&Q_Tipo33);
  icms->addWidget(PageControl2);
  PageControl1->addTab(TabSheet1, QStringLiteral("Declaração de ICMS"));

  TabSheetAnual = new QWidget(PageControl1);
  TabSheetAnual->setObjectName(QStringLiteral("TabSheetAnual"));
  auto* anual = new QVBoxLayout(TabSheetAnual);
  PageControl3 = new QTabWidget(TabSheetAnual);
  PageControl3->setObjectName(QStringLiteral("PageControl3"));
  // Tab i shows quadro 80 + i, so the last pass builds DBGrid84 over Anual(4). The field order is
  // relied on elsewhere by number: ITEM is 0, DESCRICAO 1 and CONTEUDO 2.
  for (int i = 0; i < 5; ++i) {
    Anual(i).SetData({F{"ITEM", FieldKind::Integer}, F{"DESCRICAO", FieldKind::Text}, F{"CONTEUDO", FieldKind::Float}},
                     {});
    auto* pagina = new QWidget(PageControl3);
    DBGridAnual[i] = Grade(
        pagina, QStringLiteral("DBGrid%1").arg(80 + i), Anual(i),
        {MakeColumn("ITEM", "Item", "0##"), MakeColumn("DESCRICAO", ""), MakeColumn("CONTEUDO", "Contéudo", kValor)});
    PageControl3->addTab(pagina, QStringLiteral("Quadro %1").arg(80 + i));
  }
  anual->addWidget(PageControl3);
  PageControl1->addTab(TabSheetAnual, QStringLiteral("Declaração Complementar Anual"));
  corpo->addWidget(PageControl1);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setValue(0);
  corpo->addWidget(ProgressBar1);

  B_Visualiza->setText(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->hide();
  B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
  // The clicked signal answers the user only; a setChecked made by code does not run these
  // handlers, so such code has to call them itself.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(CheckBox1); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(CheckBox2); });
  // Connected once the tabs are in place, because adding the first tab to a QTabWidget also emits
  // currentChanged. The first fill is made explicitly in FormCreate.
  connect(PageControl3, &QTabWidget::currentChanged, this, [this] { PageControl3Change(PageControl3); });
  OnCreate = [this](QObject* s) { FormCreate(s); };
  resize(640, 620);
}

namespace {
// The editor of a masked text column: digits in fixed places, the separators kept in the value.
class MascaraEdicao : public QStyledItemDelegate {
 public:
  MascaraEdicao(const QString& mascara, QObject* pai) : QStyledItemDelegate(pai), mascara_(mascara) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(pai);
    e->setInputMask(mascara_);
    return e;
  }

 private:
  QString mascara_;
};
}  // namespace

// Looks up the grid column that shows DATA and gives it the masked editor. In the Qt mask a 0 is a
// digit that may be left out and a 9 one that is required, so the year needs its four digits. An
// editor left blank still yields the slashes, which the date check in B_VisualizaClick refuses.
void TF_ExportacaoDIME::Q_Tipo33AfterOpen(MemoryDataSource* DataSet) {
  // "!99/99/0000;1;_": day and month digits, a four-digit year, the slashes stored
  const int campo = DataSet->FieldIndex(QStringLiteral("DATA"));
  // Nothing is done while the grid has not been created or when the buffer has no DATA field.
  if (!DBGrid33 || campo < 0) return;
  for (int c = 0; c < DBGrid33->ColumnCount(); ++c)
    if (DBGrid33->ColumnField(c) == campo)
      DBGrid33->setItemDelegateForColumn(c, new MascaraEdicao(QStringLiteral("00/00/9999;_"), DBGrid33));
}

// Maps a tab position to its buffer, in the same order as kItensAnuais. There is no range check,
// so i must be from 0 to 4.
MemoryDataSource& TF_ExportacaoDIME::Anual(int i) {
  MemoryDataSource* d[] = {&Q_Tipo80, &Q_Tipo81, &Q_Tipo82, &Q_Tipo83, &Q_Tipo84};
  return *d[i];
}

// Empties a buffer while keeping its structure: the field names and kinds are copied out first,
// because SetData takes the structure and the rows together.
void TF_ExportacaoDIME::abreDigitados(MemoryDataSource& d) {
  QVector<MemoryDataSource::Field> campos;
  for (int i = 0; i < d.FieldCount(); ++i) campos << MemoryDataSource::Field{d.FieldName(i), d.Kind(i)};
  d.SetData(campos, {});
}

// The base step runs first. PageControl3Change is called directly at the end because setting a tab
// index that is already current emits no signal, and Query1 would stay empty.
void TF_ExportacaoDIME::FormCreate(QObject* Sender) {
  TF_Print_Form5::FormCreate(Sender);
  SetTabShown(PageControl1, 1, false);
  for (MemoryDataSource* d : {&Q_Tipo33, &Q_Tipo46, &Q_Tipo47}) abreDigitados(*d);
  PageControl1->setCurrentIndex(0);
  PageControl2->setCurrentIndex(0);
  PageControl3->setCurrentIndex(0);
  PageControl3Change(PageControl3);
}

void TF_ExportacaoDIME::CheckBox1Click(QObject*) { SetTabShown(PageControl1, 0, CheckBox1->isChecked()); }

// The annual buffers are emptied on ticking and on unticking alike, so unticking discards what was
// typed and ticking again starts from blank quadros.
void TF_ExportacaoDIME::CheckBox2Click(QObject*) {
  SetTabShown(PageControl1, 1, CheckBox2->isChecked());
  for (int i = 0; i < 5; ++i) abreDigitados(Anual(i));
  if (CheckBox2->isChecked()) {
    // Ticking reveals the annual tab but leaves the user on the ICMS page.
    PageControl1->setCurrentIndex(0);
    TabSheet1->setFocus();
  }
}

// Loads the current tab's items into Query1 and, when the annual declaration is ticked, rewrites
// the descriptions of that tab's rows from the same list. It works on the tab now current, not on
// the one just left.
void TF_ExportacaoDIME::PageControl3Change(QObject*) {
  // QTabWidget reports -1 when it has no current tab; the bound keeps the index usable for the
  // item lists and for Anual.
  const int i = qBound(0, PageControl3->currentIndex(), 4);
  QVector<QVector<QVariant>> itens;
  for (const ItemAnual& it : kItensAnuais[i]) itens << QVector<QVariant>{it.id, QString::fromUtf8(it.ds)};
  Query1.SetData({MemoryDataSource::Field{"ID", FieldKind::Integer}, MemoryDataSource::Field{"DS", FieldKind::Text}},
                 itens);
  if (!CheckBox2->isChecked()) return;
  MemoryDataSource& d = Anual(i);
  // A row still being typed is posted before the loop below starts moving through the buffer and
  // editing rows itself.
  if (d.State() == DataState::Edit || d.State() == DataState::Insert) d.Post();
  // the description of each row's item, from the list
  for (int r = 0; r < d.RecordCount(); ++r) {
    // Edit and SetValue take no row number, so the buffer has to be moved to the row first.
    d.MoveTo(r);
    // Stays empty when the code is not in this quadro's list, which clears the description: 110
    // typed in Quadro 81 gets "(=) Circulante", but typed in Quadro 80 it gets nothing.
    QString ds;
    for (const ItemAnual& it : kItensAnuais[i])
      if (it.id == d.ValueAt(r, 0).toInt()) ds = QString::fromUtf8(it.ds);
    d.Edit();
    d.SetValue(1, ds);
    d.Post();
  }
}

// Turns the selected item into the code for the file. "7 - Bares, Restaurantes e Similares" gives
// 7 although it is the third item, while "Não" has no digit and gives its position plus one, 2.
// Just one character is read, so a code of two digits would be cut to its first.
int TF_ExportacaoDIME::codigo(const QComboBox* c) const {
  // the code shown before the caption; "Sim"/"Não" by position
  bool ok = false;
  const int n = c->currentText().left(1).toInt(&ok);
  return ok ? n : c->currentIndex() + 1;
}

// Every check ends in Abort, which leaves by exception, so Gera is reached only with posted rows,
// annual data that agrees with CheckBox2 and valid due dates in quadro 12.
void TF_ExportacaoDIME::B_VisualizaClick(QObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  // Cleared before anything can fail, so a failed second attempt does not keep the success of an
  // earlier one.
  arquivoGerado_ = false;
  LimpaChaveClausulaIn(1);
  GravaValorClausulaIn(1, v_CodigoEmpresa);
  // Rows still in edit or insert are posted in all eight buffers, hidden tabs included, so that
  // the checks and the copies below work on posted data.
  for (MemoryDataSource* d : {&Q_Tipo33, &Q_Tipo46, &Q_Tipo47, &Q_Tipo80, &Q_Tipo81, &Q_Tipo82, &Q_Tipo83, &Q_Tipo84})
    if (d->State() == DataState::Edit || d->State() == DataState::Insert) d->Post();
  // One row in one of the five annual quadros is enough; the amounts are not looked at.
  bool algumAnual = false;
  for (int i = 0; i < 5; ++i) algumAnual = algumAnual || !Anual(i).IsEmpty();
  if (CheckBox2->isChecked() && !algumAnual) {
    MessageDlg(QStringLiteral("Por favor Preencher a Declaração Complementar Anual"), TMsgDlgType::mtInformation, mbOK);
    Abort();
  }
  // The opposite mismatch stops the run as well, so past this point complementarAnual is true
  // exactly when annual rows are present.
  if (!CheckBox2->isChecked() && algumAnual) {
    MessageDlg(QStringLiteral("Por favor selecionar a Declaração Complementar Anual e Excluir os Lançamentos \r"
                              "Realizados Caso Não Queira Entregar a Declaração Anual."),
               TMsgDlgType::mtInformation, mbOK);
    Abort();
  }
  // Column 2 is DATA. The text must be a real calendar date, so 31/02/2024 is refused; whether it
  // fits the period is not compared. An empty quadro 12 passes.
  for (const auto& r : Q_Tipo33.Rows())
    if (!QDate::fromString(r.value(2).toString(), QStringLiteral("dd/MM/yyyy")).isValid()) {
      MessageDlg(QStringLiteral("Por favor verifique a data de vencimento informada nos registros do quadro 12!"),
                 TMsgDlgType::mtError, mbOK);
      Abort();
    }

  retornos::dime::Opcoes o;
  o.tipoDeclaracao = codigo(RG_TipoDeclaracao);
  o.regimeApuracao = codigo(RG_RegimeApuracao);
  o.porteEmpresa = codigo(RG_PorteEmpresa);
  o.apuracaoConsolidada = codigo(RG_ApuracaoConsolidada);
  o.transferenciaCredito = codigo(RG_TransferenciaCreditos);
  // Taken from the position and not from the caption, like movimento below, so reordering the
  // items of these two lists would change the value sent.
  o.creditosPresumidos = RG_CreditosPresumidos->currentIndex() + 1;
  o.creditosIncentivosFiscais = codigo(RG_CreditosIncentivos);
  o.movimento = RG_Movimento->currentIndex() + 1;
  o.substitutoTributario = codigo(RG_SubstitutoTributario);
  o.escritaContabil = codigo(RG_EscritaContabil);
  o.quantidadeTrabalhadores = SE_QuantidadeTrabalhadores->value();
  o.declaracaoIcms = CheckBox1->isChecked();
  o.complementarAnual = CheckBox2->isChecked();
  retornos::dime::Quadros q;
  q.q12 = Q_Tipo33.Rows();
  q.q46 = Q_Tipo46.Rows();
  q.q47 = Q_Tipo47.Rows();
  // Only ITEM and CONTEUDO go to the run: a row of 10, its description and 500.00 becomes the pair
  // 10 and 500.00.
  for (int i = 0; i < 5; ++i)
    for (const auto& r : Anual(i).Rows()) q.anual[i] << QVector<QVariant>{r.value(0), r.value(2)};
  try {
    // Declared inside the try, so it is destroyed before a handler runs. An exception from Gera
    // skips Commit.
    retornos::ArquivoRetorno arquivo(v_caminhoArquivo);
    // The period goes as the first day of the month: an initial date of 15/03/2024 is sent as
    // 01/03/2024.
    retornos::dime::Gera(v_CodigoEmpresa, v_idApuracaoIcms, QDate(v_Ano, v_Mes, 1), o, q, arquivo,
                         [this](int max, int pos) {
                           // A maximum of 0 would turn the bar into Qt's busy indicator, so an
                           // empty step counts as 1.
                           ProgressBar1->setMaximum(qMax(max, 1));
                           ProgressBar1->setValue(pos);
                         });
    arquivo.Commit();
  } catch (const EAbort&) {
    // A deliberate abort goes on to the caller without the error message. This handler has to stay
    // ahead of the general one, which would take the exception if EAbort derives from
    // std::exception.
    throw;
  } catch (const std::exception& e) {
    // On failure the bar goes back to the start and the method returns with arquivoGerado_ still
    // false.
    ProgressBar1->setValue(0);
    MessageDlg(QStringLiteral("Erro no  Processo !\r\r") + ExceptionMessage(e), TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Set only after Commit has returned; the registration below reads it once the form closes.
  arquivoGerado_ = true;
  MessageDlg(QStringLiteral("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
  ProgressBar1->setValue(0);
}

namespace {
// The detail screen's DIME button: the form shown; only a complete file lets the caller stamp.
const exportadores::Registro registroDIME(QStringLiteral("DIME"), [](const exportadores::Pedido& p) {
  // A named object, so it lasts until the lambda returns and covers both the creation of the form
  // and its modal display.
  const db::SemJit semJit;
  F_ExportacaoDIME = TForm::Create<TF_ExportacaoDIME>(p.owner, p.codigoEmpresa, p.idApuracao, p.dataInicial,
                                                      p.dataFinal, p.caminhoArquivo);
  // Built right after the form, so every way out passes through its destructor, including the
  // exception raised by Abort below. Being declared after semJit, it is destroyed before it.
  LiberaAoSair<TF_ExportacaoDIME> libera(F_ExportacaoDIME);
  F_ExportacaoDIME->ShowModal();
  // Closing the form without a completed file ends here by exception, so true is returned only
  // after a successful last run.
  if (!F_ExportacaoDIME->ArquivoGerado()) Abort();
  return true;
});
}  // namespace
