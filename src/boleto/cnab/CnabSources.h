#pragma once

// Shorthands of the field tables: the source of a written field and the target of a read one.

#define FROM(expr) [](const WriteContext& c) -> FieldValue { return (expr); }
#define INTO(stmt) [](ReadContext& c, const ReadValue& v) { stmt; }
#define CONTA c.titulo.Cedente.ContaBancaria
