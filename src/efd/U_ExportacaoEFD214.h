#pragma once
// The EFD ICMS/IPI exporters of layouts 2.0.14 (code 009), 2.0.13 (008), 2.0.11 (007), 2.0.9B (006)
// and 2.0.4B (005): each the form of the next newer layout with what its own layout changes; what
// their files do apart is the layout's profile and its register queries.

#include "U_ExportacaoEFD301.h"

class TF_ExportacaoEFD214 : public TF_ExportacaoEFD301 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD214(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);
};

class TF_ExportacaoEFD213 : public TF_ExportacaoEFD214 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD213(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);
  // the inventory editor's check box ("Editar Itens do Inventário - RegistroH010")
  QCheckBox* CheckBox1;
  void CheckBox2Click(QObject* Sender) override;
  void chkRegistroH010Click(QObject* Sender) override { CheckBox1Click(Sender); }
  void CheckBox1Click(QObject* Sender);

 protected:
  // ticking the editor opens the stored rows of the base date (2.0.13) or leaves the grid empty
  // until the list is loaded (2.0.11 and older)
  bool abreAoEditar_ = true;
};

class TF_ExportacaoEFD211 : public TF_ExportacaoEFD213 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD211(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo);
};

class TF_ExportacaoEFD209B : public TF_ExportacaoEFD211 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD209B(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                       const QDate& dataFinal, const QString& caminhoArquivo);
  void CheckBox2Click(QObject* Sender) override;

 protected:
  void avisosConclusao() override;
};

class TF_ExportacaoEFD204B : public TF_ExportacaoEFD209B {
  Q_OBJECT
 public:
  TF_ExportacaoEFD204B(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                       const QDate& dataFinal, const QString& caminhoArquivo);

 protected:
  void avisosConclusao() override {}
};

extern TF_ExportacaoEFD214* F_ExportacaoEFD214;
extern TF_ExportacaoEFD213* F_ExportacaoEFD213;
extern TF_ExportacaoEFD211* F_ExportacaoEFD211;
extern TF_ExportacaoEFD209B* F_ExportacaoEFD209B;
extern TF_ExportacaoEFD204B* F_ExportacaoEFD204B;
