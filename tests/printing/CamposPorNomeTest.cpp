#include <gtest/gtest.h>

#include "platform/db/dataset/MemTable.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;

// A layout's fields found by name stay found while a reopen gives the names
// the same fields, and are found again when it gives them others.
TEST(CamposPorNome, KeepsItsFieldsWhileTheNamesFindTheSameOnes) {
    db::MemTable t("T");
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("NOME", db::FieldType::String, 20);
    t.Open();
    printing::CamposPorNome campos(t);
    const db::Field* nome = &campos("NOME");
    EXPECT_EQ(nome, &t.FieldByName("NOME"));
    for (int vez = 0; vez < 2; ++vez) {
        t.Close();
        t.Open();
        EXPECT_EQ(&campos("CODIGO"), &t.FieldByName("CODIGO"));
        EXPECT_EQ(&campos("NOME"), nome);
    }
    t.Close();
    t.ClearFieldDefs();
    t.AddFieldDef("NOME", db::FieldType::Integer);
    t.AddFieldDef("CODIGO", db::FieldType::String, 20);
    t.Open();
    EXPECT_EQ(&campos("NOME"), &t.FieldByName("NOME"));
    EXPECT_EQ(campos("NOME").DataType(), db::FieldType::Integer);
    EXPECT_EQ(campos("CODIGO").Index(), 1);
}
