#pragma once

/* State-registration check library (libDllInscE32.so).
   ConsisteInscricaoEstadual(ie, uf): 0 when `ie` is a valid registration of state `uf`
   (two letters, either case), 1 when it is not or the state is unknown. "ISENTO" gives 0. */

#ifdef __cplusplus
extern "C" {
#endif

int ConsisteInscricaoEstadual(const char* ie, const char* uf);

typedef int (*ConsisteInscricaoEstadualProc)(const char* ie, const char* uf);

#ifdef __cplusplus
}
#endif
