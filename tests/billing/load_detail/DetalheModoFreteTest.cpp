// The load detail opened for the freight closing leaves the load row as the
// database holds it (a load without freight keeps its empty total): leaving
// without typing anything asks nothing.

#include <gtest/gtest.h>

#include <string>

#include "DetalheFixture.h"
#include "framework/forms/C_DetailGridComum.h"
#include "framework/global/SqlText.h"

using namespace velta;
using namespace velta::test;

namespace {

class DetalheModoFreteTest : public DetalheTest {
protected:
    // The columns of the load row whose value differs from the stored one.
    std::string Alterados() {
        db::Query& r = Linha();
        std::string lista;
        if (r.State() != db::DatasetState::Edit)
            return lista;
        for (const db::Field* f : r.FieldList())
            if (rtl::VarToStr(f->Value()) != rtl::VarToStr(f->OldValue()))
                lista += f->FieldName() + "=" + rtl::VarToStr(f->OldValue()) + "->" +
                         rtl::VarToStr(f->Value()) + " ";
        return lista;
    }
};

TEST_F(DetalheModoFreteTest, LeavingUnchangedAsksNothing) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
    struct Caso {
        const char* descricao;
        const char* romaneio;  // columns of the load for the case
    };
    for (const Caso& c : {Caso{"modality 0", "CODIGO_MODALIDADE_FRETE = 0"},
                          Caso{"no carrier", "SEQUENCIAL_TRANSPORTADORA = NULL"}}) {
        Exec("UPDATE VELTA_VEN.ROMANEIO SET " + std::string(c.romaneio));
        Detalhe(
            [&](TF_Faturamento_Detalhe_Romaneio& d) {
                EXPECT_TRUE(d.TBS_frete.TabVisible()) << c.descricao;
                EXPECT_EQ(Alterados(), "") << c.descricao;
                Click(d.B_Sair);
            },
            true);
        ui.Verify();
    }
}

}  // namespace
