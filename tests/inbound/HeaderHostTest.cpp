// The host program's --form: the inbound-invoice list opens by its class
// name, as a person starts it, and opens the header on the invoice chosen.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "host/HostEntry.h"

using namespace velta;
using namespace velta::test;

TEST_F(InboundTest, TheHostOpensTheListByItsClassAndTheHeaderFromIt) {
    std::string numero;
    ui->ExpectModal("TF_Nota_Entrada_Novo", [&](ui::Form& f) {
        auto& lista = dynamic_cast<TF_Nota_Entrada_Novo&>(f);
        lista.AbreLista();
        ASSERT_TRUE(lista.PosicionaNota(4601));
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& d) {
            EXPECT_EQ(d.Caption(), "Detalhes Nota Entrada");
            numero = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(d).DBEdit4.Text();
            d.Close();
        });
        Click(lista.B_Altera);
        f.Close();
    });
    ASSERT_TRUE(host::OpenRegisteredForm("TF_Nota_Entrada_Novo", true));
    EXPECT_EQ(numero, Scalar("SELECT NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = 4601")
                          .AsString());
}
