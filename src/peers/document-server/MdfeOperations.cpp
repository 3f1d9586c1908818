// MDF-e events at the document server: the inclusion of a driver
// ("inccond") in an authorised manifest, signed with the company's
// certificate and sent to SEFAZ through the kit. A registered event answers
// its protocol line; anything else an exception.

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"

namespace velta::peers::docserver {

std::string DocumentServer::Impl::MdfeIncCond(Pedido& p) {
    Conta& c = p.conta;
    const std::string chave = p.Campo("ChaveNota");
    const std::string documento = Maiusculas(p.Campo("Documento"));
    const std::string sequencia = p.Tem("SequenciaEvento") ? p.Campo("SequenciaEvento") : "1";
    const std::string nome = p.Campo("NomeCondutor");
    const std::string cpf = fiscalkit::Digits(p.Campo("CPFCondutor"));
    if (documento != "ICO")
        throw ServerError("EspdManMDFeException",
                          "Documento de evento desconhecido: " + p.Campo("Documento"));
    if (!fiscalkit::IsValidAccessKey(chave) || chave.substr(20, 2) != "58")
        throw ServerError("EspdManMDFeException", "Chave de MDF-e inválida: " + chave);
    if (chave.substr(6, 8) != c.account.cnpj.substr(0, 8))
        throw ServerError("EspdManMDFeException",
                          "A MDF-e " + chave + " não é da empresa da sessão.");
    if (!SoDigitos(sequencia) || sequencia.empty() || sequencia.size() > 2)
        throw ServerError("EspdManMDFeException", "Sequência do evento inválida: " + sequencia);
    if (nome.size() < 2 || cpf.size() != 11)
        throw ServerError("EspdManMDFeException",
                          "Informe o nome e o CPF (11 dígitos) do condutor.");
    ExigirCertificadoValido(c);
    std::string dh = p.Campo("DHEvento");
    if (dh.empty())
        dh = AgoraIso();
    std::string resposta;
    try {
        resposta = Mdfe(c).IncluirCondutorMDFe(chave, "-03:00", sequencia, dh, nome, cpf);
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    const std::string cstat = Entre(resposta, "cStat");
    const std::string motivo = Entre(resposta, "xMotivo");
    if (cstat != "135")
        throw ServerError("EspdManMDFeException", "Rejeição: " + cstat + " - " + motivo);
    const std::string protocolo = Entre(resposta, "nProt");
    store.GravarEvento(c.account.cnpj, c.account.grupo, p.tipo, "inclusaocondutor",
                       chave + "-" + sequencia,
                       "<procEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                       "versao=\"3.00\">" +
                           c.ultimoEnvio + resposta + "</procEventoMDFe>");
    return protocolo + p.d() + cstat + p.d() + motivo;
}

}  // namespace velta::peers::docserver
