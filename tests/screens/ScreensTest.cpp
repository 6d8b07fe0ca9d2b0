// Renders each screen of the module offscreen on the demo database into
// build/screens/<name>.png. A new screen joins by adding one row to kScreens.
#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "LibraryFixture.h"
#include "C_Consult_Form5.h"
#include "C_Print_Form5.h"
#include "U_ApuracaoIcmsIPIDetalheBlocoK.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_Erro.h"
#include "U_FiltroGlobal2.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace {

struct Screen {
  const char* name;
  // Creates the screen ready to be looked at (queries open); the caller frees it.
  std::function<TForm*()> create;
  QSize size{1000, 600};
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

TForm* listaApuracao() {
  auto* f = TForm::Create<TF_ApuracaoIcmsIPI>(nullptr);
  f->Show();
  return f;
}

template <class F>
TForm* plain() {
  return TForm::Create<F>(nullptr);
}

TForm* erro() {
  auto* f = TForm::Create<TF_Erro>(nullptr);
  f->Memo1->setPlainText(QStringLiteral("Registro já cadastrado!"));
  return f;
}

const Screen kScreens[] = {
    {"F_Erro", erro, {520, 260}},
    {"F_Print_Form5", plain<TF_Print_Form5>, {600, 200}},
    {"F_Preview", plain<TF_Preview>, {800, 600}},
    {"F_RelatorioExportar", plain<TF_RelatorioExportar>, {500, 200}},
    {"F_FiltroGlobal2", plain<TF_FiltroGlobal2>, {700, 400}},
    {"F_Single_Form5", plain<TF_Single_Form5>, {500, 300}},
    {"F_Consult_Form5", plain<TF_Consult_Form5>, {600, 400}},
    {"F_EntryGrid5", [] { return static_cast<TForm*>(TForm::Create<TF_EntryGrid5>(nullptr)); }, {700, 300}},
    {"F_DetailGrid5", [] { return static_cast<TForm*>(TForm::Create<TF_DetailGrid5>(nullptr)); }, {500, 250}},
    {"F_ApuracaoIcmsIPI", listaApuracao},
    {"F_ApuracaoIcmsIPIDetalheBlocoK", plain<TF_ApuracaoIcmsIPIDetalheBlocoK>, {720, 560}},
};

}  // namespace

class ScreensTest : public LibraryTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    contents = testdb::Contents::Demo;  // the screens as a user sees them, for looking at
    LibraryTest::SetUp();
    sync();
  }
};

TEST_P(ScreensTest, RendersToPng) {
  const Screen& s = GetParam();
  TForm* form = s.create();
  ASSERT_NE(form, nullptr);
  form->show();
  form->setWindowState(Qt::WindowNoState);
  form->resize(s.size);
  Application().ProcessMessages();
  const QImage image = form->grab().toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), s.size);
  // something is drawn: not a single colour
  const QRgb first = image.pixel(0, 0);
  bool varied = false;
  for (int y = 0; y < image.height() && !varied; y += 3)
    for (int x = 0; x < image.width() && !varied; x += 3) varied = image.pixel(x, y) != first;
  EXPECT_TRUE(varied);
  QDir().mkpath(QStringLiteral(TAVRE_SCREENS_DIR));
  const QString path = QStringLiteral(TAVRE_SCREENS_DIR "/%1.png").arg(QString::fromLatin1(s.name));
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  if (form == F_ApuracaoIcmsIPI) F_ApuracaoIcmsIPI = nullptr;
  form->Free();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });
