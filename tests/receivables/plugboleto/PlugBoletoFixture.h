/*
 * Runs a bank-collection server on the local machine and a database with two titles, so that the
 * library's HTTPS calls and its stored results can be checked together. The constructor starts the
 * server, publishes its address through environment variables, inserts the rows and opens
 * `titulos`. A test changes rows through `base`, calls Reabre so that the open query sees them,
 * passes the queries to the library, and then reads back the requests with Pedidos and the tables
 * with Coluna. The destructor takes the variables away again.
 */
#pragma once

// The bank-collection peer over HTTPS (the test CA), the library's settings
// pointing at it, and two open titles of a "PM" account with the columns of
// the registration map.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "peers/bank-collection/BankCollectionPeer.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

// The peer's account and the library's settings both take these two values; if the tokens differ,
// the peer refuses the requests.
inline constexpr const char* kCnpjSh = "11222333000181";
inline constexpr const char* kTokenSh = "0123456789abcdef0123456789abcdef";

class PlugBoletoTest : public UiTest {
protected:
    PlugBoletoTest()
        : peer(peers::BankCollectionAccount{kCnpjSh, kTokenSh}, pki.ServerOptions(false)) {
        // Started before the settings are written, because they carry its ports.
        peer.Start();
        Config("HOST_HOMOLOGACAO", "127.0.0.1:" + std::to_string(peer.Service().Port()));
        Config("DOWNLOAD_HOMOLOGACAO", "127.0.0.1:" + std::to_string(peer.Download().Port()));
        // Names under .invalid never resolve, so a call that picks production by mistake cannot
        // reach a real host.
        Config("HOST_PRODUCAO", "producao.invalid");
        Config("DOWNLOAD_PRODUCAO", "producao.invalid");
        Config("CNPJ_SH", kCnpjSh);
        Config("TOKEN_SH", kTokenSh);
        Config("CNPJ_CEDENTE", "99888777000166");
        Config("CA", pki.ca.certificateFile);
        Config("TENTATIVAS_PDF", "5");
        // Only title 1 is tied to an order (77, number 4321); title 2 has none. Both share account
        // 501, of type PM.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, OBSERVACAO_BOLETO) VALUES (1,"
                 " 'Banco Um', 'Não receber após o vencimento. Pedido <numero pedido>.')",
                 "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (77, "
                 "4321)",
                 "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                 " SEQUENCIAL_PEDIDO) VALUES (1, 77)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, TIPO_REMESSA) VALUES (501, 1, '12345', 'PM')",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                 " NUMERO_TITULO, NUMERO_TITULO_BANCO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO) VALUES (1, 1, '1001/1', '0000101',"
                 " 1234.56, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2027', "
                 "'DD/MM/YYYY'), 501, 1)",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                 " NUMERO_TITULO, NUMERO_TITULO_BANCO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO) VALUES (2, 1, '1002/1', '0000102',"
                 " 80, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('15/02/2027', 'DD/MM/YYYY'), "
                 "501, 1)",
             })
            base.Db().ExecSQL(sql);
        // The client's name mixes accents with the euro sign, which take one byte each in
        // Windows-1252 but two or three in UTF-8. The sort matters too: title 1 goes first, and
        // the tests count on it for pb1, pb2 and the scripted answers.
        titulos.SQL().SetText(
            "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.ID_INTEGRACAO_PLUGBOLETO,\n"
            "       TR.NUMERO_TITULO_BANCO, TR.NUMERO_TITULO, TR.VALOR, TR.DATA_EMISSAO,\n"
            "       TR.DATA_VENCIMENTO, TR.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,\n"
            "       CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, '001' CODIGO_BANCO,\n"
            "       'Ação Çarnes Ávila €' NOME_CLIENTE, 'Brasil' SacadoEnderecoPais,\n"
            "       'true' hibrido, 0 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, 0 DIAS_PROTESTO,\n"
            "       0 TIPO_IMPRESSAO_PLUGBOLETO\n"
            "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
            "  JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
            "    ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
            " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
        observacao.SQL().SetText(
            "SELECT OBSERVACAO_BOLETO FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = 1");
        titulos.Open();
    }
    // setenv acts on the whole process, so each name set in the constructor is removed here; a new
    // setting must be added to both.
    ~PlugBoletoTest() override {
        for (const char* nome :
             {"HOST_HOMOLOGACAO", "DOWNLOAD_HOMOLOGACAO", "HOST_PRODUCAO", "DOWNLOAD_PRODUCAO",
              "CNPJ_SH", "TOKEN_SH", "CNPJ_CEDENTE", "CA", "TENTATIVAS_PDF"})
            unsetenv((std::string("VELTA_PLUGBOLETO_") + nome).c_str());
    }

    // Overwrites an earlier value, so a test can change a setting after the constructor has run.
    static void Config(const std::string& nome, const std::string& valor) {
        setenv(("VELTA_PLUGBOLETO_" + nome).c_str(), valor.c_str(), 1);
    }
    // Returns the first column only, in query order; tests that need several columns join them in
    // the SQL.
    std::vector<std::string> Coluna(const std::string& sql) {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        std::vector<std::string> valores;
        for (; !q.Eof(); q.Next())
            valores.push_back(q.Fields(0).AsString());
        return valores;
    }
    // Looks at the service side only; requests to the download side are not listed.
    std::vector<peers::RecordedRequest> Pedidos(const std::string& caminho) {
        std::vector<peers::RecordedRequest> lista;
        for (const auto& r : peer.Service().Requests())
            if (r.path == caminho)
                lista.push_back(r);
        return lista;
    }
    void Reabre() {
        titulos.Close();
        titulos.Open();
    }

    // Order matters: peer is built from pki, and the queries come last so that they are destroyed
    // before the database.
    velta::testing::TestDatabase base;
    testing::HttpTestPki pki;
    peers::BankCollectionPeer peer;
    db::Query titulos;
    db::Query observacao;
};

}  // namespace velta::test
