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
struct pg_conn; /* libpq's PGconn */

void DBSync(void* unused1, struct sqlite3* handle, void* unused3);
/* The same for a host whose session is on a PostgreSQL server: `handle` is
   its open libpq connection (PGconn), between transactions. */
void DBSyncPostgreSQL(void* unused1, struct pg_conn* handle, void* unused3);
void executa_faturamento(void* unused, bool modal);
void LibExit(void);
// The entries beyond the host contract, for this project's own host
// program. This one opens the registered form of class `formClass` (TF_Name) with the
// set-up the library's own screens get, modally (and frees it afterwards) or
// modeless. Answers 1; 0 when no form of that class is registered; -1 when
// the form is registered but could not be opened (or stopped on an error),
// with the error's text copied into `reason` (at most reasonSize bytes, the
// final NUL among them; `reason` may be null).
int velta_host_abre_formulario(const char* formClass, bool modal, char* reason, int reasonSize);
// The screens velta_host_abre_formulario opens: `each` is called once for
// every registered form, by class name, with the folder of its unit under
// src/ ("billing/console"), its caption, and the error that kept it from
// being made (empty when it was; its caption is then empty). Each form is
// made and freed at once, after DBSync. Answers how many there were, -1
// when `each` is null or the listing stopped on an error.
typedef void (*VeltaHostFormularioProc)(const char* formClass, const char* folder,
                                        const char* caption, const char* failure, void* context);
int velta_host_lista_formularios(VeltaHostFormularioProc each, void* context);
// The project host program's print option (--print): calls the exported
// print routine `routine` by name on the notes `keys` (their
// SEQUENCIAL_NOTA_SAIDA, comma-separated) the way their screen calls it: an
// outbound-invoice routine on the invoiced-notes screen with those invoices
// selected, a standalone-invoice or return-note routine with the notes under
// key 0 of the key list and the host screen's stand-in, whose rural property
// is `property` and whose return in view is `returnId` (0: none). With
// `previewPdf` (not empty) every job is a preview written to that PDF (the
// next ones beside it, "-2", "-3", ...) and nothing is printed or marked.
// Answers the previews written; -1 when `routine` is no exported outbound,
// standalone or return-note print routine or `keys` is no list of whole
// numbers; -2 when the run stopped on an error (shown to the person).
int velta_host_imprime(const char* routine, const char* keys, double returnId, double property,
                       const char* previewPdf);
// The same, and when the run printed no job and showed no preview, why (what
// the person last turned down or was warned of) in `reason` (`reasonSize`
// bytes with the ending zero; empty when a job was printed or previewed).
// Run unattended, the person confirms the first form number the
// invoiced-notes screen proposes, or types `firstForm` (above 0) instead.
int velta_host_imprime_motivo(const char* routine, const char* keys, double returnId,
                              double property, const char* previewPdf, double firstForm,
                              char* reason, int reasonSize);

// The same routines as the host looks them up (dlsym).

// DBSync adopts the host's open database handle (the library never closes it),
// reads and deletes the session rows, sets the language and installs the
// error form as the handler of every error.
typedef void (*DBSyncProc)(void* unused1, struct sqlite3* handle, void* unused3);
// DBSyncPostgreSQL does the same on the host's server connection, which it
// adopts the same way (never closing it) and gives back as it found it at
// LibExit.
typedef void (*DBSyncPostgreSQLProc)(void* unused1, struct pg_conn* handle, void* unused3);
// executa_faturamento opens the billing console: modally (after the clock check) when `modal` is
// set, otherwise modeless, returning at once.
typedef void (*ExecutaFaturamentoProc)(void* unused, bool modal);
// LibExit frees the framework's search dialogs, error form and data module.
typedef void (*LibExitProc)(void);
typedef int (*VeltaHostAbreFormularioProc)(const char* formClass, bool modal, char* reason,
                                           int reasonSize);
typedef int (*VeltaHostListaFormulariosProc)(VeltaHostFormularioProc each, void* context);
typedef int (*VeltaHostImprimeProc)(const char* routine, const char* keys, double returnId,
                                    double property, const char* previewPdf);

#ifdef __cplusplus
}
#endif
