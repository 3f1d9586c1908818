// The recipient's manifest from the tab "Importação XML": at most 50 keys,
// the XML store configured (its password never shown), each event sent to
// the SEFAZ simulator through the fiscal kit; 135 and 573 record the event
// with SEFAZ's whole answer and a green line, a rejection is red, records
// nothing and the next key is still sent; a CT-e's disagreement is 610110,
// recorded "X"; the history dialog lists a key's events newest first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RecebidosSefazFixture.h"
#include "inbound/xml_import/U_HistoricoManifesto.h"
#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kMdePendente = "35261261585865000151550010000052011300052017";
const std::string kMdeManifestado = "35261261585865000151550010000052021300052022";
const std::string kMdeConfirmado = "35261261585865000151550010000052031300052038";
const std::string kMdeDesconhecido = "35261261585865000151550010000052041300052043";
const std::string kMdeCte = "35261244555666000181570010000555011000555015";

class ManifestoRecebidosTest : public RecebidosSefazTest {
protected:
    // The manifest dialog: the event chosen (when enabled), the text, Envia.
    void Envia(const std::string& evento, const std::string& justificativa = {},
               bool travado = false) {
        ui->ExpectModal("TF_Notas_Destinadas_Mde", [=](ui::Form& f) {
            auto& d = dynamic_cast<TF_Notas_Destinadas_Mde&>(f);
            EXPECT_EQ(d.ComboBox1.Enabled(), !travado);
            if (!travado)
                d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf(evento));
            EXPECT_EQ(d.ComboBox1.Text(), evento);
            d.Memo2.SetText(justificativa);
            Click(d.SpeedButton2);
        });
    }
    std::string Eventos(const std::string& chave) {
        db::Statement s = base_.Db().Prepare(
            "SELECT EVENTO FROM VELTA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + chave +
            "' ORDER BY ID_HISTORICO_MANIFESTO");
        s.Bind(db::Params());
        std::string eventos;
        while (s.Step())
            eventos += (eventos.empty() ? "" : ",") + std::string(s.TextOf(0));
        return eventos;
    }
};

TEST_F(ManifestoRecebidosTest,
       AcceptedEventsAreRecordedWithTheAnswerAndARefusalDoesNotStopTheRest) {
    sim.ScriptManifestCode(kMdePendente, "135", "Evento registrado e vinculado a NF-e");
    sim.ScriptManifestCode(kMdeManifestado, "573", "Rejeicao: Duplicidade de evento");
    sim.ScriptManifestCode(kMdeDesconhecido, "650", "Rejeicao: Evento para NF-e cancelada");
    TF_Nota_Entrada_Novo& l = Aba();
    for (const std::string& k : {kMdePendente, kMdeManifestado, kMdeDesconhecido})
        Marca(l, k);
    Envia("Confirmação da Operação", "não vai");
    Click(l.b_mde);
    EXPECT_EQ(
        Linhas(l, ui::clGreen),
        (std::vector<std::string>{
            "Manifesto da Chave " + kMdeManifestado + " - Rejeicao: Duplicidade de evento!",
            "Manifesto da Chave " + kMdePendente + " - Evento registrado e vinculado a NF-e!"}));
    EXPECT_EQ(Linhas(l, ui::clRed),
              std::vector<std::string>{"Manifesto da Chave " + kMdeDesconhecido +
                                       " - Rejeicao: Evento para NF-e cancelada!"});
    EXPECT_EQ(Eventos(kMdePendente), "1");
    EXPECT_EQ(Eventos(kMdeManifestado), "2,1");
    EXPECT_EQ(Eventos(kMdeDesconhecido), "3");
    EXPECT_NE(Scalar("SELECT WEBSERVICE_RETORNO FROM VELTA_NFE.HISTORICO_MANIFESTO WHERE "
                     "CHAVE_ACESSO = '" +
                     kMdePendente + "'")
                  .AsString()
                  .find("<cStat>135</cStat>"),
              std::string::npos);
    // Confirmation sends no justification; three events reached SEFAZ.
    int eventos = 0;
    for (const auto& r : sim.Requests())
        if (r.service == "NFeRecepcaoEvento4") {
            ++eventos;
            EXPECT_EQ(r.body.find("xJust"), std::string::npos);
            EXPECT_NE(r.body.find("<tpEvento>210200</tpEvento>"), std::string::npos);
        }
    EXPECT_EQ(eventos, 3);
    for (const ui::RichLine& r : l.redtResultado.RichLines())
        EXPECT_EQ(r.Text.find("segredo-do-acervo"), std::string::npos);
}

TEST_F(ManifestoRecebidosTest, TheKeysAndTheStoreAreCheckedBeforeTheDialogOpens) {
    TF_Nota_Entrada_Novo& l = Aba();
    // Fifty-one keys ticked.
    for (int i = 0; i < 51; ++i)
        Exec(
            "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CODIGO_EMPRESA, CHAVE, DHEMI, "
            "TIPO_CONSULTA, SITUACAO_NFE, IGNORAR_IMPORTACAO) VALUES (1, '3526126158586500015155"
            "0010000" +
            std::to_string(70000 + i) + "1300070000', TRUNC(SYSDATE), 'NFE', 'AUTORIZADA', 0)");
    Click(l.btnLocaliza);
    Click(l.b_SelecionarTodos);
    Exec("UPDATE VELTA_FIS.MDE_CONSULTARETORNO SET TIPO_CONSULTA = 'NFE'");
    ASSERT_GT(l.QuantidadeSelecionada(), 50);
    Click(l.b_mde);
    EXPECT_EQ(Linhas(l, ui::clRed),
              std::vector<std::string>{"Selecione no mímino 1 chave e no máximo 50 chaves."});

    // The store not configured: its red lines, then the error; no dialog.
    Exec(
        "UPDATE VELTA_NFE.PARAMETROS SET XML_HOST = NULL, XML_PORTA = NULL WHERE "
        "CODIGO_EMPRESA = 1");
    ui->ExpectMessage("Atenção! Host não configurado para CNPJ 11222333000181");
    try {
        l.b_mdeClick(&l.b_mde);
    } catch (const std::exception& e) {
        ui::App().ShowException(e);
    }
    EXPECT_EQ(Linhas(l, ui::clRed),
              (std::vector<std::string>{"Selecione no mímino 1 chave e no máximo 50 chaves.",
                                        "Atenção! Host não configurado!",
                                        "Atenção! Porta não configurada!"}));
}

TEST_F(ManifestoRecebidosTest, ACTeDisagreementIsEvent610110RecordedX) {
    sim.ScriptSyncAuthorised(kMdeCte, "135260000055501");
    TF_Nota_Entrada_Novo& l = Aba();
    Marca(l, kMdeCte);
    Envia("Desacordo", "Servico prestado em desacordo com o contratado", true);
    Click(l.b_mde);
    EXPECT_EQ(Linhas(l, ui::clGreen),
              std::vector<std::string>{"Manifesto da Chave " + kMdeCte +
                                       " - Evento registrado e vinculado a CT-e!"});
    EXPECT_EQ(Eventos(kMdeCte), "X");
    EXPECT_NE(sim.Requests().back().body.find("<tpEvento>610110</tpEvento>"), std::string::npos);
    // Now disagreed: the dialog is locked on its cancellation (610111, "CX").
    Click(l.btnLocaliza);
    Marca(l, kMdeCte);
    Envia("Cancelamento Desacordo", "", true);
    Click(l.b_mde);
    EXPECT_EQ(Eventos(kMdeCte), "X,CX");
    EXPECT_NE(sim.Requests().back().body.find("<tpEvento>610111</tpEvento>"), std::string::npos);
}

// The list keeps its NF-e component between calls, but a certificate
// changed in the company's parameters is the one the next call shows.
TEST_F(ManifestoRecebidosTest, TheNextManifestShowsTheCertificateTheParametersNowName) {
    sim.ScriptManifestCode(kMdePendente, "135", "Evento registrado e vinculado a NF-e");
    sim.ScriptManifestCode(kMdeDesconhecido, "135", "Evento registrado e vinculado a NF-e");
    TF_Nota_Entrada_Novo& l = Aba();
    Marca(l, kMdePendente);
    Envia("Conhecimento da Operação");
    Click(l.b_mde);
    Exec("UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '" +
         pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO FILIAL", "11222333000181", "q") +
         "', SENHA_CERTIFICADO = 'q' WHERE CODIGO_EMPRESA = 1");
    Click(l.btnLocaliza);
    Marca(l, kMdeDesconhecido);
    Envia("Conhecimento da Operação");
    Click(l.b_mde);
    EXPECT_EQ(Eventos(kMdePendente), "2");
    EXPECT_EQ(Eventos(kMdeDesconhecido), "3,2");
    std::vector<std::string> certificados;
    for (const peers::RecordedRequest& r : peer->Http().Requests())
        certificados.push_back(r.clientCertificate);
    ASSERT_EQ(certificados.size(), 2u);
    EXPECT_NE(certificados[0].find("DEMONSTRACAO LTDA"), std::string::npos) << certificados[0];
    EXPECT_NE(certificados[1].find("DEMONSTRACAO FILIAL"), std::string::npos) << certificados[1];
}

TEST_F(ManifestoRecebidosTest, TheHistoryListsAKeysEventsNewestFirst) {
    TF_Nota_Entrada_Novo& l = Aba();
    ui->ExpectModal("TF_HistoricoManifesto", [](ui::Form& f) {
        auto& h = dynamic_cast<TF_HistoricoManifesto&>(f);
        EXPECT_FALSE(h.B_Grava.Visible());
        std::vector<std::string> eventos;
        for (int r = 0; r < h.view_Historico.RecordCount(); ++r)
            eventos.push_back(h.view_Historico.DisplayText(
                r, *h.view_Historico.ColumnByFieldName("DESCR_EVENTO")));
        EXPECT_EQ(eventos,
                  (std::vector<std::string>{"Confirmação da Operação", "Ciência da Operação"}));
        f.Close();
    });
    ASSERT_TRUE(l.Q_ImportaXML.Locate("chave", rtl::Variant(kMdeConfirmado)));
    l.view_ImportacaoXml.ClickCellButton(l.view_ImportacaoXml.FocusedRowIndex(),
                                         *l.ColunaImportacaoXml("MdeDescricao"));
}

}  // namespace
