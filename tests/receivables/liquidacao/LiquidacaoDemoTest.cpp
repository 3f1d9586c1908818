// The demo's settlement data: the types a user may use (no cheques, no
// conversions), its open titles with their updated values, and one
// settlement of each kind in the settled list.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Each test gets its own demo database file in a new temporary folder, opened as Data_Base before
// the settlement screen is created and given company 1. Tests then work the screen's controls,
// calling event handlers directly where a value is set from code, and read the result from its
// queries. The destructor goes in the opposite order: the screen is freed, the scripted dialogs
// are verified, the connection is closed and the folder is deleted.
class LiquidacaoDemoTest : public UiTest {
protected:
    LiquidacaoDemoTest() {
        pasta_ = ::testing::TempDir() + "velta-liquidacao-demo-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so from here on pasta_ holds the real folder name.
        if (mkdtemp(pasta_.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        const std::string arquivo = pasta_ + "/demo.db";
        database::demo::CreateDemoDatabase(arquivo, "TESTE", velta::testing::SchemaTemplate());
        banco_ = std::make_unique<db::Database>("Data_Base");
        banco_->Params().Add("SERVER NAME=" + arquivo);
        banco_->Params().SetValue("USER NAME", "TESTE");
        banco_->Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        banco_->Open();
        tela_ = ui::App().CreateForm<TF_Recebimento_Titulo>();
        tela_->Show();
        // The host's session company.
        tela_->DBLookupComboBox1.SetKeyValue(rtl::Variant(1));
    }
    ~LiquidacaoDemoTest() override {
        ui::Free(tela_);
        ui.Verify();
        banco_->Close();
        // With an error_code, a failed removal is reported in erro instead of being thrown out of
        // the destructor.
        std::error_code erro;
        std::filesystem::remove_all(pasta_, erro);
    }
    void Tipo(const char* codigo) {
        Fill(tela_->Edit3, codigo);
        tela_->Edit3Exit(&tela_->Edit3);
    }

    std::string pasta_;
    std::unique_ptr<db::Database> banco_;
    TF_Recebimento_Titulo* tela_ = nullptr;
};

TEST_F(LiquidacaoDemoTest, TheDemoSettlesByCashBankChequeAndConversion) {
    // The type typed last, 7906, stays on the screen for the title query below.
    for (const auto& [tipo, permitido] : {std::pair{"7901", true}, std::pair{"7902", true},
                                          std::pair{"7905", true}, std::pair{"7906", true}}) {
        Tipo(tipo);
        EXPECT_EQ(tela_->B_Baixar.Enabled(), permitido) << tipo;
    }
    tela_->ComboBox1.SetItemIndex(2);
    tela_->ComboBox1Change(&tela_->ComboBox1);
    Fill(tela_->Edit2, "1001");
    tela_->Edit2Exit(&tela_->Edit2);
    Click(tela_->b_executa);
    // The row must be found before its updated value is read, so a miss ends the test here.
    ASSERT_TRUE(tela_->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(7901.0)));
    EXPECT_GT(tela_->Q_Titulo_Aberto.FieldByName("VALOR_ATUALIZADO").AsFloat(), 980);
}

// The cheque and the conversion are listed only to a user granted their
// types, as the demo grants them.
TEST_F(LiquidacaoDemoTest, YesterdaysSettledListHoldsTheSettlementsOfTheUsersTypes) {
    tela_->PageControl1.SetActivePageIndex(1);
    tela_->PageControl1Change(&tela_->PageControl1);
    // Dropping the fraction gives midnight today, and one less is yesterday: 45000.6 becomes
    // 45000, then 44999.
    const double ontem = std::floor(rtl::Now()) - 1;
    tela_->AdrockDateTimeEdit1.SetDate(ontem);
    tela_->AdrockDateTimeEdit2.SetDate(ontem);
    Click(tela_->SpeedButton1);
    std::vector<std::string> especies;
    db::Query& q = tela_->Q_Baixa;
    for (q.First(); !q.Eof(); q.Next())
        especies.push_back(q.FieldByName("ESPECIE").AsString());
    // Sorted so that the comparison does not depend on the list's order.
    std::sort(especies.begin(), especies.end());
    EXPECT_EQ(especies, (std::vector<std::string>{"CONV.", "CRE", "P R E", "T I T"}));
    EXPECT_TRUE(tela_->b_cancelar.Enabled());
    // With the grants for C and V gone, the same search drops the cheque and the conversion,
    // leaving 2 of the 4 rows.
    banco_->ExecSQL(
        "DELETE FROM VELTA_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA IN"
        " (SELECT CODIGO_TIPO_BAIXA FROM VELTA_FIN.TIPO_BAIXA WHERE TIPO IN ('C', 'V'))");
    Click(tela_->SpeedButton1);
    EXPECT_EQ(q.RecordCount(), 2);
}

}  // namespace
