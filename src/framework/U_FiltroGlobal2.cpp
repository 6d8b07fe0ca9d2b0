#include "U_FiltroGlobal2.h"

#include "C_Filter5.h"
#include "C_Print_Form5.h"

#include "Dialogs.h"
#include "QueryDataSource.h"
#include "SqlParams.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

const QStringList TF_FiltroGlobal2::Operadores = {
    QStringLiteral("CONTENDO"),    QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),   QStringLiteral("ENTRE"),
    QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),  QStringLiteral("INICIADO"),    QStringLiteral("MAIOR"),
    QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),  QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};

namespace {
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString kMarcaOrder = QStringLiteral("/* Clausula ORDER BY */");

// Last line from the second on that holds the text; -1 when none.
int ultimaLinha(const QStringList& linhas, const QString& texto) {
  for (int i = int(linhas.size()) - 1; i >= 1; --i)
    if (linhas[i].contains(texto)) return i;
  return -1;
}

QString campoCitado(const QString& campo) { return u'"' + QString(campo).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("F_FiltroGlobal2"));
  SetCaption(QStringLiteral("Filtro"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  Q_Criterio.Name = QStringLiteral("Q_Criterio");
  Q_Criterio.CachedUpdates = true;
  Q_Criterio.UpdateObject = &Upd_Criterio;
  Q_Criterio.SQL.SetText(
      QStringLiteral("SELECT /*PRG# FILTRO*/ CAST(NULL AS VARCHAR(2)) CONECTOR, CAST(NULL AS VARCHAR(30)) CAMPO,\n"
                     "       CAST(NULL AS VARCHAR(15)) OPERADOR, CAST(NULL AS VARCHAR(40)) VALOR1,\n"
                     "       CAST(NULL AS VARCHAR(40)) VALOR2\n"
                     "  FROM dual\n"
                     " where 1 = 0"));
  // The rows live only in the cache.
  Upd_Criterio.ModifySQL.SetText(QStringLiteral("/* */"));
  Upd_Criterio.InsertSQL.SetText(QStringLiteral("/* */"));
  Upd_Criterio.DeleteSQL.SetText(QStringLiteral("/* */"));
  Q_Criterio.OnNewRecord = [this](db::TQuery& q) { Q_CriterioAfterInsert(q); };
  DS_Criterio = new TQueryDataSource(&Q_Criterio, this);
  QryTeste.Name = QStringLiteral("QryTeste");

  auto* raiz = new QVBoxLayout(this);
  QWidget* barra = CriaBarraFerramentas(this);
  B_OK = BotaoBarra(barra, QStringLiteral("B_OK"), QStringLiteral("&OK"));
  B_Cancela = BotaoBarra(barra, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
  static_cast<QHBoxLayout*>(barra->layout())->addStretch(1);
  raiz->addWidget(barra);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* cabecalho = new QHBoxLayout(Panel2);
  cabecalho->addWidget(new QLabel(QStringLiteral("Critério de Seleção"), Panel2));
  cabecalho->addWidget(new QLabel(QStringLiteral("Campo"), Panel2));
  cabecalho->addWidget(new QLabel(QStringLiteral("Operador"), Panel2));
  cabecalho->addWidget(new QLabel(QStringLiteral("Valor"), Panel2));
  DBNavigator1 = new QWidget(Panel2);
  DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
  auto* nav = new QHBoxLayout(DBNavigator1);
  nav->setContentsMargins(0, 0, 0, 0);
  DBNavigator1Insert = new TSpeedButton(DBNavigator1, QStringLiteral("DBNavigator1Insert"), QStringLiteral("+"),
                                        QStringLiteral("Inserir"));
  DBNavigator1Delete = new TSpeedButton(DBNavigator1, QStringLiteral("DBNavigator1Delete"), QStringLiteral("-"),
                                        QStringLiteral("Excluir"));
  nav->addWidget(DBNavigator1Insert);
  nav->addWidget(DBNavigator1Delete);
  cabecalho->addWidget(DBNavigator1);
  raiz->addWidget(Panel2);

  DBCtrlGrid1 = new QWidget(this);
  DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
  auto* grade = new QVBoxLayout(DBCtrlGrid1);
  grade->setContentsMargins(0, 0, 0, 0);
  auto* painel = new QHBoxLayout;
  DBComboBox3 = new TDBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox3"));
  DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
  DBComboBox1 = new TDBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox1"));
  DBComboBox2 = new TDBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox2"));
  DBComboBox2->SetItems(Operadores);
  DBEdit1 = new TDBEdit(DBCtrlGrid1, QStringLiteral("DBEdit1"));
  DBEdit2 = new TDBEdit(DBCtrlGrid1, QStringLiteral("DBEdit2"));
  const std::pair<QWidget*, const char*> ligacoes[] = {{DBComboBox3, "CONECTOR"},
                                                       {DBComboBox1, "CAMPO"},
                                                       {DBComboBox2, "OPERADOR"},
                                                       {DBEdit1, "VALOR1"},
                                                       {DBEdit2, "VALOR2"}};
  for (const auto& [controle, campo] : ligacoes) {
    if (auto* c = qobject_cast<TDBComboBox*>(controle)) {
      c->SetDataSource(DS_Criterio);
      c->SetDataField(QString::fromLatin1(campo));
    } else if (auto* e = qobject_cast<TDBEdit*>(controle)) {
      e->SetDataSource(DS_Criterio);
      e->SetDataField(QString::fromLatin1(campo));
    }
    painel->addWidget(controle);
  }
  GridCriterios = new TDBGrid(DBCtrlGrid1, QStringLiteral("GridCriterios"));
  GridCriterios->SetDataSource(DS_Criterio);
  GridCriterios->setMinimumHeight(8 * GridCriterios->verticalHeader()->defaultSectionSize() + 4);
  grade->addWidget(GridCriterios);
  grade->addLayout(painel);
  raiz->addWidget(DBCtrlGrid1, 1);

  OnCreate = [this](QObject* s) { FormCreate(s); };
  B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
  B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };
  DBNavigator1Insert->OnClick = [this](QObject*) { Q_Criterio.Insert(); };
  DBNavigator1Delete->OnClick = [this](QObject*) {
    if (!Q_Criterio.IsEmpty() || Q_Criterio.State() == db::TDataSetState::dsInsert) Q_Criterio.Delete();
  };
  DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };
  DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };
  DBEdit1->installEventFilter(this);
  DBEdit2->installEventFilter(this);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
  // The controls let go of the data source before the query goes.
  delete DBCtrlGrid1;
  DBCtrlGrid1 = nullptr;
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event) {
  const bool clique = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (clique && watched == DBEdit1) Guarded(DBEdit1, [&] { DBEdit1Click(DBEdit1); });
  if (clique && watched == DBEdit2) Guarded(DBEdit2, [&] { DBEdit2Click(DBEdit2); });
  return TForm::eventFilter(watched, event);
}

void TF_FiltroGlobal2::FormCreate(QObject*) { Q_Criterio.Open(); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::TQuery& DataSet) {
  DataSet.FieldByName(QStringLiteral("CONECTOR")).SetAsString(QStringLiteral("E"));
  DataSet.FieldByName(QStringLiteral("OPERADOR")).SetAsString(QStringLiteral("IGUAL"));
  if (DBComboBox1->currentText().isEmpty()) DataSet.FieldByName(QStringLiteral("CAMPO")).SetAsString(CampoDefault);
}

QString TF_FiltroGlobal2::operadorAtual() {
  if (!Q_Criterio.Active() || (Q_Criterio.IsEmpty() && Q_Criterio.State() != db::TDataSetState::dsInsert)) return {};
  return Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).AsString();
}

void TF_FiltroGlobal2::DBComboBox2Change(QObject*) {
  const QString op = operadorAtual();
  if (op.isEmpty()) return;
  Q_Criterio.Edit();
  if (op == QLatin1String("NULO")) Q_Criterio.FieldByName(QStringLiteral("VALOR1")).Clear();
  if (op != QLatin1String("ENTRE")) Q_Criterio.FieldByName(QStringLiteral("VALOR2")).Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(QObject*) {
  const bool bloqueado = operadorAtual() == QLatin1String("NULO");
  DBEdit1->setReadOnly(bloqueado);
  DBEdit1->setCursor(bloqueado ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*) {
  const bool livre = operadorAtual() == QLatin1String("ENTRE");
  DBEdit2->setReadOnly(!livre);
  DBEdit2->setCursor(livre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) { FechaComResultado(*this, mrOk); }
void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { FechaComResultado(*this, mrCancel); }

bool TF_FiltroGlobal2::montaCriterios(db::TQuery& MTable, QStringList& linhas, std::vector<Parametro>& parametros) {
  bool conversivel = true;
  int n = 0;
  Q_Criterio.First();
  for (bool primeiro = true; !Q_Criterio.Eof(); Q_Criterio.Next(), primeiro = false) {
    const QString conector = Q_Criterio.FieldByName(QStringLiteral("CONECTOR")).AsString().trimmed();
    const QString campo = Q_Criterio.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed();
    const QString op = Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).AsString().trimmed();
    const QString valor1 = Q_Criterio.FieldByName(QStringLiteral("VALOR1")).AsString().trimmed();
    const QString valor2 = Q_Criterio.FieldByName(QStringLiteral("VALOR2")).AsString().trimmed();
    db::TField* alvo = MTable.FindField(campo);
    const db::TFieldType tipo = alvo ? alvo->DataType : db::TFieldType::ftString;
    const QString nomeSql = alvo && !alvo->ServerName.isEmpty() ? alvo->ServerName : campo;

    // One parameter with the typed text, converted by the column's type.
    auto parametro = [&](const QString& texto) {
      const QString nome = prefixo_ + QString::number(++n);
      db::Variant valor;
      if (tipo == db::TFieldType::ftString) {
        valor = texto;
      } else if (tipo == db::TFieldType::ftDateTime) {
        const QDateTime data = texto.contains(u'/') ? db::parseDateTimeText(texto) : QDateTime();
        if (!data.isValid()) {
          MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), TMsgDlgType::mtError, mbOK);
          Abort();
        }
        valor = data;
      } else if (tipo == db::TFieldType::ftInteger || tipo == db::TFieldType::ftFloat ||
                 tipo == db::TFieldType::ftBCD) {
        const auto numero = db::Decimal::tryParse(texto, true);
        if (numero)
          valor = *numero;
        else
          conversivel = false;
      } else {
        valor = texto;
      }
      parametros.push_back({nome, valor});
      return u':' + nome;
    };

    QString sqlOp, parte;
    if (op == QLatin1String("IGUAL"))
      sqlOp = QStringLiteral("="), parte = parametro(valor1);
    else if (op == QLatin1String("DIFERENTE"))
      sqlOp = QStringLiteral("<>"), parte = parametro(valor1);
    else if (op == QLatin1String("MAIOR"))
      sqlOp = QStringLiteral(">"), parte = parametro(valor1);
    else if (op == QLatin1String("MAIOR IGUAL"))
      sqlOp = QStringLiteral(">="), parte = parametro(valor1);
    else if (op == QLatin1String("MENOR"))
      sqlOp = QStringLiteral("<"), parte = parametro(valor1);
    else if (op == QLatin1String("MENOR IGUAL"))
      sqlOp = QStringLiteral("<="), parte = parametro(valor1);
    else if (op == QLatin1String("INICIADO"))
      sqlOp = QStringLiteral("LIKE"), parte = parametro(valor1 + u'%');
    else if (op == QLatin1String("FINALIZADO"))
      sqlOp = QStringLiteral("LIKE"), parte = parametro(u'%' + valor1);
    else if (op == QLatin1String("CONTENDO"))
      sqlOp = QStringLiteral("LIKE"), parte = parametro(u'%' + valor1 + u'%');
    else if (op == QLatin1String("ENTRE")) {
      sqlOp = QStringLiteral("BETWEEN");
      parte = parametro(valor1);
      parte += QStringLiteral(" AND ") + parametro(valor2);
    } else if (op == QLatin1String("DENTRO")) {
      sqlOp = QStringLiteral("IN");
      QStringList itens;
      for (const QString& item : valor1.split(u',')) itens << parametro(item.trimmed());
      parte = u'(' + itens.join(u',') + u')';
    } else if (op == QLatin1String("NULO")) {
      sqlOp = QStringLiteral("IS NULL");
    } else {
      conversivel = false;  // an operator of no known kind cannot be tested
    }
    if (primeiro) linhas << kMarcaWhere << QStringLiteral("WHERE ");
    const QString ligacao = primeiro                          ? QString()
                            : conector == QLatin1String("OU") ? QStringLiteral("OR")
                                                              : QStringLiteral("AND");
    linhas << ligacao + QStringLiteral("  ") + campoCitado(nomeSql) + u' ' + sqlOp + u' ' + parte;
  }
  return conversivel;
}

// The query's own parameters get back their kept values, the criteria their converted ones.
void TF_FiltroGlobal2::atribuiParametros(db::TQuery& Query, const std::vector<Parametro>& parametros) {
  auto procura = [](const std::vector<Parametro>& lista, const QString& nome) {
    return std::find_if(lista.begin(), lista.end(),
                        [&](const Parametro& c) { return c.nome.compare(nome, Qt::CaseInsensitive) == 0; });
  };
  for (int i = 0; i < Query.ParamCount(); ++i) {
    db::TParam& p = Query.Params(i);
    if (auto c = procura(parametros, p.Name); c != parametros.end())
      p.Value = c->valor;
    else if (auto k = procura(ParametersValues, p.Name); k != ParametersValues.end())
      p.Value = k->valor;
  }
}

// Whether the rebuilt statement opens (with no rows); a failure inside a transaction is undone
// to a savepoint of its own, so the transaction goes on.
bool TF_FiltroGlobal2::TestaCriterio(db::TQuery& Query, const QStringList& linhas, bool temCriterio,
                                     const std::vector<Parametro>& parametros) {
  QStringList teste = linhas;
  teste << (temCriterio ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
  Query.Close();
  Query.SQL.SetText(teste.join(u'\n'));
  atribuiParametros(Query, parametros);
  db::TDatabase* base = nullptr;
  bool abriu = false;
  try {
    base = Query.Database();
    db::Transaction escopo(*base);
    try {
      Query.Open();
      abriu = true;
    } catch (const std::exception&) {
    }
  } catch (const std::exception&) {
    abriu = false;
  }
  Query.Close();
  return abriu;
}

void TF_FiltroGlobal2::Filtro(db::TQuery& MTable) {
  const QStringList campos = MTable.FieldNames();
  DBComboBox1->SetItems(campos);
  CampoDefault = campos.value(0);

  ParametersValues.clear();
  for (int i = 0; i < MTable.ParamCount(); ++i)
    ParametersValues.push_back({MTable.Params(i).Name, MTable.Params(i).Value});
  struct Limpa {
    std::vector<Parametro>& v;
    ~Limpa() { v.clear(); }
  } limpa{ParametersValues};

  QStringList trabalho = MTable.SQL.Lines();
  QStringList ordem;

  if (Q_Criterio.Active()) Q_Criterio.First();
  OK = false;
  if (ShowModal() != mrOk) return;
  Q_Criterio.CheckBrowseMode();

  const int marcaOrdem = ultimaLinha(trabalho, kMarcaOrder);
  if (marcaOrdem >= 0) {
    ordem = trabalho.mid(marcaOrdem);
    trabalho = trabalho.mid(0, marcaOrdem);
  }
  const int marcaWhere = ultimaLinha(trabalho, kMarcaWhere);
  if (marcaWhere >= 0) trabalho = trabalho.mid(0, marcaWhere);

  // Criterion parameters take a prefix that no parameter of the rest of the statement starts with.
  const QStringList proprios = db::parseSqlParams((trabalho + ordem).join(u'\n')).names;
  prefixo_ = QStringLiteral("FILTRO_P");
  while (std::any_of(proprios.begin(), proprios.end(),
                     [this](const QString& n) { return n.startsWith(prefixo_, Qt::CaseInsensitive); }))
    prefixo_.prepend(u'_');

  std::vector<Parametro> parametros;
  const bool conversivel = montaCriterios(MTable, trabalho, parametros);
  const bool temCriterio = !Q_Criterio.IsEmpty();
  if (!conversivel || !TestaCriterio(QryTeste, trabalho, temCriterio, parametros)) {
    MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), TMsgDlgType::mtError, mbOK);
    return;
  }
  MTable.Close();
  MTable.SQL.SetText((trabalho + ordem).join(u'\n'));
  atribuiParametros(MTable, parametros);
  MTable.Open();
  OK = true;
}
