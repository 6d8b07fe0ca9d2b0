// The widgets of the assessment detail screen: its tabs and controls with their names, the
// summaries from their table, the "Detalhes" labels, and the wiring of the handlers.
#include "DetalheTela.h"

#include "ApuracaoResumoSql.h"
#include "TeclaPesquisa.h"
#include "U_ApuracaoIcmsIPIDetalheBlocoK.h"
#include "U_Documentos_Inconsistentes_Apuracao_ICMS.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using db::TDataSetState;
using db::TQuery;
using namespace detalhe_tela;

namespace {

// Columns of the per-state and per-CFOP sums: the key, then the amounts.
std::vector<std::pair<const char*, const char*>> ColunasResumo(const char* chave, const char* titulo) {
  // Stores the caller's pointers as they are, so chave and titulo must outlive the returned
  // vector; AbaNotas passes string literals such as "UF" and "CFOP". The one-argument overload
  // further down has to build its names at run time and keeps them alive itself.
  return {{chave, titulo},
          {"VALOR_CONTABIL", "Valor Contábil"},
          {"BASE_CALCULO_ICMS", "Base ICMS"},
          {"VALOR_ICMS", "Valor ICMS"},
          {"VALOR_ICMS_ISENTAS", "Isentas"},
          {"VALOR_ICMS_OUTRAS", "Outras"},
          {"VLR_IPI_ITEM", "Valor IPI"},
          {"VALOR_ICMS_ST", "Valor ICMS ST"}};
}

QLabel* Rotulo(QWidget* parent, const QString& texto) { return new QLabel(texto, parent); }

// One text of an integer field with the name given.
TDBEdit* Edit(QWidget* parent, const char* nome, DataSource* ds, const char* campo) {
  // The name becomes the widget's object name through the constructor, while ds and campo bind it
  // to a field. With no source row handling here, the edit simply shows whatever record ds stands
  // on.
  auto* e = new TDBEdit(parent, QString::fromLatin1(nome));
  e->SetDataSource(ds);
  e->SetDataField(QString::fromLatin1(campo));
  return e;
}

// A date-time shown whole ("dd/mm/yyyy hh:nn:ss"), never cut at its first digit.
void LarguraDataHora(TDBEdit* e) {
  // Measures the text with the widget's own font, so the minimum follows the font in use; the 16
  // extra pixels leave room around the 19 characters. It has to be called after any font change to
  // stay right.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
}

TDBDateEdit* DateEdit(QWidget* parent, const char* nome, DataSource* ds, const char* campo) {
  auto* e = new TDBDateEdit(parent, QString::fromLatin1(nome));
  e->SetDataSource(ds);
  e->SetDataField(QString::fromLatin1(campo));
  return e;
}

TDBCheckBox* Check(QWidget* parent, const char* nome, const QString& texto, DataSource* ds, const char* campo) {
  auto* c = new TDBCheckBox(parent, QString::fromLatin1(nome), texto);
  c->SetDataSource(ds);
  c->SetDataField(QString::fromLatin1(campo));
  // The field holds the text "1" when checked and "0" when not. Each check box made here shares
  // that pair, so a column with another coding could not use this helper unchanged.
  c->SetValues(QStringLiteral("1"), QStringLiteral("0"));
  return c;
}

TDBRadioGroup* Radio(QWidget* parent, const char* nome, const QString& titulo, DataSource* ds, const char* campo,
                     const QStringList& itens, const QStringList& valores) {
  auto* r = new TDBRadioGroup(parent, QString::fromLatin1(nome), titulo);
  // Items and stored values pair up by position, so both lists need the same length and order. The
  // stored value need not equal the position: in rdgBlocoKCompleto the third item stores "1".
  r->SetItems(itens, valores);
  r->SetDataSource(ds);
  r->SetDataField(QString::fromLatin1(campo));
  return r;
}

}  // namespace

TDBGrid* Grade(QWidget* parent, const char* nome, DataSource* ds,
               const std::vector<std::pair<const char*, const char*>>& colunas, bool valores) {
  // Builds a read-only grid from pairs of field name and title. The columns are collected first
  // and handed over in one SetColumns call; callers that need other formats or editing read them
  // back with VisibleColumns(), change the copy and set it again, as GradeNotas and
  // CriaAbaApuracaoParcial do.
  auto* g = new TDBGrid(parent, QString::fromLatin1(nome));
  g->SetDataSource(ds);
  QVector<TColumn> cs;
  for (const auto& c : colunas) {
    TColumn col;
    col.FieldName = QString::fromLatin1(c.first);
    // Titles carry accents and are UTF-8 in the source, so they need fromUtf8; field names are
    // plain ASCII, for which fromLatin1 is enough.
    col.Title = QString::fromUtf8(c.second);
    // The money format is picked from the field's name alone. VLR_IPI_ITEM matches by its start,
    // OUTROS_DEBITOS_ICMS by containing "_ICMS", while TOTAL_DEBITO matches nothing and stays
    // unformatted. Codes and ids can match too, as ID_APURACAO_ICMS does, and their callers must
    // reset the format afterwards.
    if (valores &&
        (col.FieldName.startsWith(QLatin1String("VALOR")) || col.FieldName.startsWith(QLatin1String("BASE")) ||
         col.FieldName.startsWith(QLatin1String("VLR")) || col.FieldName.contains(QLatin1String("_ICMS")) ||
         col.FieldName.contains(QLatin1String("_DIFAL")) || col.FieldName == QLatin1String("ZERO")))
      col.DisplayFormat = QStringLiteral("#,0.00");
    cs << col;
  }
  g->SetColumns(cs);
  // Read-only for the whole grid is the starting point. GradeNotas lifts it and protects the
  // columns one by one instead.
  g->SetReadOnly(true);
  return g;
}

namespace {

TSpeedButton* Botao(QWidget* parent, const char* nome, const QString& texto, bool habilitado = true) {
  auto* b = new TSpeedButton(parent, QString::fromLatin1(nome), texto, texto);
  // A button created disabled stays so until some handler enables it, as the rdgBlocoKCompleto
  // handler does for BTN_Informacao.
  b->setEnabled(habilitado);
  if (texto.size() > 3) b->setAutoRaise(false);  // a command with a caption is drawn as a button; "..." stays flat
  return b;
}

// Lays the widgets in one row, left to right in list order. With estica a stretch at the end keeps
// them at their own size on the left; without it they share the whole width, which suits the rows
// that hold an edit.
QWidget* Linha(QWidget* parent, std::initializer_list<QWidget*> itens, bool estica = true) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* i : itens) {
    // The items were built with another parent, usually the page. They must become children of the
    // row widget, so that they are placed, shown and destroyed together with it.
    i->setParent(w);
    l->addWidget(i);
  }
  if (estica) l->addStretch(1);
  return w;
}

// The page's contents inside a scroll area: a window smaller than them scrolls instead of
// squeezing them.
QWidget* Rolagem(QWidget* pagina) {
  // The page must not have a layout yet, because a widget takes just one and this function
  // installs it. Callers put their own layout on the returned inner widget, not on the page.
  auto* scroll = new QScrollArea(pagina);
  // The inner widget grows with the viewport, so stretches in its layout work as on a plain page;
  // scroll bars come up once the viewport falls below its minimum size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(scroll);
  auto* corpo = new QWidget(scroll);
  scroll->setWidget(corpo);
  return corpo;
}

// Lines of the summary panels: caption and the column (without the tax's suffix).
const std::pair<const char*, const char*> kLinhasResumo[] = {
    {"   Por Saídas com Débito de Imposto", "VALOR_IMPOSTO_%1_DEBITO"},
    {"   Outros Débitos", "OUTROS_DEBITOS_%1"},
    {"   Estorno de Créditos", "ESTORNOS_CREDITO_%1"},
    {"   Total Débito do Imposto", "TOTAL_DEBITO_IMPOSTO_%1"},
    {"   Por Entradas com  Crédito de Imposto", "VALOR_IMPOSTO_%1_CREDITO"},
    {"   Outros Créditos", "OUTROS_CREDITO_%1"},
    {"   Estorno de Débitos", "ESTORNOS_DEBITO_%1"},
    {"   Devolução de Notas de Saída", "DEVOLUCAO_%1"},
    {"   Subtotal", "SUBTOTAL_%1"},
    {"   Saldo Credor do Período Anterior", "SALDO_CREDOR_%1"},
    {"   Total Crédito do Imposto", "TOTAL_CREDITO_IMPOSTO_%1"},
    {"   Deduções", "DEDUCAO_%1"},
    {"   Saldo Devedor", "SALDO_DEVEDOR_%1"},
    {"   Imposto a Recolher", "IMPOSTO_RECOLHER_%1"},
    {"   Saldo Credor a Transportar para o Período Seguinte", "SALDOCR_TRANS_SEGUINTE_%1"},
    {"   Valores recolhidos ou a recolher extra-apuração", "DEBITOS_EXTRA_APURACAO"},
};

}  // namespace

std::vector<std::pair<const char*, const char*>> ColunasResumo(const char* imposto) {
  // The returned pairs point into these buffers. A QByteArray keeps its characters on the heap, so
  // its constData() stays valid when the vector reallocates and moves the elements; a std::string
  // with short text stored inside the object would not give that guarantee.
  static std::vector<QByteArray> guardados;  // keeps the built names alive
  // The state comes first, then one column for each entry of kLinhasResumo in panel order. For
  // "ICMS" that makes 17 columns, UF and 16 amounts; for another tax 16, because the
  // extra-assessment line is left out.
  std::vector<std::pair<const char*, const char*>> r{{"UF", "UF"}};
  for (const auto& l : kLinhasResumo) {
    QString campo = QString::fromLatin1(l.second);
    // This entry has no %1 to fill, so it is handled apart: the ICMS grid reads it from
    // DEBITOS_ICMS_EXTRA_APURACAO, and the other taxes get no such column. CriaResultado keeps the
    // unchanged name DEBITOS_EXTRA_APURACAO as the key of its label.
    if (campo == QLatin1String("DEBITOS_EXTRA_APURACAO")) {
      if (QLatin1String(imposto) != QLatin1String("ICMS")) continue;
      campo = QStringLiteral("DEBITOS_ICMS_EXTRA_APURACAO");
    } else {
      // The tax replaces the placeholder: "SUBTOTAL_%1" with "ICMS" gives SUBTOTAL_ICMS. The
      // result must be a column of the query behind the grid.
      campo = campo.arg(QLatin1String(imposto));
    }
    // Store first, then take the pointer from the stored copy. A pointer into the temporary of
    // toLatin1() would dangle as soon as the statement ended.
    guardados.push_back(campo.toLatin1());
    r.emplace_back(guardados.back().constData(), l.first);
  }
  return r;
}

namespace {

void MostraColuna(TDBGrid* grade, const QString& campo, bool mostra) {
  // The position in this list is used as the view's column number, so the two have to count alike.
  // A field that is not in the list changes nothing.
  const QVector<TColumn> colunas = grade->VisibleColumns();
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].FieldName == campo) grade->setColumnHidden(i, !mostra);
}

// A page of a tab widget, named.
QWidget* Aba(QTabWidget* pc, const char* nome, const QString& titulo) {
  auto* w = new QWidget(pc);
  // The object name is set apart from the title, so a page can be found by name whatever its
  // caption. The order of calls on one tab widget is the order of its tabs.
  w->setObjectName(QString::fromLatin1(nome));
  pc->addTab(w, titulo);
  return w;
}

// Columns of the notes of both sides.
const std::vector<std::pair<const char*, const char*>> kColunasNotas = {{"SELECIONADO", "Sel."},
                                                                        {"CODIGO_EMPRESA", "Empresa"},
                                                                        {"MODELO", "Modelo"},
                                                                        {"SITUACAO_NFE", "Situação"},
                                                                        {"REGISTRO_EFD", "Registro EFD"},
                                                                        {"SERIE", "Série"},
                                                                        {"DOCUMENTO", "Documento"},
                                                                        {"DATA_EMISSAO", "Emissão"},
                                                                        {"DATA_SAIDA_ENTRADA", "Saída/Entrada"},
                                                                        {"NOME_ENTIDADE", "Participante"},
                                                                        {"UF", "UF"},
                                                                        {"CODIGO_MATERIAL", "Produto"},
                                                                        {"DESCRICAO_MATERIAL", "Descrição"},
                                                                        {"QUANTIDADE", "Quantidade"},
                                                                        {"CFOP", "CFOP"},
                                                                        {"CONTA_CONTABIL", "Conta Contábil"},
                                                                        {"CST_ICMS", "CST"},
                                                                        {"VALOR_CONTABIL", "Valor Contábil"},
                                                                        {"BASE_CALCULO_ICMS", "Base ICMS"},
                                                                        {"ALIQUOTA_ICMS", "Alíq. ICMS"},
                                                                        {"VALOR_ICMS", "Valor ICMS"},
                                                                        {"VALOR_ICMS_ISENTAS", "Isentas"},
                                                                        {"VALOR_ICMS_OUTRAS", "Outras"},
                                                                        {"VLR_IPI_ITEM", "Valor IPI"},
                                                                        {"VALOR_ICMS_ST", "Valor ICMS ST"},
                                                                        {"CONFERIDO_ICMS", "Conferido"}};
// the bands "Crédito Presumido / Crédito Outorgado" and "Desoneração ICMS" close both grids
const std::vector<std::pair<const char*, const char*>> kColunasCreditoPresumido = {
    {"COD_AJUSTE_CREDITO_PRESUMIDO", "Código Ajuste Doc. Fiscal"},
    {"COD_AJUSTE_PRESUMIDO_APURACAO", "Código Ajuste Apuração ICMS"},
    {"ID_HISTORICO_CRED_PRESUMIDO", "Histórico"},
    {"DESCRICAO_HISTORICO_CRED_PRESUMIDO", "Descrição"},
    {"BASE_CREDITO_PRESUMIDO", "Base Cálculo"},
    {"ALIQUOTA_CREDITO_PRESUMIDO", "Alíquota"},
    {"VALOR_CREDITO_PRESUMIDO", "Valor"},
    {"COD_AJUSTE_ICMS_DESONERADO", "Código Ajuste Doc. Fiscal"}};

// The notes grid of a side: its columns, the two closing bands, the editable columns.
TDBGrid* GradeNotas(QWidget* pai, const char* gradeNome, TQueryDataSource* fonte, bool saida) {
  // A copy, since the shared list serves both sides and each side adds its own columns to it.
  auto cols = kColunasNotas;
  if (saida) {
    // Inserting before the last element keeps CONFERIDO_ICMS at the end of the first band. Each
    // insertion moves that end along, so the added columns keep the order in which they are
    // written here.
    cols.insert(cols.end() - 1, {"VALOR_ICMS_INTER_UF_DESTINO", "DIFAL Destino"});
    cols.insert(cols.end() - 1, {"VALOR_FCP_UF_DESTINO", "FCP"});
    cols.insert(cols.end() - 1, {"VALOR_ESTORNO_DEBITO_INDEVIDO", "Estorno Débito Indevido"});
  } else {
    cols.insert(cols.end() - 1, {"DIFERENCIAL_ALIQUOTA_ICMS", "Alíq. DIFAL"});
    cols.insert(cols.end() - 1, {"VALOR_ICMS_DIFERENCIAL", "Valor DIFAL"});
    cols.insert(cols.end() - 1, {"VALOR_DESONERACAO_ICMS", "Valor Desoneração"});
    cols.insert(cols.end() - 1, {"CODIGO_BEM", "Bem"});
    cols.insert(cols.end() - 1, {"CATEGORIA_ENTRADA", "Categoria"});
  }
  // The number of columns before the closing bands, taken before those are appended. The common
  // list has 26, so it is 29 on the exit side (26 + 3) and 31 on the entry side (26 + 5).
  const int primeiraBanda = int(cols.size());
  cols.insert(cols.end(), kColunasCreditoPresumido.begin(), kColunasCreditoPresumido.end());
  auto* g = Grade(pai, gradeNome, fonte, cols);
  // Works on a copy of the grid's columns; nothing takes effect until SetColumns puts the copy
  // back.
  QVector<TColumn> cs = g->VisibleColumns();
  for (TColumn& c : cs) {
    // Grade chose formats by name, and a code such as COD_AJUSTE_ICMS_DESONERADO contains "_ICMS".
    // Clearing the format keeps codes, ids, descriptions and the selection mark from being shown
    // as amounts.
    if (c.FieldName.startsWith(QLatin1String("COD_")) || c.FieldName.startsWith(QLatin1String("ID_")) ||
        c.FieldName.startsWith(QLatin1String("DESCRICAO")) || c.FieldName == QLatin1String("SELECIONADO"))
      c.DisplayFormat.clear();
    // typing goes to the selection, the checked flag and (while the assessment is open) the codes
    c.ReadOnly = c.FieldName != QLatin1String("SELECIONADO") && c.FieldName != QLatin1String("CONFERIDO_ICMS");
    // The same two columns that accept typing are drawn as check boxes. A further editable column
    // needs the ReadOnly condition above changed as well.
    c.CheckBox = c.FieldName == QLatin1String("SELECIONADO") || c.FieldName == QLatin1String("CONFERIDO_ICMS");
  }
  g->SetColumns(cs);
  // Each band is a title, its first column and its number of columns. For exits they are 0 with
  // 29, 29 with 7 and 36 with 1, which covers all 37 columns. The 7 and the 1 split the eight
  // entries of kColunasCreditoPresumido, so a change to that list must be carried over here.
  g->SetBands({{QString(), 0, primeiraBanda},
               {QStringLiteral("Crédito Presumido / Crédito Outorgado"), primeiraBanda, 7},
               {QStringLiteral("Desoneração ICMS"), primeiraBanda + 7, 1}});
  // The grid as a whole has to accept editing for the two open columns to work; the others stay
  // protected by their own ReadOnly flag set above.
  g->SetReadOnly(false);
  return g;
}

// The debit and the credit tab: the notes of the side with their commands, the summaries by
// state and CFOP, and the CAT 66 comparison; the names of each side's controls.
struct Lado {
  // The tab that already exists, made by CriaAbas; AbaNotas puts its layout on it, so it must be
  // empty when passed.
  QWidget* aba;
  const char *paginas, *abaNotas, *abaResumo, *abaCat66;
  // The first text titles the notes page and also the first CAT 66 grid with its export hint; the
  // second goes into the summary titles, as in "Demonstrativo de Saídas por CFOP".
  QString notas, nome;    // "Notas Saídas", "Saídas"
  // Same order as the array of captions inside AbaNotas and as comandos below: entry i names the
  // button whose address is stored in comandos[i].
  const char* botoes[5];  // export, mark, unmark, invert, presumed credit
  TSpeedButton** comandos[5];
  const char* grade;
  TQueryDataSource* fonte;
  bool saida;
  // Positions 0 and 1 are the buttons for state and CFOP, 2 and 3 their grids, so index i goes
  // with 2 + i. The same 0 and 1 index botoesResumo, gradesResumo and fontesResumo.
  const char* resumo[4];  // the state's and the CFOP's export buttons and grids
  TSpeedButton** botoesResumo[2];
  TDBGrid** gradesResumo[2];
  DataSource* fontesResumo[2];
  // Laid out like resumo: two button names, then two grid names. The buttons may be paired
  // crosswise with the grids, which cat66Invertido decides.
  const char* cat66[4];  // the export buttons (as created) and the two grids
  TSpeedButton** botoesCat66[2];
  TDBGrid** gradesCat66[2];
  bool cat66Invertido;  // the debit side shows its second export button first
};

// Fills a side's tab; the layout of its CAT 66 page is returned.
QVBoxLayout* AbaNotas(const Lado& d, QTabWidget*& paginas, TDBGrid*& grade, QWidget*& tsCat66) {
  // Works for both sides from the description alone. New controls are written through the pointers
  // in d into the form's members, and the inner tab widget, notes grid and CAT 66 page through the
  // reference parameters; later steps such as LigaEventos depend on those members being filled.
  auto* l = new QVBoxLayout(d.aba);
  paginas = new QTabWidget(d.aba);
  paginas->setObjectName(QString::fromLatin1(d.paginas));
  l->addWidget(paginas);
  auto* tsNotas = Aba(paginas, d.abaNotas, d.notas);
  auto* nl = new QVBoxLayout(tsNotas);
  const QString textos[] = {QStringLiteral("Exportar"), QStringLiteral("Marcar todas"),
                            QStringLiteral("Desmarcar todas"), QStringLiteral("Inverter"),
                            QStringLiteral("Crédito Presumido")};
  for (int i = 0; i < 5; ++i) *d.comandos[i] = Botao(tsNotas, d.botoes[i], textos[i]);
  (*d.comandos[4])
      ->setToolTip(QStringLiteral("Alterar valores das colunas do grupo Crédito Presumido / Crédito Outorgado"));
  // The buttons must exist before this line, since the list copies the pointers held in the form's
  // members at this moment.
  nl->addWidget(Linha(tsNotas, {*d.comandos[0], *d.comandos[1], *d.comandos[2], *d.comandos[3], *d.comandos[4]}));
  grade = GradeNotas(tsNotas, d.grade, d.fonte, d.saida);
  // The stretch factor gives the grid the spare height, while the row of buttons keeps its natural
  // one.
  nl->addWidget(grade, 1);
  auto* tsResumo = Aba(paginas, d.abaResumo, QStringLiteral("Resumo"));
  auto* rl = new QVBoxLayout(tsResumo);
  for (int i = 0; i < 2; ++i) *d.botoesResumo[i] = Botao(tsResumo, d.resumo[i], QStringLiteral("Exportar"));
  const QString titulos[] = {QStringLiteral("Demonstrativo de %1 por Unidade de Federação").arg(d.nome),
                             QStringLiteral("Demonstrativo de %1 por CFOP").arg(d.nome)};
  const char* colunas[] = {"UF", "CFOP"};
  // One pass per summary, i = 0 for the state and 1 for the CFOP. On the exit side the second pass
  // puts SpeedButton1 on the title line of cxGrid3 and feeds it from DS_CFOP_SAIDA. Both grids get
  // the same stretch and so share the height.
  for (int i = 0; i < 2; ++i) {
    rl->addWidget(Linha(tsResumo, {Rotulo(tsResumo, titulos[i]), *d.botoesResumo[i]}));
    *d.gradesResumo[i] = Grade(tsResumo, d.resumo[2 + i], d.fontesResumo[i], ColunasResumo(colunas[i], colunas[i]));
    rl->addWidget(*d.gradesResumo[i], 1);
  }
  tsCat66 = Aba(paginas, d.abaCat66, QStringLiteral("Portaria CAT 66/2018"));
  auto* cl = new QVBoxLayout(tsCat66);
  // each export button on the title line of the grid it exports, its hint naming the grid
  const QString titulosCat66[] = {d.notas, QStringLiteral("C197/D197")};
  // These two grids are made bare, without source or columns, unlike those that come from Grade.
  // They are created before the loop below because the page is laid out in title order while the
  // buttons may come in the other order.
  for (int i = 0; i < 2; ++i) *d.gradesCat66[i] = new TDBGrid(tsCat66, QString::fromLatin1(d.cat66[2 + i]));
  // k walks the grids from top to bottom and i picks the button for each. On the exit side i is 1
  // - k, so SpeedButton15 goes with Grd_DebitoPortariaCAT and SpeedButton9 with
  // Grd_DebitoPortariaC197D197; on the entry side i equals k, giving SpeedButton11 and
  // SpeedButton13 in that order. Title and hint follow k, so they match the grid in either case.
  for (int k = 0; k < 2; ++k) {
    const int i = d.cat66Invertido ? 1 - k : k;
    *d.botoesCat66[i] = Botao(tsCat66, d.cat66[i], QStringLiteral("Exportar"));
    (*d.botoesCat66[i])->setToolTip(QStringLiteral("Exportar ") + titulosCat66[k]);
    cl->addWidget(Linha(tsCat66, {Rotulo(tsCat66, titulosCat66[k]), *d.botoesCat66[i]}));
    cl->addWidget(*d.gradesCat66[k], 1);
  }
  // The page's layout is handed back so that a caller can add something below the grids, as
  // CriaAbaDebitos does with its notice.
  return cl;
}

}  // namespace

TF_ApuracaoIcmsIPIDetalhe::TF_ApuracaoIcmsIPIDetalhe(QWidget* owner, TF_ApuracaoIcmsIPI* lista)
    : TF_DetailGrid5(owner), Lista(lista) {
  setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalhe"));
  SetCaption(QStringLiteral("Apuração ICMS e IPI - Detalhe"));
  resize(1100, 700);
  // The order of the steps matters. The queries and their sources come first because the tabs bind
  // to them; the header precedes the tabs so that it lies above them; the pages must exist before
  // they are filled. The handlers and the detail labels come last, as they dereference controls
  // made by the earlier steps.
  CriaConsultas();
  CriaCabecalho();
  CriaAbas();
  CriaAbaParametros();
  CriaAbaDebitos();
  CriaAbaCreditos();
  CriaAbaApuracaoParcial();
  CriaAbaFechamento();
  LigaEventos();
  FirstTabField = dtpDataInicial;
  // Has to run after CriaAbaFechamento, which creates the result panels and fills ValoresIcms and
  // ValoresIpi, where the row of each detail label is looked up.
  CriaRotulosDetalhe();
  LigaComandos();
  CriaCreditoPresumidoECat66();
}

// The queries of the tabs, their update SQL and data sources.
void TF_ApuracaoIcmsIPIDetalhe::CriaConsultas() {
  NomeiaConsulta(Q_NotaSaidaICMS, "Q_NotaSaidaICMS", apuracao_sql::kNotaSaidaICMS);
  NomeiaConsulta(Q_NotaEntradaICMS, "Q_NotaEntradaICMS", apuracao_sql::kNotaEntradaICMS);
  NomeiaConsulta(Q_UF_SAIDA, "Q_UF_SAIDA", apuracao_sql::kUfSaida);
  NomeiaConsulta(Q_CFOP_SAIDA, "Q_CFOP_SAIDA", apuracao_sql::kCfopSaida);
  NomeiaConsulta(Q_UF_ENTRADA, "Q_UF_ENTRADA", apuracao_sql::kUfEntrada);
  NomeiaConsulta(Q_CFOP_ENTRADA, "Q_CFOP_ENTRADA", apuracao_sql::kCfopEntrada);
  NomeiaConsulta(Q_TabelaObrigacaoIcms, "Q_TabelaObrigacaoIcms", apuracao_sql::kTabelaObrigacaoIcms);
  NomeiaConsulta(Q_EFDClassificacaoEstabelecimento, "Q_EFDClassificacaoEstabelecimento", apuracao_sql::kClassificacao);
  NomeiaConsulta(Q_ApuracaoParcial, "Q_ApuracaoParcial", apuracao_sql::kApuracaoParcial);
  // Posted changes are held by the query and written with the statements of its update object, set
  // just below for change, insertion and deletion.
  Q_ApuracaoParcial.CachedUpdates = true;
  Q_ApuracaoParcial.UpdateObject = &Upd_ApuracaoParcial;
  Upd_ApuracaoParcial.ModifySQL.SetText(SqlAlteracaoApuracao());
  Upd_ApuracaoParcial.InsertSQL.SetText(SqlInsercaoApuracao());
  // An OLD_ parameter takes the value the field had when the row was read, so the row is found
  // even if the field was changed since.
  Upd_ApuracaoParcial.DeleteSQL.SetText(
      QStringLiteral("DELETE FROM NORVA_FIS.APURACAO_ICMS WHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS"));
  // Each event forwards to a method of the form. The lambdas hold this, so the query must not fire
  // them once the form is gone.
  Q_ApuracaoParcial.OnNewRecord = [this](TQuery& q) { Q_ApuracaoParcialNewRecord(q); };
  Q_ApuracaoParcial.AfterInsert = [this](TQuery& q) { Q_ApuracaoParcialAfterInsert(q); };
  Q_ApuracaoParcial.BeforePost = [this](TQuery& q) { Q_ApuracaoParcialBeforePost(q); };
  Q_ApuracaoParcial.AfterPost = [this](TQuery& q) { Q_ApuracaoParcialAfterPost(q); };
  Q_ApuracaoParcial.BeforeDelete = [this](TQuery& q) { Q_ApuracaoParcialBeforeDelete(q); };
  // Both sides are set up alike, each query paired with its own update object. No insert or delete
  // statement is given here: what is written from these grids is the change in kConferido.
  for (auto p : {std::make_pair(&Q_NotaSaidaICMS, &UPD_NotaSaidaICMS),
                 std::make_pair(&Q_NotaEntradaICMS, &UPD_NotaEntradaICMS)}) {
    // the month's items are read as the grid scrolls
    p.first->FetchOnDemand = true;
    p.first->FetchSize = 1000;
    p.second->ModifySQL.SetText(QString::fromUtf8(apuracao_sql::kConferido));
    p.first->CachedUpdates = true;
    p.first->UpdateObject = p.second;
  }
  // The sources are created with the form as owner and have to exist before any tab is built,
  // because Grade, Edit and the Lado descriptions copy the pointers. A source made later would
  // leave those controls bound to an unset pointer.
  DS_NotaSaidaICMS = new TQueryDataSource(&Q_NotaSaidaICMS, this);
  DS_NotaEntradaICMS = new TQueryDataSource(&Q_NotaEntradaICMS, this);
  DS_UF_SAIDA = new TQueryDataSource(&Q_UF_SAIDA, this);
  DS_CFOP_SAIDA = new TQueryDataSource(&Q_CFOP_SAIDA, this);
  DS_UF_ENTRADA = new TQueryDataSource(&Q_UF_ENTRADA, this);
  DS_CFOP_ENTRADA = new TQueryDataSource(&Q_CFOP_ENTRADA, this);
  // The queries of the summaries belong to Servico, and the form adds a source for each. Both are
  // reached through member pointers in kResumos, so one table drives this loop, the panels in
  // CriaResultado and the handlers in LigaEventos.
  for (const ResumoImposto& r : kResumos) this->*r.fonte = new TQueryDataSource(&(Servico.*r.consulta), this);
  DS_TabelaObrigacaoIcms = new TQueryDataSource(&Q_TabelaObrigacaoIcms, this);
  DS_EFDClassificacao = new TQueryDataSource(&Q_EFDClassificacaoEstabelecimento, this);
  DS_ApuracaoParcial = new TQueryDataSource(&Q_ApuracaoParcial, this);
}

// The assessment's id and dates above the tabs, and the group it consolidates.
void TF_ApuracaoIcmsIPIDetalhe::CriaCabecalho() {
  // The detail screen edits the list form's own record through the list's source and has no main
  // data set of its own here. Lista therefore has to be non-null and must outlive these controls.
  DataSource* ds = Lista->DS_MainTable;
  auto* cabecalho = new QWidget(Client);
  auto* hl = new QHBoxLayout(cabecalho);
  edtIdApuracao = Edit(cabecalho, "edtIdApuracao", ds, "ID_APURACAO_ICMS");
  edtIdApuracao->setReadOnly(true);
  dtpDataInicial = DateEdit(cabecalho, "dtpDataInicial", ds, "DATA_INICIAL");
  dtpDataFinal = DateEdit(cabecalho, "dtpDataFinal", ds, "DATA_FINAL");
  // The closing date is shown but cannot be typed; of the two dates, just the initial one has
  // enter and exit handlers, connected in LigaEventos.
  SomenteLeitura(dtpDataFinal, true);
  hl->addWidget(Rotulo(cabecalho, QStringLiteral("Apuração")));
  hl->addWidget(edtIdApuracao);
  hl->addWidget(Rotulo(cabecalho, QStringLiteral("Data Inicial")));
  hl->addWidget(dtpDataInicial);
  hl->addWidget(Rotulo(cabecalho, QStringLiteral("Data Final")));
  hl->addWidget(dtpDataFinal);
  gbConsolidado = new QGroupBox(QStringLiteral("  Apuração Consolidada por CNPJ e Inscrição Estadual"), cabecalho);
  gbConsolidado->setObjectName(QStringLiteral("gbConsolidado"));
  auto* gl = new QHBoxLayout(gbConsolidado);
  // These two fields come from the company source of the list, not from the assessment's record,
  // and are for display.
  edtCgcIe = Edit(gbConsolidado, "edtCgcIe", Lista->DsEmpresa, "CGC_IE");
  edtListaEmpresa = Edit(gbConsolidado, "edtListaEmpresa", Lista->DsEmpresa, "LISTA_EMPRESA");
  edtCgcIe->setReadOnly(true);
  edtListaEmpresa->setReadOnly(true);
  gl->addWidget(Rotulo(gbConsolidado, QStringLiteral("CNPJ / IE:")));
  gl->addWidget(edtCgcIe, 2);
  gl->addWidget(Rotulo(gbConsolidado, QStringLiteral("Empresas:")));
  gl->addWidget(edtListaEmpresa, 1);
  hl->addWidget(gbConsolidado, 1);
  // Added before PageControl1, which places the header at the top; it gets no stretch, so the tabs
  // take the remaining height.
  ClientLayout->addWidget(cabecalho);
}

// The five tabs, in their order.
void TF_ApuracaoIcmsIPIDetalhe::CriaAbas() {
  PageControl1 = new QTabWidget(Client);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  ClientLayout->addWidget(PageControl1, 1);
  // The pages are made empty here and filled by the next steps of the constructor. LigaEventos
  // recognises the closing tab by comparing with the TabSheet4 pointer, not by position, so
  // reordering these lines does not disturb that check.
  tsParametros = Aba(PageControl1, "tsParametros", QStringLiteral("Parâmetros"));
  tsDebitos = Aba(PageControl1, "tsDebitos", QStringLiteral("Débitos"));
  tsCreditos = Aba(PageControl1, "tsCreditos", QStringLiteral("Créditos"));
  tsApuracaoParcial = Aba(PageControl1, "tsApuracaoParcial", QStringLiteral("Apuração Parcial"));
  TabSheet4 = Aba(PageControl1, "TabSheet4", QStringLiteral("Fechamento"));
}

// "Parâmetros": the accountant, the EFD settings, block K, the activity, register 1100 and the
// presumed credit and returns of sales.
void TF_ApuracaoIcmsIPIDetalhe::CriaAbaParametros() {
  DataSource* ds = Lista->DS_MainTable;
  // The grid belongs to the scrolled inner widget. The groups below are created on tsParametros,
  // and adding them to this layout moves them into the inner widget.
  auto* grid = new QGridLayout(Rolagem(tsParametros));
  auto* resp = new QGroupBox(QStringLiteral("Responsável"), tsParametros);
  auto* fl = new QFormLayout(resp);
  edtNomeContador = Edit(resp, "edtNomeContador", ds, "NOME_CONTADOR");
  edtCpfContador = Edit(resp, "edtCpfContador", ds, "CPF_CONTADOR");
  edtCrcContador = Edit(resp, "edtCrcContador", ds, "CRC_CONTADOR");
  edtEscritorioContabilidade = Edit(resp, "edtEscritorioContabilidade", ds, "ID_ENTIDADE_ESCRITORIO");
  // The button is given to TeclaPesquisa together with the code edit in LigaComandos, so both must
  // be created here, before that step.
  b_entidade = Botao(resp, "b_entidade", QStringLiteral("..."));
  // Display text for the code beside it, hence read-only; the code is the value that is typed.
  edtNomeEscritorio = Edit(resp, "edtNomeEscritorio", ds, "NOME");
  edtNomeEscritorio->setReadOnly(true);
  fl->addRow(QStringLiteral("Contador"), edtNomeContador);
  fl->addRow(QStringLiteral("CPF"), edtCpfContador);
  fl->addRow(QStringLiteral("CRC"), edtCrcContador);
  fl->addRow(QStringLiteral("Escritório Contabilidade"),
             Linha(resp, {edtEscritorioContabilidade, b_entidade, edtNomeEscritorio}, false));
  grid->addWidget(resp, 0, 0);

  auto* efd = new QGroupBox(QStringLiteral(" EFD "), tsParametros);
  auto* fe = new QFormLayout(efd);
  edtPerfil = Edit(efd, "edtPerfil", ds, "PERFIL_EFD");
  edtVersao = Edit(efd, "edtVersao", ds, "VERSAO_EFD");
  edtGeraBloco1010 = Edit(efd, "edtGeraBloco1010", ds, "GERA_BLOCO_1010");
  for (TDBEdit* e : {edtPerfil, edtVersao, edtGeraBloco1010}) e->setReadOnly(true);
  fe->addRow(QStringLiteral("Perfil"), edtPerfil);
  fe->addRow(QStringLiteral("Versão"), edtVersao);
  fe->addRow(QStringLiteral("Gera Bloco 1010"), edtGeraBloco1010);
  chkRegistro1400 = Check(efd, "chkRegistro1400", QStringLiteral("Gera Registro 1400"), ds, "GERA_BLOCO_1400");
  fe->addRow(chkRegistro1400);
  grid->addWidget(efd, 0, 1);

  gbBlocoK = new QGroupBox(QStringLiteral("Bloco K"), tsParametros);
  gbBlocoK->setObjectName(QStringLiteral("gbBlocoK"));
  auto* kl = new QVBoxLayout(gbBlocoK);
  chkGeraBlocoK = Check(gbBlocoK, "chkGeraBlocoK", QStringLiteral("Gerar Bloco K"), ds, "GERA_BLOCO_K");
  // The stored values match the positions here: 0 for period, 1 for day, 2 for production order.
  // The group is switched on and off by the handler of rdgBlocoKCompleto.
  rdgTipoDocBlocoK =
      Radio(gbBlocoK, "rdgTipoDocBlocoK", QStringLiteral("   Gerar registros de Produção por"), ds, "TIPO_DOC_BLOCO_K",
            {QStringLiteral("Período"), QStringLiteral("Dia"), QStringLiteral("Ordem de Produção")},
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
  // Position and stored value differ: the items at positions 0, 1 and 2 store "0", "2" and "1".
  // Code that works with ItemIndex has to think in positions, so balances only is ItemIndex 2
  // although the record holds "1". Putting the values in rising order would change the meaning of
  // saved records.
  rdgBlocoKCompleto =
      Radio(gbBlocoK, "rdgBlocoKCompleto", QString(), ds, "BLOCO_K_COMPLETO",
            {QStringLiteral("Completo"), QStringLiteral("Simplificado"), QStringLiteral("Apenas registro de Saldos")},
            {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")});
  BTN_Informacao = Botao(gbBlocoK, "BTN_Informacao", QStringLiteral("Informação"), false);
  kl->addWidget(chkGeraBlocoK);
  kl->addWidget(rdgTipoDocBlocoK);
  kl->addWidget(rdgBlocoKCompleto);
  kl->addWidget(BTN_Informacao);
  grid->addWidget(gbBlocoK, 1, 1);

  auto* ativ = new QWidget(tsParametros);
  auto* al = new QVBoxLayout(ativ);
  al->setContentsMargins(0, 0, 0, 0);
  rgpAtividade =
      Radio(ativ, "rgpAtividade", QStringLiteral("  Atividade Predominante  "), ds, "ATIVIDADE_PREPONDERANTE",
            {QStringLiteral("Industrial ou Equiparado Industrial"), QStringLiteral("Prestador de Serviços"),
             QStringLiteral("Atividade de Comércio"), QStringLiteral("Atividade Financeira"),
             QStringLiteral("Atividade Imobiliária")},
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  al->addWidget(rgpAtividade);
  // The classification panel sits inside the activity group itself, below its options, so the
  // group must already have a layout when the panel is added to it further down.
  pnlClassificacao = new QWidget(rgpAtividade);
  pnlClassificacao->setObjectName(QStringLiteral("pnlClassificacao"));
  auto* cl = new QHBoxLayout(pnlClassificacao);
  cmbClassificacaoEstabelecimento =
      new TDBLookupComboBox(pnlClassificacao, QStringLiteral("cmbClassificacaoEstabelecimento"));
  // The list shows DESCRICAO and is keyed by CODIGO; the chosen key goes to EFD_CLAS_ESTAB_IND of
  // the assessment, so the description is not copied into the record.
  cmbClassificacaoEstabelecimento->SetListSource(DS_EFDClassificacao, QStringLiteral("CODIGO"),
                                                 QStringLiteral("DESCRICAO"));
  cmbClassificacaoEstabelecimento->SetDataSource(ds);
  cmbClassificacaoEstabelecimento->SetDataField(QStringLiteral("EFD_CLAS_ESTAB_IND"));
  cl->addWidget(Rotulo(pnlClassificacao, QStringLiteral("Classificação Estabelecimento")));
  cl->addWidget(cmbClassificacaoEstabelecimento, 1);
  rgpAtividade->layout()->addWidget(pnlClassificacao);
  grid->addWidget(ativ, 1, 0);

  auto* r1100 = new QWidget(tsParametros);
  auto* rl = new QVBoxLayout(r1100);
  rl->setContentsMargins(0, 0, 0, 0);
  rdgRegistro1100 =
      Radio(r1100, "rdgRegistro1100", QStringLiteral(" Registro 1100 "), ds, "UTILIZA_DATA_AVERBACAO_1100",
            {QStringLiteral("Utilizar Data BL"), QStringLiteral("Utilizar Data Averbação")},
            {QStringLiteral("0"), QStringLiteral("1")});
  chkConsideracao1105_1110 =
      Check(r1100, "chkConsideracao1105_1110", QStringLiteral("Considerar notas Canceladas e Denegadas no 1105 e 1110"),
            ds, "CONSIDERA_NOTA_CANCELADA_1100");
  rl->addWidget(rdgRegistro1100);
  rl->addWidget(chkConsideracao1105_1110);
  grid->addWidget(r1100, 2, 0);

  auto* cp = new QGroupBox(QStringLiteral("Crédito Presumido / Crédito Outorgado"), tsParametros);
  auto* cpl = new QVBoxLayout(cp);
  auto* saidas = new QGroupBox(QStringLiteral("Saídas"), cp);
  auto* sl = new QVBoxLayout(saidas);
  CK_SaidaCreditoRegistro_e110 = Check(saidas, "CK_SaidaCreditoRegistro_e110",
                                       QStringLiteral("Gera ajuste automático em Outros Créditos - Registro E110"), ds,
                                       "SAIDA_CREDITO_REGISTRO_E110");
  CK_SaidaRegistro_e111 =
      Check(saidas, "CK_SaidaRegistro_e111", QStringLiteral("Gera Registro E111"), ds, "SAIDA_REGISTRO_E111");
  sl->addWidget(CK_SaidaCreditoRegistro_e110);
  sl->addWidget(CK_SaidaRegistro_e111);
  auto* dev = new QGroupBox(QStringLiteral("Devoluções de Saída"), cp);
  auto* dl = new QVBoxLayout(dev);
  Label34 = Rotulo(dev, QStringLiteral("Histórico"));
  Label34->setObjectName(QStringLiteral("Label34"));
  // The history code is the value that can be typed; the description next to it is read-only.
  DBEdt_HistoricoDevolucaoSaida = Edit(dev, "DBEdt_HistoricoDevolucaoSaida", ds, "ID_HISTORICO_ICMS");
  SpB_HistoricoDevolucaoSaida = Botao(dev, "SpB_HistoricoDevolucaoSaida", QStringLiteral("..."));
  edtDescricaoHistorico = Edit(dev, "edtDescricaoHistorico", ds, "DESCRICAO_HISTORICO_ICMS");
  edtDescricaoHistorico->setReadOnly(true);
  dl->addWidget(
      Linha(dev, {Label34, DBEdt_HistoricoDevolucaoSaida, SpB_HistoricoDevolucaoSaida, edtDescricaoHistorico}, false));
  CK_DevolucaoSaidaDebito_e110 = Check(dev, "CK_DevolucaoSaidaDebito_e110",
                                       QStringLiteral("Gera ajuste automático em Outros Débitos - Registro E110"), ds,
                                       "DEVOLUCAO_SAIDA_DEBITO_E110");
  CK_DevolucaoSaidaCredito_e110 = Check(dev, "CK_DevolucaoSaidaCredito_e110",
                                        QStringLiteral("Gera ajuste automático em Estorno de Créditos - Registro E110"),
                                        ds, "DEVOLUCAO_SAIDA_CREDITO_E110");
  CK_DevolucaoSaida_e111 =
      Check(dev, "CK_DevolucaoSaida_e111", QStringLiteral("Gera Registro E111"), ds, "DEVOLUCAO_SAIDA_E111");
  dl->addWidget(CK_DevolucaoSaidaDebito_e110);
  dl->addWidget(CK_DevolucaoSaidaCredito_e110);
  dl->addWidget(CK_DevolucaoSaida_e111);
  CK_GeraRegistro_c197 =
      Check(cp, "CK_GeraRegistro_c197", QStringLiteral("Gera Registro C197"), ds, "GERA_REGISTRO_C197");
  cpl->addWidget(saidas);
  cpl->addWidget(dev);
  cpl->addWidget(CK_GeraRegistro_c197);
  grid->addWidget(cp, 2, 1);
  // Row 3 holds nothing and takes the spare height, which keeps the groups of rows 0 to 2 together
  // at the top of a tall window.
  grid->setRowStretch(3, 1);
}

// "Débitos": the exit notes; its CAT 66 page also shows the run's notice.
void TF_ApuracaoIcmsIPIDetalhe::CriaAbaDebitos() {
  // The description is filled by position, so its values must follow the order of the fields in
  // Lado exactly. Many neighbours have the same type, and two swapped button or grid names would
  // still compile but wire the wrong control.
  QVBoxLayout* cat66Saidas =
      AbaNotas({tsDebitos,
                "pgDebitos",
                "tsNotasSaidas",
                "tsResumoSaidas",
                "tsCat66Saidas",
                QStringLiteral("Notas Saídas"),
                QStringLiteral("Saídas"),
                {"btnExportaExcel", "b_SelecionarTodosEtqOV", "b_DesmarcarTodosEtqOv", "b_InverterSelecaoEtqOV",
                 "SpdB_CreditoPresumido_Debito"},
                {&btnExportaExcel, &b_SelecionarTodosEtqOV, &b_DesmarcarTodosEtqOv, &b_InverterSelecaoEtqOV,
                 &btnCreditoPresumidoSaida},
                "cxGrid1",
                DS_NotaSaidaICMS,
                true,
                {"SpeedButton2", "SpeedButton1", "cxGrid2", "cxGrid3"},
                {&SpeedButton2, &SpeedButton1},
                {&cxGrid2, &cxGrid3},
                {DS_UF_SAIDA, DS_CFOP_SAIDA},
                {"SpeedButton9", "SpeedButton15", "Grd_DebitoPortariaCAT", "Grd_DebitoPortariaC197D197"},
                {&SpeedButton9, &SpeedButton15},
                {&Grd_DebitoPortariaCAT, &Grd_DebitoPortariaC197D197},
                true},
               pgDebitos, cxGrid1, tsCat66Saidas);
  lblProcessandoCat66 = Rotulo(tsCat66Saidas, QStringLiteral("Processando Portaria CAT88/2018! Por favor, aguarde!"));
  lblProcessandoCat66->setObjectName(QStringLiteral("lblProcessandoCat66"));
  // Hidden from the start, and placed below the two CAT 66 grids since it is added to the page's
  // layout last.
  lblProcessandoCat66->setVisible(false);
  cat66Saidas->addWidget(lblProcessandoCat66);
}

// "Créditos": the entry notes.
void TF_ApuracaoIcmsIPIDetalhe::CriaAbaCreditos() {
  // The returned layout is not needed: this side has no notice to add. Its buttons are already
  // listed in the order of the grids, so the last flag is false.
  AbaNotas({tsCreditos,
            "PageControlEntradas",
            "tsNotasEntradas",
            "tsResumoEntradas",
            "tsCat66Entradas",
            QStringLiteral("Notas Entradas"),
            QStringLiteral("Entradas"),
            {"SpeedButton6", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpdB_CreditoPresumido_Credito"},
            {&SpeedButton6, &SpeedButton3, &SpeedButton4, &SpeedButton5, &btnCreditoPresumidoEntrada},
            "cxGrid4",
            DS_NotaEntradaICMS,
            false,
            {"SpeedButton7", "SpeedButton8", "cxGrid5", "cxGrid6"},
            {&SpeedButton7, &SpeedButton8},
            {&cxGrid5, &cxGrid6},
            {DS_UF_ENTRADA, DS_CFOP_ENTRADA},
            {"SpeedButton11", "SpeedButton13", "Grd_CreditoPortariaCAT", "Grd_CreditoPortariaC197D197"},
            {&SpeedButton11, &SpeedButton13},
            {&Grd_CreditoPortariaCAT, &Grd_CreditoPortariaC197D197},
            false},
           PageControlEntradas, cxGrid4, tsCat66Entradas);
}

// "Apuração Parcial": the partial assessments of the month and their commands.
void TF_ApuracaoIcmsIPIDetalhe::CriaAbaApuracaoParcial() {
  auto* l = new QVBoxLayout(tsApuracaoParcial);
  // The three commands start disabled, as do the menu items with the same handlers below, so
  // neither way in works before the screen enables it.
  B_IncluiApuracaoParcial = Botao(tsApuracaoParcial, "B_IncluiApuracaoParcial", QStringLiteral("Adiciona"), false);
  B_ModificaApuracaoParcial = Botao(tsApuracaoParcial, "B_ModificaApuracaoParcial", QStringLiteral("Modifica"), false);
  B_ExcluiApuracaoParcial = Botao(tsApuracaoParcial, "B_ExcluiApuracaoParcial", QStringLiteral("Exclui"), false);
  l->addWidget(Linha(tsApuracaoParcial, {B_IncluiApuracaoParcial, B_ModificaApuracaoParcial, B_ExcluiApuracaoParcial}));
  cxGridApuracaoParcial = Grade(tsApuracaoParcial, "cxGridApuracaoParcial", DS_ApuracaoParcial,
                                {{"ID_APURACAO_ICMS", "Código"},
                                 {"TIPO", "Tipo"},
                                 {"DATA_INICIAL", "Data Inicial"},
                                 {"DATA_FINAL", "Data Final"},
                                 {"VALOR_SAIDA", "Valor Saída"},
                                 {"TOTAL_DEBITO", "Total Débito"},
                                 {"VALOR_ENTRADA", "Valor Entrada"},
                                 {"TOTAL_CREDITO", "Total Crédito"},
                                 {"SALDO_DEVEDOR", "Saldo Devedor"},
                                 {"DEDUCAO", "Dedução"},
                                 {"IMPOSTO_RECOLHER", "Imposto Recolher"},
                                 {"ESTADO", "Estado"}});
  {
    QVector<TColumn> cs = cxGridApuracaoParcial->VisibleColumns();
    // The field name contains "_ICMS", so the money format could apply to it: id 1234 would appear
    // as an amount with two decimals.
    cs[0].DisplayFormat = QStringLiteral("0");  // the assessment's id, a whole number
    // Columns 4 to 10 are the amounts, from VALOR_SAIDA to IMPOSTO_RECOLHER, and each gets a total
    // at the foot. The format is set again here because names such as TOTAL_DEBITO and DEDUCAO are
    // not recognised by Grade. The positions follow the list above; a column inserted before them
    // shifts the range.
    for (int i = 4; i <= 10; ++i) {
      cs[i].DisplayFormat = QStringLiteral("#,0.00");
      cs[i].HasFooter = true;
      cs[i].Footer = Summary::Sum;
      cs[i].FooterFormat = QStringLiteral("#,0.00");
    }
    cxGridApuracaoParcial->SetColumns(cs);
  }
  l->addWidget(cxGridApuracaoParcial, 1);
  // The menu items must exist before this step. They are attached to the grid as its actions, and
  // the context menu policy set after the loop is what makes Qt show them on a right click.
  for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1}) {
    m->setEnabled(false);
    cxGridApuracaoParcial->addAction(m);
  }
  cxGridApuracaoParcial->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// "Fechamento": the run, the closing, the files and the results.
void TF_ApuracaoIcmsIPIDetalhe::CriaAbaFechamento() {
  DataSource* ds = Lista->DS_MainTable;
  // The closing page is taller than a small window, so its contents go on the scrolled inner
  // widget; every group below is created on corpo, not on TabSheet4.
  QWidget* corpo = Rolagem(TabSheet4);
  auto* l = new QGridLayout(corpo);

  auto* topo = new QWidget(corpo);
  auto* tl = new QHBoxLayout(topo);
  btnApurar = new TButton(topo, QStringLiteral("btnApurar"), QStringLiteral("&Apurar"));
  btnImprimir = new TButton(topo, QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"));
  edtDataApuracao = Edit(topo, "edtDataApuracao", ds, "DATA_APURACAO");
  edtUsuarioApuracao = Edit(topo, "edtUsuarioApuracao", ds, "USUARIO_APURACAO");
  for (TDBEdit* e : {edtDataApuracao, edtUsuarioApuracao}) e->setReadOnly(true);
  LarguraDataHora(edtDataApuracao);
  tl->addWidget(btnApurar);
  tl->addWidget(btnImprimir);
  tl->addWidget(Rotulo(topo, QStringLiteral("Última apuração")));
  tl->addWidget(edtUsuarioApuracao);
  tl->addWidget(edtDataApuracao);
  pnlInconsistencias = new QWidget(topo);
  pnlInconsistencias->setObjectName(QStringLiteral("pnlInconsistencias"));
  auto* il = new QHBoxLayout(pnlInconsistencias);
  il->addWidget(Rotulo(pnlInconsistencias, QStringLiteral("Periodo com Inconsistências")));
  btnVisualizarDocInconsistencias =
      new TButton(pnlInconsistencias, QStringLiteral("btnVisualizarDocInconsistencias"), QStringLiteral("Visualizar"));
  il->addWidget(btnVisualizarDocInconsistencias);
  // The notice of inconsistencies starts hidden and takes no room in the row until something makes
  // it visible.
  pnlInconsistencias->setVisible(false);
  tl->addWidget(pnlInconsistencias);
  tl->addStretch(1);
  l->addWidget(topo, 0, 0, 1, 2);

  auto* fech = new QGroupBox(QStringLiteral("Fechamento"), corpo);
  auto* fl = new QHBoxLayout(fech);
  edtUsuarioFechamento = Edit(fech, "edtUsuarioFechamento", ds, "USUARIO_FECHAMENTO");
  edtDataFechamento = Edit(fech, "edtDataFechamento", ds, "DATA_FECHAMENTO");
  for (TDBEdit* e : {edtUsuarioFechamento, edtDataFechamento}) e->setReadOnly(true);
  LarguraDataHora(edtDataFechamento);
  // One button with the starting caption "Fechar" although its name speaks of reopening. The click
  // is passed to btnReabrirClick, so look there for what it does in each state.
  btnReabrir = new TButton(fech, QStringLiteral("btnReabrir"), QStringLiteral("Fechar"));
  fl->addWidget(Rotulo(fech, QStringLiteral("Usuário")));
  fl->addWidget(edtUsuarioFechamento);
  fl->addWidget(Rotulo(fech, QStringLiteral("Data")));
  fl->addWidget(edtDataFechamento);
  fl->addWidget(btnReabrir);
  l->addWidget(fech, 1, 0);

  // The files share row 1 with the closing group; the results below take both columns, and the
  // empty row 3 absorbs the spare height.
  l->addWidget(CriaArquivos(corpo), 1, 1);
  l->addWidget(CriaResultado(corpo), 2, 0, 1, 2);
  l->setRowStretch(3, 1);
}

// The group "Arquivos": one tab a file, with its folder, last generation and command.
QWidget* TF_ApuracaoIcmsIPIDetalhe::CriaArquivos(QWidget* corpo) {
  DataSource* ds = Lista->DS_MainTable;
  auto* arq = new QGroupBox(QStringLiteral("Arquivos"), corpo);
  auto* al = new QVBoxLayout(arq);
  pgArquivos = new QTabWidget(arq);
  pgArquivos->setObjectName(QStringLiteral("pgArquivos"));
  al->addWidget(pgArquivos);
  // One entry describes a whole page: names, captions and the addresses of the form's members that
  // receive the controls. The array is local, so nothing that runs later may refer to it.
  struct Arquivo {
    const char* aba;
    const char* titulo;
    QWidget** tab;
    QLineEdit** caminho;
    const char* caminhoNome;
    TSpeedButton** botao;
    const char* botaoNome;
    const char* legenda;
    const char* usuario;
    const char* data;
  } arquivos[] = {
      {"tsEFD", "EFD", &tsEFD, &EdtSalvarEmEFD, "EdtSalvarEmEFD", &SpeedButton10, "SpeedButton10", "Gerar &Arquivo",
       "USUARIO_GERACAO_EFD", "DATA_GERACAO_EFD"},
      {"tsSintegra", "Sintegra", &tsSintegra, &EdtSalvarEmSintegra, "EdtSalvarEmSintegra", &SpeedButton12,
       "SpeedButton12", "Gerar &Arquivo", "USUARIO_GERACAO_SINTEGRA", "DATA_GERACAO_SINTEGRA"},
      {"tsGIA", "GIA", &tsGIA, &EdtSalvarEmGIA, "EdtSalvarEmGIA", &b_GerarArquivoGIA, "b_GerarArquivoGIA",
       "G&erar Arquivo", "USUARIO_GERACAO_GIA", "DATA_GERACAO_GIA"},
      {"tsDMA", "DMA", &tsDMA, &EdtSalvarEmDma, "EdtSalvarEmDma", &b_GerarArquivoDMA, "b_GerarArquivoDMA",
       "G&erar Arquivo", "USUARIO_GERACAO_DMA", "DATA_GERACAO_DMA"},
      {"tsDIME", "DIME", &tsDIME, &EdtSalvarEmDIME, "EdtSalvarEmDIME", &b_GerarArquivoDIME, "b_GerarArquivoDIME",
       "G&erar Arquivo", "USUARIO_GERACAO_DIME", "DATA_GERACAO_DIME"},
      {"tsPGVAT", "PGVAT", &tsPGVAT, &EdtSalvarEmPGVAT, "EdtSalvarEmPGVAT", &b_GerarArquivoPGVAT, "b_GerarArquivoPGVAT",
       "G&erar Arquivo", "USUARIO_GERACAO_PGVAT", "DATA_GERACAO_PGVAT"},
      {"tsDIEF", "DIEF", &tsDIEF, &edtSalvarEmDIEF, "edtSalvarEmDIEF", &b_GerarArquivoDIEF, "b_GerarArquivoDIEF",
       "G&erar Arquivo", "USUARIO_GERACAO_DIEF", "DATA_GERACAO_DIEF"},
  };
  for (const Arquivo& a : arquivos) {
    QWidget* t = Aba(pgArquivos, a.aba, QString::fromLatin1(a.titulo));
    *a.tab = t;
    auto* f = new QFormLayout(t);
    *a.caminho = new QLineEdit(t);
    (*a.caminho)->setObjectName(QString::fromLatin1(a.caminhoNome));
    // The folder button has no member of its own; its name is the edit's name with "Pasta" added,
    // for example EdtSalvarEmEFDPasta. The temporary byte array lives until the end of the
    // statement, long enough for Botao to copy the text.
    auto* pasta = Botao(t, (QByteArray(a.caminhoNome) + "Pasta").constData(), QStringLiteral("..."));
    const QString proposto = QString::fromLatin1(a.titulo);
    QLineEdit* edit = *a.caminho;
    // Runs on a click, long after the loop has ended, so it captures the edit's pointer and a copy
    // of the title instead of the table entry.
    pasta->OnClick = [this, edit, proposto](QObject*) {
      // The month is read at the click and so follows the record's present initial date. With an
      // initial date in March, EFD proposes "EFD-03.txt" and GIA "NOVAGIA-03.txt"; DMA has a fixed
      // name, and DIME and DIEF fall to the last branch, as in "DIME.txt".
      const QString mes = Campo("DATA_INICIAL").AsDateTime().toString(QStringLiteral("MM"));
      const QString nome =
          proposto == QLatin1String("EFD")        ? QStringLiteral("EFD-") + mes + QStringLiteral(".txt")
          : proposto == QLatin1String("Sintegra") ? QStringLiteral("Sintegra-") + mes + QStringLiteral(".txt")
          : proposto == QLatin1String("GIA")      ? QStringLiteral("NOVAGIA-") + mes + QStringLiteral(".txt")
          : proposto == QLatin1String("DMA")      ? QStringLiteral("ADMA.txt")
          : proposto == QLatin1String("PGVAT")    ? QStringLiteral("PGVAT-") + mes + QStringLiteral(".txt")
                                                  : proposto + QStringLiteral(".txt");
      EscolhePasta(edit, nome);
    };
    f->addRow(QStringLiteral("Salvar em"), Linha(t, {*a.caminho, pasta}, false));
    // The object names join a prefix and the page's name, giving edtUsuariotsEFD and edtDatatsEFD.
    // Both fields report the last generation and cannot be typed over.
    auto* u = Edit(t, (QByteArray("edtUsuario") + a.aba).constData(), ds, a.usuario);
    auto* d = Edit(t, (QByteArray("edtData") + a.aba).constData(), ds, a.data);
    u->setReadOnly(true);
    d->setReadOnly(true);
    f->addRow(QStringLiteral("Última geração"), Linha(t, {u, d}, false));
    *a.botao = Botao(t, a.botaoNome, QString::fromUtf8(a.legenda));
    f->addRow(*a.botao);
  }
  return arq;
}

// The group "Resultado da Apuração": own ICMS and IPI side by side, then one tab a summary.
QWidget* TF_ApuracaoIcmsIPIDetalhe::CriaResultado(QWidget* corpo) {
  DataSource* ds = Lista->DS_MainTable;
  auto* res = new QGroupBox(QStringLiteral("Resultado da Apuração"), corpo);
  auto* rl = new QVBoxLayout(res);  // own ICMS and IPI above the per-state summaries: no sideways scrolling
  pnlResultadoIcmsIpi = new QGroupBox(QStringLiteral("ICMS / IPI"), res);
  pnlResultadoIcmsIpi->setObjectName(QStringLiteral("pnlResultadoIcmsIpi"));
  auto* pg = new QGridLayout(pnlResultadoIcmsIpi);
  CabecalhoResultado(pg, pnlResultadoIcmsIpi);
  // Row 0 is left to the header made by CabecalhoResultado. The 16 entries of kLinhasResumo take
  // rows 1 to 16, and linha then goes on with the payment fields in rows 17 to 19.
  int linha = 1;
  for (const auto& li : kLinhasResumo) {
    pg->addWidget(Rotulo(pnlResultadoIcmsIpi, QString::fromUtf8(li.first)), linha, 0);
    const QString campo = QString::fromLatin1(li.second);
    // An entry without a placeholder keeps its name as it is and is treated as an ICMS value;
    // calling arg on it would find nothing to replace.
    const QString icms = campo.contains(QLatin1String("%1")) ? campo.arg(QLatin1String("ICMS")) : campo;
    auto* vi = new QLabel(pnlResultadoIcmsIpi);
    vi->setObjectName(QStringLiteral("lbl") + icms);
    vi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The map's key is the field name after substitution, such as SUBTOTAL_ICMS.
    // CriaRotulosDetalhe looks up the same key to find the row, so the two must be spelled alike.
    ValoresIcms[icms] = vi;
    pg->addWidget(vi, linha, kValorIcms);
    // Only entries with a placeholder have an IPI value, so the extra-assessment line leaves its
    // IPI cell empty.
    if (campo.contains(QLatin1String("%1"))) {
      const QString ipi = campo.arg(QLatin1String("IPI"));
      auto* vp = new QLabel(pnlResultadoIcmsIpi);
      vp->setObjectName(QStringLiteral("lbl") + ipi);
      vp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      ValoresIpi[ipi] = vp;
      pg->addWidget(vp, linha, kValorIpi);
    }
    ++linha;
  }
  edtCodigoReceitaIcms = Edit(pnlResultadoIcmsIpi, "edtCodigoReceitaIcms", ds, "CODIGO_RECEITA_EFD");
  ddeDataVencimentoIcms = DateEdit(pnlResultadoIcmsIpi, "ddeDataVencimentoIcms", ds, "DATA_VENCIMENTO_RECOLHER");
  cmbCodigoObrigacaoIcms = new TDBLookupComboBox(pnlResultadoIcmsIpi, QStringLiteral("cmbCodigoObrigacaoIcms"));
  cmbCodigoObrigacaoIcms->SetListSource(DS_TabelaObrigacaoIcms, QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"),
                                        QStringLiteral("DESCRICAO_OBRIGACAO"));
  cmbCodigoObrigacaoIcms->SetDataSource(ds);
  cmbCodigoObrigacaoIcms->SetDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  pg->addWidget(Rotulo(pnlResultadoIcmsIpi, QStringLiteral("   Código Receita")), linha, 0);
  pg->addWidget(edtCodigoReceitaIcms, linha++, 1);
  pg->addWidget(Rotulo(pnlResultadoIcmsIpi, QStringLiteral("   Data Vencimento")), linha, 0);
  pg->addWidget(ddeDataVencimentoIcms, linha++, 1);
  pg->addWidget(Rotulo(pnlResultadoIcmsIpi, QStringLiteral("   Código Obrigação")), linha, 0);
  // Starts at the ICMS value column and spans to the last one, so that long descriptions of the
  // obligation have room.
  pg->addWidget(cmbCodigoObrigacaoIcms, linha++, kValorIcms, 1, kColunasResultado - kValorIcms);
  rl->addWidget(pnlResultadoIcmsIpi);

  pgResultado = new QTabWidget(res);
  pgResultado->setObjectName(QStringLiteral("pgResultado"));
  rl->addWidget(pgResultado, 1);
  // Builds one page per entry of kResumos and stores its controls in the form through the entry's
  // member pointers. Code after this loop can use the members by name, which is why the settings
  // of individual panels follow it.
  for (const ResumoImposto& r : kResumos) {
    QWidget* t = Aba(pgResultado, r.aba, QString::fromLatin1(r.titulo));
    this->*r.tab = t;
    auto* tl2 = new QVBoxLayout(t);
    auto* painel = new QWidget(t);
    painel->setObjectName(QString::fromLatin1(r.nomes[0]));
    this->*r.painel = painel;
    tl2->addWidget(painel);
    // CriaRotulosDetalhe later casts this layout to QVBoxLayout without a check and appends the
    // detail rows to it, so the panel has to keep this kind of layout.
    auto* pl = new QVBoxLayout(painel);
    TQueryDataSource* fonte = this->*r.fonte;
    // An entry with a tax gets the full set of columns for it. One whose imposto is null lists
    // three columns instead: due date, amount and ZERO, which Grade formats as an amount by its
    // exact name.
    this->*r.grade = Grade(painel, r.nomes[1], fonte,
                           r.imposto ? ColunasResumo(r.imposto)
                                     : std::vector<std::pair<const char*, const char*>>{
                                           {"DATA_VENCIMENTO", "   Data Vencimento"},
                                           {"VALOR", "   Valores recolhidos ou a recolher extra-apuração"},
                                           {"ZERO", "   Imposto a Recolher"}});
    pl->addWidget(this->*r.grade, 1);
    auto* f = new QFormLayout();
    pl->addLayout(f);
    // The control is kept twice, in the form's member for the handlers and in a local pointer for
    // the rows added below.
    TDBEdit* receita = this->*r.receita = Edit(painel, r.nomes[2], fonte, "CODIGO_RECEITA_EFD");
    // The due date's field depends on the same test as the columns: a summary without a tax reads
    // DATA_VENCIMENTO, the others DATA_VENCIMENTO_RECOLHER.
    TDBDateEdit* vencimento =
        this->*r.vencimento =
            DateEdit(painel, r.nomes[3], fonte, r.imposto ? "DATA_VENCIMENTO_RECOLHER" : "DATA_VENCIMENTO");
    TDBComboBox* obrigacao = this->*r.obrigacao = new TDBComboBox(painel, QString::fromLatin1(r.nomes[4]));
    obrigacao->SetDataSource(fonte);
    obrigacao->SetDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
    f->addRow(QStringLiteral("   Código Receita"), receita);
    f->addRow(QStringLiteral("   Data Vencimento"), vencimento);
    f->addRow(QStringLiteral("   Código Obrigação"), obrigacao);
  }
  // FUNDERSUL and FUNDEINFRA codes come from the parameters; FUNDEINFRA shows them only
  for (TDBEdit* e : {edtCodigoReceitaFundersul, edtCodigoReceitaFundeinfra}) e->setReadOnly(true);
  // ReadOnly is set on the combo itself through its own member, unlike the edits, which use Qt's
  // setReadOnly; the combo still looks enabled.
  cmbCodigoObrigacaoFundersul->ReadOnly = true;
  cmbCodigoObrigacaoFundeinfra->ReadOnly = true;
  cmbCodigoObrigacaoFundeinfra->setEnabled(false);
  edtCodigoReceitaFundeinfra->setEnabled(false);
  return res;
}

// The handlers of the controls, the queries and the run.
void TF_ApuracaoIcmsIPIDetalhe::LigaEventos() {
  // The handlers are connected after all controls exist, since every line here dereferences one.
  // They are also connected after the pages were added: a QTabWidget emits currentChanged when its
  // first page arrives, and connecting earlier would run the handlers on a half-built form.
  dtpDataInicial->OnEnter = [this](QObject* s) { dtpDataInicialEnter(s); };
  dtpDataInicial->OnExit = [this](QObject* s) { dtpDataInicialExit(s); };
  // The due date shares the exit handler of the initial date. The sender is passed on, and it is
  // how that method can tell the two apart.
  ddeDataVencimentoIcms->OnExit = [this](QObject* s) { dtpDataInicialExit(s); };
  b_entidade->OnClick = [this](QObject* s) { b_entidadeClick(s); };
  edtEscritorioContabilidade->OnExit = [this](QObject* s) { edtEscritorioContabilidadeExit(s); };
  rgpAtividade->OnClick = [this](QObject* s) { rgpAtividadeClick(s); };
  chkGeraBlocoK->OnClick = [this](QObject* s) { chkGeraBlocoKClick(s); };
  rdgBlocoKCompleto->OnClick = [this](QObject*) {
    // The information button depends on the block K check box alone, but it is refreshed when this
    // group is clicked as well.
    BTN_Informacao->setEnabled(chkGeraBlocoK->isChecked());
    // only balances: no production records to group
    const bool aberta = MainTable->State() == TDataSetState::dsInsert || LinhaAberta();
    // ItemIndex is the position on screen, not the value saved: balances only is position 2 and is
    // stored as "1". The grouping choice is enabled for positions 0 and 1, and then just while the
    // record is being inserted or its line is open.
    rdgTipoDocBlocoK->setEnabled(rdgBlocoKCompleto->ItemIndex() != 2 && aberta);
  };
  // Each of these four boxes has the dependent controls worked out again from scratch, so the
  // result does not depend on the order of the clicks.
  for (TDBCheckBox* c :
       {CK_GeraRegistro_c197, CK_DevolucaoSaidaDebito_e110, CK_DevolucaoSaidaCredito_e110, chkConsideracao1105_1110})
    c->OnClick = [this](QObject*) { HabilitaDevolucoes(); };
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    Guarded(PageControl1, [this] {
      // The general handler runs first. The current page is asked for afterwards, so TabSheet4Show
      // runs only if the closing tab is still in front once that handler has returned.
      PageControl1Change(PageControl1);
      if (PageControl1->currentWidget() == TabSheet4) TabSheet4Show(TabSheet4);
    });
  });
  connect(pgDebitos, &QTabWidget::currentChanged, this,
          [this] { Guarded(pgDebitos, [this] { pgDebitosChange(pgDebitos); }); });
  connect(PageControlEntradas, &QTabWidget::currentChanged, this,
          [this] { Guarded(PageControlEntradas, [this] { PageControlEntradasChange(PageControlEntradas); }); });
  btnApurar->OnClick = [this](QObject* s) { btnApurarClick(s); };
  // The EFD has a handler of its own, while the other six files go through GeraArquivoDeclaracao
  // with their kind and the edit that holds the path.
  SpeedButton10->OnClick = [this](QObject* s) { SpeedButton10Click(s); };
  SpeedButton12->OnClick = [this](QObject*) { GeraArquivoDeclaracao(QStringLiteral("SINTEGRA"), EdtSalvarEmSintegra); };
  b_GerarArquivoGIA->OnClick = [this](QObject*) { GeraArquivoDeclaracao(QStringLiteral("GIA"), EdtSalvarEmGIA); };
  b_GerarArquivoDMA->OnClick = [this](QObject*) { GeraArquivoDeclaracao(QStringLiteral("DMA"), EdtSalvarEmDma); };
  b_GerarArquivoDIME->OnClick = [this](QObject*) { GeraArquivoDeclaracao(QStringLiteral("DIME"), EdtSalvarEmDIME); };
  b_GerarArquivoPGVAT->OnClick = [this](QObject*) { GeraArquivoDeclaracao(QStringLiteral("PGVAT"), EdtSalvarEmPGVAT); };
  b_GerarArquivoDIEF->OnClick = [this](QObject*) { GeraArquivoDeclaracao(QStringLiteral("DIEF"), edtSalvarEmDIEF); };
  btnReabrir->OnClick = [this](QObject* s) { btnReabrirClick(s); };
  // Each export button names the grid on its own line, and the numbers do not run in step:
  // SpeedButton2 exports cxGrid2 but SpeedButton1 exports cxGrid3, matching the pairs given to
  // AbaNotas.
  btnExportaExcel->OnClick = [this](QObject*) { ExportaSeAberta(cxGrid1); };
  SpeedButton1->OnClick = [this](QObject*) { ExportaSeAberta(cxGrid3); };
  SpeedButton2->OnClick = [this](QObject*) { ExportaSeAberta(cxGrid2); };
  SpeedButton6->OnClick = [this](QObject*) { ExportaSeAberta(cxGrid4); };
  SpeedButton7->OnClick = [this](QObject*) { ExportaSeAberta(cxGrid5); };
  SpeedButton8->OnClick = [this](QObject*) { ExportaSeAberta(cxGrid6); };
  DBDateEdit1->OnExit = [this](QObject* s) { DBDateEdit1Exit(s); };
  ddeDataVencimentoFundeinfra->OnExit = [this](QObject* s) { DBDateEdit1Exit(s); };

  Q_NotaSaidaICMS.AfterPost = [this](TQuery& q) { Q_NotaSaidaICMSAfterPost(q); };
  Q_NotaEntradaICMS.AfterPost = [this](TQuery& q) { Q_NotaEntradaICMSAfterPost(q); };
  // Decided anew at each opening from the count in the row the query stands on. The emptiness test
  // comes first, so no field is read when there are no rows; an empty month hides the column.
  Q_NotaSaidaICMS.AfterOpen = [this](TQuery& q) {
    MostraColuna(cxGrid1, QStringLiteral("VALOR_ESTORNO_DEBITO_INDEVIDO"),
                 !q.IsEmpty() && q.FieldByName(QStringLiteral("QTDE_ESTORNO_DEBITO_INDEVIDO")).AsFloat() > 0);
  };
  // Same rule as on the exit side, with the count of exemption values deciding whether that column
  // is worth showing.
  Q_NotaEntradaICMS.AfterOpen = [this](TQuery& q) {
    MostraColuna(cxGrid4, QStringLiteral("VALOR_DESONERACAO_ICMS"),
                 !q.IsEmpty() && q.FieldByName(QStringLiteral("QTDE_VALOR_DESONERACAO_ICMS")).AsFloat() > 0);
  };
  // Summaries without a table get no handler here. The lambda keeps a reference to the entry, so
  // kResumos must stay in place for as long as the queries can post.
  for (const ResumoImposto& r : kResumos)
    if (r.tabela)
      (Servico.*r.consulta).BeforePost = [this, &r](TQuery& q) {
        GravaPagamentoResumo(q, QString::fromLatin1(r.tabela), QString::fromLatin1(r.chave));
      };
  Q_ResumoFundersul.BeforePost = [this](TQuery& q) {
    // An empty date edit leaves the field as it was. A typed date is stored as the start of that
    // day, without a time part.
    if (!DBDateEdit1->text().trimmed().isEmpty())
      q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetAsDateTime(DBDateEdit1->Date().startOfDay());
  };
  Q_ResumoFundersul.AfterPost = [this](TQuery&) {
    // The right to update is demanded before the service writes the due date, and the two calls
    // must stay in this order.
    ExigeDireito(NO_Update);
    Servico.GravaVencimentoFundersul();
  };
  // The service works without knowing the form: saving, rereading the summaries and reporting
  // progress reach it through these callbacks. They have to be set before a run is started.
  Servico.Grava = [this] { Grava(); };
  Servico.AoGravar = [this](int n) {
    // OnCommit may be unset, and calling an empty handler would fail, so it is tested each time.
    if (OnCommit) OnCommit(n);
  };
  Servico.LeResumo = [this] { AbreQryResumo(); };
  Servico.LeResumos = [this] { AbreResumos(); };
  Servico.AposPasso = [this](PassoApuracao passo) { MostraPasso(passo); };
  // the obligation combos of the per-state panels fill on first painting
  for (const ResumoImposto& r : kResumos)
    if (r.listaObrigacoes) (this->*r.obrigacao)->view()->setMinimumWidth(500);
  // every list at least as wide as its longest entry, also once it fills
  for (QComboBox* c : findChildren<QComboBox*>()) {
    // With AdjustToContents the size hint follows the entries, and the Minimum policy makes that
    // hint the lower limit, so a layout cannot squeeze the list below it. This reaches the combos
    // that exist at this point; any created by a later step are not covered.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QSizePolicy p = c->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Minimum);
    c->setSizePolicy(p);
  }
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
  B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
}

// The commands of the partial assessments and the forms the screen opens.
void TF_ApuracaoIcmsIPIDetalhe::LigaComandos() {
  // The button and the menu item of each command share one handler, so a change of behaviour is
  // made in one place. The handlers are assigned whether or not the controls are enabled yet.
  B_ExcluiApuracaoParcial->OnClick = [this](QObject* s) { B_ExcluiApuracaoParcialClick(s); };
  Exclui1->OnClick = [this](QObject* s) { B_ExcluiApuracaoParcialClick(s); };
  btnImprimir->OnClick = [this](QObject* s) { btnImprimirApuracaoClick(s); };
  B_ModificaApuracaoParcial->OnClick = [this](QObject* s) { B_ModificaApuracaoParcialClick(s); };
  Modifica1->OnClick = [this](QObject* s) { B_ModificaApuracaoParcialClick(s); };
  // A double click does the same as "Modifica", but the grid does not go through the button's
  // enabled state, so the method itself has to cope with being called while the button is
  // disabled.
  cxGridApuracaoParcial->OnDblClick = [this](QObject* s) { B_ModificaApuracaoParcialClick(s); };
  B_IncluiApuracaoParcial->OnClick = [this](QObject* s) { B_IncluiApuracaoParcialClick(s); };
  Adiciona1->OnClick = [this](QObject* s) { B_IncluiApuracaoParcialClick(s); };
  BTN_Informacao->OnClick = [this](QObject*) {
    F_ApuracaoIcmsIPIDetalheBlocoK = TForm::Create<TF_ApuracaoIcmsIPIDetalheBlocoK>(this);
    // Tied to the scope, so the cleanup also happens when ShowModal ends with an exception; it
    // must be declared before that call.
    LiberaAoSair<TF_ApuracaoIcmsIPIDetalheBlocoK> libera(F_ApuracaoIcmsIPIDetalheBlocoK);
    F_ApuracaoIcmsIPIDetalheBlocoK->ShowModal();
  };
  new TeclaPesquisa(edtEscritorioContabilidade, b_entidade);
  btnVisualizarDocInconsistencias->OnClick = [this](QObject*) {
    F_Documentos_Inconsistentes = TForm::Create<TF_Documentos_Inconsistentes>(this);
    // Same pattern as for the block K form: the local object takes care of the form once the modal
    // window is closed.
    LiberaAoSair<TF_Documentos_Inconsistentes> libera(F_Documentos_Inconsistentes);
    F_Documentos_Inconsistentes->ShowModal();
  };
}

void TF_ApuracaoIcmsIPIDetalhe::CriaRotulosDetalhe() {
  auto* grade = qobject_cast<QGridLayout*>(pnlResultadoIcmsIpi->layout());
  // Holds the form layout that receives the detail rows of each summary with details. It is needed
  // only while the labels are built.
  QMap<ResumoDetalhe, QFormLayout*> porEstado;
  for (const ResumoImposto& r : kResumos) {
    // A summary without a detail kind gets no layout and must not be referred to by any entry of
    // RotulosDetalheApuracao().
    if (!r.detalhe) continue;
    auto* f = new QFormLayout();
    // Attached to the panel's layout at once, because parentWidget() below finds the panel by way
    // of the parent layout.
    static_cast<QVBoxLayout*>((this->*r.painel)->layout())->addLayout(f);
    porEstado[*r.detalhe] = f;
  }
  for (const RotuloDetalhe& r : RotulosDetalheApuracao()) {
    const QString nome = QString::fromLatin1(r.nome);
    if (r.resumo == ResumoDetalhe::IcmsIpi) {
      const bool ipi = QLatin1String(r.tipo) == QLatin1String("IPI");
      // The value label next to which the detail belongs, looked up by tax and field name. The
      // lookup gives null when the panel has no such line.
      QLabel* valor = (ipi ? ValoresIpi : ValoresIcms).value(QString::fromLatin1(r.campo));
      int linha = 0, coluna, span1, span2;
      // Takes just the row; the other three results are required by the call and not used. Without
      // a matching value the row stays 0.
      if (valor) grade->getItemPosition(grade->indexOf(valor), &linha, &coluna, &span1, &span2);
      RotulosDetalhe[nome] = DetalheResultado(grade, pnlResultadoIcmsIpi, r, linha);
    } else {
      // Relies on the summary having been entered in the first loop. For a missing one the map
      // would create a null entry and this line would dereference it, so the two tables must
      // agree.
      QWidget* painel = porEstado[r.resumo]->parentWidget();
      auto* l = new TLabelDetalhe(painel, nome);
      l->setToolTip(QString::fromUtf8(r.detalhe));
      porEstado[r.resumo]->addRow(QStringLiteral("   ") + QString::fromUtf8(r.detalhe), l);
      RotulosDetalhe[nome] = l;
    }
    // The entry is copied into the lambda because the loop's reference ends with the loop. The
    // cast has no check, so both branches above must store a TLabelDetalhe in the map.
    static_cast<TLabelDetalhe*>(RotulosDetalhe[nome])->OnClick = [this, r](QObject*) {
      AlvoDetalhe alvo;
      alvo.empresa = Empresa();
      alvo.gravaLinha = [this] {
        // A detail screen needs its parent row in the database. Pending changes are saved and the
        // record goes straight back to editing, so the user can go on typing; in any other state
        // there is nothing to save.
        if (MainTable->State() == TDataSetState::dsEdit || MainTable->State() == TDataSetState::dsInsert) {
          Grava();
          Altera();
        }
      };
      // Gives the key of the row the details hang on: the assessment itself for own ICMS and IPI,
      // otherwise the key of the summary's current row. 0 stands for a summary without rows. It is
      // worked out when called, so it follows a change of row.
      alvo.id = [this](ResumoDetalhe resumo) -> int {
        if (resumo == ResumoDetalhe::IcmsIpi) return IdApuracao();
        const ResumoImposto& r = ResumoDe(resumo);
        TQuery& q = Servico.*r.consulta;
        return q.IsEmpty() ? 0 : int(q.FieldByName(QString::fromLatin1(r.chave)).AsInteger());
      };
      alvo.reabre = [this](ResumoDetalhe resumo) {
        if (resumo == ResumoDetalhe::IcmsIpi) {
          AbreQryResumo();
          return;
        }
        TQuery& q = Servico.*ResumoDe(resumo).consulta;
        // Closing and opening rereads the totals after the details have changed. The row then
        // returns to editing, so that its payment fields accept typing again; an empty summary is
        // left as it is, having no row to edit.
        q.Close();
        q.Open();
        if (!q.IsEmpty()) q.Edit();
      };
      // The callbacks in alvo capture only the form, not the locals of this handler, so they
      // remain usable after alvo itself is gone, as long as the form exists.
      AbreDetalhe(r, alvo);
    };
  }
}
