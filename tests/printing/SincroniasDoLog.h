#pragma once

// The syncs of the database's write-ahead logs, seen at the operating
// system's door: while one lives, a file opened by the engine goes through a
// thin layer over the default VFS that counts, for every log, the syncs and
// the writes since the last sync, and can refuse the syncs. Make it before
// the connection opens its file.

#include <sqlite3.h>

namespace velta::test {

class SincroniasDoLog {
public:
    SincroniasDoLog();
    ~SincroniasDoLog();
    SincroniasDoLog(const SincroniasDoLog&) = delete;
    SincroniasDoLog& operator=(const SincroniasDoLog&) = delete;

    // Syncs of a log so far.
    int sincronias = 0;
    // Writes to a log since its last sync (what a power cut could lose).
    int escritasPorSincronizar = 0;
    // When set, every sync of a log fails (the disk refuses it).
    bool recusa = false;

    // The VFS under the layer.
    sqlite3_vfs* Base() const { return base_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* base_ = nullptr;
};

}  // namespace velta::test
