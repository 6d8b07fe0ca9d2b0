#include "GeradorEfd.h"

namespace efd {

void AjustaPerfil002a004(Perfil& p) {
  (void)p;
}

}  // namespace efd
