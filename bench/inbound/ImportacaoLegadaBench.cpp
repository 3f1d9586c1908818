// The legacy XML import's speed targets, each iteration timing the screen's
// side and its floor in the same run ("raw_ms", "ratio"):
// - a signed 500-item NF-e 2.00 checked, loaded and filled by its category
//   (ExecutaWS, FormShow, the category's exit), floor what the loader must
//   do, each done raw: a libxml2 parse of the text, the check of its
//   enveloped signature with xmlsec on that parsed document (the key from the
//   certificate it carries, as the loader checks it), and the statements one
//   fill ran, captured with their values and run again raw on sqlite3 (target
//   under 200 ms and within 2x). "signature_ms" is the floor's signature
//   check alone, "ratio_without_signature" the screen against the parse and
//   the statements only;
// - its save in one transaction, floor the statements one save ran, captured
//   and run again raw (target under 1 s).
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdexcept>
#include <string>

#include "../support/BancoMemoria.h"
#include "../support/ComandosCapturados.h"
#include "AssinaturaBruta.h"
#include "ImportacaoBench.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/AmostrasFiscais.h"

using namespace velta;

namespace {

constexpr int kItensLegado = 500;

void DadosLegado(bench::BancoMemoria& b) {
    bench::EmpresaEFornecedor(b.Db());
    for (const char* sql : {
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

// The golden NF-e 2.00 grown to 500 items (each its own number and code),
// without titles, signed.
std::string NfeLegadaGrande() {
    std::string nfe = bench::NfeComItens(std::string(VELTA_XML_IMPORT_GOLDEN) + "/nfe_v2.00.xml",
                                         "QN-01", kItensLegado);
    nfe.erase(nfe.find("<cobr>"), nfe.find("</cobr>") + 7 - nfe.find("<cobr>"));
    return test::Assinador().Assina(nfe, "infNFe");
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

void BM_LegacyImportNfe500ItemsLoadAndFill(benchmark::State& state) {
    CenarioLegado c;
    bench::ComandosCapturados captura(c.banco.Db().Handle());
    ui::Free(c.Carrega());
    double assinatura = 0;
    bench::MedeContraPiso(
        state, captura,
        [&] {
            TF_Nota_Entrada_DE_PARA_Produtos* f = nullptr;
            const double ms = bench::Cronometra([&] { f = c.Carrega(); });
            benchmark::DoNotOptimize(f->RxMemoryData.RecordCount());
            ui::Free(f);
            return ms;
        },
        [&] {
            xmlDoc* doc =
                xmlReadMemory(c.xml.data(), static_cast<int>(c.xml.size()), nullptr, nullptr, 0);
            bool confere = false;
            assinatura += bench::Cronometra([&] { confere = bench::AssinaturaConfereBruta(doc); });
            xmlFreeDoc(doc);
            if (!confere)
                throw std::runtime_error("the floor's signature check failed");
        });
    const double n = static_cast<double>(state.iterations());
    const double bruto = state.counters["raw_ms"];
    const double tela = state.counters["ratio"] * bruto;
    state.counters["signature_ms"] = n > 0 ? assinatura / n : 0;
    state.counters["ratio_without_signature"] =
        bruto > state.counters["signature_ms"] ? tela / (bruto - state.counters["signature_ms"])
                                               : 0;
}
BENCHMARK(BM_LegacyImportNfe500ItemsLoadAndFill)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The save of the mapped 500-item NF-e (ImportacaoBench.h).
void BM_LegacyImportSaveNfe500Items(benchmark::State& state) {
    CenarioLegado c;
    bench::MedeGravacaoImportacao(state, c.banco.Db(), [&] {
        auto* f = c.Carrega();
        c.backend.ClearScript();
        c.backend.ExpectMessage("Dados Importados com sucesso.");
        return f;
    });
}
BENCHMARK(BM_LegacyImportSaveNfe500Items)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
