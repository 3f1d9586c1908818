// Link lists of demo invoices: an export invoice is chosen once per inbound
// invoice and the shares may not pass the invoice total; a cattle purchase
// order serves several invoices; cancelled or bound supply orders are not
// offered; the freight letter of an inbound note the kit console wrote is
// shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// Asked on leaving an invoice whose export shares do not add up to its total; two tests here
// answer it, one with "No" and one with "Yes".
constexpr const char* kSomaInvoicesVinculos =
    "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?";

// Owns one search form for the whole test and drives it from the modal callbacks. The helpers only
// register what to do in the search; the click that opens it comes afterwards, in the test.
class VinculosTest : public InboundTest {
protected:
    // The search is published in the global pointer as well as kept in busca, so the rows the
    // callbacks read belong to the same form that the global names.
    VinculosTest() {
        busca.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = busca.get();
    }
    // The destructor body runs before the members are destroyed, so the global is cleared before
    // busca releases the form and does not point to a dead one.
    ~VinculosTest() override { F_PesquisaGlobal5 = nullptr; }
    // The search's first column for every row offered; then `escolha` is
    // chosen (or the search cancelled when it is empty).
    void Oferecidos(std::vector<std::string>& linhas, const std::string& escolha) {
        // The callback runs only at a later click, after this helper has returned. The choice is
        // captured by value because the argument is often a temporary made from a literal; the
        // list is captured by reference, so the caller's vector must live until the search has
        // closed.
        ui->ExpectModal("TF_PesquisaGlobal5", [this, &linhas, escolha](ui::Form&) {
            // Reading every row leaves the query at its end, so the choice has to be located again
            // before OK.
            for (busca->Query.First(); !busca->Query.Eof(); busca->Query.Next())
                linhas.push_back(busca->Query.Fields(0).AsString());
            if (escolha.empty()) {
                Click(busca->B_Cancela);
                return;
            }
            // The choice is compared as a number with the first column, so it must be numeric
            // text; std::stod throws on anything else. If the row is not offered, the assertion
            // leaves the callback before OK is clicked.
            ASSERT_TRUE(busca->Query.Locate(busca->Query.Fields(0).FieldName(),
                                            rtl::Variant(std::stod(escolha))));
            Click(busca->B_OK);
        });
    }
    void EscolheInvoice(double id) {
        ui->ExpectModal("TF_PesquisaGlobal5", [this, id](ui::Form&) {
            ASSERT_TRUE(busca->Query.Locate("Código", rtl::Variant(id)));
            Click(busca->B_OK);
        });
    }
    ui::Owned<TF_PesquisaGlobal5> busca;
};

// The invoice total is 1000. The steps build on each other: 600 for one export invoice, a refused
// repeat of it, 400 for a second, one cent too much, and back to 400.
TEST_F(VinculosTest, AnExportInvoiceIsSharedOnceAndTheSharesStayWithinTheTotal) {
    AbreNota(56500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabInvoice);
        d.PageControl1Change(&d.PageControl1);
        db::Query& q = d.Q_NotaEntradaInvoice;
        Click(d.SpeedButton4);
        // Registered between the new row and the search button, since that button opens the search
        // and waits for it.
        EscolheInvoice(56501);
        Click(d.btnPesquisaInvoice);
        EXPECT_EQ(q.FieldByName("NUMERO_INVOICE").AsString(), "INV-56501");
        EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "Exportação Hong Kong");
        q.FieldByName("VALOR").SetAsFloat(600);
        q.Post();
        Click(d.SpeedButton4);
        EscolheInvoice(56501);
        Click(d.btnPesquisaInvoice);
        ui->ExpectMessage(
            "Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta "
            "Nota de Entrada !");
        // A repeated export invoice aborts the post with EAbort after the message, and the count
        // stays at the one row already saved.
        EXPECT_THROW(q.Post(), rtl::EAbort);
        EXPECT_EQ(q.RecordCount(), 1);
        Click(d.SpeedButton4);
        EscolheInvoice(56502);
        Click(d.btnPesquisaInvoice);
        q.FieldByName("VALOR").SetAsFloat(400);
        q.Post();
        EXPECT_EQ(d.valor_total_invoice.AsFloat(), 1000);
        q.Edit();
        // 600 + 400.01 = 1000.01 passes the total by a cent. Unlike the repeat above, this post is
        // expected to show its message without throwing.
        q.FieldByName("VALOR").SetAsFloat(400.01);
        ui->ExpectMessage(
            "A soma das despesas por Invoice não pode ultrapassar o Valor Total da "
            "Nota! ");
        q.Post();
        // Leaving with shares that do not add up to the total is confirmed;
        // "Não" keeps the invoice open, and once they add up nothing is asked.
        ui->ExpectMessage(kSomaInvoicesVinculos).Answer(ui::IDNO);
        // Starts as caHide so that caNone afterwards can only come from FormClose. Calling the
        // handler directly tests the refusal while the form stays open for the correction below.
        ui::CloseAction acao = ui::CloseAction::caHide;
        d.FormClose(&d, acao);
        EXPECT_EQ(acao, ui::CloseAction::caNone);
        q.Edit();
        q.FieldByName("VALOR").SetAsFloat(400);
        q.Post();
        EXPECT_EQ(d.valor_total_invoice.AsFloat(), 1000);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_INVOICE WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 56500")
                  .AsFloat(),
              2);
}

// The two kinds of order follow opposite rules: a cattle order remains on offer after it has been
// linked, while a supply order is offered only as long as it is free.
TEST_F(VinculosTest, ACattleOrderServesSeveralInvoicesAndOnlyFreeSupplyOrdersAreOffered) {
    std::vector<std::string> ordens, abastecimentos;
    AbreNota(56503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grbOrdCompAnimais.Visible());
        // Order 56501 is picked and the offered rows are kept in ordens, which is examined only
        // after the form has closed.
        Oferecidos(ordens, "56501");
        Click(d.btnAdicionaOc);
        ASSERT_EQ(d.qryOrdCompAnimais.RecordCount(), 1);
        EXPECT_EQ(d.qryOrdCompAnimais.FieldByName("PECUARISTA").AsString(),
                  "Manoel Pereira da Costa");
    });
    // Linked to invoice 56504 already, still offered here; no order of no value.
    EXPECT_NE(std::find(ordens.begin(), ordens.end(), "56501"), ordens.end());
    EXPECT_EQ(std::find(ordens.begin(), ordens.end(), "56502"), ordens.end());
    // One link belongs to invoice 56504 from before and the other is the one just added to 56503.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE"
                     " ID_ORDEM_COMPRA_GADO = 56501")
                  .AsFloat(),
              2);
    AbreNota(56505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grbOrdemAbastecimento.Visible());
        Oferecidos(abastecimentos, "56501");
        Click(d.btnAdicionaOrdemAbastecimento);
        EXPECT_EQ(d.Q_OrdemAbastecimento.RecordCount(), 1);
        ui->ExpectMessage("Deseja remover a Ordem de Abastecimento selecionada?").Answer(ui::IDYES);
        Click(d.btnExcluiOrdemAbastecimento);
        EXPECT_TRUE(d.Q_OrdemAbastecimento.IsEmpty());
    });
    // Comparing the whole list proves that 56501 was the only order offered. It was read when the
    // search opened, before the order was linked and removed again.
    EXPECT_EQ(abastecimentos, (std::vector<std::string>{"56501"}));
}

TEST_F(VinculosTest, TheFreightLetterOfANoteTheKitConsoleWroteIsShown) {
    // The order is required: the CT-e first, then its freight letter, then the procedure that
    // writes the inbound note from them, and last the update, which finds that note by its freight
    // letter.
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO,"
             " DATA_EMISSAO, VALOR_PRESTACAO_SERVICO_TOTAL, SUBCONTRATADO_ID_ENTIDADE) VALUES"
             " (56901, 1, 4321, '2', 'A', TRUNC(SYSDATE), 1500, 11005)",
             "INSERT INTO VELTA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE,"
             " SEQUENCIAL_CARTA_FRETE, TOTAL_SUBCONTRATACAO, VALOR_SUBCONTRATACAO) VALUES"
             " (56901, 56901, 56977, 1200, 1200)",
             "BEGIN VELTA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(56901); END;",
             "UPDATE VELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 11001,"
             " CODIGO_MODELO_DOCUMENTO = '01', TIPO_DOCUMENTOS_RELACIONADOS = 'NE',"
             " RATEIO_MANUAL = 0, ORIGEM = 'M' WHERE SEQUENCIAL_CARTA_FRETE = 56977",
         })
        Exec(sql);
    // The procedure chooses the number of the note it creates, so the note is looked up by the
    // freight letter 56977.
    const double nota = Scalar(
                            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                            " SEQUENCIAL_CARTA_FRETE = 56977")
                            .AsFloat();
    AbreNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The note carries the CT-e's number.
        EXPECT_EQ(d.MainTable->FieldByName("NOTA_ENTRADA").AsString(), "4321");
        EXPECT_TRUE(d.gbCartaFrete.Visible());
        // The caption joins the CT-e's series and number without a separator: '2' and 4321 give
        // 24321.
        EXPECT_EQ(d.DBTextCartaFrete.Caption(), "24321");
        EXPECT_EQ(d.Q_CartaFrete.FieldByName("CHAVE_CTE").AsFloat(), 56901);
        // DisplayText is the value as the user sees it, so 1200 appears with the thousands point
        // and decimal comma.
        EXPECT_EQ(d.Q_CartaFrete.FieldByName("VLR_CARTA_FRETE").DisplayText(), "1.200,00");
        ui->ExpectMessageContaining("Deseja realmente sair?").Answer(ui::IDYES);
    });
}

// Every link grid carries its pop-up menu; its shortcuts reach the grid's
// actions: Insert binds a supply order, Ctrl+Del unbinds it even while its
// button is disabled.
TEST_F(VinculosTest, TheLinkGridsPopUpMenusRunTheirActions) {
    std::vector<std::string> abastecimentos;
    AbreNota(56505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        struct Menu {
            ui::Control* grade;
            std::vector<std::string> itens;
        };
        // Captions are compared as whole lists, so an extra, missing or reordered item fails as
        // well. The trace names the grid concerned.
        for (const Menu& m : {Menu{&d.view_DocRelacionados, {"Adiciona", "Modifica", "Exclui"}},
                              Menu{&d.view_Anexos, {"Adiciona", "Modifica", "Exclui"}},
                              Menu{&d.view_BoletimOcorrencia, {"Adiciona", "Exclui"}},
                              Menu{&d.view_NotaEntradaInvoice, {"Adiciona", "Exclui"}},
                              Menu{&d.view_OrdCompAnimais, {"Adiciona", "Exclui"}},
                              Menu{&d.view_OrdemAbastecimento, {"Adiciona", "Exclui"}}}) {
            SCOPED_TRACE(m.grade->Name());
            ui::PopupMenu* menu = m.grade->GetPopupMenu();
            ASSERT_NE(menu, nullptr);
            std::vector<std::string> legendas;
            for (int i = 0; i < menu->Items().Count(); ++i)
                legendas.push_back(menu->Items().Items(i)->Caption());
            EXPECT_EQ(legendas, m.itens);
        }
        Oferecidos(abastecimentos, "56501");
        // The shortcuts belong to the grid's menu, so the grid must have the focus before the key
        // is sent to the form.
        Focus(d.view_OrdemAbastecimento);
        PressKey(d, ui::VK_INSERT);
        ASSERT_EQ(d.Q_OrdemAbastecimento.RecordCount(), 1);
        // With the button disabled, the removal below can only have come through the menu's own
        // path.
        d.btnExcluiOrdemAbastecimento.SetEnabled(false);
        ui->ExpectMessage("Deseja remover a Ordem de Abastecimento selecionada?").Answer(ui::IDYES);
        PressKey(d, ui::VK_DELETE, ui::ssCtrl);
        EXPECT_TRUE(d.Q_OrdemAbastecimento.IsEmpty());
    });
    // "Modifica" of the related documents changes the current row: a row the
    // import did not find is refused as a change.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS,"
        " SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO, SERIE, NUMERO_DOCUMENTO) VALUES (60001, 56500,"
        " 'I', '55', '1', 7)");
    // The inserted row is the only one on the tab and therefore the current one. Alt+Enter must
    // reach "Modifica" for it: the message refuses an alteration, which adding a new row would not
    // raise.
    AbreNota(56500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.tsDocumentosRelacionados);
        d.PageControl1Change(&d.PageControl1);
        ASSERT_EQ(d.q_DocumentosRelacionados.RecordCount(), 1);
        Focus(d.view_DocRelacionados);
        ui->ExpectMessage(
            "Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado "
            "no sistema após a importação!Por favor, exclua e lance-o novamente!");
        PressKey(d, ui::VK_RETURN, ui::ssAlt);
        ui->ExpectMessage(kSomaInvoicesVinculos).Answer(ui::IDYES);
    });
}

}  // namespace
