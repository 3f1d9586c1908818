// The Quessado form from the invoiced-notes screen: the printer dialog,
// one job numbered under the lock, the outbound mark by the company's note
// type, the IPI columns, the promotional discount moving the observations,
// the blank volume species, the transport-service block between states and
// the closing request; a reprint keeps its number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Quessado.h"

using namespace velta;
using namespace velta::test;

namespace {

class QuessadoTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_quessado), nullptr);
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_quessado'");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 7000)");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        MaisProdutos(13);
    }
    void ImprimeQuessado(const std::vector<int>& notas) {
        if (F_Nota_Faturada == nullptr || !F_Nota_Faturada->Visible())
            AbreNotas();
        Seleciona(notas);
        ui->ExpectPrinterDialog().Answer("Epson LX-300");
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    std::string LinhaQuessado(std::size_t pagina, int linha) {
        std::string r = F_Nota_Faturada->RDprint.Pages().at(pagina).Row(linha);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
    bool TemQuessado(std::size_t pagina, const std::string& texto) {
        for (const std::string& r : F_Nota_Faturada->RDprint.Pages().at(pagina).Rows())
            if (r.find(texto) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(QuessadoTest, NumeradoNoTrabalhoMarcaPeloTipoDeNotaEReimpressaoMantem) {
    const struct {
        int tipoNota;
        bool marca;
    } casos[] = {{1, true}, {2, false}, {3, true}};
    for (int nota = 4001; nota <= 4003; ++nota)
        NotaGerada(nota, 3001, 2);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = ' '");
    int nota = 4001;
    for (const auto& c : casos) {
        Exec("UPDATE VELTA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = " + std::to_string(c.tipoNota));
        ImprimeQuessado({nota});
        EXPECT_EQ(LinhaQuessado(0, 8).find("XX") == 104, c.marca) << c.tipoNota;
        ++nota;
    }
    EXPECT_EQ(registro->impressoes, 3);
    EXPECT_EQ(Estado(4003), "7003 I");
    EXPECT_EQ(UltimoNumero(), "7003");
    EXPECT_EQ(LinhaQuessado(0, 68).find("007003"), 106u);
    EXPECT_TRUE(
        TemQuessado(0, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    // A blank volume species prints "DIVERSOS".
    EXPECT_EQ(LinhaQuessado(0, 54).substr(33, 8), "DIVERSOS");
    ComparaGolden("quessado.txt", F_Nota_Faturada->RDprint.Text());
    // The reprint keeps the stored number.
    ImprimeQuessado({4002});
    EXPECT_EQ(LinhaQuessado(0, 68).find("007002"), 106u);
    EXPECT_EQ(UltimoNumero(), "7003");
}

TEST_F(QuessadoTest, ColunasDeIpiEDescontoPromocionalMovemAsObservacoes) {
    const struct {
        int itens, subtotal, observacao;
    } casos[] = {// The block's row by the item count, below the last item when the
                 // items reach it; the observations beside it, never over an item.
                 {9, 37, 39},
                 {10, 38, 41},
                 {11, 39, 39},
                 {13, 41, 41}};
    Exec("UPDATE VELTA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = 1");
    std::vector<int> notas;
    int nota = 4001;
    for (const auto& c : casos) {
        NotaGerada(nota, 3001, c.itens);
        notas.push_back(nota++);
    }
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA'");
    ImprimeQuessado(notas);
    ASSERT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(LinhaQuessado(i, casos[i].subtotal).substr(120, 19), "SUBTOTAL.........: ")
            << casos[i].itens;
        EXPECT_EQ(LinhaQuessado(i, casos[i].subtotal + 3).substr(120, 19), "VALOR TOTAL......: ")
            << casos[i].itens;
        EXPECT_EQ(LinhaQuessado(i, casos[i].observacao).substr(8, 19), "ENTREGAR PELA MANHA")
            << casos[i].itens;
    }
    // The IPI columns: the unit price at 103, the rates at 142 and 148.
    EXPECT_EQ(LinhaQuessado(0, 28).substr(102, 10), "     12,50");
    EXPECT_EQ(LinhaQuessado(0, 28).substr(141, 5), "12,00");
}

// Eighteen items run onto the totals of the one-sheet form: the note does not
// fit. The run says which text falls on which, prints nothing, and neither the
// number drawn under the lock nor the mark is stored.
TEST_F(QuessadoTest, UmaNotaQueNaoCabeNoFormularioNaoImprimeNemNumera) {
    MaisProdutos(18);
    NotaGerada(4001, 3001, 18);
    AbreNotas();
    Seleciona({4001});
    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    ui->ExpectMessageContaining(
        "A nota não cabe no formulário: \"2.250,00\" (folha 1, linha 45, coluna 26) cairia sobre "
        "\"CORTE BOVINO 18 RESFRIADO\" (coluna 15)");
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(registro->previews, 0);
    EXPECT_EQ(Estado(4001), "4001 G");
    EXPECT_EQ(UltimoNumero(), "7000");
    EXPECT_EQ(NumeroTitulo(4001), "3001-1");
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_FALSE(F_Nota_Faturada->RDprint.Aberto());
}

TEST_F(QuessadoTest, ServicoDeTransporteEntreEstados) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET PERCENTUAL_BASE = 12, IMPRIME_FRETE_NOTA = 1");
    Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'PR'");
    NotaGerada(4001, 3001, 2, 1000);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ALIQUOTA_ICMS_FRETE = 12");
    ImprimeQuessado({4001});
    EXPECT_EQ(LinhaQuessado(0, 57).substr(9),
              "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    EXPECT_EQ(LinhaQuessado(0, 58).substr(9), "VALOR DA PRESTACAO R$            1.000,00");
    EXPECT_EQ(LinhaQuessado(0, 59).substr(9), "BASE DE CALCULO    R$              120,00");
    EXPECT_EQ(LinhaQuessado(0, 60).substr(9), "ICMS A SER RETIDO  R$               14,40");
}

// Under form control a typed number that a printed note carries, the
// second note's here, ends the run: nothing printed or stored.
TEST_F(QuessadoTest, NumeroDigitadoJaImpressoERecusado) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaGerada(4001, 3001, 2, 0, "I");
    NotaGerada(4002, 3002, 2);
    NotaGerada(4003, 3003, 2);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 4001");
    AbreNotas();
    Seleciona({4002, 4003});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("899");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 899?").Answer(ui::mrYes);
    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    ui->ExpectMessage(" Já existe uma Nota impressa com este mesmo número!");
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4002), "4002 G");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 899);
}

}  // namespace
