#pragma once

// A return's run without the server's JIT compilation. The return statements read the document
// views, whose expansion gives hundreds of expressions to compile: on a big month (or when the
// planner takes a small company group for a big one) the compilation costs seconds and the run
// gains nothing from it. The session's own setting comes back after the run.

#include "Query.h"

namespace retornos {

class SemJit : public db::AjusteSessao {
public:
    SemJit() : db::AjusteSessao(QStringLiteral("jit"), QStringLiteral("off")) {}
};

} // namespace retornos
