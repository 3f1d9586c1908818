#pragma once

// The TX2 text of a point-of-sale coupon (NFC-e, or NF-e from the point of
// sale), as both consoles build it: the main record and its totals, the
// items, the payments with the intermediary part, the server's printer and
// the recipient's e-mail lines; and its copy on the coupon.

#include <functional>
#include <string>

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

struct TNFCe;

// The console's queries of one coupon's TX2 (all on the point-of-sale
// connection).
struct ConsultasTX2NFCe {
    velta::db::Query& tags;
    velta::db::Query& totais;
    velta::db::Query& item;
    velta::db::Query& parte;
    velta::db::Query& parteYB;
};

// The statements of the five queries.
void sqlTX2NFCe(const ConsultasTX2NFCe& q);

// Builds the TX2 of coupon `nfce.id_NFCe` into `nfce.NFCe` and sets its key.
// `parametros` is the open point-of-sale parameter row; `ambiente` answers
// the environment text (asked once). Raises when the parameters are not
// open, the coupon does not exist, or payment codes 16-19 are used before
// they are valid.
void gerarTX2Cupom(TNFCe& nfce, const ConsultasTX2NFCe& q, velta::db::Dataset& parametros,
                   const std::function<std::string()>& ambiente);

// Stores the attempt's TX2 on the coupon (TXT2); a failure raises, which
// stops the send.
void gravarTX2Cupom(const TNFCe& nfce);
