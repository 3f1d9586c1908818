// The Gravunel form from the invoiced-notes screen: each note's job shown in
// the preview window and marked only when printed from there; 20 body lines
// a form with the carry-forward and the "01 / 02" label, the load's seal
// only on the note of the load's first loading order, the series "1" of a
// company that does not number its notes.

#include <gtest/gtest.h>

#include <string>

#include "NotasFixture.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Gravunel.h"

using namespace velta;
using namespace velta::test;

namespace {

class GravunelTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_gravunel), nullptr);
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_gravunel'");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '7', CONTROLA_NUMERACAO_NOTA = 1");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        MaisProdutos(40);
    }
    void ImprimeGravunel(const std::vector<int>& notas) {
        if (F_Nota_Faturada == nullptr || !F_Nota_Faturada->Visible())
            AbreNotas();
        Db().SetServerClock([] { return 46358.0 + 8.5 / 24; });
        Seleciona(notas);
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    std::string MarcaGravunel(int nota) {
        return Scalar(
                   "SELECT SITUACAO || SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(nota))
            .AsString();
    }
    // A row of the first page of a job shown, trailing blanks cut.
    std::string LinhaGravunel(std::size_t job, int linha) {
        const std::string& texto = registro->paginas.at(job);
        std::size_t inicio = 0;
        for (int i = 0; i < linha - 1; ++i)
            inicio = texto.find('\n', inicio) + 1;
        std::string r = texto.substr(inicio, texto.find('\n', inicio) - inicio);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
    const std::vector<textprint::Page>& PaginasGravunel() {
        return F_Nota_Faturada->RDprint.Pages();
    }
    std::string Linha(std::size_t pagina, int linha) {
        std::string r = PaginasGravunel().at(pagina).Row(linha);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
};

TEST_F(GravunelTest, VinteEUmaLinhasVaoADuasFolhasEANotaSoEMarcadaImpressaDaVisualizacao) {
    NotaGerada(4001, 3001, 21);
    // The preview closed without printing: nothing spooled, nothing marked.
    ImprimeGravunel({4001});
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(MarcaGravunel(4001), "G1");
    ASSERT_EQ(PaginasGravunel().size(), 2u);
    EXPECT_NE(Linha(0, 32).find("  101"), std::string::npos) << Linha(0, 32);
    EXPECT_NE(Linha(0, 51).find("  120"), std::string::npos) << Linha(0, 51);
    EXPECT_EQ(Linha(0, 52).find("       A TRANSPORTAR..."), 0u) << Linha(0, 52);
    EXPECT_EQ(Linha(0, 60).substr(2, 10), "**********");
    EXPECT_EQ(Linha(0, 89).substr(152), "01 / 02");
    EXPECT_EQ(Linha(1, 32).find("       DE TRANSPORTE..."), 0u) << Linha(1, 32);
    EXPECT_NE(Linha(1, 33).find("  121"), std::string::npos) << Linha(1, 33);
    EXPECT_EQ(Linha(1, 89).substr(152), "02 / 02");
    EXPECT_EQ(Linha(1, 60).substr(2, 10), "  2.625,00");
    ComparaGolden("gravunel_duas_folhas.txt", F_Nota_Faturada->RDprint.Text());
    ComparaGolden("gravunel_duas_folhas.estilos", EstilosDasPaginas(F_Nota_Faturada->RDprint));

    // Printed from the preview window: spooled, then marked with the series.
    ui->ExpectPreview().Answer(ui::mrOk);
    ImprimeGravunel({4001});
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(MarcaGravunel(4001), "I7");
    // A reprint prints again and writes nothing.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '8'");
    ui->ExpectPreview().Answer(ui::mrOk);
    ImprimeGravunel({4001});
    EXPECT_EQ(registro->impressoes, 2);
    EXPECT_EQ(MarcaGravunel(4001), "I7");
}

TEST_F(GravunelTest, FormulariosCheiosNaoDeixamFolhaVazia) {
    const struct {
        int itens;
        std::size_t folhas;
        int ultimaLinha;  // of the last body line, below the carried total
    } casos[] = {{20, 1, 51}, {40, 2, 52}};
    NotaGerada(4001, 3001, 20);
    NotaGerada(4002, 3002, 40);
    int nota = 4001;
    for (const auto& c : casos) {
        ImprimeGravunel({nota});
        ASSERT_EQ(PaginasGravunel().size(), c.folhas) << c.itens;
        const std::size_t ultima = c.folhas - 1;
        EXPECT_NE(Linha(ultima, c.ultimaLinha).find("  " + std::to_string(100 + c.itens)),
                  std::string::npos)
            << c.itens;
        EXPECT_EQ(Linha(ultima, 60).find("*"), std::string::npos) << c.itens;
        ++nota;
    }
}

TEST_F(GravunelTest, LacreSoNaNotaDaMenorOrdemESerieUmSemControle) {
    Exec("UPDATE VELTA_VEN.ROMANEIO SET NUMERO_LACRE = 'L77' WHERE SEQUENCIAL_ROMANEIO = 300");
    Exec("UPDATE VELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = SEQUENCIAL_PEDIDO - 3000");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0");
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 2);
    ui->ExpectPreview().Answer(ui::mrOk);
    ui->ExpectPreview().Answer(ui::mrOk);
    ImprimeGravunel({4001, 4002});
    ASSERT_EQ(registro->paginas.size(), 2u);
    // Two products, then the seal's row: printed on the first order's note,
    // blank on the other's.
    EXPECT_EQ(LinhaGravunel(0, 34).substr(10), "NUMERO DO LACRE..........:  L77");
    EXPECT_EQ(LinhaGravunel(1, 34), "");
    EXPECT_EQ(MarcaGravunel(4001), "I1");
    EXPECT_EQ(MarcaGravunel(4002), "I1");
}

}  // namespace
