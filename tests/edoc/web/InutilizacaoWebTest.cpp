// "Inutiliza" of the web-API console against the document server on
// 127.0.0.1: the CT-e voiding dialog with the issuer bearing the company's
// CNPJ, its request and stored range; the refusal of a company without the
// document server; the MDF-e page's refusal.

#include <gtest/gtest.h>

#include <string>

#include "CTeWebFixture.h"
#include "edoc/web/U_Inutilizacao_CTe.h"

namespace velta::test {
namespace {

const char* const kInutPergunta = "Deseja realmente Inutilizar essa faixa de numeração?";
const char* const kInutMotivo = "Numeracao de CTe pulada";  // 23 characters
const char* const kInutNT =
    "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
    "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma "
    "Técnica 2023.001";

struct FaixaCTe {
    std::string serie, inicial, final, motivo;
};

class InutilizacaoCTeWeb : public CTeWeb {
protected:
    void SetUp() override {
        CTeWeb::SetUp();
        // The company's own carrier entity issues its CT-e.
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, "
            "GERAR_CONHECIMENTO_TRANSPORTE, ID_ENTIDADE) VALUES (48501, 'FRIGORIFICO VELTA "
            "LTDA', '11222333000181', 1, 1)");
    }
    // Each range typed and voided on the dialog, then closed.
    static void Digita(ui::Form& f, const std::vector<FaixaCTe>& faixas) {
        auto& d = dynamic_cast<TF_Inutilizacao_CTe&>(f);
        EXPECT_EQ(d.Caption(), "Inutilização CTe");
        EXPECT_EQ(d.edEmitente.Text(), "1");
        EXPECT_EQ(d.lblNomeEmitente.Caption(), "FRIGORIFICO VELTA LTDA");
        EXPECT_EQ(d.empresa(), 1);
        for (const FaixaCTe& x : faixas) {
            d.edSerie.SetText(x.serie);
            d.edFaixaInicial.SetText(x.inicial);
            d.edFaixaFinal.SetText(x.final);
            d.edMotivo.SetText(x.motivo);
            Click(d.B_Grava);
        }
        Click(d.B_Sair);
    }
    std::vector<peers::RecordedRequest> PedidosInutiliza() const {
        std::vector<peers::RecordedRequest> r;
        for (const auto& p : peer->Requests())
            if (p.path == "/ManagerAPIWeb/cte/inutiliza")
                r.push_back(p);
        return r;
    }
    std::int64_t FaixasCTe() { return Conta("SELECT COUNT(1) FROM VELTA_FIS.CTE_INUTILIZACAO"); }
};

TEST_F(InutilizacaoCTeWeb, TheCTePageVoidsThroughTheServerAndKeepsTheRangeWithItsIssuer) {
    CTe(1, 12, "D");
    // The first range accepted as a test scripts it; the second gets SEFAZ's
    // answer since its service was switched off.
    servidor->ScriptReply("cte", "inutiliza", "135230000000123|102|Inutilizacao homologada");
    const std::string quinze = "Falha no sistem";  // 15 characters pass
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.btnInutiliza.Visible());
        ui->ExpectModal("TF_Inutilizacao_CTe", [&](ui::Form& f) {
            Digita(f, {{"1", "20", "25", quinze},
                       {"1", "30", "31", kInutMotivo},
                       {"1", "40", "41", quinze.substr(0, 14)}});
        });
        ui->ExpectMessage(kInutPergunta).Answer(ui::mrYes);
        ui->ExpectMessage("Inutilizacao homologada");
        ui->ExpectMessage(kInutPergunta).Answer(ui::mrYes);
        ui->ExpectMessageContaining("Problemas ao inutilizar faixa de numeração!");
        ui->ExpectMessage(kInutPergunta).Answer(ui::mrYes);
        ui->ExpectMessage("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
        Click(c.btnInutiliza);
    });
    Web().gerenciarCTe();
    ASSERT_EQ(FaixasCTe(), 1);
    EXPECT_EQ(Scalar("SELECT SERIE || '-' || NUMERO_INICIAL || '-' || NUMERO_FINAL || '-' || "
                     "NUMERO_PROTOCOLO || '-' || ID_ENTIDADE_EMIT || '-' || CODIGO_EMPRESA || "
                     "'-' || MOTIVO FROM VELTA_FIS.CTE_INUTILIZACAO")
                  .AsString(),
              "1-20-25-135230000000123-1-1-" + quinze);
    const auto pedidos = PedidosInutiliza();
    ASSERT_EQ(pedidos.size(), 2u);
    const auto& p = pedidos[1];
    const std::string ano = Scalar("SELECT TO_CHAR(SYSDATE, 'YY') FROM DUAL").AsString();
    ASSERT_EQ(p.form.size(), 7u);
    const char* const nomes[] = {"Ano",   "cnpj",          "Serie",  "CTIni",
                                 "CTFin", "Justificativa", "arquivo"};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(p.form[i].first, nomes[i]);
    EXPECT_EQ(p.Field("Ano"), ano);
    EXPECT_EQ(p.Field("cnpj"), "11222333000181");
    EXPECT_EQ(p.Field("arquivo"), "Ano=" + ano +
                                      "\r\ncnpj=11222333000181\r\nSerie=1\r\nCTIni=30\r\nCTFin="
                                      "31\r\nJustificativa=" +
                                      kInutMotivo);
}

TEST_F(InutilizacaoCTeWeb, ACompanyWithoutTheServerGetsTheTechnicalNoteAndSendsNothing) {
    Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = NULL WHERE CODIGO_EMPRESA = 1");
    ui->ExpectModal("TF_Inutilizacao_CTe", [](ui::Form& f) {
        Digita(f, {{"1", "9", "6", kInutMotivo}, {"1", "50", "52", kInutMotivo}});
    });
    ui->ExpectMessage(kInutPergunta).Answer(ui::mrYes);
    ui->ExpectMessage("O campo faixa inicial não pode ser maior que o campo faixa final!");
    // A refusal shows only its own box.
    ui->ExpectMessage(kInutPergunta).Answer(ui::mrYes);
    ui->ExpectMessage(kInutNT);
    auto* d = ui::Create<TF_Inutilizacao_CTe>(nullptr);
    d->ShowModal();
    ui::Free(d);
    EXPECT_EQ(FaixasCTe(), 0);
    EXPECT_TRUE(PedidosInutiliza().empty());
}

TEST_F(InutilizacaoCTeWeb, TheMDFePageRefuses) {
    MDFeWeb(48502, "D");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ui->ExpectMessage("Falta Desenvolver!");
        Click(c.btnInutiliza);
    });
    Web().gerenciarMDFe();
}

}  // namespace
}  // namespace velta::test
