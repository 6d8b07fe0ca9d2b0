#include "GeradorEfd.h"

namespace efd {

void AjustaPerfil002a004(Perfil& p) {
  AjustaPerfilBlocos002a004(p);
}

}  // namespace efd
