// The load assembly the order list opens, in its two variants: candidates,
// marchant orders, the numbering of added orders, the load picker, taking
// orders out and the release; and the list's "&Gerar Romaneio".

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "../OrdersFixture.h"
#include "billing/sefaz_check/ConsultaClienteSefaz.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "logistics/U_AdicionaPedidoRomaneio.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Fixture for the load assembly screen opened from the order list. A typical run inserts
// candidates with Candidato, opens one screen variant with Tela, marks rows with Seleciona, clicks
// a button and reads the stored outcome back through Ordens, so the checks rest on the database
// and not only on the grids. The open screen is shared through tela and one of two global form
// pointers. A body that needs a second screen must free the first and clear both pointers before
// it calls Tela again.
class LoadFromOrdersTest : public OrdersTest {
protected:
    // Client 11 and representative 21 both point at entity 3, and the representative's commission
    // type has composition 'R'. An order carrying that client and that representative is what the
    // screens treat as a marchant order; the other orders keep the defaults of Pedido.
    void SetUp() override {
        // A marchant agent: commission "R", the same entity as client 11.
        Exec(
            "INSERT INTO VELTA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
            "VALUES (1, 'Repasse', 'R')");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
            "VALUES (3, 300, 'Marchante', '33.333.333/0001-33', 'SP')");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, "
            "TIPO_PESSOA) VALUES (11, 'Marchante', 3, 'SP', 'J')");
        Exec(
            "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, "
            "CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (21, 21, "
            "'Marchante', 3, 1)");
        // Set before Abre because the list keeps its parameters query open. A change made after
        // this point needs Q_Parametros closed and opened again, as the "&Gerar Romaneio" case
        // below does.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 0");
        Abre();
    }
    // Inserts an order in situation "A", closed and in sales region 1, with one item. Extra
    // columns go after the region, so they must be plain "COLUMN = value" pairs separated by
    // commas. The item key comes from the order key (101 gives 1011), which keeps item keys
    // distinct as long as order keys are.
    void Candidato(int id, const std::string& colunas = {}) {
        Pedido(id, "A", 1, "SEQUENCIAL_REGIAO_VENDA = 1" + (colunas.empty() ? "" : ", " + colunas));
        Item(id * 10 + 1, id);
    }
    // Opens either variant and publishes it in the global pointer that belongs to its type; a type
    // other than the base one goes to the loading-order pointer. The filter is set before Show
    // because callers read Q_Pedidos as soon as this returns. The reference is valid until tela is
    // freed.
    template <class T>
    T& Tela() {
        auto* t = ui::Create<T>(lista);
        tela = t;
        if constexpr (std::is_same_v<T, TF_AdicionaPedidoRomaneio>)
            F_AdicionaPedidoRomaneio = t;
        else
            F_AdicionaPedidoRomaneioCarregamento = t;
        t->vFiltro_digitacao_pedido = "R";
        t->Show();
        return *t;
    }
    // The globals are cleared first so that neither points at a freed form, and the screen goes
    // before the base class tears down the list it was created with. A body that frees the screen
    // itself must set tela to nullptr, or it would be freed twice here.
    void TearDown() override {
        F_AdicionaPedidoRomaneio = nullptr;
        F_AdicionaPedidoRomaneioCarregamento = nullptr;
        if (tela != nullptr)
            ui::Free(tela);
        OrdersTest::TearDown();
    }
    // Selects the candidates given; the first is focused.
    void Seleciona(ui::GridTableView& v, std::initializer_list<int> pedidos) {
        v.ClearSelection();
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_PEDIDO");
        bool primeiro = true;
        // The outer loop follows the caller's list, so {102, 103} focuses 102 wherever the rows
        // stand in the grid. A number that is not in the grid is passed over silently, and the
        // focus then falls on the first one found. Callers must reload the grid before selecting
        // orders inserted after it was opened.
        for (int pedido : pedidos)
            for (int r = 0; r < v.RecordCount(); ++r)
                if (v.Value(r, chave).AsFloat() == pedido) {
                    v.SelectRecord(r, true);
                    if (primeiro)
                        v.SetFocusedRecordIndex(r);
                    primeiro = false;
                }
    }
    // Gives one "order:load:place" group per order, sorted by order key whatever the sequence of
    // the argument. Null shows as '-', while a stored zero stays 0. That tells an order never
    // loaded ("103:-:-") from one taken out of a load ("102:-:0"). The argument is pasted into an
    // IN list and must not be empty.
    std::string Ordens(const std::string& pedidos) {
        std::string out;
        db::Query q("Q");
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(
            "SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') "
            "|| ':' || NVL(TO_CHAR(ORDEM_CARREGAMENTO), '-') X FROM VELTA_VEN.PEDIDO "
            "WHERE SEQUENCIAL_PEDIDO IN (" +
            pedidos + ") ORDER BY SEQUENCIAL_PEDIDO");
        q.Open();
        for (; !q.Eof(); q.Next())
            out += (out.empty() ? "" : " ") + q.FieldByName("X").AsString();
        return out;
    }
    // A load of the test user in region 1, its orders numbered 1..5.
    void RomaneioExistente(int romaneio, const std::string& colunas = "DATA = SYSDATE") {
        Exec(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, "
            "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, EXPEDIDO) VALUES (" +
            std::to_string(romaneio) + ", 1, 1, 'TESTE', 0)");
        // The caller's text replaces the default as a whole, so one that passes other columns has
        // to repeat DATA if the load needs a date. It cannot be empty, since the UPDATE would have
        // nothing to set.
        Exec("UPDATE VELTA_VEN.ROMANEIO SET " + colunas +
             " WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio));
    }
    // Queues the answers for the next add, so it must run before the click. Answering No to a new
    // load leads to the picker, where the number is typed and B_Sair confirms it. The employee's
    // right is granted first.
    void Escolhe(int romaneio) {
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
        ui->ExpectMessage("Deseja gerar um novo romaneio? ").Answer(ui::mrNo);
        // The number is captured by value because the handler runs during the later click, when
        // this method has already returned and its parameter is gone.
        ui->ExpectModal("F_DigitacaoPedidoSelecionaRomaneio", [romaneio](ui::Form& form) {
            auto& f = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(form);
            f.NumEdit1.SetValue(romaneio);
            Click(f.B_Sair);
        });
    }

    // Held by the common base type so that TearDown can free either variant. Non-null means the
    // fixture still has a screen to free.
    TAdicionaPedidoRomaneio* tela = nullptr;
};

// With ordinary and marchant orders selected together, the base variant leaves the marchant one
// out, names it in the message and loads the rest. Only a selection with nothing else to load is
// refused outright. The first click, with no row selected, just asks for a selection.
TEST_F(LoadFromOrdersTest, BaseSetsTheMarchantOrderApartAndLoadsTheOthers) {
    Candidato(101);
    Candidato(102);
    Candidato(103, "CODIGO_CLIENTE = 11, CODIGO_REPRESENTANTE = 21");
    auto& t = Tela<TF_AdicionaPedidoRomaneio>();
    ASSERT_EQ(t.Q_Pedidos.RecordCount(), 3);
    ui->ExpectMessage(
        "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada "
        "!");
    Click(t.b_Adiciona);
    Seleciona(t.viewPedidos, {101, 102, 103});
    ui->ExpectMessage(
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
        "Marchant! Os pedidos: 103, não serão incluidos no romaneio!");
    Click(t.b_Adiciona);
    // The load number is created by the add, so it is read back here and spliced into the expected
    // texts. The assertion stops the run if no load was made, since the comparisons that follow
    // would mean nothing.
    const std::string r = t.sequencial_romaneio;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:" + r + ":2 103:-:-");
    EXPECT_EQ(t.gbRomaneio.Caption(), " Romaneio Número - " + r);
    EXPECT_TRUE(t.b_Enviar.Enabled());
    // While a load is in work the screen offers its release and blocks the way out.
    EXPECT_FALSE(t.B_Sair.Enabled());

    // Two marchant orders alone are refused.
    Candidato(104, "CODIGO_CLIENTE = 11, CODIGO_REPRESENTANTE = 21");
    t.SemRomaneio();
    t.AbrePedidos();
    // Order 103 is still a candidate because the first add left it out, and 104 appears only after
    // AbrePedidos has read the candidates again.
    Seleciona(t.viewPedidos, {103, 104});
    ui->ExpectMessage(
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
        "Marchant ! ");
    Click(t.b_Adiciona);
}

TEST_F(LoadFromOrdersTest, ANewLoadingOrderLoadNumbersItsOrdersByTheList) {
    Candidato(101);
    Candidato(102);
    Candidato(103);
    auto& t = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona(t.viewPedidos, {101, 102, 103});
    Click(t.b_Adiciona);
    const std::string r = t.sequencial_romaneio;
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:" + r + ":2 103:" + r + ":3");
    // A marchant order with another is refused before anything is written.
    Candidato(104, "CODIGO_CLIENTE = 11, CODIGO_REPRESENTANTE = 21");
    Candidato(105);
    t.AbrePedidos();
    // Unlike the base variant, which would drop 104 and load 105, this one turns the whole
    // selection down. Order 105 is an ordinary order and must still come out with no load and no
    // place.
    Seleciona(t.viewPedidos, {104, 105});
    ui->ExpectMessage(
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
        "Marchant ! ");
    Click(t.b_Adiciona);
    EXPECT_EQ(Ordens("104, 105"), "104:-:- 105:-:-");
}

// Load 900 already holds places 1 to 5. The same two orders are added to it once through each
// variant, because the variants number additions to a picked load differently.
TEST_F(LoadFromOrdersTest, OrdersAddedToAPickedLoadFollowItsNumbers) {
    RomaneioExistente(900);
    for (int i = 1; i <= 5; ++i) {
        Candidato(200 + i, "SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = " + std::to_string(i));
    }
    Candidato(301);
    Candidato(302);
    {
        auto& t = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
        Seleciona(t.viewPedidos, {301, 302});
        Escolhe(900);
        Click(t.b_Adiciona);
        // In this variant both added orders carry the same place, 7. The base variant, run on the
        // same data below, gives 6 and 7.
        EXPECT_EQ(Ordens("301, 302"), "301:900:7 302:900:7");
    }
    // The base variant numbers them one by one.
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 WHERE "
        "SEQUENCIAL_PEDIDO IN (301, 302)");
    // The first screen has to be gone before Tela opens the second, because tela remembers just
    // one form and the first would otherwise never be freed by the fixture.
    ui::Free(tela);
    tela = nullptr;
    F_AdicionaPedidoRomaneioCarregamento = nullptr;
    auto& b = Tela<TF_AdicionaPedidoRomaneio>();
    Seleciona(b.viewPedidos, {301, 302});
    Escolhe(900);
    Click(b.b_Adiciona);
    EXPECT_EQ(Ordens("301, 302"), "301:900:6 302:900:7");
}

TEST_F(LoadFromOrdersTest, ThePickerRefusesSealedAndOldLoads) {
    RomaneioExistente(910, "DATA = SYSDATE, NUMERO_LACRE = 'L1'");
    RomaneioExistente(911, "DATA = SYSDATE - 91");
    RomaneioExistente(912, "DATA = SYSDATE - 90");
    ui::Owned<TF_DigitacaoPedidoSelecionaRomaneio> picker(
        ui::Create<TF_DigitacaoPedidoSelecionaRomaneio>(lista));
    // Three reasons for one message: 910 carries a seal number, 911 is 91 days old and 0 matches
    // no load. The handler is called directly, so the picker never has to be shown.
    for (int numero : {910, 911, 0}) {
        picker->NumEdit1.SetValue(numero);
        ui->ExpectMessage("Atenção! Romaneio não encontrado.");
        picker->B_SairClick(nullptr);
        EXPECT_TRUE(picker->cancela);
    }
    // Exactly 90 days is still accepted, which puts the limit between 90 and 91. The picker is the
    // one that has just refused three numbers, so this also shows that cancela goes back to false
    // on a good one.
    picker->NumEdit1.SetValue(912);
    picker->B_SairClick(nullptr);
    EXPECT_FALSE(picker->cancela);
}

TEST_F(LoadFromOrdersTest, AnInvoicedOrderKeepsEveryOrderInTheLoad) {
    Candidato(101);
    Candidato(102);
    Candidato(103);
    auto& t = Tela<TF_AdicionaPedidoRomaneio>();
    Seleciona(t.viewPedidos, {101, 102, 103});
    Click(t.b_Adiciona);
    const std::string r = t.sequencial_romaneio;
    // The situation changes behind the screen's back, so AbreRomaneio has to read the load again
    // before the rows are selected.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 103");
    t.AbreRomaneio();
    Seleciona(t.viewRomaneio, {102, 103});
    ui->ExpectMessage("Operação não Permitida! O Pedido (103), está Faturado!");
    // Order 102 could leave by itself, but it was selected with the invoiced 103. The refusal
    // covers the whole selection and no place changes.
    Click(t.b_Remove);
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:" + r + ":2 103:" + r + ":3");
    // The second of three leaves: the others become 1 and 2.
    Seleciona(t.viewRomaneio, {102});
    Click(t.b_Remove);
    // The removed order gets a null load and place 0. The gap is closed at once: 103 moves from 3
    // to 2 although it is invoiced, since that blocks its removal and not its renumbering.
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:-:0 103:" + r + ":2");
    // Released with an empty note.
    Click(t.b_Enviar);
    EXPECT_EQ(Scalar("SELECT EXPEDIDO || '/' || NVL(OBSERVACOES, '-') FROM VELTA_VEN.ROMANEIO "
                     "WHERE SEQUENCIAL_ROMANEIO = " +
                     r)
                  .AsString(),
              "1/-");
}

TEST_F(LoadFromOrdersTest, GerarRomaneioNeedsTheRightAndHandsTheShownOrders) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET GERAR_ROMANEIO_PEDIDO = 1");
    Candidato(101);
    Candidato(102);
    // SetUp opened the list before the configuration flag was set. It is freed and opened again so
    // that the button's visibility follows the new value; the old pointers are cleared because
    // Abre builds a new form.
    ui::Free(lista);
    lista = nullptr;
    F_DigitacaoPedido = nullptr;
    Abre();
    PesquisaTudo();
    ASSERT_TRUE(lista->btnGerarRomaneio.Visible());
    ui->ExpectMessage("Atenção! Usuário sem permissão para gerar romaneio! Verifique!");
    Click(lista->btnGerarRomaneio);

    Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1");
    // The right is picked up by the next click, but the parameters stay in an open query and would
    // keep their old value. With the loading order in use, the click opens the loading-order
    // variant.
    lista->Q_Parametros.Close();
    lista->Q_Parametros.Open();
    // Starts at -1 so that a handler that never ran cannot be mistaken for a screen without
    // candidates. The count is taken inside the handler, while the modal form exists.
    int candidatos = -1;
    ui->ExpectModal("F_AdicionaPedidoRomaneioCarregamento", [&](ui::Form& form) {
        candidatos = static_cast<TAdicionaPedidoRomaneio&>(form).Q_Pedidos.RecordCount();
        form.SetModalResult(ui::mrCancel);
    });
    Click(lista->btnGerarRomaneio);
    EXPECT_EQ(candidatos, 2);
    // The list hands its orders over through this table: one row for each of the two shown orders.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 2);
}

TEST_F(LoadFromOrdersTest, AddAllFollowsEachVariantsNumbering) {
    Candidato(101);
    Candidato(102);
    Candidato(103, "CODIGO_CLIENTE = 11, CODIGO_REPRESENTANTE = 21");
    {
        auto& t = Tela<TF_AdicionaPedidoRomaneio>();
        ASSERT_TRUE(t.b_Adiciona_Todos.Enabled());
        ui->ExpectMessage(
            " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
            "Marchant! Os pedidos: 103, não serão incluidos no romaneio!");
        Click(t.b_Adiciona_Todos);
        const std::string r = t.sequencial_romaneio;
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:" + r + ":2 103:-:-");
        EXPECT_EQ(t.Label4.Caption(), "2");
        // Base weight: the orders' net weight (10 units of 20 kg each).
        EXPECT_EQ(t.Label5.Caption(), "400,000 KG");
        EXPECT_TRUE(t.b_Enviar.Enabled());
        // Into the load in work: straight in, one number after the other,
        // without an inclusion user.
        Candidato(104);
        Candidato(105);
        t.AbrePedidos();
        // Order 103 is still a free candidate, so the second add names it again. The numbering
        // goes on from the two orders already loaded, giving 3 and 4.
        ui->ExpectMessage(
            " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
            "Marchant! Os pedidos: 103, não serão incluidos no romaneio!");
        Click(t.b_Adiciona_Todos);
        EXPECT_EQ(Ordens("104, 105"), "104:" + r + ":3 105:" + r + ":4");
        EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (104, "
                         "105) AND USUARIO_INCLUSAO_ROMANEIO IS NULL")
                      .AsInteger(),
                  2);
        EXPECT_EQ(t.Label4.Caption(), "4");
        ui::Free(tela);
        tela = nullptr;
        F_AdicionaPedidoRomaneio = nullptr;
    }
    // Removes the remaining marchant candidate, so the loading-order variant can take all its
    // candidates without a refusal.
    Exec("DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 103");
    Candidato(201);
    Candidato(202);
    Candidato(203);
    // Makes gross weight differ from net, so the total shows which one was used: three orders of
    // 10 units at 21 kg give 630, where the net 20 kg would give 600.
    Exec("UPDATE VELTA_VEN.PRODUTO SET PESO_BRUTO = 21 WHERE SEQUENCIAL_PRODUTO = 1");
    auto& c = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
    Click(c.b_Adiciona_Todos);
    const std::string r = c.sequencial_romaneio;
    // By loading order the weight is gross, item by item.
    EXPECT_EQ(c.Label5.Caption(), "630,000 KG");
    EXPECT_EQ(Ordens("201, 202, 203"), "201:" + r + ":1 202:" + r + ":2 203:" + r + ":3");
    Candidato(204);
    Candidato(205);
    c.AbrePedidos();
    Click(c.b_Adiciona_Todos);
    EXPECT_EQ(Ordens("204, 205"), "204:" + r + ":4 205:" + r + ":5");
    EXPECT_FALSE(c.B_Sair.Enabled());
}

TEST_F(LoadFromOrdersTest, TheDeliveryPeriodAndOwnOrdersNarrowTheCandidates) {
    Candidato(101, "DATA_ENTREGA = TRUNC(SYSDATE)");
    Candidato(102, "DATA_ENTREGA = TRUNC(SYSDATE) + 3");
    Candidato(103, "DATA_ENTREGA = TRUNC(SYSDATE), USUARIO_DIGITACAO = 'OUTRO'");
    auto& t = Tela<TF_AdicionaPedidoRomaneio>();
    // Walks the query itself, so it reports the rows the filters let through in query order. It
    // refers to the screen by reference and must not be called after that screen is freed.
    auto candidatos = [&t] {
        std::string out;
        for (t.Q_Pedidos.First(); !t.Q_Pedidos.Eof(); t.Q_Pedidos.Next())
            out +=
                (out.empty() ? "" : " ") + t.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsString();
        return out;
    };
    EXPECT_EQ(candidatos(), "101 102 103");
    EXPECT_FALSE(t.B_Filtrar.Enabled());
    Click(t.CHK_FiltroData);
    ASSERT_TRUE(t.B_Filtrar.Enabled());
    // Marking the box only enables the button and offers today as the start date. The candidates
    // change when B_Filtrar is clicked, and then 102, due in three days, drops out.
    EXPECT_EQ(t.EDT_DataInicial.Date(), rtl::Date());
    Click(t.B_Filtrar);
    EXPECT_EQ(candidatos(), "101 103");
    // Only the user's own orders (this also drops the delivery period).
    Click(t.chkMeusPedidos);
    EXPECT_EQ(candidatos(), "101 102");
    // Unmarking the own-orders box does not bring the period back by itself; the filter button has
    // to be clicked again. Order 103 returns because it is due today, although another user typed
    // it.
    Click(t.chkMeusPedidos);
    Click(t.B_Filtrar);
    EXPECT_EQ(candidatos(), "101 103");
    // Unmarking the period brings every candidate back.
    Click(t.CHK_FiltroData);
    EXPECT_FALSE(t.B_Filtrar.Enabled());
    EXPECT_EQ(candidatos(), "101 102 103");

    // Forced by the user's rights: marked and locked.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1");
    // The open permission query would go on serving the old rights. Closing it makes the next
    // screen read the changed row.
    lista->Q_VerificaPermissao.Close();
    ui::Free(tela);
    tela = nullptr;
    F_AdicionaPedidoRomaneio = nullptr;
    auto& f = Tela<TF_AdicionaPedidoRomaneio>();
    EXPECT_TRUE(f.chkMeusPedidos.Checked());
    EXPECT_FALSE(f.chkMeusPedidos.Enabled());
    EXPECT_EQ(f.Q_Pedidos.RecordCount(), 2);
}

TEST_F(LoadFromOrdersTest, NameSortOrderButtonsAndLayoutFollowTheScreen) {
    Candidato(101);
    Candidato(102);
    Candidato(103);
    auto& t = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona(t.viewPedidos, {101, 102, 103});
    Click(t.b_Adiciona);
    // The client name: the sixth column of both grids.
    for (auto [item, campo, legenda] : {std::tuple{1, "RAZAO_SOCIAL_CLIENTE", "Razão Social"},
                                        std::tuple{0, "FANTASIA", "Nome Fantasia"}}) {
        t.rdgNomeSocialRazaoSocial.ClickItem(item);
        // Columns counts from zero, so index 5 is the sixth column. Both grids must switch field
        // and caption together.
        for (ui::GridTableView* v : {&t.viewPedidos, &t.viewRomaneio}) {
            EXPECT_EQ(v->Columns(5).FieldName(), campo);
            EXPECT_EQ(v->Columns(5).Caption(), legenda);
        }
    }
    // Two clicks on a title leave one order at the end of the text.
    Candidato(104);
    Candidato(105);
    t.AbrePedidos();
    ui::GridColumn& pedido = *t.viewPedidos.ColumnByFieldName("NUMERO_PEDIDO");
    t.viewPedidos.ClickHeader(pedido);
    t.viewPedidos.ClickHeader(pedido);
    const std::string texto = t.Q_Pedidos.SQL().Text();
    // Equal first and last positions rule out a second ORDER BY, but they are also equal when
    // there is none at all. The next check is therefore needed to prove that the sort is there.
    EXPECT_EQ(texto.find("\nORDER BY"), texto.rfind("\nORDER BY"));
    EXPECT_NE(texto.find("ORDER BY \"NUMERO_PEDIDO\""), std::string::npos);
    EXPECT_EQ(t.Q_Pedidos.RecordCount(), 2);
    // Reading the candidates again must keep the sort chosen on the title.
    t.AbrePedidos();
    EXPECT_NE(t.Q_Pedidos.SQL().Text().find("ORDER BY \"NUMERO_PEDIDO\""), std::string::npos);

    // Up and down follow the current order's place.
    t.Q_Pedido_Romaneio.First();
    // Called by hand after the cursor moves, so the buttons are worked out for the row just
    // reached: the first order cannot go up and the last cannot go down.
    t.RomaneioLinhaAtual();
    EXPECT_FALSE(t.b_Sobe.Enabled());
    EXPECT_TRUE(t.b_Desce.Enabled());
    t.Q_Pedido_Romaneio.Last();
    t.RomaneioLinhaAtual();
    EXPECT_TRUE(t.b_Sobe.Enabled());
    EXPECT_FALSE(t.b_Desce.Enabled());

    t.SetBounds(0, 0, 1000, 600);
    // The two boxes share what the side panels leave. If the panels took 100 of the 1000 together,
    // the left box would be 450 wide and the right one 440. Integer division drops an odd pixel.
    EXPECT_EQ(t.gbPedidos.Width(), (1000 - t.pnlOrdem.Width() - t.pnlSetas.Width()) / 2);
    EXPECT_EQ(t.gbRomaneio.Width(), t.gbPedidos.Width() - 10);
    EXPECT_EQ(t.gbRomaneio.Left(), t.pnlSetas.Left() + t.pnlSetas.Width());
    EXPECT_EQ(t.Edit1.Left(), t.gbRomaneio.Left() + t.lblObservacoes.Width() + 2);
}

TEST_F(LoadFromOrdersTest, ThePickersSearchFillsTheNumber) {
    RomaneioExistente(912);
    ui::Owned<TF_PesquisaGlobal5> pesquisa(ui::Create<TF_PesquisaGlobal5>(lista));
    // The picker reaches the search form through this global, so it must be set before the click.
    // It is cleared again before the form goes out of scope.
    F_PesquisaGlobal5 = pesquisa.get();
    ui::Owned<TF_DigitacaoPedidoSelecionaRomaneio> picker(
        ui::Create<TF_DigitacaoPedidoSelecionaRomaneio>(lista));
    picker->Show();
    ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_EQ(pesquisa->Query.RecordCount(), 1);
        Click(pesquisa->B_OK);
    });
    Click(picker->SpeedButton1);
    F_PesquisaGlobal5 = nullptr;
    EXPECT_EQ(picker->NumEdit1.Value(), 912);
    // Enter in the number confirms at once.
    Focus(picker->NumEdit1);
    PressKey(*picker, ui::VK_RETURN);
    EXPECT_FALSE(picker->cancela);
}

TEST_F(LoadFromOrdersTest, AClientSefazCouldNotAnswerAsksBeforeTheRelease) {
    // The limit is an environment variable of the whole process, so it is removed at the end to
    // keep it from later cases. The delayed reply below, 1500 ms, outlasts it.
    setenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO", "300", 1);
    velta::testing::FakeHttpServer server;
    Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '99888777000100', UF = 'SP'");
    Exec(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
        "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
        std::to_string(server.Port()) + "', 'g', 'u', 'segredo')");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1");
    RomaneioExistente(900, "DATA = SYSDATE, LOCAL_EXPEDICAO = 'F'");
    Candidato(201, "SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1");
    auto& t = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
    // As "Romaneio" reopens it.
    t.sequencial_romaneio = "900";
    t.AbreRomaneio();
    // The load was put on the screen by its number and not through an add, so the release button
    // is enabled by hand.
    t.b_Enviar.SetEnabled(true);
    ASSERT_EQ(t.Q_Pedido_Romaneio.RecordCount(), 1);
    const std::string caminho = "/ManagerAPIWeb/nfe/conscad";
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    // Each case spoils the query in another way, and all four must end in the same question. The
    // closed port comes last because it overwrites the stored port and nothing restores it; a
    // later case would no longer reach the server.
    for (const Caso& c : std::initializer_list<Caso>{
             {"no answer in time",
              [&] {
                  server.Reply("GET", caminho, 200, "<retConsCad/>", "application/xml");
                  velta::peers::Fault lento;
                  lento.delay = std::chrono::milliseconds(1500);
                  server.ScriptFault("GET", caminho, lento);
              }},
             {"HTTP 500", [&] { server.Reply("GET", caminho, 500, "erro", "text/plain"); }},
             {"an exception",
              [&] {
                  server.Reply("GET", caminho, 200, "EXCEPTION|EspdManNFeException|Falha",
                               "text/plain");
              }},
             {"a closed port",
              [&] { Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '1'"); }}}) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        ui->ExpectModal("F_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form& form) {
            Click(static_cast<TConsultaClienteSefaz&>(form).B_Sair);
        });
        ui->ExpectMessage(
              "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o "
              "Romaneio para Expedição?")
            .Answer(ui::mrNo);
        Click(t.b_Enviar);
        // Checked inside the loop so that an expected dialog that did not appear is reported under
        // its own case.
        ui.Verify();
        // Answering No leaves the load unreleased, which is also what lets the next case try the
        // same load again.
        EXPECT_EQ(Scalar("SELECT NVL(EXPEDIDO, 0) FROM VELTA_VEN.ROMANEIO WHERE "
                         "SEQUENCIAL_ROMANEIO = 900")
                      .AsInteger(),
                  0);
    }
    unsetenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO");
}

TEST_F(LoadFromOrdersTest, AnOrderOfAnotherCostObjectOrLoadStaysOut) {
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "CODIGO_OBJETO_CUSTO) VALUES (2, 'Exportação', 5)");
    Candidato(101);
    Candidato(102, "SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    Candidato(103);
    auto& t = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona(t.viewPedidos, {101});
    Click(t.b_Adiciona);
    const std::string r = t.sequencial_romaneio;
    // The load was begun with 101, so its cost object is already settled. Category 2 has cost
    // object 5, and 102 is turned away.
    Seleciona(t.viewPedidos, {102});
    ui->ExpectMessage(
        "A categoria do pedido (102) não possui o mesmo objeto de custo do romaneio!");
    Click(t.b_Adiciona);
    // Another user takes 103 meanwhile: it stays in that load.
    RomaneioExistente(950);
    // The candidates are deliberately not read again: 103 is still shown and can be selected, so
    // the add has to notice the other load in the database. The order keeps load 950 and gets no
    // place.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 950 WHERE SEQUENCIAL_PEDIDO = 103");
    Seleciona(t.viewPedidos, {103});
    ui->ExpectMessage("Atenção! O Pedido 103 já pertence a outro Romaneio e não foi incluído.");
    Click(t.b_Adiciona);
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:-:- 103:950:-");
}

}  // namespace
