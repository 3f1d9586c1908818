// The legacy import's purchase orders and titles on screen: the memo and
// key 0 of the key list with the items of the linked orders, "Limpar", the
// title supplier's check, the carrier's instalment rule of a CT-e, and the
// cost distribution of a direct-application item from a direct order.

#include <gtest/gtest.h>

#include "LegadoFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds two purchase orders of supplier 43001 to the legacy import, and helpers to choose an order,
// read the titles and set up a carrier's rule.
class VinculosLegadoTest : public LegadoTest {
protected:
    VinculosLegadoTest() {
        Exec("INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')");
        // The orders differ in two ways the tests depend on: 2012/1 is direct and buys material
        // 44001, while 2012/2 is not direct and buys 43001.
        for (int n : {1, 2}) {
            const std::string o = std::to_string(n);
            Exec(
                "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                "NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO, PREVISAO_ENTREGA, "
                "VALOR_TOTAL, CODIGO_INDICE, ENVIADA, APROVADO, DIRETA) VALUES (2012, " +
                o + ", '2012/" + o +
                "', 1, 43001, TO_DATE('01/03/2012', 'DD/MM/YYYY'), TO_DATE('10/03/2012', "
                "'DD/MM/YYYY'), 300, 1, 1, 'S', " +
                (n == 1 ? "1" : "0") + ")");
            // The item carries the whole order: 10 units at 30 make the 300 of the order total,
            // with nothing received yet. Its id is 4700 followed by the order number, so order 1
            // owns item 47001.
            Exec(
                "INSERT INTO VELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
                "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, "
                "VALOR_UNITARIO, VALOR_TOTAL) VALUES (4700" +
                o + ", 2012, " + o + ", " + (n == 1 ? "44001" : "43001") + ", 1, 10, 0, 30, 300)");
        }
    }
    // Queues the choice for the next search dialog, so it must be called before the button click.
    // If the document is not listed the test fails, but OK is still clicked so the modal closes.
    void EscolheOrdemLegada(const std::string& documento) {
        ui->ExpectModal("TF_PesquisaGlobal", [documento](ui::Form&) {
            db::Query& q = F_PesquisaGlobal->Query;
            EXPECT_TRUE(q.Locate("Documento", rtl::Variant(documento))) << documento;
            Click(F_PesquisaGlobal->B_OK);
        });
    }
    // Renders the titles in table order as value, approval flag and due date, for example "300,00
    // 1 30/01/2012". The walk leaves the table at its end, so a caller that needs a current row
    // must position it again.
    std::vector<std::string> Titulos(TF_Nota_Entrada_DE_PARA_Produtos& f) {
        std::vector<std::string> t;
        for (f.RxMTitulos.First(); !f.RxMTitulos.Eof(); f.RxMTitulos.Next())
            t.push_back(rtl::FormatFloat("0.00", f.RxMTitulos.FieldByName("Valor").AsFloat()) +
                        " " + f.RxMTitulos.FieldByName("Aprovado").AsString() + " " +
                        rtl::DateToStr(f.RxMTitulos.FieldByName("DataVencimento").AsDateTime()));
        return t;
    }
    // Turns on freight closing, marks category 43001 as freight and gives the carrier a rule with
    // one instalment per percentage. The keys are fixed, so a second call in the same test needs
    // the earlier carrier and instalments deleted first.
    void Regra(std::initializer_list<double> percentuais) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
        Exec(
            "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE "
            "SEQUENCIAL_CATEGORIA_ENTRADA = 43001");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ID_ENTIDADE, CRITERIO_APROVACAO_PARCELAS, ID_TRANSP_PARAMETROS_REGRAS) VALUES "
            "(47001, 'TRANSPORTADORA DO SUL LTDA', 43004, 'T', 47001)");
        int n = 1;
        for (double p : percentuais) {
            Exec(
                "INSERT INTO VELTA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_PARCELAS, "
                "ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (" +
                std::to_string(47000 + n) + ", 47001, " + std::to_string(n) + ", " +
                rtl::FormatFloat("0.00", p).replace(rtl::FormatFloat("0.00", p).find(','), 1, ".") +
                ", " + std::to_string(10 * n) + ")");
            ++n;
        }
    }
};

// Covers the accumulation of orders: the second choice adds to the first in the memo, in the key
// list and in the item query.
TEST_F(VinculosLegadoTest, TwoOrdersFillTheMemoAndKeyZeroAndLimparEmptiesBoth) {
    auto& f = NfeLegadaMapeada();
    EscolheOrdemLegada("2012/1");
    f.B_OrdemCompraClick(&f.B_OrdemCompra);
    EscolheOrdemLegada("2012/2");
    f.B_OrdemCompraClick(&f.B_OrdemCompra);
    EXPECT_EQ(f.Memo_OrdemCompra.Lines(), (std::vector<std::string>{"2012/1", "2012/2"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0 AND CARACTER IN "
                    "('2012/1', '2012/2')"),
              2);
    // Joining order and material shows that the items of both orders are present and still tied to
    // their own order.
    std::vector<std::string> itens;
    for (f.qryItensCompra.First(); !f.qryItensCompra.Eof(); f.qryItensCompra.Next())
        itens.push_back(f.qryItensCompra.FieldByName("ORDEM_COMPRA").AsString() + " " +
                        f.qryItensCompra.FieldByName("CODIGO_MATERIAL").AsString());
    EXPECT_EQ(itens, (std::vector<std::string>{"2012/1 44001", "2012/2 43001"}));
    f.B_LimpaOCClick(&f.B_LimpaOC);
    EXPECT_TRUE(f.Memo_OrdemCompra.Lines().empty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0"), 0);
    EXPECT_EQ(f.qryItensCompra.RecordCount(), 0);
}

TEST_F(VinculosLegadoTest, ATitleTakesOnlyAnExistingSupplier) {
    auto& f = NfeLegadaMapeada();
    f.RxMTitulos.First();
    f.RxMTitulos.Edit();
    ui->ExpectMessage("Fornecedor não existe!");
    // The refusal aborts the assignment, so the field keeps 43001 and the row stays in edit mode
    // for the valid supplier set next.
    EXPECT_THROW(f.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(99999), rtl::EAbort);
    EXPECT_DOUBLE_EQ(f.RxMTitulos.FieldByName("Fornecedor").AsFloat(), 43001);
    f.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(43004);
    // The name was never assigned here; it follows from setting the supplier code.
    EXPECT_EQ(f.RxMTitulos.FieldByName("RazaoSocial").AsString(), "TRANSPORTADORA DO SUL");
    f.RxMTitulos.Post();
}

// Checks that the rounded instalments still add up to the freight. For 1000.01 at 30 and 70
// percent, the exact shares 300.003 and 700.007 become 300.00 and 700.01, which sum to 1000.01.
TEST_F(VinculosLegadoTest, TheCarriersRuleSplitsTheFreightToTheCent) {
    struct Caso {
        // The backing array lives as long as casos because it is bound while that array is
        // initialised; a Caso copied out would not extend its life.
        std::initializer_list<double> regra;
        const char* total;
        std::vector<std::string> titulos;  // as the grid lists them
    };
    // Due dates count from 20/01/2012, not from the entry date 25/01/2012: 10, 20 and 30 days give
    // 30/01, 09/02 and 19/02. Later instalments are listed first. In the split cases the first
    // instalment is the one flagged 1, while the single instalment stays 0.
    const Caso casos[] = {
        {{30, 70}, "1000.01", {"700,01 0 09/02/2012", "300,00 1 30/01/2012"}},
        {{33.33, 33.33, 33.34},
         "100.00",
         {"33,34 0 19/02/2012", "33,33 0 09/02/2012", "33,33 1 30/01/2012"}},
        {{100}, "1000.01", {"1000,01 0 30/01/2012"}},
    };
    for (const Caso& c : casos) {
        // Regra inserts the same keys on each pass, so the previous rule has to go first.
        Exec("DELETE FROM VELTA_VEN.TRANSP_PARAMETROS_PARCELAS");
        Exec("DELETE FROM VELTA_VEN.TRANSPORTADORA");
        Regra(c.regra);
        auto& f = Abre(DocumentoLegado("cte_v1.04.xml", {{"1000.01", c.total}}), true);
        Categoria(f, "25/01/2012", "43001");
        EXPECT_EQ(Titulos(f), c.titulos) << c.total;
        EXPECT_FALSE(f.sbInserirTitulo.Enabled());
        // Titles from the rule cannot be added or removed.
        f.sbExcluirTituloClick(&f.sbExcluirTitulo);
        EXPECT_EQ(f.RxMTitulos.RecordCount(), static_cast<int>(c.titulos.size()));
    }
}

// The counterpart of the rule test: one title for the full amount, due on 20/01/2012 itself, and
// both buttons take effect.
TEST_F(VinculosLegadoTest, WithoutARuleTheCteTitlesAreItsBillingAndCanBeEdited) {
    auto& f = Abre(DocumentoLegado("cte_v1.04.xml"), true);
    Categoria(f, "25/01/2012", "43001");
    EXPECT_EQ(Titulos(f), (std::vector<std::string>{"1000,01 0 20/01/2012"}));
    f.sbInserirTituloClick(&f.sbInserirTitulo);
    EXPECT_EQ(f.RxMTitulos.RecordCount(), 2);
    EXPECT_EQ(f.RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "0");
    EXPECT_EQ(f.RxMTitulos.FieldByName("RazaoSocial").AsString(), "TRANSPORTADORA DO SUL");
    // The inserted title is still the current row, so the count returns to the one billing title.
    f.sbExcluirTituloClick(&f.sbExcluirTitulo);
    EXPECT_EQ(f.RxMTitulos.RecordCount(), 1);
}

TEST_F(VinculosLegadoTest, ADirectApplicationItemIsDistributedByItsDirectOrdersCosts) {
    // The two costs split the 300 of item 47001 into one third and two thirds, the proportions
    // expected on the received value.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, "
        "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (47001, 47001, 470, 4701, 100)");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, "
        "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (47002, 47001, 470, 4702, 200)");
    Exec(
        "UPDATE VELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 44001 WHERE CODIGO_MATERIAL = "
        "44001");
    auto& f = NfeLegadaMapeada();
    // The order chosen on the box line: its warehouse follows the order.
    db::MemTable& l = LinhaLegada(f, "ProdutoDe", "SAL-9");
    EscolheOrdemLegada("2012/1");
    f.B_OrdemCompraClick(&f.B_OrdemCompra);
    EXPECT_DOUBLE_EQ(l.FieldByName("CodigoAlmoxarifado").AsFloat(), 44001);
    l.Edit();
    // With a value of 100 and no freight, exactly 100 is left to distribute: 100/300 gives 33.33
    // and 200/300 gives 66.67, which again sum to 100.
    l.FieldByName("ProdutoValor").SetAsFloat(100);
    l.FieldByName("ValorFrete").SetAsFloat(0);
    l.FieldByName("AplicacaoDireta").SetAsInteger(1);
    l.Post();
    f.RxMTitulos.Close();
    f.RxMTitulos.Open();
    // Both messages are raised while saving, so they are scripted before Grava runs.
    ui->ExpectMessage("Dados Importados com sucesso.");
    ui->ExpectMessage(
        "No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de "
        "entrada deverá ser informado a distribuição de custos do item.");
    EXPECT_EQ(Grava(f), "");
    // Set because 2012/1 was stored with DIRETA = 1.
    EXPECT_TRUE(f.ordemCompraDireta);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                    "CODIGO_OBJETO_CUSTO = 4701 AND VALOR = 33.33 AND CODIGO_MATERIAL = 44001"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                    "CODIGO_OBJETO_CUSTO = 4702 AND VALOR = 66.67"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE "
                    "ANO_ORDEM_COMPRA = 2012 AND NUMERO_ORDEM_COMPRA = 1"),
              1);
}

}  // namespace
