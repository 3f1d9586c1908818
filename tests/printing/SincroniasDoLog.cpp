/*
 * Registers a default SQLite VFS that wraps the previous one, so that writes and syncs of
 * write-ahead logs can be counted and the syncs refused. Abre gives an opened file a method table
 * whose functions recover the wrapper from the sqlite3_file pointer and forward to the real file
 * behind it. Of these, only Escreve and Sincroniza do more than forward, through the owner's
 * public counters and flag. Connections opened under the layer must close before its object is
 * destroyed.
 */
#include "SincroniasDoLog.h"

#include <cstddef>
#include <stdexcept>

namespace velta::test {

namespace {

// A file of the layer: the default VFS's file right after this header.
struct Arquivo {
    // Must stay the first member: SQLite passes a sqlite3_file pointer and De casts it straight
    // back to Arquivo.
    sqlite3_file base;
    SincroniasDoLog* dono;
    bool log;
    // Points sizeof(Arquivo) bytes past the start, into the extra room that szOsFile asked SQLite
    // to allocate.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

Arquivo* De(sqlite3_file* f) {
    return reinterpret_cast<Arquivo*>(f);
}

int Fecha(sqlite3_file* f) {
    return De(f)->real()->pMethods->xClose(De(f)->real());
}
int Le(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return De(f)->real()->pMethods->xRead(De(f)->real(), p, n, o);
}
// The count goes up before the base write, so it also includes a write that fails.
int Escreve(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    Arquivo* a = De(f);
    if (a->log)
        ++a->dono->escritasPorSincronizar;
    return a->real()->pMethods->xWrite(a->real(), p, n, o);
}
int Trunca(sqlite3_file* f, sqlite3_int64 n) {
    return De(f)->real()->pMethods->xTruncate(De(f)->real(), n);
}
// After 3 log writes, a sync leaves sincronias 1 higher and the pending count at 0; with recusa
// set it returns SQLITE_IOERR_FSYNC, leaves both as they were and does not reach the base file.
// Other files sync as usual.
int Sincroniza(sqlite3_file* f, int flags) {
    Arquivo* a = De(f);
    if (a->log) {
        if (a->dono->recusa)
            return SQLITE_IOERR_FSYNC;
        ++a->dono->sincronias;
        a->dono->escritasPorSincronizar = 0;
    }
    return a->real()->pMethods->xSync(a->real(), flags);
}
int Tamanho(sqlite3_file* f, sqlite3_int64* n) {
    return De(f)->real()->pMethods->xFileSize(De(f)->real(), n);
}
int Trava(sqlite3_file* f, int n) {
    return De(f)->real()->pMethods->xLock(De(f)->real(), n);
}
int Destrava(sqlite3_file* f, int n) {
    return De(f)->real()->pMethods->xUnlock(De(f)->real(), n);
}
int Reservado(sqlite3_file* f, int* n) {
    return De(f)->real()->pMethods->xCheckReservedLock(De(f)->real(), n);
}
int Controle(sqlite3_file* f, int op, void* p) {
    return De(f)->real()->pMethods->xFileControl(De(f)->real(), op, p);
}
int Setor(sqlite3_file* f) {
    return De(f)->real()->pMethods->xSectorSize(De(f)->real());
}
int Caracteristicas(sqlite3_file* f) {
    return De(f)->real()->pMethods->xDeviceCharacteristics(De(f)->real());
}
int ShmMap(sqlite3_file* f, int i, int n, int e, void volatile** p) {
    return De(f)->real()->pMethods->xShmMap(De(f)->real(), i, n, e, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) {
    return De(f)->real()->pMethods->xShmLock(De(f)->real(), o, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    De(f)->real()->pMethods->xShmBarrier(De(f)->real());
}
int ShmUnmap(sqlite3_file* f, int apaga) {
    return De(f)->real()->pMethods->xShmUnmap(De(f)->real(), apaga);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return De(f)->real()->pMethods->xFetch(De(f)->real(), o, n, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return De(f)->real()->pMethods->xUnfetch(De(f)->real(), o, p);
}

// Positional, so the order must follow sqlite3_io_methods; Trava and Destrava share a signature
// and would swap without a compile error. Version 3 announces the shared-memory calls, which WAL
// uses, and Fetch and Unfetch, so the base file must offer them too.
const sqlite3_io_methods kMetodos = {
    3,       Fecha,      Le,        Escreve,  Trunca, Sincroniza,      Tamanho,
    Trava,   Destrava,   Reservado, Controle, Setor,  Caracteristicas, ShmMap,
    ShmLock, ShmBarrier, ShmUnmap,  Fetch,    Unfetch};

SincroniasDoLog* Dono(sqlite3_vfs* vfs) {
    return static_cast<SincroniasDoLog*>(vfs->pAppData);
}
sqlite3_vfs* Base(sqlite3_vfs* vfs) {
    return Dono(vfs)->Base();
}

int Abre(sqlite3_vfs* vfs, const char* nome, sqlite3_file* f, int flags, int* saida) {
    sqlite3_vfs* base = Base(vfs);
    Arquivo* a = De(f);
    // SQLite calls xClose even after a failed open if pMethods is set. It is therefore null until
    // the base has set its own, and is then filled in whatever rc says.
    a->base.pMethods = nullptr;
    const int rc = base->xOpen(base, nome, a->real(), flags, saida);
    if (a->real()->pMethods == nullptr)
        return rc;
    a->dono = Dono(vfs);
    // The log is recognised by the open flag SQLite passes, not by its file name.
    a->log = (flags & SQLITE_OPEN_WAL) != 0;
    a->base.pMethods = &kMetodos;
    return rc;
}
int Apaga(sqlite3_vfs* vfs, const char* nome, int sincroniza) {
    return Base(vfs)->xDelete(Base(vfs), nome, sincroniza);
}
int Acessa(sqlite3_vfs* vfs, const char* nome, int flags, int* saida) {
    return Base(vfs)->xAccess(Base(vfs), nome, flags, saida);
}
int CaminhoCompleto(sqlite3_vfs* vfs, const char* nome, int n, char* saida) {
    return Base(vfs)->xFullPathname(Base(vfs), nome, n, saida);
}
int Aleatorio(sqlite3_vfs* vfs, int n, char* saida) {
    return Base(vfs)->xRandomness(Base(vfs), n, saida);
}
int Dorme(sqlite3_vfs* vfs, int micro) {
    return Base(vfs)->xSleep(Base(vfs), micro);
}
int Agora(sqlite3_vfs* vfs, double* agora) {
    return Base(vfs)->xCurrentTime(Base(vfs), agora);
}
int UltimoErro(sqlite3_vfs* vfs, int n, char* saida) {
    return Base(vfs)->xGetLastError(Base(vfs), n, saida);
}
int Agora64(sqlite3_vfs* vfs, sqlite3_int64* agora) {
    return Base(vfs)->xCurrentTimeInt64(Base(vfs), agora);
}

}  // namespace

SincroniasDoLog::SincroniasDoLog() : base_(sqlite3_vfs_find(nullptr)) {
    if (base_ == nullptr)
        throw std::runtime_error("no default VFS");
    vfs_.iVersion = 2;
    // One allocation holds both files: if Arquivo took 24 bytes and the base asked for 100, SQLite
    // would reserve 124 per file.
    vfs_.szOsFile = static_cast<int>(sizeof(Arquivo)) + base_->szOsFile;
    vfs_.mxPathname = base_->mxPathname;
    vfs_.zName = "velta-sincronias-do-log";
    vfs_.pAppData = this;
    vfs_.xOpen = Abre;
    vfs_.xDelete = Apaga;
    vfs_.xAccess = Acessa;
    vfs_.xFullPathname = CaminhoCompleto;
    vfs_.xRandomness = Aleatorio;
    vfs_.xSleep = Dorme;
    vfs_.xCurrentTime = Agora;
    vfs_.xGetLastError = UltimoErro;
    vfs_.xCurrentTimeInt64 = Agora64;
    // The 1 makes the layer the default, used by connections that name no VFS; those already open
    // keep the VFS they started with.
    sqlite3_vfs_register(&vfs_, 1);
}

SincroniasDoLog::~SincroniasDoLog() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the base again makes it the default explicitly, as unregistering a default
    // leaves SQLite to pick some other one.
    sqlite3_vfs_register(base_, 1);
}

}  // namespace velta::test
