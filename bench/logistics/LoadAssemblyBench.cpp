// Loads of expedited orders, on one file database:
// - the billing console's pending list (5 000 expedited orders of 10 items)
//   against the same translated SELECT stepped through sqlite3;
// - ">>" of the load assembly over 1 000 candidate orders against 1 000 raw
//   UPDATEs of the orders in one transaction;
// - the delivery order of 50 notes of 20 lines to PDF against raw cairo
//   drawing the same texts, page by page.
// Each iteration times both sides, so the counters carry the floor of the
// same run ("raw_ms", "ratio").
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/BancoArquivo.h"
#include "../support/Cronometro.h"
#include "billing/console/RP_Ordem_Carregamento.h"
#include "billing/console/U_Faturamento.h"
#include "framework/global/KeyLists.h"
#include "logistics/U_AdicionaPedidoRomaneio.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dialect/Translator.h"
#include "platform/report/Report.h"
#include "platform/report/support/FontFace.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kPendentes = 5000;
constexpr int kItensPorPedido = 10;
constexpr int kCandidatos = 1000;
constexpr int kPrimeiroCandidato = 900000;
constexpr int kNotas = 50;
constexpr int kLinhasPorNota = 20;
constexpr int kNotasPorRomaneio = 5;

void Cadastros(db::Database& d) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, "
             "CIDADE, UF) VALUES (1, 'Frigorífico', 'FRIG', 'Goiânia', 'GO')",
             "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO, "
             "UTILIZA_ORDEM_ENTREGA) VALUES (1, 'R', 0)",
             "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
             "VALUES (1, 'Venda')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
             "VALUES (1, 100, 'Mercado Bom Preço', '11.111.111/0001-11', 'GO')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
             "VALUES (2, 200, 'João Agente', '222.222.222-22', 'GO')",
             "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, "
             "ID_ENTIDADE, UF, TIPO_PESSOA, ENDERECO, CIDADE) VALUES (10, 'Mercado Bom Preço "
             "Ltda', 'Bom Preço', 1, 'GO', 'J', 'Rua 1', 'Goiânia')",
             "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, "
             "CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (20, 20, 'João Agente', 2)",
             "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
             "VISUALIZAR_PEDIDOS) VALUES (1, 'Bench', 'BENCH', 1)",
             "INSERT INTO VELTA_FIN.REGIAO_VENDA (ID_REGIAO_VENDA, NOME) VALUES (1, 'Capital')",
             "INSERT INTO VELTA_FIN.REGIAO_USUARIO (ID_REGIAO_VENDA, USERNAME) VALUES (1, "
             "'BENCH')",
         })
        d.ExecSQL(sql);
    d.StartTransaction();
    db::Statement produto = d.Prepare(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME, DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO, PESO_BRUTO, CODIGO_MATERIAL) VALUES (:P, :P, "
        ":NOME, :NOME, 'CX', 20, 21, :P)");
    db::Params p;
    for (int i = 1; i <= kLinhasPorNota; ++i) {
        p.CreateParam("P").SetAsInteger(i);
        p.CreateParam("NOME").SetAsString("CORTE BOVINO RESFRIADO Nº " + std::to_string(i));
        produto.Execute(p);
    }
    d.Commit();
}

// Expedited orders waiting for a load (not closed: no candidates of ">>").
void Pendentes(db::Database& d) {
    d.StartTransaction();
    db::Statement pedido = d.Prepare(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO, FECHADO, EXPEDIDO, "
        "CODIGO_MODALIDADE_FRETE) VALUES (:P, :P, 1, TRUNC(SYSDATE), 10, 20, 'A', 0, 1, 0)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES "
        "(:I, :P, :PR, 10, 'U', 12.5, 1)");
    db::Params p;
    for (int o = 1; o <= kPendentes; ++o) {
        p.CreateParam("P").SetAsInteger(o);
        pedido.Execute(p);
        for (int i = 0; i < kItensPorPedido; ++i) {
            p.CreateParam("I").SetAsInteger(o * kItensPorPedido + i);
            p.CreateParam("PR").SetAsInteger(i % kLinhasPorNota + 1);
            item.Execute(p);
        }
    }
    d.Commit();
}

// Closed orders of region 1 without a load, one item each.
void Candidatos(db::Database& d) {
    d.StartTransaction();
    db::Statement pedido = d.Prepare(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SITUACAO, FECHADO, USUARIO_DIGITACAO, SITUACAO_SINTEGRA, SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_MODALIDADE_FRETE) VALUES (:P, :P, 1, TRUNC(SYSDATE), 1, 10, 20, 'A', 1, "
        "'BENCH', 'H', 1, 0)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES "
        "(:P, :P, 1, 10, 'U', 12.5, 0)");
    db::Params p;
    for (int o = 0; o < kCandidatos; ++o) {
        p.CreateParam("P").SetAsInteger(kPrimeiroCandidato + o);
        pedido.Execute(p);
        item.Execute(p);
    }
    d.Commit();
}

// Ten billed loads of five notes of twenty product lines.
void Notas(db::Database& d) {
    d.StartTransaction();
    db::Statement romaneio = d.Prepare(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, "
        "PLACA_VEICULO, EXPEDIDO) VALUES (:R, 1, SYSDATE, TRUNC(SYSDATE), 'ABC1D23', 1)");
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
        "SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SITUACAO) VALUES (:N, :N, 1, :R, 10, 'I')");
    db::Statement linha = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, UNIDADE) VALUES (:L, :N, :PR, "
        ":Q, 'CX')");
    db::Params p;
    for (int n = 1; n <= kNotas; ++n) {
        const int r = 700 + (n - 1) / kNotasPorRomaneio;
        p.CreateParam("R").SetAsInteger(r);
        if ((n - 1) % kNotasPorRomaneio == 0)
            romaneio.Execute(p);
        p.CreateParam("N").SetAsInteger(n);
        nota.Execute(p);
        for (int l = 1; l <= kLinhasPorNota; ++l) {
            p.CreateParam("L").SetAsInteger(n * 100 + l);
            p.CreateParam("PR").SetAsInteger(l);
            p.CreateParam("Q").SetAsInteger(l * 3);
            linha.Execute(p);
        }
    }
    d.Commit();
}

bench::BancoArquivo& Base() {
    static bench::BancoArquivo* base = [] {
        auto* b = new bench::BancoArquivo();
        Cadastros(b->Db());
        Pendentes(b->Db());
        Candidatos(b->Db());
        Notas(b->Db());
        return b;
    }();
    return *base;
}

// Steps the translated text of `q` through sqlite3 with the query's values.
double RawSelectMs(db::Database& d, db::Query& q, int& linhas) {
    const db::dialect::Translation t = db::dialect::Translate(q.SQL().Text(), nullptr);
    const auto inicio = Relogio::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    linhas = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            (void)sqlite3_column_value(stmt, c);
        ++linhas;
    }
    sqlite3_finalize(stmt);
    return Ms(inicio);
}

void BM_PendingExpeditedOrders(benchmark::State& state) {
    bench::BancoArquivo& base = Base();
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto console = std::make_unique<TF_Faturamento>(nullptr);
    double nosso = 0, raw = 0;
    int linhas = 0, rawLinhas = 0, n = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        console->atualizarPedidosExpedidos();
        linhas = console->Q_PedidosExpedidos.RecordCount();
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += RawSelectMs(base.Db(), console->Q_PedidosExpedidos, rawLinhas);
        state.ResumeTiming();
        ++n;
    }
    if (linhas != kPendentes || rawLinhas != kPendentes)
        state.SkipWithError("the pending list lost orders");
    state.counters["rows"] = linhas;
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
    console.reset();
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_PendingExpeditedOrders)->Unit(benchmark::kMillisecond)->Iterations(5);

// The candidates back without a load, and no load left.
void Zera(db::Database& d) {
    d.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0, "
        "USUARIO_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO >= " +
        std::to_string(kPrimeiroCandidato));
    d.ExecSQL("DELETE FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000");
}

// 1 000 UPDATEs of the candidates into one load, in one transaction.
double RawUpdatesMs(db::Database& d) {
    const db::dialect::Translation t = db::dialect::Translate(
        "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :R, ORDEM_CARREGAMENTO = :O WHERE "
        "SEQUENCIAL_PEDIDO = :P",
        nullptr);
    const auto inicio = Relogio::now();
    sqlite3_exec(d.Handle(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    for (int o = 0; o < kCandidatos; ++o) {
        for (std::size_t i = 0; i < t.slots.size(); ++i) {
            const std::string& nome = t.slots[i].name;
            const int v = nome == "R" ? 999 : nome == "O" ? o + 1 : kPrimeiroCandidato + o;
            sqlite3_bind_int(stmt, static_cast<int>(i) + 1, v);
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(d.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    return Ms(inicio);
}

void BM_AddAllThousandOrders(benchmark::State& state) {
    bench::BancoArquivo& base = Base();
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto* lista = ui::App().CreateForm<TF_DigitacaoPedido>();
    F_DigitacaoPedido = lista;
    lista->Show();
    lista->vFiltro_digitacao_pedido = "R";
    double nosso = 0, raw = 0, candidatos = 0, carga = 0;
    int n = 0, incluidos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Zera(base.Db());
        raw += RawUpdatesMs(base.Db());
        Zera(base.Db());
        ui::Owned<TF_AdicionaPedidoRomaneio> tela(ui::Create<TF_AdicionaPedidoRomaneio>(lista));
        F_AdicionaPedidoRomaneio = tela.get();
        tela->vFiltro_digitacao_pedido = "R";
        const auto mostra = Relogio::now();
        tela->Show();
        candidatos += Ms(mostra);
        if (tela->Q_Pedidos.RecordCount() != kCandidatos) {
            state.SkipWithError("the candidates are not all listed");
            break;
        }
        state.ResumeTiming();
        const auto inicio = Relogio::now();
        tela->b_Adiciona_TodosClick(nullptr);
        nosso += Ms(inicio);
        state.PauseTiming();
        incluidos = tela->Q_Pedido_Romaneio.RecordCount();
        // Where the time goes: showing the 1 000 candidates, one opening of
        // the load of 1 000 orders.
        const auto lista1 = Relogio::now();
        tela->AbreRomaneio();
        carga += Ms(lista1);
        F_AdicionaPedidoRomaneio = nullptr;
        state.ResumeTiming();
        ++n;
    }
    if (n > 0 && incluidos != kCandidatos)
        state.SkipWithError("the load does not hold every candidate");
    state.counters["orders"] = incluidos;
    state.counters["show_ms"] = n ? candidatos / n : 0;
    state.counters["load_list_ms"] = n ? carga / n : 0;
    state.counters["ms"] = n ? nosso / n : 0;
    state.counters["raw_ms"] = n ? raw / n : 0;
    state.counters["ratio"] = raw > 0 ? nosso / raw : 0;
    Zera(base.Db());
    F_DigitacaoPedido = nullptr;
    ui::Free(lista);
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_AddAllThousandOrders)->Unit(benchmark::kMillisecond)->Iterations(3);

cairo_status_t Acrescenta(void* destino, const unsigned char* dados, unsigned int n) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), n);
    return CAIRO_STATUS_SUCCESS;
}

// The texts of every page drawn line by line on an A4 PDF surface.
double RawCairoMs(const std::vector<std::vector<std::string>>& paginas, std::size_t& bytes) {
    const double mm = 72 / 25.4;
    auto face = report::FontFace::Find("DejaVu Sans", false, false);
    const auto inicio = Relogio::now();
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(Acrescenta, &pdf, 210 * mm, 297 * mm);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face->Get());
    cairo_set_font_size(cr, 8);
    for (const auto& textos : paginas) {
        double y = 10;
        for (const std::string& t : textos) {
            cairo_move_to(cr, 8 * mm, y * mm);
            cairo_show_text(cr, t.c_str());
            y += 270.0 / static_cast<double>(textos.size() + 1);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    bytes = pdf.size();
    return Ms(inicio);
}

void BM_DeliveryOrderToPdf(benchmark::State& state) {
    Base();
    LimpaClausulaIn(0);
    for (int n = 1; n <= kNotas; ++n)
        InsereClausulaIn(0, rtl::Variant(n));
    db::Query dados("Q_Ordem_Carregamento");
    dados.SetDatabaseName("Data_Base");
    dados.SQL().SetText(SqlOrdemCarregamento());
    double nosso = 0, raw = 0;
    int n = 0, paginas = 0;
    std::size_t bytes = 0, rawBytes = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        dados.Close();
        auto rp = CriaOrdemCarregamento(dados);
        report::Document d = rp->Generate();
        const std::string pdf = d.Pdf();
        nosso += Ms(inicio);
        state.PauseTiming();
        paginas = d.PageCount();
        bytes = pdf.size();
        std::vector<std::vector<std::string>> textos;
        for (int i = 0; i < paginas; ++i)
            textos.push_back(d.Texts(i));
        raw += RawCairoMs(textos, rawBytes);
        state.ResumeTiming();
        ++n;
    }
    if (dados.RecordCount() != kNotas * kLinhasPorNota)
        state.SkipWithError("the delivery order lost lines");
    state.counters["pages"] = paginas;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}
BENCHMARK(BM_DeliveryOrderToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
