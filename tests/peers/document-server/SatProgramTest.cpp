// velta-document-server --sat: the program in front of a point of sale's
// SAT issues a CF-e from its TX2 (06000), finds it by its integration id and
// cancels it (07000); without the switch the same operation is the NFC-e's.

#include <gtest/gtest.h>

#include "edoc/factory/ManagerEdoc.h"
#include "peers/document-server/Accounts.h"
#include "support/fiscal/TestPki.h"
#include "support/net/PeerProcess.h"

namespace vt = velta::testing;

namespace {

// The integration id 52511 is the one the query filters by after the sending, so the two must
// change together.
const char* const kCupomSat =
    "Formato=tx2\r\nIdIntegracao=52511\r\nINCLUIR\r\nCNPJ_C02=11222333000181\r\n"
    "INCLUIRITEM\r\ncProd_I02=52501\r\nSALVARITEM\r\nINCLUIRPARTE=PAGAMENTO\r\ncMP_WA03=01\r\n"
    "vMP_WA04=10.00\r\nSALVARPARTE=PAGAMENTO\r\nSALVAR\r\n";

// The server's client for the account "SAT" of the program at `address`.
void Configurar(TManagerEdoc& manager, const std::string& address) {
    TParametrosManager p;
    p.host = address.substr(0, address.find(':'));
    p.porta = address.substr(address.find(':') + 1);
    p.grupo = "SAT";
    p.usuario = "pdv";
    // The password contains ";", which is also this account's delimiter, and "&", so both must
    // survive the login unchanged.
    p.senha = "s;a&t";
    p.delimitador = ";";
    p.cnpj = "11222333000181";
    manager.configurar(p);
}

}  // namespace

TEST(DocumentServerProgram, TheSatSwitchMakesTheNfceOperationsTheSats) {
    vt::TempFolder dir;
    // One accounts file serves both runs, while each has its own store and ready file. The second
    // run therefore finds neither the first one's documents nor its ready signal.
    vt::WriteFileText(dir / "contas.ini",
                      "[sat]\ncnpj=11222333000181\ngrupo=SAT\nusuario=pdv\nsenha=" +
                          velta::peers::docserver::HashPassword("s;a&t", 1000) +
                          "\ndelimitador=;\nuf=SP\n");
    for (const bool sat : {true, false}) {
        std::vector<std::string> args = {"--accounts", dir / "contas.ini", "--store",
                                         dir / (sat ? "sat.db" : "nfce.db")};
        if (sat)
            args.push_back("--sat");
        vt::PeerProcess server(VELTA_DOCUMENT_SERVER, args, dir / (sat ? "ready-sat" : "ready"));
        TManagerEdoc manager;
        Configurar(manager, server.Address());
        const std::string envio = manager.postTexto("nfce", "envia", kCupomSat);
        if (!sat) {
            // Without the switch only the absence of the SAT code is checked, not whether the
            // NFC-e was accepted.
            EXPECT_EQ(envio.find(";06000;"), std::string::npos) << envio;
            EXPECT_EQ(server.Stop(), 0);
            continue;
        }
        // The delimiter set in Configurar splits the answer: field 1 is the access key and field 2
        // the code. The check on the code is fatal because the key feeds the query and the
        // cancellation.
        const auto campos = manager.campos(envio, 4);
        ASSERT_EQ(campos[2], "06000") << envio;
        const std::string chave = campos[1];
        EXPECT_EQ(chave.size(), 44u);
        // The query has to come before the cancellation, since it expects the document still at
        // 06000. The rfind with position 0 requires the line to begin with the key.
        const std::string consulta = manager.get(
            "nfce", "consultaoffline", {{"consulta", "sat"}, {"filtro", "idintegracao=52511"}});
        EXPECT_EQ(consulta.rfind(chave + ";CFe;06000;", 0), 0u) << consulta;
        const std::string cancela = manager.postTexto("nfce", "cancela", "chavenota=" + chave);
        EXPECT_EQ(manager.campos(cancela, 2)[1], "07000") << cancela;
        EXPECT_EQ(server.Stop(), 0);
    }
}
