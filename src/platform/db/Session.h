#pragma once

#include <map>
#include <string>

#include "platform/rtl/Variant.h"

namespace velta::db {

// National settings of a database session: how text converts to numbers and
// dates where the SQL gives no format.
struct NlsSettings {
    std::string dateFormat = "DD/MM/YYYY";
    char decimalSeparator = ',';
    char groupSeparator = '.';
};

// What lives in one database session: each Database object has its own, so
// two connections to the same file keep their company context apart.
struct SessionState {
    // Company context (VELTA.PKG_VELTA.SET_EMPRESA / GET_EMPRESA); Null until set.
    rtl::Variant company = rtl::Variant::Null();
    // Replication mode (VELTA.PKG_RPL.ENABLE/DISABLE_REPLICATION_MODE).
    bool replicationMode = false;
    NlsSettings nls;
    // Last value given by NEXTVAL per sequence (upper-case qualified name),
    // for CURRVAL.
    std::map<std::string, double> sequenceCurrent;
    // Package state of the session (Oracle package variables), by a name the
    // package chooses.
    std::map<std::string, rtl::Variant> packageValues;
};

}  // namespace velta::db
