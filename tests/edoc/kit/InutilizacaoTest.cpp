// "Inutiliza" of the kit console: the range dialog, its checks, the range
// voided by the console's own kit against the SEFAZ simulator or through
// the fiscal document server (messenger "M", and always for NFS-e), and the
// history of voided ranges.

#include <gtest/gtest.h>

#include <memory>

#include "../EnvioFixture.h"
#include "../ServidorDocumentosFixture.h"
#include "edoc/utilities/U_Inutilizacao_eDoc.h"
#include "platform/fiscalkit/Components.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kPerguntaInutilizar = "Deseja realmente Inutilizar essa faixa de numeração?";
const char* const kMotivo = "Numeracao pulada por falha do sistema";

struct Faixa {
    std::string serie, inicial, final, motivo;
};

// Types and voids each range on the dialog, runs `depois`, closes it.
void Preenche(ui::Form& f, const std::vector<Faixa>& faixas,
              const std::function<void(TF_Inutilizacao_eDoc&)>& depois) {
    auto& d = dynamic_cast<TF_Inutilizacao_eDoc&>(f);
    for (const Faixa& x : faixas) {
        // Set, not typed: an empty field is one of the cases.
        d.edSerie.SetText(x.serie);
        d.edFaixaInicial.SetText(x.inicial);
        d.edFaixaFinal.SetText(x.final);
        d.edMotivo.SetText(x.motivo);
        Click(d.B_Grava);
    }
    if (depois)
        depois(d);
    Click(d.B_Sair);
}

class InutilizacaoTest : public EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        Chave14(1);
        Nota(1, 101, 1, "D");
    }
    void TearDown() override {
        EnvioTest::TearDown();
        servidor.reset();
    }

    // The fiscal document server with the company's account, answering
    // through the simulator; the company's messenger becomes "M".
    void Servidor() {
        servidor = std::make_unique<ServidorDocumentosLocal>(pki, sim());
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M', EDOC_PORTA = '" +
             std::to_string(servidor->Porta()) + "' WHERE CODIGO_EMPRESA = 1");
    }

    // The console opened on load 1, its "Inutiliza" and the dialog: each
    // range typed and voided, `depois` on the dialog, then closed. The
    // dialog's boxes are scripted after this call, the run is Roda().
    void Inutiliza(std::vector<Faixa> faixas,
                   std::function<void(TF_Inutilizacao_eDoc&)> depois = {}) {
        AoAbrir(ui, [](TF_eDoc_Nativo& f) {
            ASSERT_TRUE(f.btnInutiliza.Visible());
            Click(f.btnInutiliza);
        });
        ui->ExpectModal("TF_Inutilizacao_eDoc",
                        [faixas, depois](ui::Form& f) { Preenche(f, faixas, depois); });
    }

    void Roda() { Cria().gerenciarRomaneio(); }

    // The dialog on its own (Abre: of NF-e ranges 0, of NFS-e 1).
    void Dialogo(std::vector<Faixa> faixas) {
        ui->ExpectModal("TF_Inutilizacao_eDoc", [faixas](ui::Form& f) { Preenche(f, faixas, {}); });
    }
    void Abre(int tipo) {
        auto* dialogo = ui::Create<TF_Inutilizacao_eDoc>(nullptr);
        dialogo->setarTipoInutilizacao(tipo);
        dialogo->ShowModal();
        ui::Free(dialogo);
    }

    std::int64_t Faixas() { return Conta("SELECT COUNT(1) FROM VELTA_MAT.INUTILIZACAO_NFE"); }

    std::unique_ptr<ServidorDocumentosLocal> servidor;
};

}  // namespace

TEST_F(InutilizacaoTest, TheKitVoidsTheRangeAndTheHistoryKeepsItsProtocolAndXml) {
    Inutiliza({{"1", "300", "305", kMotivo}, {"1", "303", "310", kMotivo}},
              [](TF_Inutilizacao_eDoc& d) {
                  // Only the granted range is listed; the refused one stays
                  // typed for its correction.
                  EXPECT_EQ(d.Q_Historico.RecordCount(), 1);
                  EXPECT_EQ(d.edFaixaInicial.Text(), "303");
              });
    ui->ExpectMessage(kPerguntaInutilizar).Answer(ui::mrYes);
    ui->ExpectMessage("102 - Inutilizacao de numero homologado");
    // The overlapping range: SEFAZ refuses it and nothing is kept.
    ui->ExpectMessage(kPerguntaInutilizar).Answer(ui::mrYes);
    ui->ExpectMessageContaining("256 - Rejeicao: Uma NF-e da faixa ja esta inutilizada");
    Roda();
    ASSERT_EQ(Faixas(), 1);
    EXPECT_EQ(Scalar("SELECT NUMERO_INICIAL || '-' || NUMERO_FINAL || '-' || SERIE || '-' || "
                     "INDICADOR_OPERACAO || '-' || CODIGO_EMPRESA FROM VELTA_MAT.INUTILIZACAO_NFE")
                  .AsString(),
              "300-305-1-1-1");
    EXPECT_EQ(Scalar("SELECT MOTIVO FROM VELTA_MAT.INUTILIZACAO_NFE").AsString(), kMotivo);
    const std::string protocolo =
        Scalar("SELECT NUMERO_PROTOCOLO FROM VELTA_MAT.INUTILIZACAO_NFE").AsString();
    EXPECT_EQ(protocolo.size(), 15u);
    const std::string xml = Scalar("SELECT XML FROM VELTA_MAT.INUTILIZACAO_NFE").AsString();
    EXPECT_NE(xml.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
}

TEST_F(InutilizacaoTest, TheDialogRefusesIncompleteRangesBeforeAsking) {
    const struct {
        Faixa faixa;
        const char* mensagem;
    } casos[] = {
        {{"1", "", "5", kMotivo}, "O Campo faixa inicial deve ser preenchido!"},
        {{"1", "5", "", kMotivo}, "O Campo faixa final deve ser preenchido!"},
        {{"", "5", "6", kMotivo}, "O Campo Série deve ser preenchido!"},
        {{"1", "5a", "6", kMotivo},
         "Os campos Série, faixa inicial e faixa final devem conter somente números!"},
        {{"1", "9", "6", kMotivo},
         "O campo faixa inicial não pode ser maior que o campo faixa final!"},
        {{"1", "5", "6", "Falha no envio"},
         "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},
    };
    std::vector<Faixa> faixas;
    for (const auto& c : casos)
        faixas.push_back(c.faixa);
    Inutiliza(faixas);
    for (const auto& c : casos) {
        ui->ExpectMessage(kPerguntaInutilizar).Answer(ui::mrYes);
        ui->ExpectMessage(c.mensagem);
    }
    Roda();
    EXPECT_EQ(Faixas(), 0);
    int eventos = 0;
    for (const auto& r : sim().Requests())
        eventos += r.service == "NFeInutilizacao4";
    EXPECT_EQ(eventos, 0);
}

// With messenger "M" the company has no kit console: the dialog is opened on
// its own.
TEST_F(InutilizacaoTest, ThroughTheServerTheProtocolOfItsAnswerIsKeptAndARefusalShowsOnlyItsBox) {
    Servidor();
    Dialogo({{"1", "400", "401", kMotivo}, {"1", "401", "402", kMotivo}});
    ui->ExpectMessage(kPerguntaInutilizar).Answer(ui::mrYes);
    ui->ExpectMessageContaining("Inutilizacao de numero homologado");
    ui->ExpectMessage(kPerguntaInutilizar).Answer(ui::mrYes);
    ui->ExpectMessageContaining("Uma NF-e da faixa ja esta inutilizada");
    Abre(0);
    ASSERT_EQ(Faixas(), 1);
    const std::string protocolo =
        Scalar("SELECT NUMERO_PROTOCOLO FROM VELTA_MAT.INUTILIZACAO_NFE").AsString();
    EXPECT_EQ(protocolo.size(), 15u);
    EXPECT_EQ(protocolo.substr(0, 3), "135");
}

TEST_F(InutilizacaoTest, NfseRangesGoToTheServerWhichRefusesThem) {
    Servidor();
    Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = NULL");
    Dialogo({{"1", "10", "12", kMotivo}});
    ui->ExpectMessage(kPerguntaInutilizar).Answer(ui::mrYes);
    ui->ExpectMessageContaining("A prefeitura não inutiliza numeração de RPS");
    Abre(1);
    EXPECT_EQ(Faixas(), 0);
}
