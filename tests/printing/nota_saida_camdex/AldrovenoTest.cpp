// The Aldroveno form from the invoiced-notes screen: the notes of the
// screen's text list in one job, numbered under the lock with the six-zero
// skip (a reprint keeps its number), the instalments multiplied by their
// index, 16 single-line products on one form and the 17th carried to a
// second, the rural property's address, the bare carrier mask and the lot
// stamps of the typed numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Aldroveno.h"

using namespace velta;
using namespace velta::test;

namespace {

class AldrovenoTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_aldroveno), nullptr);
        Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_aldroveno'");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 999999)");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        MaisProdutos(17);
    }
    // A note of the list with its load item and one lot movement of its
    // order (movement `id`).
    void NotaAldroveno(int id, int pedido, int itens) {
        NotaGerada(id, pedido, itens);
        const std::string n = std::to_string(id), p = std::to_string(pedido);
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (" +
            n + ", 300, " + p + ", " + n + ", 'GE')");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO) VALUES (" +
            n + ", " + p + ", 1)");
        Exec(
            "INSERT INTO VELTA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
            "SEQUENCIAL_PRODUTO, DOCUMENTO) VALUES (" +
            n + ", 1, 'X')");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
            "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_CONTA_CORRENTE) VALUES (" +
            n + ", " + n + ", " + n + ")");
    }
    std::string Lote(int id) {
        return Scalar(
                   "SELECT DOCUMENTO FROM VELTA_VEN.CONTA_CORRENTE_PRODUTO WHERE "
                   "SEQUENCIAL_CONTA_CORRENTE = " +
                   std::to_string(id))
            .AsString();
    }
    void ImprimeAldroveno(const std::vector<int>& notas) {
        if (F_Nota_Faturada == nullptr || !F_Nota_Faturada->Visible())
            AbreNotas();
        Seleciona(notas);
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    const std::vector<textprint::Page>& PaginasAldroveno() {
        return F_Nota_Faturada->RDprint3.Pages();
    }
    std::string LinhaAldroveno(std::size_t pagina, int linha) {
        std::string r = PaginasAldroveno().at(pagina).Row(linha);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
};

TEST_F(AldrovenoTest, NumeroSaltaSeisZerosReimpressaoMantemEAsParcelasPeloIndice) {
    NotaAldroveno(4001, 3001, 2);
    NotaAldroveno(4002, 3002, 2);
    // The second note's titles run on an index worth 2,5 on the emission
    // date (its day values under its code as text); the first note's on the
    // index "REAL".
    Exec(
        "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real'), (2, 'DOLAR')");
    Exec(
        "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA (CODIGO_INDICE, DATA, VALOR) VALUES "
        "('2', TO_DATE('01/12/2026', 'DD/MM/YYYY'), 2.5)");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1 WHERE SEQUENCIAL_TITULO_RECEBER = "
        "4001");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, VALOR = 40 WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 4002");
    ImprimeAldroveno({4001, 4002});
    EXPECT_EQ(registro->impressoes, 1);
    ASSERT_EQ(PaginasAldroveno().size(), 2u);
    // 999999 + 1 ends in six zeros: skipped.
    EXPECT_EQ(Estado(4001), "1000001 I");
    EXPECT_EQ(Estado(4002), "1000002 I");
    EXPECT_EQ(UltimoNumero(), "1000002");
    EXPECT_EQ(Lote(4002), "1000002");
    EXPECT_EQ(LinhaAldroveno(0, 17).substr(1), "1000001-1      31/12/2026             250,00");
    EXPECT_EQ(LinhaAldroveno(1, 17).substr(30), "         100,00");
    ComparaGolden("aldroveno.txt", F_Nota_Faturada->RDprint3.Text());

    // A reprint keeps its number and draws none.
    ImprimeAldroveno({4001});
    EXPECT_EQ(Estado(4001), "1000001 I");
    EXPECT_EQ(UltimoNumero(), "1000002");
}

TEST_F(AldrovenoTest, DezesseisProdutosNumaFolhaODecimoSetimoNaSegunda) {
    NotaAldroveno(4001, 3001, 16);
    NotaAldroveno(4002, 3002, 17);
    ImprimeAldroveno({4001});
    EXPECT_EQ(PaginasAldroveno().size(), 1u);
    EXPECT_EQ(F_Nota_Faturada->RDprint3.Text().find("TRANSPORT"), std::string::npos);
    ImprimeAldroveno({4002});
    ASSERT_EQ(PaginasAldroveno().size(), 2u);
    EXPECT_EQ(LinhaAldroveno(0, 36).substr(1, 3), "116");
    EXPECT_EQ(LinhaAldroveno(0, 38).substr(27), "A TRANSPORTAR....    200,00");
    EXPECT_EQ(LinhaAldroveno(0, 42).substr(7, 6), "******");
    EXPECT_EQ(LinhaAldroveno(1, 22), "DE TRANSPORTE .....  200,00");
    EXPECT_EQ(LinhaAldroveno(1, 23).substr(1, 3), "117");
}

TEST_F(AldrovenoTest, PropriedadeRuralETransportadoraSemCadastro) {
    NotaAldroveno(4001, 3001, 1);
    Exec(
        "INSERT INTO VELTA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, "
        "INSCRICAO_ESTADUAL, TELEFONE, CIDADE, CEP, UF) VALUES (7, 'Fazenda Boa Vista', "
        "'Estrada do Pinhal km 4', '555001', '(19) 3000-0000', 'Mogi Mirim', '13800-000', 'SP')");
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 7, SEQUENCIAL_TRANSPORTADORA = "
        "NULL");
    ImprimeAldroveno({4001});
    EXPECT_EQ(LinhaAldroveno(0, 12).substr(1, 40), "Fazenda Boa Vista-Estrada do Pinhal km 4");
    EXPECT_EQ(LinhaAldroveno(0, 14).substr(1),
              std::string("Mogi Mirim") + std::string(48, ' ') + "SP  555001");
    EXPECT_EQ(LinhaAldroveno(0, 47).substr(74), "../-");
}

TEST_F(AldrovenoTest, NumerosDigitadosCarimbamOsLotes) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    for (int i = 0; i < 3; ++i)
        NotaAldroveno(4001 + i, 3001 + i, 1);
    AbreNotas();
    Seleciona({4001, 4002, 4003});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("500");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 500?").Answer(ui::mrYes);
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(Lote(4001), "500");
    EXPECT_EQ(Lote(4002), "501");
    EXPECT_EQ(Lote(4003), "502");
    // The notes keep their own numbers, marked with series "U".
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || SITUACAO || SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = 4003")
                  .AsString(),
              "4003IU");
}

// A refused store prints nothing and stores nothing; the printer refusing
// the stored job leaves the numbers stored; the reprint keeps them.
TEST_F(AldrovenoTest, NumeroGuardadoAntesDeIrParaAImpressora) {
    NotaAldroveno(4001, 3001, 1);
    AbreNotas();
    FalhasDaEntrega({"VELTA_VEN__CONTA_CORRENTE_PRODUTO", "1 = 1",
                     [this] { return Estado(4001) + " " + Lote(4001); }, "4001 G X",
                     "1000001 I 1000001", "1000001", "notas 1000001",
                     [this](const std::string& erro) {
                         if (!erro.empty())
                             ui->ExpectMessageContaining(erro);
                         ImprimeAldroveno({4001});
                     }});
}

}  // namespace
