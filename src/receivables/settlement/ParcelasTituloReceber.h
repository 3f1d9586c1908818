#pragma once

// The instalment run of a receivable title without a screen: each
// instalment is a copy of the title with a new key, the next instalment
// number and its own due date; all in one transaction.

#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace velta::db {
class Database;
}

namespace velta::settlement {

struct PedidoParcelasReceber {
    double titulo = 0;  // SEQUENCIAL_TITULO_RECEBER of the current title
    int copias = 0;     // copies to make
    bool fixo = false;  // "Fixo": every copy keeps the title's due date
    int prazo = 30;     // "Projeção Dias": days between due dates
};

// The prefix and the instalment of a title number: "/" read as "-", "-" as
// the company's separator; the prefix is the text before the first
// separator, the instalment the trimmed text between the first and second
// ("1" when empty).
struct PartesParcela {
    std::string prefixo;
    std::string parcela;
};
PartesParcela DivideNumeroParcela(const std::string& numero, const std::string& separador);

// The run stopped on a number the client already has for the company,
// species and emission date.
class EParcelaReceberDuplicada : public rtl::Exception {
public:
    EParcelaReceberDuplicada();
};

// Creates the copies and returns their keys in order; each key is also put
// under key 33 of the key list. A duplicate number raises
// EParcelaReceberDuplicada and nothing of the run stays (a savepoint inside
// an open transaction).
std::vector<double> GeraParcelasReceber(db::Database& db, const PedidoParcelasReceber& pedido);

}  // namespace velta::settlement
