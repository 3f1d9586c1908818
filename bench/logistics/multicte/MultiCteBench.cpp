// The MultiCTe service's two heavy steps, each against its floor in the
// same run ("raw_ms", "ratio"):
// - one AdicionarCarga request (cargaIntegracao) of 30 products built and
//   serialised, against raw libxml2 building and dumping the same tree (its
//   members that the products do not repeat fewer); target under 1 ms and
//   at most 2x the floor;
// - a page of 100 CT-e read from the reply envelope and stored into the
//   order items, against raw libxml2 parsing the envelope plus raw prepared
//   sqlite3 statements writing the same values; target under 1 s and at
//   most 2x the floor.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "../../support/BancoMemoria.h"
#include "logistics/multicte/CargaIntegracao.h"
#include "logistics/multicte/GravaMultiCte.h"
#include "logistics/multicte/MultiCteServico.h"
#include "logistics/multicte/RespostaMultiCte.h"
#include "platform/rtl/Base64.h"

using namespace velta;
using namespace velta::logistics::multicte;
using bench::Ms;
using bench::Relogio;

namespace {

constexpr int kProdutos = 30;
constexpr int kCTes = 100;

TEndereco EnderecoBench() {
    return TEndereco{"Centro", "13010000", "Campinas", "3509502", "110042490114", "Rua Um", "10"};
}

TCargaIntegracao CargaBench() {
    TCargaIntegracao c;
    c.destinatario.clienteExterior = false;
    c.destinatario.cpfCnpj = "11222333000181";
    c.destinatario.endereco = EnderecoBench();
    c.destinatario.razaoSocial = "Açougue Bom Corte";
    c.filial = "12";
    c.motorista = "12345678909";
    c.numeroCarga = "300";
    c.numeroPedidoEmbarcador = "4501";
    c.remetente.atualizarEnderecoPessoa = true;
    c.remetente.endereco = EnderecoBench();
    c.remetente.razaoSocial = "Galvorim Carnes";
    for (int i = 0; i < kProdutos; ++i) {
        TProduto p;
        p.codigoProduto = std::to_string(1000 + i);
        p.descricaoProduto = "PRODUTO BOVINO " + std::to_string(i);
        p.codigoGrupoProduto = "3";
        p.descricaoGrupoProduto = "CORTES BOVINOS";
        p.pesoLiquidoUnitario = rtl::Currency::FromDouble(1);
        p.pesoUnitario = rtl::Currency::FromDouble(1.05);
        p.quantidade = rtl::Currency::FromDouble(600);
        p.unidadeMedida = "KG";
        p.valorUnitario = rtl::Currency::FromDouble(39.9);
        c.produtos.push_back(p);
    }
    c.transportadora.endereco = EnderecoBench();
    TVeiculo v;
    v.placa = "BRA2E19";
    c.tracao = v;
    c.reboques.push_back(v);
    return c;
}

// The same request tree through libxml2's own calls.
std::string RequisicaoBruta(const TCargaIntegracao& c) {
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr raiz = xmlNewNode(nullptr, BAD_CAST "cargaIntegracao");
    xmlDocSetRootElement(doc, raiz);
    auto pessoa = [&](const char* nome, const TPessoa& p) {
        xmlNodePtr n = xmlNewChild(raiz, nullptr, BAD_CAST nome, nullptr);
        xmlNewTextChild(n, nullptr, BAD_CAST "CPFCNPJ", BAD_CAST p.cpfCnpj.c_str());
        xmlNewTextChild(n, nullptr, BAD_CAST "CodigoAtividade", BAD_CAST "3");
        xmlNodePtr e = xmlNewChild(n, nullptr, BAD_CAST "Endereco", nullptr);
        xmlNewTextChild(e, nullptr, BAD_CAST "Bairro", BAD_CAST p.endereco.bairro.c_str());
        xmlNewTextChild(e, nullptr, BAD_CAST "CEP", BAD_CAST p.endereco.cep.c_str());
        xmlNodePtr ci = xmlNewChild(e, nullptr, BAD_CAST "Cidade", nullptr);
        xmlNewTextChild(ci, nullptr, BAD_CAST "Descricao",
                        BAD_CAST p.endereco.cidadeDescricao.c_str());
        xmlNewTextChild(ci, nullptr, BAD_CAST "IBGE", BAD_CAST p.endereco.cidadeIbge.c_str());
        xmlNewTextChild(e, nullptr, BAD_CAST "InscricaoEstadual",
                        BAD_CAST p.endereco.inscricaoEstadual.c_str());
        xmlNewTextChild(e, nullptr, BAD_CAST "Logradouro", BAD_CAST p.endereco.logradouro.c_str());
        xmlNewTextChild(e, nullptr, BAD_CAST "Numero", BAD_CAST p.endereco.numero.c_str());
        xmlNewTextChild(n, nullptr, BAD_CAST "NumeroCartaoCIOT", BAD_CAST "0");
        xmlNewTextChild(n, nullptr, BAD_CAST "RGIE", BAD_CAST p.rgIe.c_str());
        xmlNewTextChild(n, nullptr, BAD_CAST "RazaoSocial", BAD_CAST p.razaoSocial.c_str());
        xmlNewTextChild(n, nullptr, BAD_CAST "TipoPessoa", BAD_CAST "Juridica");
    };
    pessoa("Destinatario", c.destinatario);
    xmlNewTextChild(raiz, nullptr, BAD_CAST "NumeroCarga", BAD_CAST c.numeroCarga.c_str());
    pessoa("Remetente", c.remetente);
    xmlNodePtr produtos = xmlNewChild(raiz, nullptr, BAD_CAST "Produtos", nullptr);
    xmlNsPtr ns = nullptr;
    for (const TProduto& p : c.produtos) {
        xmlNodePtr n = xmlNewChild(produtos, nullptr, BAD_CAST "Produto", nullptr);
        ns = xmlNewNs(n, BAD_CAST kNamespacePedido, nullptr);
        xmlSetNs(n, ns);
        for (const auto& [nome, valor] :
             {std::pair<const char*, std::string>{"CodigoProduto", p.codigoProduto},
              {"DescricaoProduto", p.descricaoProduto},
              {"CodigoGrupoProduto", p.codigoGrupoProduto},
              {"DescricaoGrupoProduto", p.descricaoGrupoProduto},
              {"Altura", "0"},
              {"Largura", "0"},
              {"MetroCubito", "0"},
              {"PesoLiquidoUnitario", "1"},
              {"PesoUnitario", "1.05"},
              {"Quantidade", "600"},
              {"UnidadeMedida", p.unidadeMedida},
              {"ValorUnitario", "39.9"}})
            xmlNewTextChild(n, ns, BAD_CAST nome, BAD_CAST valor.c_str());
        xmlNewChild(n, ns, BAD_CAST "ProdutoLotes", nullptr);
    }
    xmlNewTextChild(raiz, nullptr, BAD_CAST "FecharCargaAutomaticamente", BAD_CAST "false");
    xmlChar* texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    std::string s(reinterpret_cast<const char*>(texto), static_cast<std::size_t>(tamanho));
    xmlFree(texto);
    xmlFreeDoc(doc);
    return s;
}

void BM_MultiCteRequisicao30Produtos(benchmark::State& state) {
    const TCargaIntegracao carga = CargaBench();
    double nosso = 0, raw = 0;
    int n = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        const std::string xml = XmlCargaIntegracao(carga);
        const double ms = Ms(inicio);
        benchmark::DoNotOptimize(xml.data());
        inicio = Relogio::now();
        const std::string bruto = RequisicaoBruta(carga);
        raw += Ms(inicio);
        benchmark::DoNotOptimize(bruto.data());
        nosso += ms;
        state.SetIterationTime(ms / 1000.0);
        ++n;
    }
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}
BENCHMARK(BM_MultiCteRequisicao30Produtos)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// The reply of BuscarCTesPorCarga with 100 CT-e of about 6 KB each and a
// small PDF, the orders 1..100 waiting in ITEM_MULTICTE.
struct PaginaCTes {
    bench::BancoMemoria banco;
    std::string envelope;
    PaginaCTes() {
        std::string xmlCte = "<cteProc versao=\"4.00\">";
        while (xmlCte.size() < 6000)
            xmlCte += "<infCte><emit><xNome>TRANSPORTES DEMO &amp; FILHOS</xNome></emit></infCte>";
        xmlCte += "</cteProc>";
        std::string escapado;
        for (char ch : xmlCte)
            escapado += ch == '<'   ? std::string("&lt;")
                        : ch == '>' ? std::string("&gt;")
                                    : std::string(1, ch);
        const std::string pdf =
            rtl::EncodeBase64(std::string("%PDF-1.4\n") + std::string(600, 'x'));
        std::string itens;
        for (int i = 1; i <= kCTes; ++i) {
            banco.Exec(
                "INSERT INTO VELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, "
                "PROTOCOLO_INTEGRACAO) VALUES (" +
                std::to_string(i) + ", 1, " + std::to_string(i) + ")");
            itens += "<a:CTe><a:Chave>" + std::string(43, '3') + std::to_string(i % 10) +
                     "</a:Chave><a:DataEmissao>06/01/2026 17:25:56</a:DataEmissao><a:Numero>" +
                     std::to_string(i) + "</a:Numero><a:PDF>" + pdf +
                     "</a:PDF><a:ProtocolosDePedidos xmlns:b=\"http://schemas.microsoft.com/2003/"
                     "10/Serialization/Arrays\"><b:int>" +
                     std::to_string(i) +
                     "</b:int></a:ProtocolosDePedidos><a:Serie>1</a:Serie><a:SituacaoCTeSefaz>"
                     "Autorizada</a:SituacaoCTeSefaz><a:XML>" +
                     escapado + "</a:XML></a:CTe>";
        }
        envelope =
            "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
            "<BuscarCTesPorCargaResponse xmlns=\"http://tempuri.org/\"><BuscarCTesPorCargaResult "
            "xmlns:a=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService\">"
            "<CodigoMensagem>200</CodigoMensagem><DataRetorno/><Mensagem/><Objeto><a:Itens>" +
            itens + "</a:Itens><a:NumeroTotalDeRegistro>" + std::to_string(kCTes) +
            "</a:NumeroTotalDeRegistro></Objeto><Status>true</Status></BuscarCTesPorCargaResult>"
            "</BuscarCTesPorCargaResponse></s:Body></s:Envelope>";
    }
};

std::string TextoDe(xmlNodePtr pai, const char* nome) {
    for (xmlNodePtr n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) {
            xmlChar* t = xmlNodeGetContent(n);
            std::string s = reinterpret_cast<const char*>(t);
            xmlFree(t);
            return s;
        }
    return {};
}

xmlNodePtr Filho(xmlNodePtr pai, const char* nome) {
    for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

// Raw libxml2 reading the envelope and raw sqlite3 writing the same values.
void GravaBruto(sqlite3* db, const std::string& envelope) {
    xmlDocPtr doc = xmlReadMemory(envelope.data(), static_cast<int>(envelope.size()), nullptr,
                                  "UTF-8", XML_PARSE_NONET | XML_PARSE_HUGE);
    xmlNodePtr itens = Filho(
        Filho(Filho(Filho(Filho(xmlDocGetRootElement(doc), "Body"), "BuscarCTesPorCargaResponse"),
                    "BuscarCTesPorCargaResult"),
              "Objeto"),
        "Itens");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE VELTA_VEN__ITEM_MULTICTE SET CTE_NUMERO = ?1, CTE_SERIE = ?2, "
                       "CTE_CHAVE_ACESSO = ?3, CTE_DATA_EMISSAO = ?4, CTE_SITUACAO = ?5, "
                       "CTE_XML = ?6, CTE_PDF = ?7 WHERE PROTOCOLO_INTEGRACAO = ?8",
                       -1, &st, nullptr);
    for (xmlNodePtr c = itens->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const std::string xml = TextoDe(c, "XML"), pdf = TextoDe(c, "PDF");
        sqlite3_bind_double(st, 1, std::stod(TextoDe(c, "Numero")));
        sqlite3_bind_double(st, 2, std::stod(TextoDe(c, "Serie")));
        const std::string chave = TextoDe(c, "Chave");
        sqlite3_bind_text(st, 3, chave.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, 46028.0);
        sqlite3_bind_text(st, 5, "A", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, xml.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 7, pdf.data(), static_cast<int>(pdf.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 8, std::stod(TextoDe(Filho(c, "ProtocolosDePedidos"), "int")));
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    xmlFreeDoc(doc);
}

void BM_MultiCtePagina100CTes(benchmark::State& state) {
    PaginaCTes pagina;
    double nosso = 0, raw = 0;
    int n = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        const TResposta r = LeResposta(pagina.envelope, "BuscarCTesPorCarga");
        GravaCTesRetornados(LeCTes(r));
        const double ms = Ms(inicio);
        inicio = Relogio::now();
        GravaBruto(pagina.banco.Db().Handle(), pagina.envelope);
        raw += Ms(inicio);
        nosso += ms;
        state.SetIterationTime(ms / 1000.0);
        ++n;
    }
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}
BENCHMARK(BM_MultiCtePagina100CTes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
