// The web-API console's own reports on the real schema: the freight letter
// of a subcontracted CT-e (the contract title, the CIOT notice on its three
// copies, one print row; a reprint without the second-copy right "Sem Valor" and unrecorded),
// "Comprovantes" (a 14-line invoice on two receipt pages, a typed one named)
// and the user's printing preference written when the console closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ImpressoraGravada.h"
#include "CTeWebFixture.h"
#include "ConsoleWebFixture.h"
#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"
#include "framework/global/KeyLists.h"
#include "platform/ui/KitGrid.h"

namespace velta::test {
namespace {

int QuantosTextosWeb(const std::vector<std::string>& textos, const std::string& texto) {
    // Counts texts equal to the whole string, not texts that contain it. The cast makes the result
    // an int, like the literals it is compared with.
    return static_cast<int>(std::count(textos.begin(), textos.end(), texto));
}

// "Pag." N "/" M of a receipt page, as "N/M".
std::string PaginaReciboWeb(const std::vector<std::string>& textos) {
    const auto pag = std::find(textos.begin(), textos.end(), "Pag.");
    // Covers two cases at once: without "Pag." the distance is 0, and with fewer than three texts
    // after it the distance is below 4. Either way the result is empty and nothing is read past
    // the end. The texts "Pag.", "1", "/", "2" give "1/2".
    if (std::distance(pag, textos.end()) < 4)
        return {};
    return *(pag + 1) + *(pag + 2) + *(pag + 3);
}

class CartaFreteWeb : public CTeWeb {
protected:
    // CT-e 1 authorised, subcontracted to carrier 50 on trip 7 with a CIOT,
    // its freight letter 901.
    void CartaComCiot() {
        // The rows are linked in steps: the trip is marked as subcontracted, its order row carries
        // the CIOT, and the CT-e then points to both the carrier and that order row. Without the
        // last link the CT-e would not lead to the CIOT.
        CTe(1, 12, "A");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "CIDADE) VALUES (50, 50, 'TRANSPORTES RAPIDO LTDA', '44555666000181', 'SP', "
            "'CAMPINAS')");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_EMITENTE, CODIGO_EMPRESA, "
            "SUBCONTRATACAO) VALUES (7, 1, 1, 1)");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, "
            "REGISTRO_CIOT) VALUES (1, 7, 1, '123456789012')");
        Exec(
            "UPDATE VELTA_FIS.CTE SET SUBCONTRATADO_ID_ENTIDADE = 50, ID_CTE_VIAGEM_PEDIDO = 1 "
            "WHERE ID_CTE = 1");
        // The letter has two numbers, ID_CTE_CARTA_FRETE 1 and SEQUENCIAL_CARTA_FRETE 901. The
        // print record is looked up by 901, so the two must stay different for that check to mean
        // something.
        Exec(
            "INSERT INTO VELTA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE, "
            "SEQUENCIAL_CARTA_FRETE, TOTAL_SUBCONTRATACAO, VALOR_SUBCONTRATACAO) VALUES (1, 1, "
            "901, 700, 720)");
    }
    std::int64_t Emissoes() {
        return Conta("SELECT COUNT(*) FROM VELTA_FIS.CTE_CARTA_FRETE_EMISSAO");
    }
    ImpressoraGravada impressora;
};

// Prints the same letter twice in one console session. The first print adds the emission row, and
// that row makes the second one a reprint, marked as without value.
TEST_F(CartaFreteWeb, ALetterWithCiotPrintsItsContractOnceRecordedThenReprintsWithoutValue) {
    CartaComCiot();
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        // The documents dialog reaches the letters through its owner.
        ASSERT_NE(dynamic_cast<IConsoleDocumentosCTe*>(&c), nullptr);
        MarcaCTeWeb(c.Q_Cte, {1});
        c.imprimeCartaFrete(true);
        // Checked between the two prints, because the count at the end would be the same if the
        // second print had made the record instead of the first.
        EXPECT_EQ(Emissoes(), 1);
        // Printed once: the user without the second-copy right reprints a
        // copy without value, recorded nowhere.
        c.imprimeCartaFrete(true);
        EXPECT_TRUE(c.btnImprime.Enabled());
    });
    Web().gerenciarCTe();
    ASSERT_EQ(impressora.documentos.size(), 2u);
    const auto primeira = impressora.documentos[0].Texts(0);
    // The page's title and the CIOT notice of each of the three copies.
    EXPECT_EQ(QuantosTextosWeb(primeira, "CONTRATO DE TRANSPORTES"), 1)
        << ::testing::PrintToString(primeira);
    EXPECT_EQ(QuantosTextosWeb(primeira, "REGISTRO NO CIOT: 123456789012"), 3);
    EXPECT_EQ(QuantosTextosWeb(primeira, "Sem Valor"), 0);
    // The mark is expected three times, once per copy, so that no part of the reprinted page
    // passes for the original.
    EXPECT_EQ(QuantosTextosWeb(impressora.documentos[1].Texts(0), "Sem Valor"), 3);
    EXPECT_EQ(Emissoes(), 1);
    // The record's ID_CTE_CARTA_FRETE holds the letter's sequence 901, and its user is the one
    // connected to the database.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE "
                    "ID_CTE_CARTA_FRETE = 901 AND USUARIO = USER"),
              1);
}

// Prepares load 10, a client and a single product. The tests add invoices through NotaComItens and
// choose the number of item lines, which decides how many receipt pages are needed.
class ComprovantesWeb : public ConsoleWebTest {
protected:
    void SetUp() override {
        ConsoleWebTest::SetUp();
        Servidor();
        Romaneio(10);
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (7, "
            "'ACOUGUE CENTRAL LTDA', '11222333000181')");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (1, '1001', 'PICANHA', 'KG')");
    }
    // Invoice `id` of load 10 with `itens` item lines.
    void NotaComItens(int id, int numero, const std::string& situacao, int itens) {
        // The base helper creates the invoice; the UPDATE that follows then gives it the client.
        Nota(id, numero, 10, situacao);
        const std::string i = std::to_string(id);
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7 WHERE SEQUENCIAL_NOTA_SAIDA = " +
             i);
        // Item keys start at id * 100: invoice 1 with 14 lines uses 100 to 113, and invoice 2
        // starts at 200. More than a hundred lines would run into the next invoice's keys.
        for (int l = 0; l < itens; ++l)
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, UNIDADE, "
                "VALOR_UNITARIO, VALOR_ICMS_ST) VALUES (" +
                std::to_string(id * 100 + l) + ", " + i + ", 1, 1, 10, 'KG', 30, 0)");
    }
    ImpressoraGravada impressora;
};

TEST_F(ComprovantesWeb, AFourteenLineInvoiceGivesTwoReceiptPagesAndTheTypedOneIsNamed) {
    NotaComItens(1, 5001, "A", 14);
    // A typed invoice beside the authorised one: it must be named in the message and add no pages
    // to the printed document.
    NotaComItens(2, 5002, "D", 1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.btnComprovante.Visible());
        c.b_SelecionarTodos.Click();
        ui->ExpectModal("TF_eDoc_Impressao_Comprovantes", [](ui::Form& form) {
            auto& dialogo = dynamic_cast<TF_eDoc_Impressao_Comprovantes&>(form);
            // Switches off the extra list offered by the dialog, so the single document counted
            // below is the receipt itself.
            dialogo.chkRelacaoCanhotos.SetChecked(false);
            Click(dialogo.B_Imprime);
        });
        ui->ExpectMessage(
            "Os Documentos 5002 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        Click(c.btnComprovante);
    });
    Chave14(10);
    CriaWeb().gerenciarRomaneio();
    ASSERT_EQ(impressora.documentos.size(), 1u);
    const auto& recibo = impressora.documentos[0];
    // Asserted before the texts of the second page are read by index 1.
    ASSERT_EQ(recibo.PageCount(), 2);
    const auto p1 = recibo.Texts(0);
    const auto p2 = recibo.Texts(1);
    EXPECT_EQ(PaginaReciboWeb(p1), "1/2") << ::testing::PrintToString(p1);
    EXPECT_EQ(PaginaReciboWeb(p2), "2/2") << ::testing::PrintToString(p2);
    // The item total belongs to the last page alone, so its label must be missing from the first.
    EXPECT_EQ(QuantosTextosWeb(p1, "Itens:"), 0);
    EXPECT_EQ(QuantosTextosWeb(p2, "Itens:"), 1);
}

TEST_F(ComprovantesWeb, TheTermOfCommitmentNeedsItsModelAndHandsTheLoadToTheDocumentPrinter) {
    NotaComItens(1, 5001, "A", 1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        // Clicks the same button twice in one session: first with no model configured, then with a
        // model number that leads to no registered document.
        ASSERT_TRUE(c.btnTermoCompromisso.Visible());
        c.b_SelecionarTodos.Click();
        ui->ExpectMessage(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos "
            "Parâmetros Comerciais aba Faturamento. Verifique!");
        Click(c.btnTermoCompromisso);
        // A model named but not registered: the document printer says so.
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 53001 WHERE "
            "CODIGO_EMPRESA = 1");
        // Closes the parameters query, which still holds the values from before the UPDATE, so
        // that the next click has to read them again.
        c.Q_ParametrosVendas.Close();
        // Two messages follow each other on this click, and both are queued in advance in the
        // order they appear.
        ui->ExpectMessage("Atenção! Documento não localizado. Por favor verifique.");
        ui->ExpectMessage("Problemas ao buscar o modelo. Verifique o cadastro de modelos!");
        Click(c.btnTermoCompromisso);
        // The button has to be usable again after the failed attempt.
        EXPECT_TRUE(c.btnTermoCompromisso.Enabled());
    });
    Chave14(10);
    CriaWeb().gerenciarRomaneio();
}

class PreferenciasWeb : public ConsoleWebTest {
protected:
    void SetUp() override {
        ConsoleWebTest::SetUp();
        Servidor();
    }
};

TEST_F(PreferenciasWeb, AUserWithoutARowGetsOneOnCloseAndTheSavedPrinterComesBackSelected) {
    // Ties the connected database user to entity 200, the entity under which the preference row is
    // looked up later.
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
        "SELECT 90, 'FATURISTA', TRIM(USER), 200 FROM DUAL");
    // The blank entry between the semicolons is there to be skipped: the list below shows two
    // printers after the default one, not three.
    Exec(
        "UPDATE VELTA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'EXPEDICAO; ;FATURAMENTO' WHERE "
        "CODIGO_EMPRESA = 1");
    Romaneio(10);
    Nota(1, 5001, 10, "D");
    Chave14(10);
    AoAbrirWeb(ui, [](TF_eDoc& c) {
        EXPECT_FALSE(c.chkUtilizarGerenciador.Checked());
        EXPECT_FALSE(c.cmbImpressoras.Visible());
        // Ticking the box makes the printer list visible; it is hidden while the box is clear.
        c.chkUtilizarGerenciador.SetChecked(true);
        EXPECT_TRUE(c.cmbImpressoras.Visible());
        EXPECT_EQ(c.cmbImpressoras.Items().Strings(),
                  (std::vector<std::string>{"Impressora Padrão eDoc", "EXPEDICAO", "FATURAMENTO"}));
        // Positions count from 0, so 2 is FATURAMENTO, after the default entry and EXPEDICAO.
        c.cmbImpressoras.Select(2);
    });
    CriaWeb().gerenciarRomaneio();
    // Frees the first console before the second is created, so the saved choice can only come back
    // from the database. Clearing the pointer keeps the fixture from using the freed form.
    ui::Free(web);
    web = nullptr;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 200 "
                    "AND UTILIZA_IMPRESSAO_EDOC = 1 AND IMPRESSORA = 'FATURAMENTO' AND "
                    "ID_USUARIO_PREFERENCIAS IS NOT NULL"),
              1);
    Chave14(10);
    AoAbrirWeb(ui, [](TF_eDoc& c) {
        EXPECT_TRUE(c.chkUtilizarGerenciador.Checked());
        EXPECT_EQ(c.cmbImpressoras.Text(), "FATURAMENTO");
        c.chkUtilizarGerenciador.SetChecked(false);
    });
    CriaWeb().gerenciarRomaneio();
    // Unticking the box also clears the stored printer: the row now has 0 and no name, where it
    // had 1 and FATURAMENTO.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.USUARIO_PREFERENCIAS WHERE "
                    "UTILIZA_IMPRESSAO_EDOC = 0 AND IMPRESSORA IS NULL"),
              1);
}

}  // namespace
}  // namespace velta::test
