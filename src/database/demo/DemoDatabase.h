#pragma once

// The demo database of velta-host: the schema and a small data set, so that
// a new user sees a working billing console at once.

#include <string>
#include <vector>

#include "database/demo/DemoNfeXml.h"

namespace velta::database::demo {

// The password of every account of the demo database (demo only; README).
inline constexpr const char* kDemoPassword = "demo";

// Creates the database file at `path` (it must not hold a VELTA database
// yet): the schema, then one company with its parameters, the users (the
// person at `loginName` among them) each with a database account of the
// password kDemoPassword (so the supervisor confirmation can be tried),
// states, banks, a few clients, materials and products, orders, and loads
// weighed and ready to bill. Raises EDatabaseError and leaves nothing
// half-written on a failure. With `schemaTemplate` (the build's schema
// template file) the schema is copied from it instead of applied. `path` may
// name a new database of a PostgreSQL server (a libpq address): the schema
// is then applied there, or copied from the server's database
// `schemaTemplate` when that names no file. With the
// company's `certificate` (the one the run sends with) the authorised NF-e
// get their signed distribution XML (StoreAuthorisedNfeXml); without one
// they have none.
void CreateDemoDatabase(const std::string& path, const std::string& loginName,
                        const std::string& schemaTemplate = {},
                        const DemoCertificate& certificate = {});

// Writes the build's demo template beside the schema template
// ("demo-template.db" and its key): the demo database of the login "TESTE",
// made today. CreateDemoDatabase copies it for that login, on that day,
// from that schema template, instead of making the database again.
void WriteDemoTemplate(const std::string& schemaTemplate);

// The statements of the data set, in order (the schema comes first).
const std::string& DemoDataScript();

// Each subsystem's own demo script (data/*.sql), in name order; they run
// after DemoDataScript().
const std::vector<std::string>& DemoSubsystemScripts();

}  // namespace velta::database::demo
