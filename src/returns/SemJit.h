#pragma once

// A return's run without the server's JIT compilation. The return statements read the document
// views, whose expansion gives hundreds of expressions to compile: on a big month (or when the
// planner takes a small company group for a big one) the compilation costs seconds and the run
// gains nothing from it. The session's own setting comes back after the run.

#include <QString>

namespace retornos {

class SemJit {
public:
    SemJit();
    ~SemJit();
    SemJit(const SemJit&) = delete;
    SemJit& operator=(const SemJit&) = delete;

private:
    QString anterior_;
};

} // namespace retornos
