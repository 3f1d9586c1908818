#include <gtest/gtest.h>

#include "platform/db/FieldType.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

TEST(Params, NamesFoundAsBdeFindsThem) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"select * from t where a = :A and b = :b_2", {"A", "b_2"}},
        {"where x = ':nao' and y = \":nem\" and z = :sim", {"sim"}},
        {"/* :comentario */ select 1 -- :linha", {"comentario", "linha"}},
        {"/*C(R) and x = ::p C(R)*/ select '10::30'", {}},
        {"begin :out := f(:in, :IN); x:=1; end;", {"out", "in"}},
        {"select velta.pkg_erro.mensagem_erro(:1) mensagem from dual", {"1"}},
    };
    for (const auto& [sql, names] : cases)
        EXPECT_EQ(ParseParamNames(sql), names) << sql;
}

TEST(Params, LookupKeepsValuesAcrossRebuild) {
    Params p;
    p.CreateParam("Empresa").SetAsFloat(3);
    EXPECT_EQ(&p.ParamByName("EMPRESA"), p.FindParam("empresa"));
    EXPECT_TRUE(p.ParamByName("empresa").bound);
    try {
        p.ParamByName("outro");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'outro' not found");
    }
    p.Rebuild({"novo", "EMPRESA"});
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p[1].AsFloat(), 3);
    EXPECT_FALSE(p[0].bound);
}

TEST(Params, DeclaredTypesMapToFieldKinds) {
    const std::tuple<const char*, FieldType, int> cases[] = {
        {"NUMBER", FieldType::Float, 0},
        {"number(12, 2)", FieldType::Float, 0},
        {"VARCHAR2(40)", FieldType::String, 40},
        {"VARCHAR2(40 CHAR)", FieldType::String, 40},
        {"CHAR", FieldType::String, 1},
        {"DATE", FieldType::DateTime, 0},
        {"CLOB", FieldType::Memo, 0},
        {"BLOB", FieldType::Blob, 0},
        {"", FieldType::Unknown, 0},
    };
    for (const auto& [decl, type, size] : cases) {
        const DeclaredType d = FieldTypeFromDeclared(decl);
        EXPECT_EQ(d.type, type) << decl;
        EXPECT_EQ(d.size, size) << decl;
    }
}

TEST(Params, DeclaredNumbersBoundTheirWholeDigits) {
    const std::pair<const char*, int> cases[] = {
        {"NUMBER(10)", 10}, {"number(12, 2)", 10}, {"NUMERIC(5,3)", 2}, {"DECIMAL(15,2)", 13},
        {"NUMBER", 0},      {"NUMBER(*)", 0},      {"FLOAT", 0},        {"VARCHAR2(40)", 0},
    };
    for (const auto& [decl, digits] : cases)
        EXPECT_EQ(FieldTypeFromDeclared(decl).digits, digits) << decl;
}

}  // namespace
}  // namespace velta::db
