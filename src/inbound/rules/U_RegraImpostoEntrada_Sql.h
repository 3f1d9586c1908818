#pragma once

// The statements of the entry tax-rule lookups (shared with the benchmark,
// which runs them raw).

namespace inbound_rules_sql {
extern const char* const kRegraICMS;
extern const char* const kRegraIPI;
extern const char* const kRegraPisCofins;
}  // namespace inbound_rules_sql
