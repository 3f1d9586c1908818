// The collection follow-up note of a title: made anew by the title detail
// at every showing, its next-date box and date edit, a typed date kept when
// the box is unticked, the note saved through the detail's notes.

#include <gtest/gtest.h>

#include "BoletoTituloFixture.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Types.h"
#include "receivables/slips/U_Acompanhamento_Titulo_Receber.h"

using namespace velta;
using namespace velta::test;

namespace {

class AcompanhamentoTituloTest : public BoletoTituloTest {};

TEST_F(AcompanhamentoTituloTest, TheDetailMakesTheNoteDialogAtEveryShowing) {
    lista->Show();
    lista->AbreTitulo(1, 5601);
    std::vector<TF_Acompanhamento_Titulo_Receber*> dialogos;
    for (int vez = 0; vez < 2; ++vez) {
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            ASSERT_NE(F_Acompanhamento_Titulo_Receber, nullptr);
            EXPECT_EQ(F_Acompanhamento_Titulo_Receber->Owner(), &f);
            dialogos.push_back(F_Acompanhamento_Titulo_Receber);
            f.Close();
        });
        Click(lista->B_Altera);
    }
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(F_Acompanhamento_Titulo_Receber, dialogos[1]);
}

TEST_F(AcompanhamentoTituloTest, TheNextDateFollowsItsBoxAndAnUntickedDateIsKept) {
    Exec(
        "INSERT INTO VELTA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER,"
        " SEQUENCIAL_TITULO_RECEBER, COMENTARIO, DATA_OCORRENCIA, USUARIO) VALUES (1, 5602,"
        " 'Cliente pediu prazo.', SYSDATE - 1, 'TESTE')");
    lista->Show();
    lista->AbreTitulo(1, 5602);
    const double proxima = rtl::DateOf(rtl::Now()) + 7;
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        ASSERT_EQ(detalhe.Q_Comentario.RecordCount(), 1);
        ui->ExpectModal("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& n) {
            auto& nota = static_cast<TF_Acompanhamento_Titulo_Receber&>(n);
            EXPECT_FALSE(nota.cbProxAcompanhamento.Checked());
            EXPECT_FALSE(nota.DBEDATA_PROX_OCORRENCIA.Enabled());
            EXPECT_EQ(nota.DBEDATA_PROX_OCORRENCIA.Color(), ui::clBtnFace);
            Click(nota.cbProxAcompanhamento);
            EXPECT_TRUE(nota.DBEDATA_PROX_OCORRENCIA.Enabled());
            EXPECT_EQ(nota.DBEDATA_PROX_OCORRENCIA.Color(), ui::clWindow);
            detalhe.Q_Comentario.FieldByName("DATA_PROX_OCORRENCIA").SetAsDateTime(proxima);
            Click(nota.cbProxAcompanhamento);
            EXPECT_FALSE(nota.DBEDATA_PROX_OCORRENCIA.Enabled());
            Click(nota.B_Grava);
        });
        F_Acompanhamento_Titulo_Receber->AlteraRegistro(detalhe.Q_Comentario);
        f.Close();
    });
    Click(lista->B_Altera);
    EXPECT_EQ(Um("SELECT DATA_PROX_OCORRENCIA - TRUNC(SYSDATE) FROM"
                 " VELTA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 1"),
              "7");

    // Shown again for a note with a next date: ticked and usable.
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        ui->ExpectModal("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& n) {
            auto& nota = static_cast<TF_Acompanhamento_Titulo_Receber&>(n);
            EXPECT_TRUE(nota.cbProxAcompanhamento.Checked());
            EXPECT_TRUE(nota.DBEDATA_PROX_OCORRENCIA.Enabled());
            n.Close();
        });
        F_Acompanhamento_Titulo_Receber->AlteraRegistro(detalhe.Q_Comentario);
        f.Close();
    });
    Click(lista->B_Altera);
}

}  // namespace
