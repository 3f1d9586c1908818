// The load assembly the order list opens, in its two variants: candidates,
// marchant orders, the numbering of added orders, the load picker, taking
// orders out and the release; and the list's "&Gerar Romaneio".

#include <gtest/gtest.h>

#include <string>

#include "OrdersFixture.h"
#include "logistics/U_AdicionaPedidoRomaneio.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Fixture for the load assembly form opened from the order list. SetUp seeds an agent of the
// marchant kind and opens the list. A test then writes candidates, creates one of the two form
// variants through Tela, scripts the expected dialogs and clicks. Results are read back from the
// database rather than from the grids.
class LoadFromOrdersTest : public OrdersTest {
protected:
    // The company, client 10 and agent 20 already exist here, because the OrdersTest constructor
    // writes them. This adds client 11 and agent 21, the pair that tests put on an order to make
    // it a marchant one.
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
        // Written before Abre, so that the list opens with this value in place.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 0");
        Abre();
    }
    // The item number derives from the order, so order 101 gets item 1011 and distinct orders
    // never collide. `colunas` is appended to the same UPDATE that sets the region, so it must not
    // name SEQUENCIAL_REGIAO_VENDA again.
    void Candidato(int id, const std::string& colunas = {}) {
        Pedido(id, "A", 1, "SEQUENCIAL_REGIAO_VENDA = 1" + (colunas.empty() ? "" : ", " + colunas));
        Item(id * 10 + 1, id);
    }
    // Creates variant T on the list, which must already be open, and records it in `tela` and in
    // that variant's global pointer. The `if constexpr` keeps only the assignment that fits T.
    template <class T>
    T& Tela() {
        auto* t = ui::Create<T>(lista);
        tela = t;
        if constexpr (std::is_same_v<T, TF_AdicionaPedidoRomaneio>)
            F_AdicionaPedidoRomaneio = t;
        else
            F_AdicionaPedidoRomaneioCarregamento = t;
        // Set before Show, with the same value as FILTRO_DIGITACAO_PEDIDO in the seeded
        // parameters.
        t->vFiltro_digitacao_pedido = "R";
        t->Show();
        return *t;
    }
    // The form was created on `lista`, so it is freed before the base class frees the list.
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
        // Looping over the requested orders first makes the focus follow the caller's order, not
        // the grid's. An order missing from the grid is skipped silently, and the focus then goes
        // to the next one found.
        for (int pedido : pedidos)
            for (int r = 0; r < v.RecordCount(); ++r)
                if (v.Value(r, chave).AsFloat() == pedido) {
                    v.SelectRecord(r, true);
                    if (primeiro)
                        v.SetFocusedRecordIndex(r);
                    primeiro = false;
                }
    }
    // Gives "order:load:number" for each order, sorted by order whatever the sequence in
    // `pedidos`. A NULL shows as "-", so "103:-:-" (never numbered) differs from "102:-:0" (number
    // set to zero).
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
        // A caller's `colunas` replaces the default altogether, so it has to set DATA itself if
        // the load needs a date.
        Exec("UPDATE VELTA_VEN.ROMANEIO SET " + colunas +
             " WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio));
    }
    // Must run before the click that adds orders, since it only scripts the answers: "No" to a new
    // load, then load `romaneio` typed into the picker.
    void Escolhe(int romaneio) {
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
        ui->ExpectMessage("Deseja gerar um novo romaneio? ").Answer(ui::mrNo);
        // `romaneio` is captured by value because the handler runs after this method has returned.
        ui->ExpectModal("F_DigitacaoPedidoSelecionaRomaneio", [romaneio](ui::Form& form) {
            auto& f = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(form);
            f.NumEdit1.SetValue(romaneio);
            Click(f.B_Sair);
        });
    }

    // The open variant through its common base, or null. A test that frees the form itself must
    // null this, or TearDown frees it a second time.
    TAdicionaPedidoRomaneio* tela = nullptr;
};

TEST_F(LoadFromOrdersTest, BaseSetsTheMarchantOrderApartAndLoadsTheOthers) {
    Candidato(101);
    Candidato(102);
    Candidato(103, "CODIGO_CLIENTE = 11, CODIGO_REPRESENTANTE = 21");
    auto& t = Tela<TF_AdicionaPedidoRomaneio>();
    ASSERT_EQ(t.Q_Pedidos.RecordCount(), 3);
    // Nothing has been selected yet, so the first click only brings up this hint.
    ui->ExpectMessage(
        "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada "
        "!");
    Click(t.b_Adiciona);
    Seleciona(t.viewPedidos, {101, 102, 103});
    // In a mixed selection the base variant names the marchant order, leaves it out and numbers
    // the other two 1 and 2.
    ui->ExpectMessage(
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
        "Marchant! Os pedidos: 103, não serão incluidos no romaneio!");
    Click(t.b_Adiciona);
    // The number is generated by the click, so later expectations are built from it.
    const std::string r = t.sequencial_romaneio;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:" + r + ":2 103:-:-");
    EXPECT_EQ(t.gbRomaneio.Caption(), " Romaneio Número - " + r);
    EXPECT_TRUE(t.b_Enviar.Enabled());
    EXPECT_FALSE(t.B_Sair.Enabled());

    // Two marchant orders alone are refused.
    Candidato(104, "CODIGO_CLIENTE = 11, CODIGO_REPRESENTANTE = 21");
    t.SemRomaneio();
    // Order 104 was written after the candidates were read, so they are read again before it can
    // be selected. Order 103 is still a candidate because it was left without a load.
    t.AbrePedidos();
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
    // Order 105 is an ordinary one. The base variant would load it and leave 104 out, while this
    // variant refuses the whole selection.
    Candidato(105);
    t.AbrePedidos();
    Seleciona(t.viewPedidos, {104, 105});
    ui->ExpectMessage(
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo "
        "Marchant ! ");
    Click(t.b_Adiciona);
    EXPECT_EQ(Ordens("104, 105"), "104:-:- 105:-:-");
}

TEST_F(LoadFromOrdersTest, OrdersAddedToAPickedLoadFollowItsNumbers) {
    RomaneioExistente(900);
    for (int i = 1; i <= 5; ++i) {
        // Orders 201 to 205 take numbers 1 to 5 in load 900, so the highest number in use is 5
        // when 301 and 302 are added.
        Candidato(200 + i, "SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = " + std::to_string(i));
    }
    Candidato(301);
    Candidato(302);
    {
        // The reference stays in its own block because the form behind it is freed below.
        auto& t = Tela<TF_AdicionaPedidoRomaneioCarregamento>();
        Seleciona(t.viewPedidos, {301, 302});
        Escolhe(900);
        Click(t.b_Adiciona);
        // This variant gives both added orders the same number, 7; the base variant, from the same
        // starting state, gives 6 and 7.
        EXPECT_EQ(Ordens("301, 302"), "301:900:7 302:900:7");
    }
    // The base variant numbers them one by one.
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 WHERE "
        "SEQUENCIAL_PEDIDO IN (301, 302)");
    // The first form goes before the second is created, and both pointers to it are cleared so
    // that nothing reaches the freed form.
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
    // A sealed load, one 91 days old and a number without a load all get the same message and
    // leave `cancela` set.
    for (int numero : {910, 911, 0}) {
        picker->NumEdit1.SetValue(numero);
        ui->ExpectMessage("Atenção! Romaneio não encontrado.");
        picker->B_SairClick(nullptr);
        EXPECT_TRUE(picker->cancela);
    }
    // Exactly 90 days is still accepted. The same picker is reused, which also proves that
    // `cancela` is reset after a refusal.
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
    // The order is invoiced directly in the database, so the load's rows are read again before the
    // removal is tried.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 103");
    t.AbreRomaneio();
    Seleciona(t.viewRomaneio, {102, 103});
    ui->ExpectMessage("Operação não Permitida! O Pedido (103), está Faturado!");
    Click(t.b_Remove);
    // Order 102 is not invoiced, yet it stays too: one invoiced order in the selection stops the
    // whole removal.
    EXPECT_EQ(Ordens("101, 102, 103"), "101:" + r + ":1 102:" + r + ":2 103:" + r + ":3");
    // The second of three leaves: the others become 1 and 2.
    Seleciona(t.viewRomaneio, {102});
    Click(t.b_Remove);
    // The removed order ends with no load and number 0, and 103 moves from 3 to 2 although it is
    // invoiced.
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
    // SetUp opened the list before the configuration changed, so it is replaced by a new one. Both
    // pointers are cleared before Abre sets them again.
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
    // The list holds its parameters in an open query, so the change of variant shows only after
    // reopening it.
    lista->Q_Parametros.Close();
    lista->Q_Parametros.Open();
    // Stays at -1 if the modal handler never runs, which tells that case from an empty candidate
    // list.
    int candidatos = -1;
    ui->ExpectModal("F_AdicionaPedidoRomaneioCarregamento", [&](ui::Form& form) {
        candidatos = static_cast<TAdicionaPedidoRomaneio&>(form).Q_Pedidos.RecordCount();
        form.SetModalResult(ui::mrCancel);
    });
    Click(lista->btnGerarRomaneio);
    EXPECT_EQ(candidatos, 2);
    // One row for each order shown in the list, still present after the form was cancelled.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 2);
}

}  // namespace
