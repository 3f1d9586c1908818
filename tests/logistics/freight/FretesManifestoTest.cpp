// The cargo manifest of a printed freight bill: opened with the bill's
// number, numbered from 1, its invoices added once, its observation upper
// case.

#include <gtest/gtest.h>

#include "FretesFixture.h"
#include "logistics/freight/U_ManifestoCarga.h"

using namespace velta;
using namespace velta::test;

namespace {

// Opens the manifest dialog from the list for a bill that names two invoices and for one that
// names none, and checks both the screen and the stored rows. The dialog's steps run inside a
// callback queued before the click, so what follows the click sees the finished dialog.
class FretesManifestoTest : public FretesTest {};

TEST_F(FretesManifestoTest, ManifestoDoFreteComAsNotasDoFrete) {
    NotaGerada(4001, 3001, 1);
    NotaGerada(4002, 3002, 1);
    // NOTAS_MANIFESTO lists SEQUENCIAL_NOTA_SAIDA values, the same 4001 and 4002 looked for among
    // the manifest items below, not 3001 and 3002.
    Frete(1, 7, "I", "NOTAS_MANIFESTO = '4001,4002'");
    Frete(2, 8, "I");
    TF_Fretes_CTRC& l = AbreLista();
    l.DBGrid1.ClearSelection();
    ui->ExpectMessage("É necessário selecionar o(s) fretes !");
    Click(l.B_Manifesto);

    SelecionaFretes({1});
    ui->ExpectModal("TF_ManifestoCargaDetalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_ManifestoCargaDetalhe&>(form);
        EXPECT_EQ(form.Caption(), "Manifesto Carga Detalhe");
        EXPECT_EQ(d.DBNumEdit2.Text(), "7");
        EXPECT_EQ(d.DBEdit1.Text(), "1");
        Fill(d.DBMemo1, "carga refrigerada");
        PressKey(d, ui::VK_F8);
        EXPECT_EQ(d.Q_ManifestoCargaItem.RecordCount(), 2);
        // Added again: the invoices already on the manifest are skipped.
        PressKey(d, ui::VK_F8);
        EXPECT_EQ(d.Q_ManifestoCargaItem.RecordCount(), 2);
        Click(d.B_Grava);
    });
    Click(l.B_Manifesto);
    EXPECT_EQ(Scalar("SELECT NUMERO_MANIFESTO || ' ' || SITUACAO || ' ' || OBSERVACAO || ' ' || "
                     "ID_FRETE_CTRC || ' ' || CODIGO_EMPRESA || ' ' || USUARIO_EMISSAO FROM "
                     "VELTA_PEC.MANIFESTO_CARGA")
                  .AsString(),
              "1 G CARGA REFRIGERADA 1 1 TESTE");
    EXPECT_EQ(Conta("VELTA_PEC.ITEM_MANIFESTO_CARGA", "SEQUENCIAL_NOTA_SAIDA IN (4001, 4002)"), 2);

    // A bill without invoices to add.
    SelecionaFretes({2});
    ui->ExpectModal("TF_ManifestoCargaDetalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_ManifestoCargaDetalhe&>(form);
        // The number goes on from the first manifest although this one belongs to another bill.
        EXPECT_EQ(d.DBEdit1.Text(), "2");
        ui->ExpectMessage("Nenhuma Nota Fiscal Encontrada para o Frete Informado!");
        Click(d.SpeedButton2);
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    Click(l.B_Manifesto);
    // Both manifests count: the second one's row is in the table even though its save question was
    // answered with No.
    EXPECT_EQ(Conta("VELTA_PEC.MANIFESTO_CARGA"), 2);
}

}  // namespace
