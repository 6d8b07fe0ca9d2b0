#pragma once
// Counting and snapshotting what the registries hold, per unit.

#include <QString>

struct UnitCounts {
  int interfaces = 0, operations = 0, methodEntries = 0, paramEntries = 0, headers = 0;
  int classes = 0, arrays = 0, enumerations = 0, simpleTypes = 0, itemNames = 0;
  bool operator==(const UnitCounts&) const = default;
};

UnitCounts countsOf(const QString& unit);
// Every entry of both registries as text, in registration order.
QString registrySnapshot();
