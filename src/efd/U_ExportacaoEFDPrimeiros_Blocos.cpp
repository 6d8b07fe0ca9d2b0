// Blocks D, E, G, H and 1 of the first layouts (002 to 004): what their profile changes and what
// a run sets for them before block 0.
#include "U_ExportacaoEFDPrimeiros_Blocos.h"

#include "ChavesClausulaIn.h"
#include "U_NORVA.h"

namespace efd {

void PreparaBlocos002a004(Gerador& g, const OpcoesInventarioPrimeiros& inventario) {
  g.Parametro(QStringLiteral("DATA_BASE"), db::Variant(inventario.dataBase.startOfDay()));
  g.Parametro(QStringLiteral("EMPRESA"), db::Variant(QString::number(inventario.empresa)));
  g.Parametro(QStringLiteral("GERA_BLOCO_H"), db::Variant(inventario.geraBlocoH ? 1 : 0));
  g.Parametro(QStringLiteral("ULTIMO_PROCESSAMENTO"),
              db::Variant(inventario.ultimoProcessamento ? QStringLiteral("S") : QStringLiteral("N")));
  LimpaChaveClausulaIn(chave::kItensDesmarcados002);
  for (const QString& item : inventario.itensDesmarcados)
    GravaValorClausulaIn(chave::kItensDesmarcados002, db::Variant(item));
  using L = Gerador::Lista;
  const struct {
    const char* registro;
    const char* coluna;
    L lista;
  } listas[] = {
      {"D100", "cod_part", L::Participante}, {"D110", "cod_item", L::Item}, {"D500", "cod_part", L::Participante},
      {"D510", "cod_item", L::Item},         {"D510", "unid", L::Unidade},  {"D510", "cod_part", L::Participante},
      {"G130", "cod_part", L::Participante}, {"G140", "cod_item", L::Item}, {"H010", "cod_item", L::Item},
      {"H010", "unid", L::Unidade},          {"H010", "cod_cta", L::Conta}, {"1105", "cod_item", L::Item},
      {"1400", "cod_item", L::Item},
  };
  std::vector<Gerador::Coluna> colunas;
  for (const auto& l : listas) colunas.push_back({l.registro, l.coluna, l.lista});
  g.Declara(colunas);
}

}  // namespace efd
