// The number check before a document is printed on its printed form: the
// typed number must be the one the console expects.

#include <gtest/gtest.h>

#include "edoc/utilities/U_eDocValidaNumeroNota.h"
#include "platform/rtl/Exceptions.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Scripts the confirmation dialog: the handler given to ExpectModal runs while ShowModal waits, so
// it must be registered first. The expected number is set in v_numero_nota before the dialog is
// shown, and the outcome is read from ShowModal's result.
class ValidaNumeroNotaTest : public UiTest {};

}  // namespace

TEST_F(ValidaNumeroNotaTest, OnlyTheExpectedNumberClosesWithOk) {
    ui::Owned<TF_eDocValidaNumeroNota> d(ui::Create<TF_eDocValidaNumeroNota>(nullptr));
    d->v_numero_nota = 1520;
    ui->ExpectModal("TF_eDocValidaNumeroNota", [&](ui::Form&) {
        EXPECT_EQ(d->Caption(), "Formulário de Confirmação");
        EXPECT_EQ(d->GroupBox1.Caption(), "Informe o Número da Nota");
        ui->ExpectMessage("É necessário informar o número da Nota!");
        Click(d->SpeedButton2);
        EXPECT_TRUE(d->Edit1.Focused());
        Fill(d->Edit1, "1521");
        ui->ExpectMessage(
            "O Número de Documento informado (1521) não corresponde com a Sequencia correta de "
            "Numeração das Notas (1520). Por favor, verifique!");
        Click(d->SpeedButton2);
        EXPECT_TRUE(d->Showing());
        Fill(d->Edit1, "abc");
        // Calls the handler directly so that the conversion error reaches EXPECT_THROW. Text that
        // is not a number raises an error and leaves the dialog open.
        EXPECT_THROW(d->SpeedButton2Click(&d->SpeedButton2), rtl::EConvertError);
        EXPECT_TRUE(d->Showing());
        Fill(d->Edit1, "1520");
        Click(d->SpeedButton2);
    });
    EXPECT_EQ(d->ShowModal(), ui::mrOk);
}

TEST_F(ValidaNumeroNotaTest, CancelaClosesWithoutTheNumber) {
    ui::Owned<TF_eDocValidaNumeroNota> d(ui::Create<TF_eDocValidaNumeroNota>(nullptr));
    d->v_numero_nota = 1520;
    ui->ExpectModal("TF_eDocValidaNumeroNota", [&](ui::Form&) { Click(d->SpeedButton1); });
    // Only mrOk counts as confirmation, so the test accepts any other result.
    EXPECT_NE(d->ShowModal(), ui::mrOk);
}
