// Cost of the generic message layer on a trip-monitoring request of many route points, and on
// reading an answer of as many messages.

#include "ApisulLog.h"
#include "SoapClient.h"

#include <benchmark/benchmark.h>

using namespace ApisulLog;

namespace {

std::unique_ptr<SMPModeloIntegracao2> request(int points) {
  auto smp = std::make_unique<SMPModeloIntegracao2>();
  smp->SetAnoSMP(2024);
  smp->SetCNPJEmbarcador(QStringLiteral("12345678000199"));
  soap::TArrayOf<SMPPontoModeloIntegracao2> list;
  for (int i = 0; i < points; ++i) {
    auto* p = list.add();
    p->SetApelido(QStringLiteral("Ponto %1").arg(i));
    p->SetCidade(QStringLiteral("Porto Alegre"));
    p->SetRaio(100 + i);
    soap::TArrayOf<Coordenada2> coords;
    auto* c = coords.add();
    c->SetLatitude(-30.0 + i * 0.001);
    c->SetLongitude(-51.0);
    p->SetCoordenadas(std::move(coords));
  }
  smp->SetPontos(std::move(list));
  return smp;
}

QByteArray answer(int messages) {
  QByteArray items;
  for (int i = 0; i < messages; ++i)
    items += "<b:RetornoMensagem><b:Codigo>" + QByteArray::number(i) + "</b:Codigo><b:Mensagem>aviso " +
             QByteArray::number(i) + "</b:Mensagem></b:RetornoMensagem>";
  return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
         "<InsereSMPResponse xmlns=\"http://tempuri.org/\"><InsereSMPResult "
         "xmlns:b=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\">"
         "<b:MensagensAviso>" + items + "</b:MensagensAviso></InsereSMPResult></InsereSMPResponse></s:Body></s:Envelope>";
}

const soap::TMethodDesc& insereSMP() { return IntfInfo_ISMP.methods[0]; }

void WriteRequest(benchmark::State& state) {
  auto smp = request(int(state.range(0)));
  std::vector<std::unique_ptr<soap::TSOAPHeader>> headers;
  for (auto _ : state) {
    std::vector<soap::TValue> args;
    args.emplace_back(qint64(1));
    args.emplace_back(static_cast<const soap::TRemotable*>(smp.get()));
    QByteArray contentType;
    benchmark::DoNotOptimize(soap::buildSoapRequest(IntfInfo_ISMP, insereSMP(), args, headers, &contentType));
  }
}
BENCHMARK(WriteRequest)->Arg(10)->Arg(1000);

void ReadAnswer(benchmark::State& state) {
  const QByteArray body = answer(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(soap::readSoapResponse(IntfInfo_ISMP, insereSMP(), body, "text/xml", nullptr));
}
BENCHMARK(ReadAnswer)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
