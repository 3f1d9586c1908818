// The web-API console around its NF-e send on the demo's web branch: the
// imposed billing date before "Envia" and "Resolve", the Supplier Pay and
// card steps and the load's hooks of a send and a resolve (the routines the
// kit console runs too), the invoice's number read again while it is
// batched, and the processed XML cut from a consult.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ConsoleWebFixture.h"
#include "DemoWebFixture.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/Routines.h"
#include "platform/report/Document.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "support/checkout/CheckoutPeer.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {
namespace {

bool TemLinhaWeb(const std::vector<std::string>& log, const std::string& linha) {
    return std::find(log.begin(), log.end(), linha) != log.end();
}

class IntegracoesWeb : public DemoWeb {
protected:
    void TearDown() override {
        database::RegisterPkgSupplierPay();
        DemoWeb::TearDown();
    }
    // Each call of a Supplier Pay procedure, as "procedure:invoice".
    void GravaSupplierPay() {
        for (const char* proc : {"REVALIDARPREAUTORIZACAO", "ENVIARFATURAMENTO", "SOLICITARBOLETOS",
                                 "CANCELARFATURAMENTO"})
            db::RoutineRegistry::Instance().Register(
                {std::string("VELTA_VEN.PKG_SUPPLIER_PAY.") + proc,
                 {{"P_ID_NOTA_FISCAL", db::ParamDirection::Input, std::nullopt}},
                 false,
                 [this, proc](db::RoutineCall& call) {
                     chamadas.push_back(std::string(proc) + ":" +
                                        rtl::VarToStr(call.Arg("P_ID_NOTA_FISCAL")));
                     return rtl::Variant::Null();
                 }});
    }
    // Order 4902 paid by card at the checkout, pre-authorised for 100.00.
    void PedidoCartao() {
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
            " VALUES (4970, 'Cielo Checkout', '" +
            checkout.BaseUrl() + "/', '" + velta::testing::CheckoutPeer::kClientId + "', '" +
            velta::testing::CheckoutPeer::kClientSecret + "')");
        int id = 4971;
        for (const auto& [nome, caminho] : velta::testing::CheckoutPeer::Resources())
            base.ExecSQL(
                "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO,"
                " ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (" +
                std::to_string(id++) + ", 4970, '" + nome + "', '" + caminho + "')");
        base.ExecSQL(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
            " TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (4970, 'Cartão de Crédito', 'CT', 1,"
            " 4970)");
        base.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 4970, ID_LINK = 'lnk-4902',"
            " ORDER_NUMBER_LINK = 'ord-4902' WHERE SEQUENCIAL_PEDIDO = 4902");
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 95 WHERE ID_NOTA_FISCAL = 4902");
        checkout.Pay("lnk-4902", "ord-4902", "AUTHORIZED", 10000,
                     rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()) + "T00:00:00Z");
    }
    // Ticks only these invoices of the load.
    static void Marca(TF_eDoc& c, std::initializer_list<int> ids) {
        for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
            const int id = c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger();
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(
                std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            c.Q_Romaneio.Post();
        }
    }
    std::vector<std::string> chamadas;
    velta::testing::CheckoutPeer checkout;
};

// "Envia" on two invoices of the load: Supplier Pay's pre-authorisation
// before the batch, its billing and slips of the authorised invoices after
// it, the card pre-authorisation checked and captured, then the monitored
// trip (the monitoring service is absent here: the failure line, never a
// success), each in the console's log; the trip integration when the
// company's layout asks for it. "Resolve" bills and captures again.
TEST_F(IntegracoesWeb, EnviaEResolveNaCargaPassamPeloSupplierPayCartaoEMonitoramento) {
    base.ExecSQL(
        "UPDATE VELTA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 1003");
    base.ExecSQL(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = "
        "'R' WHERE CODIGO_EMPRESA = 61");
    base.ExecSQL(
        "UPDATE VELTA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE "
        "SEQUENCIAL_TRANSPORTADORA = 2001");
    // The load's third note is already invoiced: none is left pending.
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 4903");
    GravaSupplierPay();
    PedidoCartao();
    NaCarga([&](TF_eDoc& c) {
        Marca(c, {4901, 4902});
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        ASSERT_EQ(Coluna(4902, "SITUACAO"), "A");
        EXPECT_EQ(chamadas,
                  (std::vector<std::string>{"REVALIDARPREAUTORIZACAO:4901",
                                            "ENVIARFATURAMENTO:4901", "SOLICITARBOLETOS:4901"}));
        const auto log = LinhasLogWeb(c);
        for (const char* linha :
             {"32768|Supplier Pay - Pré-Autorizações - Ok", "32768|Supplier Pay - Faturamento OK",
              "32768|Supplier Pay - Boletos Ok", "32768|Integração Vendas Cartão - Transação OK",
              "0|Iniciando o envio do XML da Viagem... Romaneio: 4901"})
            EXPECT_TRUE(TemLinhaWeb(log, linha)) << linha << ::testing::PrintToString(log);
        // The trip service's sender runs: without its address it refuses in
        // red, never a success.
        EXPECT_TRUE(TemLinhaWeb(log, "255|Erro: URL do webservice não está parametrizado!"))
            << ::testing::PrintToString(log);
        EXPECT_FALSE(TemLinhaWeb(log, "32768|Envio do XML Concluído!"));
        int capturas = 0;
        for (const auto& r : checkout.Requests())
            capturas += r.target.find("/capture") != std::string::npos;
        EXPECT_EQ(capturas, 1);

        EXPECT_FALSE(TemLinhaWeb(log, "0|Iniciando Integração"));
        // The trip integration of the layouts that ask for it.
        base.ExecSQL(
            "UPDATE VELTA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T' WHERE CODIGO_EMPRESA = 61");
        Marca(c, {4903});
        Click(c.btnEnvia);
        EXPECT_TRUE(TemLinhaWeb(LinhasLogWeb(c), "0|Iniciando Integração"))
            << ::testing::PrintToString(LinhasLogWeb(c));

        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (4901, "
            "4902)");
        chamadas.clear();
        Marca(c, {4901, 4902});
        Click(c.btnResolve);
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
        EXPECT_EQ(chamadas,
                  (std::vector<std::string>{"ENVIARFATURAMENTO:4901", "SOLICITARBOLETOS:4901"}));
        capturas = 0;
        for (const auto& r : checkout.Requests())
            capturas += r.target.find("/capture") != std::string::npos;
        EXPECT_EQ(capturas, 2);
    });
}

// "Cancela" of authorised invoices: once the server holds 4901 cancelled,
// Supplier Pay is asked to cancel the billing of its order's transaction;
// 4902 (a client Supplier Pay does not analyse) and an invoice whose billing
// is cancelled there already are never passed to the package.
TEST_F(IntegracoesWeb, CancelaPedeAoSupplierPayOCancelamentoDoFaturamentoDaNota) {
    base.ExecSQL(
        "UPDATE VELTA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 1003");
    base.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'SP-4901' WHERE "
        "SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM VELTA_MAT.NOTA_SAIDA WHERE "
        "ID_NOTA_FISCAL IN (4901, 4902))");
    GravaSupplierPay();
    NaCarga([&](TF_eDoc& c) {
        Marca(c, {4901, 4902});
        Click(c.btnEnvia);
        ASSERT_EQ(Coluna(4901, "SITUACAO"), "A");
        chamadas.clear();
        c.RichProgresso.Clear();
        Marca(c, {4901, 4902});
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) NFe(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocCancelamento", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, "Pedido cancelado pelo cliente");
            Click(d.B_OK);
        });
        Click(c.btnCancela);
        ui.Verify();
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "C");
        EXPECT_EQ(Coluna(4902, "SITUACAO"), "C");
        EXPECT_EQ(chamadas, std::vector<std::string>{"CANCELARFATURAMENTO:4901"});
        const auto log = LinhasLogWeb(c);
        for (const char* linha : {"0|Supplier Pay - Solicitando Cancelamento ...",
                                  "32768|Supplier Pay - Cancelamento Ok"})
            EXPECT_TRUE(TemLinhaWeb(log, linha)) << linha << ::testing::PrintToString(log);
    });
    // Cancelled at Supplier Pay already: nothing more is asked.
    chamadas.clear();
    base.ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = TRUNC(SYSDATE) WHERE "
        "ID_NOTA_FISCAL = 4901");
    ui::Free(ui::App().FindComponent("F_eDoc"));
    NaCarga([&](TF_eDoc& c) { c.cancelarFaturamentoSupplierPay(4901); });
    EXPECT_TRUE(chamadas.empty());
}

// The billing date the opener imposes: not opened for the company, the box
// and nothing sent or resolved; opened, the load goes.
TEST_F(IntegracoesWeb, DataDeFaturamentoNaoAbertaRecusaEnviaEResolve) {
    const std::string hoje = rtl::DateToStr(rtl::Date());
    NaCarga([&](TF_eDoc& c) {
        c.parametroControleDataFaturamento(1, hoje, 61);
        peer->ClearRequests();
        for (ui::Button* botao : {&c.btnEnvia, &c.btnResolve}) {
            ui->ExpectMessage(
                "Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
            Click(*botao);
            ui.Verify();
        }
        EXPECT_TRUE(peer->Requests().empty())
            << ::testing::PrintToString(PedidosDoPeer(peer.get()));
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "D");
        base.ExecSQL(
            "INSERT INTO VELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, "
            "CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) VALUES (4970, 61, TRUNC(SYSDATE), 'A')");
        // An invoice without exit date does not belong to the billing date.
        ui->ExpectMessage(
            "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
            "escolhida na tela principal! (Data Saída Nota:  Data de Faturamento: " +
            hoje + ")");
        Click(c.btnEnvia);
        ui.Verify();
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "D");
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = TRUNC(SYSDATE) + 0.4 WHERE "
            "CODIGO_EMPRESA = 61");
        c.Q_Romaneio.Close();
        c.Q_Romaneio.Open();
        Click(c.btnEnvia);
        EXPECT_EQ(Coluna(4901, "SITUACAO"), "A");
    });
}

// After the send the pallet voucher of the selection's last invoice is
// previewed, in its four copies, when that invoice left pallets: each copy
// with its heading, number, parties, the term of responsibility, the receipt
// lines and the voucher's number as a Code 128 barcode.
TEST_F(IntegracoesWeb, ValePalletDaUltimaNotaDepoisDoEnvio) {
    base.ExecSQL(
        "INSERT INTO VELTA_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_NOTA_SAIDA, "
        "QUANTIDADE_PALLET, DATA_EMBARQUE) VALUES (4970, 4903, 7, TRUNC(SYSDATE))");
    std::string vales;
    std::string pagina;
    NaCarga([&](TF_eDoc& c) {
        ui->ExpectModal("TF_Preview", [&](ui::Form&) {
            if (F_Preview->ppViewer1.PageCount() == 0)
                F_Preview->ppViewer1.GeneratePages();
            const report::Document& d = F_Preview->ppViewer1.Pages();
            for (int p = 0; p < d.PageCount(); ++p)
                for (const std::string& t : d.Texts(p))
                    vales += t + "\n";
            pagina = d.Png(0, 200);
            // Every text inside the page and clear of the others.
            EXPECT_EQ(d.Faults(), std::vector<std::string>{});
            Click(F_Preview->B_Sair);
        });
        Click(c.btnEnvia);
        ui.Verify();
    });
    std::size_t copias = 0;
    for (auto p = vales.find("Vale Palete PBR\n"); p != std::string::npos;
         p = vales.find("Vale Palete PBR\n", p + 1))
        ++copias;
    EXPECT_EQ(copias, 4u) << vales;
    for (const char* texto :
         {"1º Via: Cliente", "2º Via: Transportadora", "Nº Documento:\n4970\n",
          "Nota Fiscal:\n61003\n", "Romaneio:\n", "Data de Embarque:\n", "Empresa:\n", "Cidade:\n",
          "Cliente:\n", "Transportador:\n", "Quantidade Pallet:\n7\n",
          "TERMO DE RESPOMSABILIDADE\nAo Cliente\nAo Transportador\n", "Assinatura:\n",
          "Data do Recebimento:\n", "Responsável Recebimento\n"})
        EXPECT_NE(vales.find(texto), std::string::npos) << texto << "\n" << vales;
    // The page's barcodes carry the voucher's number in Code 128 (the
    // reader names one symbol once).
    velta::testing::TempFolder pasta;
    velta::testing::WriteFileText(pasta.Path() + "/vale.png", pagina);
    std::string lido;
    EXPECT_EQ(velta::testing::RunProgram("zbarimg", {"-q", pasta.Path() + "/vale.png"}, &lido), 0);
    EXPECT_NE(lido.find("CODE-128:4970\n"), std::string::npos) << lido;
    EXPECT_EQ(lido.find("CODE-128:", lido.find("CODE-128:4970\n") + 1), std::string::npos) << lido;
}

// While an invoice is batched its number, series and key are read again
// into the selection and the load list.
TEST_F(IntegracoesWeb, NumeracaoRelidaNaSelecaoENaLista) {
    NaCarga([&](TF_eDoc& c) {
        db::Query& sel = *c.selecionarNFe();
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 61099, SERIE = '2', CHAVE_ACESSO "
            "= '35261211222333006112550020000610991000049011' WHERE ID_NOTA_FISCAL = 4901");
        ASSERT_TRUE(sel.Locate("ID_NOTA_FISCAL", rtl::Variant(4901)));
        c.atualizarNumeracaoNFe(sel);
        for (db::Query* q : {&sel, &c.Q_Romaneio}) {
            ASSERT_TRUE(q->Locate("ID_NOTA_FISCAL", rtl::Variant(4901)));
            EXPECT_EQ(q->FieldByName("NUMERO_DOCUMENTO").AsString(), "61099") << q->Name();
            if (db::Field* chave = q->FindField("CHAVE_ACESSO")) {
                EXPECT_EQ(chave->AsString(), "35261211222333006112550020000610991000049011")
                    << q->Name();
            }
        }
        ASSERT_TRUE(c.Q_Romaneio.Locate("ID_NOTA_FISCAL", rtl::Variant(4902)));
        EXPECT_EQ(c.Q_Romaneio.FieldByName("NUMERO_DOCUMENTO").AsString(), "61002");
    });
}

// The selection is what the load grid shows ticked: a row the grid filters
// out stays out; ticked re-deliveries are counted. The documents check lets
// authorised invoices and those issued in a contingency form pass.
TEST_F(IntegracoesWeb, SelecaoPelaGradeReentregasEChecagemDeAutorizadas) {
    base.ExecSQL("UPDATE VELTA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 4902");
    base.ExecSQL(
        "INSERT INTO VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (4970, 4902, 4901, "
        "'F')");
    NaCarga([&](TF_eDoc& c) {
        Marca(c, {4901, 4902, 4903});
        ui::GridColumn* documento = c.DBTVRomaneio.ColumnByFieldName("NUMERO_DOCUMENTO");
        ASSERT_NE(documento, nullptr);
        documento->SetFilterValues({rtl::Variant("61001"), rtl::Variant("61002")});
        db::Query& sel = *c.selecionarNFe();
        std::vector<int> ids;
        for (sel.First(); !sel.Eof(); sel.Next())
            ids.push_back(sel.FieldByName("ID_NOTA_FISCAL").AsInteger());
        EXPECT_EQ(ids, (std::vector<int>{4901, 4902}));
        EXPECT_EQ(c.V_QtdeReentradaSelecionado, 1);
        documento->ClearFilter();

        base.ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 4901");
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE "
            "ID_NOTA_FISCAL = 4902");
        c.selecionarNFe();
        ui->ExpectMessage(
            "Não é permitido a impressão dos Documentos da(s) nota(s) 61003 pois somente é "
            "permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em "
            "Contingência! ");
        EXPECT_THROW(c.verificaSelecaoAutorizada(c.Q_NFeSelecionada), rtl::EAbort);
        Marca(c, {4901, 4902});
        EXPECT_NO_THROW(c.verificaSelecaoAutorizada(*c.selecionarNFe()));
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 4901");
        EXPECT_EQ(c.retornaTipoDocumentoNFe(4901), 1);
        EXPECT_EQ(c.retornaTipoDocumentoNFe(4970), 0);
    });
}

TEST_F(IntegracoesWeb, XMLProcessadoDoRestoDaConsulta) {
    NaCarga([&](TF_eDoc& c) {
        struct Caso {
            std::string texto, xml;
        };
        const Caso casos[] = {
            {"<![CDATA[<nfeProc versao=\"4.00\"><NFe/></nfeProc>]]>",
             "<nfeProc versao=\"4.00\"><NFe/></nfeProc>"},
            {"<![CDATA[<nfeProc><NFe/>", "<nfeProc><NFe/>"},
            {"<![CDATA", ""},
        };
        for (const Caso& k : casos) {
            std::string xml = "antes";
            c.extrairXMLProcessado(k.texto, xml);
            EXPECT_EQ(xml, k.xml) << k.texto;
        }
    });
}

}  // namespace
}  // namespace velta::test
