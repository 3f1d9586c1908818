// The library's start-up when the host loads it. This object is linked after
// every module of the library, so its constructor runs once all of them are
// initialised, and before the host can call any export.

#include "host/HostEntry.h"

namespace {

__attribute__((constructor)) void LibraryLoaded() {
    velta::host::GuardExport([] { velta::host::Startup(); });
}

}  // namespace
