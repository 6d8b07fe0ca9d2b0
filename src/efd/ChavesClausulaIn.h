#pragma once
// The keys of an EFD run's scratch lists in norva.clausula_in (private to the session).

namespace efd::chave {

constexpr int kEmpresas = 1;                 // the companies of the run (layouts 002 to 004)
constexpr int kContagens = 2;                // register code and its line count, for 9900
constexpr int kNotasC320 = 3;                // notes of the C320/C390 documents (002, 003)
constexpr int kMateriaisInventario = 6;      // raw materials of the inventory or production data
constexpr int kInscricaoInvalida = 7;        // entities whose state registration failed the check
constexpr int kMaterialSemNcm = 8;           // materials written in 0200 without NCM
constexpr int kItemSemNcm = 9;               // items written in 0200 without NCM nor material code
constexpr int kItensInventario = 10;         // item codes of the inventory or production data
constexpr int kUnidades = 11;                // units the documents do not bring to 0190
constexpr int kNotasEcfSemEquipamento = 12;  // ECF exit notes whose series has no equipment
constexpr int kParticipantes = 13;           // participants referenced outside the documents
constexpr int kOrdensProducao = 14;          // production orders of block K
constexpr int kItensProducao = 15;           // produced or consumed items of block K
constexpr int kItensDesmarcados002 = 15;     // items left out of layout 002's inventory selection
constexpr int kNotasSemAjuste = 16;          // entry notes with rate-difference ICMS and no adjustment code
constexpr int kSemUso = 77;                  // emptied at the start of a run, never filled
constexpr int kCoprodutos = 92;              // co-products of joint production orders

}  // namespace efd::chave
