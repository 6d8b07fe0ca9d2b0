#pragma once
// One additional-information row of an adjustment item.

#include "C_DetailGrid5.h"
#include "DataControls.h"

class TF_ApuracaoICMSInserirCadHistorico;

class TF_ApuracaoICMSInserirInfoAdicional : public TF_DetailGrid5 {
  Q_OBJECT
 public:
  explicit TF_ApuracaoICMSInserirInfoAdicional(QWidget* owner);

  TF_ApuracaoICMSInserirCadHistorico* Editor = nullptr;
  TDBEdit *DBEDocumentoArrecadacao, *DBENumeroProcesso;
  TDBComboBox* DBCOrigemProcesso;
  TDBMemo *DBMDescricao, *DBMDescricaoComplementar;

  void B_GravaClick(QObject* Sender) override;
};

extern TF_ApuracaoICMSInserirInfoAdicional* F_ApuracaoICMSInserirInfoAdicional;
