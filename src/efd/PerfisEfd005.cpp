#include "GeradorEfd.h"

namespace efd {

void AjustaPerfil005a009(Perfil& p) {
  (void)p;
}

}  // namespace efd
