// "&Resolver" of the EPEC list: each ticked invoice's NF-e generated again
// from its origin (the header, then one item row per origin item, in
// replication mode) before the console's resolve. The rows say what the
// invoice's NF-e text transmits; generating again rewrites the same rows; a
// failure leaves nothing half-written.

#include <gtest/gtest.h>

#include <vector>

#include "nfe/TX2Fixture.h"
#include "edoc/utilities/U_eDocContingenciaEPEC.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class EpecRegeracaoTest : public TX2Test {
protected:
    void SetUp() override {
        TX2Test::SetUp();
        // The invoice issued in EPEC contingency, not yet authorised.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 10");
    }
    // The invoice's NF-e item rows, one text a row.
    std::vector<std::string> Linhas(int nfe = 10) {
        db::Statement s = Db().Prepare(
            "SELECT ID_ITEM_NOTA || '|' || ID_ITEM_ORIGEM || '|' || SEQUENCIAL_PRODUTO || '|' || "
            "DESCRICAO || '|' || UNIDADE_MEDIDA || '|' || UNIDADE_TRIBUTAVEL || '|' || QUANTIDADE "
            "|| '|' || VALOR_UNITARIO || '|' || VALOR_TOTAL || '|' || CFOP || '|' || "
            "ID_INTEGRACAO_MONITORAMENTO FROM VELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " +
            std::to_string(nfe) + " ORDER BY ID_ITEM_NOTA");
        std::vector<std::string> linhas;
        while (s.Step())
            linhas.push_back(rtl::VarToStr(s.Value(0)));
        s.Reset();
        return linhas;
    }
    int ModoReplicacao() {
        return static_cast<int>(
            Scalar("SELECT VELTA.PKG_RPL.REPLICATION_MODE FROM DUAL").AsInteger());
    }
    // The EPEC list opened on the console, "&Resolver" with every row
    // ticked, `apos` on the list, then closed; `erro`, when given, is the
    // error box the click shows.
    void Resolver(const std::function<void(TF_eDocContingenciaEPEC&)>& apos,
                  const std::string& erro = "") {
        auto* d = ui::Create<TF_eDocContingenciaEPEC>(form);
        ui->ExpectModal("TF_eDocContingenciaEPEC", [apos](ui::Form& f) {
            auto& l = dynamic_cast<TF_eDocContingenciaEPEC&>(f);
            EXPECT_TRUE(l.btnResolver.Visible());
            ASSERT_EQ(l.Q_EPEC.RecordCount(), 1);
            Click(l.btnResolver);
            apos(l);
            Click(l.B_Sair);
        });
        if (!erro.empty())
            ui->ExpectMessageContaining(erro);
        d->ShowModal();
        ui::Free(d);
    }
};

}  // namespace

TEST_F(EpecRegeracaoTest, ResolverWritesTheRowsTheTextTransmitsAndAgainTheSameRows) {
    const std::string texto = Texto();
    // First generation.
    auto* d = ui::Create<TF_eDocContingenciaEPEC>(form);
    d->regerarNFe(10);
    ui::Free(d);
    const std::vector<std::string> primeira = Linhas();
    ASSERT_EQ(primeira.size(), 2u);
    EXPECT_EQ(primeira[0], "100000|11|1|CONTRAFILE BOVINO RESFRIADO|KG|KG|200|31|6200|6101|");
    EXPECT_EQ(primeira[1], "100001|12|2|FRALDINHA BOVINA|KG|KG|100|31|3100|6101|");
    EXPECT_FALSE(Scalar("SELECT DATA_GERACAO_NFE FROM VELTA_NFE.NOTA_FISCAL WHERE "
                        "ID_NOTA_FISCAL = 10")
                     .IsNullOrEmpty());
    EXPECT_EQ(ModoReplicacao(), 0);

    // A row gone stale and one linked to the trip monitoring since: the
    // regeneration rewrites the first and keeps the link of the second.
    Exec(
        "UPDATE VELTA_NFE.ITEM_NOTA SET QUANTIDADE = 1, DESCRICAO = 'X' WHERE ID_ITEM_NOTA = "
        "100000");
    Exec(
        "UPDATE VELTA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = 77 WHERE ID_ITEM_NOTA = "
        "100001");
    Resolver([](TF_eDocContingenciaEPEC& l) {
        EXPECT_FALSE(l.EnviandoSefaz());
        EXPECT_EQ(l.RichProgresso.RichLines().back().Text, "Processo Concluído");
    });
    const std::vector<std::string> segunda = Linhas();
    ASSERT_EQ(segunda.size(), 2u);
    EXPECT_EQ(segunda[0], primeira[0]);
    EXPECT_EQ(segunda[1], primeira[1] + "77");
    EXPECT_EQ(ModoReplicacao(), 0);
    // The text the kit transmits is the first one's.
    EXPECT_EQ(Texto(), texto);
}

// A refusal before any write, and a failure after some: the rows, the
// header and the replication mode as before, the error in a box.
TEST_F(EpecRegeracaoTest, AFailureLeavesNothingHalfWritten) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* desfaz;
        const char* erro;
    };
    const Caso casos[] = {
        {"no origin items",
         "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_NOTA_SAIDA = -10 WHERE "
         "SEQUENCIAL_NOTA_SAIDA = 10",
         "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_NOTA_SAIDA = 10 WHERE "
         "SEQUENCIAL_NOTA_SAIDA = -10",
         "Atenção! A NFe 501 não possui itens de origem para ser gerada novamente!"},
        // The second item no longer reaches the NF-e (its product is not
        // registered): the header and the first row were written when it
        // fails.
        {"second item fails",
         "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 99 WHERE "
         "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 12",
         "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 2 WHERE "
         "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 12",
         "ORA-20133: Item 12 da origem \"A\" sem NF-e para ser gerado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(c.preparo);
        Resolver(
            [](TF_eDocContingenciaEPEC& l) {
                EXPECT_FALSE(l.EnviandoSefaz());
                EXPECT_TRUE(l.btnResolver.Enabled());
                // The list keeps its selection.
                EXPECT_EQ(l.Q_EPEC.FieldByName("SEL").AsInteger(), 1);
            },
            c.erro);
        EXPECT_TRUE(Linhas().empty());
        EXPECT_TRUE(Scalar("SELECT DATA_GERACAO_NFE FROM VELTA_NFE.NOTA_FISCAL WHERE "
                           "ID_NOTA_FISCAL = 10")
                        .IsNullOrEmpty());
        EXPECT_EQ(ModoReplicacao(), 0);
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10")
                      .AsString(),
                  "P");
        Exec(c.desfaz);
    }
}

// An inbound invoice the company issues is generated from its inbound note
// and items, though an outbound item carries the same number.
TEST_F(EpecRegeracaoTest, AnInboundInvoiceTakesItsOwnNoteAndItems) {
    NotaEntradaPropria();
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 601, SITUACAO = 'P', FORMA_EMISSAO = "
        "4 WHERE ID_NOTA_FISCAL = 20");
    auto* d = ui::Create<TF_eDocContingenciaEPEC>(form);
    d->regerarNFe(20);
    ui::Free(d);
    EXPECT_EQ(Linhas(20), std::vector<std::string>{"100000|11||CAIXA DE PAPELAO|UN|UN|2|5|10||"});
    EXPECT_TRUE(Linhas(10).empty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_NFE.NOTA_FISCAL WHERE DATA_GERACAO_NFE IS NOT "
                    "NULL AND ID_NOTA_FISCAL = 20"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_NFE.NOTA_FISCAL WHERE DATA_GERACAO_NFE IS NOT "
                    "NULL AND ID_NOTA_FISCAL = 10"),
              0);
}
