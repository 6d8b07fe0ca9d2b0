#pragma once

// Vocabulary of the outside bank-slip web API that takes JSON: which column of the slip
// dataset feeds which JSON field, and of which JSON type. Five lists, built when the program
// loads and freed when it unloads; nothing in the library reads them.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);

  QString NomeColunaDataSet;
  QString NomeColunaAPI;
  TJSONTipoCampo TipoDoCampoJSON;
};

// An ordered list of (key, item) pairs that owns its items.
class TListaDeDadosParaJSON {
 public:
  void Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> item);
  int Count() const { return int(m_items.size()); }
  const QString& Chave(int index) const { return m_items.at(size_t(index)).first; }
  const TDeDadosParaJSON& Item(int index) const { return *m_items.at(size_t(index)).second; }
  // Index of the first entry with the key (compared exactly), or -1.
  int IndexOf(const QString& chave) const;

 private:
  std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_items;
};

// Null before load and after unload.
extern TListaDeDadosParaJSON* ListaCamposTitulo;
extern TListaDeDadosParaJSON* ListaCamposImpressao;
extern TListaDeDadosParaJSON* ListaCamposCedente;
extern TListaDeDadosParaJSON* ListaCamposConta;
extern TListaDeDadosParaJSON* ListaCamposConvenio;
