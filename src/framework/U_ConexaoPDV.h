#pragma once

// The point-of-sale connection: the framework's second connection, on the
// point-of-sale schema (VELTA_PDV), on which the coupon queries and the
// point-of-sale server-date queries run. The library itself never assigns
// it: the program that drives the point-of-sale operations does (as the
// tests do).

namespace velta::db {
class Database;
}

extern velta::db::Database* FDConnectionPDV;

// The connection; raises when the driving program has handed none over.
velta::db::Database& ConexaoPDV();
