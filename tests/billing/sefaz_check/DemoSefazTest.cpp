// The demo company checks its clients' registrations through the fiscal kit:
// on the demo database, with the kit's folder and the company certificate as
// the demo run gives them, the registry query reaches a SEFAZ simulator that
// holds the demo clients, and the inactive one reads as inactive.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "edoc/sefaz/U_SEFAZ.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

// Builds a complete fiscal setup in a temporary folder and runs the registry query for each
// corporate client of a freshly created demo database. The simulator is filled first and put
// behind a started peer, whose address goes into the kit's ini files. VELTA_KIT_DIR then points at
// that folder, and the company's certificate path is stored in the database before the form is
// created. Each result code is compared with the registration the simulator holds, and the
// database is released before the peer stops.
class DemoSefazTest : public test::UiTest {};

// Keeps the ASCII digits and drops everything else, so a CGC compares the same with or without
// punctuation: "07.526.557/0001-00" gives "07526557000100". Text without digits gives an empty
// string.
std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

TEST_F(DemoSefazTest, TheDemoClientsAreCheckedAtTheSefazThroughTheKit) {
    // Declared first, hence destroyed last: the keys, ini files, certificate and database below
    // all live in this folder.
    velta::testing::TempFolder dir;
    velta::testing::TestPki pki(dir.Path());
    pki.ServerPem(dir / "server.pem", dir / "server.key");
    peers::SefazSimulator simulator({std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2});
    // The registrations the demo's simulator holds; the Churrascaria's is
    // inactive.
    for (const peers::Contribuinte& c :
         {peers::Contribuinte{"60701190000104", "SP", "110042490114", "SUPERMERCADO BOM PRECO LTDA",
                              "1", "SAO PAULO"},
          peers::Contribuinte{"33000167000101", "MG", "0623079040081", "ACOUGUE CENTRAL ME", "1",
                              "BELO HORIZONTE"},
          peers::Contribuinte{"00000000000191", "GO", "101234567",
                              "DISTRIBUIDORA CARNES DO CERRADO SA", "1", "GOIANIA"},
          peers::Contribuinte{"07526557000100", "MT", "131234567", "CHURRASCARIA PANTANAL LTDA",
                              "0", "CUIABA"}})
        simulator.AddContribuinte(c);
    peers::SefazPeer peer(simulator,
                          peers::PeerOptions{dir / "server.pem", dir / "server.key", pki.CaPem()});
    peer.Start();
    velta::testing::WriteFileText(
        dir / "servidores.ini",
        peers::ServersFile(peer.BaseUrl(), {"SP", "MG", "GO", "MT", "SVC-AN", "SVC-RS", "AN"}));
    // ArquivoServidores names the file just written by its bare name, so both must stay in the
    // same folder. The CA given here is the one handed to the peer together with its server
    // certificate.
    velta::testing::WriteFileText(dir / "nfeConfig.ini",
                                  "[NFe]\nAmbiente=2\nArquivoServidores=servidores.ini\n"
                                  "CertificadosConfiaveis=" +
                                      pki.CaPem() + "\nTempoLimite=5\n");
    const std::string certificado =
        pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "pfx-senha");
    // The variable belongs to the whole process, so it is removed again at the end of the test;
    // the final 1 replaces a value already set.
    setenv("VELTA_KIT_DIR", dir.Path().c_str(), 1);

    const std::string caminho = dir / "demo.db";
    database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        db::Database base("Data_Base");
        base.Params().Add("SERVER NAME=" + caminho);
        base.Open();
        base.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        // What the demo run writes: the certificate of the company.
        base.ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '" + certificado +
                     "', SENHA_CERTIFICADO = 'pfx-senha' WHERE CODIGO_EMPRESA = 1");

        auto* sefaz = ui::Create<TF_SEFAZ>(&ui::App());
        db::Statement s = base.Prepare(
            "SELECT CGC, UF FROM VELTA_FIN.CLIENTE WHERE TIPO_PESSOA = 'J' AND CGC IS NOT NULL "
            "ORDER BY CODIGO_CLIENTE");
        s.Bind(db::Params());
        std::string resultados;
        while (s.Step()) {
            const std::string cgc = s.Value(0).AsString();
            const int r = sefaz->ConsultaCNPJ(1, cgc, s.Value(1).AsString());
            resultados += Digitos(cgc) + "=" + std::to_string(r) + " ";
            // Expects 1 for the inactive registration and 0 for the others; a failure prints the
            // reason the query left in XMLCadastro.
            EXPECT_EQ(r, Digitos(cgc) == "07526557000100" ? 1 : 0)
                << cgc << ": " << sefaz->XMLCadastro.MotivoRetorno;
        }
        s.Reset();
        // A loop over no rows would pass unnoticed. This demands that the inactive client was
        // really read and answered with 1.
        EXPECT_NE(resultados.find("07526557000100=1"), std::string::npos) << resultados;
        ui::Free(sefaz);
    }
    unsetenv("VELTA_KIT_DIR");
    peer.Stop();
}

}  // namespace
