// Closing an inbound NF-e or CT-e that the company checks at SEFAZ
// (valida_situacao_ne_fechamento 1): the fiscal kit consults the document at
// the SEFAZ simulator on 127.0.0.1; a cancelled or denied document is
// refused (a cancelled one marks its received-document row), a consult that
// fails is refused as not consulted, an unknown key goes on; an NF-e listed
// among the received documents gets the company's confirmation event
// (210200 at the national environment) once, recorded in the manifest
// history; a refused event keeps the invoice open. A CT-e is consulted,
// never manifested.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "InboundFixture.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "support/fiscal/FornecedorDeTeste.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

// Has to be the same number as the punctuated CGC set for company 1 in the fixture; it also goes
// into the company's certificate and is looked for in the event that is sent.
const std::string kEmpresaSefazCnpj = "11222333000181";
// The demo supplier of invoice 42003.
const std::string kEmitenteCnpj = "61585865000151";

std::string EsquemasDoFechamento() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// A key of the demo supplier issued this month (model, number).
std::string ChaveDoMes(const std::string& aamm, const std::string& modelo, int numero) {
    // Pads the number to nine digits: 42020 becomes "000042020". The number must not be longer
    // than that, as the padding length is an unsigned subtraction. The key's last part reuses its
    // final six digits after "00", giving "00042020". That makes 43 digits, and the check digit
    // completes the 44.
    std::string n = std::to_string(numero);
    n = std::string(9 - n.size(), '0') + n;
    const std::string chave =
        "35" + aamm + kEmitenteCnpj + modelo + "001" + n + "1" + "00" + n.substr(3);
    return chave + fiscalkit::AccessKeyDigit(chave);
}

class ClosingSefazTest : public InboundTest {
protected:
    // Brings up a whole SEFAZ environment for each test. The order matters: the server's
    // certificate files exist before the peer is built on them, and the peer is started before its
    // address is written to the servers file.
    ClosingSefazTest() : pki(pasta.Path()), sim({EsquemasDoFechamento(), 2}) {
        pki.ServerPem(pasta / "server.pem", pasta / "server.key");
        peer = std::make_unique<peers::SefazPeer>(
            sim, peers::PeerOptions{pasta / "server.pem", pasta / "server.key", pki.CaPem()});
        peer->Start();
        velta::testing::WriteFileText(pasta / "servidores.ini",
                                      peers::ServersFile(peer->BaseUrl(), {"SP", "AN"}));
        // The two files differ in name and section alone. Both trust the test authority's
        // certificate, without which the peer's server certificate would not be accepted, and both
        // keep the time limit short.
        for (const char* secao : {"NFe", "CTe"})
            velta::testing::WriteFileText(
                pasta / (std::string(secao) == "NFe" ? "nfeConfig.ini" : "cteConfig.ini"),
                std::string("[") + secao +
                    "]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                    pki.CaPem() + "\nTempoLimite=2\n");
        // An environment variable belongs to the whole process, so the destructor unsets it; later
        // tests would otherwise be sent to a folder that is gone.
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        Exec("UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '" +
             pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kEmpresaSefazCnpj, "p") +
             "', SENHA_CERTIFICADO = 'p' WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE VELTA.CONFIG_VELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
        velta::testing::FornecedorDeTeste fornecedor(pki, kEmitenteCnpj, kEmpresaSefazCnpj);
        // Both calls return the access key of a document the simulator now knows: number 42003
        // stands, number 42010 is cancelled. The month for the other keys is taken from the
        // database's clock, the same one that dates the invoice in Prepara.
        autorizada = fornecedor.Emite(sim, 42003);
        cancelada = fornecedor.Emite(sim, 42010, true);
        aamm = Scalar("SELECT TO_CHAR(SYSDATE, 'YYMM') FROM DUAL").AsString();
    }
    ~ClosingSefazTest() override {
        unsetenv("VELTA_KIT_DIR");
        peer->Stop();
    }

    // Invoice 42003 (it closes clean) open again with the key, its number,
    // model and species, issued today.
    void Prepara(const std::string& chave, const std::string& especie, bool recebida) {
        // The invoice's model and number are cut from the key, so the two agree. The model is the
        // two digits at offset 20 and the number the nine at offset 25: "000042020" is stored as
        // 42020.
        const std::string modelo = chave.substr(20, 2);
        Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', CHAVE_ACESSO_NFE = '" + chave +
             "', ESPECIE = '" + especie +
             "', NOTA_ENTRADA = " + std::to_string(std::stoi(chave.substr(25, 9))) +
             ", CODIGO_MODELO_DOCUMENTO = '" + modelo + "', ID_MODELO_DOCUMENTO_EFD = " + modelo +
             ", DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
        // Adds a received-document row on each call that asks for it, so a test that prepares the
        // same key again passes false.
        if (recebida)
            Exec(
                "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CHAVE, CODIGO_EMPRESA, TIPO_CONSULTA,"
                " SITUACAO_NFE) VALUES ('" +
                chave + "', 1, '" + especie + "', 'A')");
    }
    // Closes invoice 42003; `recusa` is the refusal expected (none: it closes).
    std::string Fecha(const std::string& recusa = {}) {
        // The expected message is registered inside the open form, just ahead of the click. The
        // result is read from the database after the form has closed, so it is the saved
        // situation.
        AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (!recusa.empty())
                ui->ExpectMessageContaining(recusa);
            Click(d.b_conferir_nota);
        });
        return Scalar(
                   "SELECT SITUACAO FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                   " SEQUENCIAL_NOTA_ENTRADA = 42003")
            .AsString();
    }
    int Historico(const std::string& chave) {
        return static_cast<int>(Scalar("SELECT COUNT(*) FROM VELTA_NFE.HISTORICO_MANIFESTO WHERE"
                                       " CHAVE_ACESSO = '" +
                                       chave + "' AND EVENTO = '1'")
                                    .AsFloat());
    }
    // Compares full names such as "SP/NFeConsultaProtocolo4". The simulator lives as long as the
    // test, so the counts add up over several closes.
    int Chamadas(const std::string& servico) const {
        int n = 0;
        for (const std::string& s : sim.Services())
            n += s == servico;
        return n;
    }

    // The declaration order is also the construction order: the folder comes first because the
    // certificates are written into it, and the peer comes after the simulator it serves.
    // Destruction runs the other way round.
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki;
    peers::SefazSimulator sim;
    std::unique_ptr<peers::SefazPeer> peer;
    std::string autorizada, cancelada, aamm;
};

// The number loses its leading zeros through stoi, so a key holding "000042030" gives "Nota de
// Entrada 42030".
std::string Prefixo(const std::string& chave) {
    return "Nota de Entrada " + std::to_string(std::stoi(chave.substr(25, 9))) +
           ", Chave de Acesso " + chave;
}

TEST_F(ClosingSefazTest, AReceivedNFeIsConfirmedOnceAndCloses) {
    Prepara(autorizada, "NFE", true);
    EXPECT_EQ(Fecha(), "F");
    EXPECT_EQ(Historico(autorizada), 1);
    EXPECT_EQ(sim.Manifests(autorizada), std::vector<std::string>{"210200/1"});
    EXPECT_EQ(Chamadas("AN/NFeRecepcaoEvento4"), 1);
    // The last request in the simulator's list is taken to be the event, which holds because the
    // consult goes out before the confirmation.
    EXPECT_EQ(Chamadas("SP/NFeConsultaProtocolo4"), 1);
    // The event as sent: the manifest layout, signed by the company.
    const std::string corpo = sim.Requests().back().body;
    EXPECT_NE(corpo.find("<tpEvento>210200</tpEvento>"), std::string::npos);
    EXPECT_NE(corpo.find("<cOrgao>91</cOrgao>"), std::string::npos);
    EXPECT_NE(corpo.find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);
    EXPECT_NE(corpo.find("<descEvento>Confirmacao da Operacao</descEvento>"), std::string::npos);
    const std::string resposta =
        Scalar(
            "SELECT WEBSERVICE_RETORNO FROM VELTA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" +
            autorizada + "'")
            .AsString();
    EXPECT_NE(resposta.find("<cStat>135</cStat>"), std::string::npos);

    // Closed again after a reopening: consulted, not confirmed a second time.
    Prepara(autorizada, "NFE", false);
    EXPECT_EQ(Fecha(), "F");
    EXPECT_EQ(Historico(autorizada), 1);
    EXPECT_EQ(Chamadas("AN/NFeRecepcaoEvento4"), 1);
    EXPECT_EQ(Chamadas("SP/NFeConsultaProtocolo4"), 2);
}

TEST_F(ClosingSefazTest, TheAnswerAtSefazDecides) {
    // A well-formed key that was not issued at the simulator, so the consult finds no document.
    // The case expects the invoice to close all the same.
    const std::string naoEmitida = ChaveDoMes(aamm, "55", 42020);
    struct Caso {
        std::string chave;
        std::string especie;
        std::function<void()> roteiro;
        std::string recusa;  // empty: it closes
    };
    const std::string denegada = ChaveDoMes(aamm, "55", 42030);
    // Each script runs right before its own close. Codes 110 and 301 must both read as DENEGADA.
    // The last case has no script and expects to close, so it relies on the 108 outage of the case
    // before it being used up.
    const std::vector<Caso> casos = {
        {cancelada, "NFE", [] {},
         Prefixo(cancelada) +
             " não pode ser fechada, pois encontra-se com a situação na sefaz de: CANCELADA!"},
        {denegada, "NFE", [&] { sim.ScriptConsultCode(denegada, "110", "Uso Denegado"); },
         Prefixo(denegada) +
             " não pode ser fechada, pois encontra-se com a situação na sefaz de: DENEGADA!"},
        {denegada, "NFE",
         [&] { sim.ScriptConsultCode(denegada, "301", "Uso Denegado: Irregularidade fiscal"); },
         "situação na sefaz de: DENEGADA!"},
        {autorizada, "NFE",
         [&] {
             sim.ScriptServiceStatus("NFeConsultaProtocolo4", "108",
                                     "Servico Paralisado Momentaneamente");
         },
         Prefixo(autorizada) +
             " não pode ser fechada: a situação na SEFAZ não pôde ser consultada!\r108 - Servico "
             "Paralisado Momentaneamente"},
        {naoEmitida, "NFE", [] {}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        // Just the cancelled key gets a received-document row; the check after the loop reads that
        // row, which starts at 'A' and must end at "CANCELADA".
        Prepara(c.chave, c.especie, c.chave == cancelada);
        c.roteiro();
        EXPECT_EQ(Fecha(c.recusa), c.recusa.empty() ? "F" : "A");
        EXPECT_EQ(Historico(c.chave), 0);
    }
    EXPECT_EQ(Chamadas("AN/NFeRecepcaoEvento4"), 0);
    // SEFAZ's answer stays on the received document.
    EXPECT_EQ(Scalar("SELECT SITUACAO_NFE FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                     cancelada + "'")
                  .AsString(),
              "CANCELADA");
}

TEST_F(ClosingSefazTest, ARefusedConfirmationOrASilentSefazKeepsTheInvoiceOpen) {
    Prepara(autorizada, "NFE", true);
    // The consult itself goes well here; it is the event that is refused. The invoice stays open
    // and the history gets no row, so a later close can still confirm the document.
    sim.ScriptManifestCode(autorizada, "596", "Rejeicao: Evento apresentado fora do prazo");
    EXPECT_EQ(Fecha(Prefixo(autorizada) +
                    " não pode ser manifestada pelo seguinte motivo: Rejeicao: Evento apresentado "
                    "fora do prazo!"),
              "A");
    EXPECT_EQ(Historico(autorizada), 0);
    // No answer within the kit's time limit: not consulted.
    peers::Fault silencio;
    // The invoice is still 'A' from the refusal above, so it needs no new preparation. The message
    // is matched by containment, which leaves free whatever reason follows the line break.
    silencio.closeWithoutReply = true;
    peer->Http().ScriptFault("POST", "/SP/NFeConsultaProtocolo4", silencio);
    EXPECT_EQ(Fecha(Prefixo(autorizada) +
                    " não pode ser fechada: a situação na SEFAZ não pôde ser consultada!"),
              "A");
    EXPECT_EQ(Historico(autorizada), 0);
}

TEST_F(ClosingSefazTest, ACTeIsConsultedNeverManifested) {
    const std::string chave = ChaveDoMes(aamm, "57", 42040);
    // The simulator is told directly that this key is authorised, since the supplier's helper
    // issued the NF-e documents alone. The CT-e is also listed as received, so the missing event
    // is due to its kind and not to a missing listing.
    sim.ScriptSyncAuthorised(chave, "135260000000123");
    Prepara(chave, "CTE", true);
    EXPECT_EQ(Fecha(), "F");
    EXPECT_EQ(Chamadas("SP/CTeConsultaV4"), 1);
    EXPECT_EQ(Chamadas("AN/NFeRecepcaoEvento4"), 0);
    EXPECT_EQ(Historico(chave), 0);
}

}  // namespace
