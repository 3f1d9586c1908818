// The secondary tabs of the order detail: the discounts the agent, the
// client, the commercial agreement and SUFRAMA give; the delivery place; the
// default freight modality of a new order; the port of origin, the sales
// team and the commercial section.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../OrdersFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Covers the rules that the secondary tabs apply to an order, with the form opened on rows
// prepared beforehand. Where a rule acts on opening, as with the discounts and the tabs that come
// and go, the data is set first and the callback only reads the outcome. Where it acts on a user's
// step, the callback fills MainTable and calls the exit handler or clicks the control. The
// table-driven tests open a fresh form for each case, since a form already open would carry over
// what the previous case decided.
class DetailTabsTest : public OrdersTest {
protected:
    // Reads the form's current record, pending edits included, and not the stored row. The
    // expected figures, such as 1.5 or 7, have exact binary forms, so comparing them with
    // EXPECT_EQ is sound.
    double Coluna(TF_DigitacaoPedidoDetalhe& d, const char* coluna) {
        return d.MainTable->FieldByName(coluna).AsFloat();
    }
};

TEST_F(DetailTabsTest, DiscountsFollowTheAgentTheClientTheAgreementAndSuframa) {
    Exec(
        "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', "
        "'35')");
    // Two groups give a rate for the same category and the same region '35', which is the region
    // code stored for SP above. With 7 and 4 on offer, the expected 7 shows that the highest is
    // taken and not the last or the sum.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, DESCONTO_SUFRAMA) VALUES (1, 1, 1, '35', 7)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, DESCONTO_SUFRAMA) VALUES (2, 2, 1, '35', 4)");
    Pedido(1, "A", 0, "DESCONTO_PROMOCIONAL = 1.5, DESCONTO_ESPECIAL = 4, DESCONTO_DUPLICATA = 0");
    Item(11, 1);
    // preparo may hold several statements separated by semicolons. aba is whether the tab shows,
    // and promocionalLivre, whether the promotional box can be edited, is checked only when it
    // does. promocionalAte is the ceiling the form keeps in promocional_ate, 0 where no agreement
    // gives one.
    struct Caso {
        const char* nome;
        std::string preparo;
        bool aba;
        double promocional, especial, financeiro;
        bool promocionalLivre;
        double promocionalAte;
    };
    // Ends at the equals sign: each case appends its date expression, counted from SYSDATE so that
    // the cases do not age.
    const std::string suframa =
        "UPDATE VELTA_FIN.CLIENTE SET NUMERO_SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = ";
    const std::string acordo =
        "INSERT INTO VELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE,"
        " DESCONTO_PROMOCIONAL, DESCONTO_PROMOCIONAL_ATE, DESCONTO_FINANCEIRO) VALUES ";
    // The order starts with 1.5 promotional and 4 special. With the tab hidden both stay; with it
    // shown, a discount nobody grants falls to 0, so "special allowed" keeps the 4 and loses the
    // 1.5. In "agreement" the inserted row reads promotional 3, ceiling 5, financial 2, and the
    // special 4 goes. "billed" has a valid registration too, yet keeps 1.5 and 4 instead of taking
    // 7.
    for (const Caso& c : {
             // Nothing granted: the tab is hidden and the stored values stay.
             Caso{"nothing granted", "", false, 1.5, 4, 0, false, 0},
             // A valid registration on the emission date gives the highest rate
             // of the category and region, locked, whatever the agent's flag.
             Caso{"suframa valid", suframa + "TRUNC(SYSDATE) + 10", true, 7, 0, 0, false, 0},
             Caso{"suframa valid on its last day", suframa + "TRUNC(SYSDATE)", true, 7, 0, 0, false,
                  0},
             // Expired: the agent's flag decides.
             Caso{"suframa expired, agent without promotional", suframa + "TRUNC(SYSDATE) - 1",
                  false, 1.5, 4, 0, false, 0},
             Caso{"suframa expired, agent with promotional",
                  suframa + "TRUNC(SYSDATE) - 1;"
                            "UPDATE VELTA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1",
                  true, 1.5, 0, 0, true, 0},
             // The agreement imposes its discounts and gives the ceiling.
             Caso{"agreement", acordo + "(1, 10, 3, 5, 2)", true, 3, 0, 2, false, 5},
             // Special only when both the client and the agent allow it.
             Caso{"special allowed",
                  "UPDATE VELTA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 1;"
                  "UPDATE VELTA_FIN.REPRESENTANTE SET DESCONTO_ESPECIAL = 1",
                  true, 0, 4, 0, false, 0},
             // A billed order keeps what it was billed with.
             Caso{"billed",
                  suframa + "TRUNC(SYSDATE) + 10; UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F'", true,
                  1.5, 4, 0, false, 0},
         }) {
        SCOPED_TRACE(c.nome);
        // Brings client, agent and agreement back to "nothing granted" before the case adds its
        // own grant; a grant left behind would decide the next case as well.
        Exec(
            "UPDATE VELTA_FIN.CLIENTE SET NUMERO_SUFRAMA = NULL, DATA_VALIDADE_SUFRAMA = NULL,"
            " PERMITIR_DESCONTO_ESPECIAL = 0");
        Exec(
            "UPDATE VELTA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0,"
            " DESCONTO_CONCEDIDO = 0, DESCONTO_ESPECIAL = 0");
        Exec("DELETE FROM VELTA_VEN.CONDICAO_DESCONTO");
        // Opening the form can change the discounts and a case can bill the order, so the starting
        // figures and the 'A' are written again for each case.
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'A', DESCONTO_PROMOCIONAL = 1.5,"
            " DESCONTO_ESPECIAL = 4, DESCONTO_DUPLICATA = 0");
        std::string resto = c.preparo;
        // Runs the statements one at a time. For "A;B" the first pass executes A and keeps B; the
        // second finds no semicolon, so substr takes all of B and the rest becomes empty, which
        // ends the loop. An empty preparo runs nothing. A semicolon inside an SQL literal would be
        // cut in two, so preparo must not contain one.
        while (!resto.empty()) {
            const std::size_t fim = resto.find(';');
            Exec(resto.substr(0, fim));
            resto = fim == std::string::npos ? std::string() : resto.substr(fim + 1);
        }
        // The rows must be ready before this point: the callback calls no method of the form, so
        // the figures it reads come from opening it.
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.TabSheet1.TabVisible(), c.aba);
            EXPECT_EQ(Coluna(d, "DESCONTO_PROMOCIONAL"), c.promocional);
            EXPECT_EQ(Coluna(d, "DESCONTO_ESPECIAL"), c.especial);
            EXPECT_EQ(Coluna(d, "DESCONTO_DUPLICATA"), c.financeiro);
            EXPECT_EQ(d.promocional_ate, c.promocionalAte);
            if (c.aba) {
                // Hidden and disabled both count as not free, because either one keeps the user
                // from typing a discount.
                EXPECT_EQ(d.dbDescontoPromocional.Visible() && d.dbDescontoPromocional.Enabled(),
                          c.promocionalLivre);
            }
        });
    }
}

TEST_F(DetailTabsTest, TheDeliveryPlaceIsTheMainAddressOrAChosenPlace) {
    Exec(
        "UPDATE VELTA_FIN.CLIENTE SET ENDERECO = 'Rua A', NUMERO = '10', BAIRRO = 'Sé',"
        " CIDADE = 'São Paulo'");
    Exec(
        "INSERT INTO VELTA_VEN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE,"
        " ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF) VALUES"
        " (5, 10, 'Rua B', '20', 'Centro', 'Campinas', '13000-000', 'SP')");
    Pedido(1, "A", 0);
    Item(11, 1);
    // The search form is reached through a global pointer, so the test creates one, owns it here
    // and publishes it. It is declared outside the callback to stay alive for as long as the
    // detail can open it.
    ui::Owned<TF_PesquisaGlobal5> pesquisa(ui::Create<TF_PesquisaGlobal5>(nullptr));
    F_PesquisaGlobal5 = pesquisa.get();
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.check_enderecoprincipal.Checked());
        EXPECT_FALSE(d.B_Local_Entrega.Enabled());
        EXPECT_EQ(d.Q_LocalEntrega.FieldByName("ENDERECO_CLIENTE").AsString(),
                  "Endereço: Rua A 10");
        // Unticking the main address ticks "Outro" and opens the search.
        d.check_enderecoprincipal.SetChecked(false);
        // The two boxes behave as one choice: clearing either ticks the other. The place button
        // and the lookup are enabled only on the "Outro" side.
        EXPECT_TRUE(d.check_outro.Checked());
        EXPECT_TRUE(d.check_outro.Enabled());
        EXPECT_TRUE(d.B_Local_Entrega.Enabled());
        EXPECT_TRUE(d.DBLookupComboBox2.Enabled());
        d.PageControl1.SetActivePage(&d.Tab_LocalEntrega);
        // Registered before the click, because the modal runs inside it. The single record is
        // place 5, the one inserted for client 10.
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
            EXPECT_EQ(pesquisa->Query.RecordCount(), 1);
            Click(pesquisa->B_OK);
        });
        Click(d.B_Local_Entrega);
        // Confirming the search writes the key to the order and refreshes both the labels and the
        // one-line description, which is built as street, number - district - city/UF.
        EXPECT_EQ(Coluna(d, "SEQUENCIAL_LOCAL_ENTREGA"), 5);
        EXPECT_EQ(d.lb_bairro_local_entrega.Caption(), "Bairro: Centro");
        EXPECT_EQ(d.lb_cep_local_entrega.Caption(), "Cep: 13000-000");
        EXPECT_EQ(d.Q_LocalEntrega.FieldByName("DESCRICAO_LOCAL_ENTREGA").AsString(),
                  "Rua B, 20 - Centro - Campinas/SP");
        // Back to the main address: the place is dropped.
        d.check_outro.SetChecked(false);
        EXPECT_TRUE(d.check_enderecoprincipal.Checked());
        EXPECT_FALSE(d.B_Local_Entrega.Enabled());
        // The key must become null and the label empty; a key left here would keep sending the
        // order to the old place while the main address is ticked.
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull());
        EXPECT_EQ(d.lb_bairro_local_entrega.Caption(), "");
    });
    // Cleared before pesquisa goes out of scope and destroys the form, so the global does not
    // dangle into later tests.
    F_PesquisaGlobal5 = nullptr;
}

TEST_F(DetailTabsTest, ThePlaceSearchWithoutAClientWarns) {
    Pedido(1, "A", 0);
    Item(11, 1);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        d.MainTable->FieldByName("CODIGO_CLIENTE").Clear();
        ui->ExpectMessage("É necessário informar o Cliente!");
        // The handler is called directly, so the exception reaches EXPECT_THROW. No modal is
        // announced here: the missing client has to stop the step before the search opens.
        EXPECT_THROW(d.B_Local_EntregaClick(&d.B_Local_Entrega), rtl::EAbort);
    });
}

TEST_F(DetailTabsTest, TheDefaultModalityIsTheClientsThenTheCompanysAndFollowsTheLayout) {
    // Six modalities in all. Layout 4.00 offers them all, while 3.10 drops 3 and 4 and leaves
    // four: 0, 1, 2 and 9.
    for (const char* sql :
         {"INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE VALUES (0, 'Remetente')",
          "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE VALUES (1, 'Destinatário')",
          "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE VALUES (2, 'Terceiros')",
          "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE VALUES (3, 'Próprio remetente')",
          "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE VALUES (4, 'Próprio destinatário')",
          "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE VALUES (9, 'Sem frete')"})
        Exec(sql);
    Pedido(1, "A", 0);
    Item(11, 1);
    // primeira is compared with the text the combo shows as selected, not with its first entry.
    // itens is the length of the list, modalidade the code stored in the order, and cobra the
    // freight charge expected in both the box and the field.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* primeira;
        int itens;
        double modalidade;
        bool cobra;
    };
    // In the client's case the company default is null, so the 3 can come only from the client,
    // and the charge comes along with it. The two company cases leave the charge off.
    for (const Caso& c : {
             Caso{"company default, layout 4",
                  "UPDATE VELTA_VEN.PARAMETROS SET FRETE_PADRAO = 1, VERSAO_XML_NFE = '4.00'",
                  "1 - Destinatário", 6, 1, false},
             Caso{"layout 3 leaves 3 and 4 out",
                  "UPDATE VELTA_VEN.PARAMETROS SET FRETE_PADRAO = 9, VERSAO_XML_NFE = '3.10'",
                  "9 - Sem frete", 4, 9, false},
             Caso{
                 "the client's own with its charge",
                 "UPDATE VELTA_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = 3, COBRAR_FRETE_VENDA = 1",
                 "3 - Próprio remetente", 6, 3, true},
         }) {
        SCOPED_TRACE(c.nome);
        // The layout goes back to 4.00 as well; after the 3.10 case the client's modality 3 would
        // otherwise be missing from the list.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET FRETE_PADRAO = NULL, VERSAO_XML_NFE = '4.00'");
        Exec("UPDATE VELTA_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = NULL, COBRAR_FRETE_VENDA = 0");
        Exec(c.preparo);
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            // The default applies to a new order: insert one as "Novo" does.
            d.MainTable->Cancel();
            d.MainTable->Insert();
            // Both names start with the seven characters "CODIGO_", so index 7 is the first letter
            // that differs: 'E' gives company 1, 'C' gives client 10.
            for (const char* coluna : {"CODIGO_EMPRESA", "CODIGO_CLIENTE"})
                d.MainTable->FieldByName(coluna).SetAsFloat(coluna[7] == 'E' ? 1 : 10);
            d.MainTable->FieldByName("FECHADO").SetAsFloat(0);
            // Called once client and company are set in the new record, since the default is
            // looked up from them.
            d.carregaModalidadeFretePadrao();
            EXPECT_EQ(d.dblkModalidadeFrete.Items().Count(), c.itens);
            EXPECT_EQ(d.dblkModalidadeFrete.Text(), c.primeira);
            EXPECT_EQ(Coluna(d, "CODIGO_MODALIDADE_FRETE"), c.modalidade);
            EXPECT_EQ(d.chkCobrarFrete.Checked(), c.cobra);
            EXPECT_EQ(Coluna(d, "COBRAR_FRETE_VENDA"), c.cobra ? 1 : 0);
            // Discards the inserted record, which was there only to receive the default.
            d.MainTable->Cancel();
        });
    }
}

TEST_F(DetailTabsTest, PortTeamAndSectionExitsFillTheirNames) {
    Exec(
        "INSERT INTO VELTA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (7, 'Santos', "
        "'SP')");
    // Team keys and team codes differ on purpose, 61 for code 6 and 81 for code 8, so an assertion
    // shows which of the two a method returns or stores.
    Exec(
        "INSERT INTO VELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO)"
        " VALUES (61, 6, 'Capital')");
    Exec(
        "INSERT INTO VELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO)"
        " VALUES (81, 8, 'Interior')");
    Exec(
        "INSERT INTO VELTA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (61, "
        "'TESTE')");
    // The agent's entity 200 is a member of both teams, while the user is at first only in 61.
    // Their overlap is what makes the team unambiguous.
    Exec(
        "INSERT INTO VELTA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_ENTIDADE) VALUES "
        "(61, 200)");
    Exec(
        "INSERT INTO VELTA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_ENTIDADE) VALUES "
        "(81, 200)");
    Exec(
        "INSERT INTO VELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (4, "
        "'Açougue')");
    // The section points to the price table by its key 30; the order shows that table by its
    // number, 3.
    Exec(
        "INSERT INTO VELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE,"
        " SEQUENCIAL_TABELA_PRECO) VALUES (4, 10, 30)");
    Pedido(1, "A", 0);
    Item(11, 1);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        db::Query& p = *d.MainTable;
        p.Edit();
        p.FieldByName("SEQUENCIAL_PORTO").SetAsFloat(7);
        d.DBEdit14Exit(&d.DBEdit14);
        EXPECT_EQ(d.lblDescricaoPorto.Caption(), "Santos");
        // No port 8 exists. The old name has to go, or "Santos" would stand beside a code that is
        // not its own.
        p.FieldByName("SEQUENCIAL_PORTO").SetAsFloat(8);
        d.DBEdit14Exit(&d.DBEdit14);
        EXPECT_EQ(d.lblDescricaoPorto.Caption(), "");

        // The agent is in two teams, but only one is the user's.
        EXPECT_EQ(d.equipeVendaRepresentante(20), 6);
        // With agent 0 the user's single team is enough to decide.
        EXPECT_EQ(d.equipeVendaRepresentante(0), 6);
        Exec(
            "INSERT INTO VELTA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES "
            "(81, 'TESTE')");
        // Now both teams match the user and the agent. Rather than pick one, the method returns 0.
        EXPECT_EQ(d.equipeVendaRepresentante(20), 0);
        p.FieldByName("CODIGO_EQUIPE_VENDA").SetAsFloat(8);
        // The user types the code; the exit handler looks up the description and the key that the
        // order stores. An unknown code, 99 below, leaves the key null instead of keeping 81.
        d.dbEquipeVendaExit(&d.dbEquipeVenda);
        EXPECT_EQ(p.FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(), "Interior");
        EXPECT_EQ(Coluna(d, "ID_EQUIPE_VENDA"), 81);
        p.FieldByName("CODIGO_EQUIPE_VENDA").SetAsFloat(99);
        d.dbEquipeVendaExit(&d.dbEquipeVenda);
        EXPECT_TRUE(p.FieldByName("ID_EQUIPE_VENDA").IsNull());

        // The client's section brings its price table.
        p.FieldByName("NUMERO_TABELA").Clear();
        p.FieldByName("ID_SECAO_COMERCIAL").SetAsFloat(4);
        // The table number was cleared first, so the 3 found afterwards has to come from this
        // handler.
        d.DBEdit9Exit(&d.DBEdit9);
        EXPECT_EQ(Coluna(d, "NUMERO_TABELA"), 3);
        EXPECT_TRUE(d.Secao_OK);
        p.Cancel();
    });
}

// The export tab follows the category (an export category) or the client
// (a foreign one); the tab of the shipment note on a third party's behalf
// follows the category. A tab that goes away takes its data with it.
TEST_F(DetailTabsTest, ExportAndShipmentNoteTabsFollowTheCategory) {
    Exec(
        "INSERT INTO VELTA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (7, 'Santos', 'SP')");
    // Blocks client 10, which the orders below also name as their shipment-note client, so the
    // SEFAZ panel has something to show.
    Exec(
        "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE,"
        " TIPO, TIPO_MOTIVO) VALUES (1, 10, 'B', 7)");
    // The first three values are inputs: the category's sub-operation, the client's state and the
    // flag for the shipment note. The four flags after them say whether each tab shows and whether
    // the field belonging to it still has a value.
    struct Caso {
        const char* nome;
        const char* operacao;
        const char* uf;
        int remessa;
        bool exportacao;
        bool porto;
        bool abaRemessa;
        bool clienteRemessa;
    };
    // A new order for each case, with items 11, 12 and 13: a form that hides a tab clears its
    // field, so a reused order would start without the data under test.
    int id = 0;
    for (const Caso& c : {
             Caso{"export category", "EXP", "SP", 0, true, true, false, false},
             Caso{"foreign client", "VEN", "EX", 0, true, true, false, false},
             Caso{"home sale", "VEN", "SP", 1, false, false, true, true},
         }) {
        SCOPED_TRACE(c.nome);
        ++id;
        // The category and the client are changed before the form opens, since the tabs are
        // decided from them.
        Exec(std::string("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '") + c.operacao +
             "', GERAR_NOTA_REMESSA = " + std::to_string(c.remessa));
        Exec(std::string("UPDATE VELTA_FIN.CLIENTE SET UF = '") + c.uf + "'");
        // Both fields start filled whatever the case. In "home sale" the port 7 must therefore be
        // cleared by the form while the shipment-note client 10 stays; in the export cases it is
        // the reverse.
        Pedido(id, "A", 0, "SEQUENCIAL_PORTO = 7, CODIGO_CLIENTE_REMESSA = 10");
        Item(10 + id, id);
        NoDetalhe(
            [&](TF_DigitacaoPedidoDetalhe& d) {
                // Visibility and data are checked in pairs, because a hidden tab with a value left
                // in the order would be saved without the user seeing it.
                EXPECT_EQ(d.Tab_Exp.TabVisible(), c.exportacao);
                EXPECT_EQ(!d.MainTable->FieldByName("SEQUENCIAL_PORTO").IsNull(), c.porto);
                EXPECT_EQ(d.tabRemessaContaOrdem.TabVisible(), c.abaRemessa);
                EXPECT_EQ(!d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").IsNull(),
                          c.clienteRemessa);
                // The shipment-note client is blocked as inactive at SEFAZ.
                EXPECT_EQ(d.tabRemessaContaOrdemPanelSituacaoSEFAZ.Visible(), c.abaRemessa);
            },
            id);
    }
}

}  // namespace
