#pragma once
// The PGVAT file (layout "01"): a "|" register file of blocks 0, 5 and 9 written through the
// line writer in mode 0, its participants' registrations checked on the way, and the report
// of the registrations that failed the check.

#include "C_Print_Form5.h"
#include "Query.h"

#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
#include <memory>

class Report;
class TextFile;

class TF_ExportacaoPGVAT : public TF_Print_Form5 {
  Q_OBJECT
 public:
  TF_ExportacaoPGVAT(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                     const QDate& dataFinal, const QString& caminhoArquivo);
  ~TF_ExportacaoPGVAT() override;

  QGroupBox* RadioGroup1;  // "Finalidade do Arquivo"
  QRadioButton *RB_Original, *RB_Substituto;

  db::TQuery Q_Registro0000, Q_Registro0001, Q_Inscricao_0150, Q_entidade, Q_Incluir_Inscricao_0150, Q_Registro0150,
      Q_Registro0300, Q_Registro5001, Q_Registro5200, Q_Registro5220, Q_Registro5400, Q_Registro5440, Q_Registro5800,
      Q_Registro9001, Q_Registro9900, Q_Inscricao, Q_IncluirClausulaIN;

  void B_ImprimeClick(QObject* Sender);
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);

  // whether the last run wrote a complete file
  bool ArquivoGerado() const { return arquivoGerado_; }

  // The inconsistency report over Q_Inscricao (open), as the preview shows it.
  std::unique_ptr<Report> RB_Inscricao();

 private:
  void gera(TextFile& arquivo);
  void grava(db::TQuery& q, int colunas, TextFile& arquivo, double& contador);
  void escolheInscricao();

  int v_CodigoEmpresa;
  int v_idApuracaoIcms;
  QDate v_DataInicial, v_DataFinal;
  QString v_caminhoArquivo;
  QString v_inscricao_estadual;
  double v_Registro0000 = 0, v_Registro0001 = 0, v_Registro0150 = 0, v_Registro0300 = 0, v_Registro5001 = 0,
         v_Registro5200 = 0, v_Registro5220 = 0, v_Registro5400 = 0, v_Registro5440 = 0, v_Registro5800 = 0,
         v_Registro9001 = 0, v_Registro9900 = 0;
  int linhasBloco_ = 0, linhasArquivo_ = 0;
  bool arquivoGerado_ = false;
};

extern TF_ExportacaoPGVAT* F_ExportacaoPGVAT;
