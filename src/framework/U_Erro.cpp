#include "U_Erro.h"

#include "U_InconsistenciaContabilizacao.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
#include "Database.h"
#include "Dialogs.h"
#include "Query.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

TF_Erro* F_Erro = nullptr;

namespace {
const QString kBase = QStringLiteral("Data_Base");

void executa(const QString& sql) {
  db::TQuery q(kBase);
  q.SQL.SetText(sql);
  q.ExecSQL();
}
}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("F_Erro"));
  SetCaption(QStringLiteral("Mensagem"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(420, 200);
  KeyPreview = true;

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAutoFillBackground(true);
  Image1->setFrameShape(QFrame::Box);
  QPalette pal = Image1->palette();
  pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFA));
  Image1->setPalette(pal);

  Image2 = new QLabel(Image1);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  Image2->setAlignment(Qt::AlignTop);

  Memo1 = new QPlainTextEdit(Image1);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);

  SpeedButton1 = new TSpeedButton(Image1, QStringLiteral("SpeedButton1"), QStringLiteral("&OK"));
  SpeedButton1->setMinimumSize(75, 26);
  SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1 = new TMenuItem(PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"),
                                          QStringLiteral("Copiar informações técnicas"));
  Copiarinformaestcnicas1->OnClick = [this](QObject* s) { Copiarinformaestcnicas1Click(s); };
  Fechar1 =
      new TMenuItem(PopupMenu1, QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
  Fechar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Image1);
  auto* inner = new QVBoxLayout(Image1);
  auto* row = new QHBoxLayout();
  row->addWidget(Image2);
  row->addWidget(Memo1, 1);
  inner->addLayout(row, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(SpeedButton1);
  buttons->addStretch(1);
  inner->addLayout(buttons);

  // Enter is the shortcut of Fechar1, the menu of the message.
  OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      Key = 0;
      Fechar1->Click();
    }
  };
}

void TF_Erro::SpeedButton1Click(QObject*) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
  const QString texto = QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                                    QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
                            .join(QStringLiteral("\r\n"));
  QApplication::clipboard()->setText(texto);
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
  const QString mensagem = ExceptionMessage(E);
  if (mensagem.contains(QStringLiteral("CTB_ONLINE"))) {
    // An error of the online accounting: the list of its inconsistencies instead of the message.
    try {
      ProcessaInconsistenciaContabil();
    } catch (const std::exception& e) {
      Dialogs().Message(ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
    }
    return;
  }
  sMensagemTecnica = mensagem;
  if (auto* erroBanco = dynamic_cast<const db::EDatabaseError*>(&E)) {
    if (!erroBanco->sqlState().isEmpty()) sMensagemTecnica += QStringLiteral("\r\nSQLSTATE: ") + erroBanco->sqlState();
    if (!erroBanco->statement().isEmpty()) sMensagemTecnica += QStringLiteral("\r\n") + erroBanco->statement();
  }
  QString texto;
  try {
    db::TQuery q(kBase);
    q.SQL.SetText(QStringLiteral("select norva_pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.ParamByName(QStringLiteral("1")).SetAsString(mensagem);
    q.Open();
    texto = q.FieldByName(QStringLiteral("mensagem")).AsString();
  } catch (const std::exception&) {
    // The database cannot answer (connection gone, transaction aborted): the raw message.
    texto = mensagem;
  }
  if (InModalLoop()) {
    // An error while the dialog is up: shown on its own.
    Dialogs().Message(texto, TMsgDlgType::mtError, mbOK);
    return;
  }
  Memo1->setPlainText(texto);
  ShowModal();
}

void TF_Erro::ProcessaInconsistenciaContabil() {
  executa(QStringLiteral("CALL /*PRG# U_Erro*/ norva_fis_pkg_inconsistencia_contabil.grava_inconsistencia()"));
  auto limpa = [] {
    db::TDatabase* base = db::TDatabase::find(kBase);
    const bool propria = base && !base->InTransaction();
    if (propria) base->StartTransaction();
    try {
      executa(QStringLiteral("CALL /*PRG# U_Erro*/ norva_fis_pkg_inconsistencia_contabil.zera_inconsistencia()"));
      executa(QStringLiteral("DELETE /*PRG# U_Erro*/ FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
      if (propria) base->Commit();
    } catch (...) {
      if (propria && base->InTransaction()) base->Rollback();
      throw;
    }
  };
  try {
    // Into the global before its creation handler runs, so a failing open still frees it.
    F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia(nullptr);
    Application().Own(F_ProcessarContabilizacaoInconsistencia);
    F_ProcessarContabilizacaoInconsistencia->DoCreate();
    F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.Close();
    F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.Open();
    if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.IsEmpty())
      F_ProcessarContabilizacaoInconsistencia->ShowModal();
  } catch (...) {
    LiberaInconsistenciaContabil();
    limpa();
    throw;
  }
  LiberaInconsistenciaContabil();
  limpa();
}

// ---- the library's dialogs

namespace {
// Creates a dialog into its global; the global forgets it when the application frees it.
template <class F>
void cria(F*& global) {
  if (global) return;
  F* form = TForm::Create<F>(nullptr);
  global = form;
  QObject::connect(form, &QObject::destroyed, [&global, form] {
    if (global == form) global = nullptr;
  });
}

template <class F>
void libera(F*& global) {
  F* form = global;
  global = nullptr;
  if (form) form->Free();
}
}  // namespace

void CriaDialogosBiblioteca() {
  cria(F_PesquisaGlobal);
  cria(F_PesquisaGlobal2);
  cria(F_PesquisaGlobal5);
  cria(F_PesquisaGlobal5Report);
  cria(F_Erro);
}

void LiberaDialogosBiblioteca() {
  libera(F_PesquisaGlobal);
  libera(F_PesquisaGlobal2);
  libera(F_PesquisaGlobal5);
  libera(F_Erro);
  // The handler names the dialog just freed.
  Application().SetOnException({});
}

void InstalaTratadorExcecoes() {
  Application().SetOnException([](QObject* Sender, const std::exception& E) {
    if (F_Erro)
      F_Erro->Translate(Sender, E);
    else
      Dialogs().Message(ExceptionMessage(E), TMsgDlgType::mtError, mbOK);
  });
}
