// The console's Expedição and Romaneio pages on a database file (the
// supervisor log-in opens a second connection): one order's expedition, the
// load assembled in memory and its release with the overdue-client,
// freight-modality, SEFAZ and delivery-order rules.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include <functional>
#include <string>

#include "billing/sefaz_check/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "billing/console/U_Faturamento.h"
#include "database/Accounts.h"
#include "database/demo/DemoDatabase.h"
#include "framework/U_Login_Confirmacao.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;

namespace {

// Drives the expedition and load pages through the real console form and compares three views of
// the result: the pending list, the load held in memory and the rows in the database. SetUp seeds
// one company with its parameters, a product and two clients; each test adds its orders and
// parameter changes, then opens the form with Abre. Adiciona ticks pending orders and moves them
// into the load, and Grava releases it. Messages and modal forms must be scripted before the click
// that raises them. A last test repeats the reading part on the generated demo database.
class LoadAssemblyTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, UF) "
            "VALUES (1, 'Frigorífico', 'FRIG', '99888777000100', 'SP')");
        // Delivery order is off and the default freight is 9 here. Tests that need other rules
        // update this row, before Abre or followed by a reopening of Q_Parametros.
        Exec(
            "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, EXPEDICAO_MANUAL_SIMPLIFICADA, "
            "UTILIZA_ORDEM_ENTREGA, FRETE_PADRAO) VALUES (1, 1, 0, 9)");
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (1, 'Venda', 1)");
        // The net weight of 2 is what turns the 5 units of each item into the weight of 10
        // expected by the expedition search.
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "PESO_LIQUIDO, UNIDADE) VALUES (1, 10, 'Costela', 2, 'CX')");
        for (auto [c, m] :
             {std::pair{0, "Emitente"}, std::pair{1, "Destinatário"}, std::pair{9, "Sem Frete"}})
            Exec(
                "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                "VALUES (" +
                std::to_string(c) + ", '" + m + "')");
        Cliente(1, "11.111.111/0001-11", "Açougue Um");
        Cliente(2, "22.222.222/0001-22", "Mercado Dois");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
            "(1, 'Boleto', 'CO')");
    }
    void TearDown() override {
        // console is null when a test never called Abre. The global is cleared before the form is
        // freed so that it can't keep a dangling pointer, and only if it still points at this
        // form.
        if (console != nullptr) {
            if (F_Faturamento == console)
                F_Faturamento = nullptr;
            Free(console);
        }
        UiTest::TearDown();
    }
    void Exec(const std::string& sql) { banco.Db().ExecSQL(sql); }
    // Joins the first column of every row with spaces, writing "-" for NULL, so a whole result
    // fits one comparison: two items with EXPEDIDO 1 give "1 1". No rows give "". Further columns
    // are ignored, which is why the queries concatenate theirs.
    std::string Texto(const std::string& sql) {
        db::Statement s = banco.Db().Prepare(sql);
        s.Bind(db::Params());
        std::string out;
        while (s.Step()) {
            if (!out.empty())
                out += ' ';
            out += s.Value(0).IsNull() ? "-" : s.Value(0).AsString();
        }
        s.Reset();
        return out;
    }
    void Cliente(int codigo, const std::string& cgc, const std::string& nome) {
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA, "
            "CIDADE, ENDERECO) VALUES (" +
            std::to_string(codigo) + ", '" + nome + "', '" + cgc +
            "', 'SP', 'J', 'Santos', "
            "'Rua A')");
    }
    // An approved order of company 1 with two items by unit; `expedido` marks
    // the order and its items as expedited.
    void Pedido(int pedido, int cliente, bool expedido = true, const std::string& frete = "1",
                const std::string& situacao = "A") {
        const std::string p = std::to_string(pedido);
        const std::string e = expedido ? "1" : "0";
        // The freight text goes into the SQL unquoted, so passing "NULL" stores a real null,
        // meaning an order without a modality.
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SITUACAO, EXPEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_MODALIDADE_FRETE, DATA_EMISSAO) VALUES (" +
            p + ", 1, " + p + ", '" + situacao + "', " + e + ", " + std::to_string(cliente) +
            ", 1, " + frete + ", TRUNC(SYSDATE))");
        // Item keys are the order number times ten plus 1 or 2: order 601 gets items 6011 and
        // 6012. No shipped quantity is stored, only the 5 sold.
        for (int i = 1; i <= 2; ++i)
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, "
                "MODO_EMBARQUE, EXPEDIDO) VALUES (" +
                std::to_string(pedido * 10 + i) + ", " + p + ", 1, 5, 'U', 3, 'B', " + e + ")");
    }
    // Call it after the test's rows are in place, and before any helper that uses console. It also
    // sets the global form pointer, which TearDown clears again.
    TF_Faturamento& Abre() {
        console = App().CreateForm<TF_Faturamento>();
        F_Faturamento = console;
        console->Show();
        return *console;
    }
    void Romaneio() { console->pgcPrincipal.ClickTab(&console->tbsRomaneio); }
    // Ticks the pending orders given.
    void Marca(std::initializer_list<int> pedidos) {
        // Value takes a record index while ClickCell takes a row index, hence the RowIndexOfRecord
        // conversion. Using the record index directly would tick the wrong order whenever the two
        // differ.
        GridTableView& v = console->viewPedidosExpedidos;
        GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_PEDIDO");
        GridColumn& tick = *v.ColumnByFieldName("SELECIONA");
        for (int pedido : pedidos) {
            bool achou = false;
            for (int r = 0; r < v.RecordCount(); ++r)
                if (v.Value(r, chave).AsFloat() == pedido) {
                    v.ClickCell(v.RowIndexOfRecord(r), tick);
                    achou = true;
                }
            // EXPECT rather than ASSERT: an order missing from the list is reported by number and
            // the remaining ones are still ticked.
            EXPECT_TRUE(achou) << "order " << pedido << " not pending";
        }
    }
    // The pending orders, in list order.
    std::string Pendentes() {
        std::string out;
        // Walks the dataset behind the grid and leaves its cursor at the end, unlike Carga, which
        // puts its cursor back.
        db::Query& q = console->Q_PedidosExpedidos;
        for (q.First(); !q.Eof(); q.Next())
            out += (out.empty() ? "" : " ") + q.FieldByName("SEQUENCIAL_PEDIDO").AsString();
        return out;
    }
    // The orders of the load in memory: key:order.
    std::string Carga() {
        std::string out;
        db::MemTable& t = console->Q_Pedido_RomaneioTMP;
        // A closed table gives a text of its own, so that "no load" can't be confused with an open
        // load that has no orders, which gives "".
        if (!t.Active())
            return "(closed)";
        // The walk below moves the cursor, and the order buttons act on the current record. The
        // current order is therefore remembered and located again afterwards. Without this,
        // checking the load between two clicks on btnOrdemUp would make the second click move
        // another order. 0 stands for an empty table.
        const double atual = t.IsEmpty() ? 0 : t.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        for (t.First(); !t.Eof(); t.Next())
            out += (out.empty() ? "" : " ") + t.FieldByName("SEQUENCIAL_PEDIDO").AsString() + ":" +
                   t.FieldByName("ORDEM_CARREGAMENTO").AsString();
        if (atual != 0)
            t.Locate("SEQUENCIAL_PEDIDO", atual);
        return out;
    }
    void Adiciona(std::initializer_list<int> pedidos) {
        Marca(pedidos);
        Click(console->btnAdicionar);
    }
    // The release, confirmed; `depois` scripts what follows the question.
    void Grava(const std::function<void()>& depois = {}) {
        ui->ExpectMessage("Deseja liberar o Romaneio para o Faturamento?").Answer(mrYes);
        if (depois)
            depois();
        Click(console->btnGravaRomaneio);
    }

    velta::testing::TestDatabase banco{true};
    // Null until Abre creates the form; TearDown uses that to decide whether there is anything to
    // free.
    TF_Faturamento* console = nullptr;
};

// ---- Expedição ----------------------------------------------------------------

TEST_F(LoadAssemblyTest, TheExpeditionSearchRefusesWhatCannotBeShipped) {
    // The four orders separate the two conditions. Billed (F) and expedited gives the "already
    // billed" message, but billed and not expedited (503) gives the "must be approved" one, as
    // does situation E. Only 501 may be shown.
    Pedido(501, 1, false);
    Pedido(502, 1, true, "1", "F");
    Pedido(503, 1, false, "1", "F");
    Pedido(504, 1, true, "1", "E");
    Abre();
    struct Caso {
        const char* texto;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"", "Informe o número do pedido!"}, Caso{"abc", "Pedido não encontrado!"},
          Caso{"999", "Pedido não encontrado!"},
          Caso{"502", "Pedido já faturado. Nenhuma alteração será permitida."},
          Caso{"503", "Pedido deve estar com situação \"Aprovado\"."},
          Caso{"504", "Pedido deve estar com situação \"Aprovado\"."}}) {
        console->edtPedidoExpedicao.SetText(c.texto);
        ui->ExpectMessage(c.mensagem);
        Click(console->btnLocalizaPedidos);
        // A refused search must leave no order open, whatever the reason, so this is checked after
        // each case.
        EXPECT_FALSE(console->Q_Pedido.Active()) << c.texto;
    }
    // An approved order not yet expedited shows with its items; what was not
    // shipped shows what was sold.
    console->edtPedidoExpedicao.SetText("501");
    Click(console->btnLocalizaPedidos);
    ASSERT_TRUE(console->Q_Item_Pedido.Active());
    EXPECT_EQ(console->Q_Item_Pedido.RecordCount(), 2);
    // Pedido stores no shipped quantity, so the 5 comes from the quantity sold. The weight follows
    // from it: 5 units at 2 each make 10.
    EXPECT_EQ(console->Q_Item_Pedido.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), 5);
    EXPECT_EQ(console->Q_Item_Pedido.FieldByName("QUANTIDADE_PESO").AsFloat(), 10);
    EXPECT_EQ(console->txtNomeClienteExpedicao.Caption(), "Açougue Um");
}

TEST_F(LoadAssemblyTest, ConcludingExpeditesEveryItemAndAnEditedRowIsWrittenAtOnce) {
    Pedido(601, 1, false);
    Abre();
    console->edtPedidoExpedicao.SetText("601");
    Click(console->btnLocalizaPedidos);
    GridTableView& v = console->viewPedidoExpedicao;
    // A shipped quantity edited is written at once and the item must be
    // expedited again.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 6011");
    EXPECT_TRUE(v.EditCell(0, *v.ColumnByFieldName("QUANTIDADE_EXPEDIDO"), 4));
    // The three parts are the shipped quantity, the quantity to bill and the expedited flag. The
    // edit to 4 changes both quantities and takes the flag, set to 1 just above, back to 0.
    EXPECT_EQ(Texto("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_FATURAR || '/' || EXPEDIDO "
                    "FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6011"),
              "4/4/0");
    ui->ExpectMessage("A \"quantidade\" não pode ser menor que zero!");
    // The negative value is refused with a message and then an EAbort, which leaves the click
    // handler without a second message.
    EXPECT_THROW(v.EditCell(1, *v.ColumnByFieldName("QUANTIDADE_EXPEDIDO"), -1), rtl::EAbort);
    // Discards the refused -1, so that the row is no longer being edited when the expedition is
    // concluded.
    console->Q_Item_Pedido.Cancel();

    ui->ExpectMessage("Deseja concluir a expedição do pedido?").Answer(mrYes);
    Click(console->btnConcluirExpedicao);
    // Both items end expedited, including 6011, whose flag the edit had reset.
    EXPECT_EQ(Texto("SELECT EXPEDIDO FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601"),
              "1 1");
    EXPECT_FALSE(console->Q_Pedido.Active());
    EXPECT_EQ(console->edtPedidoExpedicao.Text(), "");
    // With no order shown, concluding does nothing.
    Click(console->btnConcluirExpedicao);

    // Expedited with every item expedited: the question comes first.
    Exec("UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 601");
    console->edtPedidoExpedicao.SetText("601");
    // Answering no must leave the order closed, as if it had not been searched for.
    ui->ExpectMessage("Pedido já foi expedido. Deseja alterar os dados de expedição?").Answer(mrNo);
    Click(console->btnLocalizaPedidos);
    EXPECT_FALSE(console->Q_Pedido.Active());
}

TEST_F(LoadAssemblyTest, EditingTheOrderOpensTheDetailWithNovoDisabled) {
    Exec(
        "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE, "
        "NOME) VALUES (1, 1, 'Agente')");
    // TESTE is the user the console runs as, the same name the release test finds in
    // USUARIO_VISTO. These rights let that user see and change orders in the detail form.
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS) VALUES (9, 'Teste', 'TESTE', 1, 1)");
    Pedido(701, 1, false);
    // No WHERE is needed because 701 is the only order in the database at this point.
    Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 1, ID_ESPECIE_COBRANCA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
        "PADRAO) VALUES (1, 1, 1)");
    Abre();
    console->edtPedidoExpedicao.SetText("701");
    Click(console->btnLocalizaPedidos);
    // Set inside the callback and checked after the click, so the test fails if the detail form
    // never opens and its expectations never run.
    bool aberto = false;
    ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [&](Form& form) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
        aberto = true;
        EXPECT_TRUE(d.FEdicaoDoRomaneio);
        EXPECT_FALSE(d.B_Novo.Enabled());
        // Leaving the untouched order asks nothing.
        d.SetModalResult(mrCancel);
    });
    Click(console->btnEditarPedido);
    EXPECT_TRUE(aberto);
    // Cancelling the detail form returns to the expedition page with the order still shown.
    EXPECT_TRUE(console->Q_Pedido.Active());
}

// ---- Romaneio -------------------------------------------------------------------

TEST_F(LoadAssemblyTest, AddedOrdersMakeANewLoadInMemoryWhoseReleaseWritesIt) {
    Pedido(801, 1);
    Pedido(802, 2);
    Pedido(803, 1);
    Pedido(804, 1, false);  // not expedited: never pending
    Abre();
    Romaneio();
    // The pending list runs from the highest order number down, and this order decides the loading
    // positions below.
    EXPECT_EQ(Pendentes(), "803 802 801");
    EXPECT_EQ(console->edtRomaneio.Text(), "Novo");
    EXPECT_FALSE(console->btnGravaRomaneio.Enabled());

    ui->ExpectMessage("Não foi selecionado nenhum pedido para adicionar o Romaneio.");
    Click(console->btnAdicionar);

    Adiciona({801, 802});
    // Positions follow the pending list and not the order of ticking: 802 stands above 801 there,
    // so it gets position 1.
    EXPECT_EQ(Carga(), "802:1 801:2");
    EXPECT_EQ(Pendentes(), "803");
    // The load already has its number while it exists in memory only. It is kept here to prove
    // that later additions stay in the same load and that the release writes this very number.
    const std::string numero = console->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    EXPECT_EQ(console->lblNumeroRomaneio.Caption(), "&Romaneio  - " + numero);
    EXPECT_EQ(Texto("SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO"), "0");  // nothing written yet
    EXPECT_TRUE(console->btnGravaRomaneio.Enabled());
    // Both orders carry modality 1 while the company default is 9, so the load has taken its
    // freight from the orders.
    EXPECT_EQ(console->Q_RomaneioTMP.FieldByName("FRETE").AsString(), "1");

    // Swap the two, then add the third: the swap holds.
    console->Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", 801);
    Click(console->btnOrdemUp);
    EXPECT_EQ(Carga(), "801:1 802:2");
    Click(console->btnOrdemUp);  // the first does not move up
    EXPECT_EQ(Carga(), "801:1 802:2");
    Adiciona({803});
    EXPECT_EQ(Carga(), "801:1 802:2 803:3");
    EXPECT_EQ(console->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString(), numero);

    // Removing one from a new load lists it again.
    ui->ExpectMessage("Não foi selecionado um pedido para remover do Romaneio.");
    // An order must be ticked to be removed; being the current record is not enough, as this click
    // shows.
    Click(console->btnRemover);
    console->Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", 802);
    console->Q_Pedido_RomaneioTMP.Edit();
    console->Q_Pedido_RomaneioTMP.FieldByName("SELECIONA").SetAsInteger(1);
    console->Q_Pedido_RomaneioTMP.Post();
    Click(console->btnRemover);
    // Removal closes the gap in the positions: 803 moves from 3 to 2.
    EXPECT_EQ(Carga(), "801:1 803:2");
    EXPECT_EQ(Pendentes(), "802");

    // Transport data, then the release.
    db::MemTable& h = console->Q_RomaneioTMP;
    h.Edit();
    h.FieldByName("PLACA_VEICULO").SetAsString("ABC1D23");
    h.FieldByName("UF_PLACA").SetAsString("SP");
    h.FieldByName("NUMERO_LACRE").SetAsString("L77");
    h.FieldByName("OBSERVACOES").SetAsString("Doca 3");
    h.Post();
    Grava();
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO || '/' || EXPEDIDO || '/' || PLACA_VEICULO || '/' "
                    "|| UF_PLACA || '/' || NUMERO_LACRE || '/' || OBSERVACOES || '/' || "
                    "USUARIO_VISTO FROM VELTA_VEN.ROMANEIO"),
              numero + "/1/ABC1D23/SP/L77/Doca 3/TESTE");
    // The order removed from the load keeps no load number, position or user, while the two
    // released ones carry all three. The positions written are those held in memory, since
    // delivery order is off.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') || "
                    "':' || NVL(TO_CHAR(ORDEM_CARREGAMENTO), '-') || ':' || "
                    "NVL(USUARIO_INCLUSAO_ROMANEIO, '-') FROM VELTA_VEN.PEDIDO WHERE "
                    "SEQUENCIAL_PEDIDO IN (801, 802, 803) ORDER BY 1"),
              "801:" + numero + ":1:TESTE 802:-:-:- 803:" + numero + ":2:TESTE");
    // After the release the page is back at its starting state: no load open, nothing to release
    // and the removed order still pending.
    EXPECT_EQ(console->edtRomaneio.Text(), "Novo");
    EXPECT_EQ(Carga(), "(closed)");
    EXPECT_FALSE(console->btnGravaRomaneio.Enabled());
    EXPECT_EQ(Pendentes(), "802");
}

TEST_F(LoadAssemblyTest, ByDeliveryOrderTheReleaseInvertsTheLoadingOrder) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
    Pedido(811, 1);
    Pedido(812, 1);
    Pedido(813, 1);
    Abre();
    Romaneio();
    Adiciona({811, 812, 813});
    EXPECT_EQ(Carga(), "813:1 812:2 811:3");
    Grava();
    // With three orders, memory position n is written as 4 - n: 813 goes from 1 to 3, 812 stays at
    // 2 and 811 goes from 3 to 1. The load in memory keeps the usual numbering until the release.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || ':' || ORDEM_CARREGAMENTO FROM VELTA_VEN.PEDIDO "
                    "ORDER BY ORDEM_CARREGAMENTO"),
              "811:1 812:2 813:3");
}

TEST_F(LoadAssemblyTest, MixedFreightModalitiesRollTheReleaseBack) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1");
    Pedido(821, 1, true, "1");
    // An order with no modality counts as different from one with modality 1, so this pair is
    // enough to be refused.
    Pedido(822, 2, true, "NULL");
    Abre();
    Romaneio();
    Adiciona({821, 822});
    Grava([&] {
        ui->ExpectMessage(
            "Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
            "Frete diferentes. Verifique!");
    });
    // Neither the load nor any order may be left written, since the refusal comes after the
    // release has begun.
    EXPECT_EQ(Texto("SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL"),
              "0");
    // The load stays in memory, its panel enabled.
    EXPECT_EQ(Carga(), "822:1 821:2");
    EXPECT_TRUE(console->btnGravaRomaneio.Enabled());
    // Without the check the same load goes through.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 0");
    // The form holds the parameters it read earlier, so the query has to be reopened for the
    // UPDATE to take effect.
    console->Q_Parametros.Close();
    console->Q_Parametros.Open();
    Grava();
    EXPECT_EQ(Texto("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL"),
              "2");
}

TEST_F(LoadAssemblyTest, AnOverdueClientNeedsASupervisorWithTheRight) {
    // The confirmation form logs in with this name and password, so a real account is needed
    // besides the employee row that holds the right.
    database::CreateAccount(banco.Db(), "SUPERVISOR", "segredo");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 'Supervisor', 'SUPERVISOR', 0)");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
    // One title of client 2, long past its due date, makes only order 832 overdue; order 831
    // belongs to client 1 and raises no question.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, "
        "CODIGO_EMPRESA, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) VALUES "
        "(1, 2, 1, '77', TO_DATE('10/12/2020', 'DD/MM/YYYY'), 50, 1)");
    Pedido(831, 1);
    Pedido(832, 2);
    Abre();
    Romaneio();
    Adiciona({831, 832});
    const std::string numero = console->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    // Fills in and confirms the log-in form. It only scripts the step, so it has to be called at
    // the point of the sequence where the form will appear.
    auto supervisor = [this] {
        ui->ExpectModal("F_Login_Confirmacao", [](Form& form) {
            auto& f = static_cast<TF_Login_Confirmacao&>(form);
            Fill(f.Usuario, "SUPERVISOR");
            Fill(f.Senha, "segredo");
            Click(f.B_OK);
        });
    };
    // The order of the script is the order of the release: the question about the overdue client,
    // the supervisor's log-in, then the refusal, because this supervisor's right is still 0.
    Grava([&] {
        ui->ExpectMessage(
              "O cliente \"2 - Mercado Dois\" possui título vencido desde 10/12/2020. Confirma "
              "a inclusão deste pedido no Romaneio?")
            .Answer(mrYes);
        supervisor();
        ui->ExpectMessage(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na "
            "Montagem de Romaneio!");
    });
    // A refusal concerns the one order only: 831 is released with the load, and 832 is left
    // without one.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') "
                    "FROM VELTA_VEN.PEDIDO ORDER BY 1"),
              "831:" + numero + " 832:-");
    // Pending again: the order without its load.
    EXPECT_EQ(Pendentes(), "832");

    // With the right, the supervisor's name goes with the order.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = 1");
    // The earlier load was released and closed, so this starts a new one holding 832 alone.
    Adiciona({832});
    Grava([&] {
        ui->ExpectMessageContaining("possui título vencido desde").Answer(mrYes);
        supervisor();
    });
    // The order records the supervisor who authorised it and not TESTE, the user who pressed the
    // button.
    EXPECT_EQ(Texto("SELECT USUARIO_INCLUSAO_ROMANEIO FROM VELTA_VEN.PEDIDO WHERE "
                    "SEQUENCIAL_PEDIDO = 832"),
              "SUPERVISOR");
}

TEST_F(LoadAssemblyTest, ABlockedClientAtSefazRefusesTheRelease) {
    velta::testing::FakeHttpServer server;
    // The canned reply finds one registration with cSit 0, and the release treats that client as
    // blocked. The answer is the same for every client asked about.
    server.On("GET", "/ManagerAPIWeb/nfe/conscad", [](const velta::peers::RecordedRequest&) {
        velta::peers::Reply reply;
        reply.contentType = "application/xml";
        reply.body =
            "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
            "ocorrencia</xMotivo><infCad><IE>1</IE><CNPJ>1</CNPJ><UF>SP</UF><cSit>0</cSit>"
            "<xNome>X</xNome></infCad></infCons></retConsCad>";
        return reply;
    });
    // The server's port is known only once it is running, so the settings row is written after its
    // creation. This row points the query at the local server.
    Exec(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
        "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
        std::to_string(server.Port()) + "', 'g', 'u', 'segredo')");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1");
    // The shipping check reads the orders of a load with a shipping place.
    Exec(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
        "LOCAL_EXPEDICAO, EXPEDIDO) VALUES (900, 1, SYSDATE, 'F', 0)");
    Pedido(842, 1);
    // Without a WHERE this reaches every order, so it must run before 841 is inserted. That way
    // only 842 belongs to load 900 and 841 remains pending.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1");
    Pedido(841, 2);
    Abre();
    Romaneio();
    console->ComboRomaneio.SelectKey(rtl::Variant("900"));
    EXPECT_EQ(console->edtRomaneio.Text(), "900");
    EXPECT_EQ(Carga(), "842:1");
    // An order added to an existing load is written at once.
    Adiciona({841});
    // The added order takes the next free position and the existing one keeps its own.
    EXPECT_EQ(Carga(), "842:1 841:2");
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || ':' || SEQUENCIAL_ROMANEIO || ':' || "
                    "ORDEM_CARREGAMENTO FROM VELTA_VEN.PEDIDO ORDER BY 1"),
              "841:900:2 842:900:1");
    const std::string numero = "900";
    // The query form appears first and has to be closed before the refusal message is shown.
    Grava([&] {
        ui->ExpectModal("F_ExpedicaoNovoConsultaClienteSefaz", [](Form& form) {
            Click(static_cast<TConsultaClienteSefaz&>(form).B_Sair);
        });
        ui->ExpectMessageContaining("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + numero +
                                    ") possui Cliente(s) Bloqueado(s). ");
    });
    // Refused: the load stays open; the orders added earlier stay in it.
    EXPECT_EQ(Texto("SELECT NVL(EXPEDIDO, 0) FROM VELTA_VEN.ROMANEIO"), "0");
    // The refusal undoes only the release: 841 was written when it was added, so the load still
    // has both orders.
    EXPECT_EQ(Texto("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 900"), "2");
}

}  // namespace

namespace {

// Separate from the fixture above because the demo database brings its own companies and orders,
// and the seeded rows would be of no use.
class DemoLoadAssemblyTest : public velta::test::UiTest {};

// The agricultural demo company assembles a load of its expedited orders.
TEST_F(DemoLoadAssemblyTest, TheAgriculturalCompanyHasExpeditedOrdersWaitingForALoad) {
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // string literal.
    char modelo[] = "/tmp/velta-demo-montagem-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    const std::string caminho = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        // The enclosing block closes the connection before the folder that holds the database file
        // is deleted.
        db::Database database("Data_Base");
        database.Params().Add("SERVER NAME=" + caminho);
        database.Open();
        auto* console = App().CreateForm<TF_Faturamento>();
        console->pgcPrincipal.ClickTab(&console->tbsRomaneio);
        std::string pendentes;
        db::Query& q = console->Q_PedidosExpedidos;
        // The list is filtered by company here, so that pending orders of other demo companies
        // don't affect the expected text.
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("CODIGO_EMPRESA").AsInteger() == 26)
                pendentes +=
                    (pendentes.empty() ? "" : " ") + q.FieldByName("SEQUENCIAL_PEDIDO").AsString();
        EXPECT_EQ(pendentes, "2604 2603 2602 2601");
        // The first form is freed and a new one created after the company is set on the
        // connection, so that the second form starts with company 26.
        Free(console);
        // The company's two loads of one trip wait for their manifest.
        database.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(26); END;");
        console = App().CreateForm<TF_Faturamento>();
        console->Show();
        console->pgcPrincipal.ClickTab(&console->tbsMDFe);
        std::string semMdfe;
        db::Query& m = console->Q_MDFe;
        for (m.First(); !m.Eof(); m.Next())
            semMdfe +=
                (semMdfe.empty() ? "" : " ") + m.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        // These are load numbers, in the order the manifest page lists them.
        EXPECT_EQ(semMdfe, "2661 2662");
        Free(console);
        db::Statement aberto = database.Prepare(
            "SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO WHERE USUARIO_VISTO = 'FATURISTA' AND "
            "EXPEDIDO = 0");
        aberto.Bind({});
        ASSERT_TRUE(aberto.Step());
        // Exactly one load in the whole demo, whatever its company, was entered by this user and
        // is still unreleased.
        EXPECT_EQ(aberto.Value(0).AsInteger(), 1);
        // Ends the read before the block closes the database.
        aberto.Reset();
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
