#include "DllInscE32.h"

#include "InscricaoEstadual.h"

extern "C" __attribute__((visibility("default"))) int ConsisteInscricaoEstadual(const char* ie, const char* uf) {
  if (!ie || !uf) return 1;
  try {
    return inscricao::isValid(ie, uf) ? 0 : 1;
  } catch (...) {
    return 1;  // nothing escapes into the caller
  }
}
