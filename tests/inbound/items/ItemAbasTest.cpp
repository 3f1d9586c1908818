// The item form's lower tabs driven through the header: a distribution line
// added from a new item stores the item first and starts at the remainder,
// a line above the balance is refused in the dialog, which keeps what was
// typed; direct application cannot be switched off while lines exist; a
// cancelled invoice opens read-only; the asset item's code and the import
// radio groups.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../InboundFixture.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using namespace velta;
using namespace velta::test;

namespace {

using TelaItem = TF_Nota_Entrada_Detalhe_Item_Novo;
using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

// Drives the item form, and the dialogs it opens, through the header of invoice 12001. `Abre` runs
// a test's action while the item form is shown and then cancels both the item's and the header's
// edits. Distribution lines and additions are saved by their own dialogs, so they reach the
// database in spite of that cancel. `Linhas` counts the stored lines afterwards. Modal forms and
// messages have to be announced before the click or focus change that brings them up.
class ItemAbasTest : public InboundTest {
protected:
    ItemAbasTest() {
        // Gives the distribution tab to the category of this invoice alone, found through the
        // invoice so that its key need not be known here.
        Exec(
            "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1"
            " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
            " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
        Exec(
            "INSERT INTO VELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)"
            " VALUES (51401, 'DESPESAS', 'D')");
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO,"
            " ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (51401, 'MANUTENCAO', 51401, 1, 1)");
        // The commitment is given to a cost object of the user in the company.
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO)"
            " VALUES (51401, 'ABATE', 1)");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES"
            " (51401, 'COMPRADOR', '" +
            UsuarioBanco() + "')");
        // Together with EMPENHO_CONTA below this completes the path from the user to his cost
        // object 51401 and on to commitment 51401, which the dialog's search follows.
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO_FUNCIONARIO,"
            " CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (51401, 51401, 51401)");
        // The company is copied from the invoice, so the commitment is valid for whatever company
        // 12001 belongs to.
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO_CONTA (ID_EMPENHO_CONTA, CODIGO_EMPENHO,"
            " CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) SELECT 51401, 51401, CODIGO_EMPRESA, 51401"
            " FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    }
    // Opens invoice 12001 with a new item (`novo`) or its first stored item;
    // `acao` runs while the item form is shown, then its edits are dropped.
    void Abre(bool novo, const std::function<void(TelaItem&)>& acao) {
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
                auto& tela = dynamic_cast<TelaItem&>(f);
                acao(tela);
                // Runs even when an ASSERT inside `acao` fails, since that ends just the action.
                // The modal form is thus closed and the test can go on to its end.
                tela.Cancela();
                tela.Close();
            });
            if (novo) {
                Click(d.b_add_item);
            } else {
                // Edits the row on which the list stands after opening; tests that pass false
                // store an item of their own first.
                d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
            }
            d.Cancela();
        });
    }
    // Counts across the whole invoice, not per item, so the tests rely on the invoice having no
    // other lines.
    long long Linhas() {
        return Scalar(
                   "SELECT COUNT(*) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                   " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001")
            .AsInteger();
    }
};

TEST_F(ItemAbasTest, ALineOfANewItemStoresTheItemAndStartsAtTheRemainder) {
    Abre(true, [&](TelaItem& item) {
        // Leaving the material's field makes the form take the code before the quantity and price
        // are typed.
        Fill(item.DBEdit1, "12002");
        Focus(item.DBEdit13);
        Fill(item.DBEdit13, "10");
        Fill(item.DBEdit3, "10");
        Focus(item.DBEdit14);
        // Bought without the ST its rule retains earlier: no retained format.
        item.MainTable->FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
        EXPECT_TRUE(item.TabSheet2.TabVisible());
        // The dialog's steps are registered here but run at the click on the add button further
        // down.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& f) {
            auto& dialogo = dynamic_cast<Dialogo&>(f);
            // The proposal is the item's full value: 10 x 10 = 100, as nothing is distributed yet.
            EXPECT_EQ(dialogo.DBEdit3.Text(), "100");
            EXPECT_EQ(dialogo.DBTextADistribuir.Caption(), "100,00");
            // One cent above the balance, the smallest excess that has to be refused.
            Fill(dialogo.DBEdit3, "100,01");
            Fill(dialogo.DBEdit2, "51401");
            ui->ExpectMessage("Valor maior que saldo a ser Distribuído!!!");
            Click(dialogo.B_Grava);
            EXPECT_TRUE(dialogo.Visible()) << "the refusal keeps the dialog";
            EXPECT_EQ(dialogo.DBEdit3.Text(), "100,01");
            // The same dialog is corrected and saved; 60 of 100 leaves 40 for the next line.
            Fill(dialogo.DBEdit3, "60");
            Click(dialogo.B_Grava);
        });
        Click(item.b_add_obj_custo_empenho);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA WHERE"
                         " SEQUENCIAL_NOTA_ENTRADA = 12001 AND CODIGO_MATERIAL = 12002")
                      .AsInteger(),
                  1)
            << "the item was stored before its line";
        // The line's own save refreshed the list, without the item form being saved again.
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.RecordCount(), 1);
        EXPECT_FALSE(item.DBEdit1.Enabled()) << "the material is fixed while lines exist";
        // The next line starts at what is left.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& f) {
            auto& dialogo = dynamic_cast<Dialogo&>(f);
            // 100 less the stored 60 is proposed. The dialog is then closed without saving, so the
            // item keeps its one line.
            EXPECT_EQ(dialogo.DBEdit3.Text(), "40");
            dialogo.Close();
        });
        Click(item.b_add_obj_custo_empenho);
        // The deletion asks first; without the prepared answer the line would not be removed.
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(item.b_exc_obj_custo_empenho);
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.RecordCount(), 0);
    });
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(ItemAbasTest, DirectApplicationCannotBeSwitchedOffWhileLinesExist) {
    // Takes the tab away from the categories, so that its being visible below can come only from
    // the item's own APLICACAO_DIRETA.
    Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL, APLICACAO_DIRETA)"
        " VALUES (51401, 12001, 11001, 11001, 100, 100, 1)");
    // The line refers to its item by invoice, material and warehouse and not by the item's key.
    // Those three have to match the item above for the list to show it.
    Exec(
        "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR)"
        " VALUES (51401, 12001, 11001, 11001, 51401, 100)");
    Abre(false, [&](TelaItem& item) {
        EXPECT_TRUE(item.TabSheet2.TabVisible()) << "the item is ticked for direct application";
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.RecordCount(), 1);
        ui->ExpectMessage(
            "Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
            "financeiras relacionadas !");
        Click(item.cbTipoAplicacao);
        // The click is undone: the box stays ticked, so the item cannot be left with lines but no
        // direct application.
        EXPECT_TRUE(item.cbTipoAplicacao.Checked());
    });
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(ItemAbasTest, ACancelledInvoiceOpensReadOnly) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " VALUES (51402, 12001, 11001, 11001, 100, 100)");
    // 'C' marks the invoice as cancelled. The status is set before opening because the form
    // decides then which buttons to enable.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    Abre(false, [&](TelaItem& item) {
        EXPECT_FALSE(item.B_Novo.Enabled());
        EXPECT_FALSE(item.B_Grava.Enabled());
        EXPECT_FALSE(item.b_add_obj_custo_empenho.Enabled());
    });
}

TEST_F(ItemAbasTest, TheImportRadiosEmptyTheIntermediaryAndTheMaritimeValue) {
    Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1");
    // The item starts with intermediary type 2 and transport way 1, so both dependent fields are
    // visible at first and the clicks have something to hide and empty.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL,"
        " IMPORT_TIPO_INTERMEDIADOR, IMPORT_ID_ENTIDADE_INTER, TPVIA_TRANSPORTE_INTERMEDIARIO,"
        " IMPORT_VALOR_ADICIONAL_RENOV) VALUES (51403, 12001, 11001, 11001, 100, 100, 2, 11001,"
        " 1, 150)");
    Abre(false, [&](TelaItem& item) {
        EXPECT_TRUE(item.tsImportacao.TabVisible());
        EXPECT_TRUE(item.DBIntermediador.Visible());
        EXPECT_TRUE(item.DBEValorAdicionalRenovacao.Visible());
        item.rgTipoIntermediador.ClickItem(0);  // "Importação por conta própria"
        EXPECT_FALSE(item.DBIntermediador.Visible());
        // Hiding the control is not enough: the party is emptied too, or a key no longer on screen
        // would be saved with the item.
        EXPECT_TRUE(item.MainTable->FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull());
        item.rgViaTransporteIntermediador.ClickItem(3);  // "Aérea"
        EXPECT_FALSE(item.DBEValorAdicionalRenovacao.Visible());
        // The stored 150 goes back to zero when the transport is no longer by sea, so that a
        // hidden amount does not remain in the item.
        EXPECT_EQ(item.MainTable->FieldByName("IMPORT_VALOR_ADICIONAL_RENOV").AsFloat(), 0);
    });
}

TEST_F(ItemAbasTest, ARemittanceNoteNotFoundIsToldAndKeepsWhatWasTyped) {
    Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " VALUES (51405, 12001, 11001, 11001, 100, 100)");
    Abre(false, [&](TelaItem& item) {
        ASSERT_TRUE(item.pnlNotaSaida.Visible());
        Fill(item.edtNotaRemessa, "99999");
        // The number is checked when the field is left, so the message is announced before the
        // focus moves.
        ui->ExpectMessage("Atenção! Nota Remessa não localizada. Por favor verifique.");
        Focus(item.DBEdit13);
        // Focus returns to the field with 99999 still in it, so the user can correct the number.
        // The link stays empty, and no wrong note can be saved.
        EXPECT_EQ(item.ActiveControl(), &item.edtNotaRemessa) << "the exit is refused";
        EXPECT_EQ(item.MainTable->FieldByName("NOTA_REMESSA").AsString(), "99999");
        // NOTA_REMESSA holds what was typed, and SEQUENCIAL_NOTA_SAIDA the note found. Just the
        // second one ties the item to a note.
        EXPECT_TRUE(item.MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA").IsNull());
    });
}

TEST_F(ItemAbasTest, TheListsPopUpMenusOfferTheirButtons) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " VALUES (51406, 12001, 11001, 11001, 100, 100)");
    Abre(false, [&](TelaItem& item) {
        using Itens = std::vector<std::pair<ui::MenuItem*, ui::ShortCutValue>>;
        // Insert is used without a modifier, while deleting needs Ctrl, so a plain Delete does not
        // match the shortcut. A shortcut of 0 in the table below stands for none.
        const ui::ShortCutValue inserir = ui::ShortCut(ui::VK_INSERT, 0);
        const ui::ShortCutValue excluir = ui::ShortCut(ui::VK_DELETE, ui::ssCtrl);
        struct Caso {
            ui::Control* grade;
            Itens itens;
        };
        // The cases hold pointers to controls of the open form, so the table is built and used
        // inside the action, while the form exists.
        for (const Caso& c :
             {Caso{&item.cxGridDistribuicao,
                   {{&item.Adiciona1, inserir}, {&item.Exclui1, excluir}, {&item.Despesa1, 0}}},
              Caso{&item.DBGrid2, {{&item.Adiciona2, inserir}, {&item.Exclui2, excluir}}},
              Caso{&item.cxGrid1, {{&item.MenuItem1, inserir}, {&item.MenuItem2, excluir}}},
              Caso{&item.cxGrid2,
                   {{&item.Adiciona4, inserir},
                    {&item.Modifica4, ui::ShortCut(ui::VK_RETURN, 0)},
                    {&item.Exclui4, excluir}}}}) {
            // Adds the grid's name to a failure message, since the same checks run for four grids.
            SCOPED_TRACE(c.grade->Name());
            ui::PopupMenu* menu = c.grade->GetPopupMenu();
            // Stops here if a grid has no menu, because the next lines use the pointer.
            ASSERT_NE(menu, nullptr);
            for (const auto& [entrada, atalho] : c.itens) {
                // The entry must hang in this grid's own menu; a button's entry placed in another
                // grid's menu would fail here.
                EXPECT_EQ(entrada->ParentItem(), &menu->Items()) << entrada->Name();
                EXPECT_EQ(entrada->ShortCut(), atalho) << entrada->Name();
                // Checks that a handler is attached without running it, as running it would open
                // dialogs.
                EXPECT_TRUE(entrada->OnClick) << entrada->Name();
            }
        }
    });
}

TEST_F(ItemAbasTest, TheHeadersTitlesRefuseAnItemWhoseLinesDoNotMatch) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " VALUES (51404, 12001, 11001, 11001, 100, 100)");
    // Describes the stored row to the distribution functions, which take the keys and value from
    // here. It has to agree with the INSERT above.
    ItemDistribuicao item;
    item.sequencialItemEntrada = 51404;
    item.sequencialNotaEntrada = 12001;
    item.codigoMaterial = 11001;
    item.codigoAlmoxarifado = 11001;
    item.codigoEmpresa = 1;
    item.valorMercadoria = rtl::Currency::FromCents(10000);
    LinhaDistribuicao linha;
    linha.codigoEmpenho = 51401;
    // 60,00 of 100,00 is a permitted line but an incomplete distribution. The save accepts it, and
    // the header's check is the one to object.
    linha.valor = rtl::Currency::FromCents(6000);
    ASSERT_FALSE(GravaLinhaDistribuicao(item, linha, {}));
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage(
            "Existem os itens (11001) com divergência de rateio de custo. Necessário ajustar "
            "antes de adicionar os títulos a pagar!");
        // The check returns false and names the materials that do not add up, here 11001.
        EXPECT_FALSE(d.verificaDivergenciaRateioItem());
        LinhaDistribuicao resto;
        resto.codigoEmpenho = 51401;
        // 60,00 + 40,00 = 100,00 matches the item again. The line is stored while the header is
        // open, so the second call has to read the lines anew.
        resto.valor = rtl::Currency::FromCents(4000);
        ASSERT_FALSE(GravaLinhaDistribuicao(item, resto, {}));
        EXPECT_TRUE(d.verificaDivergenciaRateioItem());
    });
}

TEST_F(ItemAbasTest, TheLineDialogSearchesAndStartsAtThePurchasesServiceOrder) {
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1,"
        " TIPO_OS_APLICACAO_DIRETA = 'M'");
    // The converted quantity of 10 is what the dialog later proposes as the quantity of the
    // service order.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, VALOR_MERCADORIA,"
        " VALOR_TOTAL) VALUES (57530, 12001, 11001, 11001, 10, 100, 100)");
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_PROCESSO,"
        " NUMERO_PROCESSO) VALUES (2026, 57530, 2026, 57530)");
    Exec(
        "INSERT INTO VELTA_MAT.PROCESSO_COMPRA (ANO_PROCESSO, NUMERO_PROCESSO) VALUES (2026, "
        "57530)");
    Exec(
        "INSERT INTO VELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ANO_PROCESSO,"
        " NUMERO_PROCESSO, SEQUENCIAL_ORDEM_SERVICO) VALUES (57530, 2026, 57530, 57530)");
    // Links the purchase to invoice 12001. From here the order is found through purchase order,
    // process and request, which is why those rows share the number 57530.
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (57530, 2026, 12001)");
    Exec(
        "INSERT INTO VELTA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO,"
        " DATA_ABERTURA) VALUES (57530, 'TROCA DO ROLAMENTO', TRUNC(SYSDATE))");
    Abre(false, [&](TelaItem& item) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& f) {
            auto& dialogo = dynamic_cast<Dialogo&>(f);
            // The group is shown because the category demands a maintenance order of type 'M' for
            // direct application.
            EXPECT_TRUE(dialogo.grpManutencaoIndustrial.Visible());
            // The order is filled in before anything is typed, taken from the purchase that the
            // invoice delivers.
            EXPECT_EQ(dialogo.DBEditNROS.Text(), "57530");
            EXPECT_EQ(dialogo.DBEditQTOS.Text(), "10");
            EXPECT_EQ(dialogo.DBTextOrdemIndustrial.Caption(), "TROCA DO ROLAMENTO");
            // F3 in the commitment lists the user's commitments of the company.
            ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
                db::Query& q = F_PesquisaGlobal2->Query;
                // One row: of the stored commitments, 51401 is the one given to a cost object of
                // this user in the invoice's company.
                EXPECT_EQ(q.RecordCount(), 1);
                ASSERT_TRUE(q.Locate("Código Empenho", rtl::Variant(51401.0)));
                Click(F_PesquisaGlobal2->B_OK);
            });
            // F3 searches for the field that has the focus, so the commitment has to be entered
            // first. 114 is the key code of F3.
            Focus(dialogo.DBEdit2);
            PressKey(dialogo, 114);
            EXPECT_EQ(dialogo.DBEdit2.Text(), "51401");
            EXPECT_EQ(dialogo.DBTextEmpenho.Caption(), "MANUTENCAO");
            // An order that does not exist is cleared without a message.
            Fill(dialogo.DBEditNROS, "57599");
            // Leaving the field looks up the order; 57599 was not stored, so the field is emptied
            // and the dialog stays usable.
            Focus(dialogo.DBEdit3);
            EXPECT_EQ(dialogo.DBEditNROS.Text(), "");
            dialogo.Close();
        });
        Click(item.b_add_obj_custo_empenho);
    });
}

TEST_F(ItemAbasTest, AnAdditionNeedsItsNumberAndAnActiveManufacturer) {
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1, "
        "OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0");
    // One supplier is active and the other is not, so the same field can be tried with a code that
    // is refused and one that is accepted.
    Exec("UPDATE VELTA_MAT.FORNECEDOR SET SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = 11002");
    Exec("UPDATE VELTA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 11001");
    // A taxed item whose save before its addition passes the tax checks.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND,"
        " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, ICMS,"
        " BASE_CALCULO_ICMS, VALOR_ICMS_NFE, BASE_CALCULO_PIS, BASE_CALCULO_COFINS,"
        " ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE,"
        " TIPO_DI, NUMERO_DI, DATA_REGISTRO_DI, ID_ENTIDADE_EXPORTADOR, UF_DESEMBARACO,"
        " LOCAL_DESEMBARACO, DATA_DESEMBARACO, BASE_CALCULO_IMPORTACAO, DESPESAS_ADUANEIRAS, IOF)"
        " VALUES (57540, 12001, 11001, 11001, 100, 100, 1, 100, 100, '000', 18, 100, 18, 100,"
        " 100, 1.65, 1.65, 7.6, 7.6, 1, '2657540', TRUNC(SYSDATE) - 2, 11002, 'SP', 'SANTOS',"
        " TRUNC(SYSDATE) - 1, 100, 0, 0)");
    const std::string entidade =
        Scalar("SELECT ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11002")
            .AsString();
    Abre(false, [&](TelaItem& item) {
        ASSERT_TRUE(item.tsImportacao.TabVisible());
        item.PageControl1.SetActivePage(&item.tsImportacao);
        item.pcImportacao.SetActivePage(&item.tsAdicao);
        ui->ExpectModal("TF_NotaEntradaDetalheItemAdicao_Novo", [&](ui::Form& f) {
            auto& a = dynamic_cast<TF_NotaEntradaDetalheItemAdicao_Novo&>(f);
            // Number and manufacturer are both missing, but one message is shown: the number is
            // checked first.
            ui->ExpectMessage("O campo número adição deve ser informado!");
            Click(a.B_Grava);
            Fill(a.DBEdit1, "001");
            Fill(a.DBEdtCodFabricante, "11001");  // an inactive supplier
            Focus(a.DBEdit3);
            // The inactive supplier exists, yet its name is not shown, and the save then treats
            // the code as invalid.
            EXPECT_EQ(a.DBTxtEsportador.Caption(), "");
            ui->ExpectMessage("Código do Fabricante inválido ou não informado!");
            Click(a.B_Grava);
            EXPECT_TRUE(a.Visible()) << "the refusal keeps the dialog";
            EXPECT_EQ(a.DBEdit1.Text(), "001");
            Fill(a.DBEdtCodFabricante, "11002");
            Focus(a.DBEdit3);
            EXPECT_FALSE(a.DBTxtEsportador.Caption().empty());
            Fill(a.DBEdit3, "12,50");
            Click(a.B_Grava);
        });
        // Opens the addition's dialog prepared above, so the code after this line sees the list as
        // the dialog left it.
        Click(item.SpeedButton12);
        ASSERT_EQ(item.Q_Adicao.RecordCount(), 1);
        // The field takes supplier code 11002, but the row stores that supplier's entity key,
        // despite the column's name.
        EXPECT_EQ(item.Q_Adicao.FieldByName("CODIGO_FABRICANTE").AsString(), entidade);
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(item.SpeedButton14);
        EXPECT_EQ(item.Q_Adicao.RecordCount(), 0);
    });
    // Read from the database after the form has closed, which shows that the deletion did not
    // depend on saving the item.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_ADICAO WHERE"
                     " SEQUENCIAL_ITEM_ENTRADA = 57540")
                  .AsInteger(),
              0);
}

}  // namespace
