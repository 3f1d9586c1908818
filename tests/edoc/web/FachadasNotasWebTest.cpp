// The invoices' "Exporta XML", "Reenvia Email" and "Inutiliza" of the
// web-API console on the demo's web branch: the question answered No or the
// folder cancelled does nothing; the exported bytes are the server's; the
// boleto question follows the invoice question whatever its answer. The
// EPEC list resolving through the web console.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ConsoleWebFixture.h"
#include "DemoWebFixture.h"
#include "edoc/utilities/U_Inutilizacao_eDoc.h"
#include "edoc/utilities/U_eDocContingenciaEPEC.h"

namespace velta::test {
namespace {

class FachadasNotasWeb : public DemoWeb {
protected:
    static void SoEsta(TF_eDoc& c, int id) {
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(
                c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger() == id ? 1 : 0);
            c.Q_Romaneio.Post();
        }
    }
    static std::size_t Arquivos(const std::string& pasta) {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(pasta),
                                                      std::filesystem::directory_iterator()));
    }
    int PedidosEmail() {
        const auto pedidos = peer->Requests();
        return static_cast<int>(std::count_if(pedidos.begin(), pedidos.end(), [](const auto& p) {
            return p.path == "/ManagerAPIWeb/nfe/email";
        }));
    }
};

TEST_F(FachadasNotasWeb, ExportAndMailFollowTheirAnswersAndVoidingOpensTheInvoicesDialog) {
    base.ExecSQL(
        "UPDATE VELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 61");
    base.ExecSQL(
        "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) SELECT 61, 1 "
        "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = "
        "61)");
    velta::testing::TempFolder pasta;
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        for (ui::Control* b : {&c.btnExporta, &c.btnReenvia, &c.btnInutiliza})
            EXPECT_TRUE(b->Visible());
        SoEsta(c, 4901);
        // No, then the folder cancelled: nothing written, nothing logged.
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrNo);
        Click(c.btnExporta);
        EXPECT_TRUE(c.btnExporta.Enabled());
        const auto antes = LinhasLogWeb(c);
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).Cancel();
        Click(c.btnExporta);
        EXPECT_EQ(LinhasLogWeb(c), antes);
        EXPECT_EQ(Arquivos(pasta.Path()), 0u);
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        Click(c.btnExporta);
        const auto log = LinhasLogWeb(c);
        EXPECT_EQ(log.back(), "32768|Xml gerado com Sucesso no caminho: " + pasta.Path());
        EXPECT_TRUE(c.btnEnvia.Enabled());
        // The invoice question answered No still asks the boleto one.
        ui->ExpectMessage("Deseja reenviar o email da nota Fiscal eletrônica?").Answer(ui::mrNo);
        ui->ExpectMessage("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")
            .Answer(ui::mrNo);
        Click(c.btnReenvia);
        EXPECT_EQ(PedidosEmail(), 0);
        ui->ExpectModal("TF_Inutilizacao_eDoc", [](ui::Form& f) {
            EXPECT_EQ(f.Caption(), "Inutilização");
            Click(dynamic_cast<TF_Inutilizacao_eDoc&>(f).B_Sair);
        });
        Click(c.btnInutiliza);
    });
    const std::string chave = Coluna(4901, "CHAVE_ACESSO");
    ASSERT_EQ(Arquivos(pasta.Path()), 1u);
    const std::string xml = velta::testing::ReadFileText(pasta.Path() + "/" + chave + ".xml");
    EXPECT_EQ(xml, Coluna(4901, "ARQUIVO_NFE"));
    EXPECT_EQ(ErrosEsquemaNFe(xml), "");
}

// Outside Normal the list is refused; in Normal its "Transmitir" resolves
// the ticked invoice through this console and keeps it listed.
TEST_F(FachadasNotasWeb, TheEpecListResolvesThroughTheWebConsoleOnlyInNormalMode) {
    NaCarga([&](TF_eDoc& c) {
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        // Sent in EPEC, its answer not read yet.
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4 WHERE "
            "ID_NOTA_FISCAL = 4901");
        // The company's EPEC control shows the pending one on the alert panel.
        base.ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 1 "
            "WHERE CODIGO_EMPRESA = 61");
        c.Q_Parametros.Close();
        c.TimerStandByTimer(nullptr);
        ASSERT_TRUE(c.pnlAlerta.Visible());
        ASSERT_TRUE(c.btnContingencia.Visible());
        const int normal = c.comboModo.ItemIndex();
        c.comboModo.SetItemIndex(c.comboModo.Items().IndexOf("EPEC"));
        ui->ExpectMessage(
            "A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por "
            "Favor Verifique");
        Click(c.btnContingencia);
        c.comboModo.SetItemIndex(normal);
        ui->ExpectModal("TF_eDocContingenciaEPEC", [](ui::Form& form) {
            auto& f = dynamic_cast<TF_eDocContingenciaEPEC&>(form);
            // Only the load's invoice ticked.
            Click(f.b_DesmarcarTodos);
            bool achou = false;
            for (f.Q_EPEC.First(); !f.Q_EPEC.Eof(); f.Q_EPEC.Next())
                if (f.Q_EPEC.FieldByName("ID_NOTA_FISCAL").AsInteger() == 4901) {
                    f.Q_EPEC.Edit();
                    f.Q_EPEC.FieldByName("SEL").SetAsInteger(1);
                    f.Q_EPEC.Post();
                    achou = true;
                    break;
                }
            ASSERT_TRUE(achou);
            Click(f.btnTransmitir);
            // The invoice sent stays listed, now authorised.
            bool listada = false;
            for (f.Q_EPEC.First(); !f.Q_EPEC.Eof(); f.Q_EPEC.Next())
                listada = listada || f.Q_EPEC.FieldByName("ID_NOTA_FISCAL").AsInteger() == 4901;
            EXPECT_TRUE(listada);
            EXPECT_EQ(f.lblAutorizadosValor.Caption(), "1");
            const auto& linhas = f.RichProgresso.RichLines();
            ASSERT_FALSE(linhas.empty());
            EXPECT_EQ(linhas.back().Text, "Processo Concluído");
            EXPECT_GT(linhas.size(), 3u);
            Click(f.B_Sair);
        });
        Click(c.btnContingencia);
    });
    EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
}

}  // namespace
}  // namespace velta::test
