// The freight bills on the dot-matrix forms: the preview changes nothing;
// a print asks the title data when needed, generates the documents and
// marks the bills only once the job was handed off; the manifest
// conference report; the by-name routine that does not exist.

#include <gtest/gtest.h>

#include "FretesFixture.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the list's preview, print, release and manifest buttons and compares what the fixture's
// recorder, registro, received with what is left in the tables. The tests seed rows first, open
// the list and select bills, then queue any expected dialogs and messages before the click,
// because the answers are consumed while the button's handler runs. The recorder's counters are
// not reset within a test, so a later check also covers the earlier clicks.
class FretesImpressaoTest : public FretesTest {
protected:
    // A bill with a consignee, insurance data and an ICMS rate.
    void FreteCompleto(int id, int numero) {
        // The entity id is fixed at 130, so a test should call this helper once; a second call
        // would insert the same entity again.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, "
            "CPF_CNPJ, RG_INSCRICAO) VALUES (130, 'Distribuidora Central', 'Rua Um', '10', "
            "'Campinas', 'SP', '33444555000181', '244555666777')");
        // The amounts agree with each other: 12% of the base 265 is 31.8. The dates are fixed
        // rather than taken from today, so that the text compared with the golden files stays the
        // same from run to run.
        Frete(id, numero, "P",
              "ID_ENTIDADE_CONSIGNATARIO = 130, ENDERECO_CONSIGNATARIO = 'Rua Um 10', "
              "CIDADE_CONSIGNATARIO = 'Campinas', UF_CONSIGNATARIO = 'SP', CODIGO_FRETE = 44, "
              "ALIQUOTA = 12, BASE_CALCULO = 265, VALOR_ICMS = 31.8, NUMERO_RNTRC = '12345678', "
              "SEGURADORA = 'Seguros Sul', NUMERO_APOLICE = 'AP-77', RESPONSAVEL_SEGURO = 4, "
              "DATA_EMISSAO = TO_DATE('15/12/2026', 'DD/MM/YYYY'), "
              "DATA_RETORNO = TO_DATE('15/12/2026', 'DD/MM/YYYY')");
    }
    TF_Fretes_CTRC& Lista() {
        TF_Fretes_CTRC& l = AbreLista();
        l.AdrockDateTimeEdit1.SetDate(rtl::EncodeDate(2026, 12, 1));
        l.Atualiza();
        return l;
    }
};

TEST_F(FretesImpressaoTest, VisualizacaoMostraAPaginaSemAlterarNada) {
    FreteCompleto(1, 7);
    TF_Fretes_CTRC& l = Lista();
    SelecionaFretes({1});
    Click(l.B_Visualiza);
    // This one is an ASSERT because the back() calls below need at least one recorded page.
    ASSERT_EQ(registro->previews, 1);
    EXPECT_EQ(registro->setups, 0);
    ComparaGolden("frete_ctrc.txt", registro->paginas.back());
    ComparaGolden("frete_ctrc_estilos.txt", registro->estilos.back());
    // The state reads as SITUACAO, LIBERADO and SITUACAO_CTE, so "P 0 D" is a bill still pending
    // and not released.
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_PAGAR") + Conta("VELTA_MAT.NOTA_ENTRADA"), 0);
}

TEST_F(FretesImpressaoTest, ImpressaoPedeDadosDoTituloGeraEMarcaDepoisDoSpool) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET GERAR_TITULO_FRETE_CTRC = 1");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, "
        "'BOLETO BANCARIO')");
    Frete(1, 7, "P");
    Frete(2, 8, "P");
    TF_Fretes_CTRC& l = Lista();

    // The receivable data missing: nothing printed.
    SelecionaFretes({1, 2});
    ui->ExpectModal("TF_Fretes_CTRC_Titulo", [](ui::Form& form) {
        auto& t = dynamic_cast<TF_Fretes_CTRC_Titulo&>(form);
        EXPECT_EQ(form.Caption(), "Informações para o Título");
        EXPECT_EQ(t.gb_Pagar.Caption(), "Título a Pagar");
        EXPECT_TRUE(t.gb_Receber.Visible());
        Click(t.B_OK);
    });
    ui->ExpectMessage("Dados para o Titulo a Receber não informados!\rO frete não será impresso.");
    Click(l.B_Print);
    EXPECT_EQ(registro->impressoes, 0);

    // The set-up refused: every bill and title as it was.
    registro->cancelaSetup = true;
    SelecionaFretes({1, 2});
    ui->ExpectModal("TF_Fretes_CTRC_Titulo", [](ui::Form& form) {
        auto& t = dynamic_cast<TF_Fretes_CTRC_Titulo&>(form);
        Fill(t.edt_EspecieCobranca, "1");
        Click(t.B_OK);
    });
    Click(l.B_Print);
    // One set-up in total: the first attempt, stopped for lack of title data, did not get as far
    // as the printer set-up.
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_PAGAR"), 0);

    // Handed off: both bills printed, each with its payable title.
    registro->cancelaSetup = false;
    SelecionaFretes({1, 2});
    ui->ExpectModal("TF_Fretes_CTRC_Titulo", [](ui::Form& form) {
        auto& t = dynamic_cast<TF_Fretes_CTRC_Titulo&>(form);
        Fill(t.edt_EspecieCobranca, "1");
        Fill(t.edt_ObjetoCusto, "3");
        Click(t.B_OK);
    });
    Click(l.B_Print);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(EstadoFrete(1), "I 0 D");
    EXPECT_EQ(EstadoFrete(2), "I 0 D");
    // The dialog was filled in once for two bills, so the cost object 3 typed there must appear on
    // both titles.
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_PAGAR",
                    "ID_FRETE_CTRC IN (1, 2) AND CODIGO_FORNECEDOR = 50 "
                    "AND CODIGO_OBJETO_CUSTO = 3 AND VALOR = 265"),
              2);
    // Released again: the titles are undone.
    SelecionaFretes({1});
    ui->ExpectMessage("Deseja Voltar o Frete para a Situação Pendente ???").Answer(ui::mrYes);
    Click(l.B_Liberar);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
    // Two titles existed, one per bill; releasing bill 1 removes its own and leaves that of bill
    // 2.
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_PAGAR"), 1);
}

TEST_F(FretesImpressaoTest, RotinaPorNomeInexistenteNaoMarcaNada) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_CTRC = 'ex_impressao_ctrc_inexistente'");
    Frete(1, 7, "P");
    TF_Fretes_CTRC& l = Lista();
    SelecionaFretes({1});
    ui->ExpectMessage(
        "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário "
        "de Cargas!");
    Click(l.B_Print);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
    EXPECT_EQ(registro->impressoes, 0);
}

TEST_F(FretesImpressaoTest, RelatorioDoManifestoComPaginaSoDeRodape) {
    Frete(1, 7, "I");
    Exec(
        "INSERT INTO VELTA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, "
        "DATA_EMISSAO, SITUACAO, OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA) VALUES (1, 3, "
        "TRUNC(SYSDATE), 'G', 'CONFERIDO NA DOCA 2', 1, 1)");
    // 33 invoices fill the rows 9 to 41 of the first page.
    for (int i = 1; i <= 33; ++i) {
        const std::string n = std::to_string(5000 + i);
        // The totals run from 100.5 to 3300.5, one distinct value per invoice, while the manifest
        // items below carry 0.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "SERIE, CODIGO_CLIENTE, VALOR_TOTAL, SITUACAO) VALUES (" +
            n + ", 1, " + n + ", '1', 10, " + std::to_string(100 * i) + ".5, 'G')");
        Exec(
            "INSERT INTO VELTA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, "
            "SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (" +
            std::to_string(i) + ", " + n + ", 0, 1)");
    }
    TF_Fretes_CTRC& l = Lista();
    SelecionaFretes({1});
    Click(l.B_ImprimeManifesto);
    ASSERT_EQ(registro->previews, 1);
    // The invoices use up page one, so the observation moves to a second page that has no invoice
    // rows: row 9 is empty and the text stands in row 45.
    EXPECT_EQ(l.RDprint.Pages().size(), 2u);
    EXPECT_EQ(l.RDprint.Pages()[1].Row(9), "");
    EXPECT_NE(l.RDprint.Pages()[1].Row(45).find("CONFERIDO NA DOCA 2"), std::string::npos);
    // The report holds the workstation's date: the golden page is the first
    // page's rows of invoices.
    std::string linhas;
    // Steps through rows 9, 17, 25, 33 and 41, which samples five of the 33 invoice rows including
    // the first and the last.
    for (int r = 9; r <= 41; r += 8)
        linhas += l.RDprint.Pages()[0].Row(r) + "\n";
    ComparaGolden("manifesto_linhas.txt", linhas);
    // Unlike the preview of a bill, which leaves it at P, previewing the manifest moves it from G
    // to I.
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_PEC.MANIFESTO_CARGA").AsString(), "I");
}

}  // namespace
