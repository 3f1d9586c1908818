// The legacy XML import's speed targets, each iteration timing the screen's
// side and its floor in the same run ("raw_ms", "ratio"):
// - a signed 500-item NF-e 2.00 checked, loaded and filled by its category
//   (ExecutaWS, FormShow, the category's exit), floor a raw libxml2 parse of
//   the text plus the statements one fill ran, captured with their values and
//   run again raw on sqlite3 (target under 200 ms and within 2x);
// - its save in one transaction, floor the statements one save ran, captured
//   and run again raw (target under 1 s).
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/BancoMemoria.h"
#include "ComandosCapturados.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using bench::Ms;
using bench::Relogio;

namespace {

constexpr int kItensLegado = 500;

void DadosLegado(bench::BancoMemoria& b) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
             "'FRIGORIFICO VELTA', '37148260000119', 'SP')",
             "INSERT INTO VELTA.CONFIG_VELTA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) VALUES (1, "
             "'Alimentos Ltda.', '34128745000152', 'SP', 1)",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
             "VALUES (1, 1, 'Alimentos Ltda.', '34128745000152')",
             "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, "
             "DESCRICAO, ATIVA, DEVOLUCAO, NOTA_COMPLEMENTO) VALUES (1, 'COMPRAS', 1, 0, 0)",
             "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, "
             "TIPO_NATUREZA) VALUES ('1102', 'COMPRA', 'E', 'DE')",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA', 1)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
             "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'ENTRADA', 'E', 1)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, "
             "DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES "
             "('50', 'CREDITO', 'E', 1, 0)",
             "INSERT INTO VELTA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (9001, 1, '5102', '1102')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (9001, 1, '000', '000')",
             "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (9001, 1, '050', '000')",
             "INSERT INTO VELTA_MAT.DEPARA_ST_PIS_COFINS VALUES (9001, 1, '02', '50')",
             "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES "
             "('KG', 'QUILO')",
             "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) "
             "VALUES (1, 'CENTRAL', 1)",
         })
        b.Exec(sql);
    b.Db().StartTransaction();
    for (int i = 0; i < kItensLegado; ++i) {
        const std::string m = std::to_string(1000 + i);
        b.Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO, "
            "CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA) VALUES (" +
            m + ", 'MATERIAL " + std::to_string(i) + "', 'D', 'KG', 1, 0)");
        b.Exec(
            "INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
            "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (" +
            std::to_string(i + 1) + ", 1, " + m + ", 'P" + std::to_string(i) + "')");
        b.Exec(
            "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
            "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (" +
            m + ", 'KG', 1, 1)");
        b.Exec("INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (" + m +
               ", 1)");
    }
    b.Db().Commit();
}

// The golden NF-e 2.00 grown to 500 items (its first det repeated, each
// with its own number and code), without titles, signed.
std::string NfeLegadaGrande() {
    std::ifstream arquivo(std::string(VELTA_XML_IMPORT_GOLDEN) + "/nfe_v2.00.xml",
                          std::ios::binary);
    std::stringstream lido;
    lido << arquivo.rdbuf();
    std::string nfe = lido.str();
    const std::size_t inicio = nfe.find("<det ");
    const std::size_t fim = nfe.rfind("</det>") + 6;
    const std::size_t fimPrimeiro = nfe.find("</det>") + 6;
    const std::string det = nfe.substr(inicio, fimPrimeiro - inicio);
    std::string itens;
    for (int i = 1; i <= kItensLegado; ++i) {
        std::string d = det;
        d.replace(d.find("nItem=\"1\""), 9, "nItem=\"" + std::to_string(i) + "\"");
        d.replace(d.find("<cProd>QN-01</cProd>"), 20,
                  "<cProd>P" + std::to_string(i - 1) + "</cProd>");
        itens += d;
    }
    nfe.replace(inicio, fim - inicio, itens);
    nfe.erase(nfe.find("<cobr>"), nfe.find("</cobr>") + 7 - nfe.find("<cobr>"));
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki(pasta.Path());
    const fiscalkit::Certificate certificado(
        pki.CompanyPkcs12("ALIMENTOS LTDA", "34128745000152", "bench"), "bench");
    xmlDoc* doc = xmlReadMemory(nfe.data(), static_cast<int>(nfe.size()), nullptr, nullptr,
                                XML_PARSE_NOBLANKS);
    xmlNode* nfeNo = xmlFirstElementChild(xmlDocGetRootElement(doc));
    fiscalkit::SignElement(doc, xmlFirstElementChild(nfeNo), nfeNo, certificado);
    xmlChar* texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    std::string assinado(reinterpret_cast<char*>(texto), tamanho);
    xmlFree(texto);
    xmlFreeDoc(doc);
    return assinado;
}

struct CenarioLegado {
    bench::BancoMemoria banco{1};
    ui::HeadlessBackend backend;
    std::string xml = NfeLegadaGrande();
    TOrigemImportacaoXml origem;
    CenarioLegado() {
        ui::App().SetBackend(&backend);
        DadosLegado(banco);
        origem.codEmpresa = 1;
    }
    TF_Nota_Entrada_DE_PARA_Produtos* Carrega() {
        auto* f = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>();
        f->Origem = &origem;
        f->XMLDocument1.XML.Add(xml);
        f->ExecutaWS();
        f->FormShow(f);
        f->edt_Data.SetDate(rtl::StrToDate("20/03/2012"));
        f->edt_CategoriaEntrada.SetText("1");
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        return f;
    }
};

void ContadoresLegado(benchmark::State& state, double bruto, double tela) {
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
}

void BM_LegacyImportNfe500ItemsLoadAndFill(benchmark::State& state) {
    CenarioLegado c;
    bench::ComandosCapturados captura(c.banco.Db().Handle());
    ui::Free(c.Carrega());
    captura.Para();
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        auto* f = c.Carrega();
        const double ms = Ms(inicio);
        benchmark::DoNotOptimize(f->RxMemoryData.RecordCount());
        ui::Free(f);
        const auto inicioBruto = Relogio::now();
        xmlDoc* doc =
            xmlReadMemory(c.xml.data(), static_cast<int>(c.xml.size()), nullptr, nullptr, 0);
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(captura.Executa());
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    ContadoresLegado(state, bruto, tela);
    state.counters["statements"] = captura.Quantos();
}
BENCHMARK(BM_LegacyImportNfe500ItemsLoadAndFill)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Each save runs inside a transaction rolled back after it (the save is then
// a savepoint of it), so every iteration saves into the same database.
void BM_LegacyImportSaveNfe500Items(benchmark::State& state) {
    CenarioLegado c;
    db::Database& d = c.banco.Db();
    auto prepara = [&] {
        auto* f = c.Carrega();
        c.backend.ClearScript();
        c.backend.ExpectMessage("Dados Importados com sucesso.");
        return f;
    };
    auto salva = [&](TF_Nota_Entrada_DE_PARA_Produtos* f) {
        d.StartTransaction();
        f->B_GravaClick(&f->B_Grava);
        d.Rollback();
    };
    {
        auto* f = prepara();
        salva(f);
        ui::Free(f);
    }
    bench::ComandosCapturados captura(d.Handle());
    {
        auto* f = prepara();
        salva(f);
        captura.Para();
        ui::Free(f);
    }
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        auto* f = prepara();
        const auto inicio = Relogio::now();
        salva(f);
        const double ms = Ms(inicio);
        ui::Free(f);
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(captura.Executa());
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    ContadoresLegado(state, bruto, tela);
    state.counters["statements"] = captura.Quantos();
}
BENCHMARK(BM_LegacyImportSaveNfe500Items)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
