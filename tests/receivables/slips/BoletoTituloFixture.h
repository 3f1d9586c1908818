#pragma once

// The demo database as the slip dialogs of the receivable titles find it:
// the slip engine's fixture (private temporary folder, desktop opener and
// print queue that only write down their files), the bank-collection peer
// over HTTPS with the library's settings pointing at it, and the title list
// opened on one title, as the title screens open the dialogs.

#include <cstdlib>
#include <memory>
#include <string>

#include "../../boleto/SlipsFixture.h"
#include "peers/bank-collection/BankCollectionPeer.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/net/FakeHttpServer.h"

namespace velta::test {

inline constexpr const char* kVariaveisBoletoTitulo[] = {"HOST_HOMOLOGACAO", "DOWNLOAD_HOMOLOGACAO",
                                                         "HOST_PRODUCAO",    "DOWNLOAD_PRODUCAO",
                                                         "CNPJ_SH",          "TOKEN_SH",
                                                         "CNPJ_CEDENTE",     "CA"};

class BoletoTituloTest : public SlipsTest {
protected:
    void SetUp() override {
        SlipsTest::SetUp();
        peer = std::make_unique<peers::BankCollectionPeer>(
            peers::BankCollectionAccount{"11222333000181", "00112233445566778899aabbccddeeff"},
            pki.ServerOptions(false));
        peer->Start();
        const std::string servico = "127.0.0.1:" + std::to_string(peer->Service().Port());
        const std::string download = "127.0.0.1:" + std::to_string(peer->Download().Port());
        // Both environments on the peer: the demo's slip account is homologated.
        const std::string valores[] = {servico,          download,
                                       servico,          download,
                                       "11222333000181", "00112233445566778899aabbccddeeff",
                                       "99888777000166", pki.ca.certificateFile};
        for (std::size_t i = 0; i < std::size(kVariaveisBoletoTitulo); ++i)
            setenv((std::string("VELTA_PLUGBOLETO_") + kVariaveisBoletoTitulo[i]).c_str(),
                   valores[i].c_str(), 1);
        // The user sees and changes every title of the list.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) SELECT 9901,"
            " 'Teste', 'TESTE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_RH.FUNCIONARIO"
            " WHERE USERNAME = 'TESTE')");
        Exec(
            "UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1, ALTERAR_TITULO = '1'"
            " WHERE USERNAME = 'TESTE'");
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
        lista->Q_Empresa.Open();
    }
    void TearDown() override {
        ui::Free(lista);
        peer.reset();
        for (const char* nome : kVariaveisBoletoTitulo)
            unsetenv((std::string("VELTA_PLUGBOLETO_") + nome).c_str());
        SlipsTest::TearDown();
    }
    // The requests the peer's service got on that path.
    std::vector<peers::RecordedRequest> Pedidos(const std::string& caminho) {
        std::vector<peers::RecordedRequest> lista_;
        for (const auto& r : peer->Service().Requests())
            if (r.path == caminho)
                lista_.push_back(r);
        return lista_;
    }

    testing::HttpTestPki pki;
    std::unique_ptr<peers::BankCollectionPeer> peer;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

}  // namespace velta::test
