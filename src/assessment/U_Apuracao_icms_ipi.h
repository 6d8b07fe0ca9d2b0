#pragma once
// The assessment books: ICMS, IPI, ICMS-ST and DIFAL, with continuous book and page numbering.

#include "C_Print_Form5.h"
#include "DataControls.h"
#include "Query.h"

#include <QCheckBox>
#include <memory>
#include <vector>

class MemoryDataSource;
class TNumEdit;

// Book and page numbering across the books of one click. N pages a book, P the page a new
// book starts at; numbers roll over into the next book when N is passed and P is 2.
struct NumeracaoLivro {
  double numero_pagina_livro_entrada = 0;   // N
  double pagina_inicial_livro_entrada = 0;  // P
  double livro = 0, folha = 0, folha_inicio_rel = 0, livro_rel = 0;

  void Inicia(double livroInicial, double folhaInicial);  // from the form's inputs
  void InicioLivro(double N, double P);                   // before each book
  void Passo(int paginaAbsoluta);                         // at each heading with book and page
  void FimLivro();                                        // the next book goes on after this one
  static QString Formata(double n);                       // "###,000"
};

// The state registration as the books print it ("999.999.999.999").
QString MascaraInscricao(const QString& inscricao);

class TF_Apuracao_icms_ipi : public TF_Print_Form5 {
  Q_OBJECT
 public:
  explicit TF_Apuracao_icms_ipi(QWidget* owner);
  ~TF_Apuracao_icms_ipi() override;

  QDateTime DataInicial, DataFinal;
  double CodigoEmpresa = 0, CodigoApuracao = 0;

  TDBDateEdit* dtedtImpressao;
  TNumEdit *NumLivro, *NumFolha;
  QCheckBox *chkICMS, *chkIPI, *chkST, *chkDifal;

  db::TQuery Q_Relatorio{QStringLiteral("Data_Base")};
  db::TQuery Q_RelatorioIcmsST{QStringLiteral("Data_Base")};
  db::TQuery Q_RelatorioDifal{QStringLiteral("Data_Base")};

  NumeracaoLivro Numeracao;
  // Book and page shown on each page of the last book generated ("003/499").
  QStringList FolhasGeradas;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void dtedtImpressaoExit(QObject* Sender);
  void Imprimir_Relatorio(QObject* Sender);

 private:
  struct Livro;
  std::unique_ptr<Livro> MontaLivro(const QString& tipo);
  void Gera(Livro& livro, QObject* Sender, const QString& tipo);
};

extern TF_Apuracao_icms_ipi* F_Apuracao_icms_ipi;

// Shows the books form for an assessment (main or partial) and releases it, also on error.
void MostraLivrosApuracao(QWidget* owner, const QDateTime& dataInicial, const QDateTime& dataFinal,
                          double codigoEmpresa, double codigoApuracao);
