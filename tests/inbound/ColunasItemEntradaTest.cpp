// The inbound items and invoices keep one column per fact: a database made
// before holds the NF-e file's former columns (SITUACAO_TRIBUTARIA,
// BASE_ICMS, SITUACAO_PIS ... and the invoice's VALOR_FRETE); bringing it up
// to date copies each into the kept column where a row has nothing there,
// keeps what the kept column holds, and drops the former ones; the NF-e
// views read the kept columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"

namespace velta::database {
namespace {

constexpr const char* kPasta = "zz_zinbound_columns/";

std::string Primeiro(db::Database& d, const std::string& sql) {
    db::Statement st = d.Prepare(sql);
    st.Bind({});
    return st.Step() ? rtl::VarToStr(st.Value(0)) : "<none>";
}

TEST(ColunasItemEntrada, AnUpgradeCopiesTheFormerColumnsIntoTheKeptOnesAndDropsThem) {
    std::vector<SchemaFile> antes;
    for (const SchemaFile& f : SchemaFiles())
        if (std::string(f.schema).rfind(kPasta, 0) != 0)
            antes.push_back(f);
    ASSERT_LT(antes.size(), SchemaFiles().size());

    db::Database d("Migracao");
    d.Params().SetValue("SERVER NAME", ":memory:");
    d.Create();
    ApplySchema(d, antes);
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "VALOR_FRETE, FRETE) VALUES (1, 1, 35, NULL), (2, 1, 10, 12)");
    // Item 1 has only the former columns; item 2 has the kept ones too,
    // which stand; item 3 was typed on the screens (kept columns alone).
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, PERCENTUAL_REDUCAO_BASE, "
        "REDUCAO_BASE_ST, BASE_ICMS_ST, SITUACAO_IPI, BASE_IPI, SITUACAO_PIS, BASE_PIS, "
        "SITUACAO_COFINS, BASE_COFINS, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, "
        "SITUACAO_TRIBUTARIA_PIS, MODALIDADE_ICMS) VALUES "
        "(1, 1, '020', 1, 100, 33.33, 10, 120, '50', 90, '01', 80, '01', 70, NULL, NULL, "
        "NULL, NULL), "
        "(2, 2, '000', 1, 100, NULL, NULL, NULL, '49', NULL, '01', NULL, '01', NULL, '090', "
        "55, '50', 0), "
        "(3, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "'040', 0, '70', NULL)");

    EXPECT_GT(ApplySchema(d), 0);

    const std::string kept =
        "SELECT CODIGO_SITUACAO_TRIBUTARIA || '|' || MODALIDADE_ICMS || '|' || "
        "BASE_CALCULO_ICMS || '|' || REDUCAO_ICMS || '|' || ALIQUOTA_REDUCAO_ICMS_ST || '|' || "
        "BASE_CALCULO_ICMS_ST || '|' || SITUACAO_TRIBUTARIA_IPI || '|' || BASE_CALCULO_IPI || "
        "'|' || SITUACAO_TRIBUTARIA_PIS || '|' || BASE_CALCULO_PIS || '|' || "
        "SITUACAO_TRIBUTARIA_COFINS || '|' || BASE_CALCULO_COFINS "
        "FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = ";
    const struct {
        int item;
        const char* esperado;
    } casos[] = {
        {1, "020|1|100|33,33|10|120|50|90|01|80|01|70"},
        {2, "090|0|55||||49||50||01|"},
        {3, "040||0||||||70|||"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Primeiro(d, kept + std::to_string(c.item)), c.esperado) << "item " << c.item;
    EXPECT_EQ(
        Primeiro(d, "SELECT FRETE FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"),
        "35");
    EXPECT_EQ(
        Primeiro(d, "SELECT FRETE FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"),
        "12");

    for (const char* former :
         {"SITUACAO_TRIBUTARIA", "MODALIDADE_BC", "BASE_ICMS", "PERCENTUAL_REDUCAO_BASE",
          "REDUCAO_BASE_ST", "BASE_ICMS_ST", "SITUACAO_IPI", "BASE_IPI", "SITUACAO_PIS", "BASE_PIS",
          "SITUACAO_COFINS", "BASE_COFINS"})
        EXPECT_THROW(d.Prepare(std::string("SELECT ") + former + " FROM VELTA_MAT.ITEM_ENTRADA"),
                     rtl::EDatabaseError)
            << former;
    EXPECT_THROW(d.Prepare("SELECT VALOR_FRETE FROM VELTA_MAT.NOTA_ENTRADA"), rtl::EDatabaseError);
    // The columns the Parts keep side by side stay.
    for (const char* kept2 : {"SITUACAO_TRIBUTARIA_ICMS", "ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS",
                              "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_FRETE"})
        EXPECT_NO_THROW(d.Prepare(std::string("SELECT ") + kept2 + " FROM VELTA_MAT.ITEM_ENTRADA"))
            << kept2;
    // The NF-e views are made again and read the kept columns.
    EXPECT_NO_THROW(d.Prepare("SELECT CST, BASE_ICMS FROM VELTA_NFE.VW_ITEM_NFE2"));
    EXPECT_NO_THROW(d.Prepare("SELECT VALOR_FRETE, BASE_CALCULO_ICMS FROM VELTA_NFE.VW_NFE2"));
    EXPECT_EQ(ApplySchema(d), 0);
}

}  // namespace
}  // namespace velta::database
