#include "platform/db/Routines.h"

#include <cctype>

#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db {

namespace {}  // namespace

RoutineCall::RoutineCall(Database& db, std::vector<RoutineParam> const& params,
                         std::vector<rtl::Variant> values)
    : db_(db), params_(params), values_(std::move(values)) {
    values_.resize(params_.size(), rtl::Variant::Null());
}

SessionState& RoutineCall::Session() const {
    return db_.Session();
}

std::size_t RoutineCall::indexOf(std::string_view name) const {
    // Routines name their arguments as they declared them: the exact name
    // first, any case after.
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].name == name)
            return i;
    }
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (rtl::SameText(params_[i].name, name))
            return i;
    }
    throw rtl::EDatabaseError("Routine parameter '" + std::string(name) + "' does not exist");
}

const rtl::Variant& RoutineCall::Arg(std::string_view name) const {
    return values_[indexOf(name)];
}

void RoutineCall::SetOut(std::string_view name, rtl::Variant value) {
    values_[indexOf(name)] = std::move(value);
}

RoutineRegistry& RoutineRegistry::Instance() {
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::Register(Routine routine) {
    const std::string key = rtl::UpperCase(routine.name);
    auto it = routines_.find(key);
    if (it != routines_.end()) {
        *it->second = std::move(routine);  // the same object: engine links stay valid
        return;
    }
    routines_.emplace(key, std::make_unique<Routine>(std::move(routine)));
}

const Routine* RoutineRegistry::Find(std::string_view qualifiedName) const {
    auto it = routines_.find(rtl::UpperCase(qualifiedName));
    return it == routines_.end() ? nullptr : it->second.get();
}

std::vector<std::string> RoutineRegistry::FunctionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, routine] : routines_)
        if (routine->isFunction)
            names.push_back(name);
    return names;
}

void RoutineRegistry::RegisterTableFunction(TableFunction function) {
    if (function.columns.empty())
        throw rtl::EDatabaseError("Table function " + function.name + " has no columns");
    const std::string key = rtl::UpperCase(function.name);
    auto it = tableFunctions_.find(key);
    if (it != tableFunctions_.end()) {
        *it->second = std::move(function);  // the same object: engine links stay valid
        return;
    }
    tableFunctions_.emplace(key, std::make_unique<TableFunction>(std::move(function)));
}

const TableFunction* RoutineRegistry::FindTableFunction(std::string_view qualifiedName) const {
    auto it = tableFunctions_.find(rtl::UpperCase(qualifiedName));
    return it == tableFunctions_.end() ? nullptr : it->second.get();
}

}  // namespace velta::db
