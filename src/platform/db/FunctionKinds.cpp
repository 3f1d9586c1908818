#include "platform/db/FunctionKinds.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/rtl/StrUtils.h"

namespace velta::db {

namespace {

struct Kinds {
    std::mutex lock;
    std::map<std::string, FieldType, std::less<>> byName;  // upper case
};

Kinds& kinds() {
    static Kinds instance;
    return instance;
}

}  // namespace

void DeclareFunctionKind(std::string_view qualifiedName, FieldType kind) {
    Kinds& k = kinds();
    const std::lock_guard<std::mutex> hold(k.lock);
    k.byName[rtl::UpperCase(std::string(qualifiedName))] = kind;
}

FieldType FunctionKind(std::string_view qualifiedName) {
    Kinds& k = kinds();
    const std::string name = rtl::UpperCase(std::string(qualifiedName));
    const std::lock_guard<std::mutex> hold(k.lock);
    const auto it = k.byName.find(name);
    return it == k.byName.end() ? FieldType::Float : it->second;
}

}  // namespace velta::db
