// The demo database lists its payable titles in every state on the list
// screen, with their amounts from the database functions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>

#include "PaginasPagar.h"
#include "database/demo/DemoDatabase.h"
#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "payables/CodigoBarraBanco.h"
#include "payables/RateioCustoPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/settlement/LeitorCheque.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

class DemoTitulosPagar : public test::UiTest {
protected:
    DemoTitulosPagar() {
        char modelo[] = "/tmp/velta-demo-pagar-XXXXXX";
        pasta = mkdtemp(modelo);
        database::demo::CreateDemoDatabase(pasta + "/demo.db", "TESTE",
                                           velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + pasta + "/demo.db");
        base.Params().SetValue("USER NAME", "TESTE");
        base.Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        base.Open();
        base.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    }
    ~DemoTitulosPagar() override {
        base.Close();
        std::filesystem::remove_all(pasta);
    }
    std::string pasta;
    db::Database base{"Data_Base"};
};

TEST_F(DemoTitulosPagar, TheListShowsTheDemoTitlesInEveryState) {
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    lista->Show();
    lista->CheckBox2.SetChecked(true);
    lista->CheckBox3.SetChecked(true);
    test::Click(lista->B_Pesquisa);
    db::Query& q = lista->Q_TituloPagar;
    std::set<int> chaves;
    std::set<std::string> situacoes;
    for (q.First(); !q.Eof(); q.Next()) {
        chaves.insert(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger());
        situacoes.insert(q.FieldByName("SITUACAO").AsString());
    }
    // With the four titles of the payment-modality demo (44401 to 44404)
    // and the four of the inbound-invoice financial demo (50501 to 50504).
    EXPECT_EQ(chaves.size(), 20u);
    EXPECT_EQ(chaves.count(50504), 1u);
    EXPECT_EQ(chaves.count(44404), 1u);
    EXPECT_EQ(situacoes, (std::set<std::string>{"Aprovado", "Pendente"}));
    // The overdue title: its fine and ten days of interest.
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(7803.0)));
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ATUALIZADO").AsFloat(), 1025);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(7804.0)));
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 0);
    ui::Free(lista);
}

TEST_F(DemoTitulosPagar, TheSettledTitleShowsItsReversedPaymentInItsHistory) {
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    db::Query& q = lista->Q_TituloPagar;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(7805);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    std::string vermelhas;
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&vermelhas](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        for (d.Q_Baixa.First(); !d.Q_Baixa.Eof(); d.Q_Baixa.Next())
            vermelhas += d.DBGrid1.CellStyleOf(1).TextColor == ui::clRed ? "R" : "-";
        d.Cancela();
        d.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    EXPECT_EQ(vermelhas, "-R-");
    ui::Free(lista);
}

}  // namespace

TEST_F(DemoTitulosPagar, TheDemoBanksHaveLayoutsAndTheTitleItsCostsModalitiesAndInstalments) {
    auto valor = [this](const std::string& sql) {
        auto st = base.Prepare(sql);
        return st.Step() ? st.AsDouble(0) : -1;
    };
    // Bradesco's default type covers the 44-digit barcode and the value of
    // the 47-digit typed line; every field is a modality column.
    EXPECT_TRUE(payables::ExisteTipoCodBarPadrao(base, 237, 0));
    EXPECT_EQ(valor("SELECT MAX(POSICAO + TAMANHO - 1) FROM VELTA_FIN.V_CONFIG_BOLETO WHERE"
                    " ID_TIPO_CODBAR = 8101 AND TIPO = 0"),
              44);
    EXPECT_EQ(valor("SELECT MAX(POSICAO + TAMANHO - 1) FROM VELTA_FIN.V_CONFIG_BOLETO WHERE"
                    " ID_TIPO_CODBAR = 8101 AND TIPO = 1"),
              47);
    auto campos = base.Prepare("SELECT NOME_CAMPO FROM VELTA_FIN.CONFIG_BOLETO");
    while (campos.Step())
        EXPECT_TRUE(payables::CampoModalidadeValido(base, std::string(campos.TextOf(0))))
            << campos.TextOf(0);
    EXPECT_FALSE(payables::RecusaHistoricoBancario(base, 8101, "C"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO IN (237, 341) AND"
                    " LEIAUTE_PAGFOR = 'CNAB 240'"),
              2);
    // The title and its instalments: cost lines adding up, two modalities.
    for (double titulo : {8101, 8102, 8103})
        EXPECT_FALSE(payables::ConfereRateio(base, titulo)) << titulo;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                    " SEQUENCIAL_TITULO_PAGAR = 8101"),
              2);
    EXPECT_EQ(valor("SELECT SUM(VALOR) FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                    " SEQUENCIAL_TITULO_PAGAR = 8101"),
              1500);
}

TEST_F(DemoTitulosPagar, TheDemoTitleOpensWithItsCostLinesAndModalities) {
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    db::Query& q = lista->Q_TituloPagar;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(8101);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.RecordCount(), 2);
        EXPECT_TRUE(d.Q_Total_Custo.IsEmpty() ||
                    d.Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat() == 0);
        EXPECT_EQ(d.Q_Titulo_Modalidade.RecordCount(), 2);
        for (d.Q_Titulo_Modalidade.First(); !d.Q_Titulo_Modalidade.Eof();
             d.Q_Titulo_Modalidade.Next())
            EXPECT_FALSE(d.Q_Titulo_Modalidade.FieldByName("BANCO_MODALIDADE").IsNull());
        d.Cancela();
        d.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui::Free(lista);
}

TEST_F(DemoTitulosPagar, TheFirstTitleShowsItsOccurrenceAndAttachment) {
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    db::Query& q = lista->Q_TituloPagar;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(7801);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        EXPECT_EQ(d.Q_HistoricoOcorrencia.RecordCount(), 1);
        EXPECT_EQ(d.Q_HistoricoOcorrencia.FieldByName("DESCRICAO_OCORRENCIA").AsString(),
                  "Aviso ao fornecedor");
        EXPECT_EQ(d.Q_TituloPagarAnexos.FieldByName("NOME_ARQUIVO").AsString(),
                  "pedido:7801/2026.txt");
        d.Cancela();
        d.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui::Free(lista);
    // The barcode reader of the payment modality is the serial reader of
    // the workstation the demo runs as.
    const auto leitor = settlement::LeParametroPeriferico(1, "CAIXA-DEMO");
    ASSERT_TRUE(leitor.has_value());
    EXPECT_EQ(leitor->tipoLeitor, "S");
    EXPECT_EQ(leitor->porta.port, "COM2");
}

TEST_F(DemoTitulosPagar, TheSettledTitlesPrintOneReceiptPerSupplier) {
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    lista->Show();
    ASSERT_TRUE(lista->B_Recibo.Visible());
    lista->CheckBox2.SetChecked(true);
    test::Click(lista->B_Pesquisa);
    for (int chave : {7805, 7804}) {
        ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(chave)));
        lista->DBGrid1.SetCurrentRowSelected(true);
    }
    report::Document paginas;
    GuardaPreviewPagar(ui.Backend(), paginas);
    test::Click(lista->B_Recibo);
    ASSERT_EQ(paginas.PageCount(), 2);
    std::string texto;
    for (int p = 0; p < 2; ++p)
        for (const std::string& t : paginas.Texts(p))
            texto += t + "\n";
    // 7805 was paid twice and one payment reversed: 600,00 stays paid.
    for (const char* esperado : {"Embalagens Sul Ltda", "600,00", "(seiscentos reais)",
                                 "Transportes Pampa S.A.", "1.350,00", "98.765.432/0001-98"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado;
    ui::Free(lista);
}

TEST_F(DemoTitulosPagar, TheDemoReturnPaidByATitleLaunchesItToTheClient) {
    // The host's company, as velta-host sets it after connecting.
    base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    auto* tela = ui::App().CreateForm<TF_DevolucaoMercadoria>();
    tela->Show();
    tela->rgOperacao.SetItemIndex(7);
    ASSERT_TRUE(tela->CarregaNota(7504));
    ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
        auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
        w.edtMotivo.SetValue(7501);
        w.edtMotivoExit(&w.edtMotivo);
        test::Click(w.B_Avancar6);
        ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        test::Click(w.B_AtualizaPedido);
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& d) {
            auto& detalhe = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            EXPECT_EQ(detalhe.MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(),
                      "Supermercado Bom Preço Ltda");
            test::Fill(detalhe.DBEdit1, "DEV-17504");
            test::Click(detalhe.B_Grava);
        });
        test::Click(w.B_Avancar0);
        test::Click(w.B_Avancar0);
    });
    test::Click(tela->B_Assistente);
    EXPECT_TRUE(tela->contexto.concluido);
    ui::Free(tela);
    auto s = base.Prepare(
        "SELECT T.CODIGO_FORNECEDOR || '/' || T.VALOR FROM VELTA_FIN.TITULO_PAGAR T"
        " JOIN VELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR D"
        " ON D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.NUMERO_TITULO = 'DEV-17504'");
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(std::string(s.TextOf(0)), "1001/10255,5");
}
