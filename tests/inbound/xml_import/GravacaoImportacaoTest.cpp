// The import save: a loaded and mapped NF-e becomes one inbound invoice with
// its items, mappings, title and XML text in one transaction; refusals
// before the transaction write nothing, refusals inside it undo everything
// and keep the form's data; called inside a caller's transaction the save
// neither commits nor loses the caller's work.

#include <gtest/gtest.h>

#include "GravacaoFixture.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

class GravacaoImportacaoTest : public GravacaoTest {
protected:
    GravacaoImportacaoTest() {
        // The key is confirmed already: no SEFAZ call.
        Exec(std::string("INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, EVENTO) "
                         "VALUES ('") +
             kChave + "', '1')");
    }
};

TEST_F(GravacaoImportacaoTest, TheMappedNFeBecomesOneInvoiceWithItemsMappingsTitleAndXml) {
    auto& f = NfeMapeada();
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.").WithCaption("Informação");
    ASSERT_EQ(Importa(f), "");
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(Scalar("SELECT IMPORTADA || '/' || CHAVE_ACESSO_NFE || '/' || TIPO_FRETE || '/' || "
                     "ESPECIE || '/' || CODIGO_FORNECEDOR || '/' || SITUACAO || '/' || ORIGEM "
                     "FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = '47428'")
                  .AsString(),
              std::string("1/") + kChave + "/C/NFe/43001/A/M");
    // Boxes 1208, 1210, 1211, 1147 and gloves 1078, 1178: one item each.
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(VALOR_MERCADORIA) "
                     "FROM VELTA_MAT.ITEM_ENTRADA I JOIN VELTA_MAT.NOTA_ENTRADA N ON "
                     "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.NOTA_ENTRADA "
                     "= '47428' GROUP BY N.SEQUENCIAL_NOTA_ENTRADA")
                  .AsString(),
              "2/54/294,64");
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO || '/' || VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE "
                     "NUMERO_TITULO LIKE '47428-%'")
                  .AsString(),
              "47428-1/347,28");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = '47428' "
                    "AND ARQUIVO_XML LIKE '%<nNF>47428</nNF>%'"),
              1);
    // The conversion of the unit and the pairs remembered, no pair twice.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_NATUREZA_OPERACAO"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE "
                    "CODIGO_SITUACAO_IPI_DE = '053' AND CODIGO_SITUACAO_IPI_PARA = '049'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.MATERIAL_FORNECEDOR"), 6);
    EXPECT_TRUE(vImportacaoXML);
}

}  // namespace
