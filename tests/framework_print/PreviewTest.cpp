#include "../common/LibraryFixture.h"
#include "DBGrid.h"
#include "Dialogs.h"
#include "QueryDataSource.h"
#include "ReportPreview.h"
#include "TestSupport.h"
#include "U_Listagem5.h"
#include "U_Preview.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

class PreviewTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    fresh->load("fixtures/empresas.sql");
    sync();
    fresh->exec("create table public.nota (numero integer, emitente varchar(60), valor numeric(12,2))");
    fresh->exec("insert into public.nota select n, 'Emitente ' || n, n * 10.5 from generate_series(1, 150) n");
    q.SQL.SetText("select numero, emitente, valor from public.nota order by numero");
    q.Open();
    dados = new TQueryDataSource(&q);
    grade = new TDBGrid(nullptr, "cxGrid1");
    grade->SetDataSource(dados);
    grade->SetColumns({{"NUMERO", "Número", 80}, {"EMITENTE", "Emitente", 300}, {"VALOR", "Valor", 120}});
    Dialogs().Clear();
  }
  void TearDown() override {
    delete grade;
    delete dados;
    q.Close();
    Application().FreeOwnedForms();
    LibraryTest::TearDown();
  }
  void tecla(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
  }
  db::TQuery q;
  TQueryDataSource* dados = nullptr;
  TDBGrid* grade = nullptr;
};

}  // namespace

TEST_F(PreviewTest, NavigatesThePagesOfAListing) {
  TF_Listagem5 listagem;
  listagem.QRLabel1->Caption = "Relação de Notas";
  listagem.CriaRelatorio(grade);
  ASSERT_GE(listagem.PageCount(), 3);
  const int paginas = listagem.PageCount();

  bool mostrado = false;
  Application().QueueModalAction([&](TForm* f) {
    auto* p = qobject_cast<TF_Preview*>(f);
    ASSERT_TRUE(p);
    mostrado = true;
    EXPECT_EQ(p, F_Preview);
    EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p->AdrockComboBox1->currentText(), "Largura da Página");
    EXPECT_EQ(p->ppViewer1->PageNo(), 1);
    EXPECT_EQ(p->L_Status->text(), QString("Página 1 de %1").arg(paginas));
    p->SpeedButton6->click();  // last
    EXPECT_EQ(p->ppViewer1->PageNo(), paginas);
    EXPECT_EQ(p->NumEdit1->text(), QString::number(paginas));
    p->SpeedButton4->click();  // prior
    EXPECT_EQ(p->ppViewer1->PageNo(), paginas - 1);
    p->SpeedButton3->click();  // first
    EXPECT_EQ(p->ppViewer1->PageNo(), 1);
    p->SpeedButton5->click();  // next
    EXPECT_EQ(p->NumEdit1->text(), "2");
    EXPECT_EQ(p->L_Status->text(), QString("Página 2 de %1").arg(paginas));
    {  // the page field shows thousands separated
      p->NumEdit1->SetValue(1234.0);
      EXPECT_EQ(p->NumEdit1->DisplayText(), "1.234");
      p->NumEdit1->SetValue(2.0);
    }

    // The page field: entering it lays the report out once; Enter goes to the typed page.
    p->Irparapgina1->trigger();
    p->NumEdit1Enter(p->NumEdit1);
    EXPECT_TRUE(p->Gerado());
    p->NumEdit1->setText("3");
    tecla(p->NumEdit1, Qt::Key_Return);
    EXPECT_EQ(p->ppViewer1->PageNo(), 3);
    tecla(p->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p->ppViewer1->PageNo(), 1);
    tecla(p->NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p->ppViewer1->PageNo(), paginas);

    // Page Up at the top of the first page stays there and scrolls to its bottom.
    p->AdrockComboBox1->setCurrentText("150%");
    p->SpeedButton3->click();
    QScrollBar* v = p->ppViewer1->verticalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    v->setValue(0);
    tecla(p->NumEdit1, Qt::Key_PageUp);
    EXPECT_EQ(p->ppViewer1->PageNo(), 1);
    EXPECT_EQ(v->value(), v->maximum());
    // Page Down at the bottom goes to the next page, at its top.
    tecla(p->NumEdit1, Qt::Key_PageDown);
    EXPECT_EQ(p->ppViewer1->PageNo(), 2);
    EXPECT_EQ(v->value(), 0);

    // "Tamanho Normal" and "100%" give the same zoom.
    p->AdrockComboBox1->setCurrentText("Tamanho Normal");
    const qreal normal = p->ppViewer1->CurrentDpi();
    p->AdrockComboBox1->setCurrentText("100%");
    EXPECT_EQ(p->ppViewer1->CurrentDpi(), normal);
    p->AdrockComboBox1->setCurrentText("Página Inteira");
    EXPECT_EQ(p->ppViewer1->Zoom(), ReportPreview::WholePage);

    p->Sair1->trigger();  // Esc closes
  });
  listagem.Preview();
  EXPECT_TRUE(mostrado);
  EXPECT_EQ(F_Preview, nullptr);
  EXPECT_TRUE(Application().UnexpectedModalForms().isEmpty());
}

TEST_F(PreviewTest, ListingPrintedToPdfShowsItsTexts) {
  TF_Listagem5 listagem;
  listagem.QRLabel1->Caption = "Relação de Notas";
  listagem.PrintedAt = QDateTime(QDate(2026, 12, 17), QTime(9, 15, 0));
  listagem.CriaRelatorio(grade);
  EXPECT_EQ(listagem.Orientation, QPageLayout::Portrait);
  EXPECT_FALSE(listagem.QRShape2->Visible);
  EXPECT_FALSE(listagem.ShapeRodape->Visible);
  const QString pdf = PastaArtefatos() + "/listagem.pdf";
  listagem.PrintToPdf(pdf);
  const QString primeira = TextoPdf(pdf, 1);
  for (const char* texto : {"Relação de Notas", "Número", "Emitente", "Valor", "Emitente 1 ", "10,5",
                            "NORVA - Sistemas Corporativos", "Emissão:", "17/12/2026 09:15:00", "Página:"})
    EXPECT_TRUE(primeira.contains(QString::fromUtf8(texto))) << texto;
  const QString ultima = TextoPdf(pdf, listagem.PageCount());
  EXPECT_TRUE(ultima.contains("Emitente 150")) << ultima.toStdString();
  EXPECT_TRUE(ultima.contains("1575")) << ultima.toStdString();
}

TEST_F(PreviewTest, AWideGridTurnsTheListingAndDropsWhatDoesNotFit) {
  grade->SetColumns({{"NUMERO", "Número", 300},
                     {"EMITENTE", "Emitente", 300},
                     {"VALOR", "Valor", 300},
                     {"EMITENTE", "De novo", 300},
                     {"NUMERO", "Outra vez", 300}});
  TF_Listagem5 listagem;
  const qreal emissao = listagem.QRLabel5->Rect.left();
  listagem.CriaRelatorio(grade);
  EXPECT_EQ(listagem.Orientation, QPageLayout::Landscape);
  EXPECT_NEAR(listagem.QRLabel5->Rect.left() - emissao, PixelsEmMm(328), 0.01);
  ASSERT_EQ(listagem.ColumnHeaderBand1.Elements.size(), 3u);
  ASSERT_EQ(listagem.DetailBand1.Elements.size(), 3u);
  EXPECT_EQ(static_cast<ReportLabel*>(listagem.ColumnHeaderBand1.Elements[2].get())->Caption, "Valor");
  EXPECT_NEAR(listagem.ColumnHeaderBand1.Elements[1]->Rect.left(), PixelsEmMm(311), 0.01);
  EXPECT_TRUE(listagem.ColumnHeaderBand1.Elements[0]->Font.bold());
  // Numbers to the right, texts to the left.
  EXPECT_TRUE(listagem.DetailBand1.Elements[0]->Alignment & Qt::AlignRight);
  EXPECT_TRUE(listagem.DetailBand1.Elements[1]->Alignment & Qt::AlignLeft);
  const QString pdf = PastaArtefatos() + "/larga.pdf";
  listagem.PrintToPdf(pdf);
  const QString texto = TextoPdf(pdf, 1);
  EXPECT_TRUE(texto.contains("Valor"));
  EXPECT_FALSE(texto.contains("De novo"));
}

TEST_F(PreviewTest, PrintingFromThePreviewFollowsTheReportsDialogSetting) {
  TF_Listagem5 listagem;
  listagem.CriaRelatorio(grade);
  Application().QueueModalAction([&](TForm* f) {
    auto* p = static_cast<TF_Preview*>(f);
    Dialogs().QueueAnswer(mrCancel);
    p->Imprime1->trigger();
    ASSERT_EQ(Dialogs().Shown().size(), 1);
    EXPECT_EQ(Dialogs().Shown()[0].kind, ShownDialog::Print);
    p->B_Sair->click();
  });
  listagem.Preview();
  EXPECT_EQ(Dialogs().PendingAnswers(), 0);
}

TEST_F(PreviewTest, TheCompanyLogoIsLoadedOncePerReport) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  logo.save(&buffer, "PNG");
  fresh->exec(QString("update norva_fis.empresa set logotipo = decode('%1', 'hex') where codigo_empresa = 1")
                  .arg(QString::fromLatin1(png.toHex())));

  // No current company: the load fails once and is not tried again.
  TF_Relatorio_Default5 semEmpresa;
  semEmpresa.PageCount();
  EXPECT_EQ(semEmpresa.QRImage1Tag, 1);
  DataModule_Library->SetEmpresa(1);
  semEmpresa.Prepare();
  EXPECT_TRUE(semEmpresa.QRImage1->Picture.isNull());

  TF_Relatorio_Default5 relatorio;
  relatorio.PageCount();
  EXPECT_EQ(relatorio.QRImage1->Picture.size(), QSize(40, 20));
  EXPECT_EQ(relatorio.QRImage1->Picture.pixelColor(0, 0), QColor(Qt::red));
  fresh->exec("update norva_fis.empresa set logotipo = null");
  relatorio.Prepare();
  EXPECT_FALSE(relatorio.QRImage1->Picture.isNull());

  // A disabled logo is never loaded.
  TF_Relatorio_Default5 semLogo;
  semLogo.QRImage1->Visible = false;
  semLogo.PageCount();
  EXPECT_EQ(semLogo.QRImage1Tag, 0);
}
