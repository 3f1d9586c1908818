// velta-document-server as a program: its accounts file (relative paths,
// the certificate's password in a file of its own), its store file, the
// ready file, and its usage errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "edoc/factory/ManagerEdoc.h"
#include "peers/document-server/Accounts.h"
#include "support/fiscal/TestPki.h"
#include "support/net/PeerProcess.h"

namespace vt = velta::testing;

// The server runs inside its own block so that it has ended before the store file is looked for.
// The two runs after it are meant to fail at start, and are told apart by their exit codes.
TEST(DocumentServerProgram, ServesTheAccountsOfItsFileAndRefusesAMissingOne) {
    vt::TempFolder dir;
    vt::TestPki pki(dir.Path());
    const std::string pfx = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "cert");
    std::filesystem::rename(pfx, dir / "empresa.pfx");
    // The line end is not part of the password: the file holds "cert" and a newline, while the
    // certificate was made with "cert" alone.
    vt::WriteFileText(dir / "senha-certificado", "cert\n");
    // The accounts file keeps a hash, and the client below logs in with the clear text. The
    // password contains "&", ";" and "=", characters that separate fields in cookies and query
    // strings, so a missing escape on the way would break the login.
    vt::WriteFileText(dir / "contas.ini",
                      "[demo]\ncnpj=11222333000181\ngrupo=DEMO\nusuario=velta\nsenha=" +
                          velta::peers::docserver::HashPassword("p&q;r=s", 1000) +
                          "\ndelimitador=|\nuf=SP\ncertificado=empresa.pfx\n"
                          "senha_certificado_arquivo=senha-certificado\n");
    {
        vt::PeerProcess server(VELTA_DOCUMENT_SERVER,
                               {"--accounts", dir / "contas.ini", "--store", dir / "store.db"},
                               dir / "ready");
        const std::string address = server.Address();
        TParametrosManager p;
        p.host = address.substr(0, address.find(':'));
        p.porta = address.substr(address.find(':') + 1);
        p.grupo = "DEMO";
        p.usuario = "velta";
        p.senha = "p&q;r=s";
        p.delimitador = "|";
        p.cnpj = "11222333000181";
        TManagerEdoc manager;
        manager.configurar(p);
        // The parameters are written into the operation's name. The whole answer must be one date
        // and time, with nothing before or after it.
        const std::string data =
            manager.get("nfe", "modo?GETVENCIMENTOCERTIFICADO&Grupo=DEMO&CNPJ=11222333000181");
        EXPECT_TRUE(std::regex_match(data, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
            << data;
        // Without the kit's servers file SEFAZ cannot be reached: the status
        // still answers, saying so.
        const auto status = lerStatusManager(manager.get("nfe", "status"), 13);
        EXPECT_EQ(status.ModoAtual, "Normal");
        EXPECT_NE(status.Normal.find("Sem resposta"), std::string::npos) << status.Normal;
        EXPECT_EQ(server.Stop(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "store.db"));
    std::string output;
    // A missing option ends with exit code 2; an accounts file that is read but refused, as below
    // with a clear password, ends with 1.
    EXPECT_EQ(vt::RunProgram(VELTA_DOCUMENT_SERVER, {"--store", dir / "x.db"}, &output), 2);
    EXPECT_NE(output.find("--accounts is missing"), std::string::npos) << output;
    vt::WriteFileText(dir / "sem-hash.ini", "[x]\ncnpj=1\ngrupo=g\nusuario=u\nsenha=clara\n");
    EXPECT_EQ(
        vt::RunProgram(VELTA_DOCUMENT_SERVER,
                       {"--accounts", dir / "sem-hash.ini", "--store", dir / "y.db"}, &output),
        1);
    EXPECT_NE(output.find("no password hash"), std::string::npos) << output;
}
