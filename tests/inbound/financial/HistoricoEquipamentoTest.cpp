// The assets the invoice's items were charged to: only an asset of the
// items' distributions is accepted, on leaving the field and on saving; the
// note is stored whole and shown cut in the grid.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

using HistoricoEquipamentoTest = InboundTest;

// Opens the equipment tab of invoice 50504, adds a note through its dialog and compares the stored
// text with what the grid shows. The refusal text is kept here because the test expects it once
// for each rejected code.
const char* const kBemInvalido = "Bem Inválido! Não existe lançamento para o mesmo nesta nota !";

TEST_F(HistoricoEquipamentoTest, OnlyAnAssetOfTheItemsDistributionsTakesANote) {
    const std::string nota(60, 'x');
    AbreNota(50504, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabSheetEquipamento.TabVisible());
        d.PageControl1.SetActivePage(&d.TabSheetEquipamento);
        d.PageControl1.OnChange(&d.PageControl1);
        EXPECT_EQ(d.Q_HistoricoEquip.RecordCount(), 1);
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](ui::Form& f) {
            auto& h = dynamic_cast<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo&>(f);
            // An asset without an entry in the invoice and an empty code get the same answer. Both
            // times the focus must return to the edit, so the user cannot move on to the note.
            for (const char* codigo : {"SF-02", ""}) {
                ui->ExpectMessage(kBemInvalido);
                Fill(h.DBEdit4, codigo);
                Focus(h.DBMemo1);
                EXPECT_EQ(h.ActiveControl(), &h.DBEdit4) << codigo;
            }
            Fill(h.DBEdit4, "SC-01");
            Focus(h.DBMemo1);
            EXPECT_EQ(h.MainTable->FieldByName("DESCRICAO").AsString(),
                      "Serra de carcaça da sala de abate");
            Fill(h.DBMemo1, nota);
            Click(h.B_Grava);
        });
        Click(d.b_AdicionaHistorico);
        EXPECT_EQ(d.Q_HistoricoEquip.RecordCount(), 2);
        // The grid gives the first 40 of the 60 characters.
        EXPECT_EQ(d.Q_HistoricoEquip.FieldByName("OBSERVACAO").AsString(), std::string(40, 'x'));
    });
    // Excludes the entry that was there before, 50501, so the note read is the new one, with its
    // 60 characters.
    EXPECT_EQ(Scalar("SELECT OBSERVACOES FROM VELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE ID_BEM ="
                     " 50501 AND ID_HISTORICO_NOTA_EQUIPAMENTO <> 50501")
                  .AsString(),
              nota);
}

}  // namespace
