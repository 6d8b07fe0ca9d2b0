#include "U_ApuracaoICMSInserirInfoAdicional.h"

#include "Dialogs.h"
#include "U_ApuracaoICMSInserirCadHistorico.h"

#include <QFormLayout>

TF_ApuracaoICMSInserirInfoAdicional* F_ApuracaoICMSInserirInfoAdicional = nullptr;

TF_ApuracaoICMSInserirInfoAdicional::TF_ApuracaoICMSInserirInfoAdicional(QWidget* owner) : TF_DetailGrid5(owner) {
  setObjectName(QStringLiteral("F_ApuracaoICMSInserirInfoAdicional"));
  SetCaption(QStringLiteral("Detalhes Informações Adicionais"));
  resize(600, 360);
  Editor = qobject_cast<TF_ApuracaoICMSInserirCadHistorico*>(owner);
  DataSource* ds = Editor ? Editor->DS_Adicional : nullptr;
  auto* f = new QFormLayout();
  ClientLayout->addLayout(f);
  auto edit = [&](const char* nome, const char* campo, const char* rotulo) {
    auto* e = new TDBEdit(Client, QString::fromLatin1(nome));
    e->SetDataSource(ds);
    e->SetDataField(QString::fromLatin1(campo));
    f->addRow(QString::fromUtf8(rotulo), e);
    return e;
  };
  DBEDocumentoArrecadacao = edit("DBEDocumentoArrecadacao", "DOCUMENTO_ARRECADACAO", "Documento Arrecadação");
  DBENumeroProcesso = edit("DBENumeroProcesso", "NUMERO_PROCESSO", "Número Processo");
  DBCOrigemProcesso = new TDBComboBox(Client, QStringLiteral("DBCOrigemProcesso"));
  DBCOrigemProcesso->SetItems({QStringLiteral("0 - Sefaz"), QStringLiteral("1 - Justiça Federal"),
                               QStringLiteral("2 - Justiça Estadual"), QStringLiteral("9 - Outros")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")});
  DBCOrigemProcesso->SetDataSource(ds);
  DBCOrigemProcesso->SetDataField(QStringLiteral("ORIGEM_PROCESSO"));
  f->addRow(QStringLiteral("Origem Processo"), DBCOrigemProcesso);
  DBMDescricao = new TDBMemo(Client, QStringLiteral("DBMDescricao"));
  DBMDescricao->SetDataSource(ds);
  DBMDescricao->SetDataField(QStringLiteral("DESCRICAO"));
  DBMDescricao->setToolTip(QStringLiteral("Descrição resumida do processo que embasou o lançamento"));
  f->addRow(QStringLiteral("Descrição"), DBMDescricao);
  DBMDescricaoComplementar = new TDBMemo(Client, QStringLiteral("DBMDescricaoComplementar"));
  DBMDescricaoComplementar->SetDataSource(ds);
  DBMDescricaoComplementar->SetDataField(QStringLiteral("DESCRICAO_COMPLEMENTAR"));
  f->addRow(QStringLiteral("Descrição Complementar"), DBMDescricaoComplementar);
  FirstTabField = DBEDocumentoArrecadacao;
}

void TF_ApuracaoICMSInserirInfoAdicional::B_GravaClick(QObject* Sender) {
  ExecutaOnExit();
  db::TQuery& q = *MainTable;
  if (q.FieldByName(QStringLiteral("DOCUMENTO_ARRECADACAO")).AsString().trimmed().isEmpty() &&
      q.FieldByName(QStringLiteral("NUMERO_PROCESSO")).AsString().trimmed().isEmpty()) {
    MessageDlg(QStringLiteral(
                   "É obrigatório preencher o Documento Arrecadação ou o Número do Processo. Por Favor, Verifique!"),
               TMsgDlgType::mtWarning, mbOK);
    Abort();
  }
  if (!q.FieldByName(QStringLiteral("NUMERO_PROCESSO")).AsString().trimmed().isEmpty() &&
      q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("É obrigatório informar uma descrição!"), TMsgDlgType::mtWarning, mbOK);
    if (DBMDescricao->isVisible()) DBMDescricao->setFocus();
    Abort();
  }
  if (Editor) Editor->GravaItemAntesDosFilhos();
  TF_DetailGrid5::B_GravaClick(Sender);
}
