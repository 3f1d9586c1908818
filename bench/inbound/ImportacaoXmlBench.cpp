// The XML import's speed targets, each iteration timing the screen's side and
// its floor in the same run ("raw_ms", "ratio"):
// - the inbound list opening its 60 days among 50 000 invoices and 200 000
//   manifest rows, floor the same SQL on raw sqlite3 (target under 300 ms and
//   at most 2x);
// - a signed 500-item NF-e checked and loaded into the import form (ExecutaWS
//   and CarregaDadosNotaFiscal), floor xmlReadMemory of the text (under 30 ms,
//   set before the schema and signature check was part of every load; the
//   check's own time beside it, "checks_ms", and the load without it; a
//   second floor, "raw_checked_ms", parses and does both checks raw);
// - the category fill of its 500 lines, floor the same look-ups on raw sqlite3
//   (under 150 ms);
// - the refresh of every one of its 500 lines after a purchase-order change
//   (AtualizaDadosMaterial), floor the same material, order and warehouse
//   queries prepared once on raw sqlite3 (under 200 ms);
// - the supplier family's open advances among 10 000 of its titles, floor the
//   same SQL raw (under 100 ms).
// - the import save of the 500-item NF-e, floor the statements one save ran,
//   captured and run again raw on sqlite3 (under 500 ms, within 3x);
// - the received-document tab opening on one day among 100 000 register
//   rows, floor the same SQL raw (under 300 ms).
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <string>

#include "../support/BancoMemoria.h"
#include "../support/ComandosCapturados.h"
#include "../support/ConsultaBruta.h"
#include "../support/EsquemaCompilado.h"
#include "AssinaturaBruta.h"
#include "ImportacaoBench.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/ConfereDocumentoRecebido.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/AmostrasFiscais.h"

using namespace velta;
using bench::Ms;
using bench::Relogio;

namespace {

// Used for the items of the NF-e, the materials and supplier links in the database, and the
// floors' loops, which must agree with one another.
constexpr int kItens = 500;

// Seeds what the import form looks up: a category 1, the conversions from the supplier's codes to
// the company's, and a material with a supplier link for each item. The category fill's floor
// binds these same source codes ('6101', '000', '053', '01'), so a change here has to be made
// there too.
void Dados(bench::BancoMemoria& b) {
    bench::EmpresaEFornecedor(b.Db());
    for (const char* sql : {
             "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, "
             "DESCRICAO, ATIVA) VALUES (1, 'COMPRAS', 1)",
             "INSERT INTO VELTA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 1, '6101', '1101')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 1, '000', '090')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 1, '053', '003')",
             "INSERT INTO VELTA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 1, '01', '50')",
         })
        b.Exec(sql);
    b.Db().StartTransaction();
    // Item i gets material 1000 + i and supplier code 'P' + i: item 0 is material 1000 under 'P0',
    // item 499 is material 1499 under 'P499'. The floors rebuild both values from i.
    for (int i = 0; i < kItens; ++i) {
        b.Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO) VALUES (" +
            std::to_string(1000 + i) + ", 'MATERIAL " + std::to_string(i) + "', 'D')");
        b.Exec(
            "INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
            "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (" +
            std::to_string(i + 1) + ", 1, " + std::to_string(1000 + i) + ", 'P" +
            std::to_string(i) + "')");
    }
    b.Db().Commit();
}

// The supplier's signed sample grown to 500 items (each its own number and
// code), addressed to the company (the import refuses another recipient),
// signed again.
std::string NfeGrande() {
    // Works from the inside out: the items are multiplied, the recipient is replaced, and the
    // signature comes last, since a change to the signed content afterwards would make it fail.
    // The searched text includes the line break and eight spaces of the sample's layout, so
    // reformatting the sample would stop it from matching.
    return test::Assinador().Assina(
        test::TrocaPrimeiro(
            bench::NfeComItens(
                std::string(VELTA_DATA_DIR) +
                    "/fiscal/samples/35180834128745000152550010000474281920007498-nfe.xml",
                "1208", kItens),
            "<dest>\n        <CPF>68161525650</CPF>",
            "<dest>\n        <CNPJ>37148260000119</CNPJ>"),
        "infNFe");
}

// The floor's mean and the screen's ratio to it.
void Contadores(benchmark::State& state, double bruto, double tela) {
    // Takes totals over all iterations, not means, so it is called after the loop. With 3
    // iterations, 60 ms raw and 90 ms on screen, "raw_ms" is 20 and "ratio" is 1.5; a zero floor
    // gives a ratio of 0.
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
}

// Shared setting of the import benchmarks: database, headless backend and the signed 500-item
// text, which is built once and reused by each load. Forms come from Carrega and are freed by the
// benchmark while this object, with its database and backend, is still alive.
struct CenarioImportacao {
    bench::BancoMemoria banco{1};
    ui::HeadlessBackend backend;
    std::string xml = NfeGrande();
    CenarioImportacao() {
        ui::App().SetBackend(&backend);
        Dados(banco);
    }
    // Returns a new form with the NF-e loaded, which the caller must release with ui::Free. The
    // company fields and the XML text are set first, then ExecutaWS runs, and
    // CarregaDadosNotaFiscal comes after it.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* Carrega() {
        auto* f = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "SP";
        f->nEspecie = "NFE";
        f->XMLDocument1.XML.Add(xml);
        f->ExecutaWS("NFE");
        f->CarregaDadosNotaFiscal();
        return f;
    }
};

void BM_ImportNfe500ItemsLoad(benchmark::State& state) {
    CenarioImportacao c;
    // The published schema compiled once, as the loader keeps it.
    const bench::EsquemaCompilado esquema =
        bench::CompilaEsquema(fiscalkit::NfeSchemaFolder("") + "procNFe_v4.00.xsd");
    if (!esquema) {
        state.SkipWithError("the NF-e schema does not compile");
        return;
    }
    double bruto = 0, tela = 0, conferencia = 0, conferido = 0;
    for (auto _ : state) {
        // The load's time includes creating the form as well as the check and the filling of its
        // lines.
        const auto inicio = Relogio::now();
        auto* f = c.Carrega();
        const double ms = Ms(inicio);
        // The schema and signature check the load ran, once more on the
        // same parsed document: the load's share that is the check.
        const auto inicioConferencia = Relogio::now();
        // Uses the document the form has already parsed, so this time holds no parsing of the
        // source text. It has to come before the form is freed, because the document belongs to
        // it.
        inbound::ConfereDocumentoRecebido(f->XMLDocument1.Documento(), f->XMLDocument1.Texto(),
                                          inbound::TTipoDocumentoRecebido::NFe);
        conferencia += Ms(inicioConferencia);
        ui::Free(f);
        const auto inicioBruto = Relogio::now();
        xmlDoc* doc =
            xmlReadMemory(c.xml.data(), static_cast<int>(c.xml.size()), nullptr, nullptr, 0);
        // Releasing the tree is part of the floor's time, here and in the checked floor below.
        xmlFreeDoc(doc);
        bruto += Ms(inicioBruto);
        // The parse with the same two checks done raw: libxml2's validation
        // against the compiled schema and xmlsec's signature check.
        const auto inicioConferido = Relogio::now();
        // Parses again from the text, so this second floor is complete in itself and does not
        // depend on the first one's document.
        doc = xmlReadMemory(c.xml.data(), static_cast<int>(c.xml.size()), nullptr, nullptr, 0);
        xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(esquema.get());
        const bool valido = xmlSchemaValidateDoc(validacao, doc) == 0;
        xmlSchemaFreeValidCtxt(validacao);
        // Runs even when validation has failed, so the measured time covers both checks; the two
        // results are judged only after the clock has been read.
        const bool assinado = bench::AssinaturaConfereBruta(doc);
        xmlFreeDoc(doc);
        conferido += Ms(inicioConferido);
        if (!valido || !assinado) {
            state.SkipWithError("the floor's schema or signature check failed");
            break;
        }
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    Contadores(state, bruto, tela);
    const double n = static_cast<double>(state.iterations());
    state.counters["checks_ms"] = conferencia / n;
    // The check's share is measured by a repeated run, so this difference is an estimate. For one
    // iteration with a load of 90 ms, checks of 30 and a parse of 20, it gives 60 ms and a
    // "ratio_without_checks" of 3; with a checked floor of 45, "ratio_with_checks" is 2.
    state.counters["without_checks_ms"] = (tela - conferencia) / n;
    state.counters["ratio_without_checks"] = bruto > 0 ? (tela - conferencia) / bruto : 0;
    state.counters["raw_checked_ms"] = conferido / n;
    state.counters["ratio_with_checks"] = conferido > 0 ? tela / conferido : 0;
}
// No iteration count is fixed, so the library chooses it from the times passed to
// SetIterationTime.
BENCHMARK(BM_ImportNfe500ItemsLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times only the exit handler of the category field, on a freshly loaded form in each iteration,
// against five look-ups per line.
void BM_ImportCategoryFill500Lines(benchmark::State& state) {
    CenarioImportacao c;
    // This first form serves only to read the SQL of its five queries, so the floor follows the
    // screen's statements when they change. The query pointers belong to the form, and the raw
    // statements are built before it is freed.
    auto* f = c.Carrega();
    std::vector<std::unique_ptr<bench::ConsultaBruta>> brutas;
    for (db::Query* q : {&f->Q_MaterialFornecedor, &f->Q_NatOperacao, &f->Q_STIcmsPara,
                         &f->Q_IPIPara, &f->Q_PISCofinsPara})
        brutas.push_back(std::make_unique<bench::ConsultaBruta>(c.banco.Db(), q->SQL().Text()));
    ui::Free(f);
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        // A new form for each iteration, so the fill starts from lines no earlier fill has
        // touched. Loading it, and setting the date and category, stay outside the clock.
        f = c.Carrega();
        f->edt_Data.SetDate(43322);
        f->edt_CategoriaEntrada.SetText("1");
        const auto inicio = Relogio::now();
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        const double ms = Ms(inicio);
        benchmark::DoNotOptimize(f->RxMemoryData.RecordCount());
        ui::Free(f);
        const auto inicioBruto = Relogio::now();
        // Runs 500 times 5 look-ups, 2500 in all. Building the parameters is inside the floor's
        // time.
        for (int i = 0; i < kItens; ++i) {
            db::Params v;
            // A single set carries the names used by all five queries. The category appears under
            // two names, both 1, because the queries do not share one name for it.
            v.CreateParam("CGC").SetAsString("34128745000152");
            v.CreateParam("CODIGO_MATERIAL_FORNECEDOR").SetAsString("P" + std::to_string(i));
            v.CreateParam("CODIGO_NATUREZA_OPERACAO_DE").SetAsString("6101");
            v.CreateParam("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(1);
            v.CreateParam("CODIGO_CATEGORIA_ENTRADA").SetAsFloat(1);
            v.CreateParam("CODIGO_ST_DE").SetAsString("000");
            v.CreateParam("CODIGO_SITUACAO_IPI_DE").SetAsString("053");
            v.CreateParam("CODIGO_ST_PIS_COFINS_DE").SetAsString("01");
            v.CreateParam("CODIGO_EMPRESA").SetAsFloat(1);
            for (auto& b : brutas)
                benchmark::DoNotOptimize(b->Passos(v));
        }
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    Contadores(state, bruto, tela);
}
BENCHMARK(BM_ImportCategoryFill500Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

// Fills 50 000 invoices with four manifest rows each, then times the list's search over a fixed
// period against the same statement run raw.
void BM_InboundListOpen60Days(benchmark::State& state) {
    bench::BancoMemoria banco{1};
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    Dados(banco);
    db::Database& d = banco.Db();
    // One transaction holds the 250 000 inserts; a commit for each of them would make the
    // preparation far slower.
    d.StartTransaction();
    const char* const situacoes = "ADVFOLCR";
    for (int i = 0; i < 50000; ++i) {
        db::Params p;
        p.CreateParam("N").SetAsFloat(100000 + i);
        // The eight situation letters take turns, so each is on an eighth of the invoices.
        p.CreateParam("S").SetAsString(std::string(1, situacoes[i % 8]));
        // Dates go back over 730 days. The 61 days from 45940 to 46000 match i % 730 from 0 to 60,
        // each reached 69 times, so 4209 invoices are dated within the period searched.
        p.CreateParam("D").SetAsFloat(46000 - (i % 730));
        // The offset keeps the counter at 11 digits for every i, so the keys have one length and
        // differ from each other. It exceeds a 32-bit int, hence LL.
        p.CreateParam("C").SetAsString("3526" + std::to_string(10000000000LL + i) +
                                       "0000000000000000000000000000");
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, SERIE, ESPECIE, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "SITUACAO, ORIGEM, DATA_ENTRADA, DATA_EMISSAO, CHAVE_ACESSO_NFE, VALOR_TOTAL) "
            "VALUES (:N, 1, :N, '1', 'NFE', 1, 1, :S, 'M', :D, :D, :C, 100)",
            p);
        for (int h = 0; h < 4; ++h) {
            db::Params q;
            // Gives unique ids without a counter: invoice 0 has 1 to 4, invoice 1 has 5 to 8, and
            // the last one ends at 200000.
            q.CreateParam("ID").SetAsFloat(i * 4 + h + 1);
            q.CreateParam("C").SetAsString(p.ParamByName("C").AsString());
            d.ExecSQL(
                "INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, "
                "CHAVE_ACESSO, EVENTO) VALUES (:ID, :C, '2')",
                q);
        }
    }
    d.Commit();
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->codigo_empresa = 1;
    lista->Show();
    lista->DataInicialEd.SetDate(46000 - 60);
    lista->DataFinalEd.SetDate(46000);
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        lista->btnLocalizaClick(&lista->btnLocaliza);
        const double ms = Ms(inicio);
        benchmark::DoNotOptimize(lista->Q_Nota_Entrada.RecordCount());
        // Built after the search, from the SQL and parameters the screen has just used, so the
        // floor runs the same filters. Its construction comes before the clock starts and is not
        // counted.
        bench::ConsultaBruta bruta(d, lista->Q_Nota_Entrada.SQL().Text());
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(bruta.Passos(lista->Q_Nota_Entrada.Params()));
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    ui::Free(lista);
    Contadores(state, bruto, tela);
}
BENCHMARK(BM_InboundListOpen60Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The material, direct-order, warehouse and factor queries of one line's
// refresh, as the form runs them.
const char* const kRefrescoBruto[] = {
    "SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA, NVL((SELECT MAX(C.UNIDADE_MEDIDA_CONVERSAO) "
    "FROM VELTA_MAT.CONVERSAO_UNIDADE C WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND "
    "C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE), M.CODIGO_UNIDADE_MEDIDA) UNIDADE "
    "FROM VELTA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'",
    "SELECT O.DIRETA FROM VELTA_MAT.ORDEM_COMPRA O WHERE (O.ANO_ORDEM_COMPRA = :OCA0 AND "
    "O.NUMERO_ORDEM_COMPRA = :OCN0)",
    "SELECT CASE WHEN S.TIPO = 2 THEN 1 ELSE 0 END, NVL(S.CODIGO_ALMOXARIFADO, "
    "M.CODIGO_ALMOXARIFADO), O.CODIGO_EMPRESA FROM VELTA_MAT.ITEM_COMPRA I JOIN "
    "VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL LEFT JOIN "
    "VELTA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND "
    "O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA LEFT JOIN VELTA_MAT.SOLICITACAO_COMPRA S ON "
    "S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND "
    "(I.ANO_ORDEM_COMPRA = :OCA0 AND I.NUMERO_ORDEM_COMPRA = :OCN0)",
    "SELECT FATOR_CONVERSAO FROM VELTA_MAT.V_CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = "
    ":CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE",
};

// Gives every material an order item, a request, a stock row and a unit conversion, puts each line
// of the form on one of those materials, then times the refresh of all lines on that same form in
// each iteration.
void BM_ImportMaterialRefresh500Rows(benchmark::State& state) {
    CenarioImportacao c;
    db::Database& d = c.banco.Db();
    d.StartTransaction();
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) "
        "VALUES (1, 'CENTRAL', 1)");
    // Order 2026/1 is named in three places that must agree: this row, the text put in
    // Memo_OrdemCompra, and the floor's OCA0 = 2026 and OCN0 = 1.
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
        "CODIGO_EMPRESA, CODIGO_FORNECEDOR, ENVIADA, APROVADO, DIRETA) VALUES (2026, 1, "
        "'2026/1', 1, 1, 1, 'S', 0)");
    d.ExecSQL(
        "UPDATE VELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'UN', CODIGO_ALMOXARIFADO = 1");
    // The material code also serves as the id of its order item and of its request, so material
    // 1000 has item 1000 and request 1000. The warehouse query joins the two through
    // ID_ITEM_COMPRA.
    for (int i = 0; i < kItens; ++i) {
        const std::string m = std::to_string(1000 + i);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
            "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (" +
            m + ", 'UN', 1)");
        d.ExecSQL("INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (" +
                  m + ", 1)");
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
            "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, APROVADO, QUANTIDADE, VALOR_UNITARIO, "
            "VALOR_TOTAL) VALUES (" +
            m + ", 2026, 1, " + m + ", 1, 10, 1, 10)");
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, "
            "ID_ITEM_COMPRA, TIPO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (" +
            m + ", " + m + ", 1, " + m + ", 1)");
    }
    d.Commit();
    auto* f = c.Carrega();
    f->edt_Data.SetDate(43322);
    f->edt_CategoriaEntrada.SetText("1");
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    // Every line on one of the order's materials (lines move as they sort).
    std::vector<db::Bookmark> linhas;
    // All bookmarks are collected before the first edit. Walking with Next while ProdutoPara
    // changes the order could skip a line or meet it twice.
    for (f->RxMemoryData.First(); !f->RxMemoryData.Eof(); f->RxMemoryData.Next())
        linhas.push_back(f->RxMemoryData.GetBookmark());
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        f->RxMemoryData.GotoBookmark(linhas[k]);
        f->RxMemoryData.Edit();
        // The k-th line gets material 1000 + k, so the 500 lines cover materials 1000 to 1499, the
        // same range the floor queries.
        f->RxMemoryData.FieldByName("ProdutoPara").SetAsString(std::to_string(1000 + k));
        f->RxMemoryData.Post();
    }
    f->Memo_OrdemCompra.SetLines({"2026/1"});
    std::vector<std::unique_ptr<bench::ConsultaBruta>> brutas;
    // Built once outside the loop, so the floor measures running the statements and not their
    // construction.
    for (const char* sql : kRefrescoBruto)
        brutas.push_back(std::make_unique<bench::ConsultaBruta>(d, sql));
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        // Puts the cursor on the first line before the clock starts, so each iteration begins from
        // the same position.
        f->RxMemoryData.First();
        const auto inicio = Relogio::now();
        f->AtualizaDadosMaterial();
        const double ms = Ms(inicio);
        const auto inicioBruto = Relogio::now();
        for (int i = 0; i < kItens; ++i) {
            db::Params v;
            v.CreateParam("CODIGO_MATERIAL").SetAsFloat(1000 + i);
            v.CreateParam("UNIDADE").SetAsString("UN");
            v.CreateParam("OCA0").SetAsFloat(2026);
            v.CreateParam("OCN0").SetAsFloat(1);
            for (auto& b : brutas)
                benchmark::DoNotOptimize(b->Passos(v));
            // The factor query, the last in the list, runs a second time for each line. That makes
            // five runs a line and 2500 in an iteration.
            benchmark::DoNotOptimize(brutas.back()->Passos(v));
        }
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    ui::Free(f);
    Contadores(state, bruto, tela);
}
BENCHMARK(BM_ImportMaterialRefresh500Rows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Seeds 10 000 titles split between a supplier and its branch, then times reopening the advances
// query on one loaded form against the same SQL run raw.
void BM_ImportAdvanceTitles10000(benchmark::State& state) {
    CenarioImportacao c;
    // Scripted before the form is loaded, so that the answer No is already waiting when the
    // question comes up.
    c.backend
        .ExpectMessage(
            "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os "
            "títulos para adicionar na Nota Entrada?")
        .Answer(ui::mrNo);
    db::Database& d = c.banco.Db();
    d.StartTransaction();
    // CGC_MATRIZ ties this second supplier to the CGC 34128745000152, so the search has to gather
    // the titles of two supplier codes and not just one.
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) "
        "VALUES (2, 'Alimentos Filial', '11222333000144', '34128745000152')");
    for (int i = 0; i < 10000; ++i) {
        db::Params p;
        p.CreateParam("S").SetAsFloat(1 + i);
        // Suppliers 1 and 2 alternate, and every fifth title has origin 'A'. Those 2000 titles are
        // shared evenly: i = 0 falls to supplier 1, i = 5 to supplier 2, 1000 for each.
        p.CreateParam("F").SetAsFloat(1 + i % 2);
        p.CreateParam("O").SetAsString(i % 5 == 0 ? "A" : "M");
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
            "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ORIGEM, DATA_BAIXA) "
            "VALUES (:S, 1, 'T' || :S, 100, 46000, :F, :O, 45990)",
            p);
    }
    d.Commit();
    auto* f = c.Carrega();
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        f->AbreTitulosAdiantamento();
        const double ms = Ms(inicio);
        benchmark::DoNotOptimize(f->Q_Titulo_Adiantamento.RecordCount());
        // Taken from the query the form has just opened, with its own parameters. The raw
        // statement is built before the floor's clock starts.
        bench::ConsultaBruta bruta(d, f->Q_Titulo_Adiantamento.SQL().Text());
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(bruta.Passos(f->Q_Titulo_Adiantamento.Params()));
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    ui::Free(f);
    Contadores(state, bruto, tela);
}
BENCHMARK(BM_ImportAdvanceTitles10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The import save of the 500-item NF-e (its lines mapped, each its own
// item), against a floor of the very statements one save ran, captured with
// their values and run again raw on sqlite3 (target under 500 ms and within
// 3x; the measurement in ImportacaoBench.h).
void BM_ImportSaveNfe500Items(benchmark::State& state) {
    // The scenario's constructor has already run Dados, and the updates below change its rows: the
    // supplier links, the 6101 conversion and the materials.
    CenarioImportacao c;
    db::Database& d = c.banco.Db();
    d.StartTransaction();
    // The statements run in this order. The operation code 2101 replaces the converted 1101 and
    // then gets its own row, and the stock and conversion rows are made by selecting from the
    // materials, one for each.
    for (const char* sql : {
             "UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 1",
             // The links keep the supplier's codes as their digits.
             "UPDATE VELTA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = "
             "VELTA.SO_NUMERO(CODIGO_MATERIAL_FORNECEDOR)",
             "UPDATE VELTA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = "
             "'2101'",
             "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, "
             "TIPO_NATUREZA) VALUES ('2101', 'COMPRA', 'E', 'FE')",
             "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES "
             "('UN', 'UNIDADE')",
             "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) "
             "VALUES (1, 'CENTRAL', 1)",
             "UPDATE VELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'UN', CODIGO_ALMOXARIFADO = 1",
             "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) SELECT "
             "CODIGO_MATERIAL, 1 FROM VELTA_MAT.MATERIAL",
             "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
             "FATOR_CONVERSAO) SELECT CODIGO_MATERIAL, 'UN', 1 FROM VELTA_MAT.MATERIAL",
             "INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, EVENTO) VALUES "
             "('35180834128745000152550010000474281920007498', '1')",
         })
        d.ExecSQL(sql);
    d.Commit();
    // Makes a form ready to save, for MedeGravacaoImportacao to call. It is a new form on each
    // call, with the category already filled, and it passes to the caller.
    auto prepara = [&] {
        auto* f = c.Carrega();
        f->edt_Data.SetDate(43322);
        f->edt_CategoriaEntrada.SetText("1");
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        // The same key as the manifest row seeded above, so the document being saved has an event
        // in HISTORICO_MANIFESTO.
        f->nChaveAcesso = "35180834128745000152550010000474281920007498";
        f->RxMTitulos.Close();
        f->RxMTitulos.Open();
        // Drops any steps left in the script, so that only the save's message is expected. It must
        // come before ExpectMessage, or it would remove that step as well.
        c.backend.ClearScript();
        // The sample carries no duplicates: the save says no payable title came.
        c.backend.ExpectMessage(
            "Documento 47428 - Dados Importados com sucesso.\r\nNenhum título a pagar foi "
            "gerado: o documento não traz duplicatas (cobr/dup).");
        return f;
    };
    bench::MedeGravacaoImportacao(state, d, prepara);
}
BENCHMARK(BM_ImportSaveNfe500Items)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The received-document tab opening on one day over 100 000 register rows of
// the company spread over a year (a quarter with a manifest event), floor
// the same SQL on raw sqlite3 (under 300 ms).
void BM_ReceivedDocumentsTab100000(benchmark::State& state) {
    bench::BancoMemoria banco(1);
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
        "'FRIGORIFICO VELTA', '37148260000119', 'SP')");
    d.ExecSQL("INSERT INTO VELTA.CONFIG_VELTA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)");
    d.StartTransaction();
    // Key i is built from the number padded to nine digits, then "1", its last eight digits and a
    // final "0". For i = 7 the padded number is "000000007", and all keys come to 44 digits.
    for (int i = 0; i < 100000; ++i) {
        db::Params p;
        std::string n = std::to_string(i);
        n = std::string(9 - n.size(), '0') + n;
        p.CreateParam("C").SetAsString("3526126158586500015155001" + n + "1" + n.substr(1) + "0");
        p.CreateParam("I").SetAsFloat(i + 1);
        // The documents are spread over 365 days, each at 0.375 of a day, which is 09:00. Day
        // 46100 takes every i with i % 365 = 100, which is 274 rows, so the one-day search has to
        // cover times after midnight.
        p.CreateParam("D").SetAsFloat(46000 + i % 365 + 0.375);
        d.ExecSQL(
            "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, "
            "CHAVE, DHEMI, TIPO_CONSULTA, SITUACAO_NFE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, "
            "ORIGEM_XML, CNPJ_EMITENTE) VALUES (:I, 1, :C, :D, 'NFE', 'AUTORIZADA', 'N', 'N', 'A', "
            "'61585865000151')",
            p);
        // Every fourth document gets an event, 25 000 in all; of the 274 on the searched day, 69
        // have one.
        if (i % 4 == 0)
            d.ExecSQL(
                "INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, EVENTO) VALUES (:C, "
                "'2')",
                p);
    }
    d.Commit();
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    // The tab opens on one day (today): its few hundred documents.
    lista->cxDataInicial.SetDate(46100);
    lista->cxDataFinal.SetDate(46100);
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        // Chosen before the clock starts. The same search handler fills Q_Nota_Entrada in the
        // 60-day benchmark and Q_ImportaXML here, so the page has to be active before the call.
        lista->pgPrincipal.SetActivePage(&lista->tsImportacaoXML);
        const auto inicio = Relogio::now();
        lista->btnLocalizaClick(nullptr);
        const double ms = Ms(inicio);
        benchmark::DoNotOptimize(lista->Q_ImportaXML.RecordCount());
        // Reads the SQL after the search, when the query holds the statement and the parameters
        // for the chosen day.
        bench::ConsultaBruta bruta(d, lista->Q_ImportaXML.SQL().Text());
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(bruta.Passos(lista->Q_ImportaXML.Params()));
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    // The form is freed before the function ends, while the database and the backend it uses still
    // exist.
    ui::Free(lista);
    Contadores(state, bruto, tela);
}
BENCHMARK(BM_ReceivedDocumentsTab100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
