// From a billed load to a settled title on the demo database, through the
// screens as the demo's clerk drives them: load 7001 billed on the billing
// console (tick, "Faturar", the question), its NF-e sent to the SEFAZ
// simulator and authorised, its receivable title found on the settlement
// screen by its number, settled by the demo's bank receipt (7601) and found
// in the settled list. Every step checks what the next one reads: the
// note's freight payer, volumes and states (the NF-e's transport block, the
// trip type), the title's local company, species, budget item and origin
// (the lists that join on them), its number (the invoice's).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../EnvioFixture.h"
#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class CadeiaDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                                  velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Params().SetValue("USER NAME", "TESTE");
        base.Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        base.Open();
        base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        local = std::make_unique<SefazLocal>(pasta.Path(), pki);
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        db::Params p;
        p.CreateParam("CAMINHO").SetAsString(
            pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha"));
        base.ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO "
            "= 'demo-senha' WHERE CODIGO_EMPRESA = 1",
            p);
    }
    void TearDown() override {
        if (edoc != nullptr)
            ui::Free(edoc);
        unsetenv("VELTA_KIT_DIR");
        ui.Verify();
    }
    std::string Um(const std::string& sql) {
        db::Statement s = base.Prepare(sql);
        s.Bind({});
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string("(nada)");
        s.Reset();
        return v;
    }

    // "Faturar" on the billing console with load `romaneio` ticked.
    void FaturaNoConsole(int romaneio) {
        auto* console = ui::App().CreateForm<TF_Faturamento>();
        F_Faturamento = console;
        console->Show();
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->B_Localiza.Click();
        ui::GridTableView& v = console->cxGrid1DBTableView1;
        bool marcado = false;
        for (int r = 0; r < v.RecordCount() && !marcado; ++r)
            if (v.Value(r, *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO")).AsFloat() == romaneio) {
                v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
                marcado = true;
            }
        ASSERT_TRUE(marcado) << "load " << romaneio << " not listed";
        ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(console->b_faturar);
        ui.Verify();
        F_Faturamento = nullptr;
        ui::Free(console);
    }

    ScriptedUi ui;
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    std::unique_ptr<SefazLocal> local;
    TF_eDoc_Nativo* edoc = nullptr;
};

TEST_F(CadeiaDemoTest, ALoadBilledIsAuthorisedAndItsTitleSettledAndListed) {
    // 1. Billing: the console bills load 7001.
    FaturaNoConsole(7001);
    const std::string nota =
        Um("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE "
           "SEQUENCIAL_ROMANEIO = 7001");
    const std::string idNfe =
        Um("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE "
           "SEQUENCIAL_ROMANEIO = 7001");
    // What the NF-e and the trip monitoring read of the note: the load's
    // freight modality (CIF), its volumes and weights, both states.
    EXPECT_EQ(Um("SELECT CODIGO_MODALIDADE_FRETE FROM VELTA_VEN.ROMANEIO WHERE "
                 "SEQUENCIAL_ROMANEIO = 7001"),
              "0");
    EXPECT_EQ(
        Um("SELECT V.MODALIDADE_FRETE FROM VELTA_NFE.VW_NFE2 V WHERE V.ID_NOTA_FISCAL = " + idNfe),
        "0");
    EXPECT_EQ(Um("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001 AND "
                 "TIPO_FRETE = 'C' AND QUANTIDADE_VOLUMES > 0 AND PESO_LIQUIDO > 0 AND "
                 "PESO_BRUTO >= PESO_LIQUIDO AND UF IS NOT NULL AND UF_DEST IS NOT NULL"),
              "1");
    // What the title lists and the settlement join on.
    const std::string titulo =
        Um("SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER T JOIN "
           "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
           "T.SEQUENCIAL_TITULO_RECEBER JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
           "R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7001");
    EXPECT_EQ(Um("SELECT T.NUMERO_TITULO || '|' || T.ORIGEM || '|' || EL.CODIGO_EMPRESA || '|' || "
                 "ET.CODIGO_ESPECIE || '|' || EM.DESCRICAO FROM VELTA_FIN.TITULO_RECEBER T "
                 "JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
                 "JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
                 "JOIN VELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
                 "T.SEQUENCIAL_ESPECIE_TITULO WHERE T.SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              nota + "-1|F|1|DM|Venda de carnes");

    // 2. The NF-e: sent from the e-document console and authorised, with
    // the load's freight payer and its volumes.
    edoc = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
    ASSERT_NE(edoc, nullptr);
    edoc->FNumeroTentativas = 0;
    LimpaClausulaIn(1);
    InsereClausulaIn(1, std::stod(idNfe));
    edoc->Q_NFeSelecionada.Close();
    edoc->Q_NFeSelecionada.Open();
    edoc->enviarNFe(edoc->Q_NFeSelecionada);
    EXPECT_EQ(Um("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + idNfe),
              "A");
    const std::string tx2 =
        Um("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + idNfe);
    EXPECT_NE(tx2.find("modFrete_X02=0"), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("qVol_X27="), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("pesoB_X32="), std::string::npos) << tx2;

    // 3. Settlement: the clerk finds the title by its number and settles it
    // with the demo's bank receipt.
    auto* tela = ui::App().CreateForm<TF_Recebimento_Titulo>();
    tela->Show();
    tela->DBLookupComboBox1.SetKeyValue(rtl::Variant(1));
    tela->ComboBox1.SetItemIndex(1);
    tela->ComboBox1Change(&tela->ComboBox1);
    Fill(tela->Edit4, nota + "-1");
    tela->Edit4Exit(&tela->Edit4);
    ASSERT_TRUE(tela->Q_Titulo_Aberto.Active());
    ASSERT_TRUE(
        tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(std::stod(titulo))));
    EXPECT_EQ(tela->Q_Titulo_Aberto.FieldByName("VALOR").AsFloat(), 18672);
    Fill(tela->Edit3, "7601");
    tela->Edit3Exit(&tela->Edit3);
    EXPECT_EQ(tela->Label4.Caption(), "Recebimento bancário");
    ASSERT_TRUE(tela->B_Baixar.Enabled());
    ui->ExpectModal("TF_Recebimento_Titulo_Banco",
                    [&](ui::Form& f) { Click(static_cast<TF_Recebimento_Titulo_Banco&>(f).B_OK); });
    Click(tela->B_Baixar);
    ui.Verify();
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           titulo + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = 18672"),
        "1");

    // 4. The settled list of today holds the bank movement of the title.
    tela->PageControl1.SetActivePageIndex(1);
    tela->PageControl1Change(&tela->PageControl1);
    const double hoje = std::floor(rtl::Now());
    tela->AdrockDateTimeEdit1.SetDate(hoje);
    tela->AdrockDateTimeEdit2.SetDate(hoje);
    Click(tela->SpeedButton1);
    db::Query& q = tela->Q_Baixa;
    bool achado = false;
    for (q.First(); !q.Eof(); q.Next())
        achado = achado || (q.FieldByName("ESPECIE").AsString() == "CRE" &&
                            std::abs(q.FieldByName("VALOR").AsFloat() - 18672) < 0.005);
    EXPECT_TRUE(achado);
    ui::Free(tela);
}

}  // namespace
