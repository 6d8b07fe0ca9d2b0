#include "GeradorEfd.h"

namespace efd {

void AjustaPerfil010a012(Perfil& p) {
  (void)p;
}

}  // namespace efd
