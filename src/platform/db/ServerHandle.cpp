#include "platform/db/ServerHandle.h"

#include <algorithm>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::db {

void AdoptServerHandle(Database& db, pg_conn* handle) {
    if (!handle)
        throw rtl::EDatabaseError("AdoptHandle: no handle");
    db.Close();
    Database::Impl& c = db.impl();
    engine::pg::Session::Settings settings;
    settings.user = rtl::UpperCase(c.params.Values("USER NAME"));
    settings.lockTimeoutMs = std::max(
        0, rtl::StrToIntDef(c.params.Values("LOCK TIMEOUT"), Database::kDefaultLockTimeoutMs));
    c.lockTimeoutMs = settings.lockTimeoutMs;
    c.server = std::make_unique<engine::pg::Session>(c, settings, handle);
    c.shared = true;
    c.user = settings.user;
}

pg_conn* DetachServerHandle(Database& db) {
    Database::Impl& c = db.impl();
    if (!c.shared || !c.server)
        return nullptr;
    pg_conn* handle = c.server->Server().Handle();
    db.Close();
    return handle;
}

bool NamesServer(std::string_view serverName) {
    return engine::pg::IsConnectionString(serverName);
}

}  // namespace velta::db
