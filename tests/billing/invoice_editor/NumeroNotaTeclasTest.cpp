// The first-form-number dialog answers the keyboard: Return presses "&OK",
// Esc "&Cancela".

#include <gtest/gtest.h>

#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "platform/ui/Application.h"
#include "support/ui/ScriptedUi.h"

namespace {

using namespace velta;

class NumeroNotaTeclasTest : public test::UiTest {};

TEST_F(NumeroNotaTeclasTest, ReturnPressesOkAndEscapeCancela) {
    struct Caso {
        ui::Word tecla;
        ui::ModalResult resultado;
        bool ok;
    };
    for (const Caso& c :
         {Caso{ui::VK_RETURN, ui::mrOk, true}, Caso{ui::VK_ESCAPE, ui::mrCancel, false}}) {
        SCOPED_TRACE(c.tecla);
        auto* dialogo = ui::App().CreateForm<TF_Numero_Nota>();
        ui->ExpectModal("TF_Numero_Nota", [&](ui::Form& form) {
            EXPECT_EQ(form.Caption(), "Formulário Inicial");
            EXPECT_EQ(form.ActiveControl(), &dialogo->Edit1);
            test::Fill(dialogo->Edit1, "1700");
            form.PressKey(c.tecla);
        });
        EXPECT_EQ(dialogo->ShowModal(), c.resultado);
        EXPECT_EQ(dialogo->ok, c.ok);
        EXPECT_DOUBLE_EQ(dialogo->Edit1.Value(), 1700);
        ui::Free(dialogo);
    }
}

}  // namespace
