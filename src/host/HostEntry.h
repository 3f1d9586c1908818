#pragma once

// What the exported entry routines of libvelta.so do: the start-up at load,
// the hand-off of the host's connection, the billing console and the release
// at the end. The exports (LibraryMain.cpp) run these inside GuardExport.

#include <functional>
#include <string>

#include "platform/rtl/DateTime.h"

struct sqlite3;
struct pg_conn;

namespace velta::host {

// The host's open database session: a file's engine handle (DBSync) or a
// PostgreSQL server's connection (DBSyncPostgreSQL); one of the two.
struct HostHandle {
    HostHandle(sqlite3* fileHandle) : file(fileHandle) {}  // NOLINT(google-explicit-constructor)
    HostHandle(pg_conn* serverHandle)                      // NOLINT(google-explicit-constructor)
        : server(serverHandle) {}
    sqlite3* file = nullptr;
    pg_conn* server = nullptr;
};

// Creates, owned by the application object, the four search dialogs, the
// error form and the data module; sets the short date format. Touches no
// database.
void Startup();

// DBSync: installs the error form as the application's exception handler,
// closes the shared connection, adopts the host's handle, replaces the
// connection's parameters by the session rows (read and deleted), starts the
// session (national settings, the company of "DEFAULT COMPANY"; the user is
// the parameters' "USER NAME") and sets the language ("LANGUAGE", 1 when
// absent or not a number).
void Synchronise(HostHandle handle);

// executa_faturamento: creates the billing console into F_Faturamento;
// modal: shown only when the clocks agree, and freed afterwards; modeless:
// shown and left to the application object.
void OpenBillingConsole(bool modal);

// The host program's --form: creates the registered form of that class
// (owned by the application object); modal: shown modally and freed
// afterwards; modeless: shown and left to the application object. False
// when no form of that class is registered.
bool OpenRegisteredForm(const std::string& formClass, bool modal);

// The clock check of the modal console: the local time lies within 3 hours
// (0.125 day, inclusive, to the millisecond) of the server's.
bool ClocksAgree(rtl::TDateTime server, rtl::TDateTime local);

// LibExit: frees the search dialogs (except the multi-select one), the
// error form and the data module, in that order, each global set to nil
// before its instance is freed.
void Shutdown();

// Runs the body of an export so that nothing raised crosses into the host:
// the silent abort ends it quietly; any other error goes to the
// application's exception handler (the error form once DBSync installed
// it), and when the handler itself fails, to the plain error box.
// With `failure`, the text of an error that ended the body is also kept
// there (the silent abort leaves it empty).
void GuardExport(const std::function<void()>& body, std::string* failure = nullptr) noexcept;

}  // namespace velta::host
