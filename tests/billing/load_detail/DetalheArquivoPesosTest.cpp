// The order weights files: the line format and the import on the load
// detail, all or nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "DetalheFixture.h"
#include "billing/load_detail/ArquivoPesos.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// A line of the station's file.
std::string LinhaPesos(const std::string& pedido, const std::string& caixa,
                       const std::string& sufixo, const std::string& produto,
                       const std::string& peso, const std::string& data = "20261215",
                       const std::string& hora = "0830") {
    std::string l = pedido + " " + caixa + " " + sufixo + std::string(9, '0') + produto +
                    std::string(6, ' ') + peso + " " + "000.250" + " " + "001" +
                    std::string(4, ' ') + data + " " + hora;
    return l;
}

TEST(ArquivoPesosLinha, BoxesLotsAndDatesComeFromTheirColumns) {
    EXPECT_EQ(arquivo_pesos::NomeArquivo(12), "000012.EXP");
    EXPECT_EQ(arquivo_pesos::NomeArquivo(1234567), "1234567.EXP");
    const auto semCaixa =
        arquivo_pesos::LeLinha(LinhaPesos("000012", "00000000", "000", "0123", "0012.345"), "f", 1);
    EXPECT_EQ(semCaixa.numeroCaixa, "90123001234");
    EXPECT_DOUBLE_EQ(semCaixa.peso, 12.345);
    EXPECT_EQ(semCaixa.idLote,
              "90123001234"
              "000000000"
              "0123"
              "0012"
              "345"
              "0"
              "261215");
    EXPECT_DOUBLE_EQ(semCaixa.pesoEmbalagem, 0.25);
    EXPECT_DOUBLE_EQ(semCaixa.quantidade, 1);
    // Column 43 is the decimal point whatever character it holds.
    const auto comCaixa =
        arquivo_pesos::LeLinha(LinhaPesos("000012", "12345678", "001", "0123", "0012,345"), "f", 1);
    EXPECT_EQ(comCaixa.numeroCaixa, "12345678001");
    EXPECT_DOUBLE_EQ(comCaixa.peso, 12.345);
    EXPECT_NEAR(comCaixa.dataProducao - static_cast<int>(comCaixa.dataProducao),
                (8 * 60 + 30) / 1440.0, 1e-6);

    for (auto [linha, motivo] :
         {std::pair{LinhaPesos("0000x2", "00000000", "000", "0123", "0012.345"), "linha 3: pedido"},
          std::pair{LinhaPesos("000012", "00000000", "000", "0123", "001A.345"), "linha 3: peso"},
          std::pair{LinhaPesos("000012", "00000000", "000", "0123", "0012.345", "20261332"),
                    "linha 3: data de produção inválida"},
          std::pair{std::string("000012 00000000"), "linha 3: linha com 15"}}) {
        try {
            arquivo_pesos::LeLinha(linha, "000012.EXP", 3);
            ADD_FAILURE() << linha;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Arquivo: (000012.EXP) ") + motivo),
                      std::string::npos)
                << e.what();
        }
    }
}

// A file's text: lines end in CR LF or LF (the last one may have no end);
// blank lines and lines of blanks are skipped but counted, so that errors
// name the line as an editor shows it.
TEST(ArquivoPesosTexto, BlankLinesAreCountedAndEitherLineEndReads) {
    const std::string a = LinhaPesos("000012", "00000001", "001", "0123", "0012.345");
    const std::string b = LinhaPesos("000012", "00000002", "001", "0200", "0001.500");
    const std::string c = LinhaPesos("000012", "00000003", "001", "0123", "0002.000");
    const auto caixas =
        arquivo_pesos::LeTexto(a + "\r\n\r\n   \t\n" + b + "\n\n" + c, "000012.EXP");
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[0].linha, 1);
    EXPECT_EQ(caixas[1].linha, 4);
    EXPECT_EQ(caixas[1].produto, "0200");
    EXPECT_DOUBLE_EQ(caixas[1].peso, 1.5);
    EXPECT_EQ(caixas[2].linha, 6);
    EXPECT_EQ(caixas[2].numeroCaixa, "00000003001");
    EXPECT_TRUE(arquivo_pesos::LeTexto("", "000012.EXP").empty());
    EXPECT_TRUE(arquivo_pesos::LeTexto("\r\n\n  \r\n", "000012.EXP").empty());

    // The first bad line stops the reading, named by its number.
    for (auto [texto, motivo] : {
             std::pair{a + "\n\n" + a.substr(0, 74) + "\r\n" + b, "linha 3: linha com 74 "},
             std::pair{a + "\r\n" + LinhaPesos("000012", "00000001", "001", "    ", "0012.345"),
                       "linha 2: produto inválido (\"\")"},
             std::pair{LinhaPesos("000012", "00000001", "001", "0123", "0012.3x5"),
                       "linha 1: peso inválido (\"0012.3x5\")"},
             std::pair{
                 LinhaPesos("000012", "00000001", "001", "0123", "0012.345", "20261215", "2460"),
                 "linha 1: hora de produção inválida (2460)"},
             std::pair{a.substr(0, 47) + "00.2.50" + a.substr(54), "linha 1: peso da embalagem"},
             std::pair{a.substr(0, 55) + " x1" + a.substr(58), "linha 1: quantidade inválido"},
             // A box line without its box number.
             std::pair{a + "\r\n\r\n" + LinhaPesos("000012", "        ", "001", "0123", "0012.345"),
                       "linha 3: número da caixa em branco (colunas 8 a 15)"},
         }) {
        try {
            arquivo_pesos::LeTexto(texto, "000012.EXP");
            ADD_FAILURE() << motivo;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Arquivo: (000012.EXP) ") + motivo),
                      std::string::npos)
                << e.what();
        }
    }
}

class DetalheArquivoPesosTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        char modelo[] = "/tmp/velta-pesos-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta_ = modelo;
        setenv("VELTA_PASTA_ARQUIVOS_PESOS", pasta_.c_str(), 1);
        // A second order of the load with the bone-in product.
        Pedido(3002, kRomaneio, "A", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3002");
        Item(30021, 3002, 123,
             "QUANTIDADE = 2, TIPO_UNIDADE_MEDIDA = 'K', VALOR_UNITARIO = 20, "
             "MODO_EMBARQUE = 'B', EXPEDIDO = 0");
    }
    void TearDown() override {
        unsetenv("VELTA_PASTA_ARQUIVOS_PESOS");
        std::filesystem::remove_all(pasta_);
        DetalheTest::TearDown();
    }
    void Arquivo(const std::string& nome, const std::vector<std::string>& linhas,
                 const char* fim = "\r\n") {
        std::ofstream f(pasta_ + "/" + nome, std::ios::binary);
        for (const std::string& l : linhas)
            f << l << fim;
    }
    std::string Lotes() {
        std::ostringstream s;
        db::Query q;
        q.SQL().Add(
            "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, ID_LOTE, PESO, NUMERO_CAIXA, "
            "TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI') PRODUCAO, QUANTIDADE, PESO_EMBALAGEM "
            "FROM VELTA_VEN.ITEM_PEDIDO_LOTE ORDER BY ID_ITEM_PEDIDO_LOTE");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            for (int c = 0; c < q.FieldCount(); ++c)
                s << (c ? ";" : "") << q.Fields(c).AsString();
            s << "\n";
        }
        return s.str();
    }
    void Importa(TF_Faturamento_Detalhe_Romaneio& d) {
        Click(d.CheckBox1);
        ASSERT_TRUE(d.b_ImportaPesos.Enabled());
        Click(d.b_ImportaPesos);
    }
    std::string pasta_;
};

TEST_F(DetalheArquivoPesosTest, TwoOrdersFilesBecomeLotsAndExpeditedItems) {
    // An order of another load that a line of the first file names.
    Pedido(3009, kRomaneio + 50, "A", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3009");
    Item(30091, 3009, 123, "QUANTIDADE = 1, MODO_EMBARQUE = 'B', EXPEDIDO = 0");
    Arquivo("003001.EXP", {LinhaPesos("003001", "00000000", "000", "0123", "0012.345"),
                           LinhaPesos("003001", "00000123", "001", "0123", "0010.500"),
                           LinhaPesos("003009", "00000125", "001", "0123", "0009.000"),
                           LinhaPesos("003001", "00000124", "001", " 200", "0020.000")});
    Arquivo("003002.EXP", {LinhaPesos("003002", "00000200", "002", "0123", "0011.000")}, "\n");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Importa(d);
        EXPECT_EQ(d.lblProgresso.Caption(), "");
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 3);
        Click(d.B_Sair);
    });
    const std::string lotes = Lotes();
    EXPECT_NE(lotes.find(";90123001234;15/12/2026 08:30;1;"), std::string::npos) << lotes;
    EXPECT_NE(lotes.find("30021;123;00000200002000000000012300110000261215;11;00000200002;"),
              std::string::npos)
        << lotes;
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE").AsInteger(), 5);
    // The box of the other load's order goes to its item; only the load's
    // orders are expedited.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE "
                     "SEQUENCIAL_ITEM_PEDIDO = 30091 AND PESO = 9")
                  .AsInteger(),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1").AsInteger(),
              3);
    // Each item takes its boxes: two of product 123 in order 3001.
    EXPECT_EQ(Scalar("SELECT QUANTIDADE_EXPEDIDO FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                     "SEQUENCIAL_ITEM_PEDIDO = 30011")
                  .AsFloat(),
              2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE_PESO FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                            "SEQUENCIAL_ITEM_PEDIDO = 30011")
                         .AsFloat(),
                     22.845);
}

TEST_F(DetalheArquivoPesosTest, AMissingFileOrABadLineWritesNothing) {
    Arquivo("003001.EXP", {LinhaPesos("003001", "00000000", "000", "0123", "0012.345")});
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        ui->ExpectMessage("Arquivo: (003002.EXP) para importação não Encontrado!!!");
        Importa(d);
        EXPECT_EQ(d.lblProgresso.Caption(), "Erro na Busca de Arquivos...");
        // The second file's second line is not a number.
        Arquivo("003002.EXP", {LinhaPesos("003002", "00000200", "002", "0123", "0011.000"),
                               LinhaPesos("003002", "00000201", "002", "0123", "00x1.000")});
        ui->ExpectMessageContaining("Arquivo: (003002.EXP) linha 2: peso inválido");
        Click(d.b_ImportaPesos);
        // A box line without its box number, after a good one.
        Arquivo("003002.EXP", {LinhaPesos("003002", "00000200", "002", "0123", "0011.000"),
                               LinhaPesos("003002", "        ", "002", "0123", "0011.000")});
        ui->ExpectMessageContaining(
            "Arquivo: (003002.EXP) linha 2: número da caixa em branco (colunas 8 a 15)");
        Click(d.b_ImportaPesos);
        // A line of a product the order does not have.
        Arquivo("003002.EXP", {LinhaPesos("003002", "00000200", "002", "0777", "0011.000")});
        ui->ExpectMessageContaining(
            "Arquivo: (003002.EXP) linha 1: o produto 0777 não pertence a um item do pedido 3002.");
        Click(d.b_ImportaPesos);
        Click(d.B_Sair);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1").AsInteger(),
              2);
}

// Without a configured folder nothing is read, not even the files a local
// user left in the temporary folder.
TEST_F(DetalheArquivoPesosTest, WithoutAConfiguredFolderNoFileIsRead) {
    Arquivo("003001.EXP", {LinhaPesos("003001", "00000000", "000", "0123", "0012.345")});
    Arquivo("003002.EXP", {LinhaPesos("003002", "00000200", "002", "0123", "0011.000")});
    const std::string conf = pasta_ + "/velta.conf";
    std::ofstream(conf) << "# no weights folder\nPASTA_ARQUIVOS_PESOS=  \n";
    unsetenv("VELTA_PASTA_ARQUIVOS_PESOS");
    const char* tmp = std::getenv("TMPDIR");
    const std::string tmpAntes = tmp != nullptr ? tmp : "";
    setenv("TMPDIR", pasta_.c_str(), 1);
    setenv("VELTA_CONF", conf.c_str(), 1);
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        ui->ExpectMessage(
            "Atenção! A pasta dos arquivos de pesos não está configurada "
            "(PASTA_ARQUIVOS_PESOS). Nenhum arquivo foi importado.");
        Importa(d);
        EXPECT_EQ(d.lblProgresso.Caption(), "Erro na Busca de Arquivos...");
        // The settings file names the folder: the same files import.
        std::ofstream(conf) << "PASTA_ARQUIVOS_PESOS=" << pasta_ << "\n";
        Click(d.b_ImportaPesos);
        EXPECT_EQ(d.lblProgresso.Caption(), "");
        Click(d.B_Sair);
    });
    unsetenv("VELTA_CONF");
    if (tmp != nullptr)
        setenv("TMPDIR", tmpAntes.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE").AsInteger(), 2);
}

// Every item of the load's active orders is expedited: those with boxes take
// their quantities from them, those without keep what was typed; cancelled
// orders and other loads are left as they were.
TEST_F(DetalheArquivoPesosTest, ExpeditingTheLoadTouchesOnlyItsActiveOrders) {
    Pedido(3003, kRomaneio, "C", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Pedido(3009, kRomaneio + 50, "A", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (3003, 3009)");
    const char* const digitadas =
        "QUANTIDADE_EXPEDIDO = 3, QUANTIDADE_FATURAR = 3, QUANTIDADE_PESO = 30.5, "
        "QUANTIDADE_PESO_BRUTO = 31, EXPEDIDO = 0";
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET " + std::string(digitadas) +
         " WHERE SEQUENCIAL_ITEM_PEDIDO = 30021");
    Item(30031, 3003, 123, digitadas);
    Item(30091, 3009, 123, digitadas);
    int id = 0;
    for (const auto& [item, peso, embalagem] :
         {std::tuple{30011, "10", "0.5"}, std::tuple{30011, "12.25", "NULL"},
          std::tuple{30031, "7", "1"}, std::tuple{30091, "8", "1"}})
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, PESO_EMBALAGEM, QUANTIDADE) VALUES (" +
            std::to_string(++id) + ", " + std::to_string(item) + ", 123, " + peso + ", " +
            embalagem + ", 1)");
    Exec("BEGIN VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.EXPEDE_ITENS_ROMANEIO(" + std::to_string(kRomaneio) +
         "); END;");
    for (const auto& [item, esperado] :
         {std::pair{kItemOsso, "1:2/2/22,25/22,75"}, std::pair{kItemCaixa, "1:0/0/0/0"},
          std::pair{30021, "1:3/3/30,5/31"}, std::pair{30031, "0:3/3/30,5/31"},
          std::pair{30091, "0:3/3/30,5/31"}})
        EXPECT_EQ(Scalar("SELECT EXPEDIDO || ':' || NVL(QUANTIDADE_EXPEDIDO, 0) || '/' || "
                         "NVL(QUANTIDADE_FATURAR, 0) || '/' || NVL(QUANTIDADE_PESO, 0) || '/' || "
                         "NVL(QUANTIDADE_PESO_BRUTO, 0) FROM VELTA_VEN.ITEM_PEDIDO "
                         "WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                         std::to_string(item))
                      .AsString(),
                  esperado)
            << item;
}

// The boxes of a product go to the first item (the lowest number) of that
// product in their order; an item without boxes whose expedition was never
// marked is expedited with its typed quantities.
TEST_F(DetalheArquivoPesosTest, TheBoxesOfAProductGoToItsFirstItemInTheOrder) {
    Item(30005, 3001, 123,
         "QUANTIDADE = 4, QUANTIDADE_EXPEDIDO = 1, MODO_EMBARQUE = 'B', EXPEDIDO = 0");
    Item(30013, 3001, 123, "QUANTIDADE = 4, MODO_EMBARQUE = 'B', EXPEDIDO = 0");
    Exec(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL, QUANTIDADE_EXPEDIDO = 7 "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = " +
        std::to_string(kItemCaixa));
    Arquivo("003001.EXP", {LinhaPesos("003001", "00000301", "001", "0123", "0010.000"),
                           LinhaPesos("003001", "00000302", "001", "0123", "0011.000")});
    Arquivo("003002.EXP", {LinhaPesos("003002", "00000303", "001", "0123", "0012.000")});
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Importa(d);
        Click(d.B_Sair);
    });
    EXPECT_EQ(Lotes().substr(0, 6), "30005;");
    for (const auto& [item, esperado] :
         {std::pair{30005, "1:2/21"}, std::pair{kItemOsso, "1:12/300"}, std::pair{30013, "1:0/0"},
          std::pair{kItemCaixa, "1:7/0"}, std::pair{30021, "1:1/12"}})
        EXPECT_EQ(Scalar("SELECT EXPEDIDO || ':' || NVL(QUANTIDADE_EXPEDIDO, 0) || '/' || "
                         "NVL(QUANTIDADE_PESO, 0) FROM VELTA_VEN.ITEM_PEDIDO "
                         "WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                         std::to_string(item))
                      .AsString(),
                  esperado)
            << item;
}

}  // namespace
