#include "SemJit.h"

#include "Query.h"

namespace retornos {

namespace {
QString Troca(const QString& valor)
{
    db::TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT current_setting('jit'), set_config('jit', :valor, false)"));
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.Open();
    return q.Fields(0).AsString();
}
} // namespace

SemJit::SemJit() : anterior_(Troca(QStringLiteral("off"))) {}

SemJit::~SemJit()
{
    try {
        Troca(anterior_);
    } catch (...) { // a lost connection takes the setting with it
    }
}

} // namespace retornos
