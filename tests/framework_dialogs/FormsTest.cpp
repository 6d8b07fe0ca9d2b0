#include "C_Consult_Form5.h"
#include "DBGrid.h"
#include "QueryDataSource.h"
#include "DialogsFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using FormsTest = DialogsTest;

class Consulta : public TF_Consult_Form5 {
 public:
  explicit Consulta(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName("F_Consulta");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Memo1 = new QPlainTextEdit(this);
    Grid = new TDBGrid(this, "Grid");
    fonte = new TQueryDataSource(&Q, this);
    Grid->SetDataSource(fonte);
    Grid->OnTitleClick = [this](TDBGrid* g, int c) { CliqueTitulo(g, c); };
    ClientLayout()->addWidget(Edit1);
    ClientLayout()->addWidget(Memo1);
    ClientLayout()->addWidget(Grid);
  }
  QLineEdit* Edit1;
  QPlainTextEdit* Memo1;
  TDBGrid* Grid;
  db::TQuery Q;
  TQueryDataSource* fonte;
};

TEST_F(FormsTest, ConsultFormSortsByTitleAndKeysMoveOrClose) {
  auto* f = TForm::Create<Consulta>(nullptr);
  EXPECT_EQ(f->B_Sair->toolTip(), "Fechar a janela");
  EXPECT_EQ(f->B_Localiza->text(), "&Localizar");
  EXPECT_TRUE(f->PrintDialog1.AllowPageNumbers);
  f->Q.SQL.SetText("select codigo_empresa, razao_social from norva_fis.empresa");
  f->Q.Open();
  f->Grid->ClickTitle(1);
  const QString uma = f->Q.SQL.Text();
  EXPECT_EQ(uma,
            "select codigo_empresa, razao_social from norva_fis.empresa\r\n/* Clausula WHERE */\r\n"
            "/* Clausula ORDER BY */\r\nORDER BY \"razao_social\"");
  f->Grid->ClickTitle(1);
  EXPECT_EQ(f->Q.SQL.Text(), uma);
  EXPECT_EQ(f->Q.Fields(1).AsString(), "Comercial Paulista de Alimentos Ltda");
  f->Grid->ClickTitle(0);
  EXPECT_EQ(f->Q.SQL.Text().count("/* Clausula WHERE */"), 1);
  EXPECT_TRUE(f->Q.SQL.Text().endsWith("ORDER BY \"codigo_empresa\""));

  Application().QueueModalAction([f](TForm*) {
    ativa(f);
    f->Edit1->setFocus();
    tecla(f->Edit1, Qt::Key_Return);  // Enter moves on
    EXPECT_TRUE(f->Memo1->hasFocus());
    tecla(f->Memo1, Qt::Key_Return);  // and breaks the line in a memo
    EXPECT_EQ(f->Memo1->toPlainText(), "\n");
    f->Grid->setFocus();
    f->Grid->SetSelectedIndex(1);
    tecla(f->Grid, Qt::Key_Return);  // after the last column the first
    EXPECT_EQ(f->Grid->SelectedIndex(), 0);
    tecla(f->Grid, Qt::Key_Escape);
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  f->Free();
}

}  // namespace
