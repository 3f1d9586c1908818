// Agronomic prescriptions of invoiced notes: issued once with the chosen
// agronomist, listed, and printed on the prescription form (page text
// against its golden file, the printer's pitch and condensed codes).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "NotasFixture.h"
#include "billing/invoiced_notes/U_Receituarios.h"
#include "framework/search/C_PesquisaGlobal.h"

using namespace velta;
using namespace velta::test;

namespace {

// A file that cannot be opened yields an empty string instead of an error, so a missing golden
// shows up as a failed comparison. Binary mode keeps the line ends as they are on disk.
std::string LerArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets up one note with two items of which only the first can have a prescription: it has product
// 1 and culture 5, the pair that RECEITUARIO row 1 carries, while the second has no culture.
class ReceituarioTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
        Exec(
            "UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO, UNIDADE = 'L', "
            "QUANTIDADE_CAIXA = 1");
        Exec(
            "UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = 'HERBICIDA GLIFOSATO 480' WHERE "
            "SEQUENCIAL_PRODUTO = 1");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, ID_CULTURA = 5 WHERE "
            "SEQUENCIAL_PEDIDO = 3001");
        // ID_CULTURA stays unset here, which is what brings the kSemCultura message while the
        // first item still goes on to its prescription.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO) VALUES (30012, 3001, 2)");
        Exec(
            "INSERT INTO VELTA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, "
            "CIDADE) VALUES (4, 'Fazenda Boa Vista', 'Estrada Municipal km 12', 'Mogi Mirim')");
        Exec("UPDATE VELTA_VEN.PEDIDO SET ID_PROPRIEDADE_RURAL = 4 WHERE SEQUENCIAL_PEDIDO = 3001");
        Exec("INSERT INTO VELTA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (5, 'SOJA')");
        Exec("INSERT INTO VELTA_AGR.PRAGA (ID_PRAGA, NOME_COMUM) VALUES (6, 'Buva')");
        Exec(
            "INSERT INTO VELTA_AGR.FORMA_APLICACAO (ID_FORMA_APLICACAO, DESCRICAO) VALUES (7, "
            "'Terrestre')");
        Exec(
            "INSERT INTO VELTA_AGR.UNIDADE_AREA (ID_UNIDADE_AREA, SIGLA, DESCRICAO) VALUES (3, "
            "'ha', 'Hectare')");
        std::string manejo;
        for (int l = 1; l <= 20; ++l)
            manejo += "Linha " + std::to_string(l) + " do manejo integrado\n";
        const std::string longa(130, 'x');
        Exec(
            "INSERT INTO VELTA_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, "
            "ID_PRAGA, ID_FORMA_APLICACAO, ID_UNIDADE_AREA, DOSE, UNIDADE_DOSE, NUMERO_APLICACAO, "
            "FORMULACAO, CONCENTRACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, MEDIDA_ADQUIRIR, "
            "MANEJO, RECOMENDACAO) VALUES (1, 1, 5, 6, 7, 3, 2.5, 'L', 2, 'Concentrado solúvel', "
            "'480 g/L', 'Pré-plantio', '30 dias', 'Litros', '" +
            manejo + "', 'Não aplicar com vento forte.\n" + longa + "')");
        Exec(
            "INSERT INTO VELTA_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, CREA, VISTO, ENDERECO, "
            "BAIRRO, CIDADE, UF) VALUES (1, 'Ana Lima', '123.456.789-09', 'SP-55012', 'V-8', "
            "'Rua Sete, 70', 'Centro', 'Campinas', 'SP')");
        Exec(
            "INSERT INTO VELTA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, "
            "ENCERRADO) VALUES (8, 1, 900001, 1)");
        // The same agronomist has two ART rows, 8 with ENCERRADO 1 and 9 with 0; the test expects
        // the issued prescription to carry 9.
        Exec(
            "INSERT INTO VELTA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, "
            "ENCERRADO) VALUES (9, 1, 900002, 0)");
        NotaGerada(601, 3001, 2, 0, "I");
        Exec("UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 20");
        pesquisa_ = ui::App().CreateForm<TF_PesquisaGlobal>();
        F_PesquisaGlobal = pesquisa_;
    }
    void TearDown() override {
        F_PesquisaGlobal = nullptr;
        NotasTest::TearDown();
    }
    TF_PesquisaGlobal* pesquisa_ = nullptr;
};

const char* const kSemCultura =
    "As receitas para os produtos 102 não foram geradas porque não possuem culturas no cadastro "
    "de pedidos !";

// Messages and modals are expected before the click that brings them up, because the handlers run
// while that click is still in progress.
TEST_F(ReceituarioTest, EmiteUmaVezListaEImprimeNoFormulario) {
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.b_receituario.Visible());
    f.DBGrid1.ClearSelection();
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    Click(f.b_receituario);

    Seleciona({601});
    ui->ExpectMessage(kSemCultura);
    ui->ExpectModal("TF_PesquisaGlobal", [](ui::Form&) { DblClick(F_PesquisaGlobal->DBGrid1); });
    ui->ExpectModal("TF_Receituarios", [&](ui::Form&) {
        TF_Receituarios& r = *F_Receituarios;
        // One prescription from two items, as the second was left out for its missing culture.
        EXPECT_EQ(r.Q_ReceituarioB.RecordCount(), 1);
        ui->ExpectMessage("ATENÇÃO: É necessário selecionar o(s) receituario(s) !");
        Click(r.b_imprimir);
        // A fixed date for the golden page.
        Exec(
            "UPDATE VELTA_AGR.EMISSAO_RECEITUARIO SET DATA_EMISSAO = TO_DATE('10/12/2026', "
            "'DD/MM/YYYY')");
        Click(r.btSelecionaTodos);
        Click(r.b_imprimir);
        Click(r.B_Sair);
    });
    Click(f.b_receituario);
    // 1/9/60101 reads as prescription number 1, ART 9 and the first item of note 601.
    EXPECT_EQ(Scalar("SELECT NUMERO_RECEITA || '/' || ID_AGRONOMO_ART || '/' || "
                     "SEQUENCIAL_ITEM_SAIDA_PRODUTO FROM VELTA_AGR.EMISSAO_RECEITUARIO")
                  .AsString(),
              "1/9/60101");
    EXPECT_EQ(registro->setups, 1);
    // b_imprimir was clicked twice, but the click with nothing selected sent no job.
    EXPECT_EQ(registro->impressoes, 1);
    // Epson ESC/P: 12 cpi (ESC M) and condensed (SI) for the compressed texts.
    EXPECT_NE(registro->bytes.find("\x1bM"), std::string::npos);
    EXPECT_NE(registro->bytes.find('\x0f'), std::string::npos);
    // The printing component belongs to the notes screen, so its text can still be read after the
    // prescriptions form has closed.
    const std::string pagina = f.RDReceituario.Text();
    EXPECT_NE(pagina.find("Linha 11 do manejo"), std::string::npos);
    EXPECT_EQ(pagina.find("Linha 12 do manejo"), std::string::npos);
    const std::string golden = std::string(VELTA_PRINTING_GOLDEN) + "/receituario.txt";
    // With VELTA_UPDATE_GOLDEN set, the page is written over the golden file first and the
    // comparison below then reads it back. The temporary stream closes at the end of its
    // statement, so the file is complete by then.
    if (std::getenv("VELTA_UPDATE_GOLDEN"))
        std::ofstream(golden, std::ios::binary) << pagina;
    EXPECT_EQ(pagina, LerArquivo(golden));

    // Issued already: the agronomist is not asked again.
    ui->ExpectMessage(kSemCultura);
    ui->ExpectModal("TF_Receituarios", [](ui::Form&) { Click(F_Receituarios->B_Sair); });
    Click(f.b_receituario);
    // Still one row: the second opening reused the issue made by the first.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_AGR.EMISSAO_RECEITUARIO").AsFloat(), 1);
}

}  // namespace
