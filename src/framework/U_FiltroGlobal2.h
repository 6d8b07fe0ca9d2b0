#pragma once
// The criteria dialog: rows of field, operator and value that rebuild the WHERE part of a
// list's query between the marker comments of its SQL text. Every value the user types is
// bound as a parameter.

#include "DBGrid.h"
#include "DataControls.h"
#include "Form.h"
#include "Query.h"

#include <QLabel>

class TQueryDataSource;

class TF_FiltroGlobal2 : public TForm {
  Q_OBJECT
 public:
  explicit TF_FiltroGlobal2(QWidget* owner = nullptr);
  ~TF_FiltroGlobal2() override;

  db::TQuery Q_Criterio{QStringLiteral("Data_base")};
  db::TUpdateSQL Upd_Criterio;
  TQueryDataSource* DS_Criterio;
  QWidget* DBCtrlGrid1;
  TDBGrid* GridCriterios;    // the rows of the control grid
  TDBComboBox* DBComboBox3;  // CONECTOR
  TDBComboBox* DBComboBox1;  // CAMPO
  TDBComboBox* DBComboBox2;  // OPERADOR
  TDBEdit* DBEdit1;          // VALOR1
  TDBEdit* DBEdit2;          // VALOR2
  QWidget* Panel2;
  QWidget* DBNavigator1;
  TSpeedButton* DBNavigator1Insert;
  TSpeedButton* DBNavigator1Delete;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  db::TQuery QryTeste{QStringLiteral("Data_Base")};

  // The last Filtro changed the query.
  bool OK = false;

  // Shows the dialog on the criteria in Q_Criterio; on OK rebuilds, tests and reopens MTable.
  void Filtro(db::TQuery& MTable);

  void FormCreate(QObject* Sender);
  void Q_CriterioAfterInsert(db::TQuery& DataSet);
  void DBComboBox2Change(QObject* Sender);
  void DBEdit1Click(QObject* Sender);
  void DBEdit2Click(QObject* Sender);
  void B_OK1Click(QObject* Sender);
  void B_Cancela1Click(QObject* Sender);

  static const QStringList Operadores;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Parametro {
    QString nome;
    db::Variant valor;
  };
  // The statement's lines for the criteria rows, with their parameters; false when a value
  // cannot be given to the database (the statement then fails its test).
  bool montaCriterios(db::TQuery& MTable, QStringList& linhas, std::vector<Parametro>& parametros);
  bool TestaCriterio(db::TQuery& Query, const QStringList& linhas, bool temCriterio,
                     const std::vector<Parametro>& parametros);
  void atribuiParametros(db::TQuery& Query, const std::vector<Parametro>& parametros);
  QString operadorAtual();

  std::vector<Parametro> ParametersValues;  // the query's own parameters while it is rebuilt
  QString CampoDefault;
  QString prefixo_;
};
