#include "platform/db/engine/pg/PgMaster.h"

#include <libpq-fe.h>

#include <memory>
#include <string_view>

#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::engine::pg {

namespace {

constexpr const char* kServer = "velta_master";
constexpr long long kLinkLock = 7305902;

struct ConninfoFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// The master's address as the foreign server's options (its user apart):
// key 'value' pairs in libpq's order.
struct MasterOptions {
    std::vector<std::pair<std::string, std::string>> server;
    std::string user;
};

MasterOptions optionsOf(const std::string& address) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, ConninfoFree> options(
        PQconninfoParse(address.c_str(), &error));
    if (!options) {
        const std::string reason = error ? error : "out of memory";
        PQfreemem(error);
        throw rtl::EDatabaseError(
            "ORA-02019: connection description for remote database not found (MASTER DATABASE "
            "is no address of a server: " +
            rtl::Trim(reason) + ")");
    }
    MasterOptions out;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        const std::string_view key = o->keyword;
        if (!o->val || !*o->val)
            continue;
        if (key == "user")
            out.user = o->val;
        else if (key == "host" || key == "hostaddr" || key == "port" || key == "dbname" ||
                 key == "sslmode" || key == "connect_timeout" || key == "sslrootcert")
            out.server.emplace_back(std::string(key), o->val);
    }
    return out;
}

const char* const kSequenceFunctions = R"SQL(
CREATE OR REPLACE FUNCTION public.velta_master_link() RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  IF @DBLINK@.dblink_get_connections() IS NULL OR
     NOT ('velta_master' = ANY (@DBLINK@.dblink_get_connections())) THEN
    PERFORM @DBLINK@.dblink_connect('velta_master', 'velta_master');
  END IF;
END $f$;
CREATE OR REPLACE FUNCTION public.velta_master_nextval(sequence_name text) RETURNS numeric
LANGUAGE plpgsql AS $f$
DECLARE answer numeric;
BEGIN
  PERFORM public.velta_master_link();
  SELECT t.v INTO answer FROM @DBLINK@.dblink('velta_master',
    'SELECT nextval(' || quote_literal(sequence_name) || ')::numeric') AS t(v numeric);
  RETURN answer;
END $f$;
CREATE OR REPLACE FUNCTION public.velta_master_currval(sequence_name text) RETURNS numeric
LANGUAGE plpgsql AS $f$
DECLARE answer numeric;
BEGIN
  PERFORM public.velta_master_link();
  SELECT t.v INTO answer FROM @DBLINK@.dblink('velta_master',
    'SELECT currval(' || quote_literal(sequence_name) || ')::numeric') AS t(v numeric);
  RETURN answer;
END $f$;
)SQL";

void setUp(Connection& setup, const MasterOptions& master,
           const std::vector<std::string>& schemas) {
    setup.Exec(
        "CREATE EXTENSION IF NOT EXISTS postgres_fdw SCHEMA public; CREATE EXTENSION IF NOT "
        "EXISTS dblink SCHEMA public");
    std::string wanted;  // the server's options as the catalog keeps them
    std::string list;    // and as CREATE SERVER takes them
    for (const auto& [key, value] : master.server) {
        wanted += (wanted.empty() ? "" : ",") + key + "=" + value;
        list += (list.empty() ? "" : ", ") + key + " " + setup.QuoteText(value);
    }
    const Result found = setup.Run(
        "SELECT coalesce(array_to_string(srvoptions, ','), '') FROM pg_foreign_server WHERE "
        "srvname = $1",
        {BoundValue{std::string(kServer), 0, false}});
    if (found.Rows() == 0 || found.Text(0, 0) != wanted) {
        // Another master (or none yet): its tables go with the old one.
        setup.Exec(std::string("DROP SERVER IF EXISTS ") + kServer + " CASCADE");
        const Result old =
            setup.Exec("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'master\\_%'");
        for (int row = 0; row < old.Rows(); ++row)
            setup.Exec("DROP SCHEMA IF EXISTS " + setup.QuoteName(std::string(old.Text(row, 0))) +
                       " CASCADE");
        setup.Exec(std::string("CREATE SERVER ") + kServer + " FOREIGN DATA WRAPPER postgres_fdw" +
                   (list.empty() ? "" : " OPTIONS (" + list + ")"));
    }
    setup.Exec(std::string("CREATE USER MAPPING IF NOT EXISTS FOR CURRENT_USER SERVER ") + kServer +
               (master.user.empty() ? "" : " OPTIONS (user " + setup.QuoteText(master.user) + ")"));
    // dblink's functions where the database has them.
    const Result dblink = setup.Exec(
        "SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
        "WHERE e.extname = 'dblink'");
    const std::string qualifier = setup.QuoteName(std::string(dblink.Text(0, 0)));
    std::string functions = kSequenceFunctions;
    for (std::size_t at = functions.find("@DBLINK@"); at != std::string::npos;
         at = functions.find("@DBLINK@", at + qualifier.size()))
        functions.replace(at, 8, qualifier);
    setup.Exec(functions);
    for (const std::string& schema : schemas) {
        const std::string local = rtl::LowerCase(MasterSchema(schema));
        const Result tables = setup.Run(
            "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = $1",
            {BoundValue{local, 0, false}});
        if (tables.Text(0, 0) != "0")
            continue;
        setup.Exec("CREATE SCHEMA IF NOT EXISTS " + setup.QuoteName(local));
        setup.Exec("IMPORT FOREIGN SCHEMA " + setup.QuoteName(rtl::LowerCase(schema)) +
                   " FROM SERVER " + kServer + " INTO " + setup.QuoteName(local));
    }
}

}  // namespace

std::string MasterSchema(const std::string& schema) {
    return "MASTER_" + schema;
}

void EnsureMasterLink(Connection& setup, const std::string& masterAddress,
                      const std::vector<std::string>& schemas) {
    const MasterOptions master = optionsOf(masterAddress);
    setup.Exec("SELECT pg_advisory_lock(" + std::to_string(kLinkLock) + ")");
    try {
        setUp(setup, master, schemas);
    } catch (const rtl::EDatabaseError& e) {
        try {
            setup.Exec("SELECT pg_advisory_unlock(" + std::to_string(kLinkLock) + ")");
        } catch (...) {
            // the connection goes with the error
        }
        throw rtl::EDatabaseError(
            "ORA-02019: connection description for remote database not found (the link to the "
            "master database, server VELTA_MASTER of postgres_fdw, cannot be made: " +
            e.Message() + ")");
    }
    setup.Exec("SELECT pg_advisory_unlock(" + std::to_string(kLinkLock) + ")");
}

}  // namespace velta::db::engine::pg
