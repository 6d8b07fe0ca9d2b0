// Remittance writing and return reading of generated collections of 100 to 10000 titles.

#include "CnabFiles.h"
#include "CnabLayouts.h"
#include "StandInBanks.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void Fill(TcbCobranca& cobranca, const char* banco, int titulos) {
  EnsureFileBanks();
  TcbTitulo t;
  t.Cedente.TipoInscricao = tiPessoaJuridica;
  t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000190");
  t.Cedente.Nome = QStringLiteral("Indústria de Peças Ação Ltda");
  t.Cedente.CodigoCedente = QStringLiteral("123456");
  t.Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(banco));
  t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
  t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
  t.Sacado.Nome = QStringLiteral("José da Conceição");
  t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
  t.Sacado.Endereco.Cidade = QStringLiteral("Florianópolis");
  t.DataDocumento = QDate(2026, 3, 10);
  cobranca.DataArquivo = QDateTime(QDate(2026, 3, 15), QTime(9, 30));
  for (int i = 0; i < titulos; ++i) {
    t.NossoNumero = QString::number(1000 + i);
    t.SeuNumero = QStringLiteral("SN-%1").arg(i);
    t.DataVencimento = QDate(2026, 4, 10).addDays(i % 90);
    t.ValorDocumento = Currency::FromCents(10000 + i);
    cobranca.Titulos.Add(t);
  }
}

void Remessa(benchmark::State& state, const char* banco, TLayoutArquivo layout) {
  TcbCobranca cobranca;
  Fill(cobranca, banco, int(state.range(0)));
  cobranca.LayoutArquivo = layout;
  QStringList linhas;
  for (auto _ : state) {
    if (layout == laCNAB240)
      cnab::GerarRemessaCNAB240(cobranca, linhas);
    else
      cnab::GerarRemessaCNAB400(QLatin1String(banco) == QLatin1String("104") ? cnab::Caixa400() : cnab::Itau400(),
                                cobranca, linhas);
    benchmark::DoNotOptimize(linhas);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A return file of n details made from the seed return of bank 341.
QByteArray Retorno341(int n) {
  QFile seed(QStringLiteral(TAVRE_SOURCE_DIR "/tests/boleto_cnab/fuzz/corpus/retorno_341_cnab400.ret"));
  if (!seed.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = seed.readAll().split('\n');
  QByteArray bytes = lines[0] + '\n';
  for (int i = 0; i < n; ++i) bytes += lines[1 + i % 3] + '\n';
  return bytes + lines[4] + '\n';
}

void BM_Remessa341(benchmark::State& state) { Remessa(state, "341", laCNAB400); }
void BM_Remessa104Cnab400(benchmark::State& state) { Remessa(state, "104", laCNAB400); }
void BM_Remessa104Cnab240(benchmark::State& state) { Remessa(state, "104", laCNAB240); }

void BM_Retorno341(benchmark::State& state) {
  EnsureFileBanks();
  const QByteArray bytes = Retorno341(int(state.range(0)));
  TcbCobranca cobranca;
  for (auto _ : state) {
    const bool lido = cnab::LerRetornoDasLinhas(cobranca, cnab::LinhasDoRetorno(bytes, QStringLiteral("bench.ret")));
    benchmark::DoNotOptimize(lido);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Remessa341)->Arg(100)->Arg(10000);
BENCHMARK(BM_Remessa104Cnab400)->Arg(100)->Arg(10000);
BENCHMARK(BM_Remessa104Cnab240)->Arg(100)->Arg(10000);
BENCHMARK(BM_Retorno341)->Arg(100)->Arg(10000);

}  // namespace
