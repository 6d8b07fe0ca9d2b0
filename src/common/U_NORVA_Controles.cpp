// The shared routines that work on controls: grid export, enabling controls, changed rows.
#include "ControlRules.h"
#include "DBGrid.h"
#include "Dialogs.h"
#include "U_NORVA.h"
#include "Workbook.h"

#include <QFileInfo>

void EscolheArquivoExportacao(QString& NomeArquivo) {
  TSaveDialog dialogo;
  dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
  dialogo.Title = QStringLiteral("Exportar dados do grid");
  dialogo.DefaultExt = QStringLiteral("Null");
  dialogo.FileName = NomeArquivo;
  if (!dialogo.Execute()) {
    NomeArquivo.clear();
    return;
  }
  if (QFileInfo::exists(dialogo.FileName) && MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                                                        TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
    NomeArquivo.clear();
    return;
  }
  NomeArquivo = QFileInfo(dialogo.FileName).absoluteFilePath();
}

void ExportaGrid(TDBGrid* Grid) {
  QString arquivo;
  EscolheArquivoExportacao(arquivo);
  if (arquivo.isEmpty()) return;
  const QString extensao = QStringLiteral(".") + QFileInfo(arquivo).suffix().toUpper();
  if (extensao != QLatin1String(".XLS") && extensao != QLatin1String(".XLSX"))
    throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
  const Workbook livro = WorkbookFromGrid(*Grid, QStringLiteral("Planilha1"));
  if (extensao == QLatin1String(".XLS"))
    livro.SaveXls(arquivo);
  else
    livro.SaveXlsx(arquivo);
  MessageDlg(QStringLiteral("Exportação do grid concluída."), TMsgDlgType::mtInformation, mbOK);
}

void HabilitaControles(QWidget* Container, bool Habilita) { SetControlsEnabled(Container, Habilita); }

bool RegistroAlterado(db::TQuery* Query) {
  if (!Query || !Query->Active() || (Query->IsEmpty() && Query->State() != db::TDataSetState::dsInsert)) return false;
  for (int i = 0; i < Query->FieldCount(); ++i) {
    db::TField& campo = Query->Fields(i);
    if (campo.IsBlob()) {
      if (campo.Modified()) return true;
    } else if (Query->State() == db::TDataSetState::dsEdit) {
      if (campo.Value().toString() != campo.OldValue().toString()) return true;
    } else if (Query->State() == db::TDataSetState::dsInsert) {
      if (!campo.IsNull()) return true;
    }
  }
  return false;
}
