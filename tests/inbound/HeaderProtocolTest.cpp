// The payment protocol of closed demo invoice 50002: one form per payable
// title in due-date order, three to a page with the cut line under the
// first two, the payee's seller and bank only where the payee has them, the
// advance left out (golden pages); an invoice without titles warns.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "InboundFixture.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"

using namespace velta;
using namespace velta::test;

namespace {

std::string PaginasDoProtocolo(const report::Document& d) {
    std::string texto;
    for (int i = 0; i < d.PageCount(); ++i) {
        texto += "--- página " + std::to_string(i + 1) + "\n";
        for (const std::string& t : d.Texts(i))
            texto += t + "\n";
    }
    return texto;
}

void ComparaProtocolo(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(VELTA_INBOUND_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

class ProtocolTest : public InboundTest {};

TEST_F(ProtocolTest, OneFormPerTitleThreeAPage) {
    std::string paginas;
    AbreNota(50002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Preview", [&paginas](ui::Form& f) {
            auto& preview = dynamic_cast<TF_Preview&>(f);
            preview.ppViewer1.GeneratePages();
            paginas = PaginasDoProtocolo(preview.ppViewer1.Pages());
            f.SetModalResult(ui::mrCancel);
        });
        Click(d.btnProtocolo);
    });
    ComparaProtocolo("protocolo_pagamento.txt", paginas);
    EXPECT_NE(paginas.find("--- página 2"), std::string::npos);
    EXPECT_EQ(paginas.find("--- página 3"), std::string::npos);
    EXPECT_EQ(paginas.find("Adiantamento"), std::string::npos);
}

TEST_F(ProtocolTest, AnInvoiceWithoutTitlesHasNoProtocol) {
    Exec("UPDATE VELTA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 50002");
    AbreNota(50002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage("Não existe Protocolo a ser impresso!");
        Click(d.btnProtocolo);
    });
}

}  // namespace
