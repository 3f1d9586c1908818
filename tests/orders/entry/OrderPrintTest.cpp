// Order printing from the order list: the dot-matrix layout (two orders a
// page, the second from line 35; 4 decimals for an order with a 3-decimal
// price; "Contínuo" refused), the A4 layouts "Venda", "Distribuição" and
// model "B" by their page texts, "Somente Pedidos não Impressos", and the
// printed mark set only when a job was handed off.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "../OrdersFixture.h"
#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/textprint/PrintService.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the print dialog opened from the order list, with both print services replaced by doubles
// that write into one shared Registro. The fixture installs the doubles and adds three orders;
// Imprime ticks the orders and runs a test's action while the modal dialog is open. The tests then
// compare the record with golden files and read the printed marks back from the database. The
// record is held by shared_ptr because the doubles are handed over to the services, while the test
// still reads what they received. Counters add up over a test, but each text holds only the last
// job.
struct Registro {
    int previews = 0, impressoes = 0, relatorios = 0;
    // Filled by Preview alone, so it still holds the previewed pages after a later Print.
    std::string texto;    // the dot-matrix job's pages
    std::string paginas;  // the A4 job's page texts
};

class Matricial : public textprint::PrintService {
public:
    explicit Matricial(std::shared_ptr<Registro> r) : r_(std::move(r)) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Preview(const textprint::TextPrinter& p) override {
        ++r_->previews;
        r_->texto = p.Text();
    }
    // Counts the job and ignores its bytes; the layout is checked on the text that Preview kept.
    void Print(std::string_view, const report::SpoolTarget&) override { ++r_->impressoes; }

private:
    std::shared_ptr<Registro> r_;
};

// The texts of every page, one per line, the print date and time masked.
std::string Paginas(const report::Document& d) {
    std::string texto;
    // Only a date followed by a time is masked, since that changes with each run. A date standing
    // alone, such as the delivery date 18/12/2026, stays in the text and is compared.
    const std::regex data(R"(\d\d/\d\d/\d\d\d\d \d\d:\d\d(:\d\d)?)");
    for (int i = 0; i < d.PageCount(); ++i) {
        texto += "--- página " + std::to_string(i + 1) + "\n";
        for (const std::string& t : d.Texts(i))
            texto += std::regex_replace(t, data, "<data>") + "\n";
    }
    return texto;
}

class Laser : public test::ServicoDeRelatorio {
public:
    explicit Laser(std::shared_ptr<Registro> r) : r_(std::move(r)) {}
    bool PrintDialog(report::Report&) override { return true; }
    void Preview(report::Report&, const report::Document&) override {}
    // The document is only borrowed for the call, so its texts are copied out here and replace
    // those of the job before.
    void Print(const report::Document& d, const report::SpoolTarget&) override {
        ++r_->relatorios;
        r_->paginas = Paginas(d);
    }

private:
    std::shared_ptr<Registro> r_;
};

// Reads in binary so line ends are compared as stored. A file that cannot be opened gives an empty
// string, so a missing golden shows up as a difference from the text.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void ComparaGolden(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(VELTA_ORDERS_GOLDEN) + "/" + nome;
    // With the variable set to any value, the golden is rewritten from the current output and
    // nothing is compared.
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, Le(caminho)) << "golden " << nome;
}

class OrderPrintTest : public OrdersTest {
protected:
    OrderPrintTest() {
        registro = std::make_shared<Registro>();
        // Setting a service returns the one it replaces, which is kept so the destructor can put
        // it back for the tests that follow.
        anteriorTexto = textprint::SetPrintService(std::make_unique<Matricial>(registro));
        anteriorLaser = report::SetReportService(std::make_unique<Laser>(registro));
        Exec(
            "UPDATE VELTA_FIN.CLIENTE SET ENDERECO = 'Rua das Flores', NUMERO = '120',"
            " BAIRRO = 'Centro', CIDADE = 'São Paulo', TELEFONE = '(11) 3333-4444'");
        Exec("UPDATE VELTA_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'Entregar pela manhã'");
        for (int p = 1; p <= 3; ++p) {
            Pedido(p, "A", 1,
                   "OBSERVACAO_PEDIDO = 'Entregar pela manhã', DATA_ENTREGA ="
                   " TO_DATE('18/12/2026', 'DD/MM/YYYY'), DATA_EMISSAO ="
                   " TO_DATE('17/12/2026', 'DD/MM/YYYY')");
            // Items are numbered from their order: order 1 gets 11 and 12, order 3 gets 31 and 32.
            // The price update below relies on this to reach item 31.
            Item(p * 10 + 1, p);
            Item(p * 10 + 2, p,
                 "SEQUENCIAL_PRODUTO = 2, TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE ="
                 " 35.5, VALOR_UNITARIO = 42.9");
        }
        // Order 3 has a price with three decimals.
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.345 WHERE"
            " SEQUENCIAL_ITEM_PEDIDO = 31");
    }
    ~OrderPrintTest() override {
        textprint::SetPrintService(std::move(anteriorTexto));
        report::SetReportService(std::move(anteriorLaser));
    }
    // The list, all orders ticked, and the dialog opened on them.
    void Imprime(const std::function<void(TF_DigitacaoPedidoParametroRelatorio&)>& acao) {
        // A second call in the same test reuses the open list and only searches and ticks again.
        if (lista == nullptr)
            Abre();
        PesquisaTudo();
        lista->MarcaPedidos(1);
        // The handler has to be in place before the click, because the click opens the dialog
        // modally and the action runs inside it.
        ui->ExpectModal("TF_DigitacaoPedidoParametroRelatorio", [acao](ui::Form& f) {
            acao(static_cast<TF_DigitacaoPedidoParametroRelatorio&>(f));
            // An ASSERT that fails in the action leaves only that lambda, so the dialog is still
            // closed here.
            f.SetModalResult(ui::mrCancel);
        });
        Click(lista->B_Print);
    }
    // Adds up the marks of the whole table with NULL as 0: "0" means no order is marked, "3" that
    // all three are.
    std::string Impressos() {
        return rtl::VarToStr(Scalar("SELECT SUM(NVL(IMPRESSO, 0)) FROM VELTA_VEN.PEDIDO"));
    }
    std::shared_ptr<Registro> registro;
    std::unique_ptr<textprint::PrintService> anteriorTexto;
    std::unique_ptr<report::ReportService> anteriorLaser;
};

TEST_F(OrderPrintTest, DotMatrixPutsTwoOrdersOnAPageAndMarksThemOnlyWhenPrinted) {
    Imprime([this](TF_DigitacaoPedidoParametroRelatorio& d) {
        d.RadioGroup1.ClickItem(TF_DigitacaoPedidoParametroRelatorio::VendaMatricial);
        EXPECT_EQ(d.RadioGroup2.ItemIndex(), TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);
        ui->ExpectMessage("Opção não permitida para \"Venda (Matricial)\"");
        d.RadioGroup2.ClickItem(TF_DigitacaoPedidoParametroRelatorio::Continuo);
        EXPECT_EQ(d.RadioGroup2.ItemIndex(), TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);

        Click(d.B_Visualiza);
        EXPECT_EQ(registro->previews, 1);
        EXPECT_EQ(Impressos(), "0");
        // Three orders at two a page: orders 1 and 2 share the first page, order 3 is alone on the
        // second.
        ASSERT_EQ(d.RDprint1.Pages().size(), 2u);
        EXPECT_EQ(d.RDprint1.TamanhoQteLinhas, 66);
        ComparaGolden("pedidos_matricial.txt", registro->texto);

        Click(d.B_Imprime);
        EXPECT_EQ(registro->impressoes, 1);
    });
    EXPECT_EQ(Impressos(), "3");
    // The second order of the first page starts on line 35.
    std::vector<std::string> linhas;
    std::stringstream s(registro->texto);
    for (std::string l; std::getline(s, l);)
        linhas.push_back(l);
    ASSERT_GT(linhas.size(), 36u);
    EXPECT_EQ(linhas[35].substr(0, 9), " PEDIDO 2");
    // Order 1 prints 2 decimals, order 3 (a 3-decimal price) 4.
    EXPECT_NE(registro->texto.find("12,50"), std::string::npos);
    EXPECT_NE(registro->texto.find("12,3450"), std::string::npos);
    // Item 32 costs 42.9 and needs no more than two decimals, but item 31 in the same order costs
    // 12.345, and the widest price sets the decimals for the whole order.
    EXPECT_NE(registro->texto.find("42,9000"), std::string::npos);
}

TEST_F(OrderPrintTest, VendaAndModelBByTheirPageTexts) {
    Imprime([this](TF_DigitacaoPedidoParametroRelatorio& d) {
        d.RadioGroup2.ClickItem(TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);
        Click(d.B_Imprime);
        EXPECT_EQ(registro->relatorios, 1);
        ComparaGolden("pedidos_venda.txt", registro->paginas);
    });
    EXPECT_EQ(Impressos(), "3");

    Exec("UPDATE VELTA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B'");
    // An UPDATE that matches no row raises no error, so the value is read back before the dialog
    // depends on it.
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT MODELO_IMPRESSAO_PEDIDO FROM VELTA_VEN.PARAMETROS")),
              "B");
    Imprime([this](TF_DigitacaoPedidoParametroRelatorio& d) {
        EXPECT_FALSE(d.RadioGroup1.Enabled());
        EXPECT_EQ(d.RadioGroup2.ItemIndex(), TF_DigitacaoPedidoParametroRelatorio::UmPorPagina);
        Click(d.B_Imprime);
        ComparaGolden("pedidos_modelo_b.txt", registro->paginas);
    });
}

TEST_F(OrderPrintTest, DistribuicaoSkipsPrintedOrdersOnlyWhileTicked) {
    Exec("UPDATE VELTA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 2");
    Imprime([this](TF_DigitacaoPedidoParametroRelatorio& d) {
        d.RadioGroup1.ClickItem(TF_DigitacaoPedidoParametroRelatorio::Distribuicao);
        ASSERT_TRUE(d.CheckBox2.Enabled());
        Click(d.CheckBox2);
        Click(d.B_Imprime);
        ComparaGolden("pedidos_distribuicao.txt", registro->paginas);
        // Texts come one per line, so the label and its number are neighbours, and the closing
        // line break keeps 2 from matching a longer number such as 21.
        EXPECT_EQ(registro->paginas.find("Número Pedido:\n2\n"), std::string::npos);
        // The second click clears the box again, so order 2 must now appear although it is still
        // marked as printed.
        Click(d.CheckBox2);
        Click(d.B_Imprime);
        EXPECT_NE(registro->paginas.find("Número Pedido:\n2\n"), std::string::npos)
            << registro->paginas;
    });
}

}  // namespace
