#pragma once

// The electronic-document manager seen from its callers: the interface both
// consoles implement, the factory that picks the console of a company, the
// set-up of the fiscal kit's components, the readers of SEFAZ replies and the
// situation letters with the SEFAZ date-time forms.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/DateTime.h"

namespace velta::rtl {
class TStringList;
}
namespace velta::db {
class Query;
}
namespace velta::fiscalkit {
class TspdNFe;
class TspdCTe;
class TspdMDFe;
class TspdNFCe;
}  // namespace velta::fiscalkit

using velta::fiscalkit::TspdCTe;
using velta::fiscalkit::TspdMDFe;
using velta::fiscalkit::TspdNFCe;
using velta::fiscalkit::TspdNFe;

// ---------------------------------------------------------------------------
// Shared records and enumerations of the console units.

enum class TTipoConexao { tcBDE, tcDBE };
enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

struct TStatusNFCe {
    std::string Ambiente;
    std::string SitScan;
    std::string SitSefaz;
    int Modo = 0;
};

// The console's answer for one invoice. The string lists belong to whoever
// reads the record (they are shared, never copied).
struct TNFe {
    int id_nota = 0;
    std::shared_ptr<velta::rtl::TStringList> NFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

struct TNFCe {
    double id_NFCe = 0;
    std::shared_ptr<velta::rtl::TStringList> NFCe;
    std::string chave_acesso;
    std::string situacao;
    std::string descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};

struct TCTe {
    int id_cte = 0;
    std::shared_ptr<velta::rtl::TStringList> CTe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

struct TMDFe {
    int id_mdfe = 0;
    std::shared_ptr<velta::rtl::TStringList> MDFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
    std::string retorno_completo;
};

struct TFormaEmissao {
    short codigo = 0;
    std::string descricao;
    std::string MotivoContingencia;
};

// ---------------------------------------------------------------------------
// IImplementsEdoc: what billing and the inbound screens ask of an
// electronic-document console, in the order of its operations. The
// implementers are forms: dropping the pointer neither closes nor frees the
// console, whose lifetime is the form's.
class IImplementsEdoc {
public:
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento,
                                                  const std::string& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    virtual void fncSetIdentificador(const std::string& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    virtual velta::db::Query* selecionarNFe() = 0;
    virtual velta::db::Query* selecionarCTe() = 0;

protected:
    ~IImplementsEdoc() = default;
};

// ---------------------------------------------------------------------------
// Registration point of the consoles. Each console unit registers how it is
// created; the factory creates the console the company's messenger selects.
// A console that is not registered cannot be chosen: the factory says so.

// A newly created kit console with the three kit components it carries.
struct TConsoleNativo {
    IImplementsEdoc* console = nullptr;
    TspdNFe* spdNFe = nullptr;
    TspdCTe* spdCTe = nullptr;
    TspdMDFe* spdMDFe = nullptr;
};

// Creates the kit console (TF_eDoc_Nativo) owned by the application, into
// its global instance, dropping a stale earlier reference first.
using TCriadorConsoleNativo = std::function<TConsoleNativo()>;
// Creates the web-API console (TF_eDoc) owned by the application, into its
// global instance.
using TCriadorConsoleWeb = std::function<IImplementsEdoc*()>;

// Registers (or, with an empty function, removes) the console's creator;
// answers the creator it replaces.
TCriadorConsoleNativo registrarConsoleNativo(TCriadorConsoleNativo criador);
TCriadorConsoleWeb registrarConsoleWeb(TCriadorConsoleWeb criador);

// ---------------------------------------------------------------------------
// Factory and the company's electronic-document parameters (4.101).

// Loads the company's parameters and answers a newly created console: the
// web-API console when the messenger is exactly "M", otherwise the kit
// console with spdNFe, spdCTe and spdMDFe configured in that order.
// tipoDocumento (0 loads and invoices, 2 MDF-e) does not change the choice.
IImplementsEdoc* criarGerenciadorEdoc(unsigned char tipoDocumento, double codigoEmpresa);

// Runs the parameter statement for the company and keeps its messenger, CNPJ,
// state, certificate path and password and logo file for the process.
void carregarParametrosEdoc(double codigoEmpresa);

// The company's messenger alone; the values kept by the last load stay.
std::string retornaMensageiro(int codigoEmpresa);

// The values of the last load (empty before the first one). The password is
// handed to the kit components only: it is never logged or shown.
struct TParametrosEdoc {
    std::string Mensageiro;
    std::string CNPJ;
    std::string UF;
    std::string CaminhoCertificado;
    std::string SenhaCertificado;
    std::string ArquivoLogo;
};
const TParametrosEdoc& parametrosEdocCarregados();
// Forgets the kept values (the library's unload).
void limparParametrosEdoc();

// ---------------------------------------------------------------------------
// Fiscal-kit component set-up (4.102).

// The folder of the kit's configuration files, with its trailing separator:
// the setting VELTA_KIT_DIR when given, else the host executable's folder.
std::string diretorioConfiguracaoKit();

void configurarComponenteNFe(TspdNFe& componente);
void configurarComponenteCTe(TspdCTe& componente);
void configurarComponenteMDFe(TspdMDFe& componente);
void configurarComponenteNFCe(TspdNFCe& componente);

std::unique_ptr<TspdNFe> criarComponenteNFe(int codigoEmpresa);
std::unique_ptr<TspdCTe> criarComponenteCTe(int codigoEmpresa);
std::unique_ptr<TspdNFCe> criarComponenteNFCe(int codigoEmpresa);

// ---------------------------------------------------------------------------
// SEFAZ reply readers (4.103). Each creates the string list it stores in XML;
// the caller owns it. A reply without a root leaves the output as it was; a
// reply that is not well-formed raises the parser's error.

void lerCStatRetorno(std::string_view retorno, TRetornoManager& resultado);
void lerRetornoReciboCTeMDFe(std::string_view retorno, TRetornoManager& resultado);
void lerRetornoEventoCTe(std::string_view retorno, TRetornoManager& resultado);
void lerRetornoSefaz(std::string_view retorno, TRetornoManager& resultado);
void lerRetornoReciboNFe(std::string_view retorno, int quantidade, TRetornoRecibo& resultado);
void lerRetornoEvento(std::string_view retorno, TRetornoManager& resultado);
void lerRetornoInutilizacao(std::string_view retorno, TRetornoManager& resultado);
void lerRetornoConsultaNFe(std::string_view retorno, TRetornoManager& resultado);
// The documents of a distribution answer (retDistDFeInt), in its order:
// each docZip's NSU, schema ("procNFe_v4.00.xsd", "resNFe_v1.01.xsd", ...)
// and compressed text. Each is judged by its own schema.
struct TDocZipDistribuicao {
    std::string nsu;
    std::string schema;
    std::string docZip;
};
std::vector<TDocZipDistribuicao> lerDocZipsDistribuicao(std::string_view retorno);
// The compressed text of the answer's first document ("" when it has none).
void lerDocZipDistribuicao(std::string_view retorno, std::string& docZip);

// The root's direct child of that name, serialised; empty when there is none.
std::string buscarNoXML(std::string_view nome, std::string_view xml);

void extrairTextoEntreMarcas(std::string_view texto, std::string_view marcaInicial,
                             std::string_view marcaFinal, std::string& resultado);

// ---------------------------------------------------------------------------
// Situation letters and SEFAZ date-times (4.104).

std::string retornaSituacaoPorCStat(int cStat);
std::string converterDataHoraSefaz(std::string_view dataHora);
std::string formatarDataHoraSefaz(std::string_view fusoHorario, velta::rtl::TDateTime dataHora);
std::string retornaFusoHorario(std::string_view uf);
