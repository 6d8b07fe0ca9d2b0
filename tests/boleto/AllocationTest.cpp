// Heap use of a bar code and its digitable line: both are composed on the stack, so only the
// two resulting texts take memory from the heap. Counts the calls of malloc by standing in
// for it (not under a sanitizer, which has its own).

#include "cbCobranca.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAVRE_NO_MALLOC_COUNT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TAVRE_NO_MALLOC_COUNT 1
#endif
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

#ifndef TAVRE_NO_MALLOC_COUNT
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
#endif

TEST(BarCodeHeap, OnlyTheCodeAndTheLineAreAllocated) {
#ifdef TAVRE_NO_MALLOC_COUNT
  GTEST_SKIP() << "malloc belongs to the sanitizer";
#endif
  const struct {
    const char* banco;
    const char* carteira;
    const char* convenio;
  } banks[] = {{"001", "18", "1234567"}, {"001", "18", "123456"}, {"033", "101", ""}, {"104", "RG", ""},
               {"237", "09", ""},        {"341", "109", ""},      {"399", "00", ""},  {"707", "109", "1234567"},
               {"748", "1", ""},         {"756", "1", ""}};
  std::vector<std::unique_ptr<TcbTitulo>> slips;
  for (const auto& b : banks) {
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
    t->NossoNumero = QStringLiteral("4321");
    t->DataVencimento = QDate(2026, 3, 1);
    t->ValorDocumento = Currency::FromCents(123456);
    t->CobrancaRegistrada = 1;
    slips.push_back(std::move(t));
  }
  for (auto& t : slips)  // the first use reads the layouts and makes the banks' rules
    t->CodigoBarra().LinhaDigitavel();

  qsizetype characters = 0;
  allocations = 0;
  counting = true;
  for (auto& t : slips) {
    const TcbCobCodBar codigo = t->CodigoBarra();
    characters += codigo.Codigo.size() + codigo.LinhaDigitavel().size();
  }
  counting = false;
  EXPECT_EQ(characters, qsizetype(slips.size()) * (44 + 54));
  EXPECT_LE(allocations.load(), long(2 * slips.size()));
}
