#pragma once

// The instalment run of a payable title without a screen: the instalment
// numbers, the due dates, the copy of the title into each instalment with
// its cost lines, all in one transaction.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
class Database;
}

namespace velta::payables {

// How the due dates of a run are computed (the items of "Prazo").
enum class PrazoParcelas { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

struct PedidoParcelas {
    double titulo = 0;  // SEQUENCIAL_TITULO_PAGAR of the current title
    int quantidade = 0;
    PrazoParcelas prazo = PrazoParcelas::ProjecaoDias;
    double dataBase = 0;  // day number of the base date
    int dias = 30;        // days between instalments ("Projeção Dias")
    rtl::Currency valor;  // value of each instalment
    bool previsao = false;
    double empresaLocal = 0;  // with previsao: the local company
    double dataEmissao = 0;   // with previsao: the emission date
};

// The run stopped on a number the company already has for the supplier and
// species.
class EParcelaDuplicada : public rtl::Exception {
public:
    EParcelaDuplicada();
};

// The number of the instalment `passo` (1 for the first one created) of a
// title numbered `numero`: the text before the first "-" or "/", "-", the
// counter that follows the title's own, and "/" with what follows a second
// separator.
std::string NumeroParcela(const std::string& numero, int passo);

// Creates the instalments and returns their keys in order. One transaction
// (a savepoint inside an open one): a duplicate number raises EParcelaDuplicada and nothing of the
// run stays.
std::vector<double> GeraParcelas(db::Database& db, const PedidoParcelas& pedido);

// Copies the cost lines of `origem` to `destino` (only when it has none),
// the last line taking what makes them add up to `valor`.
void CopiaCustoParcela(db::Database& db, double origem, double destino, rtl::Currency valor);

}  // namespace velta::payables
