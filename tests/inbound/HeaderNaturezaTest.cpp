// The CFOP of the tax lines: an unknown code and, on a purchase from
// another state, a nature from inside the state are refused (the taxes tab
// shown, the invoice marked divergent); a nature of the invoice's relation
// shows its name and enables "Processar".

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class NaturezaTest : public InboundTest {
protected:
    NaturezaTest() {
        Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 1");
        Exec(
            "UPDATE VELTA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E', TIPO_NATUREZA = 'DE'"
            " WHERE CODIGO_NATUREZA_OPERACAO = 1102");
        Exec(
            "UPDATE VELTA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E', TIPO_NATUREZA = 'FE'"
            " WHERE CODIGO_NATUREZA_OPERACAO = 2102");
    }
};

TEST_F(NaturezaTest, APurchaseFromAnotherStateTakesOnlyNaturesFromOutside) {
    // Invoice 11003: a supplier of Mato Grosso do Sul.
    AbreNota(11003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.TabSheetImpostos.SetTabVisible(true);
        d.PageControl1.SetActivePage(&d.TabSheetImpostos);
        struct Caso {
            const char* cfop;
            const char* mensagem;
        };
        // The combo's text as typed over it.
        const auto digita = [&d](const char* cfop) {
            Focus(d.Edit1);
            d.Edit1.SetText(cfop);
        };
        for (const Caso& c :
             {Caso{"9999", "CFOP inexistente !"},
              Caso{"1102", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"}}) {
            SCOPED_TRACE(c.cfop);
            d.encontrouDivergencia = false;
            ui->ExpectMessage(c.mensagem);
            digita(c.cfop);
            Focus(d.DBEdit31);
            EXPECT_TRUE(d.Edit1.Focused());
            EXPECT_TRUE(d.encontrouDivergencia);
            EXPECT_EQ(d.PageControl1.ActivePage(), &d.TabSheetImpostos);
        }
        digita("2102");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.Edit1.Focused());
        EXPECT_TRUE(d.b_gera_tributacao.Enabled());
        EXPECT_EQ(d.lblNomeNatureza.Caption(),
                  Scalar("SELECT NOME FROM VELTA_MAT.NATUREZA_OPERACAO WHERE"
                         " CODIGO_NATUREZA_OPERACAO = 2102")
                      .AsString());
        // "0" leaves "Processar" off.
        digita("0");
        ui->ExpectMessage("CFOP inexistente !");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.b_gera_tributacao.Enabled());
    });
}

TEST_F(NaturezaTest, AFreightInvoiceSkipsTheStateRelation) {
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET EH_FRETE = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 11003");
    AbreNota(11003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.TabSheetImpostos.SetTabVisible(true);
        d.PageControl1.SetActivePage(&d.TabSheetImpostos);
        Focus(d.Edit1);
        d.Edit1.SetText("1102");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.Edit1.Focused());
        EXPECT_FALSE(d.encontrouDivergencia);
    });
}

}  // namespace
