// The bank-collection service (PlugBoleto), in the same run as its floors:
// - the registration body of 500 titles (the 59 mapped fields and the
//   observation's messages, reopened per title) against a raw ordered
//   nlohmann dump of the same objects from values read beforehand ("raw_ms",
//   "ratio"). Targets: under 50 ms, at most twice the raw dump;
// - one registration call (IncluiBoletosPlugBoleto of one demo title: the
//   body, the POST over HTTPS to the local peer, the reply read, the title
//   and its history row written) against a raw libcurl POST of the same
//   bytes with the same headers on a fresh handle to the same peer
//   ("curl_ms", "ratio"). Target: at most twice the raw POST.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "peers/bank-collection/BankCollectionPeer.h"
#include "peers/common/Certificates.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "receivables/plugboleto/ParametrosPlugBoletoSql.h"
#include "receivables/plugboleto/UDeDadosParaJSON.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kTitulosBoleto = 500;

void BM_CorpoRegistroPlugBoleto(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kTitulosBoleto; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(200000 + i);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, CODIGO_BANCO, VALOR,"
            " DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_CONTA_CORRENTE) VALUES (:K, 1,"
            " TO_CHAR(:K), TO_CHAR(:K), 1004, 237, 1234.56 + :K, TRUNC(SYSDATE),"
            " TRUNC(SYSDATE) + 30, 5601)",
            p);
    }
    d.Commit();
    db::Query titulos;
    titulos.SQL().SetText(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.NUMERO_TITULO_BANCO, TR.VALOR,"
        "       TR.DATA_EMISSAO, TR.DATA_VENCIMENTO, LPAD(TR.CODIGO_BANCO, 3, '0') CODIGO_BANCO,"
        "       CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,"
        "       C.RAZAO_SOCIAL NOME_CLIENTE, C.ENDERECO, C.BAIRRO, C.UF, 'Brasil' "
        "SacadoEnderecoPais,"
        "       'true' hibrido, 0 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, 0 DIAS_PROTESTO"
        "  FROM VELTA_FIN.TITULO_RECEBER TR"
        "  JOIN VELTA_FIN.CONTA_CORRENTE CC"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER >= 200000 ORDER BY 1");
    titulos.Open();
    db::Query observacao;
    observacao.SQL().SetText(
        "SELECT 'Não receber após o vencimento. Juros de mora de 1% ao mês. Protesto em 5 dias.'"
        " OBSERVACAO_BOLETO FROM DUAL");
    // The values of the same objects, read beforehand for the raw dump.
    const TListaCampos& campos = CamposBoletoPlugBoleto();
    std::vector<std::vector<std::string>> valores;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        std::vector<std::string> linha;
        for (const TDeDadosParaJSON& c : campos) {
            db::Field* f =
                c.NomeColunaDataSet.empty() ? nullptr : titulos.FindField(c.NomeColunaDataSet);
            linha.push_back(f ? f->AsString() : std::string());
        }
        valores.push_back(std::move(linha));
    }
    double corpo = 0, bruto = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        const std::string json = MontaJSONBoletos(&titulos, campos, &observacao);
        corpo = Ms(inicio);
        bytes = json.size();
        inicio = Relogio::now();
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const auto& linha : valores) {
            nlohmann::ordered_json o = nlohmann::ordered_json::object();
            for (std::size_t i = 0; i < campos.size(); ++i)
                o[campos[i].NomeColunaAPI] = linha[i];
            for (int k = 1; k <= 3; ++k)
                o["TituloMensagem0" + std::to_string(k)] = "Mensagem do boleto.";
            lista.push_back(std::move(o));
        }
        const std::string raw = lista.dump();
        bruto = Ms(inicio);
        benchmark::DoNotOptimize(raw);
    }
    state.counters["titles"] = kTitulosBoleto;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["body_ms"] = corpo;
    state.counters["raw_ms"] = bruto;
    state.counters["ratio"] = bruto > 0 ? corpo / bruto : 0;
}
BENCHMARK(BM_CorpoRegistroPlugBoleto)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer over HTTPS with a CA of its own, the library's settings on it.
class PeerPlugBoleto {
public:
    explicit PeerPlugBoleto(const std::string& pasta) {
        const auto ca = peers::MakeCertificateAuthority(pasta, "ca", "VELTA Bench CA");
        const auto servidor =
            peers::IssueCertificate(ca, pasta, "servidor", "127.0.0.1", true, "bench");
        caFile = ca.certificateFile;
        peer = std::make_unique<peers::BankCollectionPeer>(
            peers::BankCollectionAccount{kCnpjSh, kTokenSh},
            peers::PeerOptions{servidor.certificateFile, servidor.keyFile, {}});
        peer->Start();
        const std::string servico = "127.0.0.1:" + std::to_string(peer->Service().Port());
        const std::string download = "127.0.0.1:" + std::to_string(peer->Download().Port());
        Define("HOST_HOMOLOGACAO", servico);
        Define("HOST_PRODUCAO", servico);
        Define("DOWNLOAD_HOMOLOGACAO", download);
        Define("DOWNLOAD_PRODUCAO", download);
        Define("CNPJ_SH", kCnpjSh);
        Define("TOKEN_SH", kTokenSh);
        Define("CNPJ_CEDENTE", "99888777000166");
        Define("CA", caFile);
    }
    std::string Url() const {
        return "https://127.0.0.1:" + std::to_string(peer->Service().Port()) +
               peers::BankCollectionPeer::kLote;
    }
    static constexpr const char* kCnpjSh = "11222333000181";
    static constexpr const char* kTokenSh = "0123456789abcdef0123456789abcdef";
    std::string caFile;
    std::unique_ptr<peers::BankCollectionPeer> peer;

private:
    static void Define(const std::string& nome, const std::string& valor) {
        setenv(("VELTA_PLUGBOLETO_" + nome).c_str(), valor.c_str(), 1);
    }
};

std::size_t DescartaResposta(char*, std::size_t tamanho, std::size_t n, void*) {
    return tamanho * n;
}

// The floor: one POST of the body on a fresh handle, TLS checked against
// the same CA, with the service's headers.
double PostBruto(const std::string& url, const std::string& ca, const std::string& corpo) {
    const auto inicio = Relogio::now();
    CURL* curl = curl_easy_init();
    curl_slist* cabecalhos = nullptr;
    for (const std::string& h : {std::string("Content-Type: application/json"),
                                 std::string("cnpj-sh: ") + PeerPlugBoleto::kCnpjSh,
                                 std::string("token-sh: ") + PeerPlugBoleto::kTokenSh,
                                 std::string("cnpj-cedente: 11222333000181")})
        cabecalhos = curl_slist_append(cabecalhos, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, corpo.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(corpo.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DescartaResposta);
    const CURLcode r = curl_easy_perform(curl);
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
    if (r != CURLE_OK)
        throw std::runtime_error(curl_easy_strerror(r));
    return Ms(inicio);
}

void BM_ChamadaRegistroPlugBoleto(benchmark::State& state) {
    bench::BancoDemo banco;
    PeerPlugBoleto peer(banco.Pasta());
    db::Query titulos;
    titulos.SQL().SetText(SqlParametrosPlugBoleto(TConsultaPlugBoleto::TituloDialogo));
    titulos.ParamByName("TITULO_RECEBER").SetAsInteger(5601);
    titulos.ParamByName("OPCAO_VALOR").SetAsInteger(0);
    titulos.ParamByName("DATA_BASE").SetAsDateTime(rtl::Date());
    db::Query observacao;
    LigaObservacaoBanco(observacao, titulos);
    double chamada = 0, bruto = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banco.Db().ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL"
            " WHERE SEQUENCIAL_TITULO_RECEBER = 5601");
        titulos.Close();
        titulos.Open();
        const std::string corpo =
            CorpoWindows1252("[" +
                             nlohmann::ordered_json::parse(MontaJSONBoletos(
                                 &titulos, CamposBoletoPlugBoleto(), &observacao))[0]
                                 .dump() +
                             "]");
        state.ResumeTiming();
        const auto inicio = Relogio::now();
        IncluiBoletosPlugBoleto(titulos, &observacao, nullptr);
        chamada += Ms(inicio);
        state.PauseTiming();
        bruto += PostBruto(peer.Url(), peer.caFile, corpo);
        ++n;
        state.ResumeTiming();
    }
    state.counters["call_ms"] = chamada / n;
    state.counters["curl_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? chamada / bruto : 0;
}
BENCHMARK(BM_ChamadaRegistroPlugBoleto)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
