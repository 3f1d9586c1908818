/*
 * Seeds the database so that the sample NF-e loads with its lines mapped, then lets tests run the
 * form's save and look at the rows it wrote. The constructor adds the codes, the mappings of
 * category 43001 and the supplier's product links on top of the rows of the base fixtures.
 * NfeMapeada comes after that, since the mappings must exist when the form is filled; Importa then
 * presses the save and Conta reads the result. A derived fixture's constructor can add its own
 * rows before any form exists.
 */
#include "GravacaoFixture.h"

#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

namespace velta::test {

// Digits 26 to 34 hold the invoice number, 000047428, the 47428 that the messages and queries of
// the tests look for.
const char* const GravacaoTest::kChave = "35180834128745000152550010000474281920007498";

GravacaoTest::GravacaoTest() {
    // Run in order: the codes come before the mappings that point to them. The mappings lead CFOP
    // 6101 to 2102, IPI 053 and 051 to 049, and PIS/COFINS 01 and 06 to 50, all for category 43001
    // only.
    for (const char* sql : {
             "UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 1",
             "UPDATE VELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 44001, APLICACAO_DIRETA = 0 "
             "WHERE CODIGO_MATERIAL IN (44001, 44002)",
             "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, "
             "TIPO_NATUREZA) VALUES ('2102', 'COMPRA FORA DO ESTADO', 'E', 'FE')",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA', 1)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
             "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('049', 'OUTRAS ENTRADAS', 'E', 2)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, "
             "DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, "
             "INCIDE_CUSTO_MEDIO) VALUES ('50', 'CREDITO', 'E', 1, 0, 1)",
             "INSERT INTO VELTA_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, "
             "CODIGO_NATUREZA_OPERACAO_PARA) VALUES (45001, 43001, '6101', '2102')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (45001, 43001, "
             "'000', '000')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) "
             "VALUES (45001, 43001, '053', '049')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) "
             "VALUES (45002, 43001, '051', '049')",
             "INSERT INTO VELTA_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) "
             "VALUES (45001, 43001, '01', '50')",
             "INSERT INTO VELTA_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) "
             "VALUES (45002, 43001, '06', '50')",
         })
        Exec(sql);
    // 1208, 1210, 1211 and 1147 are boxes, 1078 and 1178 gloves.
    int seq = 45001;
    // Six links, numbered 45001 to 45006, lead to only two materials, so the six lines of the note
    // end as two items.
    for (const auto& [codigo, material] :
         {std::pair{"1208", "44001"}, std::pair{"1210", "44001"}, std::pair{"1211", "44001"},
          std::pair{"1078", "44002"}, std::pair{"1147", "44001"}, std::pair{"1178", "44002"}})
        Exec(
            "INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
            "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (" +
            std::to_string(seq++) + ", 43001, " + material + ", '" + codigo + "')");
}

// The key is set after the base fixture has prepared the form; the save stores it as
// CHAVE_ACESSO_NFE.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& GravacaoTest::NfeMapeada() {
    auto& f = NfePronta();
    f.nChaveAcesso = kChave;
    return f;
}

// An empty result means only that nothing was raised: a refusal that just shows a message returns
// "" too, so callers must also check the tables. Expected messages have to be queued before the
// call.
std::string GravacaoTest::Importa(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
    try {
        f.B_GravaClick(&f.B_Grava);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Meant for queries that give one whole number; a fraction would be cut off.
int GravacaoTest::Conta(const std::string& sql) {
    return static_cast<int>(Scalar(sql).AsFloat());
}

}  // namespace velta::test
