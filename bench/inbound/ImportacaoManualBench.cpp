// The manual import of 200 NF-e files into the received-document register
// (each read, checked against the company, the register, its schema and its
// signature, and stored with its register row in a transaction of its own),
// against its floor: each file read, parsed with libxml2, validated against
// the published schema compiled once and its signature checked with xmlsec,
// then the same inserts and update, one transaction per file, prepared once
// on raw sqlite3 ("raw_ms", "ratio"). The writes alone are "inserts_ms"
// ("ratio_to_inserts"). Target: under 2 s.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/BancoMemoria.h"
#include "../support/ConsultaBruta.h"
#include "../support/EsquemaCompilado.h"
#include "AssinaturaBruta.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/AmostrasFiscais.h"

using namespace velta;
using bench::Ms;
using bench::Relogio;

namespace {

// Sets the number of keys, files, expected result lines and floor transactions, so the screen and
// the floor work on the same load.
constexpr int kArquivos = 200;
const char* const kEmpresa = "11222333000181";

// Builds a 44-digit access key that differs for each i. For i = 7, n is "100007", padded to
// "000100007"; the 25-digit prefix, those nine digits, "1" and the last eight digits "00100007"
// make 43, and AccessKeyDigit adds the check digit. The padding needs a number of at most nine
// digits, since 9 - n.size() is unsigned.
std::string Chave(int i) {
    std::string n = std::to_string(100000 + i);
    n = std::string(9 - n.size(), '0') + n;
    const std::string base = "3518083412874500015255001" + n + "1" + n.substr(1);
    return base + fiscalkit::AccessKeyDigit(base);
}

void BM_ManualImport200Files(benchmark::State& state) {
    bench::BancoMemoria banco(1);
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    // The company's CGC is the same kEmpresa the sample documents are addressed to, because the
    // import checks each file against the company.
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
        "'FRIGORIFICO VELTA', '" +
        std::string(kEmpresa) + "', 'SP')");
    d.ExecSQL("INSERT INTO VELTA.CONFIG_VELTA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)");
    velta::testing::TempFolder pasta;
    std::vector<std::string> arquivos, textos;
    // Building and signing the files happens once, before any clock starts. Each file has its own
    // key, so no file repeats another in the register.
    for (int i = 0; i < kArquivos; ++i) {
        textos.push_back(
            test::Assinador().Assina(test::NfeAlimentosPara(kEmpresa, Chave(i)), "infNFe"));
        arquivos.push_back(pasta / (std::to_string(i) + ".xml"));
        velta::testing::WriteFileText(arquivos.back(), textos.back());
    }
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    lista->pgPrincipal.SetActivePage(&lista->tsImportacaoXML);

    bench::ConsultaBruta registro(
        d,
        "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CODIGO_EMPRESA, NSU, CHAVE, HANDLE, DHEMI, "
        "TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, "
        "CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, ARQUIVO_XML_INVALIDO, "
        "DATA_HORA_CRIACAO, WEBSERVICE_RETORNO, CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO, "
        "ORIGEM_XML) VALUES (1, 99999, :CHAVE, '99999', 46100, 'NFE', '1', 47428, 'AUTORIZADA', "
        "347.28, '34128745000152', 'ALIMENTOS', 'N', 'N', 'N', 'N', 46100, 'Importaçao Manual', "
        "'N', 0, 'M')");
    // Finds its parent row by CHAVE, so it has to run after registro has inserted that key, and
    // the key may be in the register only once.
    bench::ConsultaBruta xml(d,
                             "INSERT INTO VELTA_FIS.MDE_XMLNFE (CHAVE, ID_MDECONSULTARETORNO, "
                             "TIPO_CONSULTA, ARQUIVO_XML, DATA_INCLUSAO) VALUES (:CHAVE, "
                             "(SELECT ID_MDECONSULTARETORNO FROM VELTA_FIS.MDE_CONSULTARETORNO "
                             "WHERE CHAVE = :CHAVE), 'NFE', :ARQUIVO_XML, 46100)");
    bench::ConsultaBruta marca(
        d,
        "UPDATE VELTA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S', "
        "XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S', ARQUIVO_XML_INVALIDO = 'N', ORIGEM_XML = 'M', "
        "IGNORAR_IMPORTACAO = 0 WHERE CHAVE = :CHAVE");
    // Empties both tables, the XML rows before the register rows they refer to. It runs before the
    // screen's import and again before the floor, as both store the same 200 keys.
    const auto limpa = [&d] {
        d.ExecSQL("DELETE FROM VELTA_FIS.MDE_XMLNFE");
        d.ExecSQL("DELETE FROM VELTA_FIS.MDE_CONSULTARETORNO");
    };
    // The published schema compiled once, as the import keeps it.
    const bench::EsquemaCompilado esquema =
        bench::CompilaEsquema(fiscalkit::NfeSchemaFolder("") + "procNFe_v4.00.xsd");
    if (!esquema) {
        state.SkipWithError("the NF-e schema does not compile");
        return;
    }
    // One file read into xml, parsed and checked raw; false when a check
    // fails.
    const auto confere = [&](const std::string& caminho, std::string& xml) {
        std::ifstream arquivo(caminho, std::ios::binary);
        std::ostringstream texto;
        texto << arquivo.rdbuf();
        xml = texto.str();
        xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, 0);
        if (doc == nullptr)
            return false;
        xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(esquema.get());
        const bool valido = xmlSchemaValidateDoc(validacao, doc) == 0;
        xmlSchemaFreeValidCtxt(validacao);
        const bool assinado = valido && bench::AssinaturaConfereBruta(doc);
        xmlFreeDoc(doc);
        return assinado;
    };
    double bruto = 0, tela = 0, gravacoes = 0;
    for (auto _ : state) {
        limpa();
        lista->redtResultado.ClearLines();
        // The answer to the file dialog is queued before the click, which then receives all 200
        // paths at once.
        backend.ExpectFileDialog(ui::FileDialogRequest::Kind::Open).AnswerPaths(arquivos);
        const auto inicio = Relogio::now();
        lista->btnImportarManualClick(&lista->btnImportarManual);
        const double ms = Ms(inicio);
        // The result box is cleared before each import, so its line count belongs to this run
        // alone: one line is expected for each file.
        if (lista->redtResultado.RichLines().size() != static_cast<std::size_t>(kArquivos))
            state.SkipWithError("not every file was imported");
        limpa();
        double conferencia = 0, escrita = 0;
        for (int i = 0; i < kArquivos; ++i) {
            const auto inicioConferencia = Relogio::now();
            // Reading, parsing and checking are timed apart from the writes, so that "inserts_ms"
            // can be reported alone.
            std::string texto;
            const bool conferido = confere(arquivos[i], texto);
            conferencia += Ms(inicioConferencia);
            if (!conferido) {
                state.SkipWithError("the floor's schema or signature check failed");
                break;
            }
            const auto inicioEscrita = Relogio::now();
            // One parameter set serves the three statements; building it counts as write time.
            // ARQUIVO_XML is used by the xml insert alone.
            db::Params p;
            p.CreateParam("CHAVE").SetAsString(Chave(i));
            p.CreateParam("ARQUIVO_XML").SetAsString(texto);
            // The order matters inside the transaction: the register row first, then the XML row
            // that looks up its id, then the update of that same register row.
            sqlite3_exec(d.Handle(), "BEGIN", nullptr, nullptr, nullptr);
            registro.Passos(p);
            xml.Passos(p);
            marca.Passos(p);
            sqlite3_exec(d.Handle(), "COMMIT", nullptr, nullptr, nullptr);
            escrita += Ms(inicioEscrita);
        }
        bruto += conferencia + escrita;
        gravacoes += escrita;
        tela += ms;
        // The benchmark's own time is the screen's import only, given in seconds; the floor
        // appears just in the counters.
        state.SetIterationTime(ms / 1000.0);
    }
    ui::Free(lista);
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = bruto / n;
    // Both totals cover the same iterations, so they divide directly: 1500 ms on screen against
    // 750 ms raw gives 2. A zero floor gives 0 instead of a division by zero.
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
    state.counters["inserts_ms"] = gravacoes / n;
    state.counters["ratio_to_inserts"] = gravacoes > 0 ? tela / gravacoes : 0;
}
BENCHMARK(BM_ManualImport200Files)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
