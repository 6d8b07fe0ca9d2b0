#include "ReturnFuzzing.h"

#include "CnabFiles.h"
#include "CnabLayouts.h"
#include "StandInBanks.h"

#include <functional>

namespace {

void Refusable(const std::function<void()>& action) {
  try {
    action();
  } catch (const SlipError&) {
  }
}

}  // namespace

void FeedReturnReaders(const QByteArray& bytes) {
  EnsureFileBanks();
  QStringList lines;
  try {
    lines = cnab::LinhasDoRetorno(bytes, QStringLiteral("fuzz.ret"));
  } catch (const SlipError&) {
    return;
  }
  TcbCobranca cobranca;
  cobranca.NomeArquivo = QStringLiteral("fuzz.ret");
  Refusable([&] { cnab::LerRetornoDasLinhas(cobranca, lines); });
  Refusable([&] { cobranca.GerarRelatorio(); });
  Refusable([&] { cnab::LerRetornoCNAB400(cnab::Itau400(), cobranca, lines); });
  Refusable([&] { cnab::LerRetornoCNAB400(cnab::Caixa400(), cobranca, lines); });
  Refusable([&] { cnab::LerRetornoCNAB240(cobranca, lines); });
  Refusable([&] { cnab::LerRetorno104(cobranca, lines); });
  Refusable([&] { cobranca.GerarRelatorio(); });
}
