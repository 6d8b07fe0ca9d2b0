// libFuzzer target over the return readers (built with clang, run by bench/boleto_cnab/fuzz.sh).

#include "ReturnFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FeedReturnReaders(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
