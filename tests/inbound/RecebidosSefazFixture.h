#pragma once

// The received-document tab on the demo data with the fiscal kit pointed at
// a SEFAZ simulator on 127.0.0.1 (its own CA, the company's certificate, the
// kit's NF-e and CT-e settings) and the company's XML store configured.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "InboundFixture.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {

class RecebidosSefazTest : public InboundTest {
protected:
    RecebidosSefazTest()
        : pki(pasta.Path()), sim({std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}) {
        pki.ServerPem(pasta / "server.pem", pasta / "server.key");
        peer = std::make_unique<peers::SefazPeer>(
            sim, peers::PeerOptions{pasta / "server.pem", pasta / "server.key", pki.CaPem()});
        peer->Start();
        velta::testing::WriteFileText(pasta / "servidores.ini",
                                      peers::ServersFile(peer->BaseUrl(), {"SP", "RS", "AN"}));
        for (const char* secao : {"NFe", "CTe"})
            velta::testing::WriteFileText(
                pasta / (std::string(secao) == "NFe" ? "nfeConfig.ini" : "cteConfig.ini"),
                std::string("[") + secao +
                    "]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                    pki.CaPem() + "\nTempoLimite=2\n");
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        Exec("UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '" +
             pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "p") +
             "', SENHA_CERTIFICADO = 'p', XML_HOST = '127.0.0.1', XML_PORTA = '9', "
             "XML_SENHA = 'segredo-do-acervo', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
    }
    ~RecebidosSefazTest() override {
        unsetenv("VELTA_KIT_DIR");
        peer->Stop();
    }
    // The list on its tab "Importação XML".
    TF_Nota_Entrada_Novo& Aba() {
        TF_Nota_Entrada_Novo& l = Lista();
        l.pgPrincipal.ClickTab(&l.tsImportacaoXML);
        return l;
    }
    void Marca(TF_Nota_Entrada_Novo& l, const std::string& chave) {
        ui::GridTableView& v = l.view_ImportacaoXml;
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.DisplayText(r, *l.ColunaImportacaoXml("chave")) == chave) {
                l.view_ImportacaoXml.ClickCell(v.RowIndexOfRecord(r),
                                               *l.ColunaImportacaoXml("check"));
                return;
            }
        ADD_FAILURE() << chave << " not listed";
    }
    // The result panel's lines of one colour.
    std::vector<std::string> Linhas(TF_Nota_Entrada_Novo& l, ui::Color cor) {
        std::vector<std::string> v;
        for (const ui::RichLine& r : l.redtResultado.RichLines())
            if (r.Attributes.TextColor == cor)
                v.push_back(r.Text);
        return v;
    }

    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki;
    peers::SefazSimulator sim;
    std::unique_ptr<peers::SefazPeer> peer;
};

}  // namespace velta::test
