#pragma once

// PIX keys as the payee gives them: the key kinds of the modality row's
// TIPO_CHAVE ("01" telephone, "02" e-mail, "03" CPF/CNPJ, "04" random key,
// "05" the payee's bank data), how long a key of each kind may be, what may
// be typed and the check made when a key is left.

#include <optional>
#include <string>
#include <string_view>

namespace velta::payables {

// The kind chosen in a key-kind group, by item (0 telephone ... 4 bank
// data); -1 none.
enum class TipoChavePix { Nenhum = -1, Telefone = 0, Email = 1, CpfCnpj = 2, Aleatoria = 3 };

TipoChavePix TipoChavePixDoItem(int item);
// "01".."04" as stored; any other text none.
TipoChavePix TipoChavePixDoCodigo(std::string_view codigo);

// Telephone 14 ("+55" and eleven digits), e-mail 77, CPF/CNPJ 14, else 40.
int TamanhoChavePix(TipoChavePix tipo);

// A key typed: for a telephone or CPF/CNPJ only digits and backspace pass
// (false discards the key). A telephone key of one digit becomes "+55" and
// that digit before the next key goes in (`texto` is changed).
bool TeclaChavePix(TipoChavePix tipo, std::string& texto, char32_t tecla);

// The check of a key left: the refusal's text, or none; an empty key
// passes. The key that passes is stored in upper case.
std::optional<std::string> RecusaChavePix(TipoChavePix tipo, std::string_view chave);

}  // namespace velta::payables
