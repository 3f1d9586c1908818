#pragma once

// One statement of a database routine with its named values, stepped over
// its rows and reset when it goes.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

class ConsultaPacote {
public:
    ConsultaPacote(db::Database& base, std::string_view sql,
                   std::initializer_list<std::pair<const char*, rtl::Variant>> valores)
        : s_(base.Prepare(sql)) {
        for (const auto& [nome, valor] : valores) {
            params_.CreateParam(nome).SetValue(valor);
            params_.ParamByName(nome).bound = true;
        }
        s_.Bind(params_);
    }
    ~ConsultaPacote() { s_.Reset(); }
    ConsultaPacote(const ConsultaPacote&) = delete;
    ConsultaPacote& operator=(const ConsultaPacote&) = delete;
    bool Step() { return s_.Step(); }
    rtl::Variant Value(int i) { return s_.Value(i); }

private:
    db::Statement s_;
    db::Params params_;
};

}  // namespace velta::database
