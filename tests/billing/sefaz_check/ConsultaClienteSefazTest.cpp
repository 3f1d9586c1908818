// The SEFAZ checks of a load's clients before billing and at shipping,
// against a document server on 127.0.0.1 that answers per queried CNPJ, on
// a database file (the release's log-in opens a second connection).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "billing/sefaz_check/U_ExpedicaoLogin.h"
#include "billing/sefaz_check/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "billing/sefaz_check/U_FaturamentoConsultaClienteSefaz.h"
#include "database/Accounts.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

namespace {

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;

// A taxpayer registry answer in which only cSit varies: "1" for an enabled registration and "0"
// for one that is not.
std::string Resposta(const std::string& cSit) {
    return "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
           "ocorrencia</xMotivo><infCad><IE>1</IE><CNPJ>1</CNPJ><UF>SP</UF><cSit>" +
           cSit + "</cSit><xNome>X</xNome></infCad></infCons></retConsCad>";
}

// The fixture stands up both ends of a check: clients and orders in the database, and a server
// whose answer depends on the CNPJ. A test adds loads and orders, scripts the dialog, then starts
// the check, which shows the dialog while it runs.
class ConsultaClienteSefazTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        server.On("GET", "/ManagerAPIWeb/nfe/conscad", [](const velta::peers::RecordedRequest& r) {
            std::string cnpj;
            // The CNPJ is reduced to its digits before it is compared, so the answer does not
            // depend on whether the query carries the punctuation that the client rows have.
            for (char c : r.Query("CNPJConsCad"))
                if (c >= '0' && c <= '9')
                    cnpj += c;
            velta::peers::Reply reply;
            reply.contentType = "application/xml";
            if (cnpj == "11111111000111")
                reply.body = Resposta("1");
            else if (cnpj == "22222222000122")
                reply.body = Resposta("0");
            else {
                // A CNPJ that is not listed is turned away with 401, which is how client 5 becomes
                // one that could not be consulted.
                reply.status = 401;
                reply.body = "negado";
            }
            return reply;
        });
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) "
            "VALUES (1, 'Frigorífico', '99888777000100', 'SP')");
        // The server's port is known only at run time, so it is written into the parameters here;
        // this row is what leads the check to the local server.
        Exec(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
            "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
            std::to_string(server.Port()) + "', 'g', 'u', 'segredo')");
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
            "VALUES (1, 'Venda')");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, IGNORAR_CONSULTA_SEFAZ) VALUES "
            "(9, 'Ignora', 1)");
        // 1 active, 2 inactive at SEFAZ, 3 a person, 4 blocked already, 5
        // refused by the server, 6 skipped by its entity.
        Cliente(1, "11.111.111/0001-11", "J", "CLIENTE ATIVO");
        Cliente(2, "22.222.222/0001-22", "J", "CLIENTE INATIVO COM NOME LONGO");
        Cliente(3, "123.456.789-00", "F", "");
        Cliente(4, "44.444.444/0001-44", "J", "BLOQUEADO");
        Cliente(5, "55.555.555/0001-55", "J", "SEM RESPOSTA");
        Cliente(6, "66.666.666/0001-66", "J", "IGNORADO", 9);
        Exec(
            "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, "
            "CODIGO_CLIENTE, DATA, TIPO) VALUES (901, 4, SYSDATE - 10, 'D')");
        // Yesterday's block is newer than the release of ten days ago, so the latest entry decides
        // that client 4 is blocked.
        Exec(
            "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, "
            "CODIGO_CLIENTE, DATA, TIPO) VALUES (902, 4, SYSDATE - 1, 'B')");
    }
    // The dialog is freed before the base class tears the UI down. The fixture holds one pointer,
    // so a test that opens a second dialog has to free the first itself.
    void TearDown() override {
        Free(dialogo);
        UiTest::TearDown();
    }
    void Exec(const std::string& sql) { banco.Db().ExecSQL(sql); }
    // First column of each row joined with spaces, NULL as "-", and "" for no rows; the order is
    // that of the query.
    std::string Texto(const std::string& sql) {
        velta::db::Statement s = banco.Db().Prepare(sql);
        s.Bind(velta::db::Params());
        std::string out;
        while (s.Step()) {
            if (!out.empty())
                out += ' ';
            out += s.Value(0).IsNull() ? "-" : s.Value(0).AsString();
        }
        s.Reset();
        return out;
    }
    // An entity of 0 stands for none and is stored as NULL.
    void Cliente(int codigo, const std::string& cgc, const std::string& pessoa,
                 const std::string& nome, int entidade = 0) {
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA, "
            "NOME_FANTAZIA, ID_ENTIDADE) VALUES (" +
            std::to_string(codigo) + ", 'R', '" + cgc + "', 'SP', '" + pessoa + "', '" + nome +
            "', " + (entidade ? std::to_string(entidade) : "NULL") + ")");
    }
    // `extra` is the remittance client. Both it and `local` are pasted into the statement as SQL,
    // so a text has to bring its own quotes, as in "'L'", and "NULL" means no value.
    void Pedido(int pedido, int romaneio, int cliente, const std::string& extra = "NULL",
                const std::string& local = "NULL") {
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
            "CODIGO_CLIENTE_REMESSA, LOCAL_EXPEDICAO) VALUES (" +
            std::to_string(pedido) + ", 1, " + std::to_string(romaneio) + ", 1, " +
            std::to_string(cliente) + ", " + extra + ", " + local + ")");
    }
    // The result lines after the heading, without the closing frame.
    std::vector<std::string> Linhas(TConsultaClienteSefaz& d) {
        std::vector<std::string> out;
        const auto& linhas = d.redtResultado.RichLines();
        // Skips three heading lines and the closing one. Comparing i + 1 with the size, instead of
        // subtracting from it, also keeps an empty result from wrapping around.
        for (std::size_t i = 3; i + 1 < linhas.size(); ++i)
            out.push_back(linhas[i].Text);
        return out;
    }

    velta::testing::TestDatabase banco{true};
    velta::testing::FakeHttpServer server;
    // Held by the base type, so the same helpers serve the billing and the shipping dialog.
    TConsultaClienteSefaz* dialogo = nullptr;
};

// The check is started for load 100 alone; order 5 sits on 101, which names 100 as its master, so
// its lines show that child loads are included.
TEST_F(ConsultaClienteSefazTest, BillingChecksTheLoadAndItsChildLoads) {
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, "
        "SEQUENCIAL_ROMANEIO_MESTRE) VALUES (101, 1, 100)");
    Pedido(1, 100, 1);
    Pedido(2, 100, 2);
    Pedido(3, 100, 3);
    Pedido(4, 100, 4);
    Pedido(5, 101, 5, "1");  // a remittance to client 1

    dialogo = Create<TF_FaturamentoConsultaClienteSefaz>(&App());
    std::vector<std::string> linhas;
    std::vector<velta::ui::Color> cores;
    ui->ExpectModal("F_FaturamentoConsultaClienteSefaz", [&](Form& form) {
        auto& d = static_cast<TConsultaClienteSefaz&>(form);
        linhas = Linhas(d);
        // The colours are copied while the dialog is showing and compared after it has closed.
        for (const auto& l : d.redtResultado.RichLines())
            cores.push_back(l.Attributes.TextColor);
        EXPECT_EQ(d.lblConsultandoRomaneio.Caption(), "Consultando o Romaneio... 100");
        // One step for each client checked, not for each order: five orders plus the remittance
        // client of order 5 make 6.
        EXPECT_EQ(d.barraProgressoConsulta.Position(), 6);
        Click(d.B_Sair);
    });
    dialogo->gerenciaConsultaClienteSefaz(100);

    // The client's name is cut to 22 characters, so "CLIENTE INATIVO COM NOME LONGO" ends at "NO".
    // The last column tells whether the client is blocked: client 4 is, although not consulted,
    // while client 5, whose query failed, is not. Order 5 has two lines, its client first and then
    // the remittance client.
    const std::vector<std::string> esperadas = {
        "|       1|       1-CLIENTE ATIVO         | HABILITADO      |     NÃO    |",
        "|       2|       2-CLIENTE INATIVO COM NO| BLOQUEADO       |     SIM    |",
        "|       3|       3-                      | HABILITADO      |     NAO    |",
        "|       4|       4-BLOQUEADO             | NAO CONSULTADO  |     SIM    |",
        "|       5|       5-SEM RESPOSTA          | NAO CONSULTADO  |     NÃO    |",
        "|       5|       1-CLIENTE ATIVO         | HABILITADO      |     NÃO    |",
    };
    EXPECT_EQ(linhas, esperadas);
    // Three heading lines, six results and the closing line; index 3 is therefore the first
    // result.
    ASSERT_EQ(cores.size(), 10u);
    EXPECT_EQ(cores[3], clGreen);
    EXPECT_EQ(cores[4], clRed);
    // Index 7 is client 5, neither enabled nor blocked.
    EXPECT_EQ(cores[7], clBlack);
    EXPECT_TRUE(dialogo->bloqueado);
    // The blocked entries joined by a carriage return; for both of them the order and the client
    // have the same number.
    EXPECT_EQ(dialogo->sMsg, "2\r4");
    // Counts client 5 only. Client 4 also shows as not consulted, but it is reported as blocked
    // instead.
    EXPECT_EQ(dialogo->qtdeNaoConsultado, 1);
    // Sorted by the text, not by order number. The leading "/-" is order 4, whose billing status
    // stays NULL because its client was already blocked. B is order 2, the two H are orders 1 and
    // 3, and N/H is order 5: its own client not consulted, its remittance client enabled.
    EXPECT_EQ(Texto("SELECT SITUACAO_SEFAZ_FATURAMENTO || '/' || NVL(SITUACAO_SEFAZ_REMESSA, '-') "
                    "FROM VELTA_VEN.PEDIDO ORDER BY 1"),
              "/- B/- H/- H/- N/H");
    // Four answers stored, the refused one with the connection text and no
    // file; the inactive client blocked once more.
    EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE || ':' || NVL(NOME_ARQUIVO, '-') FROM "
                    "VELTA_FIN.OCORRENCIA_CLIENTE ORDER BY SEQUENCIAL_OCORRENCIA_CLIENTE"),
              "1:11111111000111" + velta::rtl::FormatDateTime("ddmmyyyy", velta::rtl::Now()) +
                  ".xml 2:22222222000122" +
                  velta::rtl::FormatDateTime("ddmmyyyy", velta::rtl::Now()) +
                  ".xml 5:- 1:" + "11111111000111" +
                  velta::rtl::FormatDateTime("ddmmyyyy", velta::rtl::Now()) + ".xml");
    EXPECT_EQ(Texto("SELECT HISTORICO FROM VELTA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 5"),
              "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
              "problemas com conexão na Internet.");
    // The single row shows that the inactive answer for client 2 wrote a block of its own, since
    // the fixture gives that client no history.
    EXPECT_EQ(Texto("SELECT MOTIVO || '/' || TIPO || '/' || TIPO_MOTIVO FROM "
                    "VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 2"),
              "NEGATIVADO - INATIVO NA SEFAZ/B/7");
    // Person clients are never queried, blocked ones neither, and client 1's
    // second query is served from the day's cache.
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(ConsultaClienteSefazTest, ShippingTakesTheLoadsPlaceAndSkipsIgnoredEntities) {
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (200, 1)");
    // Neither the load nor the order has a shipping place, so no order is selected, although
    // client 1 could be queried and client 2 is inactive.
    Pedido(21, 200, 1, "2");
    dialogo = Create<TF_ExpedicaoNovoConsultaClienteSefaz>(&App());
    ui->ExpectModal("F_ExpedicaoNovoConsultaClienteSefaz", [&](Form& form) {
        auto& d = static_cast<TConsultaClienteSefaz&>(form);
        EXPECT_EQ(d.redtResultado.Text(), "NÃO EXISTEM PEDIDOS PARA CONSULTAR");
        Click(d.B_Sair);
    });
    dialogo->gerenciaConsultaClienteSefaz(200);
    // With nothing to check the result is neutral: no block and nothing left unconsulted, so the
    // load is not held back.
    EXPECT_FALSE(dialogo->bloqueado);
    EXPECT_EQ(dialogo->qtdeNaoConsultado, 0);
    Free(dialogo);

    // Shipped from "M": only the orders marked "L"; the remittance client is
    // not checked (the category leaves it empty); an ignored entity is left out.
    Exec(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, LOCAL_EXPEDICAO) "
        "VALUES (300, 1, 'M')");
    // Of the four orders, 31 and 34 remain: 32 has the place "M" and client 6 of order 33 belongs
    // to the ignored entity. Order 31 gives one line, for client 2, and none for its remittance
    // client 5.
    Pedido(31, 300, 2, "5", "'L'");
    Pedido(32, 300, 5, "NULL", "'M'");
    Pedido(33, 300, 6, "NULL", "'L'");
    Pedido(34, 300, 3, "NULL", "'L'");
    dialogo = Create<TF_ExpedicaoNovoConsultaClienteSefaz>(&App());
    std::vector<std::string> linhas;
    ui->ExpectModal("F_ExpedicaoNovoConsultaClienteSefaz", [&](Form& form) {
        linhas = Linhas(static_cast<TConsultaClienteSefaz&>(form));
        Click(static_cast<TConsultaClienteSefaz&>(form).B_Sair);
    });
    dialogo->gerenciaConsultaClienteSefaz(300);
    const std::vector<std::string> esperadas = {
        "|      31|       2-CLIENTE INATIVO COM NO| BLOQUEADO       |     SIM    |",
        "|      34|       3-                      | HABILITADO      |     NÃO    |",
    };
    EXPECT_EQ(linhas, esperadas);
    // Each entry is the order number, its shipping status and its billing status. Shipping fills
    // the first status of the orders it checked and leaves the billing one NULL; orders 32 and 33
    // keep both empty.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') || "
                    "NVL(SITUACAO_SEFAZ_FATURAMENTO, '-') FROM VELTA_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_ROMANEIO = 300 ORDER BY 1"),
              "31B- 32-- 33-- 34H-");
}

// Follows the release through its three outcomes: a user with the right, a user without it, and a
// cancelled log-in.
TEST_F(ConsultaClienteSefazTest, TheReleaseNeedsAConfirmedUserWithTheRight) {
    // The account is what the password is checked against; the right itself comes from the
    // employee row with the same USERNAME, so each user needs both.
    velta::database::CreateAccount(banco.Db(), "SUPERVISOR", "segredo");
    velta::database::CreateAccount(banco.Db(), "AUXILIAR", "outra");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (1, 'S', 'SUPERVISOR', 1)");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (2, 'A', 'AUXILIAR', 0)");
    // The session user (TESTE) has no employee row: only the typed one counts.
    dialogo = Create<TF_FaturamentoConsultaClienteSefaz>(&App());
    auto entra = [&](const std::string& usuario, const std::string& senha) {
        // Captures by copy because the script runs later, inside validarPedidosSemConsulta, when
        // the strings passed to `entra` no longer exist.
        ui->ExpectModal("F_ExpedicaoLogin", [=](Form& form) {
            auto& f = static_cast<TF_ExpedicaoLogin&>(form);
            EXPECT_EQ(f.Usuario.Text(), "TESTE");
            Fill(f.Usuario, usuario);
            // A wrong password comes first on purpose: it must give the message and leave the
            // dialog open for another try, which the right password then ends.
            Fill(f.Senha, "errada");
            Click(f.B_OK);
            EXPECT_TRUE(f.Visible());
            Fill(f.Senha, senha);
            Click(f.B_OK);
        });
        ui->ExpectMessage("Senha e usuário não combinam !");
    };
    entra("SUPERVISOR", "segredo");
    EXPECT_TRUE(dialogo->validarPedidosSemConsulta());

    entra("AUXILIAR", "outra");
    ui->ExpectMessage("Usuário sem permissão para Liberar Romaneio");
    // The log-in itself succeeds here; the 0 in LIBERA_PEDIDO_SEM_SINTEGRA is what refuses the
    // release.
    EXPECT_FALSE(dialogo->validarPedidosSemConsulta());

    ui->ExpectModal("F_ExpedicaoLogin",
                    [](Form& form) { Click(static_cast<TF_ExpedicaoLogin&>(form).B_Cancela); });
    // Cancelling refuses the release without a message, so none is scripted.
    EXPECT_FALSE(dialogo->validarPedidosSemConsulta());
    // The global pointer is cleared once the log-in is over, so it does not point to a dialog that
    // is gone.
    EXPECT_EQ(F_ExpedicaoLogin, nullptr);
}

}  // namespace
