// An item's post and its ICMS ST: a situation that charges ST in the invoice
// (010) needs base, rate and value and clears the retained-ST fields; one
// that does not (060, ST charged earlier) clears the ST fields and needs the
// retained-ST format and values only when it carries an amount; a category
// that refunds ST leaves them as typed. The asset's brand and model (of that
// brand) and the aggregate asset come from their codes, and a new CFOP gives
// the state return's ST operation unless it was typed too.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// A stored item of invoice 12001 (material 12002 in warehouse 11001).
class ItemStRulesTest : public InboundTest {
protected:
    ItemStRulesTest() { ItemDeTempero(59431); }
    // Edits the item with `altera` and posts it: the refusal's text, or
    // empty when it was stored.
    std::string PostaItem(const std::function<void(db::Dataset&)>& altera,
                          const char* recusa = nullptr) {
        std::string resultado;
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 59431));
            d.vSelecao = false;
            d.F_Item->MainTable = &d.Q_Item_Entrada;
            d.Q_Item_Entrada.Edit();
            altera(d.Q_Item_Entrada);
            if (recusa != nullptr) {
                ui->ExpectMessage(recusa);
                EXPECT_THROW(d.Q_Item_Entrada.Post(), rtl::EAbort);
                EXPECT_EQ(d.Q_Item_Entrada.State(), db::DatasetState::Edit);
                resultado = recusa;
                d.Q_Item_Entrada.Cancel();
            } else {
                d.Q_Item_Entrada.Post();
            }
            d.F_Item->MainTable = nullptr;
        });
        return resultado;
    }
    rtl::Variant DoItem(const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna +
                      " FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 59431");
    }
};

void Valores(db::Dataset& i, const char* cst, double base, double aliquota, double valor) {
    i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString(cst);
    if (std::string(cst) == "010") {
        i.FieldByName("ICMS").SetAsFloat(12);
        i.FieldByName("BASE_CALCULO_ICMS").SetAsFloat(50);
        i.FieldByName("VALOR_ICMS_NFE").SetAsFloat(6);
    }
    i.FieldByName("BASE_CALCULO_ICMS_ST").SetAsFloat(base);
    i.FieldByName("ALIQUOTA_ICMS_ST").SetAsFloat(aliquota);
    i.FieldByName("VALOR_ICMS_ST").SetAsFloat(valor);
}

TEST_F(ItemStRulesTest, TheItemsSituationDecidesWhichStFieldsItNeeds) {
    struct Caso {
        const char* nome;
        std::function<void(db::Dataset&)> altera;
        const char* recusa;
    };
    const Caso casos[] = {
        {"ST sem base", [](db::Dataset& i) { Valores(i, "010", 0, 18, 9); },
         "Informe Base Calculo ICMS ST "},
        {"ST sem alíquota", [](db::Dataset& i) { Valores(i, "010", 50, 0, 9); },
         "Informe Aliquota ICMS ST "},
        {"ST sem valor", [](db::Dataset& i) { Valores(i, "010", 50, 18, 0); },
         "Informe Valor ICMS ST "},
        {"retido sem formato", [](db::Dataset& i) { Valores(i, "060", 0, 0, 5); },
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é "
         "Obrigatório Informar o Formato!"},
        {"apurado na entrada sem base",
         [](db::Dataset& i) {
             Valores(i, "060", 0, 0, 0);
             i.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(2);
             i.FieldByName("VALOR_ICMS_ST_RETIDO").SetAsFloat(4);
         },
         "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da "
         "Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!"},
        {"formato sem valor retido",
         [](db::Dataset& i) {
             Valores(i, "060", 0, 0, 0);
             i.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(1);
         },
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório "
         "Informar o valor de ICMS ST!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PostaItem(c.altera, c.recusa), c.recusa);
    }
    // An ST item stored: the retained-ST fields cleared.
    PostaItem([](db::Dataset& i) {
        Valores(i, "010", 50, 18, 9);
        i.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(1);
        i.FieldByName("BASE_CALCULO_ICMS_ST_RETIDO").SetAsFloat(40);
    });
    EXPECT_EQ(DoItem("NVL(FORMATO_ICMS_ST_RETIDO, -1) || '/' || BASE_CALCULO_ICMS_ST_RETIDO ||"
                     " '/' || BASE_CALCULO_ICMS_ST")
                  .AsString(),
              "-1/0/50");
    // A 060 item with the ST retained earlier is stored, its ST fields zero.
    PostaItem([](db::Dataset& i) {
        Valores(i, "060", 50, 18, 0);
        i.FieldByName("VALOR_ICMS_ST_RETIDO").SetAsFloat(7);
    });
    EXPECT_EQ(DoItem("BASE_CALCULO_ICMS_ST || '/' || ALIQUOTA_ICMS_ST || '/' ||"
                     " VALOR_ICMS_ST_RETIDO")
                  .AsString(),
              "0/0/7");
    // A category that refunds ST takes the fields as typed.
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RESSARCIMENTO_ST = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
        " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
    PostaItem([](db::Dataset& i) { Valores(i, "010", 0, 0, 3); });
    EXPECT_EQ(DoItem("VALOR_ICMS_ST").AsFloat(), 3);
}

TEST_F(ItemStRulesTest, CodesGiveTheAssetsBrandModelAndAggregateAndTheCfopItsStOperation) {
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO)"
        " VALUES (59431, '59431', 1, 'CÂMARA FRIA 1')");
    Exec(
        "UPDATE VELTA_MAT.NATUREZA_OPERACAO SET OPERACAO_ST_DIEF = 11, OPERACAO_ST_DIEF_SEM = 12"
        " WHERE CODIGO_NATUREZA_OPERACAO = 2101");
    PostaItem([](db::Dataset& i) {
        i.FieldByName("CODIGO_MARCA_BEM").SetAsString("SERR");
        i.FieldByName("CODIGO_MODELO_BEM").SetAsString("C200");
        i.FieldByName("CODIGO_AGREGADO").SetAsString("59431");
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetAsFloat(2101);
        i.FieldByName("CODIGO_BASE_CREDITO").SetAsFloat(2);
    });
    EXPECT_EQ(DoItem("ID_MARCA_BEM || '/' || ID_MODELO_BEM || '/' || ID_AGREGADO || '/' ||"
                     " OPERACAO_ST_DIEF")
                  .AsString(),
              "59402/59402/59431/12");
    // The operation typed with the CFOP stays; the aggregate cleared goes.
    PostaItem([](db::Dataset& i) {
        i.FieldByName("CODIGO_AGREGADO").Clear();
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetAsFloat(2102);
        i.FieldByName("CODIGO_BASE_CREDITO").SetAsFloat(1);
        i.FieldByName("OPERACAO_ST_DIEF").SetAsFloat(99);
    });
    EXPECT_EQ(DoItem("NVL(ID_AGREGADO, 0) || '/' || OPERACAO_ST_DIEF").AsString(), "0/99");
}

}  // namespace
