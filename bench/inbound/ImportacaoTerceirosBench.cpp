// Fifty suppliers' NF-e from the company's DF-e distribution to inbound
// invoices with their payable titles, on the demo database, as the clerk
// drives the tab "Importação XML": the distribution query fills the register,
// one manifest (Conhecimento da Operação, 210210) goes for the fifty keys, and each NF-e
// is downloaded, imported under the purchase category (its cattle by the
// supplier's known mapping, its salt by the mapping the first import makes)
// and saved with its two titles. The SEFAZ simulator answers on 127.0.0.1
// over TLS. The floor, measured in the same run, is what no import can skip:
// reading and verifying the signature of the fifty documents ("raw_ms",
// "ratio"). No target of its own: its time per document ("ms_per_nfe") is
// one of the plant's-day figures.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"
#include "peers/sefaz/NotasDeTerceiros.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/RecebidosDemo.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using bench::Ms;
using bench::Relogio;

namespace {

constexpr int kNotas = 50;
const std::string kEmpresa = "11222333000181";
const std::string& kFornecedor = velta::testing::kCnpjFornecedorDemo;

// The demo with the fiscal kit pointed at the simulator (its CA, the
// company's certificate) and the inbound list on its tab "Importação XML".
struct CenarioTerceiros {
    bench::PastaTemporaria pasta{"terceiros"};
    velta::testing::TestPki pki{pasta.Caminho()};
    peers::SefazSimulator sim{{std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}};
    std::unique_ptr<peers::SefazPeer> peer;
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Nota_Entrada_Novo* lista = nullptr;
    std::string certificadoEmpresa, certificadoFornecedor;
    std::string ultimoNsu = "0";

    CenarioTerceiros() {
        pki.ServerPem(pasta / "server.pem", pasta / "server.key");
        peer = std::make_unique<peers::SefazPeer>(
            sim, peers::PeerOptions{pasta / "server.pem", pasta / "server.key", pki.CaPem()});
        peer->Start();
        Escreve(pasta / "servidores.ini", peers::ServersFile(peer->BaseUrl(), {"SP", "AN"}));
        Escreve(pasta / "nfeConfig.ini",
                "[NFe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                    pki.CaPem() + "\nTempoLimite=5\n");
        setenv("VELTA_KIT_DIR", pasta.Caminho().c_str(), 1);
        certificadoEmpresa = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kEmpresa, "p");
        certificadoFornecedor = pki.CompanyPkcs12("AGROPECUARIA TRES RIOS LTDA", kFornecedor, "f");
        db::Params p;
        p.CreateParam("CERTIFICADO").SetAsString(certificadoEmpresa);
        banco.Db().ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CERTIFICADO, "
            "SENHA_CERTIFICADO = 'p', XML_HOST = '127.0.0.1', XML_PORTA = '9', "
            "XML_SENHA = 'segredo-do-acervo', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1",
            p);
        ui::App().SetBackend(&backend);
        lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
        lista->Show();
        lista->pgPrincipal.ClickTab(&lista->tsImportacaoXML);
        lista->cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    }
    ~CenarioTerceiros() {
        ui::Free(lista);
        unsetenv("VELTA_KIT_DIR");
        peer->Stop();
    }
    static void Escreve(const std::string& caminho, const std::string& texto) {
        FILE* f = std::fopen(caminho.c_str(), "w");
        if (f == nullptr)
            throw std::runtime_error("cannot write " + caminho);
        std::fputs(texto.c_str(), f);
        std::fclose(f);
    }

    // The demo supplier's NF-e `numero` (NotaFornecedorDemo).
    std::string Emite(int numero) {
        return peers::EmiteNotaDeTerceiro(
            sim, std::string(VELTA_DATA_DIR) + "/fiscal/schemas",
            velta::testing::NotaFornecedorDemo(certificadoFornecedor, "f", numero));
    }

    // The company's distribution query after the last NSU read: each
    // authorised NF-e a register row; the documents' texts.
    std::vector<std::string> Distribuicao() {
        fiscalkit::TspdNFe nfe;
        nfe.DiretorioEsquemas = std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0";
        nfe.CNPJ = kEmpresa;
        nfe.UF = "SP";
        nfe.CaminhoCertificado = certificadoEmpresa;
        nfe.SetSenhaCertificado("p");
        nfe.SetTransport([this](const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, kEmpresa);
        });
        std::vector<std::string> textos;
        for (auto& [nsu, xml] :
             velta::testing::DocumentosDistribuidos(nfe.DistribuicaoDFe(ultimoNsu))) {
            ultimoNsu = nsu;
            if (!velta::testing::RegistraDistribuido(banco.Db(), nsu, xml))
                continue;
            textos.push_back(std::move(xml));
        }
        return textos;
    }

    // Ticks the key's check box on the tab's grid.
    void Marca(const std::string& chave) {
        ui::GridTableView& v = lista->view_ImportacaoXml;
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.DisplayText(r, *lista->ColunaImportacaoXml("chave")) == chave) {
                v.ClickCell(v.RowIndexOfRecord(r), *lista->ColunaImportacaoXml("check"));
                return;
            }
        throw std::runtime_error(chave + " is not listed");
    }

    // "&Gerar Nota Entrada" on the key: the clerk declines the supplier's
    // advance, enters the date and the category, maps the salt when it has
    // no mapping yet and saves; the header the save opens is closed.
    void Importa(const std::string& chave, int numero) {
        lista->btnLocalizaClick(&lista->btnLocaliza);
        Marca(chave);
        backend
            .ExpectMessage(
                "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
                "adicionar esse título na Nota Entrada?")
            .Answer(ui::mrNo);
        backend.ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
            auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
            f.edt_Data.SetDate(rtl::Int(rtl::Now()));
            f.edt_CategoriaEntrada.SetText("11001");
            f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
            db::MemTable& linhas = f.RxMemoryData;
            if (linhas.Locate("ProdutoDe", rtl::Variant(std::string("2002"))) &&
                linhas.FieldByName("ProdutoPara").AsString().empty()) {
                linhas.Edit();
                linhas.FieldByName("ProdutoPara").SetAsString("11001");
                linhas.Post();
            }
            backend.ExpectMessage("Documento " + std::to_string(numero) +
                                  " - Dados Importados com sucesso.");
            backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo",
                                [](ui::Form& janela) { janela.Close(); });
            f.B_Grava.Click();
            f.Close();
        });
        lista->b_importa_nota.Click();
    }

    double Conta(const std::string& sql) {
        db::Statement s = banco.Db().Prepare(sql);
        s.Bind(db::Params());
        const double n = s.Step() ? s.Value(0).AsFloat() : 0;
        s.Reset();
        return n;
    }
};

void BM_InboundFiftySupplierNfeToPayables(benchmark::State& state) {
    CenarioTerceiros c;
    double tela = 0, bruto = 0;
    int lote = 0;
    for (auto _ : state) {
        // The suppliers issue their NF-e (their side, not timed); the salt's
        // mapping is made again by the first import of each round.
        std::vector<std::pair<std::string, int>> chaves;
        for (int i = 0; i < kNotas; ++i) {
            const int numero = 60000 + lote * kNotas + i;
            chaves.emplace_back(c.Emite(numero), numero);
        }
        ++lote;
        c.banco.Db().ExecSQL(
            "DELETE FROM VELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 58500 AND "
            "CODIGO_MATERIAL_FORNECEDOR = '2002'");
        const double notasAntes = c.Conta("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR");

        const auto inicio = Relogio::now();
        const std::vector<std::string> textos = c.Distribuicao();
        c.lista->btnLocalizaClick(&c.lista->btnLocaliza);
        for (const auto& [chave, numero] : chaves)
            c.Marca(chave);
        c.backend.ExpectModal("TF_Notas_Destinadas_Mde", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_Notas_Destinadas_Mde&>(f);
            d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf("Conhecimento da Operação"));
            d.SpeedButton2.Click();
        });
        c.lista->b_mde.Click();
        for (const auto& [chave, numero] : chaves)
            c.Importa(chave, numero);
        const double ms = Ms(inicio);

        if (!c.backend.Failures().empty() || !c.backend.ScriptDone())
            throw std::runtime_error("the clerk's script broke: " +
                                     (c.backend.Failures().empty()
                                          ? "steps left over: " + c.backend.PendingSteps().front()
                                          : c.backend.Failures().front()));
        if (c.Conta("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR") - notasAntes != 2 * kNotas ||
            textos.size() != static_cast<std::size_t>(kNotas))
            throw std::runtime_error("the fifty NF-e did not all become invoices with titles");

        const auto inicioBruto = Relogio::now();
        for (const std::string& xml : textos) {
            xmlDoc* doc =
                xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, 0);
            benchmark::DoNotOptimize(fiscalkit::VerifySignature(doc, "infNFe"));
            xmlFreeDoc(doc);
        }
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
    state.counters["ms_per_nfe"] = tela / n / kNotas;
}
BENCHMARK(BM_InboundFiftySupplierNfeToPayables)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
