// TX2 of a 100-item invoice to validated, signed XML (target: 20 ms), beside
// its floor: libxml2 building the same tree, validating it against the
// NF-e schema (compiled once) and serialising it, plus one signature; the
// floor without the validation is its own row. The receipt reader on 50
// protocols (target: 2 ms), beside libxml2 parsing the same text.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

#include "../../support/EsquemaCompilado.h"
#include "../../support/PisoDeclarado.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/StringList.h"
#include "support/fiscal/TestPki.h"

using namespace velta::fiscalkit;

namespace {

struct Fixture {
    velta::testing::TempFolder dir;
    velta::testing::TestPki pki{dir.Path()};
    std::string pfx = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "bench");
    std::string tx2;
    std::string unsignedXml;
    std::unique_ptr<TspdNFe> nfe = std::make_unique<TspdNFe>();

    Fixture() {
        const std::string golden =
            velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
        const std::string first = golden.substr(0, golden.find("SALVAR\nINCLUIR") + 7);
        const std::size_t itemFrom = first.find("INCLUIRITEM");
        const std::size_t itemTo = first.find("SALVARITEM") + 11;
        const std::string item = first.substr(itemFrom, itemTo - itemFrom);
        std::string items;
        for (int n = 1; n <= 100; ++n) {
            std::string one = item;
            one.replace(one.find("nItem_H02=1"), 11, "nItem_H02=" + std::to_string(n));
            items += one;
        }
        tx2 = first.substr(0, itemFrom) + items + first.substr(itemTo);
        nfe->DiretorioEsquemas = std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0";
        nfe->CNPJ = "11222333000181";
        nfe->UF = "SP";
        nfe->CaminhoCertificado = pfx;
        nfe->SetSenhaCertificado("bench");
        unsignedXml = nfe->ConverterLoteParaXml(tx2);
        nfe->AssinarNota(unsignedXml);  // schema and certificate read once
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Tx2ToSignedNfe100Items(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.nfe->AssinarNota(f.nfe->ConverterLoteParaXml(f.tx2)));
}
BENCHMARK(BM_Tx2ToSignedNfe100Items)->Unit(benchmark::kMillisecond);

void BM_Floor_TreeSerialiseAndSign(benchmark::State& state) {
    Fixture& f = Shared();
    Certificate certificate(f.pfx, "bench");
    for (auto _ : state) {
        XmlDocument doc = ParseXml(f.unsignedXml);
        xmlNode* inf = FindElement(doc.Root(), "infNFe");
        SignElement(doc.get(), inf, doc.Root(), certificate);
        benchmark::DoNotOptimize(Serialize(doc.get(), doc.Root()));
    }
}
BENCHMARK(BM_Floor_TreeSerialiseAndSign)->Unit(benchmark::kMillisecond);

// The same with the schema check every NF-e takes before it is signed: the
// tree validated raw by libxml2 against the schema compiled once (the
// unsigned tree's one fault, its missing signature, collected and dropped).
void BM_Floor_TreeCheckSerialiseAndSign(benchmark::State& state) {
    Fixture& f = Shared();
    Certificate certificate(f.pfx, "bench");
    const std::string xsd = std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0/nfe_v4.00.xsd";
    const velta::bench::EsquemaCompilado schema = velta::bench::CompilaEsquema(xsd);
    if (!schema) {
        state.SkipWithError("the NF-e schema does not compile");
        return;
    }
    int faults = 0;
    for (auto _ : state) {
        XmlDocument doc = ParseXml(f.unsignedXml);
        xmlSchemaValidCtxt* check = xmlSchemaNewValidCtxt(schema.get());
        xmlSchemaSetValidStructuredErrors(
            check, [](void* n, xmlError*) { ++*static_cast<int*>(n); }, &faults);
        benchmark::DoNotOptimize(xmlSchemaValidateDoc(check, doc.get()));
        xmlSchemaFreeValidCtxt(check);
        xmlNode* inf = FindElement(doc.Root(), "infNFe");
        SignElement(doc.get(), inf, doc.Root(), certificate);
        benchmark::DoNotOptimize(Serialize(doc.get(), doc.Root()));
    }
    state.counters["schema_faults"] =
        state.iterations() > 0 ? static_cast<double>(faults) / state.iterations() : 0;
}
BENCHMARK(BM_Floor_TreeCheckSerialiseAndSign)->Unit(benchmark::kMillisecond);

std::string Receipt50() {
    std::string text =
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SIM</verAplic><nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>Lote "
        "processado</xMotivo><cUF>35</cUF><dhRecbto>2024-05-10T08:09:10-03:00</dhRecbto>";
    for (int n = 0; n < 50; ++n)
        text +=
            "<protNFe "
            "versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SIM</"
            "verAplic><chNFe>352405112223330001815500100000010" +
            std::to_string(10 + n) +
            "100001016</chNFe><dhRecbto>2024-05-10T08:09:10-03:00</dhRecbto><nProt>13524000000" +
            std::to_string(1000 + n) +
            "</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da "
            "NF-e</xMotivo></infProt></protNFe>";
    return text + "</retConsReciNFe>";
}

void BM_lerRetornoReciboNFe50(benchmark::State& state) {
    const std::string text = Receipt50();
    for (auto _ : state) {
        TRetornoRecibo recibo;
        lerRetornoReciboNFe(text, 50, recibo);
        benchmark::DoNotOptimize(recibo.nRec);
    }
}
BENCHMARK(BM_lerRetornoReciboNFe50)->Unit(benchmark::kMicrosecond);

void BM_Floor_ParseReceipt50(benchmark::State& state) {
    const std::string text = Receipt50();
    for (auto _ : state) {
        xmlDoc* doc =
            xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_Floor_ParseReceipt50)->Unit(benchmark::kMicrosecond);
VELTA_BENCH_FLOOR("BM_Tx2ToSignedNfe100Items", "BM_Floor_TreeCheckSerialiseAndSign");
VELTA_BENCH_FLOOR("BM_lerRetornoReciboNFe50", "BM_Floor_ParseReceipt50");

}  // namespace
