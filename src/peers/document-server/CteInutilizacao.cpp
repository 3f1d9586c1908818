// The document server's CT-e number voiding ("cte/inutiliza"). SEFAZ
// switched its CT-e voiding service off (technical note 2023.001; layout
// 4.00 has none): a well-formed request of the session's issuer is answered
// with that rejection, a malformed one with an exception. A test scripts the
// accepted answer ("protocolo|102|...") through ScriptReply.

#include <string>

#include "peers/document-server/ServerImpl.h"

namespace velta::peers::docserver {

std::string DocumentServer::Impl::CteInutiliza(Pedido& p) {
    const Account& a = p.conta.account;
    const std::string cnpj = p.Campo("cnpj");
    if (cnpj != a.cnpj)
        throw ServerError("EspdManCTeException", "CNPJ " + cnpj + " diferente do CNPJ da sessão.");
    const std::string ano = p.Campo("Ano"), serie = p.Campo("Serie");
    const std::string inicio = p.Campo("CTIni"), fim = p.Campo("CTFin");
    const std::string justificativa = p.Campo("Justificativa");
    if (!SoDigitos(ano) || ano.size() != 2 || !SoDigitos(serie) || serie.size() > 3 ||
        !SoDigitos(inicio) || inicio.size() > 9 || !SoDigitos(fim) || fim.size() > 9 ||
        std::stol(inicio) > std::stol(fim) || std::stol(inicio) == 0)
        throw ServerError("EspdManCTeException", "Faixa de inutilização inválida: ano " + ano +
                                                     ", série " + serie + ", de " + inicio + " a " +
                                                     fim + " (somente dígitos).");
    if (justificativa.size() < 15 || justificativa.size() > 255)
        throw ServerError("EspdManCTeException", "Justificativa deve ter de 15 a 255 caracteres.");
    const std::string arquivo = "Ano=" + ano + "\r\ncnpj=" + cnpj + "\r\nSerie=" + serie +
                                "\r\nCTIni=" + inicio + "\r\nCTFin=" + fim +
                                "\r\nJustificativa=" + justificativa;
    if (p.Campo("arquivo") != arquivo)
        throw ServerError("EspdManCTeException",
                          "O campo arquivo não confere com os campos da inutilização.");
    return p.d() + "999" + p.d() +
           "Rejeição, 999, Serviço de inutilização de CT-e desativado pela SEFAZ (Norma "
           "Técnica 2023.001)";
}

}  // namespace velta::peers::docserver
