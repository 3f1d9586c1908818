// The demo's payment modalities open in the modality dialog on their bank's
// tab and page: a Banco do Brasil slip, a Santander utility bill, an Itaú
// DARF and a Bradesco CNAB 240 PIX transfer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "database/demo/DemoDatabase.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

class DemoModalidadesPagar : public test::UiTest {
protected:
    DemoModalidadesPagar() {
        char modelo[] = "/tmp/velta-demo-modalidades-XXXXXX";
        pasta = mkdtemp(modelo);
        database::demo::CreateDemoDatabase(pasta + "/demo.db", "TESTE",
                                           velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + pasta + "/demo.db");
        base.Params().SetValue("USER NAME", "TESTE");
        base.Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        base.Open();
        base.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    }
    ~DemoModalidadesPagar() override {
        base.Close();
        std::filesystem::remove_all(pasta);
    }
    std::string pasta;
    db::Database base{"Data_Base"};
};

TEST_F(DemoModalidadesPagar, EachDemoModalityOpensOnItsBanksPage) {
    struct Caso {
        double titulo;
        const char* aba;
        const char* paginas;
        const char* pagina;
        const char* coluna;
        const char* valor;
    };
    const Caso casos[] = {
        {44401, "TabBrasil", "pgFormaLancBB", "TabDupBancariaBB", "VALOR_DOCUMENTO", "123,45"},
        {44402, "TabSantander", "pgFormaLancSantander", "TabContasTributosComCodigoBarrasSantander",
         "LINHA_DIGITAVEL_BLOCO4", "789012345672"},
        {44403, "TabItau", "pgFormaLancItau", "TabTributoItau", "CODIGO_PARAMETRO_PAG_INSS",
         "2100"},
        {44404, "TabBradescoCNAB240", "pgFormaLancBradesco", "TabPix", "CHAVE_PIX",
         "financeiro@embalagenssul.com.br"},
    };
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        db::Query& q = lista->Q_TituloPagar;
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(0);
        q.ParamByName("CHAVE").SetAsFloat(c.titulo);
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
            d.PageControl1.ClickTab(&d.TabSheet4);
            ASSERT_EQ(d.Q_Titulo_Modalidade.RecordCount(), 1);
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                TF_Titulo_Pagar_Detalhe_Modalidade& m = *F_Titulo_Pagar_Detalhe_Modalidade;
                EXPECT_TRUE(m.Controle<ui::TabSheet>(c.aba).TabVisible());
                EXPECT_TRUE(m.Controle<ui::TabSheet>(c.pagina).TabVisible());
                // The PIX page is shown, not chosen as the active one.
                if (c.titulo != 44404) {
                    EXPECT_EQ(m.Controle<ui::PageControl>(c.paginas).ActivePage()->Name(),
                              c.pagina);
                }
                EXPECT_EQ(d.Q_Titulo_Modalidade.FieldByName(c.coluna).AsString(), c.valor);
                m.Cancela();
                m.Close();
            });
            test::Click(d.SpeedButton2);
            d.Cancela();
            d.Close();
        });
        lista->B_AlteraClick(&lista->B_Altera);
    }
    ui::Free(lista);
}

}  // namespace
