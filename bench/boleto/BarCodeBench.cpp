// Rate of bar code composition: 1,000,000 bar codes (with their digitable lines) over slips of
// several banks.

#include "cbCobranca.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

#ifdef HAVE_GOOGLE_BENCHMARK
#include <benchmark/benchmark.h>
#endif

namespace {

constexpr int kBarCodes = 1000000;

std::vector<std::unique_ptr<TcbTitulo>> Slips() {
  const struct {
    const char* banco;
    const char* carteira;
    const char* convenio;
  } banks[] = {{"001", "18", "1234567"},  {"033", "101", ""}, {"104", "RG", ""},
               {"237", "09", ""},         {"341", "109", ""}, {"399", "00", ""},
               {"707", "109", "1234567"}, {"748", "1", ""},   {"756", "1", ""}};
  std::vector<std::unique_ptr<TcbTitulo>> slips;
  int n = 0;
  for (const auto& b : banks) {
    for (int k = 0; k < 4; ++k, ++n) {
      auto t = std::make_unique<TcbTitulo>();
      TcbContaBancaria& conta = t->Cedente.ContaBancaria;
      conta.Banco.SetCodigo(QString::fromLatin1(b.banco));
      conta.CodigoAgencia = QStringLiteral("1234");
      conta.PostoAgencia = QStringLiteral("12");
      conta.NumeroConta = QStringLiteral("12345");
      conta.DigitoConta = QStringLiteral("6");
      t->Cedente.CodigoCedente = QStringLiteral("12345");
      t->Cedente.DigitoCodigoCedente = QStringLiteral("7");
      t->Cedente.CodigoConvenio = QString::fromLatin1(b.convenio);
      t->Carteira = QString::fromLatin1(b.carteira);
      t->NossoNumero = QString::number(1000 + n * 37);
      t->DataVencimento = QDate(2026, 1, 1).addDays(n * 11);
      t->ValorDocumento = Currency::FromCents(100 + n * 9973);
      slips.push_back(std::move(t));
    }
  }
  return slips;
}

qint64 Compose(TcbTitulo& t) {
  const TcbCobCodBar codigo = t.CodigoBarra();
  return codigo.Codigo.size() + codigo.LinhaDigitavel().size();
}

}  // namespace

#ifdef HAVE_GOOGLE_BENCHMARK

void BarCodes(benchmark::State& state) {
  const auto slips = Slips();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Compose(*slips[i]));
    i = (i + 1) % slips.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BarCodes)->Iterations(kBarCodes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#else

int main() {
  const auto slips = Slips();
  qint64 sink = 0;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kBarCodes; ++i) sink += Compose(*slips[size_t(i) % slips.size()]);
  const double seconds = timer.nsecsElapsed() / 1e9;
  std::printf("%d bar codes in %.3f s: %.0f bar codes/s (%lld)\n", kBarCodes, seconds, kBarCodes / seconds,
              static_cast<long long>(sink));
  return 0;
}

#endif
