// Service invoices at the document server: consults, handle, discard,
// resolve, reading a result and applying it.

#include "edoc/common/ServidorNFSe.h"

#include <algorithm>
#include <cctype>

#include "edoc/common/SituacaoNFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;

namespace {

// Talks to the document server about service invoices and turns its text replies into situation
// writes. A consult fetches the fields named here, LerRetornoNFSe splits the first reply line by
// position into a TRetornoManager, and AplicarSituacaoNFSe checks that result against the invoice
// asked before it writes. Discard and resolve work with the server's own handle, which the discard
// first looks up from CNPJ and integration code. No state is kept here between calls; the server
// object comes from the caller.
const char* const kCamposConsulta =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,"
    "serie,nprotcanc";

// Empty text needs its own test, because all_of answers true for it. The unsigned char parameter
// matters too: isdigit is undefined for the negative values that accented bytes give where char is
// signed.
bool SoDigitos(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "dd/mm/yyyy", with or without " hh:mm" or " hh:mm:ss": the server's
// date of an authorisation.
bool DataValida(const std::string& s) {
    const auto d = [&](std::size_t i) {
        return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
    };
    // Three lengths pass: 10 for the date, 16 with hours and minutes, 19 with seconds. The fixed
    // positions read below rely on this.
    if (s.size() != 10 && s.size() != 16 && s.size() != 19)
        return false;
    // Digits are proved before stoi runs, which would throw on "ab" and accept a sign or a leading
    // blank.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (!d(i))
            return false;
    if (s[2] != '/' || s[5] != '/')
        return false;
    const int dia = std::stoi(s.substr(0, 2));
    const int mes = std::stoi(s.substr(3, 2));
    const int ano = std::stoi(s.substr(6, 4));
    if (mes < 1 || mes > 12 || ano < 2000)
        return false;
    // February gets 29 here and the leap-year test takes that day back: 29/02/2024 passes,
    // 29/02/2023 fails, and 29/02/2100 fails because 2100 divides by 100 but not by 400.
    static constexpr int kDias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (dia < 1 || dia > kDias[mes - 1] || (mes == 2 && dia == 29 && !bissexto))
        return false;
    if (s.size() == 10)
        return true;
    if (s[10] != ' ' || !d(11) || !d(12) || s[13] != ':' || !d(14) || !d(15))
        return false;
    if (std::stoi(s.substr(11, 2)) > 23 || std::stoi(s.substr(14, 2)) > 59)
        return false;
    return s.size() == 16 || (s[16] == ':' && d(17) && d(18) && std::stoi(s.substr(17, 2)) <= 59);
}

// The text between `abre` and the next ")" (empty when missing).
std::string Entre(const std::string& texto, const std::string& abre) {
    const auto i = texto.find(abre);
    if (i == std::string::npos)
        return {};
    const auto inicio = i + abre.size();
    const auto fim = texto.find(')', inicio);
    // With no closing bracket the rest of the text is taken, since substr with npos runs to the
    // end. From "rps(123) série(1)" the opening "rps(" gives "123".
    return rtl::Trim(texto.substr(inicio, fim == std::string::npos ? fim : fim - inicio));
}

std::string Id(double id) {
    return rtl::WholeNumberText(id);
}

// The first line of a reply (a consult answers one line per document).
std::string PrimeiraLinha(const std::string& retorno) {
    const auto linhas = TManagerEdoc::linhas(retorno);
    return linhas.empty() ? std::string() : linhas.front();
}

}  // namespace

std::string ConsultarNFSePorHandle(TManagerEdoc& servidor, const std::string& handle) {
    if (!SoDigitos(handle))
        throw rtl::Exception("Handle de NFS-e inválido: " + handle);
    return servidor.get(
        "nfse", "consulta",
        {{"Campos", kCamposConsulta}, {"visao", "TspdNFSe"}, {"Filtro", "handle=" + handle}});
}

std::string ConsultarNFSePorIntegracao(TManagerEdoc& servidor, double id) {
    return servidor.get(
        "nfse", "consulta",
        {{"Campos", kCamposConsulta}, {"visao", "TspdNFSe"}, {"Filtro", "idintegracao=" + Id(id)}});
}

std::string ConsultarNFSePorRps(TManagerEdoc& servidor, const std::string& cnpj,
                                const std::string& rps, const std::string& serie) {
    if (!SoDigitos(cnpj) || !SoDigitos(rps) || !SoDigitos(serie))
        throw rtl::Exception("Consulta da NFS-e por RPS com valores inválidos: CNPJ " + cnpj +
                             ", RPS " + rps + ", série " + serie);
    return servidor.get("nfse", "consulta",
                        {{"Campos", kCamposConsulta},
                         {"Visao", "TspdNFSe"},
                         {"Filtro", "cnpj=" + cnpj + "+and+nrps=" + rps + "+and+serie=" + serie}});
}

std::string ConsultarNFSeExistente(TManagerEdoc& servidor, const std::string& cnpj,
                                   const std::string& linha) {
    // When the line lacks either marker, Entre gives empty text and the RPS consult raises instead
    // of sending a filter with a missing value.
    return ConsultarNFSePorRps(servidor, cnpj, Entre(linha, "rps("), Entre(linha, "série("));
}

bool NFSeJaExiste(const std::string& linha) {
    return rtl::UpperCase(linha).find("ESPDMANNFSEJAEXISTE") != std::string::npos;
}

bool NFSeLocalizada(const std::string& retorno) {
    return rtl::UpperCase(retorno).find("NENHUM") == std::string::npos;
}

std::string BuscarHandleNFSe(TManagerEdoc& servidor, const std::string& cnpj, double id) {
    const std::string retorno =
        servidor.get("nfse", "consulta",
                     {{"limite", "1"},
                      {"Campos", "handle"},
                      {"Visao", "TspdNFSe"},
                      {"Filtro", "cnpj=" + cnpj + "+and+idintegracao=" + Id(id)}});
    // The not-found answer is tested before validaException, so this case gets its own message
    // with CNPJ and integration code.
    if (!NFSeLocalizada(retorno))
        throw rtl::Exception("NFSe não encontrada no Manager e-Doc! CNPJ " + cnpj +
                             "Código Integração: " + Id(id));
    servidor.validaException(retorno);
    const std::string handle = rtl::Trim(PrimeiraLinha(retorno));
    if (!SoDigitos(handle))
        throw rtl::Exception("Handle de NFS-e inválido: " + handle);
    return handle;
}

void DescartarNFSe(TManagerEdoc& servidor, const std::string& cnpj, const std::string& cidade,
                   double id) {
    // The look-up is inside the try as well, so a missing invoice is raised with the same prefix
    // as a refused discard.
    try {
        const std::string handle = BuscarHandleNFSe(servidor, cnpj, id);
        const std::string retorno =
            servidor.post("nfse", "descarta", {{"NomeCidade", cidade}, {"handle", handle}});
        servidor.validaException(retorno);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao descartar NFse do Manager e-Doc!") +
                             e.what());
    }
}

std::string ResolverNFSeServidor(TManagerEdoc& servidor, const std::string& cidade,
                                 const std::string& handle) {
    // The reply to the resolve is not looked at: the caller gets the consult made after it.
    servidor.post("nfse", "resolve", {{"NomeCidade", cidade}, {"Handle", handle}});
    return ConsultarNFSePorHandle(servidor, handle);
}

// An integration code of more than 15 digits sets no id: a double holds whole numbers exactly only
// up to 2 to the 53rd, about 9 quadrillion, so a longer code could round to another id.
TRetornoManager LerRetornoNFSe(TManagerEdoc& servidor, const std::string& retorno) {
    TRetornoManager r;
    // The eleven positions follow the order of kCamposConsulta, from nprotocolo at 0 to nprotcanc
    // at 10. A field added, removed or moved there must be matched here.
    const std::vector<std::string> c = servidor.campos(PrimeiraLinha(retorno), 11);
    r.protocolo = c[0];
    r.chaveAcesso = c[1];
    r.descricaoRetorno = c[2];
    r.descricaoSituacao = c[3];
    r.eMailEnviado = c[4];
    r.destinatariosEmail = c[5];
    r.dataCancelamento = c[6];
    r.dataAutorizacao = c[7];
    r.numero_documento = c[8];
    r.serie_documento = c[9];
    r.protocoloCancelamento = c[10];
    r.modeloDocumento = "NFSe";
    // The integration code is the invoice's id, in digits only ("1e3" or
    // "501x" name no invoice).
    if (SoDigitos(rtl::Trim(r.chaveAcesso)) && rtl::Trim(r.chaveAcesso).size() <= 15)
        r.id_documento = rtl::StrToFloat(rtl::Trim(r.chaveAcesso));
    // Words are compared trimmed and in capitals, so " Autorizada" gives "A". A word outside these
    // lists leaves situacao as TRetornoManager starts it.
    const std::string palavra = rtl::UpperCase(rtl::Trim(r.descricaoSituacao));
    if (palavra == "AUTORIZADA")
        r.situacao = "A";
    else if (palavra == "DENEGADA")
        r.situacao = "G";
    else if (palavra == "CANCELADA")
        r.situacao = "C";
    else if (palavra == "ENVIADA" || palavra == "RECEBIDA" || palavra == "EMPROCESSAMENTO")
        r.situacao = "P";
    else if (palavra == "REGISTRADA" || palavra == "PENDENTE" || palavra == "REJEITADA")
        r.situacao = "D";
    if (r.descricaoRetorno.empty())
        r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

void AplicarSituacaoNFSe(const TRetornoManager& retorno, double pedida, const std::string& linha,
                         const std::function<void()>& cancelar,
                         const std::function<void(double)>& descartar) {
    const double id = retorno.id_documento;
    const std::string& letra = retorno.situacao;
    const std::string resposta = rtl::Trim(linha);
    // Runs before any write. An id of zero or less is refused even when pedida holds the same
    // value, so two unset ids cannot match each other.
    if (id <= 0 || id != pedida)
        throw rtl::Exception("Retorno do servidor de NFS-e ignorado: não é da nota " + Id(pedida) +
                             " (resposta: " + resposta + ")");
    if (letra == "A" && (!SoDigitos(rtl::Trim(retorno.protocolo)) ||
                         !DataValida(rtl::Trim(retorno.dataAutorizacao))))
        throw rtl::Exception(
            "Retorno do servidor de NFS-e ignorado: a nota " + Id(pedida) +
            " consta autorizada sem protocolo ou data de autorização (resposta: " + resposta + ")");
    // An empty or unknown letter matches no branch and returns quietly, with nothing written.
    if (letra == "A") {
        SetarNFeAutorizada(rtl::Trim(retorno.protocolo), rtl::Trim(retorno.dataAutorizacao), "A",
                           id);
    } else if (letra == "G") {
        SetarNFeDenegada(id);
    } else if (letra == "C") {
        cancelar();
    } else if (letra == "P") {
        SetarNFeProcessamento(id);
    } else if (letra == "D") {
        // The discard must come first: if it throws, SetarNFeDigitacao is not reached and the
        // invoice does not go back to typing while the server may still hold it.
        descartar(id);
        SetarNFeDigitacao(id);
    }
}
