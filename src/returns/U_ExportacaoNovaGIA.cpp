#include "U_ExportacaoNovaGIA.h"

#include "ArquivoRetorno.h"
#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "U_NORVA.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_ExportacaoNovaGIA* F_ExportacaoNovaGIA = nullptr;

namespace {

QComboBox* Lista(QWidget* pai, const char* nome, const QStringList& itens) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  return c;
}

QLineEdit* Edit(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

QSpinBox* Mes(QWidget* pai, const char* nome) {
  auto* s = new QSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  s->setRange(1, 12);
  s->setValue(1);
  return s;
}

QFrame* Painel(QWidget* pai, const char* nome) {
  auto* p = new QFrame(pai);
  p->setObjectName(QString::fromLatin1(nome));
  return p;
}

QString Primeiro(const QComboBox* c) { return c->currentText().left(1); }

// Starts a new current year for the year edits ("YYYY" of the local clock).
QString AnoAtual() { return QDate::currentDate().toString(QStringLiteral("yyyy")); }

}  // namespace

TF_ExportacaoNovaGIA::TF_ExportacaoNovaGIA(QWidget* owner) : TF_Print_Form5(owner) {
  setObjectName(QStringLiteral("F_ExportacaoNovaGIA"));
  SetCaption(QStringLiteral("Gera arquivo GIA"));
  Q_Empresa.Name = QStringLiteral("Q_Empresa");
  Q_Empresa.SQL.SetText(
      QStringLiteral("SELECT /*PRG# GIA*/ E.* FROM NORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :codigo_empresa"));

  auto* raiz = static_cast<QVBoxLayout*>(layout());
  auto* corpo = new QVBoxLayout();
  raiz->insertLayout(1, corpo);

  Panel7 = Painel(this, "Panel7");
  auto* identificacao = new QGroupBox(QStringLiteral("Identificação"), Panel7);
  auto* fi = new QFormLayout(identificacao);
  ComboBox_tipo =
      Lista(identificacao, "ComboBox_tipo", {QStringLiteral("1 - Normal"), QStringLiteral("2 - Substitutiva")});
  fi->addRow(QStringLiteral("Tipo"), ComboBox_tipo);
  Panel6 = Painel(identificacao, "Panel6");
  auto* f6 = new QFormLayout(Panel6);
  ComboBox_Motivo =
      Lista(Panel6, "ComboBox_Motivo",
            {QStringLiteral("1 - Normal"), QStringLiteral("2 - Baixa"), QStringLiteral("3 - Paralisação temporária"),
             QStringLiteral("4 - Reativação"), QStringLiteral("5 - Mudança de Domicílio Fiscal"),
             QStringLiteral("6 - Revisão de Estimativa")});
  f6->addRow(QStringLiteral("Motivo"), ComboBox_Motivo);
  fi->addRow(Panel6);
  (new QVBoxLayout(Panel7))->addWidget(identificacao);

  Panel4 = Painel(this, "Panel4");
  auto* retificadora = new QGroupBox(QStringLiteral("Retificadora"), Panel4);
  auto* fr = new QFormLayout(retificadora);
  CB_Justif_Codigo = Lista(retificadora, "CB_Justif_Codigo",
                           {QStringLiteral("1 - Reativação de Atividade de Contribuínte"),
                            QStringLiteral("2 - Início de Atividade após Início do Período"),
                            QStringLiteral("3 - Mudança na Forma de Entrega")});
  CB_Forma_Entr_Subst =
      Lista(retificadora, "CB_Forma_Entr_Subst", {QStringLiteral("1 - Mensal"), QStringLiteral("2 - Anual")});
  CB_Tipo_GIA_Substituida = Lista(retificadora, "CB_Tipo_GIA_Substituida",
                                  {QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")});
  CB_Tipo_GIA_Substituta = Lista(retificadora, "CB_Tipo_GIA_Substituta", {QStringLiteral("1 - Normal")});
  fr->addRow(QStringLiteral("Justif. Código"), CB_Justif_Codigo);
  fr->addRow(QStringLiteral("Forma Entr. Substituida"), CB_Forma_Entr_Subst);
  fr->addRow(QStringLiteral("Tipo GIA Substituida"), CB_Tipo_GIA_Substituida);
  fr->addRow(QStringLiteral("Tipo GIA Substituta"), CB_Tipo_GIA_Substituta);
  auto* mudanca = new QGroupBox(QStringLiteral("Mudança"), retificadora);
  auto* fm = new QFormLayout(mudanca);
  cxSEAnoMudanca = Edit(mudanca, "cxSEAnoMudanca");
  cxSEAnoMudanca->setMaxLength(4);
  cxSEMesMudanca = Mes(mudanca, "cxSEMesMudanca");
  fm->addRow(QStringLiteral("Ano"), cxSEAnoMudanca);
  fm->addRow(QStringLiteral("Mês"), cxSEMesMudanca);
  auto* substituida = new QGroupBox(QStringLiteral("Substituida"), retificadora);
  auto* fs = new QFormLayout(substituida);
  edtAnoSubstituida = Edit(substituida, "edtAnoSubstituida");
  edtAnoSubstituida->setMaxLength(4);
  cxSEMesISubstituida = Mes(substituida, "cxSEMesISubstituida");
  cxSEMesFSubstituida = Mes(substituida, "cxSEMesFSubstituida");
  fs->addRow(QStringLiteral("Ano"), edtAnoSubstituida);
  fs->addRow(QStringLiteral("Mês Inicial"), cxSEMesISubstituida);
  fs->addRow(QStringLiteral("Mês Final"), cxSEMesFSubstituida);
  fr->addRow(mudanca);
  fr->addRow(substituida);
  (new QVBoxLayout(Panel4))->addWidget(retificadora);
  Panel4->hide();

  Panel1 = Painel(this, "Panel1");
  auto* outras = new QGroupBox(QStringLiteral("Outras Informações"), Panel1);
  auto* fo = new QFormLayout(outras);
  ComboBox_Periodicidade =
      Lista(outras, "ComboBox_Periodicidade",
            {QStringLiteral("1 - Mensal"), QStringLiteral("2 - Anual"), QStringLiteral("3 - Semestral")});
  CurrencyEdit_CaixaInicio = Edit(outras, "CurrencyEdit_CaixaInicio");
  CurrencyEdit_CaixaFinal = Edit(outras, "CurrencyEdit_CaixaFinal");
  CurrencyEdit_FuncionariosInicio = Edit(outras, "CurrencyEdit_FuncionariosInicio");
  CurrencyEdit_FuncionariosFinal = Edit(outras, "CurrencyEdit_FuncionariosFinal");
  for (QLineEdit* e : {CurrencyEdit_CaixaInicio, CurrencyEdit_CaixaFinal}) e->setText(QStringLiteral("0,00"));
  for (QLineEdit* e : {CurrencyEdit_FuncionariosInicio, CurrencyEdit_FuncionariosFinal})
    e->setText(QStringLiteral("0"));
  ComboBox_TipoContabilista = Lista(
      outras, "ComboBox_TipoContabilista",
      {QStringLiteral("1 - para Contabilista"), QStringLiteral("2 - Escritório"), QStringLiteral("3 - Individual")});
  fo->addRow(QStringLiteral("Periodicidade"), ComboBox_Periodicidade);
  fo->addRow(QStringLiteral("Caixa Início"), CurrencyEdit_CaixaInicio);
  fo->addRow(QStringLiteral("Caixa Final"), CurrencyEdit_CaixaFinal);
  fo->addRow(QStringLiteral("No. Funcionários Início"), CurrencyEdit_FuncionariosInicio);
  fo->addRow(QStringLiteral("No. Funcionários Final"), CurrencyEdit_FuncionariosFinal);
  fo->addRow(QStringLiteral("Tipo Contabilista"), ComboBox_TipoContabilista);
  auto* periodo = new QGroupBox(QStringLiteral("Movimentação Período"), outras);
  auto* hp = new QHBoxLayout(periodo);
  RadioButton1 = new QRadioButton(QStringLiteral("Sim"), periodo);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(QStringLiteral("Não"), periodo);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  hp->addWidget(RadioButton1);
  hp->addWidget(RadioButton2);
  auto* exercicio = new QGroupBox(QStringLiteral("Movimentação Exercício"), outras);
  auto* he = new QHBoxLayout(exercicio);
  RadioButton3 = new QRadioButton(QStringLiteral("Sim"), exercicio);
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton4 = new QRadioButton(QStringLiteral("Não"), exercicio);
  RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
  he->addWidget(RadioButton3);
  he->addWidget(RadioButton4);
  RadioButton1->setChecked(true);
  RadioButton3->setChecked(true);
  fo->addRow(periodo);
  fo->addRow(exercicio);
  (new QVBoxLayout(Panel1))->addWidget(outras);

  corpo->addWidget(Panel7);
  corpo->addWidget(Panel4);
  corpo->addWidget(Panel1);

  B_Visualiza->hide();
  B_Imprime->setText(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->setToolTip(QStringLiteral("Gerar o arquivo GIA"));

  OnShow = [this](QObject* s) { FormShow(s); };
  B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
  connect(ComboBox_tipo, &QComboBox::currentIndexChanged, this, [this] { ComboBox_tipoChange(ComboBox_tipo); });
  connect(edtAnoSubstituida, &QLineEdit::editingFinished, this, [this] { edtAnoSubstituidaExit(edtAnoSubstituida); });
  connect(cxSEAnoMudanca, &QLineEdit::editingFinished, this, [this] { cxSEAnoMudancaExit(cxSEAnoMudanca); });
}

QString TF_ExportacaoNovaGIA::ufEmpresa() {
  Q_Empresa.Close();
  Q_Empresa.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(v_empresa);
  Q_Empresa.Open();
  return Q_Empresa.IsEmpty() ? QString() : Q_Empresa.FieldByName(QStringLiteral("UF")).AsString();
}

void TF_ExportacaoNovaGIA::FormShow(QObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  edtAnoSubstituida->setText(AnoAtual());
  cxSEAnoMudanca->setText(AnoAtual());
  const int mes = QDate::currentDate().month();
  for (QSpinBox* s : {cxSEMesISubstituida, cxSEMesFSubstituida, cxSEMesMudanca}) s->setValue(mes);
  for (QComboBox* c : {CB_Tipo_GIA_Substituta, CB_Tipo_GIA_Substituida, CB_Forma_Entr_Subst, CB_Justif_Codigo})
    c->setCurrentIndex(0);
  const QString uf = ufEmpresa();
  if (uf != QLatin1String("MS") && uf != QLatin1String("MT")) {
    Panel1->hide();
    Panel7->hide();
    return;
  }
  Panel1->show();
  for (QComboBox* c : {ComboBox_tipo, ComboBox_Motivo, ComboBox_Periodicidade, ComboBox_TipoContabilista})
    c->setCurrentIndex(0);
  if (uf == QLatin1String("MS")) {
    ComboBox_tipo->clear();
    ComboBox_tipo->addItems({QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")});
    ComboBox_tipo->setCurrentIndex(0);
    Panel6->hide();
    Panel1->hide();
  }
  adjustSize();
}

void TF_ExportacaoNovaGIA::ComboBox_tipoChange(QObject*) {
  Panel4->setVisible(Primeiro(ComboBox_tipo) == QLatin1String("3"));
  adjustSize();
}

void TF_ExportacaoNovaGIA::completaAno(QLineEdit* edit) {
  const QString t = edit->text();
  const QString ano = AnoAtual();
  if (t.size() == 2)
    edit->setText(ano.left(2) + t);
  else if (t.size() == 3)
    edit->setText(ano.left(1) + t);
}

void TF_ExportacaoNovaGIA::edtAnoSubstituidaExit(QObject*) { completaAno(edtAnoSubstituida); }
void TF_ExportacaoNovaGIA::cxSEAnoMudancaExit(QObject*) { completaAno(cxSEAnoMudanca); }

void TF_ExportacaoNovaGIA::B_VisualizaClick(QObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  arquivoGerado_ = false;
  if (cxSEMesISubstituida->value() > cxSEMesFSubstituida->value() && ufEmpresa() == QLatin1String("MS")) {
    MessageDlg(QStringLiteral("O mês inicial da GIA substituída não pode ser maior que o mês final."),
               TMsgDlgType::mtWarning, mbOK);
    SetActiveControl(cxSEMesISubstituida);
    Abort();
  }
  const QString uf = ufEmpresa();

  retornos::OpcoesGIA o;
  o.empresa = v_empresa;
  o.dataInicial = v_data_inicial;
  o.dataFinal = v_data_final;
  o.geracao = retornos::RelogioGeracao();
  o.tipo = ComboBox_tipo->currentText();
  o.motivo = ComboBox_Motivo->currentText();
  o.periodicidade = ComboBox_Periodicidade->currentText();
  o.caixaInicio = CurrencyEdit_CaixaInicio->text();
  o.caixaFinal = CurrencyEdit_CaixaFinal->text();
  o.funcionariosInicio = CurrencyEdit_FuncionariosInicio->text();
  o.funcionariosFinal = CurrencyEdit_FuncionariosFinal->text();
  o.tipoContabilista = ComboBox_TipoContabilista->currentText();
  o.movimentacaoPeriodo = RadioButton1->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  o.movimentacaoExercicio = RadioButton3->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  o.tipoSubstituta = CB_Tipo_GIA_Substituta->currentText();
  o.tipoSubstituida = CB_Tipo_GIA_Substituida->currentText();
  o.formaEntrSubst = CB_Forma_Entr_Subst->currentText();
  o.justifCodigo = CB_Justif_Codigo->currentText();
  o.anoSubstituida = edtAnoSubstituida->text();
  o.mesISubstituida = QStringLiteral("%1").arg(cxSEMesISubstituida->value(), 2, 10, QLatin1Char('0'));
  o.mesFSubstituida = QStringLiteral("%1").arg(cxSEMesFSubstituida->value(), 2, 10, QLatin1Char('0'));
  o.anoMudanca = cxSEAnoMudanca->text();
  o.mesMudanca = QStringLiteral("%1").arg(cxSEMesMudanca->value(), 2, 10, QLatin1Char('0'));
  PreparaOpcoes(o);

  // The file is written beside the target and replaces it only when complete; a failed run
  // leaves the old file and shows no success message.
  retornos::ArquivoRetorno arquivo(v_arquivo);
  try {
    if (uf == QLatin1String("MT"))
      retornos::GeraGiaMT(o, arquivo);
    else if (uf == QLatin1String("MS"))
      retornos::GeraGiaMS(o, arquivo);
    else
      retornos::GeraGiaSP(o, arquivo);
    arquivo.Commit();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("Erro na geração do arquivo!!!\r\r") + ExceptionMessage(e));
  }
  arquivoGerado_ = true;
  MessageDlg(QStringLiteral("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
}

namespace retornos {

std::function<QDateTime()> RelogioGeracao = [] { return DataServidor(); };

}  // namespace retornos

namespace {
const exportadores::Registro registroGIA(QStringLiteral("GIA"), [](const exportadores::Pedido& p) {
  return retornos::ExecutaGIA<TF_ExportacaoNovaGIA>(p, F_ExportacaoNovaGIA, nullptr);
});
}  // namespace
