// The receipt line: gross and net kept in step, a positive addition or
// discount needs its account, Tag tells Grava from Sair.

#include "LiquidacaoBase.h"

#include <functional>

#include "platform/db/dataset/Field.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

// Runs a cash settlement of one title of 100.00 and hands the receipt line's dialog to each test
// while it is open. Linha prepares the screen, the title and the type, then clicks B_Baixar, and
// the test's callback runs inside that click. What the callback typed is then checked in the
// settlement table, or in WORK_RECEBIMENTO when the line was left without settling.
class LiquidacaoLinhaTest : public LiquidacaoBase {
protected:
    LiquidacaoLinhaTest() {
        // No fine, no discount proposed: the line starts at 100.00.
        base_.Db().ExecSQL(
            "UPDATE VELTA_FIN.PARAMETROS SET REC_ACRESCIMO1 = NULL, REC_DESCONTO1 = NULL");
        Titulo(1, "N1", 10, 100, 5);
    }
    // The cash run on title 1 with the line dialog driven by `acao`.
    void Linha(const std::function<void(TF_Recebimento_Titulo_Banco_Detalhe&)>& acao) {
        // The title and the type must be on the screen before B_Baixar is clicked, and the dialog
        // must be expected before it too.
        Tela();
        Chaves({1});
        Tipo(1);
        ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
            acao(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f));
        });
        Click(tela->B_Baixar);
    }
    // Reads the dialog's dataset rather than the text of an edit, so it shows the computed amount
    // itself.
    static double Campo(TF_Recebimento_Titulo_Banco_Detalhe& d, const char* campo) {
        return d.MainTable->FieldByName(campo).AsFloat();
    }
};

TEST_F(LiquidacaoLinhaTest, GrossAndNetFollowTheAmountsTyped) {
    Linha([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        Fill(d.DBEdit7, "5,50");
        Fill(d.DBEdit10, "2,00");
        // Focus leaves the last edit typed in before the net is read: 100 + 5.50 - 2.00 = 103.50.
        Focus(d.DBEdit1);
        EXPECT_DOUBLE_EQ(Campo(d, "VALOR_LIQUIDO"), 103.5);
        // From here the net is typed and the gross is derived, so the gross edit is locked.
        Click(d.RadioButton2);
        EXPECT_FALSE(d.DBEdit1.Enabled());
        // The earlier amounts are zeroed so that the discount alone counts: a net of 100 plus 10
        // of discount gives a gross of 110.
        Fill(d.DBEdit7, "0");
        Fill(d.DBEdit10, "0");
        Fill(d.DBEdit6, "100,00");
        Fill(d.DBEdit9, "10,00");
        Focus(d.DBEdit6);
        EXPECT_DOUBLE_EQ(Campo(d, "VALOR_BRUTO"), 110);
        // The refusal leaves the dialog open, so the account can be filled in and the same line
        // saved.
        ui->ExpectMessage("Falta Conta Desconto 1 !");
        Click(d.B_Grava);
        Fill(d.DBEdit4, "321");
        Click(d.B_Grava);
    });
    EXPECT_EQ(Escalar("SELECT VALOR_BRUTO FROM VELTA_FIN.RECEBIMENTO_FATURA"), 110);
    // The user types the code 321, but the row stores the account's key, 502.
    EXPECT_EQ(Escalar("SELECT CONTA_DESCONTO1 FROM VELTA_FIN.RECEBIMENTO_FATURA"), 502);
}

TEST_F(LiquidacaoLinhaTest, APositiveAmountNeedsItsAccountAndANegativeOneDoesNot) {
    const struct {
        const char* nome;
        std::function<void(TF_Recebimento_Titulo_Banco_Detalhe&)> preenche;
        const char* mensagem;  // nullptr: saved
    } casos[] = {
        {"addition 1 of 0.01 without account",
         [](TF_Recebimento_Titulo_Banco_Detalhe& d) { Fill(d.DBEdit7, "0,01"); },
         "Falta Conta Acréscimo 1 !"},
        {"addition 2 and discount 1 without accounts: only the first",
         [](TF_Recebimento_Titulo_Banco_Detalhe& d) {
             // Both amounts lack an account, yet one message is expected: the check stops at the
             // first one missing.
             Fill(d.DBEdit8, "1,00");
             Fill(d.DBEdit9, "1,00");
         },
         "Falta Conta Acréscimo 2 !"},
        {"addition 1 with its account",
         [](TF_Recebimento_Titulo_Banco_Detalhe& d) {
             // One cent is already positive enough to need an account.
             Fill(d.DBEdit7, "0,01");
             Fill(d.DBEdit2, "311");
         },
         nullptr},
        {"a negative discount without account",
         [](TF_Recebimento_Titulo_Banco_Detalhe& d) { Fill(d.DBEdit9, "-3,00"); }, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round settles title 1 afresh, so the previous round's row is removed and the title
        // reopened.
        base_.Db().ExecSQL("DELETE FROM VELTA_FIN.RECEBIMENTO_FATURA");
        base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
        // Neither button leaves -1, so a dialog that never opened fails the check below.
        int tag = -1;
        Linha([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            c.preenche(d);
            if (c.mensagem != nullptr) {
                ui->ExpectMessage(c.mensagem);
                Click(d.B_Grava);
                EXPECT_TRUE(d.Visible());
                // The refused line still holds unsaved changes, so Sair asks; answering No drops
                // them.
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
                Click(d.B_Sair);
            } else {
                Click(d.B_Grava);
            }
            tag = d.Tag();
        });
        ui.Verify();
        EXPECT_EQ(tag, c.mensagem ? 0 : 1);
        EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA"), c.mensagem ? 0 : 1);
        // The next round calls Tela() again, so this screen is freed and the pointer is not left
        // dangling.
        ui::Free(tela);
        tela = nullptr;
    }
}

TEST_F(LiquidacaoLinhaTest, SairWithAChangedGrossAsksAndYesSavesWithTagZero) {
    int tag = -1;
    Linha([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        Fill(d.DBEdit1, "90,00");
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrYes);
        Click(d.B_Sair);
        tag = d.Tag();
    });
    // Yes keeps the line in WORK_RECEBIMENTO with its gross of 90, but Tag 0 keeps the run from
    // writing a settlement.
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(Escalar("SELECT VALOR_BRUTO FROM WORK_RECEBIMENTO"), 90);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA"), 0);
}

}  // namespace
