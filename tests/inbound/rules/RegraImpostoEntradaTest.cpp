// The entry tax rules: the switch and its start day, the best rule of each
// tax by its priority levels and validity, a failed lookup as no rule, and
// the viewer of the three rules applied to an item.

#include <gtest/gtest.h>

#include <string>

#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using velta::rtl::EncodeDate;
using velta::rtl::EncodeDateTime;
using velta::test::Click;

namespace {

class RegrasTest : public velta::test::UiTest {
protected:
    void Exec(const std::string& sql) { base_.Db().ExecSQL(sql); }
    void Icms(int id, const std::string& qualificadores, const std::string& valores) {
        Exec(
            "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS,"
            " SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO,"
            " ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL,"
            " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (" +
            std::to_string(id) + ", 7, 'PR', 'SP', " + qualificadores + ", " + valores + ")");
    }
    double IcmsDe(int natureza, int enquadramento, int classificacao, double data) {
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(7, "PR", "SP", natureza, enquadramento,
                                                             classificacao, data);
        return r.at(0).AsFloat();
    }
    velta::testing::TestDatabase base_;
};

TEST_F(RegrasTest, TheSwitchCoversDocumentsFromItsStartDay) {
    Exec("DELETE FROM VELTA.CONFIG_VELTA");
    EXPECT_FALSE(ImpostoEntradaAutomatico());
    EXPECT_TRUE(DataImpostoEntradaAutomatico().IsNull());
    Exec("INSERT INTO VELTA.CONFIG_VELTA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (NULL)");
    EXPECT_FALSE(ImpostoEntradaAutomatico());
    EXPECT_FALSE(ImpostoEntradaAutomaticoEmVigor(EncodeDate(2026, 3, 10)));
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('10/03/2026',"
        " 'DD/MM/YYYY')");
    EXPECT_TRUE(ImpostoEntradaAutomatico());
    EXPECT_EQ(DataImpostoEntradaAutomatico().AsFloat(), EncodeDate(2026, 3, 10));
    EXPECT_TRUE(ImpostoEntradaAutomaticoEmVigor(EncodeDateTime(2026, 3, 10, 23, 59, 0, 0)));
    EXPECT_FALSE(ImpostoEntradaAutomaticoEmVigor(EncodeDateTime(2026, 3, 9, 23, 59, 0, 0)));
}

TEST_F(RegrasTest, TheIcmsRuleOfTheLowestLevelAndValidOnTheDayWins) {
    const double dia = EncodeDateTime(2026, 1, 31, 18, 0, 0, 0);
    // Any nature, regime and classification, ending 31/01.
    Icms(1, "0, NULL, 0", "NULL, TO_DATE('31/01/2026', 'DD/MM/YYYY'), '000', 12");
    EXPECT_EQ(IcmsDe(2, 1, 55, dia), 1);
    EXPECT_EQ(IcmsDe(2, 1, 55, dia + 1), 0) << "no longer valid on 01/02";
    // The item's classification beats classification 0 (level 6 before 8).
    Icms(2, "0, 0, 55", "NULL, NULL, '000', 12");
    EXPECT_EQ(IcmsDe(2, 1, 55, dia), 2);
    // Nature and classification (level 3) before classification alone.
    Icms(3, "2, 0, 55", "NULL, NULL, '000', 12");
    EXPECT_EQ(IcmsDe(2, 1, 55, dia), 3);
    EXPECT_EQ(IcmsDe(0, 1, 55, dia), 2) << "a rule of nature 2 never fits nature 0";
    // All three (level 1).
    Icms(4, "2, 1, 55", "NULL, NULL, '000', 12");
    EXPECT_EQ(IcmsDe(2, 1, 55, dia), 4);
    // Another state pair, category or a future rule never fits.
    EXPECT_EQ(BuscaRegraImpostoEntradaICMS(7, "SP", "SP", 2, 1, 55, dia).at(0).AsFloat(), 0);
    EXPECT_EQ(BuscaRegraImpostoEntradaICMS(8, "PR", "SP", 2, 1, 55, dia).at(0).AsFloat(), 0);
}

TEST_F(RegrasTest, AnIcmsRuleComesBackWholeWithItsWithheldAdRem) {
    Icms(9, "0, 0, 0", "NULL, NULL, '015', 1.5");
    Icms(10, "0, 0, 31", "NULL, NULL, '000', 1.5");
    TRetornaRegra r = BuscaRegraImpostoEntradaICMS(7, "PR", "SP", 0, 0, 0, EncodeDate(2026, 5, 5));
    ASSERT_EQ(r.size(), 32u);
    EXPECT_TRUE(RegraEncontrada(r));
    EXPECT_EQ(r[rgIcmsCst].AsString(), "015");
    EXPECT_EQ(r[rgIcmsAdRemReten].AsFloat(), 1.5);
    EXPECT_TRUE(r[rgIcmsCfop].IsNull());
    r = BuscaRegraImpostoEntradaICMS(7, "PR", "SP", 0, 0, 31, EncodeDate(2026, 5, 5));
    EXPECT_EQ(r[rgIcmsId].AsFloat(), 10);
    EXPECT_EQ(r[rgIcmsAdRemReten].AsFloat(), 0);
}

TEST_F(RegrasTest, IpiAndPisCofinsLevels) {
    const double dia = EncodeDate(2026, 5, 5);
    Exec(
        "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL,"
        " CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 7, 0, 0, '03'), (2, 7, 900, 55, '00')");
    // The exception of another entity for the classification beats the
    // general rule of classification 0.
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(7, 55, 100, dia).at(0).AsFloat(), 2);
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(7, 56, 100, dia).at(0).AsFloat(), 1);
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(7, 55, 100, dia).size(), 14u);
    Exec(
        "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE,"
        " ID_CLASSIFICACAO_FISCAL) VALUES (1, 7, 2, 100, 55), (2, 7, NULL, NULL, 55),"
        " (3, 7, 1, 100, 55), (4, 7, NULL, NULL, 0)");
    // Exact classification, regime and entity first; a rule of another regime
    // still fits on level 4, where the lowest identifier wins.
    struct Caso {
        int classificacao, enquadramento, entidade;
        double esperado;
    };
    for (const Caso& c : {Caso{55, 0, 0, 2}, Caso{55, 1, 100, 3}, Caso{55, 2, 100, 1},
                          Caso{55, 2, 0, 1}, Caso{56, 1, 100, 4}})
        EXPECT_EQ(
            BuscaRegraImpostoEntradaPisCofins(7, c.classificacao, c.enquadramento, c.entidade, dia)
                .at(0)
                .AsFloat(),
            c.esperado)
            << c.classificacao << "/" << c.enquadramento << "/" << c.entidade;
}

TEST_F(RegrasTest, NoRuleOrAFailedLookupGivesTheSingleElementZero) {
    const double dia = EncodeDate(2026, 5, 5);
    for (const TRetornaRegra& r : {BuscaRegraImpostoEntradaICMS(7, "PR", "SP", 0, 0, 0, dia),
                                   BuscaRegraImpostoEntradaIPI(7, 0, 0, dia),
                                   BuscaRegraImpostoEntradaPisCofins(7, 0, 0, 0, dia)}) {
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].AsFloat(), 0);
        EXPECT_FALSE(RegraEncontrada(r));
    }
    Exec("DROP TABLE VELTA_FIS.PARAMETRO_IMP_ENT_IPI");
    const TRetornaRegra r = BuscaRegraImpostoEntradaIPI(7, 0, 0, dia);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].AsFloat(), 0);
}

TEST_F(RegrasTest, TheViewerShowsTheThreeAppliedRules) {
    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
        "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (7, 'Compras')");
    Icms(5, "2, 1, 0", "NULL, NULL, '000', 12");
    Exec(
        "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES"
        " (6, 7, '49', 5)");
    Exec(
        "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, ENQUADRAMENTO_ESTABELECIMENTO, ALIQUOTA_PIS) VALUES"
        " (8, 7, 2, 1.65)");
    auto* viewer = velta::ui::App().CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>();
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_RegrasImposto, viewer);
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](velta::ui::Form&) {
        EXPECT_EQ(viewer->Caption(), "Regras de Impostos de Entrada");
        EXPECT_EQ(viewer->Valor(viewer->GroupBoxICMS, "ID_PARAMETRO_IMP_ENT_ICMS")->Caption(), "5");
        EXPECT_EQ(viewer->Valor(viewer->GroupBoxICMS, "DESC_NATUREZA")->Caption(), "Fabricante");
        EXPECT_EQ(viewer->Valor(viewer->GroupBoxICMS, "ALIQUOTA")->Caption(), "12,0000");
        EXPECT_EQ(viewer->Valor(viewer->GroupBoxICMS, "NOME_CATEGORIA")->Caption(), "Compras");
        EXPECT_EQ(viewer->Valor(viewer->GroupBoxIPI, "ALIQUOTA")->Caption(), "5,00");
        EXPECT_EQ(viewer->Valor(viewer->GroupBoxPISCOFINS, "DESC_ENQUADRAMENTO")->Caption(),
                  "Pessoa Física");
        Click(viewer->B_Sair);
    });
    viewer->ChamaTela(5, 6, 8);
    velta::ui::Free(viewer);
}

}  // namespace
