#pragma once
// Partial assessments of a main one: the period rules and the delete with its dependants.

#include <QDateTime>
#include <QString>

// The message refusing a partial period, empty when the period is accepted: inside the main
// period, not equal to it, not reversed, overlapping no other partial of the company (bounds
// included, partials of any main assessment).
QString MensagemPeriodoParcial(int codigoEmpresa, int idParcial, const QDate& inicioPrincipal,
                               const QDate& fimPrincipal, const QDate& inicio, const QDate& fim);

// Deletes what hangs off a partial (payables, the items copied into the main assessment, its own
// items, IPI, ST and the link) inside the caller's transaction, leaving the row itself.
void ExcluiDependentesParcial(int idParcial, int idPrincipal);
