#pragma once

// libvelta.so as the host loads it: dlopen, the three exports of the host
// contract (and DBSyncPostgreSQL for a server's database) and the project host's form and print
// entries found with dlsym, dlclose at the end.

#include <string>

struct sqlite3;
struct pg_conn;

namespace velta::host_program {

// The exports as the host calls them: DBSync(unused, handle, unused),
// executa_faturamento(unused, modal), LibExit().
using DBSyncProc = void (*)(void*, sqlite3*, void*);
// DBSyncPostgreSQL(unused, connection, unused): the same on a server's database.
using DBSyncPostgreSQLProc = void (*)(void*, pg_conn*, void*);
using ExecutaFaturamentoProc = void (*)(void*, bool);
using LibExitProc = void (*)();
using AbreFormularioProc = int (*)(const char*, bool, char*, int);
using FormularioProc = void (*)(const char*, const char*, const char*, const char*, void*);
using ListaFormulariosProc = int (*)(FormularioProc, void*);
using ImprimeProc = int (*)(const char*, const char*, double, double, const char*, double, char*,
                            int);

class Library {
public:
    // Raises std::runtime_error when the library does not load or lacks one
    // of the exports.
    explicit Library(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    DBSyncProc DBSync = nullptr;
    // Null when the library has no such export (one built for files only).
    DBSyncPostgreSQLProc DBSyncPostgreSQL = nullptr;
    ExecutaFaturamentoProc executa_faturamento = nullptr;
    LibExitProc LibExit = nullptr;
    // The project host's own entry: a registered form by class name.
    AbreFormularioProc velta_host_abre_formulario = nullptr;
    // The registry of forms (--help); null when the library has none.
    ListaFormulariosProc velta_host_lista_formularios = nullptr;
    // And its print option: an exported print routine by name.
    ImprimeProc velta_host_imprime_motivo = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace velta::host_program
