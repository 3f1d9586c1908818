// Trafegus registry: the load's vehicle, driver, first delivery worker and
// carrier looked up at the provider, registered when it does not know them,
// and the provider's codes kept on the local records.

#include <nlohmann/json.hpp>

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/net/JsonText.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// The values index kTextos directly, so the table's rows must keep this order: kAjudante = 2 picks
// the third row. A new kind needs its own row, and its own cases in Dados and Envia, whose default
// branches treat whatever is left as the carrier.
enum Registro { kVeiculo = 0, kMotorista = 1, kAjudante = 2, kTransportador = 3 };

// One row holds the wording for a kind of record, split by the step that uses it: Busca, Envia or
// Atualiza. The labels are more than screen text: they go to AbreRecurso, into vRecurso when a
// step fails and, for the first two steps, in front of the log identifier.
struct TextosRegistro {
    // look-up
    const char* buscaInicio;
    const char* buscaRotulo;
    const char* encontrado;
    int corEncontrado;
    const char* naoEncontrado;
    int corNaoEncontrado;
    const char* buscaFalha;
    // Busca also passes this as the resource when it goes on to Envia, so it must name the
    // registration and not the look-up.
    const char* registro;  // resource name of the registration
    // registration
    const char* envioInicio;
    const char* envioMembro;  // wrapper of the body
    // A non-empty value under this member is what Envia takes as success. The helper's is
    // codigo_embarcador, while the look-up reads "codigo" for every kind.
    const char* envioCodigo;  // code member of the reply
    const char* envioSucesso;
    const char* envioFalha;
    // update
    const char* atualizaInicio;
    // Blank in the carrier's row: the wrappers at the end call Atualiza for the vehicle, the
    // driver and the helper only.
    const char* atualizaRotulo;
    const char* atualizaFalha;
};

constexpr int kPreto = TF_IntegracaoMonitoramentoViagens::kPreto;
constexpr int kVerde = TF_IntegracaoMonitoramentoViagens::kVerde;

// Filled by position. Nearly all fields are const char*, so a string added or dropped in the
// middle shifts the ones after it, and the compiler may not notice; change the struct and the four
// rows together.
const TextosRegistro kTextos[] = {
    {"Buscando veículo", "BuscarVeiculo", "Veículo encontrado, iniciando atualização do veículo",
     kVerde, "Veículo não encontrado, iniciando inclusão do veículo", kPreto,
     "Atenção! Falha na Busca de Veículo - ", "EnviarVeiculo", "Enviando veículo", "veiculo",
     "codigo_veiculo", "Veículo enviado com sucesso!", "Atenção! Falha no Envio de Veículo - ",
     "Atualizando veículo", "AtualizarVeiculo", "Atenção! Falha na Busca de Veículo - "},
    {"Buscando motorista", "BuscarMotorista",
     "Motorista encontrado, iniciando atualização do motorista", kVerde,
     "Motorista não encontrado, iniciando inclusão do motorista", kPreto,
     "Atenção! Falha na Busca de Motorista - ", "EnviarMotorista", "Enviando Motorista",
     "motorista", "codigo_motorista", "Motorista enviado com sucesso!",
     "Atenção! Falha no Envio do Motorista - ", "Atualizando motorista", "AtualizarMotorista",
     "Atenção! Falha na Atualização do Motorista - "},
    {"Buscando Ajudante", "BuscarAjudante",
     "Ajudante encontrado, iniciando atualização do ajudante", kPreto,
     "Ajudante não encontrado, iniciando inclusão do ajudante", kVerde,
     "Atenção! Falha na Busca do Ajudante - ", "EnviarAjudante", "Enviando ajudante", "ajudante",
     "codigo_embarcador", "Ajudante enviado com sucesso!", "Atenção! Falha no Envio do Ajudante - ",
     "Atualizando judante", "AtualizarAjudante", "Atenção! Falha na Atualização do Ajudante - "},
    {"Buscando Transportador", "BuscarTransportador", "Transportador encontrado", kVerde,
     "Transportador não encontrado, iniciando inclusão do transportador", kVerde,
     "Atenção! Falha na Busca do Transportador - ", "EnviarTransportador", "Enviando Transportador",
     "transportador", "codigo_transportador", "Transportador enviado com sucesso!",
     "Atenção! Falha no Envio do Transportador - ", "", "", ""},
};

// The reply as a JSON object: empty or not JSON gives none (nothing found),
// JSON that is not an object raises.
std::optional<nlohmann::ordered_json> ObjetoDaResposta(const std::string& texto) {
    nlohmann::ordered_json valor;
    try {
        valor = net::ParseJson<nlohmann::ordered_json>(texto, "Resposta JSON inválida");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // This test stays outside the try, or the catch above would turn its exception into "nothing
    // found". A reply of [] therefore raises, and Busca reports a failure, while a reply that
    // cannot be parsed gives nullopt and Busca goes on to register the record.
    if (!valor.is_object())
        throw rtl::Exception("Resposta JSON inválida: a resposta não é um objeto");
    return valor;
}

// The reply read as an object for a registration: anything else raises.
nlohmann::ordered_json ObjetoObrigatorio(const std::string& texto) {
    auto objeto = ObjetoDaResposta(texto);
    if (!objeto)
        throw rtl::Exception("Resposta JSON inválida");
    return *objeto;
}

}  // namespace

// ---- what each record reads and where its code goes ------------------------------------

namespace {

// A snapshot of the datasets' current rows as text. A field stays empty when its dataset is closed
// or has no row, so empty is a normal value here.
struct DadosRegistro {
    std::string documento;  // appended to the look-up address
    std::string nome;       // the registration's name
    std::string chave;      // key of the log rows
    std::string identificador;
    // The statement takes :CODIGO and :ID. Busca, Envia and Atualiza skip the saving when this or
    // idRegistro is empty.
    std::string sqlCodigo;   // where the provider's code is kept (empty: nowhere)
    std::string idRegistro;  // the local record of that code
};

}  // namespace

// Not a member: reads the form's datasets by name.
static DadosRegistro Dados(TF_IntegracaoMonitoramentoViagens& f, int qual,
                           const std::string& romaneio) {
    // Tests the dataset before touching a field, so a query that is closed or without rows yields
    // empty text.
    auto texto = [](db::Query& q, const char* campo) -> std::string {
        if (!q.Active() || q.IsEmpty())
            return {};
        return q.FieldByName(campo).AsString();
    };
    DadosRegistro d;
    switch (qual) {
        case kVeiculo:
            d.documento = texto(f.Q_Romaneio, "PLACA_VEICULO");
            d.nome = d.documento;
            // The vehicle's log rows are keyed by the load, unlike those of the driver and helper
            // (entity id) and of the carrier (document).
            d.chave = romaneio;
            d.identificador = "Placa: " + d.documento;
            d.sqlCodigo =
                "UPDATE /*PRG#9038*/ VELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :CODIGO "
                "WHERE CODIGO_EQUIPAMENTO = :ID";
            d.idRegistro = texto(f.Q_Romaneio, "CODIGO_VEICULO");
            break;
        case kMotorista:
            d.documento = texto(f.Q_Romaneio, "CPF_CNPJ_MOTORISTA");
            d.nome = texto(f.Q_Romaneio, "NOME");
            d.chave = texto(f.Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
            d.identificador = "Romaneio: " + romaneio;
            d.sqlCodigo =
                "UPDATE /*PRG#9038*/ VELTA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :CODIGO "
                "WHERE ID_ENTIDADE = :ID";
            d.idRegistro = d.chave;
            break;
        case kAjudante:
            // The helper comes from a query of its own, which nothing in this file opens: it must
            // already be open and on the wanted row.
            d.documento = texto(f.Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR");
            d.nome = texto(f.Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME");
            d.chave = texto(f.Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
            d.identificador = "Romaneio: " + romaneio;
            // Same table and column as the driver's code, so an entity that serves as both keeps
            // whichever code was written last.
            d.sqlCodigo =
                "UPDATE /*PRG#9038*/ VELTA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :CODIGO "
                "WHERE ID_ENTIDADE = :ID";
            d.idRegistro = d.chave;
            break;
        // The carrier. sqlCodigo and idRegistro stay empty, so its code is not kept on a local
        // record. The data comes from Q_InserirViagemTrafegus, which Busca opens before calling
        // this.
        default:
            d.documento = texto(f.Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
            d.nome = texto(f.Q_InserirViagemTrafegus, "RAZAO_SOCIAL");
            d.chave = d.documento;
            d.identificador = "Romaneio: " + romaneio;
            break;
    }
    return d;
}

// Looks the record up with a GET and treats a non-empty "codigo" as found: the code is stored
// locally and the call ends there. An answer without a code leads to Envia in the same call. A
// look-up that fails is rethrown and does not count as "not found", so no registration is sent
// after it.
bool TF_IntegracaoMonitoramentoViagens::Busca(int qual, double AIdAPI,
                                              const std::string& ARecurso) {
    const TextosRegistro& t = kTextos[qual];
    exibirLog(t.buscaInicio, kPreto);
    AbreRecurso(AIdAPI, ARecurso, t.buscaRotulo);
    // Reopened with the current company and load before Dados reads it. Envia, called further
    // down, relies on the same open query.
    if (qual == kTransportador) {
        Q_InserirViagemTrafegus.Close();
        Q_InserirViagemTrafegus.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
        Q_InserirViagemTrafegus.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
        Q_InserirViagemTrafegus.Open();
    }
    const DadosRegistro d = Dados(*this, qual, Chave());
    // "BuscarAjudante Romaneio:" goes without a blank after the colon.
    const std::string identificador = std::string(t.buscaRotulo) + " " +
                                      (qual == kAjudante ? "Romaneio:" + Chave() : d.identificador);
    // The document is the tail of the address, hence the encoding. As a look-up has no body worth
    // keeping, the log rows below store this address where Envia stores its body.
    const std::string endereco = EnderecoRecurso() + net::PercentEncode(d.documento);
    std::string codigo;
    try {
        const Resposta r = Executa("GET", endereco, "{}", true);
        ValidaStatusCode(r.status);
        const auto objeto = ObjetoDaResposta(r.texto);
        if (qual != kAjudante)
            vMsgRetorno.clear();
        // With no JSON object there is nothing to read and codigo stays empty, which means not
        // found. A reply with codigo 57 ends the search; {} goes on to registration.
        if (objeto)
            codigo = getCamposJsonString(r.texto, "codigo");
        // For the helper any answer that gets this far counts as success, found or not, and both
        // outcomes are logged. The other kinds get "Sucesso" and a log row only when a code came
        // back.
        if (qual == kAjudante)
            vMsgRetorno = "Sucesso";
        if (!codigo.empty()) {
            exibirLog(t.encontrado, t.corEncontrado);
            vMsgRetorno = "Sucesso";
            GravaLogIntegracao(ARecurso, 2, identificador, r.texto, endereco, d.chave, r.status,
                               AIdAPI);
            // The id arrives as text and is turned into a number for :ID; text that is not a
            // number would become 0.
            if (!d.sqlCodigo.empty() && !d.idRegistro.empty())
                GravaAutonomo(d.sqlCodigo, "CODIGO", codigo, rtl::StrToFloatDef(d.idRegistro, 0));
            return true;
        }
        if (qual == kAjudante)
            GravaLogIntegracao(ARecurso, 2, identificador, r.texto, endereco, d.chave, r.status,
                               AIdAPI);
    } catch (const std::exception&) {
        // The reply variable is out of scope here, so status and text come from what the last
        // request left in ultimoStatus_ and ultimaResposta_. The v* fields describe the failed
        // call for whoever handles the rethrown exception.
        vStatusCode = ultimoStatus_;
        vRecurso = t.buscaRotulo;
        vJsonEnvio = qual == kAjudante || qual == kTransportador ? "{}" : "";
        vIdentificador = identificador;
        if (qual != kAjudante)
            vMsgRetorno = "Falha";
        exibirLog(t.buscaFalha + ultimaResposta_, kVermelho);
        throw;
    }
    exibirLog(t.naoEncontrado, t.corNaoEncontrado);
    // Called after the try block on purpose: a failure inside Envia fills the v* fields for the
    // registration, and the catch above would overwrite them with look-up data.
    const bool resposta = Envia(qual, AIdAPI, t.registro);
    return qual == kVeiculo ? resposta : true;
}

// Posts one record and judges the reply by its code member, not by the HTTP status. A refusal
// still returns true and shows in vMsgRetorno (and in vErro, except for the helper); an exception
// ends in rtl::Abort. A false result is therefore not how callers learn of a problem.
bool TF_IntegracaoMonitoramentoViagens::Envia(int qual, double AIdAPI,
                                              const std::string& ARecurso) {
    const TextosRegistro& t = kTextos[qual];
    exibirLog(t.envioInicio, kPreto);
    AbreRecurso(AIdAPI, ARecurso, t.registro);
    // Reads the datasets as they stand and opens none, so they must have been loaded beforehand.
    const DadosRegistro d = Dados(*this, qual, Chave());
    const std::string identificador = std::string(t.registro) + " " + d.identificador;
    nlohmann::ordered_json objeto;
    switch (qual) {
        case kVeiculo:
            objeto["placa"] = d.documento;
            objeto["tipo_veiculo"] = Texto(Q_Romaneio, "TIPO_RODADO");
            break;
        case kMotorista:
            objeto["cpf_motorista"] = d.documento;
            objeto["nome"] = d.nome;
            break;
        case kAjudante:
            objeto["cpf_ajudante"] = d.documento;
            objeto["nome"] = d.nome;
            break;
        // The carrier is sent with the fixed type "pjur", and its one name fills both nome and
        // razao_social.
        default:
            objeto["documento_transportador"] = d.documento;
            objeto["tipo_pessoa"] = "pjur";
            objeto["nome"] = d.nome;
            objeto["razao_social"] = d.nome;
            break;
    }
    // The provider gets a list with one object under the kind's wrapper, for example
    // {"veiculo":[{"placa":"ABC1234","tipo_veiculo":"..."}]}. Only the wrapper name is spliced in
    // as raw text; dump() escapes the values.
    const std::string corpo = std::string("{\"") + t.envioMembro + "\":[" + objeto.dump() + "]}";
    // Declared outside the try so that the catch can show the provider's own error, when one was
    // read, instead of the whole reply.
    std::string erro;
    try {
        const Resposta r = Executa("POST", EnderecoRecurso(), corpo, true);
        const nlohmann::ordered_json resposta = ObjetoObrigatorio(r.texto);
        if (qual != kAjudante)
            vMsgRetorno.clear();
        const std::string codigo = getCamposJsonString(r.texto, t.envioCodigo);
        // The error is read differently per kind. The vehicle's is dumped whatever its type, so
        // ["x"] is shown with brackets and quotes; the driver's counts only when it is an array,
        // and a plain string there leaves erro empty.
        if (qual == kVeiculo)
            erro = resposta.contains("error") ? resposta["error"].dump() : std::string();
        else if (qual == kMotorista)
            erro = resposta.contains("error") && resposta["error"].is_array()
                       ? resposta["error"].dump()
                       : std::string();
        else
            erro = getCamposJsonString(r.texto, "error");
        if (qual == kAjudante) {
            // Every answered request is logged; a refusal adds a row of its own.
            vMsgRetorno = codigo.empty() ? "Falha" : "Sucesso";
            GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, d.chave, r.status,
                               AIdAPI);
        }
        if (!codigo.empty()) {
            if (!d.sqlCodigo.empty() && !d.idRegistro.empty())
                GravaAutonomo(d.sqlCodigo, "CODIGO", codigo, rtl::StrToFloatDef(d.idRegistro, 0));
            vMsgRetorno = "Sucesso";
            if (qual != kAjudante)
                GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, d.chave, r.status,
                                   AIdAPI);
            exibirLog(t.envioSucesso, kVerde);
            return true;
        }
        exibirLog("Falha! " + erro, kVermelho);
        vMsgRetorno = "Falha";
        // A refused helper leaves vErro as it was, so it does not mark the run as failed.
        if (qual != kAjudante)
            vErro = true;
        // 999 takes the place of r.status, which keeps a refusal apart from a normal row even if
        // the provider answered 200. The vehicle writes no row here.
        if (qual != kVeiculo)
            GravaLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, d.chave, 999, AIdAPI);
    } catch (const std::exception&) {
        // Storing the code and writing the log happen inside the try too, so arriving here does
        // not prove that the provider turned the record down.
        vStatusCode = ultimoStatus_;
        vRecurso = t.registro;
        vJsonEnvio = corpo;
        vIdentificador = identificador;
        if (qual != kAjudante)
            vMsgRetorno = "Falha";
        exibirLog(t.envioFalha + (erro.empty() ? ultimaResposta_ : erro), kVermelho);
        // The message is already on screen; Abort raises the silent exception, which stops the
        // caller without a second one.
        rtl::Abort();
    }
    return true;
}

// Sends the record's data again with a PUT, as a bare object without Envia's wrapper and list. It
// refreshes the stored code when the reply brings one; a reply without it leaves the local record
// untouched.
bool TF_IntegracaoMonitoramentoViagens::Atualiza(int qual, double AIdAPI,
                                                 const std::string& ARecurso) {
    const TextosRegistro& t = kTextos[qual];
    exibirLog(t.atualizaInicio, kPreto);
    AbreRecurso(AIdAPI, ARecurso, t.atualizaRotulo);
    const DadosRegistro d = Dados(*this, qual, Chave());
    nlohmann::ordered_json objeto;
    // The address ends in the plate or the helper's document. For the driver it is replaced below
    // by the provider's code, as the open Q_Romaneio row holds it.
    std::string complemento = d.documento;
    std::string identificador = Chave();
    if (qual == kVeiculo) {
        objeto["placa"] = d.documento;
        objeto["tipo_veiculo"] = Texto(Q_Romaneio, "TIPO_RODADO");
        identificador = d.documento;
    } else if (qual == kMotorista) {
        objeto["cpf_motorista"] = d.documento;
        objeto["nome"] = d.nome;
        complemento = Texto(Q_Romaneio, "ID_MOTORISTA_TRAFEGUS");
    } else {
        objeto["cpf_ajudante"] = d.documento;
        objeto["nome"] = d.nome;
    }
    const std::string corpo = objeto.dump();
    try {
        const Resposta r =
            Executa("PUT", EnderecoRecurso() + net::PercentEncode(complemento), corpo, true);
        // Only 200 goes further. Other statuses return true with no log row and no code stored.
        if (r.status != 200)
            return true;
        std::string codigo;
        if (qual == kVeiculo) {
            codigo = getCamposJsonString(r.texto, "codigo");
        } else {
            const nlohmann::ordered_json resposta = ObjetoObrigatorio(r.texto);
            const char* membro = qual == kMotorista ? "codigo" : "codigo_embarcador";
            // The code may come as a string or as a number. dump() on a string would keep its
            // quotes, so "57" is taken with get and 57 with dump, both giving 57.
            if (resposta.contains(membro))
                codigo = resposta[membro].is_string() ? resposta[membro].get<std::string>()
                                                      : resposta[membro].dump();
        }
        if (qual != kAjudante)
            exibirLog(t.atualizaInicio, kPreto);
        if (!codigo.empty() && !d.sqlCodigo.empty() && !d.idRegistro.empty())
            GravaAutonomo(d.sqlCodigo, "CODIGO", codigo, rtl::StrToFloatDef(d.idRegistro, 0));
        GravaLogIntegracao(ARecurso, 1, identificador, r.texto, corpo, d.chave, r.status, AIdAPI);
    } catch (const std::exception&) {
        vStatusCode = ultimoStatus_;
        vRecurso = t.atualizaRotulo;
        vJsonEnvio = corpo;
        // The load's key is kept here even for the vehicle, whose log row above is identified by
        // its plate.
        vIdentificador = Chave();
        exibirLog(t.atualizaFalha + ultimaResposta_, kVermelho);
        rtl::Abort();
    }
    return true;
}

// This and the wrappers below differ only in the kind they pass. ARecurso is the caller's resource
// name; the texts and labels come from kTextos.
bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(double AIdAPI,
                                                              const std::string& ARecurso) {
    return Busca(kVeiculo, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(double AIdAPI,
                                                        const std::string& ARecurso) {
    return Busca(kMotorista, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(double AIdAPI, const std::string& ARecurso) {
    return Busca(kAjudante, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(double AIdAPI,
                                                            const std::string& ARecurso) {
    return Busca(kTransportador, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(double AIdAPI,
                                                              const std::string& ARecurso) {
    return Envia(kVeiculo, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(double AIdAPI,
                                                        const std::string& ARecurso) {
    return Envia(kMotorista, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(double AIdAPI, const std::string& ARecurso) {
    return Envia(kAjudante, AIdAPI, ARecurso);
}
// Envia does not open the carrier's query. Called on its own, this needs Q_InserirViagemTrafegus
// already open, otherwise the document and name are sent empty.
bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(double AIdAPI,
                                                            const std::string& ARecurso) {
    return Envia(kTransportador, AIdAPI, ARecurso);
}
// Busca does not call the updates, even though its "found" texts announce one; an update happens
// only when one of these three is called.
bool TF_IntegracaoMonitoramentoViagens::AtualizarVeiculo(double AIdAPI,
                                                         const std::string& ARecurso) {
    return Atualiza(kVeiculo, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::AtualizarMotorista(double AIdAPI,
                                                           const std::string& ARecurso) {
    return Atualiza(kMotorista, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::AtualizarAjudante(double AIdAPI,
                                                          const std::string& ARecurso) {
    return Atualiza(kAjudante, AIdAPI, ARecurso);
}
