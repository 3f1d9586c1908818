// Order printing, release preset. Two targets, each against the floor of
// the same run:
// - the dot-matrix run of 1000 orders (5 items each; "Dois por Página")
//   through the print dialog (its queries and layout) < 1 s, against the
//   same page texts placed line by line straight into TextPrinter;
// - 100 "Venda" orders to PDF < 2 s (the report laid out and written),
//   against the same page texts drawn with raw cairo onto a PDF surface.
// The jobs are not spooled (a print service that keeps nothing).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "framework/global/KeyLists.h"
#include "framework/global/SqlText.h"
#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/textprint/PrintService.h"

using namespace velta;

namespace {

using velta::bench::Ms;

class SemSpool : public textprint::PrintService {
public:
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Preview(const textprint::TextPrinter&) override {}
    void Print(std::string_view, const report::SpoolTarget&) override {}
};

struct Fixture {
    bench::BancoArquivo base;
    TF_DigitacaoPedidoParametroRelatorio* dialogo = nullptr;

    explicit Fixture(int pedidos) {
        db::Database& d = base.Db();
        for (const char* sql :
             {"INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, "
              "'Frigorífico')",
              "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
              "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
              " VISUALIZAR_PEDIDOS) VALUES (1, 'Bench', 'BENCH', 1)",
              "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF,"
              " ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (10, 'Mercado Bom Preço Ltda',"
              " 'Bom Preço', 'SP', 'Rua das Flores', '120', 'Centro', 'São Paulo')",
              "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE,"
              " CODIGO_REPRESENTANTE, NOME, FANTASIA) VALUES (20, 20, 'João Agente', 'João')",
              "INSERT INTO VELTA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO,"
              " CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (40, 4, '28 dias')",
              "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO)"
              " VALUES (50, 'Boleto', 'CO')"})
            d.ExecSQL(sql);
        d.StartTransaction();
        for (int p = 1; p <= 5; ++p)
            d.ExecSQL(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME,"
                " CODIGO_UNIDADE_PESO, PESO_LIQUIDO) VALUES (" +
                std::to_string(p) + ", '10" + std::to_string(p) + "', 'Produto " +
                std::to_string(p) + "', 'KG', 1.5)");
        std::vector<rtl::Variant> chaves;
        for (int i = 1; i <= pedidos; ++i) {
            const std::string n = std::to_string(i);
            d.ExecSQL(
                "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO,"
                " CODIGO_EMPRESA, DATA_EMISSAO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
                " SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO)"
                " VALUES (" +
                n + ", " + n + ", 1, TRUNC(SYSDATE), 10, 20, 40, 50, 'A', 1)");
            for (int p = 1; p <= 5; ++p)
                d.ExecSQL(
                    "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,"
                    " SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
                    " TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (" +
                    std::to_string(i * 10 + p) + ", " + n + ", " + std::to_string(p) +
                    ", 12, 'P', 39.9, 0)");
            chaves.push_back(rtl::Variant(static_cast<double>(i)));
        }
        d.Commit();
        GravaClausulaIn(2, chaves);
        dialogo = new TF_DigitacaoPedidoParametroRelatorio(nullptr);
        SubstituiTextoSQL(dialogo->Q_Pedidos, "/*FILTRO*/",
                          " AND EXISTS (SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2 AND"
                          " NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");
        textprint::SetPrintService(std::make_unique<SemSpool>());
    }
};

void BM_Matricial1000(benchmark::State& state) {
    Fixture f(1000);
    TF_DigitacaoPedidoParametroRelatorio& d = *f.dialogo;
    d.RadioGroup1.SetItemIndex(TF_DigitacaoPedidoParametroRelatorio::VendaMatricial);
    d.RadioGroup2.SetItemIndex(TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);
    double nosso = 0, piso = 0;
    int iteracoes = 0, paginas = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        d.B_VisualizaClick(&d.B_Visualiza);
        nosso += Ms(inicio);
        state.PauseTiming();
        // The floor: the same rows straight into the component.
        std::vector<std::vector<std::string>> linhas;
        for (const textprint::Page& pagina : d.RDprint1.Pages()) {
            linhas.push_back(pagina.Rows());
        }
        paginas = static_cast<int>(linhas.size());
        textprint::TextPrinter rd;
        rd.TamanhoQteLinhas = 66;
        rd.OpcoesPreview.Preview = true;
        inicio = std::chrono::steady_clock::now();
        rd.Abrir();
        for (std::size_t p = 0; p < linhas.size(); ++p) {
            if (p > 0)
                rd.Novapagina();
            for (std::size_t r = 0; r < linhas[p].size(); ++r)
                if (!linhas[p][r].empty())
                    rd.Imp(static_cast<int>(r) + 1, 1, linhas[p][r]);
        }
        rd.Fechar();
        piso += Ms(inicio);
        state.ResumeTiming();
        ++iteracoes;
    }
    if (paginas != 500)
        state.SkipWithError("the run did not make 500 pages");
    state.counters["pages"] = paginas;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = piso / iteracoes;
    state.counters["ratio"] = nosso / piso;
}

cairo_status_t Acrescenta(void* destino, const unsigned char* dados, unsigned int n) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), n);
    return CAIRO_STATUS_SUCCESS;
}

void BM_Venda100Pdf(benchmark::State& state) {
    Fixture f(100);
    TF_DigitacaoPedidoParametroRelatorio& d = *f.dialogo;
    d.RadioGroup1.SetItemIndex(TF_DigitacaoPedidoParametroRelatorio::Venda);
    d.RadioGroup2.SetItemIndex(TF_DigitacaoPedidoParametroRelatorio::Continuo);
    double nosso = 0, piso = 0;
    int iteracoes = 0, paginas = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        d.Q_Pedidos.Close();
        d.Q_Pedidos.Open();
        const report::Document documento = d.MontaRelatorio()->Generate();
        const std::string pdf = documento.Pdf();
        nosso += Ms(inicio);
        state.PauseTiming();
        bytes = pdf.size();
        paginas = documento.PageCount();
        std::vector<std::vector<std::string>> textos;
        for (int p = 0; p < paginas; ++p)
            textos.push_back(documento.Texts(p));
        inicio = std::chrono::steady_clock::now();
        std::string saida;
        cairo_surface_t* superficie =
            cairo_pdf_surface_create_for_stream(Acrescenta, &saida, 595.28, 841.89);
        cairo_t* cr = cairo_create(superficie);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 8);
        for (const auto& pagina : textos) {
            double y = 30;
            for (const std::string& t : pagina) {
                cairo_move_to(cr, 20, y);
                cairo_show_text(cr, t.c_str());
                y += 2;
                if (y > 820)
                    y = 30;
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(superficie);
        cairo_surface_destroy(superficie);
        piso += Ms(inicio);
        state.ResumeTiming();
        ++iteracoes;
    }
    state.counters["pages"] = paginas;
    state.counters["kb"] = static_cast<double>(bytes) / 1024;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = piso / iteracoes;
    state.counters["ratio"] = nosso / piso;
}

}  // namespace

BENCHMARK(BM_Matricial1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Venda100Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);
