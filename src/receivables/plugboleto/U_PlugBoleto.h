#pragma once

// The client of the bank-collection web service (PlugBoleto): registers the
// slips of receivable titles, fetches their PDFs and stores them on the
// titles, prints the slips of several titles as one PDF and discards a
// failed slip; every exchange leaves a history row. The routines take the
// titles dataset their caller has open and work row by row.
//
// Settings (the environment VELTA_NAME or the library's settings file):
//   PLUGBOLETO_HOST_HOMOLOGACAO, PLUGBOLETO_HOST_PRODUCAO: the service host;
//   PLUGBOLETO_DOWNLOAD_HOMOLOGACAO, PLUGBOLETO_DOWNLOAD_PRODUCAO: the host of
//     the print downloads (each "name" or "name:port");
//   PLUGBOLETO_CNPJ_SH, PLUGBOLETO_TOKEN_SH: the software house's CNPJ and
//     token; PLUGBOLETO_CNPJ_CEDENTE: the default cedente CNPJ;
//   PLUGBOLETO_CA: a PEM file of the CAs to trust (else the system's);
//   PLUGBOLETO_TENTATIVAS_PDF: how often a print download is tried (10).
// Every address is https with the server checked. The token never reaches a
// history row, a log or a message.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Dataset;
}
namespace velta::ui {
class RichEdit;
}
namespace velta::net {
class HttpClient;
struct HttpResponse;
}  // namespace velta::net

// The addresses of the service in the chosen environment: Producao "1" is
// production, anything else homologation.
class TServicosPlugBoleto {
public:
    void SetProducao(const std::string& valor) { FProducao = valor; }
    const std::string& Producao() const { return FProducao; }

    std::string IncluiServicoBoleto() const;
    std::string ConsultaBoleto() const;
    std::string SolicitandoPDF() const;
    std::string ProtocoloPDF() const;
    std::string DescartaServicoBoleto() const;

private:
    std::string Endereco(const char* servico, const char* caminho) const;
    std::string FProducao;
};

// The content of one history row.
struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    std::string json_envio;
    std::string json_retorno;
    std::string resultado;
    std::string mensagem;
};

// One slip PDF to store.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    velta::rtl::Currency valorBoleto;
    std::string nomeArquivo;
    std::string origem;
    std::string justificativa;
    std::string arquivoBoleto;
};

// A configured client of the service: its headers and TLS settings.
class TClientePlugBoleto {
public:
    explicit TClientePlugBoleto(velta::db::Dataset& Titulos);
    ~TClientePlugBoleto();
    TClientePlugBoleto(const TClientePlugBoleto&) = delete;
    TClientePlugBoleto& operator=(const TClientePlugBoleto&) = delete;

    // A GET (no body) or a POST of the body (bytes as given).
    velta::net::HttpResponse Get(const std::string& url);
    velta::net::HttpResponse Post(const std::string& url, const std::string& corpo);

private:
    velta::net::HttpResponse Envia(const std::string& metodo, const std::string& url,
                                   const std::string* corpo);
    std::unique_ptr<velta::net::HttpClient> http_;
    std::string cnpjSh_;
    std::string tokenSh_;
    std::string cnpjCedente_;
    std::string ca_;
};

// True when the service's settings are there (the homologation host, the
// software house's CNPJ and token): an installation without them does not
// offer the service.
bool PlugBoletoConfigurado();

std::unique_ptr<TClientePlugBoleto> CriaHTTPPlugBoleto(velta::db::Dataset& Titulos);
// Producao from the column conta_homologada of the current title; without
// the column, from the homologation of the title's species and account.
void DefineAmbientePlugBoleto(velta::db::Dataset& Titulos, TServicosPlugBoleto& Servicos);

void IncluiBoletosPlugBoleto(velta::db::Dataset& Titulos, velta::db::Dataset* Observacao,
                             velta::ui::RichEdit* Log);
void ImprimeBoletosPlugBoleto(velta::db::Dataset& Titulos, const std::string& Origem,
                              const std::string& Contexto, const std::string& Justificativa);
void ImprimeLotePlugBoleto(velta::db::Dataset& Titulos);
void DescartaBoletoPlugBoleto(velta::db::Dataset& Titulos, const std::string& IdIntegracao);

void AtualizaIntegracaoTitulo(const std::string& IdIntegracao, double Titulo,
                              const std::string& TipoRemessa);
std::string TipoRemessaConta(double Conta);
bool TituloSemBoletoGravado(double Titulo);
void GravaHistoricoPlugBoleto(const std::string& JsonEnvio, const std::string& JsonRetorno,
                              double Titulo, const std::string& Resultado,
                              const std::string& Mensagem);
// Raises the database's error when the slip cannot be stored.
void GravaBoletoTitulo(const TDadosBoleto& Dados, const std::string& Origem,
                       const std::string& Justificativa);

// The title's "nosso número" from the database package, inside a
// transaction of the shared connection (its own when none is open); a
// failure leaves the title without one (its own transaction rolled back)
// and is raised, naming the title, so the caller registers nothing.
void GeraNossoNumeroPlugBoleto(double Titulo);

// Readers of the service's replies.
std::string SituacaoInclusaoPlugBoleto(const std::string& json);
// The id of the registered slip as the reply gives it ("" when missing);
// stored only when IdIntegracaoValido accepts it.
std::string IdIntegracaoSucesso(const std::string& json);
// Why the id of a registration reply is no proof ("" when it is one): it
// must be a plain token (letters, digits, "-", "_"; a JSON string) that no
// other title holds.
std::string IdIntegracaoRecusado(const std::string& json, double Titulo);
std::string IdIntegracaoFalha(const std::string& json);
std::string MensagemErroPlugBoleto(const std::string& json);
std::string ProtocoloImpressaoPlugBoleto(const std::string& json);

// Appends the text in bold in that colour (red 255, green 32768).
void AdicionaMensagemLog(velta::ui::RichEdit* Log, const std::string& Texto, int Cor);

// The pause between a print request and its download, on the user
// interface's clock (a scripted run moves its clock on).
void PausaPlugBoleto(int milissegundos);
