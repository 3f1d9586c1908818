// A raw sqlite3 connection to a file set as the library sets its own: the
// write-ahead log, synced at its checkpoints, copied into the database
// every 10 000 pages and cut back to 64 MB afterwards. A raw connection left
// at the engine's defaults would checkpoint every 1 000 pages and so copy,
// at its own commits, the log the library's connection left for later.
#pragma once

#include <sqlite3.h>

namespace velta::bench {

inline constexpr const char* kArquivoComoABiblioteca =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 10000; "
    "PRAGMA journal_size_limit = 67108864";

inline void ArquivoComoABiblioteca(sqlite3* h) {
    sqlite3_exec(h, kArquivoComoABiblioteca, nullptr, nullptr, nullptr);
}

}  // namespace velta::bench
