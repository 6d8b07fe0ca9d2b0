#pragma once
// Shared database routines. Each runs its statement on a query of its own on "Data_Base".

#include "Application.h"
#include "Query.h"
#include "Variant.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Lets GravaLogAuditoria write; set by the list base form and by the exporters before they log.
extern bool LogAuditoriaLiberado;

void GravaLogAuditoria(QString& Observacao, const QString& Acao, const QString& NomeForm);
QString NomeEmpresa(double CodigoEmpresa);
std::optional<QImage> LogotipoEmpresa();
db::Variant EmpresaAtual();
QString UsuarioAtual();
QDateTime DataServidor();
db::Variant ValorConfiguracao(const QString& Coluna);
db::Variant BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave, const QString& Filtro,
                       const db::Variant& Valor);
double ProximoSequencial(const QString& Sequence);
void LimpaChaveClausulaIn(int Chave);
void GravaValorClausulaIn(int Chave, const db::Variant& Valor);
int ValidaInscricaoEstadual(const QString& IE, const QString& UF);
void AlternaTrechoSQL(db::TQuery& Query, const QStringList& Trechos, bool Ativar);
QString SubstituiTexto(const QString& Texto, const QString& Procura, const QString& Troca);
QString JuntaLinhas(const QString& Texto);
db::Variant Iif(const db::Variant& Condicao, const db::Variant& Verdadeiro, const db::Variant& Falso);
void LeParametrosBDE(QString& Texto);

class QWidget;
class TDBGrid;
// Every row of a grid to the .xls or .xlsx file the user chooses.
void ExportaGrid(TDBGrid* Grid);
// The save dialog of ExportaGrid; an empty name when cancelled or not to be overwritten.
void EscolheArquivoExportacao(QString& NomeArquivo);
// Enables or locks the controls inside a container (edits become read-only).
void HabilitaControles(QWidget* Container, bool Habilita);
// Whether the current row of the query has changes not yet posted.
bool RegistroAlterado(db::TQuery* Query);

// Folder of the module's own shared library (where libDllInscE32.so lies beside it).
QString PastaBiblioteca();
