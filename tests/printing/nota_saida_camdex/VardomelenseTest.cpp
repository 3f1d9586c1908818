// The Vardomelense form from the invoiced-notes screen: the printer dialog
// first, one job for the chosen notes numbered under the table lock and
// stored only once the job was handed off, the observation block moved down
// by the products, the observations word-wrapped at 61 characters, the
// freight-service ICMS retention and the reprint under the stored number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Vardomelense.h"

using namespace velta;
using namespace velta::test;

namespace {

// The sequence starts at 1499, so the first number stored is 1500. No extra products are added
// here; tests with longer notes call MaisProdutos themselves.
class VardomelenseTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_vardomelense), nullptr);
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_vardomelense'");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1499)");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    }
    // Every run must raise the printer dialog, reprints and failing runs included, so it is always
    // expected here, ahead of the error message. An empty `erro` means that no message is
    // expected.
    void ImprimeVardomelense(const std::vector<int>& notas, bool confirma = true,
                             const std::string& erro = {}) {
        // A test may print several times; the screen is opened only when it does not exist yet or
        // is hidden. The null test has to come first.
        if (F_Nota_Faturada == nullptr || !F_Nota_Faturada->Visible())
            AbreNotas();
        Seleciona(notas);
        if (confirma)
            ui->ExpectPrinterDialog().Answer("Epson LX-300");
        else
            ui->ExpectPrinterDialog().Cancel();
        if (!erro.empty())
            ui->ExpectMessageContaining(erro);
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    // Trailing blanks are cut so that a substr running to the end of the row can be compared
    // whole. The offsets count from 0, and one past the end of a shorter row throws instead of
    // giving an empty text.
    std::string LinhaVardomelense(std::size_t pagina, int linha) {
        std::string r = F_Nota_Faturada->RDprint.Pages().at(pagina).Row(linha);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
};

TEST_F(VardomelenseTest, UmTrabalhoNumeradoSoGravadoDepoisDeEntregue) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 3);
    // A cancelled dialog prints and writes nothing.
    ImprimeVardomelense({4001, 4002}, false);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4001), "4001 G");

    ImprimeVardomelense({4001, 4002});
    EXPECT_EQ(registro->impressoes, 1);
    // Both notes go out in one job, so RDprint holds a page for each, in the order chosen: page 0
    // is note 4001 and page 1 is note 4002.
    ASSERT_EQ(F_Nota_Faturada->RDprint.Pages().size(), 2u);
    // The cancelled run took no number, so the first note still gets 1500.
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Estado(4002), "1501 I");
    EXPECT_EQ(UltimoNumero(), "1501");
    EXPECT_EQ(NumeroTitulo(4002), "1501-1");
    EXPECT_EQ(LinhaVardomelense(1, 2).substr(60), "XX                         001501");
    EXPECT_EQ(LinhaVardomelense(0, 61).substr(85), "001500");
    ComparaGolden("vardomelense.txt", F_Nota_Faturada->RDprint.Text());

    // A reprint prints its stored number and stores nothing.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1600");
    ImprimeVardomelense({4001});
    EXPECT_EQ(registro->impressoes, 2);
    // With the sequence moved to 1600, a newly drawn number would be 1601; 001500 can only be the
    // note's stored one.
    EXPECT_EQ(LinhaVardomelense(0, 61).substr(85), "001500");
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(UltimoNumero(), "1600");
}

TEST_F(VardomelenseTest, ObservacoesDescemComOsProdutosEQuebramEm61) {
    MaisProdutos(13);
    const struct { int itens, linha; } casos[] = {{9, 34}, {10, 34}, {11, 35}, {12, 35}, {13, 36}};
    const std::string palavra(70, 'X');
    std::vector<int> notas;
    int nota = 4001;
    for (const auto& c : casos) {
        NotaGerada(nota, 3001, c.itens);
        notas.push_back(nota++);
    }
    // The update has no WHERE and so reaches all five notes, which must exist by now. The first
    // line breaks before CONFORME: the text up to REDE has 53 characters, and a blank plus
    // CONFORME would make 62, one over the limit.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA ENTREGUE NO CENTRO DE "
        "DISTRIBUICAO DA REDE CONFORME AGENDAMENTO " +
        palavra + " FIM'");
    ImprimeVardomelense(notas);
    const auto& paginas = F_Nota_Faturada->RDprint.Pages();
    ASSERT_EQ(paginas.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const int l = casos[i].linha;
        EXPECT_EQ(LinhaVardomelense(i, l).substr(10),
                  "MERCADORIA ENTREGUE NO CENTRO DE DISTRIBUICAO DA REDE")
            << casos[i].itens;
        EXPECT_EQ(LinhaVardomelense(i, l + 1).substr(10), "CONFORME AGENDAMENTO") << casos[i].itens;
        // A word longer than the line stays whole on its own.
        EXPECT_EQ(LinhaVardomelense(i, l + 2).substr(10), palavra) << casos[i].itens;
        EXPECT_EQ(LinhaVardomelense(i, l + 3).substr(10), "FIM") << casos[i].itens;
    }
}

TEST_F(VardomelenseTest, RetencaoDoIcmsDoServicoDeTransporte) {
    // The base is a share of the freight and the tax a share of that base: 1.000,00 x 12% =
    // 120,00, then 120,00 x 12% = 14,40.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET PERCENTUAL_BASE = 12, IMPRIME_FRETE_NOTA = 1");
    NotaGerada(4001, 3001, 2, 1000);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ALIQUOTA_ICMS_FRETE = 12");
    ImprimeVardomelense({4001});
    EXPECT_EQ(LinhaVardomelense(0, 52).substr(1),
              "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    EXPECT_EQ(LinhaVardomelense(0, 53).substr(4), "VALOR DA PRESTACAO R$            1.000,00");
    EXPECT_EQ(LinhaVardomelense(0, 54).substr(4), "BASE DE CALCULO    R$              120,00");
    EXPECT_EQ(LinhaVardomelense(0, 55).substr(4), "ICMS A SER RETIDO  R$               14,40");
}

// The job's store refused, then the printer refusing the stored job, then
// the reprint under the stored number.
TEST_F(VardomelenseTest, NumeroGuardadoAntesDeIrParaAImpressora) {
    NotaGerada(4001, 3001, 2);
    AbreNotas();
    // The state is passed as a lambda because it differs between the steps: "4001 G" while the
    // store is refused, "1500 I" once the job is stored, even if the printer then refuses it. The
    // last lambda runs the print and expects the error it is given.
    FalhasDaEntrega({"VELTA_VEN__PEDIDO", "1 = 1", [this] { return Estado(4001); }, "4001 G",
                     "1500 I", "001500", "notas 001500",
                     [this](const std::string& erro) { ImprimeVardomelense({4001}, true, erro); }});
    // Several runs, but one number taken from 1499: the refused store leaves no gap, and the
    // reprint draws nothing.
    EXPECT_EQ(UltimoNumero(), "1500");
}

TEST(QuebraEmLinhasTest, QuebraDepoisDoBrancoSemPartirPalavraNemAspas) {
    // The width is 5. The blank stays at the end of the line it closes, so "AAAA " fills a line
    // exactly. Empty text gives no lines at all, not one empty line. A word of 12 letters stays
    // whole, and so does a quoted stretch, blanks included, although it has 10 characters.
    const struct {
        std::string texto;
        std::vector<std::string> linhas;
    } casos[] = {
        {"", {}},
        {"CURTO", {"CURTO"}},
        {"AAAA BBBB CCCC", {"AAAA ", "BBBB ", "CCCC"}},
        {"AAAAAAAAAAAA BB", {"AAAAAAAAAAAA ", "BB"}},
        {"AA \"BB CC DD\" EE", {"AA ", "\"BB CC DD\" ", "EE"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(printing::QuebraEmLinhas(c.texto, 5), c.linhas) << c.texto;
}

}  // namespace
