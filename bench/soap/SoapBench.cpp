// Cost of the generic message layer on a trip-monitoring request of many route points, on
// reading an answer of as many messages, and on an answer of 10 MB of empty elements (time and
// the process's peak memory). The answers take their namespaces from the registration, so the
// benchmark runs with or without a settings file.

#include "ApisulLog.h"
#include "InvokeRegistry.h"
#include "SoapClient.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

// The operation's answer around the result's content, in the namespaces the registration gives.
QByteArray envelope(const QByteArray& content) {
  QString uri, name;
  soap::RemTypeRegistry().TypeInfoToXSD(&TypeInfo_RetornoMensagem2, uri, name);
  return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><InsereSMPResponse xmlns=\"" +
         soap::InvRegistry().GetNamespace(IntfInfo_ISMP).toUtf8() + "\"><InsereSMPResult xmlns:b=\"" + uri.toUtf8() +
         "\">" + content + "</InsereSMPResult></InsereSMPResponse></s:Body></s:Envelope>";
}

QByteArray answer(int messages) {
  QByteArray items;
  for (int i = 0; i < messages; ++i)
    items += "<b:RetornoMensagem><b:Codigo>" + QByteArray::number(i) + "</b:Codigo><b:Mensagem>aviso " +
             QByteArray::number(i) + "</b:Mensagem></b:RetornoMensagem>";
  return envelope("<b:MensagensAviso>" + items + "</b:MensagensAviso>");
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

// 10 MB of empty elements the operation does not know: the cost of the tree alone.
void ReadEmptyElements(benchmark::State& state) {
  const QByteArray body = envelope(QByteArray("<b:x/>").repeated(10 * 1024 * 1024 / 6));
  for (auto _ : state)
    benchmark::DoNotOptimize(soap::readSoapResponse(IntfInfo_ISMP, insereSMP(), body, "text/xml", nullptr));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
  state.counters["answer_MB"] = double(body.size()) / (1024.0 * 1024.0);
}
BENCHMARK(ReadEmptyElements)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
