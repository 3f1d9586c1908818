// Credit-limit change requests: the order detail's "Solicitar &Crédito"
// (its visibility by the sales parameter and the user's permission, the
// request of the order's client with origin PD), the list's permission
// messages and period, and approved requests kept read-only.

#include <gtest/gtest.h>

#include <string>

#include "../OrdersFixture.h"
#include "orders/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

// Writes the sales parameter, the user's permission and the requests by SQL, then uses the forms
// as the user would. The request detail is reached in two ways, from the order detail inside
// NoDetalhe and from the request list, which a test creates and frees itself. The rows have to be
// in place before the form is opened or searched, so the tests that loop over cases write them
// anew and open a new form each time.
class CreditRequestTest : public OrdersTest {
protected:
    void Parametro(int ativo) {
        Exec("UPDATE VELTA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = " +
             std::to_string(ativo));
    }
    // The old row is deleted first, so a repeated call replaces the permission. A negative value
    // leaves the user without a row, which is a different case from a row holding 0.
    void Permissao(int solicita) {
        Exec("DELETE FROM VELTA_VEN.PERMISSAO_ANALISE_CREDITO");
        if (solicita >= 0)
            Exec("INSERT INTO VELTA_VEN.PERMISSAO_ANALISE_CREDITO VALUES (1, 'TESTE', " +
                 std::to_string(solicita) + ")");
    }
    // A request of client 10 `dias` from today, `minutos` after midnight.
    void Solicitacao(int id, int dias, int minutos, const std::string& situacao = "P") {
        // Oracle date arithmetic counts in days, so minutes are divided by 1440: -1 day and 1439
        // minutes is yesterday at 23:59.
        Exec(
            "INSERT INTO VELTA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE,"
            " DATA, USUARIO, VALOR_SOLICITADO, MOTIVO, SITUACAO, ORIGEM) VALUES (" +
            std::to_string(id) + ", 10, TRUNC(SYSDATE) + " + std::to_string(dias) + " + " +
            std::to_string(minutos) + " / 1440, 'TESTE', 5000, 'Safra', '" + situacao + "', 'MA')");
    }
};

TEST_F(CreditRequestTest, TheOrderButtonFollowsTheParameterAndThePermission) {
    // Visibility follows the parameter alone, while the permission decides the enabled state and
    // the hint. Here a missing permission row and a row with 0 look the same, unlike in the
    // request list.
    struct Caso {
        int parametro;
        int permissao;  // -1: no row for the user
        bool visivel;
        bool habilitado;
        const char* dica;
    } casos[] = {
        {0, 1, false, true, "Criar Solicitação de Crédito"},
        {1, -1, true, false, "Você não possui permissão para Solicitar Crédito!"},
        {1, 0, true, false, "Você não possui permissão para Solicitar Crédito!"},
        {1, 1, true, true, "Criar Solicitação de Crédito"},
    };
    Pedido(1, "A", 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.parametro) + "/" + std::to_string(c.permissao));
        Parametro(c.parametro);
        Permissao(c.permissao);
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.B_SolicitaCredito.Visible(), c.visivel);
            EXPECT_EQ(d.B_SolicitaCredito.Enabled(), c.habilitado);
            EXPECT_EQ(d.B_SolicitaCredito.Hint(), c.dica);
        });
    }
}

TEST_F(CreditRequestTest, TheOrderAsksForTheClientsCreditWithOriginPD) {
    Parametro(1);
    Permissao(1);
    Pedido(1, "A", 0);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectModal("TF_Solicita_Alteracao_Limite_Credito_Detalhe", [](ui::Form& f) {
            auto& s = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
            db::Dataset& r = *s.MainTable;
            EXPECT_EQ(r.State(), db::DatasetState::Insert);
            EXPECT_EQ(r.FieldByName("CODIGO_CLIENTE").AsFloat(), 10);
            EXPECT_EQ(r.FieldByName("ORIGEM").AsString(), "PD");
            EXPECT_EQ(r.FieldByName("SITUACAO").AsString(), "P");
            // The client code, its search and the new-record button are locked, so the request
            // stays with the order's client, and the requested value can still be typed.
            EXPECT_FALSE(s.DBE_Codigo.Enabled());
            EXPECT_FALSE(s.B_ProcuraCliente.Enabled());
            EXPECT_FALSE(s.B_Novo.Enabled());
            EXPECT_TRUE(s.DBE_LimiteSolicitado.Enabled());
            r.FieldByName("VALOR_SOLICITADO").SetAsFloat(25000);
            r.FieldByName("MOTIVO").SetAsString("Safra");
            Click(s.B_Grava);
        });
        Click(d.B_SolicitaCredito);
    });
    // Only the value and the reason were typed, so the client, PD, P and TESTE in the saved row
    // were filled in by the program.
    EXPECT_EQ(rtl::VarToStr(Scalar(
                  "SELECT CODIGO_CLIENTE || '/' || ORIGEM || '/' || SITUACAO || '/' || USUARIO"
                  " || '/' || VALOR_SOLICITADO || '/' || MOTIVO"
                  " FROM VELTA_FIN.LIMITE_SOLICITACAO")),
              "10/PD/P/TESTE/25000/Safra");
    // The order opens the request detail without creating the list form, whose global pointer is
    // still null.
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);
}

TEST_F(CreditRequestTest, TheListNeedsTheParameterAndTheUsersPermission) {
    // The message doubles as the expected result: with null the validation must return true, and
    // with a text it must show that text and return false.
    struct Caso {
        int parametro;
        int permissao;
        const char* mensagem;  // null: the list stays
    } casos[] = {
        {1, 1, nullptr},
        {1, 0, "Atenção! Usuário concectado não possui permissão para Solicitar Crédito!"},
        // No row for the user reads as the parameter being off.
        {1, -1, "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas"},
        {0, 1, "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.parametro) + "/" + std::to_string(c.permissao));
        Parametro(c.parametro);
        Permissao(c.permissao);
        auto* lista = ui::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
        if (c.mensagem != nullptr)
            ui->ExpectMessageContaining(c.mensagem);
        EXPECT_EQ(lista->validaPermissaoSolicitacao(), c.mensagem == nullptr);
        // Verifying inside the loop reports a message that never came under its own case and keeps
        // it from being taken up by the next one.
        ui.Verify();
        ui::Free(lista);
    }
}

TEST_F(CreditRequestTest, ThePeriodHoldsTheWholeLastDayAndTheClientFilter) {
    // The requests stand on both sides of today's limits: yesterday 23:59, today 00:00 and 23:59,
    // tomorrow 00:00 and 00:01. The search returns 2, 3 and 4, so the upper limit is the next
    // midnight and includes it.
    Solicitacao(1, -1, 1439);
    Solicitacao(2, 0, 0);
    Solicitacao(3, 0, 1439);
    Solicitacao(4, 1, 0);
    Solicitacao(5, 1, 1);
    auto* lista = ui::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    // Runs a new search on each call and joins the ids in the order the list shows them, so the
    // order is checked too. An empty string means that nothing was found.
    auto ids = [&] {
        lista->B_LocalizaClick(&lista->B_Localiza);
        std::string texto;
        db::Query& q = lista->MainTable;
        for (q.First(); !q.Eof(); q.Next())
            texto += q.FieldByName("ID_LIMITE_SOLICITACAO").AsString() + " ";
        return texto;
    };
    EXPECT_EQ(ids(), "2 3 4 ");
    EXPECT_EQ(lista->lblCliente.Caption(), "< Todos >");
    lista->edtCliente.SetText("10");
    EXPECT_EQ(ids(), "2 3 4 ");
    EXPECT_NE(lista->lblCliente.Caption(), "< Todos >");
    // Client 11 exists but has no request, so the empty result comes from the filter and not from
    // an unknown code.
    Exec("INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (11, 'Outro')");
    lista->edtCliente.SetText("11");
    EXPECT_EQ(ids(), "");
    lista->edtCliente.SetText("999");
    ui->ExpectMessage("Cliente não Cadastrado no Sistema!");
    // An unknown code is reported when the field is left, and the field is then cleared.
    lista->edtClienteExit(&lista->edtCliente);
    ui.Verify();
    EXPECT_EQ(lista->edtCliente.Text(), "");
    ui::Free(lista);
}

TEST_F(CreditRequestTest, AnApprovedRequestOpensReadOnlyForValueAndReason) {
    // 600 minutes is 10:00 today, inside the period that the list searches without any dates being
    // set.
    Solicitacao(1, 0, 600, "A");
    auto* lista = ui::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    lista->B_LocalizaClick(&lista->B_Localiza);
    ASSERT_FALSE(lista->MainTable.IsEmpty());
    ui->ExpectModal("TF_Solicita_Alteracao_Limite_Credito_Detalhe", [](ui::Form& f) {
        auto& s = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        EXPECT_FALSE(s.DBE_LimiteSolicitado.Enabled());
        EXPECT_FALSE(s.DBM_Motivo.Enabled());
        EXPECT_FALSE(s.B_Grava.Enabled());
        EXPECT_FALSE(s.DBE_Codigo.Enabled());
        EXPECT_EQ(s.dbSituacao.Field()->AsString(), "Aprovada");
        // Cancelling ends the dialog without a save.
        f.SetModalResult(ui::mrCancel);
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui.Verify();
    // The detail form outlives its dialog, and its value field is enabled again, so the read-only
    // state does not carry over to the next request.
    ASSERT_NE(F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr);
    EXPECT_TRUE(F_Solicita_Alteracao_Limite_Credito_Detalhe->DBE_LimiteSolicitado.Enabled());
    ui::Free(lista);
}

// A client whose credit an outside provider analyses shows the provider's
// logo instead of the request button and the history refresh.
TEST_F(CreditRequestTest, AnOutsideCreditAnalysisShowsItsLogoAndNoRequest) {
    Parametro(1);
    Permissao(1);
    Exec(
        "INSERT INTO VELTA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO,"
        " SUPPLIER_LOGOTIPO) VALUES (2, 'Supplier', 'PNG-LOGO')");
    Pedido(1, "A", 0);
    Item(11, 1);
    // Type 2 runs before 0, so the second pass also shows that the logo is gone and the request
    // button is back once the client no longer uses the outside analysis.
    for (int forma : {2, 0}) {
        SCOPED_TRACE(forma);
        Exec("UPDATE VELTA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = " + std::to_string(forma));
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.pnlLogoAnaliseCredito.Visible(), forma == 2);
            EXPECT_EQ(d.imgFoto.Picture(), forma == 2 ? "PNG-LOGO" : "");
            EXPECT_EQ(d.B_SolicitaCredito.Visible(), forma != 2);
            // The refresh button is hidden in both passes, so it does not tell the two apart.
            EXPECT_FALSE(d.btnAtualizaLimiteCredito.Visible());
        });
    }
}

}  // namespace
