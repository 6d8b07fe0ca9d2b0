#pragma once
// Golden files: a generated file is compared byte for byte with the one kept in the source tree.
// With TAVRE_UPDATE_GOLDEN=1 the golden file is written (or rewritten) instead; a missing golden
// file fails and says how to make it.

#include <QByteArray>
#include <QString>

namespace golden {

// Compares actual with the golden file at path (relative paths from the source tree's root).
void Compare(const QByteArray& actual, const QString& path);

// build/artifacts/<test>/<file>, its folder made.
QString Artifact(const QString& test, const QString& file);

}  // namespace golden
