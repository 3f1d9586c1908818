// velta-insurer-peer as a program over HTTPS, called by the endorsement
// routine: the insurer's certificate is checked against the configured CA,
// the credentials are checked, what arrives is kept in the folder, and the
// program refuses to start without its password.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "edoc/kit/cte/U_AverbacaoSeguro.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/net/PeerProcess.h"

namespace vt = velta::testing;

namespace {

struct Ambiente {
    Ambiente(const char* nome, const std::string& valor) : nome(nome) {
        setenv(nome, valor.c_str(), 1);
    }
    ~Ambiente() { unsetenv(nome); }
    const char* nome;
};

}  // namespace

TEST(InsurerProgram, EndorsesOverCheckedHttpsAndKeepsWhatArrives) {
    vt::TempFolder dir;
    vt::TestPki pki(dir.Path());
    pki.ServerPem(dir / "servidor.pem", dir / "servidor.key");
    std::filesystem::create_directories(dir / "recebidos");
    Ambiente senhaPeer("VELTA_INSURER_PASSWORD", "s3nha-do-peer");
    Ambiente conf("VELTA_CONF", dir / "velta.conf");
    vt::PeerProcess peer(VELTA_INSURER_PEER,
                         {"--user", "frigo", "--codatm", "ATM1", "--folder", dir / "recebidos",
                          "--certificate", dir / "servidor.pem", "--key", dir / "servidor.key"},
                         dir / "ready");
    Ambiente url("VELTA_AVERBACAO_URL", "https://" + peer.Address() + "/ATMWebSvr");

    vt::TestDatabase banco;
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, "
        "USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE) VALUES (1, 'SEGURADORA', 1, 'ATM1', 'frigo', "
        "'s3nha-do-peer')");
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.CTE (ID_CTE, TIPO_CTE, SITUACAO, ARQUIVO_CTE) VALUES (1, 0, 'A', "
        "'<cteProc/>')");
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
        "ID_SEGURADORA) VALUES (1, 1, 4, 1)");

    // Without the insurer's CA the certificate is refused.
    EXPECT_THROW(AverbaCTe(0, 1), std::exception);
    Ambiente ca("VELTA_AVERBACAO_CA", pki.CaPem());
    // Through: the (not valid) CT-e is refused by the insurer's schema check.
    TXMLAverbacao r = AverbaCTe(0, 1);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trErroAverbacao);
    EXPECT_EQ(r.CodigoErro, "920") << r.XML;
    int guardados = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir / "recebidos")) {
        EXPECT_EQ(vt::ReadFileText(f.path().string()), "<cteProc/>");
        ++guardados;
    }
    EXPECT_EQ(guardados, 1);
    {
        // The setting's password wins over the insurer's row.
        Ambiente outra("VELTA_AVERBACAO_SENHA_1", "outra");
        r = AverbaCTe(0, 1);
        EXPECT_EQ(r.CodigoErro, "910");
    }
    // Not endorsable: nothing is sent.
    banco.Db().ExecSQL("UPDATE VELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C'");
    EXPECT_EQ(AverbaCTe(1, 1).tipoRetorno, TTipoRetorno::trNaoPossuiSeguradora);
    banco.Db().ExecSQL("UPDATE VELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'A'");
    banco.Db().ExecSQL("UPDATE VELTA_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 0");
    EXPECT_EQ(AverbaCTe(1, 1).tipoRetorno, TTipoRetorno::trNaoUtilizaWebService);
}

TEST(InsurerProgram, RefusesToStartWithoutItsPassword) {
    unsetenv("VELTA_INSURER_PASSWORD");
    std::string saida;
    EXPECT_EQ(vt::RunProgram(VELTA_INSURER_PEER, {"--user", "u", "--codatm", "c"}, &saida), 2);
    EXPECT_NE(saida.find("VELTA_INSURER_PASSWORD"), std::string::npos) << saida;
}
