#pragma once

// The routines libvelta.so exports for its host program, with C linkage.
// The host calls DBSync once, after writing the connection parameter rows
// into VELTA.VELTA_SESSION on the same database session; then
// executa_faturamento (and the print routines) as often as needed; LibExit
// once at the end, before unloading the library. Nothing raised inside the
// library reaches the host: every routine returns normally.
//
// The arguments marked unused carry nothing; they keep the positions of the
// host's calls.

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct sqlite3;

void DBSync(void* unused1, struct sqlite3* handle, void* unused3);
void executa_faturamento(void* unused, bool modal);
void LibExit(void);

// The same routines as the host looks them up (dlsym).

// DBSync adopts the host's open database handle (the library never closes it),
// reads and deletes the session rows, sets the language and installs the
// error form as the handler of every error.
typedef void (*DBSyncProc)(void* unused1, struct sqlite3* handle, void* unused3);
// executa_faturamento opens the billing console: modally (after the clock check) when `modal` is
// set, otherwise modeless, returning at once.
typedef void (*ExecutaFaturamentoProc)(void* unused, bool modal);
// LibExit frees the framework's search dialogs, error form and data module.
typedef void (*LibExitProc)(void);

#ifdef __cplusplus
}
#endif
