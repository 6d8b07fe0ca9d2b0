#include "ApuracaoParcial.h"

#include "Database.h"
#include "Query.h"

namespace {

void Executa(const QString& sql, int idParcial, int idPrincipal) {
  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(sql);
  if (db::TParam* p = q.FindParam(QStringLiteral("P_ID_APURACAO_PARCIAL"))) p->Value = db::Variant(qlonglong(idParcial));
  if (db::TParam* p = q.FindParam(QStringLiteral("P_ID_APURACAO_ICMS"))) p->Value = db::Variant(qlonglong(idPrincipal));
  q.ExecSQL();
}

}  // namespace

QString MensagemPeriodoParcial(int codigoEmpresa, int idParcial, const QDate& inicioPrincipal, const QDate& fimPrincipal,
                               const QDate& inicio, const QDate& fim) {
  auto dentro = [&](const QDate& d) { return inicioPrincipal <= d && d <= fimPrincipal; };
  if (!dentro(inicio) || !dentro(fim))
    return QStringLiteral(
        "Não é permitido informar um período que não esteja dentro do período da Apuração Principal! Por favor, verifique!");
  if (inicio == inicioPrincipal && fim == fimPrincipal)
    return QStringLiteral(
        "Não é permitido informar um período parcial que seja igual ao da Apuração Principal! Por favor, verifique!");
  if (fim < inicio) return QStringLiteral("Período Inválido! Data Inicial maior que a Data Final! Por favor, verifique!");
  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(QStringLiteral(
      "SELECT /*PRG# 8794*/ COUNT(*)\n"
      "  FROM NORVA_FIS.APURACAO_ICMS A\n"
      " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
      "   AND A.TIPO = 'P'\n"
      "   AND A.ID_APURACAO_ICMS <> :ID_APURACAO_ICMS\n"
      "   AND EXISTS (SELECT 1 FROM NORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R\n"
      "                WHERE R.ID_APURACAO_ICMS_PARCIAL = A.ID_APURACAO_ICMS)\n"
      "   AND (CAST(:DATA_INICIAL AS TIMESTAMP(0)) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL\n"
      "     OR CAST(:DATA_FINAL AS TIMESTAMP(0)) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL\n"
      "     OR A.DATA_INICIAL BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
      "     OR A.DATA_FINAL BETWEEN :DATA_INICIAL AND :DATA_FINAL)"));
  q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
  q.ParamByName(QStringLiteral("ID_APURACAO_ICMS")).SetAsInteger(idParcial);
  q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(inicio.startOfDay());
  q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(fim.startOfDay());
  q.Open();
  if (q.Fields(0).AsInteger() > 0)
    return QStringLiteral("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!");
  return {};
}

void ExcluiApuracaoParcial(int idParcial, int idPrincipal, const std::function<void()>& antesDaLinha) {
  static const char* const passos[] = {
      "DELETE FROM NORVA_FIN.CUSTO_TITULO_PAGAR\n"
      " WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM NORVA_FIN.TITULO_PAGAR T\n"
      "                                    WHERE T.ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL)",
      "DELETE FROM NORVA_FIN.TITULO_PAGAR WHERE ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL",
      "DELETE FROM NORVA_FIS.APURACAO_ICMS_ITEM\n"
      " WHERE ID_APURACAO_ICMS = :P_ID_APURACAO_ICMS\n"
      "   AND ORIGEM = 'I'\n"
      "   AND ID_APURACAO_ICMS_ITEM_PARCIAL IN (SELECT P.ID_APURACAO_ICMS_ITEM FROM NORVA_FIS.APURACAO_ICMS_ITEM P\n"
      "                                          WHERE P.ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL\n"
      "                                            AND P.ID_APURACAO_ICMS_ITEM_PARCIAL IS NULL)",
      "DELETE FROM NORVA_FIS.APURACAO_ICMS_ITEM\n"
      " WHERE ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL AND ORIGEM = 'I' AND ID_APURACAO_ICMS_ITEM_PARCIAL IS NULL",
      "DELETE FROM NORVA_FIS.APURACAO_IPI_ITEM WHERE ID_APURACAO_IPI = :P_ID_APURACAO_PARCIAL",
      "DELETE FROM NORVA_FIS.APURACAO_IPI WHERE ID_APURACAO_IPI = :P_ID_APURACAO_PARCIAL",
      "DELETE FROM NORVA_FIS.APURACAO_ICMS_ST_ITEM\n"
      " WHERE ID_APURACAO_ICMS_ST IN (SELECT S.ID_APURACAO_ICMS_ST FROM NORVA_FIS.APURACAO_ICMS_ST S\n"
      "                                WHERE S.ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL)",
      "DELETE FROM NORVA_FIS.APURACAO_ICMS_ST WHERE ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL",
      "DELETE FROM NORVA_FIS.RELACIONAMENTO_APURACAO_ICMS WHERE ID_APURACAO_ICMS_PARCIAL = :P_ID_APURACAO_PARCIAL",
  };
  db::TDatabase* base = db::TDatabase::find(QStringLiteral("Data_Base"));
  if (!base) throw db::EDatabaseError(QStringLiteral("Banco de dados não conectado."));
  const bool propria = !base->InTransaction();
  if (propria) base->StartTransaction();
  try {
    for (const char* sql : passos) Executa(QString::fromLatin1(sql), idParcial, idPrincipal);
    if (antesDaLinha) antesDaLinha();
    Executa(QStringLiteral("DELETE FROM NORVA_FIS.APURACAO_ICMS WHERE ID_APURACAO_ICMS = :P_ID_APURACAO_PARCIAL"), idParcial,
            idPrincipal);
    if (propria) base->Commit();
  } catch (...) {
    if (base->InTransaction()) base->Rollback();
    throw;
  }
}
