#include "U_Preview.h"

#include "C_Print_Form5.h"

#include "Report.h"
#include "ReportPreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

TF_Preview* F_Preview = nullptr;

void MostraPreview(Report* Report) {
  F_Preview = TForm::Create<TF_Preview>(nullptr);
  LiberaAoSair<TF_Preview> libera(F_Preview);
  F_Preview->Execute(Report);
}

TF_Preview::TF_Preview(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("F_Preview"));
  SetCaption(QStringLiteral("Visualização"));
  setWindowFlags(Qt::Window);

  auto* raiz = new RaizComBarra(this);
  ToolBar1 = CriaBarraFerramentas(this);
  ToolBar1->setFixedHeight(50);
  auto* barra = static_cast<QHBoxLayout*>(ToolBar1->layout());
  B_Sair = BotaoBarra(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
  B_Imprime = BotaoBarra(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                         QStringLiteral("Imprimir o relatório"));
  barra->addSpacing(12);
  barra->addWidget(new QLabel(QStringLiteral("Paginação"), ToolBar1));
  barra->addSpacing(4);
  SpeedButton3 =
      BotaoBarra(ToolBar1, QStringLiteral("SpeedButton3"), QStringLiteral("|<"), QStringLiteral("Primeira página"), 26);
  SpeedButton4 =
      BotaoBarra(ToolBar1, QStringLiteral("SpeedButton4"), QStringLiteral("<"), QStringLiteral("Página anterior"), 26);
  NumEdit1 = new TNumEdit(ToolBar1, QStringLiteral("NumEdit1"));
  NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
  NumEdit1->SetDecimals(0);
  NumEdit1->SetAlignment(Qt::AlignCenter);
  NumEdit1->setFixedWidth(60);
  barra->addWidget(NumEdit1);
  SpeedButton5 =
      BotaoBarra(ToolBar1, QStringLiteral("SpeedButton5"), QStringLiteral(">"), QStringLiteral("Próxima página"), 26);
  SpeedButton6 =
      BotaoBarra(ToolBar1, QStringLiteral("SpeedButton6"), QStringLiteral(">|"), QStringLiteral("Última página"), 26);
  barra->addSpacing(12);
  barra->addWidget(new QLabel(QStringLiteral("Zoom"), ToolBar1));
  barra->addSpacing(4);
  AdrockComboBox1 = new QComboBox(ToolBar1);
  AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
  AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
  AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                             QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                             QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                             QStringLiteral("150%")});
  barra->addWidget(AdrockComboBox1);
  barra->addStretch(1);

  ppViewer1 = new ReportPreview(this, QStringLiteral("ppViewer1"));
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* rodape = new QHBoxLayout(Panel1);
  rodape->setContentsMargins(0, 0, 0, 0);
  L_Status = new QLabel(QStringLiteral("..."), Panel1);
  L_Status->setObjectName(QStringLiteral("L_Status"));
  rodape->addWidget(L_Status);
  raiz->addWidget(ToolBar1);
  raiz->addWidget(ppViewer1, 1);
  raiz->addWidget(Panel1);

  setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Imprime1 =
      new TMenuItem(this, QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
  Irparapgina1 = new TMenuItem(this, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                               QKeySequence(Qt::CTRL | Qt::Key_G));
  Zoom1 = new TMenuItem(this, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  Sair1 = new TMenuItem(this, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
  PopupMenu1->addAction(Imprime1);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(Irparapgina1);
  PopupMenu1->addAction(Zoom1);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(Sair1);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

  OnShow = [this](QObject* s) { FormShow(s); };
  B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
  B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
  SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
  SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
  Imprime1->OnClick = [this](QObject* s) { Imprime1Click(s); };
  Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
  Irparapgina1->OnClick = [this](QObject* s) { Irparapgina1Click(s); };
  Zoom1->OnClick = [this](QObject* s) { Zoom1Click(s); };
  connect(ppViewer1, &ReportPreview::PageChanged, this,
          [this] { Guarded(ppViewer1, [&] { ppViewer1PageChange(ppViewer1); }); });
  connect(ppViewer1, &ReportPreview::StatusChanged, this,
          [this] { Guarded(ppViewer1, [&] { ppViewer1StatusChange(ppViewer1); }); });
  connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
          [this] { Guarded(AdrockComboBox1, [&] { AdrockComboBox1Change(AdrockComboBox1); }); });
  NumEdit1->installEventFilter(this);
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NumEdit1) {
    if (event->type() == QEvent::FocusIn) Guarded(NumEdit1, [&] { NumEdit1Enter(NumEdit1); });
    if (event->type() == QEvent::FocusOut) Guarded(NumEdit1, [&] { NumEdit1Exit(NumEdit1); });
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      int key = k->key();
      Guarded(NumEdit1, [&] { NumEdit1KeyDown(NumEdit1, key, k->modifiers()); });
    }
  }
  return TForm::eventFilter(watched, event);
}

void TF_Preview::Execute(Report* Report) {
  ppViewer1->SetReport(Report);
  setWindowState(windowState() | Qt::WindowMaximized);
  ShowModal();
}

void TF_Preview::FormShow(QObject*) {
  Executed = false;
  AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->First(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->Prior(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->Next(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->Last(); }

void TF_Preview::B_ImprimeClick(QObject*) {
  Report* r = ppViewer1->GetReport();
  ppViewer1->Print(r ? r->ShowPrintDialog : true);
}

void TF_Preview::B_SairClick(QObject*) { Close(); }

void TF_Preview::Irparapgina1Click(QObject*) { SetActiveControl(NumEdit1); }
void TF_Preview::Zoom1Click(QObject*) { SetActiveControl(AdrockComboBox1); }

void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->SetValue(double(ppViewer1->PageNo())); }
void TF_Preview::ppViewer1StatusChange(QObject*) { L_Status->setText(ppViewer1->StatusText()); }

// The first use of the page field in a showing lays the whole report out, so that every page
// exists for a direct jump.
void TF_Preview::NumEdit1Enter(QObject*) {
  if (Executed) return;
  if (Report* r = ppViewer1->GetReport()) r->PageCount();
  Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*) {
  // the value as text, then as a page number
  bool ok = false;
  const int pagina = TNumEdit::FixedText(NumEdit1->DecimalValue(), 0).toInt(&ok);
  if (ok) ppViewer1->GoToPage(pagina);
}

void TF_Preview::NumEdit1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
  QScrollBar* v = ppViewer1->verticalScrollBar();
  QScrollBar* h = ppViewer1->horizontalScrollBar();
  const bool soCtrl = (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      NumEdit1Exit(NumEdit1);
      break;
    case Qt::Key_PageUp:
      if (v->value() == 0) {
        if (ppViewer1->PageNo() > 1) ppViewer1->Prior();
        v->setValue(v->maximum());
      } else {
        v->setValue(v->value() - 10 * v->singleStep());
      }
      break;
    case Qt::Key_PageDown:
      if (v->value() == v->maximum()) {
        if (ppViewer1->PageNo() < ppViewer1->PageCount()) ppViewer1->Next();
        v->setValue(0);
      } else {
        v->setValue(v->value() + 10 * v->singleStep());
      }
      break;
    case Qt::Key_Home:
      if (soCtrl)
        ppViewer1->First();
      else
        v->setValue(0);
      break;
    case Qt::Key_End:
      if (soCtrl)
        ppViewer1->Last();
      else
        v->setValue(v->maximum());
      break;
    case Qt::Key_Left:
      h->setValue(h->value() - h->singleStep());
      break;
    case Qt::Key_Right:
      h->setValue(h->value() + h->singleStep());
      break;
    case Qt::Key_Up:
      v->setValue(v->value() - v->singleStep());
      break;
    case Qt::Key_Down:
      v->setValue(v->value() + v->singleStep());
      break;
    default:
      break;
  }
}

void TF_Preview::AdrockComboBox1Change(QObject*) {
  const QString item = AdrockComboBox1->currentText();
  if (item == QStringLiteral("Largura da Página"))
    ppViewer1->SetZoomMode(ReportPreview::PageWidth);
  else if (item == QStringLiteral("Página Inteira"))
    ppViewer1->SetZoomMode(ReportPreview::WholePage);
  else if (item == QLatin1String("Tamanho Normal"))
    ppViewer1->SetZoomPercent(100);
  else if (item.endsWith(u'%'))
    ppViewer1->SetZoomPercent(item.chopped(1).toInt());
  SetActiveControl(NumEdit1);
}
