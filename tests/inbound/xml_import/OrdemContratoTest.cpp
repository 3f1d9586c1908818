// Purchase orders and expense contracts of the import: "Adiciona" lists the
// open, approved orders of the supplier's family with their ten columns, the
// order list follows the grid, a requested direct application gets its cost
// shares from the order; the contract and its instalment are picked with
// their refusals, and the title number reaches the list screen.

#include <gtest/gtest.h>

#include "VinculosFixture.h"
#include "framework/global/KeyLists.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Shared data for the order and contract tests: the constructor seeds suppliers, six orders, one
// purchase request and a contract with three instalments, and the helpers script the dialogs.
// Supplier 43001 is only referenced here, so the base fixture has to provide it. Expectations are
// registered before the call that opens the dialog.
class OrdemContratoTest : public VinculosTest {
protected:
    OrdemContratoTest() {
        // Supplier 44010 joins the family through CGC_MATRIZ; its own CGC differs. 44011 below has
        // no CGC_MATRIZ and an unrelated CGC, so its order must stay out of the search.
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) "
            "VALUES (44010, 'ALIMENTOS FILIAL', '11222333000144', '34128745000152')");
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES "
            "(44011, 'OUTRO FORNECEDOR', '99888777000166')");
        Exec("INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')");
        // `aprovado` is put between quotes in the SQL, while `baixa` is spliced in as a bare
        // expression, so it must be valid SQL by itself: NULL or a TO_DATE call.
        struct Ordem {
            int numero, empresa, fornecedor;
            const char* aprovado;
            const char* baixa;
        };
        // Orders 1 and 2 should be listed, for the supplier and its branch. Each of the others
        // breaks one condition: 3 has another supplier, 4 a closing date, 5 no approval, 6 another
        // company. A new condition of the search needs an order that fails only that one.
        for (const Ordem& o : {Ordem{1, 1, 43001, "S", "NULL"}, Ordem{2, 1, 44010, "S", "NULL"},
                               Ordem{3, 1, 44011, "S", "NULL"},
                               Ordem{4, 1, 43001, "S", "TO_DATE('05/08/2018', 'DD/MM/YYYY')"},
                               Ordem{5, 1, 43001, "N", "NULL"}, Ordem{6, 2, 43001, "S", "NULL"}}) {
            const std::string n = std::to_string(o.numero);
            Exec(
                "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                "NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO, "
                "PREVISAO_ENTREGA, VALOR_TOTAL, CODIGO_INDICE, ENVIADA, APROVADO, DATA_BAIXA, "
                "DIRETA, CODIGO_EMPENHO) VALUES (2018, " +
                n + ", '2018/" + n + "', " + std::to_string(o.empresa) + ", " +
                std::to_string(o.fornecedor) +
                ", TO_DATE('01/08/2018', 'DD/MM/YYYY'), TO_DATE('08/08/2018', 'DD/MM/YYYY'), "
                "300, 1, 1, '" +
                o.aprovado + "', " + o.baixa + ", 0, 44100)");
            // The item id is the text 4400 followed by the order number, so order 1 gets 44001,
            // the id the purchase request below points to. This holds for one-digit numbers only:
            // 10 would give 440010. With 10 ordered, 4 received and a unit value of 30, each order
            // has 6 x 30 = 180 pending out of 300.
            Exec(
                "INSERT INTO VELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
                "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, APROVADO, QUANTIDADE, "
                "QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL) VALUES (4400" +
                n + ", 2018, " + n + ", 44001, 1, 10, 4, 30, 300)");
        }
        // The request hangs on item 44001 alone, so only order 2018/1 can turn the material into a
        // direct application. EMPENHO and CONTA_CONTABIL share code 44100 under different
        // descriptions, which lets a test tell whose name is shown. Of the three titles, 44503
        // carries a DATA_BAIXA and counts as settled.
        for (const char* sql : {
                 "INSERT INTO VELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, "
                 "ID_ITEM_COMPRA, TIPO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, "
                 "CODIGO_OBJETO_CUSTO) VALUES (44001, 44001, 2, 44001, 44003, 44100, 44200)",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES "
                 "(44100, 'EMBALAGENS', 1)",
                 "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) "
                 "VALUES (44200, 'ABATE', 1)",
                 "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, "
                 "CONTA, DESCRICAO) VALUES (44100, 1, '44100', 'MATERIAL DE EMBALAGEM')",
                 "INSERT INTO VELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (1, "
                 "'SERVICOS')",
                 "INSERT INTO VELTA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, "
                 "CODIGO_FORNECEDOR, DESCRICAO) VALUES (44001, 1, 43001, 'LIMPEZA DO "
                 "ABATEDOURO')",
                 "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ID_CONTRATO, ORIGEM) "
                 "VALUES (44501, 1, '7001', 500, TO_DATE('20/08/2018', 'DD/MM/YYYY'), 43001, "
                 "44001, 'T')",
                 "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ID_CONTRATO, ORIGEM) "
                 "VALUES (44502, 1, '7002', 500, TO_DATE('20/09/2018', 'DD/MM/YYYY'), 43001, "
                 "44001, 'T')",
                 "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ID_CONTRATO, ORIGEM, "
                 "DATA_BAIXA) VALUES (44503, 1, '7000', 500, TO_DATE('20/07/2018', "
                 "'DD/MM/YYYY'), 43001, 44001, 'T', TO_DATE('20/07/2018', 'DD/MM/YYYY'))",
             })
            Exec(sql);
    }
    // The contract's open instalments are offered as advances at load: no.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& NfeSemAdiantamentos() {
        // Registered before NfePronta because the question comes up during the load. Every test of
        // this fixture has to load through this helper, since the seeded titles 44501 and 44502
        // are what trigger it.
        ui->ExpectMessage(
              "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar "
              "os títulos para adicionar na Nota Entrada?")
            .Answer(ui::mrNo);
        return NfePronta();
    }
    // The order search: `confere` sees its rows, then `ordem` is chosen.
    void EscolheOrdem(
        const std::string& ordem, std::function<void(db::Query&)> confere = [](db::Query&) {}) {
        // The lambda runs later, when the search form opens, so it copies `ordem` and `confere`
        // instead of referring to arguments that are gone by then. The row is located by its
        // document number after `confere`, so the checks may move the cursor freely.
        ui->ExpectModal("TF_PesquisaGlobal", [this, ordem, confere](ui::Form&) {
            db::Query& q = pesquisa_->Query;
            confere(q);
            EXPECT_TRUE(q.Locate("Documento", rtl::Variant(ordem))) << ordem;
            Click(pesquisa_->B_OK);
        });
    }
};

// Follows one line through the whole life of an order: typed material without order, order added,
// order added again, list refreshed, orders removed. The steps build on each other, so the order
// of the blocks matters.
TEST_F(OrdemContratoTest, TheFamilysOpenOrdersAreListedAndTheListFollowsTheGrid) {
    auto& f = NfeSemAdiantamentos();
    db::MemTable& l = Linha(f, 2);
    l.Edit();
    // The material has to be on the line before the order is added: the request is for material
    // 44001, and the direct application and the cost share checked later are for that same code.
    l.FieldByName("ProdutoPara").SetAsString("44001");
    l.Post();
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(2)));
    // The starting point for the check after the order is added: without an order the material is
    // no direct application, so the later 1 can only come from the purchase request.
    EXPECT_EQ(l.FieldByName("AplicacaoDireta").AsInteger(), 0);

    // The column check compares names and order together, so renaming, adding or moving a column
    // of the search breaks it.
    EscolheOrdem("2018/1", [](db::Query& q) {
        std::vector<std::string> colunas;
        for (int i = 0; i < q.FieldCount(); ++i)
            colunas.push_back(q.Fields(i).FieldName());
        EXPECT_EQ(colunas,
                  (std::vector<std::string>{"Ordem Compra", "Documento", "Data", "Processo Compra",
                                            "Previsão Entrega", "Atraso", "Valor", "Vr.Pendente",
                                            "Índice", "Valor Índice"}));
        // Its own order and its branch's; not another supplier's, a closed,
        // an unapproved or another company's order.
        ASSERT_EQ(q.RecordCount(), 2);
        // The cursor is set explicitly before reading; the rows are then expected in document
        // order, 2018/1 before 2018/2.
        q.First();
        EXPECT_EQ(q.FieldByName("Documento").AsString(), "2018/1");
        // What is still to be received, not the order's total: (10 - 4) x 30 = 180 out of 300.
        // Trim lets the formatted text carry padding.
        EXPECT_EQ(rtl::Trim(q.FieldByName("Vr.Pendente").AsString()), "180,00");
        EXPECT_EQ(q.FieldByName("Índice").AsString(), "REAL");
        q.Next();
        EXPECT_EQ(q.FieldByName("Documento").AsString(), "2018/2");
    });
    f.b_add_ordemClick(&f.b_add_ordem);
    ui.Verify();
    // An assertion, because the field read below needs a row.
    ASSERT_EQ(f.RxMemoryOrdemCompra.RecordCount(), 1);
    EXPECT_EQ(f.Memo_OrdemCompra.Lines(), std::vector<std::string>{"2018/1"});
    EXPECT_DOUBLE_EQ(f.RxMemoryOrdemCompra.FieldByName("CODIGO_EMPENHO").AsFloat(), 44100);

    // The order's purchase request makes the material a direct application in
    // the request's warehouse; its share comes from the request's account and
    // is worth what the save compares it with.
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(2)));
    // Both values come from the request, not from the material or the order item: the flag was 0
    // before, and 44003 is the warehouse stored in SOLICITACAO_COMPRA.
    EXPECT_EQ(l.FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(l.FieldByName("CodigoAlmoxarifado").AsFloat(), 44003);
    // The amount due is the line's net value plus its ICMS ST. It is taken from the line instead
    // of written as a number, so the check follows the sample document.
    const double devido =
        l.FieldByName("ProdutoValorLiquido").AsFloat() + l.FieldByName("ValorIcmsST").AsFloat();
    // The shares are looked at per material, so they are narrowed to 44001 before counting. One
    // request with one cost object gives one share, which therefore carries the full amount due.
    f.FiltraDistribuicao("44001");
    db::MemTable& cotas = f.RxMDistribuicaoCusto;
    ASSERT_EQ(cotas.RecordCount(), 1);
    cotas.First();
    EXPECT_DOUBLE_EQ(cotas.FieldByName("CodigoContaContabil").AsFloat(), 44100);
    // The description is that of the EMPENHO row; the CONTA_CONTABIL row with the same code 44100
    // reads MATERIAL DE EMBALAGEM.
    EXPECT_EQ(cotas.FieldByName("ContaContabil").AsString(), "EMBALAGENS");
    EXPECT_EQ(cotas.FieldByName("CodigoObjetoCusto").AsString(), "44200");
    EXPECT_DOUBLE_EQ(cotas.FieldByName("Valor").AsFloat(), devido);

    // The same order twice gives two lines; the refresh after a category
    // change keeps it once, through key lists 98 and 99.
    EscolheOrdem("2018/1");
    // Adding does not look for duplicates, hence the repeated line. The refresh below reduces the
    // text list to one line, although key list 99 still counts two rows.
    f.b_add_ordemClick(&f.b_add_ordem);
    ui.Verify();
    EXPECT_EQ(f.Memo_OrdemCompra.Lines(), (std::vector<std::string>{"2018/1", "2018/1"}));
    f.atualizaListaOrdemCompra();
    EXPECT_EQ(f.Memo_OrdemCompra.Lines(), std::vector<std::string>{"2018/1"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 99").AsInteger(), 2);

    // Removing both empties the list.
    for (int i = 0; i < 2; ++i) {
        // One expectation per click, as each removal asks its own confirmation. Two removals are
        // needed even though the refreshed list shows the order once.
        ui->ExpectMessage("Confirma exclusão do registro selecionado?").Answer(ui::mrYes);
        f.b_exclui_ordemClick(&f.b_exclui_ordem);
    }
    ui.Verify();
    EXPECT_TRUE(f.Memo_OrdemCompra.Lines().empty());
    // The direct-order flag is recalculated by this call; with no order left in the list it has to
    // end at 0.
    f.verificaOrdemCompraDireta();
    EXPECT_EQ(f.ordemCompraDireta, 0);
}

// A branch registered with punctuation is of the issuer's family: its open
// order is listed for the digits of the document's CNPJ.
TEST_F(OrdemContratoTest, ABranchRegisteredWithPunctuationIsOfTheFamily) {
    // Both numbers are rewritten with punctuation, the branch's own and its head office's, and
    // before the load, so the comparison cannot lean on either stored form being plain digits.
    Exec(
        "UPDATE VELTA_MAT.FORNECEDOR SET CGC = '11.222.333/0001-44',"
        " CGC_MATRIZ = '34.128.745/0001-52' WHERE CODIGO_FORNECEDOR = 44010");
    auto& f = NfeSemAdiantamentos();
    // The count is still 2, orders 2018/1 and 2018/2; a comparison of the raw texts would lose the
    // second. EscolheOrdemCompra is called directly, which shows that the chosen document number
    // is its return value.
    EscolheOrdem("2018/2", [](db::Query& q) { EXPECT_EQ(q.RecordCount(), 2); });
    EXPECT_EQ(f.EscolheOrdemCompra(), "2018/2");
    ui.Verify();
}

// The refusals come first because each needs a state that the later steps end: no supplier, then a
// supplier without a contract. After that the contract is picked, and the instalment within it.
TEST_F(OrdemContratoTest, TheContractAndItsInstalmentArePickedWithTheirRefusals) {
    // The list screen is published in the global before the import form is used, because picking
    // an instalment also writes the title number there, which is checked at the end.
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    F_Nota_Entrada_Novo = lista;
    auto& f = NfeSemAdiantamentos();
    const double fornecedor = f.codFornec;
    // Zero stands for no supplier. The real code is kept and put back, since the contract search
    // below depends on it.
    f.codFornec = 0;
    ui->ExpectMessage("É necessário informar o fornecedor!");
    f.btnContratoClick(&f.btnContrato);
    ui.Verify();
    f.codFornec = fornecedor;
    ui->ExpectMessage("É necessário informar o contrato antes de pesquisar a parcela!");
    f.btnParcelaClick(&f.btnParcela);
    ui.Verify();

    // Only open instalments count as pending: 2 x 500 = 1.000,00. The settled title 44503 would
    // make it 1.500,00.
    Escolhe5("44001", [](db::Query& q) {
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("Valor Pendente").AsString(), "1.000,00");
    });
    f.btnContratoClick(&f.btnContrato);
    ui.Verify();
    EXPECT_EQ(f.edtContrato.Text(), "44001");
    EXPECT_EQ(f.txtContrato.Caption(), "LIMPEZA DO ABATEDOURO");

    // Title 44502 is due on 20/09/2018 and 44501 on 20/08/2018, so number 7002 heads the list. The
    // search is answered with the title's key, while the checks afterwards read its number, value
    // and due date.
    Escolhe5("44502", [](db::Query& q) {
        // The settled instalment is not offered; the latest due date first.
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        EXPECT_EQ(q.FieldByName("Número Título").AsString(), "7002");
    });
    f.btnParcelaClick(&f.btnParcela);
    ui.Verify();
    EXPECT_EQ(f.NumeroTitulo, "7002");
    EXPECT_EQ(f.txtValor.Caption(), "500,00");
    EXPECT_EQ(f.edtDataVencimento.Date(), rtl::StrToDate("20/09/2018"));
    EXPECT_EQ(lista->v_numero_titulo, "7002");
    // The global is cleared before the form is freed, so that it does not point to a destroyed
    // form when the next test runs.
    F_Nota_Entrada_Novo = nullptr;
    ui::Free(lista);
}

}  // namespace
