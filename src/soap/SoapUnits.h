#pragma once
// The SOAP service units present in this build, in the order of their registrations.

namespace soap {

struct TSoapUnit {
  const char* name;
  void (*initialization)();  // InicializacaoServicoSoap
  void (*finalization)();    // FinalizacaoServicoSoap
  int (*loadCounter)();
};

extern const TSoapUnit SoapUnits[];
extern const int SoapUnitCount;

}  // namespace soap
