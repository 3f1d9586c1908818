// The warehouse return file: cutting by the layout, the checks of the
// database, the application to the load, the undo, and a failed import
// rolled back with its stored file.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DetalheFixture.h"
#include "billing/load_detail/ArquivoRetornoArmazem.h"
#include "platform/db/Statement.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;
using namespace velta::test;

namespace {

// Layout positions count from 1, and lengths are in characters. The line splits into 003001,
// 000045, three blanks with 1.234, and a last field of two characters of which just Ç is there.
TEST(ArquivoRetornoArmazemCampos, FieldsAreCutByCharactersAndNumbersReadWithAPoint) {
    const std::vector<retorno_armazem::CampoLayout> layout = {
        {"SEQUENCIAL_PEDIDO", 1, 6}, {"CODIGO_PRODUTO", 7, 6}, {"PESO", 13, 8}, {"OUTRO", 21, 2}};
    const auto l = retorno_armazem::CortaLinha("003001000045   1.234Ç", layout);
    // The cut keeps the text as it stands, leading zeros included; NumeroPonto drops them and the
    // blanks, so 000045 becomes 45.
    EXPECT_EQ(*l.sequencialPedido, "003001");
    EXPECT_EQ(rtl::WholeNumberText(*retorno_armazem::NumeroPonto(*l.codigoProduto)), "45");
    EXPECT_DOUBLE_EQ(*retorno_armazem::NumeroPonto(*l.peso), 1.234);
    // A field the layout does not name has no value at all, whereas a named field beyond the end
    // of the line, like the weight of the short line below, is present and empty.
    EXPECT_FALSE(l.quantidade.has_value());
    // A line shorter than a field gives what there is.
    const auto curta = retorno_armazem::CortaLinha("0030", layout);
    EXPECT_EQ(*curta.sequencialPedido, "0030");
    EXPECT_EQ(*curta.peso, "");
    // A number is taken whole or refused: neither a decimal comma nor a trailing letter yields the
    // digits before it.
    EXPECT_FALSE(retorno_armazem::NumeroPonto("1,234").has_value());
    EXPECT_FALSE(retorno_armazem::NumeroPonto("12A").has_value());
    // These four characters take six bytes in UTF-8, so a cut by bytes would end in the middle of
    // the ã.
    EXPECT_EQ(retorno_armazem::Corta("ação ok", {"X", 1, 4}), "ação");
}

// Product codes read from the file are written with all their digits
// (100000 is "100000", never "1e+05"); a fraction keeps its shortest text,
// without an exponent.
TEST(ArquivoRetornoArmazemCampos, NumbersReadAsTheirShortestText) {
    for (const double v : {0.0,       -0.0,      1.0,     7.0,       10.0,      101.0,
                           120.0,     99999.0,   10000.0, 100000.0,  100001.0,  1e6,
                           1234567.0, 1200000.0, -5.0,    -100000.0, -123456.0, 999999999999999.0,
                           1e15,      1e16,      12.5,    0.1,       1e-7,      123456789012.0}) {
        char buffer[64];
        // The expected text of a whole value goes through long long, which turns -0.0 into 0 and
        // writes 1e16 with all its digits. Other values use the shortest fixed form, so 1e-7 is
        // 0.0000001. to_chars writes no terminator, so the string is built from the two pointers.
        const auto fim =
            v == std::trunc(v)
                ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v)).ptr
                : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed).ptr;
        EXPECT_EQ(rtl::WholeNumberText(v), std::string(buffer, fim)) << v;
    }
    for (const char* codigo : {"100000", "200000", "300000", "900000"})
        EXPECT_EQ(rtl::WholeNumberText(*retorno_armazem::NumeroPonto(codigo)), codigo);
    // Short decimals take a short way too: the same value as the general reading.
    for (const std::string t : {"1",
                                "00001",
                                "12.500",
                                "-3.25",
                                "0.1",
                                "0.3",
                                "2.675",
                                "123456789012345",
                                "1234567890123456",
                                "99999999999999.9",
                                "0.000000000000001",
                                "1.",
                                ".5",
                                "-.5",
                                "1e5",
                                "--1",
                                "1.2.3",
                                " 7 ",
                                "+8",
                                "-0",
                                "-",
                                ".",
                                "",
                                "1,5",
                                "0.1234567890123456789"}) {
        // The expected value comes from std::from_chars over the trimmed text. It does not accept
        // a leading plus sign, so one is stepped over first and "+8" is expected to read as 8.
        const std::string aparado(retorno_armazem::Aparado(t));
        const char* inicio = aparado.c_str() + (aparado.starts_with('+') ? 1 : 0);
        double esperado = 0;
        // The fixed format knows no exponent: "1e5" stops at the e, before the end of the text,
        // and therefore counts as unreadable, just as "1.2.3" does at its second point.
        const auto [fim, erro] = std::from_chars(inicio, aparado.c_str() + aparado.size(), esperado,
                                                 std::chars_format::fixed);
        const auto lido = retorno_armazem::NumeroPonto(t);
        if (aparado.empty() || erro != std::errc() || fim != aparado.c_str() + aparado.size()) {
            EXPECT_FALSE(lido.has_value()) << t;
            continue;
        }
        ASSERT_TRUE(lido.has_value()) << t;
        // -0 and 0 compare equal, so the sign of "-0" needs a check of its own. The value is then
        // compared exactly, without tolerance, because a short way that is off by the last bit
        // would be a different number.
        EXPECT_EQ(std::signbit(*lido), std::signbit(esperado)) << t;
        EXPECT_EQ(*lido, esperado) << t;
    }
}

// Prepares load 300 as a warehouse shipment whose items agree with return note 70. A test writes a
// file with Arquivo, runs it through the form with Importa, and reads the result from the tables
// with Conta, Gravadas and Armazenado.
class RetornoArmazemTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        // mkdtemp replaces the six X in place, so the name has to be a writable array and is
        // copied to pasta_ afterwards. Each test gets a folder of its own.
        char modelo[] = "/tmp/velta-armazem-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta_ = modelo;
        // Links products to the return note: the materials 1230 and 2000 entered below are those
        // of the products with sequence 123 and 200.
        Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO * 10");
        // Three units ordered, to agree with the three one-unit lines for product 123 in limpo_
        // and with the 3 in the return note.
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 3, EXPEDIDO = 0 WHERE "
            "SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(kItemOsso));
        // Covers every item of the database, so an item found dispatched later was marked by the
        // import.
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0");
        Exec("INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (7, 902)");
        // The warehouse and supplier 7 share entity 902, which ties the supplier's return note to
        // the warehouse.
        Exec(
            "INSERT INTO VELTA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, "
            "ID_ENTIDADE) VALUES (1, 'Armazém Porto', 902)");
        // 70 is the key the load stores and 7070 the number of the note; the form shows the second
        // after looking up the first.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, CODIGO_FORNECEDOR) VALUES (70, 1, 7070, 7)");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 70, 1230, 3)");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (2, 70, 2000, 10)");
        Exec(
            "UPDATE VELTA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = 1, "
            "SEQUENCIAL_NOTA_ENTRADA = 70");
    }
    void TearDown() override {
        std::filesystem::remove_all(pasta_);
        DetalheTest::TearDown();
    }
    // Kept apart from SetUp so that a test can run with a warehouse that has no layout. It has to
    // be called before the import is clicked.
    void Layout() {
        Exec("UPDATE VELTA_VEN.ARMAZEM_EXPORTACAO SET ID_LAYOUT_INTEGRACAO_RET_FAT = 5");
        Exec(
            "INSERT INTO VELTA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, "
            "ID_LAYOUT_INTEGRACAO) VALUES (1, 5)");
        int id = 1;
        // The fields touch each other: each starts where the one before ends, 1 + 6 = 7, 7 + 6 =
        // 13, 13 + 5 = 18, 18 + 8 = 26, and the last ends at 35. That is the line length the
        // inconsistencies refer to.
        for (auto [nome, inicio, tamanho] :
             {std::tuple{"SEQUENCIAL_PEDIDO", 1, 6}, std::tuple{"CODIGO_PRODUTO", 7, 6},
              std::tuple{"QUANTIDADE", 13, 5}, std::tuple{"PESO", 18, 8},
              std::tuple{"CODIGO_BARRA", 26, 10}})
            Exec(
                "INSERT INTO VELTA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, "
                "ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) VALUES (" +
                std::to_string(id++) + ", 1, '" + nome + "', " + std::to_string(inicio) + ", " +
                std::to_string(tamanho) + ")");
    }
    // Binary mode keeps the line ends exactly as written here. The stream closes on return, so the
    // file is complete before the form opens it; a second call in the same test overwrites the
    // first file.
    std::string Arquivo(const std::vector<std::string>& linhas) {
        const std::string caminho = pasta_ + "/retorno.txt";
        std::ofstream f(caminho, std::ios::binary);
        for (const std::string& l : linhas)
            f << l << "\r\n";
        return caminho;
    }
    // Imports the file; the messages shown after the file is chosen.
    void Importa(TF_Faturamento_Detalhe_Romaneio& d, const std::string& caminho,
                 const std::vector<std::string>& mensagens, bool contendo = false) {
        // The dialog and the messages are scripted before the click, since they all appear while
        // it runs, and the messages are listed in the order they are shown. With contendo, a part
        // of the text is enough.
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open).AnswerPaths({caminho});
        for (const std::string& m : mensagens) {
            if (contendo)
                ui->ExpectMessageContaining(m);
            else
                ui->ExpectMessage(m);
        }
        Click(d.B_importar);
    }
    rtl::Variant Armazenado() { return Scalar("SELECT ARQUIVO_IMPORTADO FROM VELTA_VEN.ROMANEIO"); }
    // Both arguments go into the SQL as text; without a condition the whole table is counted,
    // other loads included.
    long Conta(const std::string& tabela, const std::string& condicao = "1 = 1") {
        return static_cast<long>(
            Scalar("SELECT COUNT(1) FROM " + tabela + " WHERE " + condicao).AsInteger());
    }
    // The load's inconsistencies (type, description) in the order written.
    std::vector<std::pair<std::string, std::string>> Gravadas() {
        std::vector<std::pair<std::string, std::string>> gravadas;
        // The growing key gives the order of writing, which the tests compare as strictly as the
        // texts.
        db::Statement q = Db().Prepare(
            "SELECT TIPO, DESCRICAO FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE "
            "SEQUENCIAL_ROMANEIO = 300 ORDER BY ID_ROMANEIO_DIVERGENCIA");
        q.Bind(db::Params{});
        while (q.Step())
            gravadas.emplace_back(std::string(q.TextOf(0)), std::string(q.TextOf(1)));
        return gravadas;
    }
    std::string pasta_;
    // The lines of a file that matches the load and its return note.
    const std::vector<std::string> limpo_ = {
        "003001000123    1  10.500CX00000001", "003001000123    1  11.000CX00000002",
        "003001000123    1   9.750CX00000003", "003001000200   10 200.000CX00000004"};
};

// The checks run one after the other: with no return note the layout is not reached, and once note
// 70 is typed the same click stops at the missing layout.
TEST_F(RetornoArmazemTest, WithoutReturnNoteOrLayoutNothingIsImported) {
    Exec("UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = NULL");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        EXPECT_TRUE(d.TabExpedicaoArmazem.TabVisible());
        EXPECT_EQ(d.B_importar.Caption(), "&Importar");
        EXPECT_FALSE(d.B_Detalhes.Enabled());
        ui->ExpectMessage("É necessário informar a Nota de Retorno! ");
        Click(d.B_importar);
        Campo("SEQUENCIAL_NOTA_ENTRADA", 70);
        // Leaving the edit looks up the number 7070 from the typed key 70.
        d.DBEditNotaRetornoExit(&d.DBEditNotaRetorno);
        EXPECT_EQ(Linha().FieldByName("NOTA_ENTRADA").AsInteger(), 7070);
        ui->ExpectMessage(
            "É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do "
            "Armazém ! ");
        Click(d.B_importar);
        Click(d.B_Sair);
    });
    // The first click saved the typed return note; nothing else was written.
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_VEN.ROMANEIO").AsInteger(), 70);
    EXPECT_TRUE(Armazenado().IsNull());
}

TEST_F(RetornoArmazemTest, MandatoryInconsistenciesKeepTheLoadAndUndoClearsThem) {
    Layout();
    std::vector<std::string> linhas = limpo_;
    // The fifth line names an order outside the load, an inconsistency of type O, which is enough
    // to keep the four good lines from being applied.
    linhas.push_back("999999000123    1  10.000CX00000009");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        // Both messages appear: the file and its inconsistencies are stored, so the import itself
        // succeeds even though the load stays as it was.
        Importa(d, Arquivo(linhas),
                {"O Arquivo possui inconsistências. Por favor, verifique! ",
                 "Arquivo Importado com Sucesso! "});
        EXPECT_EQ(d.B_importar.Caption(), "Desfazer &Importar");
        EXPECT_FALSE(d.B_Detalhes.Enabled());
        EXPECT_TRUE(d.TabInconsistencias.TabVisible());
        EXPECT_FALSE(d.DBEditNotaRetorno.Enabled());
        EXPECT_FALSE(Armazenado().IsNull());
        EXPECT_EQ(Conta("VELTA_VEN.ROMANEIO_DIVERGENCIA",
                        "TIPO = 'O' AND DESCRICAO LIKE 'Linha 5: o pedido 999999%'"),
                  1);
        // No box reaches the items and the temporary table is left empty, while the stored file
        // and the inconsistencies remain until the undo.
        EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO_LOTE"), 0);
        EXPECT_EQ(Conta("VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0);
        // Undo.
        Click(d.B_importar);
        // One button does both: its caption tells whether the next click imports or undoes.
        // Undoing also hides the inconsistencies and lets the return note be edited again.
        EXPECT_EQ(d.B_importar.Caption(), "&Importar");
        EXPECT_FALSE(d.TabInconsistencias.TabVisible());
        EXPECT_TRUE(d.DBEditNotaRetorno.Enabled());
        Click(d.B_Sair);
    });
    EXPECT_TRUE(Armazenado().IsNull());
    EXPECT_EQ(Conta("VELTA_VEN.ROMANEIO_DIVERGENCIA"), 0);
}

TEST_F(RetornoArmazemTest, EveryInconsistencyOfTheFileInTheOrderOfItsLinesAndTotals) {
    Layout();
    // Product 300 is in the file but in neither the order nor the return note; product 400 is
    // ordered through item 30013 but absent from the file.
    Produto(300, "300", "");
    Produto(400, "400", "");
    Item(30013, kPedido, 400, "QUANTIDADE = 5, EXPEDIDO = 0");
    const std::vector<std::string> linhas = {
        "003001000123    1  10.500CX00000001", "003001000123    1  11.000CX0000",
        "999999000123    1  10.000CX00000003", "003001000300    1   5.000CX00000004",
        "003001000200    0 200.000CX00000005", "003001000200   10   0.000CX00000006",
        "003001000200    5  50.000CX00000007"};
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        Importa(d, Arquivo(linhas),
                {"O Arquivo possui inconsistências. Por favor, verifique! ",
                 "Arquivo Importado com Sucesso! "});
        Click(d.B_Sair);
    });
    // The lines first, in file order; then the totals by product and order;
    // then the load's items the file leaves out.
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"A", "Linha 2: a linha tem 31 caracteres e o layout 35."},
        {"O", "Linha 3: o pedido 999999 não pertence ao romaneio 300."},
        {"O", "Linha 4: o produto 300 não consta no pedido 3001."},
        {"O", "Linha 5: quantidade não informada."},
        {"A", "Linha 6: peso não informado."},
        {"A", "Pedido 3001, produto 123: quantidade do arquivo (2) menor que a do pedido (3)."},
        {"O", "Pedido 3001, produto 200: quantidade do arquivo (15) maior que a do pedido (10)."},
        {"O", "Produto 200: quantidade do arquivo (15) diferente da nota de retorno (10)."},
        {"O", "Produto 300 não consta na nota de retorno."},
        {"A", "Pedido 3001, produto 400: não consta no arquivo."}};
    // The whole list is compared, so an extra, missing or misplaced row fails the test.
    EXPECT_EQ(Gravadas(), esperadas);
    EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO_LOTE"), 0);
    EXPECT_EQ(Conta("VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0);
}

// An order's total of a product is over all its items of the product; the
// items the file leaves out are listed by order and then product code (a
// product without a code last), for the load's active orders only.
TEST_F(RetornoArmazemTest, TheOrdersTotalsAndTheItemsTheFileLeavesOut) {
    Layout();
    Produto(400, "400", "");
    // A product without a code leaves the place of the code blank in the description, as the last
    // expected row shows.
    Produto(500, "X", "", "CODIGO_PRODUTO = NULL");
    // A second item of product 200 raises the order's total to 10 + 5 = 15, while the file and the
    // return note both have 10. The order is reported and the note is not.
    Item(30013, kPedido, 200, "QUANTIDADE = 5, EXPEDIDO = 0");
    Pedido(3002, kRomaneio, "A");
    // Created before the item of product 400 but expected after it, so the listing cannot be
    // following the item keys.
    Item(30021, 3002, 500, "QUANTIDADE = 1, EXPEDIDO = 0");
    Item(30022, 3002, 400, "QUANTIDADE = 1, EXPEDIDO = 0");
    // This order has status C, not A, so its item is not reported although the file leaves it out.
    Pedido(3003, kRomaneio, "C");
    Item(30031, 3003, 400, "QUANTIDADE = 1, EXPEDIDO = 0");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        // All the inconsistencies found here are of type A, and the warning about them is not
        // shown, just the message of success.
        Importa(d, Arquivo(limpo_), {"Arquivo Importado com Sucesso! "});
        Click(d.B_Sair);
    });
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"A", "Pedido 3001, produto 200: quantidade do arquivo (10) menor que a do pedido (15)."},
        {"A", "Pedido 3002, produto 400: não consta no arquivo."},
        {"A", "Pedido 3002, produto : não consta no arquivo."}};
    EXPECT_EQ(Gravadas(), esperadas);
}

// A file with many inconsistencies: every one written once, in the order of
// the lines and then the totals, however many there are.
TEST_F(RetornoArmazemTest, ManyInconsistenciesAreWrittenInTheirOrder) {
    Layout();
    std::vector<std::string> linhas;
    for (int k = 1; k <= 140; ++k) {
        // Eight digits and the terminator fit in the buffer; with the CX in front they fill the
        // ten characters of the box code, so no line is reported for its length.
        char caixa[12];
        std::snprintf(caixa, sizeof caixa, "%08d", k);
        linhas.push_back(std::string("999999000123    1  10.000CX") + caixa);
    }
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        Importa(d, Arquivo(linhas),
                {"O Arquivo possui inconsistências. Por favor, verifique! ",
                 "Arquivo Importado com Sucesso! "});
        EXPECT_TRUE(d.TabInconsistencias.TabVisible());
        // 140 lines, one product total against the return note and two items left out: 140 + 1 + 2
        // = 143.
        EXPECT_EQ(d.Q_Inconsistencias.RecordCount(), 143);
        Click(d.B_Sair);
    });
    std::vector<std::pair<std::string, std::string>> esperadas;
    for (int k = 1; k <= 140; ++k)
        esperadas.emplace_back(
            "O", "Linha " + std::to_string(k) + ": o pedido 999999 não pertence ao romaneio 300.");
    // The units of an unknown order still count against the return note, 140 to its 3, but not for
    // order 3001, whose product 123 is therefore listed as left out too.
    esperadas.emplace_back(
        "O", "Produto 123: quantidade do arquivo (140) diferente da nota de retorno (3).");
    esperadas.emplace_back("A", "Pedido 3001, produto 123: não consta no arquivo.");
    esperadas.emplace_back("A", "Pedido 3001, produto 200: não consta no arquivo.");
    EXPECT_EQ(Gravadas(), esperadas);
    EXPECT_EQ(Conta("VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0);
}

TEST_F(RetornoArmazemTest, ACleanFileIsAppliedToTheLoadAndUndoneAgain) {
    Layout();
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        Importa(d, Arquivo(limpo_), {"Arquivo Importado com Sucesso! "});
        EXPECT_EQ(d.B_importar.Caption(), "Desfazer &Importar");
        EXPECT_TRUE(d.B_Detalhes.Enabled());
        EXPECT_FALSE(d.TabInconsistencias.TabVisible());
        EXPECT_EQ(Conta("VELTA_VEN.ROMANEIO_DIVERGENCIA"), 0);
        EXPECT_EQ(Conta("VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0);
        // One row for each of the four lines of the file, that is, one per box.
        EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO_LOTE", "SEQUENCIAL_ROMANEIO_REMESSA = 300"), 4);
        EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO", "EXPEDIDO = 1"), 2);
        // The sum of the three boxes of product 123: 10.500 + 11.000 + 9.750 = 31.25.
        EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE_PESO FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                                "SEQUENCIAL_ITEM_PEDIDO = 30011")
                             .AsFloat(),
                         31.25);
        // The boxes of the load.
        ui->ExpectModal("TF_Faturamento_Detalhe_Romaneio_Remessa", [](ui::Form& f) { f.Close(); });
        Click(d.B_Detalhes);
        Click(d.B_importar);
        EXPECT_EQ(d.B_importar.Caption(), "&Importar");
        Click(d.B_Sair);
    });
    // The undo removes the boxes and also takes the dispatched mark off both items.
    EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO_LOTE"), 0);
    EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO", "EXPEDIDO = 1"), 0);
}

// Codes of six digits ending in zeros (100000 ... 900000) match their items.
TEST_F(RetornoArmazemTest, ProductCodesEndingInZerosMatchTheirItems) {
    Layout();
    // Only the product codes change. The material codes set from the sequence in SetUp stay, so
    // the return note still matches.
    Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_PRODUTO = 100000 WHERE CODIGO_PRODUTO = 123");
    Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_PRODUTO = 900000 WHERE CODIGO_PRODUTO = 200");
    std::vector<std::string> linhas;
    // Each line is taken by value because limpo_ is constant. Offset 6 is column 7 of the layout,
    // and a six-digit code replaces another, so the line keeps its 35 characters.
    for (std::string l : limpo_)
        linhas.push_back(l.replace(6, 6, l.substr(6, 6) == "000123" ? "100000" : "900000"));
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        Importa(d, Arquivo(linhas), {"Arquivo Importado com Sucesso! "});
        // Had 100000 been written in exponent form, the code would match no item and
        // inconsistencies would appear here.
        EXPECT_EQ(Conta("VELTA_VEN.ROMANEIO_DIVERGENCIA"), 0);
        EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO_LOTE", "SEQUENCIAL_ROMANEIO_REMESSA = 300"), 4);
        Click(d.B_Sair);
    });
}

TEST_F(RetornoArmazemTest, ANonNumericOrderRollsEverythingBackStoredFileIncluded) {
    Layout();
    std::vector<std::string> linhas = limpo_;
    // An order that is not a number is no inconsistency to be listed, unlike the unknown order
    // 999999: it ends the import with an error, and the four good lines before it are lost with
    // it.
    linhas.push_back("00A001000123    1  10.000CX00000009");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1.SetActivePage(&d.TabExpedicaoArmazem);
        Importa(d, Arquivo(linhas),
                {"'00A001' não é um número válido (SEQUENCIAL_PEDIDO, linha 5)"}, true);
        EXPECT_EQ(d.B_importar.Caption(), "&Importar");
        // The stored file is rolled back with the rest, so the button still offers the import and
        // not the undo.
        EXPECT_TRUE(Armazenado().IsNull());
        EXPECT_EQ(Conta("VELTA_VEN.ROMANEIO_DIVERGENCIA"), 0);
        EXPECT_EQ(Conta("VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0);
        // After the failure the load row is still open for editing, so the user can go on in the
        // same form.
        EXPECT_EQ(Linha().State(), db::DatasetState::Edit);
        Click(d.B_Sair);
    });
    // A plain query after the rollback shows that the connection can still be used.
    EXPECT_FALSE(Scalar("SELECT 1 FROM DUAL").IsNull());
}

}  // namespace
