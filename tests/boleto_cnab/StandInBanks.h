#pragma once

// Rule classes of the banks the file tests use (341, 653, 104 with files; 237 with empty file
// routines; 001 without files), installed only where the real class is not registered, so the
// tests run the same over the stand-ins and the real classes.

void EnsureFileBanks();
