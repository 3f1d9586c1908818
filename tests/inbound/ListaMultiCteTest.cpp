// The list's tab "Multi CTe" on the demo: the carrier's CT-e not yet
// finished with the inbound invoice each became; "Importar Multi CTe"
// writes every refusal into the row's own table and never shows a box; the
// jump to a CT-e's invoice or received document puts the criteria back; the
// console action refuses a hand-typed invoice; the XML export writes the
// register's XML under the company's base path once.

#include <gtest/gtest.h>

#include <filesystem>

#include "InboundFixture.h"
#include "inbound/xml_import/U_Nota_Entrada_ExportarXml.h"
#include "peers/transport/EmissorCTe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kMultiCteSemXml = "35261244555666000181570010000588011000902181";
const std::string kMultiCteComNota = "35261244555666000181570010000588021000902197";
const std::string kMultiCteComplementar = "35261244555666000181570010000588031000902208";
const std::string kMultiCteNfeExportada = "35261261585865000151550010000588001000902179";

class ListaMultiCteTest : public InboundTest {
protected:
    TF_Nota_Entrada_Novo& Aba() {
        TF_Nota_Entrada_Novo& l = Lista();
        l.cxDataInicialMultiCTE.SetDate(rtl::Date() - 1);
        l.pgPrincipal.ClickTab(&l.tsMultiCte);
        return l;
    }
    // The tab's current row on the CT-e of `chave`.
    void Linha(TF_Nota_Entrada_Novo& l, const std::string& chave) {
        ASSERT_TRUE(l.Q_MultiCTE.Locate("CTE_CHAVE_ACESSO", rtl::Variant(chave))) << chave;
    }
    std::string Log(const char* tabela, const std::string& chave) {
        return Scalar(std::string("SELECT CTE_LOG_ERROS FROM ") + tabela +
                      " WHERE CTE_CHAVE_ACESSO = '" + chave + "'")
            .AsString();
    }
};

TEST_F(ListaMultiCteTest, TheTabListsTheUnfinishedCteWithTheirInvoices) {
    TF_Nota_Entrada_Novo& l = Aba();
    EXPECT_TRUE(l.tsMultiCte.TabVisible());
    // "e&Doc" and the record actions belong to the notes tab.
    EXPECT_FALSE(l.BtneDoc.Enabled());
    l.pgPrincipal.ClickTab(&l.tsImportacaoXML);
    EXPECT_FALSE(l.BtneDoc.Enabled());
    l.pgPrincipal.ClickTab(&l.tsNotasEntrada);
    EXPECT_TRUE(l.BtneDoc.Enabled());
    l.pgPrincipal.ClickTab(&l.tsMultiCte);
    ASSERT_EQ(l.Q_MultiCTE.RecordCount(), 3);
    Linha(l, kMultiCteComNota);
    EXPECT_EQ(l.Q_MultiCTE.FieldByName("documento_nota_entrada").AsString(), "58801");
    EXPECT_EQ(l.Q_MultiCTE.FieldByName("DESCRICAO_CTE_SITUACAO").AsString(), "Autorizada");
    Linha(l, kMultiCteComplementar);
    EXPECT_EQ(l.Q_MultiCTE.FieldByName("TIPO").AsString(), "MultiCTe Complementar");
    // Finished CT-e leave the tab.
    Exec("UPDATE VELTA_VEN.ITEM_MULTICTE SET CTE_FINALIZADO = 1 WHERE CTE_CHAVE_ACESSO = '" +
         kMultiCteSemXml + "'");
    l.btnLocalizaClick(&l.btnLocaliza);
    EXPECT_EQ(l.Q_MultiCTE.RecordCount(), 2);
}

TEST_F(ListaMultiCteTest, EveryRefusalGoesIntoTheRowsLogAndNoBoxShows) {
    struct Caso {
        const char* nome;
        const char* ajuste;
        const std::string& chave;
        const char* tabela;
        std::string log;
    };
    const Caso casos[] = {
        {"automatic taxation off",
         "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL", kMultiCteSemXml,
         "VELTA_VEN.ITEM_MULTICTE",
         "É necessário ativar as Regras de Imposto Automático para realizar a importação do "
         "Multi Cte"},
        {"started after the emission",
         "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) + 1",
         kMultiCteSemXml, "VELTA_VEN.ITEM_MULTICTE",
         "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"},
        {"no XML", "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE)",
         kMultiCteSemXml, "VELTA_VEN.ITEM_MULTICTE",
         "Erro ao importar XML do CTe: Chave de Acesso: " + kMultiCteSemXml + " não encontrada!"},
        {"complementary without its category",
         "UPDATE VELTA.CONFIG_VELTA SET "
         "INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 5",
         kMultiCteComplementar, "VELTA_VEN.MULTICTE_COMPLEMENTAR",
         "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
         "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."},
        {"complementary, account missing",
         "UPDATE VELTA_VEN.PARAMETROS SET MULTICTE_COMP_CATEGORIA = 11004, "
         "MULTICTE_CONTA_CONTABIL = NULL",
         kMultiCteComplementar, "VELTA_VEN.MULTICTE_COMPLEMENTAR",
         "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique "
         "em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> "
         "\"Conta Contábil\"."},
    };
    TF_Nota_Entrada_Novo& l = Aba();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(c.ajuste);
        Linha(l, c.chave);
        l.btnImportarMultiCTE.Click();
        EXPECT_EQ(Log(c.tabela, c.chave), c.log);
        // The search ran again: the grid shows the log.
        Linha(l, c.chave);
        EXPECT_EQ(l.Q_MultiCTE.FieldByName("CTE_LOG_ERROS").AsString(), c.log);
        EXPECT_FALSE(l.pnlGerandoNota.Visible());
    }
    // The regular row's log was not touched by the complementary imports.
    EXPECT_EQ(
        Log("VELTA_VEN.ITEM_MULTICTE", kMultiCteSemXml),
        "Erro ao importar XML do CTe: Chave de Acesso: " + kMultiCteSemXml + " não encontrada!");
}

// The carrier's CT-e sample in the layout `versao`, in its process document,
// signed again.
std::string CteMultiCte(const std::string& versao) {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml",
                                         "11222333000181");
    cte.erase(0, cte.find("<CTe"));
    cte = TrocaPrimeiro(cte, "versao=\"3.00\">", "versao=\"" + versao + "\">");
    return Assinador().Assina(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><cteProc "
        "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"" +
            versao + "\">" + cte + "</cteProc>",
        "infCte");
}

// A CT-e 3.00 of the demo carrier (issued under its own certificate, the
// company its taker) is taken by the newest import form and becomes an
// inbound invoice of the CT-e freight category with the carrier's freight
// instalments; a CT-e of a layout before 3.00 is refused by its version
// before any form takes it.
TEST_F(ListaMultiCteTest, ACte300GoesToTheNewestFormAndAnOlderLayoutIsRefused) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 5");
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki(pasta.Path());
    peers::EmissorCTe transportadora(
        pki.CompanyPkcs12("TRANSPORTES DEMONSTRACAO LTDA", "44555666000181", "t"), "t",
        std::string(VELTA_DATA_DIR) + "/fiscal/schemas");
    const std::string venda =
        Scalar(
            "SELECT MIN(NF.CHAVE_ACESSO) FROM VELTA_MAT.NOTA_SAIDA S JOIN VELTA_NFE.NOTA_FISCAL "
            "NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL WHERE S.SITUACAO = 'I' AND "
            "S.CODIGO_EMPRESA = 1 AND LENGTH(NF.CHAVE_ACESSO) = 44")
            .AsString();
    const peers::EmissorCTe::Emitido v300 =
        transportadora.Emite(58811, "11222333000181", peers::EmissorCTe::Leiaute::V300, {venda});
    ASSERT_NE(v300.xml.find("<infCte versao=\"3.00\""), std::string::npos);
    TF_Nota_Entrada_Novo& l = Aba();
    const auto importa = [&](const std::string& chave, const std::string& xml) {
        db::Params p;
        p.CreateParam("XML").SetAsString(xml);
        p.CreateParam("CHAVE").SetAsString(chave);
        base_.Db().ExecSQL(
            "UPDATE VELTA_VEN.ITEM_MULTICTE SET CTE_XML = :XML, CTE_CHAVE_ACESSO = :CHAVE WHERE "
            "ID_ITEM_MULTICTE = 58800",
            p);
        l.btnLocalizaClick(&l.btnLocaliza);
        Linha(l, chave);
        l.btnImportarMultiCTE.Click();
        return Log("VELTA_VEN.ITEM_MULTICTE", chave);
    };
    EXPECT_EQ(importa(v300.chave, v300.xml), "");
    const std::string daNota =
        " WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA FROM "
        "VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" +
        v300.chave + "')";
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_CATEGORIA_ENTRADA || '/' || CODIGO_FORNECEDOR FROM "
                     "VELTA_MAT.NOTA_ENTRADA" +
                     daNota)
                  .AsString(),
              "11004/34001");
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || SUM(VALOR) FROM VELTA_FIN.TITULO_PAGAR" + daNota)
                  .AsString(),
              "2/850");
    EXPECT_EQ(importa(kMultiCteSemXml, CteMultiCte("2.00")),
              "Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do "
              "layout da NFe! - Chave de Acesso: " +
                  kMultiCteSemXml);
}

TEST_F(ListaMultiCteTest, TheJumpGoesToTheInvoiceOrTheReceivedDocumentAndRestoresTheCriteria) {
    TF_Nota_Entrada_Novo& l = Aba();
    l.ComboCampo.SetItemIndex(0);
    l.Word_Search.SetText("");
    const int campo = l.ComboCampo.ItemIndex();
    const int operador = l.ComboOperador.ItemIndex();
    // An open invoice: the notes tab on its key and the header form on it.
    Linha(l, kMultiCteComNota);
    double aberta = 0;
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        aberta = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f)
                     .MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")
                     .AsFloat();
        f.Close();
    });
    l.btnPosicinarInconcistencia.Click();
    ui.Verify();
    EXPECT_EQ(aberta, 58801);
    EXPECT_EQ(l.pgPrincipal.ActivePage(), &l.tsNotasEntrada);
    EXPECT_EQ(l.Q_Nota_Entrada.RecordCount(), 1);
    EXPECT_EQ(l.ComboCampo.ItemIndex(), campo);
    EXPECT_EQ(l.ComboOperador.ItemIndex(), operador);
    EXPECT_EQ(l.Word_Search.Text(), "");
    // A closed invoice opens nothing; a CT-e without invoice goes to the
    // received documents.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 58801");
    l.pgPrincipal.ClickTab(&l.tsMultiCte);
    Linha(l, kMultiCteComNota);
    l.view_MultiCTEDblClick(&l.grd_MultiCTE);
    EXPECT_EQ(l.pgPrincipal.ActivePage(), &l.tsNotasEntrada);
    EXPECT_EQ(l.Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), 58801);
    l.pgPrincipal.ClickTab(&l.tsMultiCte);
    Linha(l, kMultiCteComplementar);
    l.btnPosicinarInconcistencia.Click();
    EXPECT_EQ(l.pgPrincipal.ActivePage(), &l.tsImportacaoXML);
    ASSERT_EQ(l.Q_ImportaXML.RecordCount(), 1);
    EXPECT_EQ(l.Q_ImportaXML.FieldByName("chave").AsString(), kMultiCteComplementar);
    EXPECT_EQ(l.Word_Search.Text(), "");
}

TEST_F(ListaMultiCteTest, TheConsoleActionRefusesAnInvoiceWithoutItsOwnNfe) {
    TF_Nota_Entrada_Novo& l = Lista();
    ASSERT_TRUE(l.PosicionaNota(58800));
    ui->ExpectMessage(
        "Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!");
    l.BtneDoc.Click();
}

TEST_F(ListaMultiCteTest, TheExportWritesTheStoredXmlOnceUnderTheBasePath) {
    velta::testing::TempFolder pasta;
    const std::string base = pasta.Path();
    Exec("UPDATE VELTA_FIS.PARAMETRO_LIVROS SET CAMINHO_BASE = '" + base + "'");
    TF_Nota_Entrada_Novo& l = Lista();
    l.pgPrincipal.ClickTab(&l.tsImportacaoXML);
    const std::string arquivo = base + "/11222333000181/" +
                                rtl::FormatDateTime("yyyy-mm", rtl::Date()) + "/NF" +
                                kMultiCteNfeExportada + ".xml";
    const auto exporta = [&](bool primeira) {
        ui->ExpectModal("TF_Nota_Entrada_ExportarXml", [&, primeira](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_ExportarXml&>(f);
            EXPECT_EQ(d.lbCaminho.Caption(), base);
            ASSERT_EQ(d.Q_Nota_Entrada.RecordCount(), 1);
            EXPECT_EQ(d.Q_Nota_Entrada.FieldByName("CHAVE").AsString(), kMultiCteNfeExportada);
            if (primeira) {
                ui->ExpectMessage("Não há notas fiscais selecionadas.").WithCaption("Informação");
                d.B_Grava.Click();
                // "<Todas>" lists every company's invoices but has no base path.
                d.Combo_Empresa.SelectKey(rtl::Variant(0));
                EXPECT_EQ(d.lbCaminho.Caption(), "");
                d.b_SelecionarTodos.Click();
                ui->ExpectMessage(
                    "É necessário configurar o Caminho Base na aba \"Importação XML\" dos "
                    "Parâmetros Fiscais.");
                d.B_Grava.Click();
                d.Combo_Empresa.SelectKey(rtl::Variant(1));
                EXPECT_EQ(d.lbCaminho.Caption(), base);
            }
            d.b_SelecionarTodos.Click();
            EXPECT_EQ(d.QuantidadeSelecionada(), 1);
            ui->ExpectMessage("Deseja exportar o arquivo XML das Notas selecionadas?")
                .Answer(ui::mrYes);
            ui->ExpectMessage("Arquivos exportados com sucesso no caminho \"" + base + "\"!");
            d.B_Grava.Click();
            EXPECT_EQ(d.QuantidadeSelecionada(), 0);
            f.Close();
        });
        l.btnExportarXML.Click();
        ui.Verify();
    };
    exporta(true);
    ASSERT_TRUE(std::filesystem::exists(arquivo)) << arquivo;
    // Exporting again leaves the file as it is.
    velta::testing::WriteFileText(arquivo, "já exportado");
    exporta(false);
    EXPECT_EQ(velta::testing::ReadFileText(arquivo), "já exportado");
    EXPECT_EQ(F_Nota_Entrada_ExportarXml, nullptr);
}

}  // namespace
