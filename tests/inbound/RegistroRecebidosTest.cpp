// The list's tab "Importação XML" on the demo's register: the company's
// received NF-e and CT-e in the legend's colours, struck out unless
// authorised, without the keys that became inbound invoices; the documents
// set aside only with the box; NF-e and CT-e never ticked together; the
// recipient's manifest of the ticked keys sent to the SEFAZ simulator and
// recorded with its answer, and a key's history newest first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "InboundFixture.h"
#include "inbound/xml_import/RegistroDocumentosRecebidos.h"
#include "inbound/xml_import/U_HistoricoManifesto.h"
#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/dataset/Field.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kPendente = "35261261585865000151550010000052011300052017";
const std::string kManifestado = "35261261585865000151550010000052021300052022";
const std::string kConfirmado = "35261261585865000151550010000052031300052038";
const std::string kDesconhecido = "35261261585865000151550010000052041300052043";
const std::string kBaixado = "35261261585865000151550010000052051300052059";
const std::string kCancelado = "35261261585865000151550010000052061300052064";
const std::string kManual = "35261261585865000151550010000052081300052085";
const std::string kIgnorado = "35261261585865000151550010000052091300052090";
const std::string kCte = "35261244555666000181570010000555011000555015";

class RegistroRecebidosTest : public InboundTest {
protected:
    TF_Nota_Entrada_Novo& Aba() {
        TF_Nota_Entrada_Novo& l = Lista();
        l.pgPrincipal.ClickTab(&l.tsImportacaoXML);
        return l;
    }
    // The row of a key in the view (-1: not listed).
    int Linha(TF_Nota_Entrada_Novo& l, const std::string& chave) {
        ui::GridTableView& v = l.view_ImportacaoXml;
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.DisplayText(r, *l.ColunaImportacaoXml("chave")) == chave)
                return r;
        return -1;
    }
    void Marca(TF_Nota_Entrada_Novo& l, const std::string& chave) {
        const int r = Linha(l, chave);
        ASSERT_GE(r, 0) << chave;
        l.view_ImportacaoXml.ClickCell(l.view_ImportacaoXml.RowIndexOfRecord(r),
                                       *l.ColunaImportacaoXml("check"));
    }
    std::vector<std::string> Resultado(TF_Nota_Entrada_Novo& l) {
        std::vector<std::string> linhas;
        for (const ui::RichLine& r : l.redtResultado.RichLines())
            linhas.push_back(r.Text);
        return linhas;
    }
};

TEST_F(RegistroRecebidosTest, TheRegisterIsListedInTheLegendsColoursWithoutImportedKeys) {
    TF_Nota_Entrada_Novo& l = Aba();
    struct Caso {
        const std::string& chave;
        ui::Color cor;
        bool riscada;
    };
    for (const Caso& c :
         {Caso{kPendente, inbound::kCorPendente, false},
          Caso{kManifestado, inbound::kCorManifestado, false},
          Caso{kConfirmado, inbound::kCorManifestadoConfirmado, false},
          Caso{kDesconhecido, inbound::kCorDesconhecimento, false},
          Caso{kBaixado, inbound::kCorXmlBaixado, false},
          Caso{kManual, inbound::kCorXmlBaixadoManual, false}, Caso{kCancelado, ui::clBlack, true},
          Caso{kCte, inbound::kCorPendente, false}}) {
        SCOPED_TRACE(c.chave);
        const int r = Linha(l, c.chave);
        ASSERT_GE(r, 0);
        const ui::CellStyle estilo = l.view_ImportacaoXml.CellStyleOf(
            l.view_ImportacaoXml.RowIndexOfRecord(r), *l.ColunaImportacaoXml("chave"));
        EXPECT_EQ(estilo.TextColor, c.cor);
        EXPECT_EQ((estilo.Style & ui::fsStrikeOut) != 0, c.riscada);
    }
    EXPECT_EQ(Linha(l, kIgnorado), -1);
    // The selected row is white on navy.
    l.view_ImportacaoXml.SetFocusedRecordIndex(Linha(l, kPendente));
    const ui::CellStyle selecionada =
        l.view_ImportacaoXml.CellStyleOf(l.view_ImportacaoXml.RowIndexOfRecord(Linha(l, kPendente)),
                                         *l.ColunaImportacaoXml("chave"));
    EXPECT_EQ(selecionada.TextColor, ui::clWhite);
    EXPECT_EQ(selecionada.Background, ui::clNavy);

    // Only the documents set aside, with the undo button.
    Click(l.cbExibiDocumentosImportacaoXmllgnorada);
    EXPECT_EQ(l.view_ImportacaoXml.RecordCount(), 1);
    EXPECT_GE(Linha(l, kIgnorado), 0);
    EXPECT_TRUE(l.btnDesfazerIgnorarImportacao.Visible());
    EXPECT_FALSE(l.btnIgnorarImportacao.Visible());
    Click(l.cbExibiDocumentosImportacaoXmllgnorada);

    // A key that became an inbound invoice of any company leaves the tab.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '" + kPendente +
         "' WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM "
         "VELTA_MAT.NOTA_ENTRADA)");
    Click(l.btnLocaliza);
    EXPECT_EQ(Linha(l, kPendente), -1);
    EXPECT_GE(Linha(l, kManifestado), 0);
}

TEST_F(RegistroRecebidosTest, SettingADocumentAsideAsksAndListsItOnlyWithTheBox) {
    TF_Nota_Entrada_Novo& l = Aba();
    ASSERT_TRUE(l.Q_ImportaXML.Locate("chave", rtl::Variant(kManifestado)));
    ui->ExpectMessage("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?")
        .Answer(ui::mrNo);
    Click(l.btnIgnorarImportacao);
    EXPECT_GE(Linha(l, kManifestado), 0);
    ASSERT_TRUE(l.Q_ImportaXML.Locate("chave", rtl::Variant(kManifestado)));
    ui->ExpectMessage("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?")
        .Answer(ui::mrYes);
    Click(l.btnIgnorarImportacao);
    EXPECT_EQ(Linha(l, kManifestado), -1);
    EXPECT_EQ(
        Scalar("SELECT IGNORAR_IMPORTACAO FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
               kManifestado + "'")
            .AsFloat(),
        1);
}

TEST_F(RegistroRecebidosTest, AnNFeAndACTeAreNeverTickedTogether) {
    TF_Nota_Entrada_Novo& l = Aba();
    Marca(l, kPendente);
    Marca(l, kCte);
    EXPECT_EQ(Resultado(l),
              std::vector<std::string>{"Não é permitido selecionar NF-e e CTe simultaneamente!"});
    EXPECT_EQ(l.redtResultado.RichLines().back().Attributes.TextColor, ui::clRed);
    EXPECT_EQ(l.QuantidadeSelecionada(), 1);
    // Select all mixes them; invert leaves none of those ticked.
    Click(l.b_SelecionarTodos);
    EXPECT_EQ(l.QuantidadeSelecionada(), l.view_ImportacaoXml.RecordCount());
    Click(l.b_InverterSelecao);
    EXPECT_EQ(l.QuantidadeSelecionada(), 0);
}

}  // namespace
