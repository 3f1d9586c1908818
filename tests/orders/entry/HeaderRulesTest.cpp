// The order header: a new order's number, defaults and alerts, the rules
// that run before every post of the header (a refused post writes nothing),
// the delivery limit after the post, the reserved NF-e number, and the SEFAZ
// situation of the client against a document server on 127.0.0.1.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../OrdersFixture.h"
#include "edoc/sefaz/U_SEFAZ.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Tests the header's rules on the list's own dataset, mostly without the detail. Grava puts the
// current record in edit, applies a change and posts it through GravaEmTransacao. HeaderRuleCase
// feeds it the rows of Casos by index and compares the stored order with the one typed. The other
// tests append orders to see their number, defaults and alert, call the reserved-number rule
// directly, and ask for the client's SEFAZ situation from a local fake server. Order 1 must be
// inserted before Abre1, which searches the list and stands on it.
class HeaderRulesTest : public OrdersTest {
protected:
    // Null and empty both become 0, so a result without a value cannot be told from a stored 0.
    double Numero(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? 0 : v.AsFloat();
    }
    db::Query& Abre1() {
        Abre();
        PesquisaTudo();
        db::Query& q = lista->MainTable;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
        // The returned dataset is the one Grava reaches through lista, so callers may ignore it.
        EXPECT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", 1));
        return q;
    }
    // Posts the current header as the detail's save does (one transaction);
    // true when it was saved.
    bool Grava(const std::function<void(db::Query&)>& muda = {}) {
        db::Query& q = lista->MainTable;
        // Edit is called only from Browse; a record already in edit or insert goes on with its
        // pending changes.
        if (q.State() == db::DatasetState::Browse)
            q.Edit();
        // Calling an empty std::function throws, so a post without a change has to be told apart
        // first.
        if (muda)
            muda(q);
        return GravaEmTransacao(q);
    }
};

// One post of order 1. `preparo` ends without a semicolon, as the test adds it, and an empty
// `muda` means that the stored data alone break the rule.
struct Caso {
    const char* mensagem;  // "" when the post passes
    std::string preparo;   // SQL run before the post ("" for none)
    std::function<void(db::Query&)> muda;
};

std::function<void(db::Query&)> campo(const char* nome, rtl::Variant valor) {
    // Both values are captured by copy because the function is kept in a static list and called
    // much later. For `nome` only the pointer is copied, so it must be a literal or something that
    // lives as long.
    return [nome, valor](db::Query& q) { q.FieldByName(nome).SetValue(valor); };
}

const std::vector<Caso>& Casos() {
    // Built on the first call, so it is ready whenever the test registration asks for its size.
    // The first row has no setup and must pass: it shows that the fixture's order breaks no rule,
    // so each later message comes from its row's own SQL or change. The agent's category message
    // appears twice, once for a missing tie and once for PERMISSAO_EMPRESA.
    static const std::vector<Caso> casos = {
        {"", "", {}},
        {"Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!",
         "UPDATE VELTA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1",
         {}},
        {"Verifique o cadastro de CEP!\nCidade não informada para o CEP do cliente!\nCEP: "
         "02002-000",
         "UPDATE VELTA_FIN.CLIENTE SET CEP = '02002-000'",
         {}},
        {"Verifique o cadastro de cidade!\nCódigo do município no IBGE não informado!\nCidade: 1 "
         "- São Paulo",
         "UPDATE VELTA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL",
         {}},
        {" Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o "
         "cliente ou informe uma região \n na tela de seleção de pedidos.",
         "UPDATE VELTA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL",
         campo("SEQUENCIAL_REGIAO_VENDA", rtl::Variant::Null())},
        {"Região de Venda não permitida para o usuário! ", "", campo("SEQUENCIAL_REGIAO_VENDA", 9)},
        {"Não é possível realizar esta operação com um Cliente Bloqueado!",
         "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE,"
         " DATA, TIPO, TIPO_MOTIVO) VALUES (1, 10, SYSDATE, 'B', 7)",
         {}},
        {"Esse Cliente não é deste Representante!",
         "DELETE FROM VELTA_FIN.CLIENTE_REPRESENTANTE",
         {}},
        {"Não é possível realizar esta operação com uma Tabela Bloqueada!",
         "INSERT INTO VELTA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO,"
         " SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (1, 30, SYSDATE, 'B')",
         {}},
        {"Esta Condição de Pagamento não é autorizada para este Cliente!",
         "DELETE FROM VELTA_FIN.CONDICAO_SITUACAO",
         {}},
        {"Esta Condição de Pagamento não possui parcelas cadastradas !",
         "DELETE FROM VELTA_VEN.PARCELA_CONDICAO",
         {}},
        {"Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
         "UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'",
         {}},
        {"Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de "
         "Pagamento!",
         "DELETE FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES",
         {}},
        {"Este agente não é permitido para a região do cliente!",
         "DELETE FROM VELTA_FIN.REGIAO_REPRESENTANTE",
         {}},
        {"Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
         "DELETE FROM VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
         {}},
        {"Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!",
         "UPDATE VELTA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1",
         {}},
        {"Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
         "UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1",
         {}},
        {"A data de validade SUFRAMA deste cliente venceu dia 01/01/2020!\r\nAtualize o cadastro "
         "do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa.",
         "UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1; UPDATE VELTA_FIN.CLIENTE SET"
         " NUMERO_SUFRAMA = '2000', DATA_VALIDADE_SUFRAMA = TO_DATE('01/01/2020', 'DD/MM/YYYY')",
         {}},
        {"Seção inválida para o cliente informado !",
         "INSERT INTO VELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE)"
         " VALUES (5, 10)",
         campo("ID_SECAO_COMERCIAL", 6)},
        {"É necessário informar a data de entrega!",
         "UPDATE VELTA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3",
         {}},
        {"Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         "UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1",
         {}},
        {"Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         "UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2",
         {}},
        {"Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ", "",
         [](db::Query& q) {
             // Both fields change in one post, as only the pair is refused. The freight tab clears
             // the charge itself for modality 1; this rule holds for a record written without the
             // tab.
             q.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsFloat(1);
             q.FieldByName("COBRAR_FRETE_VENDA").SetAsFloat(1);
         }},
    };
    return casos;
}

// The parameter is an index into Casos and not the row itself, which keeps it a plain number for
// GoogleTest to print.
class HeaderRuleCase : public HeaderRulesTest, public ::testing::WithParamInterface<std::size_t> {};

// Each rule on a fresh copy of the fixture's order: the message, and the
// typed change kept in the dataset but not in the database.
TEST_P(HeaderRuleCase, RefusesWithItsMessageAndWritesNothing) {
    const Caso& c = Casos()[GetParam()];
    // The tests are named by number only, so the trace tells which rule failed.
    SCOPED_TRACE(c.mensagem[0] ? c.mensagem : "(passes)");
    // OBS_CONT serves as a marker. It is stored as 'antes' and typed as 'depois' in each row, so
    // even a row without a change has something to post.
    Pedido(1, "A", 0, "OBS_CONT = 'antes'");
    if (!c.preparo.empty())
        Exec("BEGIN " + c.preparo + "; END;");
    Abre1();
    if (*c.mensagem)
        ui->ExpectMessage(c.mensagem);
    const bool gravou = Grava([&](db::Query& pedido) {
        pedido.FieldByName("OBS_CONT").SetAsString("depois");
        if (c.muda)
            c.muda(pedido);
    });
    // The first character is zero only for an empty message, so a save is expected just for the
    // passing row.
    EXPECT_EQ(gravou, *c.mensagem == 0);
    // Read by SQL, since after a refusal the dataset still holds "depois" and would not show
    // whether anything was written.
    EXPECT_EQ(
        Scalar("SELECT OBS_CONT FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(),
        *c.mensagem ? "antes" : "depois");
}

// The range excludes its end, so the last index is the size less one, and a row added to Casos
// gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Regras, HeaderRuleCase, ::testing::Range<std::size_t>(0, Casos().size()));

TEST_F(HeaderRulesTest, FreightKindFollowsTheModalityAndCardOrdersSkipTheClientBlock) {
    Pedido(1, "A", 0);
    Abre1();
    for (int modalidade : {0, 1, 2, 3, 4, 9}) {
        ASSERT_TRUE(Grava([&](db::Query& q) {
            q.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsFloat(modalidade);
        }));
        // The test writes only the modality, so the stored kind has to come from the rules of the
        // post: 1, 2 and 4 give F; 0, 3 and 9 give C.
        const bool fob = modalidade == 1 || modalidade == 2 || modalidade == 4;
        EXPECT_EQ(Scalar("SELECT TIPO_FRETE FROM VELTA_VEN.PEDIDO").AsString(), fob ? "F" : "C")
            << modalidade;
    }
    // Without the company's SEFAZ query the order is enabled.
    EXPECT_EQ(Scalar("SELECT SITUACAO_SINTEGRA FROM VELTA_VEN.PEDIDO").AsString(), "H");
    // A block of type 'B' like the one that refuses the post in Casos. The species is turned into
    // a card ('CT') next, and the same order must then be saved.
    Exec(
        "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE,"
        " DATA, TIPO) VALUES (1, 10, SYSDATE, 'B')");
    Exec("UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT'");
    // Searched again after the SQL, so the dataset is read with the new data, and located again
    // before Grava edits the current record.
    PesquisaTudo();
    ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_PEDIDO", 1));
    EXPECT_TRUE(Grava());
}

TEST_F(HeaderRulesTest, ANewOrderIsNumberedFromTheCompanySequenceWithItsDefaults) {
    // With this setting on, NUMERO_PEDIDO repeats the sequence number, which is compared below as
    // text without decimals.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_NUMERACAO_PEDIDO = 1");
    Abre();
    PesquisaTudo();
    db::Query& q = lista->MainTable;
    q.Append();
    // Append alone has to fill all this; the order is not posted at any point in this test.
    const double primeiro = q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    EXPECT_GT(primeiro, 0);
    EXPECT_EQ(q.FieldByName("NUMERO_PEDIDO").AsString(), rtl::FormatFloat("0", primeiro));
    EXPECT_EQ(q.FieldByName("SITUACAO").AsString(), "A");
    EXPECT_EQ(q.FieldByName("TIPO_FRETE").AsString(), "C");
    EXPECT_EQ(q.FieldByName("SITUACAO_PED").AsString(), "Incompleto");
    EXPECT_EQ(q.FieldByName("USUARIO_DIGITACAO").AsString(), "TESTE");
    // Int drops the time of day, so only the day is compared.
    EXPECT_EQ(rtl::Int(q.FieldByName("DATA_EMISSAO").AsDateTime()), rtl::Date());
    // The occurrence row is written at once.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     rtl::FormatFloat("0", primeiro)),
              1);
    q.Cancel();

    // A future period issues on its first day; the company's own sequence.
    Exec("CREATE SEQUENCE VELTA_VEN.SQ_PEDIDO_EMPRESA1 START WITH 5000");
    // The name is stored in mixed case although the sequence was created in capitals; it has to be
    // found all the same.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET SQ_PEDIDO = 'Velta_Ven.SQ_Pedido_Empresa1'");
    lista->Data.SetDate(rtl::Date() + 10);
    q.Append();
    // A sequence starting at 5000 gives exactly that on its first use, so the check also shows
    // that Append draws one number: a second draw would give 5001.
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 5000);
    EXPECT_EQ(rtl::Int(q.FieldByName("DATA_EMISSAO").AsDateTime()), rtl::Date() + 10);
    q.Cancel();

    // A name that is not a sequence never reaches the statement.
    for (const char* nome : {"VELTA_VEN.NAO_EXISTE", "DUAL; DROP TABLE X", "SQ_PEDIDO"}) {
        // Three names refused alike: a sequence that does not exist, a text with a statement in
        // it, and a name without its owner. The message repeats each as it is stored.
        Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET SQ_PEDIDO = '") + nome + "'");
        // Caught by hand because the text is compared as well. ADD_FAILURE does not throw, so the
        // Cancel after it still clears the record and the loop goes on.
        try {
            q.Append();
            ADD_FAILURE() << nome;
            q.Cancel();
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Sequence ") + nome + " não existe!");
            // The exception may leave the dataset in insert. It is cancelled only then, so that
            // the next Append starts from Browse.
            if (q.State() != db::DatasetState::Browse)
                q.Cancel();
        }
    }
}

TEST_F(HeaderRulesTest, OldPendingOrdersOfTheUsersAgentRaiseTheAlert) {
    // Gives the user's employee the entity of the agent (2), the link by which the pending orders
    // count as the user's own.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET ID_ENTIDADE = 2");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1,"
        " CANCELAR_AUT_PEDIDOS = 1, DIAS_CANCELAMENTO_PEDIDO = 5");
    // The last argument dates the order two days back. With cancellation after 5 days, 5 - 2
    // leaves the 3 days named in the message.
    Pedido(1, "A", 0, {}, -2);
    Abre();
    PesquisaTudo();
    ui->ExpectMessage(
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para "
        "atualizar as infromações. Não havendo atualizações o pedido será cancelado em 3 dias!");
    // The alert is due on the new order and not on opening or searching the list, so it is
    // expected only just before this line.
    lista->MainTable.Append();
    lista->MainTable.Cancel();
}

TEST_F(HeaderRulesTest, TheDeliveryLimitAndTheReservedNumber) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 0, TIPO_DIAS_MAXIMO_ENTREGA = 'C'");
    Pedido(1, "A", 0);
    // Order 2 holds number 900 of series 1, and the row below records that range, 900 to 900, in
    // its name.
    Pedido(2, "A", 0, "NUMERO_RESERVADO_NOTA = 900, SERIE_RESERVADO_NOTA = '1'");
    Exec(
        "INSERT INTO VELTA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL,"
        " NUMERO_FINAL, MOTIVO, SEQUENCIAL_PEDIDO) VALUES (100, '1', 900, 900,"
        " 'Numeração Reservada para o Pedido 2', 2)");
    Abre1();
    // The rule itself (the detail's panel calls it while the rules run).
    lista->MainTable.Edit();
    // Order 1 now claims the number and series of order 2. The refusal quotes the MOTIVO of the
    // row that holds them, which is how order 2 gets into the message.
    lista->MainTable.FieldByName("NUMERO_RESERVADO_NOTA").SetAsFloat(900);
    lista->MainTable.FieldByName("SERIE_RESERVADO_NOTA").SetAsString("1");
    ui->ExpectMessage(
        "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 2! "
        "Verifique!");
    // Both are required: the message tells the person the reason, and EAbort stops whoever called
    // the rule.
    EXPECT_THROW(lista->geraRegistroNumeroReservado(), rtl::EAbort);
    lista->MainTable.FieldByName("NUMERO_RESERVADO_NOTA").SetAsFloat(901);
    lista->geraRegistroNumeroReservado();
    lista->geraRegistroNumeroReservado();  // its own rows go first
    // Two calls with 901 leave one row. It is counted while the header is still in edit, so the
    // rule writes its row itself and does not wait for the post.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 1"),
              1);
    EXPECT_EQ(Scalar("SELECT MOTIVO FROM VELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 1")
                  .AsString(),
              "Numeração Reservada para o Pedido 1");
    lista->MainTable.Cancel();
}

// ---- SEFAZ ----------------------------------------------------------------------------------

std::string Resposta(const std::string& cStat, const std::string& cSit) {
    // An empty cSit leaves out the whole infCad block, which is the answer for a client that is
    // not registered; otherwise the block carries cSit, "1" or "0" in the cases below.
    std::string blocos;
    if (!cSit.empty())
        blocos = "<infCad><IE>1</IE><CNPJ>11111111000191</CNPJ><UF>SP</UF><cSit>" + cSit +
                 "</cSit><xNome>MERCADO</xNome><ender><xLgr>RUA A</xLgr><cMun>3550308</cMun>"
                 "<xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender></infCad>";
    return "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
           "<verAplic>SP</verAplic><cStat>" +
           cStat + "</cStat><xMotivo>M</xMotivo><UF>SP</UF><CNPJ>11111111000191</CNPJ>" + blocos +
           "</infCons></retConsCad>";
}

TEST_F(HeaderRulesTest, TheClientsSefazSituationLogsAndBlocks) {
    velta::testing::FakeHttpServer server;
    // Points the document service at the port the fake server took, before any query is made.
    ServidorDocumentos(server.Port());
    Abre();
    const char* caminho = "/ManagerAPIWeb/nfe/conscad";
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        const char* situacao;
        int ocorrencias;
        int bloqueios;
    };
    // An answer is logged whatever it says: 111 with cSit 1 gives H, with 0 it gives B and a
    // block, and 259 gives N. An exception text or a status 500 gives N and logs nothing, even
    // though the 500 carries the body of an active client.
    const Caso casos[] = {
        {"ativo", 200, Resposta("111", "1"), "H", 1, 0},
        {"inativo", 200, Resposta("111", "0"), "B", 1, 1},
        {"não cadastrado", 200, Resposta("259", ""), "N", 1, 0},
        {"exceção", 200, "EXCEPTION|Falha", "N", 0, 0},
        {"500", 500, Resposta("111", "1"), "N", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this a row could be answered from the one before it and not by the server. The
        // two deletes after it let the counts be compared as absolute numbers.
        Exec("DELETE FROM VELTA.CACHE_CADASTRO");
        Exec("DELETE FROM VELTA_FIN.OCORRENCIA_CLIENTE");
        Exec("DELETE FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        server.Reply("GET", caminho, c.status, c.corpo, "application/xml");
        EXPECT_EQ(lista->consultaSituacaoSefazCliente(1, 10), c.situacao);
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.OCORRENCIA_CLIENTE"), c.ocorrencias);
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE"), c.bloqueios);
        if (c.ocorrencias) {
            EXPECT_EQ(Scalar("SELECT HISTORICO FROM VELTA_FIN.OCORRENCIA_CLIENTE").AsString(),
                      "Consulta Automática Sefaz");
            // The name joins the formatted CNPJ, the day as ddmmyyyy and ".xml", with nothing
            // between them.
            EXPECT_EQ(Scalar("SELECT NOME_ARQUIVO FROM VELTA_FIN.OCORRENCIA_CLIENTE").AsString(),
                      "11.111.111/0001-91" + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + ".xml");
        }
        if (c.bloqueios) {
            // Type B with reason 7 is the pair that makes the header's post refuse a blocked
            // client in Casos, so an inactive answer also stops that client's orders.
            EXPECT_EQ(Scalar("SELECT MOTIVO || '/' || TIPO || '/' || TIPO_MOTIVO FROM "
                             "VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE")
                          .AsString(),
                      "NEGATIVADO - INATIVO NA SEFAZ/B/7");
        }
    }
    // A person is enabled without a query and leaves no row.
    Exec("UPDATE VELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F'");
    // The count is taken before the call and must be the same after it, which shows that H was
    // given without asking the server.
    const auto pedidos = server.RequestCount();
    EXPECT_EQ(lista->consultaSituacaoSefazCliente(1, 10), "H");
    EXPECT_EQ(server.RequestCount(), pedidos);
    // A closed port gives "N".
    Exec("UPDATE VELTA_FIN.CLIENTE SET TIPO_PESSOA = 'J'");
    // Emptied once more, so that N comes from the failed connection and not from an answer kept
    // earlier.
    Exec("DELETE FROM VELTA.CACHE_CADASTRO");
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '1'");
    EXPECT_EQ(lista->consultaSituacaoSefazCliente(1, 10), "N");
}

}  // namespace
