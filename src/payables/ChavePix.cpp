/*
 * Maps a PIX key kind from its screen item or stored code, then uses that kind to limit the key's
 * length, filter the typing and check the finished text. The functions hold no state, so the
 * caller passes the kind each time.
 */
#include "payables/ChavePix.h"

#include "platform/rtl/SysUtils.h"

namespace velta::payables {

TipoChavePix TipoChavePixDoItem(int item) {
    // Item 4, the bank data, has no key and so gives Nenhum like any item out of range.
    return item >= 0 && item <= 3 ? static_cast<TipoChavePix>(item) : TipoChavePix::Nenhum;
}

TipoChavePix TipoChavePixDoCodigo(std::string_view codigo) {
    const std::string c = rtl::Trim(std::string(codigo));
    if (c.size() != 2 || c[0] != '0' || c[1] < '1' || c[1] > '4')
        return TipoChavePix::Nenhum;
    // The stored code is one ahead of the enum: "03" gives '3' - '1' = 2, CpfCnpj.
    return static_cast<TipoChavePix>(c[1] - '1');
}

int TamanhoChavePix(TipoChavePix tipo) {
    switch (tipo) {
        case TipoChavePix::Telefone:
        case TipoChavePix::CpfCnpj:
            return 14;
        case TipoChavePix::Email:
            return 77;
        default:
            return 40;
    }
}

bool TeclaChavePix(TipoChavePix tipo, std::string& texto, char32_t tecla) {
    const bool digito = tecla >= U'0' && tecla <= U'9';
    if ((tipo == TipoChavePix::Telefone || tipo == TipoChavePix::CpfCnpj) && !digito && tecla != 8)
        return false;
    // Runs before the new key is inserted: with "1" in the text, typing another digit first turns
    // it into "+551".
    if (tipo == TipoChavePix::Telefone && texto.size() == 1 && texto[0] >= '0' && texto[0] <= '9')
        texto = "+55" + texto;
    return true;
}

std::optional<std::string> RecusaChavePix(TipoChavePix tipo, std::string_view chave) {
    const std::string aparada = rtl::Trim(std::string(chave));
    if (aparada.empty())
        return std::nullopt;
    if (tipo == TipoChavePix::Email && aparada.find('@') == std::string::npos)
        return std::string("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
    if (tipo == TipoChavePix::CpfCnpj && aparada.size() != 11 && aparada.size() != 14)
        return std::string(
            "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
    return std::nullopt;
}

}  // namespace velta::payables
