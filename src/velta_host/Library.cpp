#include "velta_host/Library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace velta::host_program {

namespace {

template <class Proc>
Proc Export(void* handle, const std::string& path, const char* name) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr)
        throw std::runtime_error(path + " lacks the export " + name);
    return reinterpret_cast<Proc>(symbol);
}

}  // namespace

Library::Library(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (reason != nullptr ? reason : "?"));
    }
    try {
        DBSync = Export<DBSyncProc>(handle_, path, "DBSync");
        // Needed only on a server's database (main checks it there).
        dlerror();
        DBSyncPostgreSQL =
            reinterpret_cast<DBSyncPostgreSQLProc>(dlsym(handle_, "DBSyncPostgreSQL"));
        executa_faturamento = Export<ExecutaFaturamentoProc>(handle_, path, "executa_faturamento");
        LibExit = Export<LibExitProc>(handle_, path, "LibExit");
        velta_host_abre_formulario =
            Export<AbreFormularioProc>(handle_, path, "velta_host_abre_formulario");
        velta_host_imprime_motivo = Export<ImprimeProc>(handle_, path, "velta_host_imprime_motivo");
        dlerror();
        velta_host_lista_formularios =
            reinterpret_cast<ListaFormulariosProc>(dlsym(handle_, "velta_host_lista_formularios"));
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

Library::~Library() {
    dlclose(handle_);
}

}  // namespace velta::host_program
