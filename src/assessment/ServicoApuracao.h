#pragma once
// The rules of one assessment without widgets: the run ("&Apurar") and its package calls, the IPI
// and per-state totals, closing and reopening, and the dispatch of the statutory files to their
// exporters. It works on the assessment row it is given and owns the summaries' queries; the
// detail screen binds its controls to them, calls the service and shows what it returns.

#include "Application.h"
#include "Query.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// Steps of the run after which a screen shows what they changed.
enum class PassoApuracao { Fundersul, Fundeinfra, IcmsST, DIFAL };

class ServicoApuracao {
 public:
  // linha: the assessment row (a row of the list's query, written by cached updates); read on
  // every call, so it may be set after the service is made.
  explicit ServicoApuracao(db::TQuery* const& linha);

  // own ICMS and IPI; per state ICMS ST, DIFAL and FCP; FUNDERSUL and FUNDEINFRA
  db::TQuery QryResumo, Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul, Q_ResumoFundeinfra;
  db::TQuery Q_DiferencialAliquota;

  // What a screen adds; each has a default that needs none.
  std::function<void()> Grava;        // saves the row being edited (default: in a transaction of its own)
  std::function<void(int)> AoGravar;  // inside a write of the row, before the commit
  std::function<void()> LeResumo;     // reads QryResumo again (default: the row's period)
  std::function<void()> LeResumos;    // reads the per-state summaries again (default: the row's period)
  std::function<void(PassoApuracao)> AposPasso;
  std::function<void()> AposPrimeiraGravacaoFechamento;  // inside the closing, after its first write

  // ---- the run
  // The text that refuses a run (a closed assessment), or nothing.
  std::optional<QString> RecusaApuracao() const;
  // Saves the row and runs the packages in order, reading the summaries where the totals need
  // them; returns the warning on the DIFAL codes of the parameters and on deductions above the
  // balance due, or an empty text.
  QString Apura(const QDate& vencimentoFundeinfra);
  // the warning of missing DIFAL payment parameters, empty when none
  QString AvisoDifal(int id);
  void GerarApuracaoIcmsFeef(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                             const QDateTime& DataInicial, const QDateTime& DataFinal);
  void GerarApuracaoFundersul(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                              const QDateTime& DataInicial, const QDateTime& DataFinal);
  void GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                               const QDateTime& DataInicial, const QDateTime& DataFinal,
                               const QDateTime& DataVencimento);
  void GerarApuracaoICMS(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS, int P_IdCodigoApuracaoParcial,
                         const QDateTime& P_DataInicial, const QDateTime& P_DataFinal);
  void GerarApuracaoIcmsST(int idCodigoApuracao);
  void GerarApuracaoDIFAL(int idCodigoApuracao);
  // The company's parameters ask for FUNDEINFRA.
  bool LeParametroFundeinfra();

  // ---- the summaries
  void AbreResumo(const QDateTime& inicio, const QDateTime& fim, int empresa, int id);
  void AbreResumos(const QDateTime& inicio, const QDateTime& fim);
  void PostaResumos();  // the per-state summaries being edited
  void GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao);
  void GravaAtualizaApuracaoIcmsST();
  void GravaAtualizaApuracaoDIFAL();
  void GravaVencimentoFundersul();  // the due date of the current FUNDERSUL row

  // ---- closing and reopening
  bool ApuracaoFechada(int idApuracao);  // true while open (neither closing stamp stored)
  QString ReabrirOuFechar(int idApuracao);
  bool ExisteApuracaoAnterior(const QDateTime& dataInicial);
  bool ExisteApuracaoPosterior(const QDateTime& dataFinal);
  bool ExisteApuracaoAnteriorDataFechamento();
  QString ConsultaFechamento(int empresa, int idApuracao, const QString& tipo, const QDateTime& data);
  // Checks and closes, freezing the totals, or raises with the refusal; the row stays as it was
  // on any failure. dataInicial: the period's start as shown.
  void Fecha(const QDateTime& dataInicial);
  // Checks and reopens the row and its partials, or raises with the refusal.
  void Reabre(const QDateTime& dataFinal);

  // ---- the files
  bool ExisteInconsistenciaFiscal(const QString& flag);
  bool ExisteNotaContingencia();
  // The open production orders of the period ("id-dd/mm/yyyy", ten at the most, then " e mais ..."),
  // or an empty text.
  QString OrdensProducaoAbertas(const QDate& hoje);
  // Layout 007 needs the accounting office's e-mail: the refusal, or an empty text.
  QString RecusaEmailContador();
  // Runs the registered exporter of a kind on the row: nothing when none is registered, else
  // whether it reports its file written.
  std::optional<bool> Exporta(const QString& tipo, const QString& caminho, const QString& versao, QWidget* dono);
  // Stamps the generation, keeps the file in the row and saves the row, in one transaction;
  // nothing when no file is at the path.
  void GravaGeracao(const QString& tipo, const QString& caminho);

  // Runs trabalho in a transaction of the row's database unless one is running.
  void EmTransacao(const std::function<void()>& trabalho);

 private:
  db::TQuery* const& linha_;
  db::TQuery& Linha() const;
  db::TField& Campo(const char* nome) const;
  int IdApuracao() const;
  int Empresa() const;
  void ChamaPacote(const QString& sql, const std::function<void(db::TQuery&)>& parametros);
  // FEEF and FUNDERSUL: a fund of the period, the companies of one CNPJ assessed as one.
  void ApuraFundo(const char* procedimento, int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                  const QDateTime& DataInicial, const QDateTime& DataFinal);
};

// Shared by the detail form and the partial form.
// Runs trabalho in a transaction of the database unless one is running (then inside it).
void EmTransacaoDe(db::TDatabase* base, const std::function<void()>& trabalho);
// A package call on an assessment row (main or partial), in a transaction of its own, with the
// stamp of who assessed and when; grava saves a row being edited first; on an error the row
// returns to what it held.
void ChamaPacoteApuracao(db::TQuery& linha, const std::function<void()>& grava, const QString& sql,
                         const std::function<void(db::TQuery&)>& parametros);
std::vector<db::Variant> FotografaLinha(db::TQuery& linha);
void RestauraLinha(db::TQuery& linha, const std::vector<db::Variant>& valores);
// Stores the payment fields of a per-state summary row into its table.
void GravaPagamentoPorEstado(db::TQuery& q, const QString& tabela, const QString& chave);
// Posts a per-state summary being edited, reads it again and writes the totals of its rows into
// its table in a transaction of base (with the rows' payment fields too when pagamentos is set).
void AtualizaTotaisPorEstado(db::TDatabase* base, db::TQuery& resumo, const QString& tabela, const QString& chave,
                             const char* sufixo, bool devolucao, bool pagamentos = false);
// The own ICMS totals of an assessment row (main or partial) from its summary.
void CopiaTotaisIcms(db::TQuery& linha, db::TQuery& resumo);
// Names a query and gives it its SQL.
void NomeiaConsulta(db::TQuery& q, const char* nome, const char* sql);
// A closing refused for a payment field that an amount to pay needs: the tax as the message
// names it ("ICMS Próprio", "ICMS ST", "DIFAL", "FCP") and the field, so that the screen can put
// the user on it. A per-state summary stays on the row of the state named.
class EPagamentoIncompleto : public Exception {
 public:
  enum Campo { Obrigacao, Receita, Vencimento };
  EPagamentoIncompleto(const QString& mensagem, const QString& imposto, Campo campo)
      : Exception(mensagem), Imposto(imposto), CampoFaltando(campo) {}
  QString Imposto;
  Campo CampoFaltando;
};
// The payment fields every state with an amount to pay needs, or an error naming the state.
void ValidaPagamentosPorEstado(db::TQuery& q, const QString& campoValor, const QString& imposto);
// The IPI totals of an assessment row (main or partial) from its summary: updated or inserted.
void GravaApuracaoIPI(db::TQuery& linha, db::TQuery& resumo, int idCodigoApuracao, const QDateTime& dataApuracao);
// The own ICMS payment fields a closing needs when there is tax to pay, or an error.
void ValidaPagamentoIcmsProprio(db::TQuery& linha, db::TQuery& resumo);
