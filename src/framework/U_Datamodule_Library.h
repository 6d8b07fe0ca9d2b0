#pragma once
// The data module: the database connection every query uses and the language switch.

#include "Database.h"
#include "Translations.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Translations of the grid controls' own texts, read from "traducaodevexpress.ini".
class TGridLocalizer {
 public:
  bool Active = false;
  QString Language;  // the section chosen
  bool LoadFromFile(const QString& path, int languageIndex);
  QString Translate(const QString& key, const QString& fallback) const;

 private:
  QHash<QString, QString> texts_;
};

class TDataModule_Library {
 public:
  TDataModule_Library();
  ~TDataModule_Library();

  db::TDatabase Database1{QStringLiteral("Data_Base")};
  // the language of every translated form: 1 Portuguese, 2 Spanish, 3 English
  LanguageDispatcher& siLangDispatcher_Main = LanguageDispatcher::Default();
  TGridLocalizer cxLocalizer;

  void DataModuleCreate();
  void Database1AfterConnect(db::TDatabase& Sender);
  void SetEmpresa(double codigo_empresa);

 private:
  QMetaObject::Connection idioma_;  // the platform's texts follow the language
};

extern TDataModule_Library* DataModule_Library;

// Folder of the host program (where the grid translation file may lie).
QString PastaExecutavel();
// The password of the role norva_user: NORVA_ROLE_PASSWORD, or role_password= in tavrelib.conf
// beside the library or in /etc/norva.
QString SenhaRoleNorvaUser();
