#pragma once
// An EFD ICMS/IPI run without widgets: what the layout's form (or a command) asks for, the file
// written whole at its path or left as it was, and the outcome with its messages. Runs on the
// application's connection: the scratch lists and work tables are its session's.

#include "GeradorEfd.h"
#include "Query.h"

#include <QDate>
#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <utility>

namespace efd {

// What a run is asked for: the layout, the company and its assessment, the period, the path, the
// file's purpose and the inventory options of the form.
struct PedidoExecucao {
  db::TDatabase* banco = nullptr;  // the run's connection
  QString leiaute;
  int codigoEmpresa = 0;
  int idApuracao = 0;  // layouts that take the period's closed assessment find it themselves
  // the companies of a file of a layout that reports a list of them (key 1), the first the file's
  QList<int> empresas;
  QDate dataInicial, dataFinal;
  QString caminhoArquivo;
  int finalidade = 0;  // 0 original file, 1 substitute
  // block H ("Gerar Bloco H - Inventário Físico") and its options
  bool geraBlocoH = false;
  QDate dataBase;  // invalid: the period's last day
  int custo = 0;   // the unit value from the product's cost, the weighted average, a price table or the last entry
  double sequencialTabelaPreco = 0;
  bool ultimoProcessamento = false;  // the stored (edited) inventory instead of the system's values
  bool semItensInativos = true;
  QString contaContabil;         // empty: the configured account
  QStringList itensDesmarcados;  // 2.0.2: the items left out of the inventory's selection
};

// The companies of the company's establishment (the same CNPJ and state registration, the
// assessment's group), the company first; with permitidas only those the user may use.
QList<int> EmpresasDoEstabelecimento(db::TDatabase& banco, int codigoEmpresa, bool permitidas = false);

// A request on banco's connection with the options a layout's form starts with (block H off); a
// layout that reports a list of companies lists the establishment's.
PedidoExecucao PedidoPadrao(db::TDatabase& banco, const QString& leiaute, int codigoEmpresa, int idApuracao,
                            const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo);

enum class Desfecho {
  Gerado,    // the file is at its path, whole
  Recusado,  // the run did not start (its message says why); the path is as it was
  Falhou     // an error stopped the run; the path is as it was
};

struct ResultadoExecucao {
  Desfecho desfecho = Desfecho::Falhou;
  QStringList mensagens;             // why the run was refused or failed
  std::exception_ptr erro;           // what stopped a failed run, for the caller's handler
  bool inconsistencias = false;      // the inconsistency report has lines
  std::map<QString, int> contagens;  // lines per register
  int idApuracao = 0;                // the assessment the file took
  bool Gerado() const { return desfecho == Desfecho::Gerado; }
};

// Writes the file of the request. The inconsistency report's query is opened on relatorio when
// given (the form's report reads it), else on a query of its own.
ResultadoExecucao ExecutaEfd(const PedidoExecucao& pedido, db::TQuery* relatorio = nullptr);

// The message that refuses a period in a layout whose form takes only some, empty when it takes it.
QString PeriodoRecusado(const Perfil& perfil, const QDate& dataInicial, const QDate& dataFinal);

// The inconsistency report of a run: the sections of the layout's profile for the company and
// period (the run's scratch lists hold the rest).
QString SqlInconsistencias();
void AbreInconsistencias(db::TQuery& q, const Perfil& perfil, int empresa, const QDate& dataInicial,
                         const QDate& dataFinal);

// One row of a scratch list (norva.clausula_in).
void IncluirClausulaIn(db::TDatabase& banco, int chave, const QString& caracter, double numero);

// Refills the production orders of block K (norva_fis.bloco_k230) for the period's assessment.
void RefazOrdensProducao(db::TDatabase& banco, int empresa, int idApuracao, const QDate& dataInicial,
                         const QDate& dataFinal);

// A block-K query with its named sections switched for the grouping of production documents
// (0 by month, 1 by day, 2 by order).
QString SecoesAgrupamentoK(db::TDatabase& banco, const QString& sql, int tipoDocBlocoK);

}  // namespace efd

// One participant row before its registration is decided.
struct LinhaInscricao {
  QString ie, uf, idEntidade, tipo, origem;
};

// What the registration check asks of the outside: the library's answer (1: not valid), the
// entity's own registration and state, and the record of an entity for the report (key 7).
struct ServicosInscricao {
  bool validar = false;  // validar_inscricao_estadual is 1
  std::function<int(const QString& ie, const QString& uf)> valida;
  std::function<std::pair<QString, QString>(const QString& idEntidade)> entidade;
  std::function<void(const QString& idEntidade)> registraInconsistencia;
};

// The registration written for a participant.
QString DecideInscricao(const LinhaInscricao& linha, const ServicosInscricao& s);
