// The kit console's TX2 text of one point-of-sale coupon of 100 items
// (TF_eDoc_Nativo.gerarTX2NFCe: the main record, the totals, the items, the
// payments and the coupon's small look-ups) on a file database, against the
// floor of the same run: the same record, totals, item and payment queries,
// translated and prepared once, stepped through sqlite3_step on the same
// connection with the same rows. Counters: "ms", "raw_ms", "ratio" (target:
// at most 10 ms and at most twice the floor).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../../support/BancoArquivo.h"
#include "../../../support/ConsultaBruta.h"
#include "../../../support/Cronometro.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/U_ConexaoPDV.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kItens = 100;
constexpr int kCupom = 1;

void Fill(db::Database& d) {
    const char* linhas[] = {
        "INSERT INTO VELTA_PDV.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'SAO PAULO', 'SP', 3550308)",
        "INSERT INTO VELTA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('01310100', 1)",
        "INSERT INTO VELTA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, UF, RAZAO_SOCIAL, ENDERECO, NUMERO, "
        "BAIRRO, CEP, TELEFONE, INSCRICAO_ESTADUAL) VALUES (1, '11.222.333/0001-81', 'SP', "
        "'Frigorifico', 'Av Paulista', '900', 'Bela Vista', '01310-100', '1133334444', "
        "'110042490114')",
        "INSERT INTO VELTA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
        "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, VERSAO_XML_NFCE, VERSAO_XML) VALUES (1, "
        "'127.0.0.1', '1', 'G', 'u', 's', '|', '4.00', '4.00')",
        "INSERT INTO VELTA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFCE, "
        "REGIME_TRIBUTARIO) VALUES (1, 2, 3)",
        "INSERT INTO VELTA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO) VALUES (1, 1, 1)",
        "INSERT INTO VELTA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
        "(5102, 'VENDA')",
        "INSERT INTO VELTA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM) VALUES (1, "
        "'0201.30.00')",
        "INSERT INTO VELTA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, "
        "ID_CLASSIFICACAO_FISCAL) VALUES (1, 'CORTE BOVINO', 'KG', 1)",
        "INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
        "CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (1, 'DINHEIRO', '01', 1)",
        "INSERT INTO VELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, SERIE, NUMERO_CUPOM, "
        "DATA_EMISSAO, CODIGO_MODELO_DOCUMENTO, TIPO_EMISSAO_NFCE, CPF, SEQUENCIAL_PDV, "
        "CHAVE_ACESSO) VALUES (1, 1, 'D', '1', 1, SYSDATE, '65', 1, '00000000000', 1, "
        "'35261211222333000181650010000000011000000019')",
        "INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (1, 1, 1, 1000, 'M')",
    };
    for (const char* l : linhas)
        d.ExecSQL(l);
    d.StartTransaction();
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, "
        "CODIGO_PRODUTO, CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
        "ORIGEM, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE, PIS_ALIQUOTA, "
        "PIS_VALOR, COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR) VALUES (:P, 1, :P, 1, "
        "5102, 1, 10, 10, 0, '000', 10, 18, 1.8, '01', 10, 1.65, 0.17, '01', 10, 7.6, 0.76)");
    db::Params p;
    for (int i = 1; i <= kItens; ++i) {
        p.CreateParam("P").SetAsInteger(i);
        item.Execute(p);
    }
    d.Commit();
}

using Bruto = velta::bench::ConsultaBruta;

double RawMs(db::Database& d, TF_eDoc_Nativo& c) {
    Bruto registro(d, c.Q_TagsNFCe.SQL().Text());
    Bruto totais(d, c.Q_TagsNFCe_Soma_Totais.SQL().Text());
    Bruto itens(d, c.Q_TagsNFCeItem.SQL().Text());
    Bruto pagamentos(d, c.Q_ParteNFCe.SQL().Text());
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("P_ID_CUPOM").SetAsFloat(kCupom);
    p.CreateParam("PVERSAO_XML").SetAsString("4.00");
    p.CreateParam("PVERSAO_XML_NFE").SetAsString("4.00");
    p.CreateParam("PTIPO_ENVIO").SetAsString("NFCE");
    p.CreateParam("AMBIENTE").SetAsString("2");
    p.CreateParam("MODELO_DOC").SetAsString("65");
    p.CreateParam("PEXISTECST900").SetAsFloat(0);
    registro.Passos(p);
    totais.Passos(p);
    itens.Passos(p);
    pagamentos.Passos(p);
    return Ms(inicio);
}

void BM_GerarTX2NFCe_100Itens(benchmark::State& state) {
    velta::bench::BancoArquivo base;
    Fill(base.Db());
    FDConnectionPDV = &base.Db();
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, 1);
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    if (console == nullptr) {
        state.SkipWithError("no kit console");
        return;
    }
    console->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 1);
    console->lblAmbiente.SetCaption("2 - Homologação");
    double nosso = 0, raw = 0;
    int iteracoes = 0, linhas = 0;
    for (auto _ : state) {
        TNFCe nfce;
        nfce.id_NFCe = kCupom;
        const auto inicio = std::chrono::steady_clock::now();
        console->gerarTX2NFCe(nfce, nullptr);
        nosso += Ms(inicio);
        linhas = nfce.NFCe->Count();
        state.PauseTiming();
        raw += RawMs(base.Db(), *console);
        state.ResumeTiming();
        ++iteracoes;
    }
    ui::App().ProcessMessages();
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    FDConnectionPDV = nullptr;
    state.counters["lines"] = linhas;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_GerarTX2NFCe_100Itens)->Unit(benchmark::kMillisecond)->Iterations(20);
