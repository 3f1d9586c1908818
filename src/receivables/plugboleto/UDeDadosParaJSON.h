#pragma once

// The JSON bodies of the bank-collection service (PlugBoleto): the maps from
// a titles dataset's columns to the service's fields, the conversion of each
// column by its kind, the eight message lines built from the bank's slip
// observation, and the registration and print bodies.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Dataset;
}

enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

// One entry of a field map: the dataset column (may be empty), the service
// field and its kind.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, TJSONTipoCampo ATipoDoCampoJSon,
                     std::string ANomeColunaAPI)
        : NomeColunaDataSet(std::move(ANomeColunaDataSet)),
          NomeColunaAPI(std::move(ANomeColunaAPI)),
          TipoDoCampoJSON(ATipoDoCampoJSon) {}

    std::string NomeColunaDataSet;
    std::string NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

using TListaCampos = std::vector<TDeDadosParaJSON>;

// The registration map (59 entries, in the service's order) and the print
// map; one list each, answering to both of their names.
const TListaCampos& CamposBoletoPlugBoleto();
const TListaCampos& CamposImpressaoPlugBoleto();
inline const TListaCampos& ListaCamposBoleto() {
    return CamposBoletoPlugBoleto();
}
inline const TListaCampos& ListaCamposImpressao() {
    return CamposImpressaoPlugBoleto();
}

// The JSON array (UTF-8) of one object per row of Titulos, first to last.
// Observacao (column OBSERVACAO_BOLETO) follows the current title and is
// reopened for each row; null: no messages.
std::string MontaJSONBoletos(velta::db::Dataset* Titulos, const TListaCampos& Campos,
                             velta::db::Dataset* Observacao);
// The print request of the current row: its mapped fields and "Boletos".
std::string MontaJSONImpressao(velta::db::Dataset& Titulos, const TListaCampos& Campos,
                               const std::vector<std::string>& Ids);

// The placeholders of the slip observation.
std::string SubstituiNumeroNota(std::string texto, double titulo);
std::string SubstituiNumeroPedido(std::string texto, double titulo);
std::string SubstituiCodigoClienteAgente(std::string texto, double titulo);
std::string SubstituiValorAbatimento(std::string texto, velta::rtl::Currency valor);
std::string SubstituiValorMulta(std::string texto, velta::rtl::Currency valor);
std::string SubstituiDiasProtesto(std::string texto, double dias);

// The slip's message lines of an observation (placeholders already
// replaced): up to eight sentences, each up to its ".", 70 characters,
// folded to ASCII.
std::vector<std::string> MensagensBoleto(const std::string& observacao);

namespace TFMXUtils {
// Folds text to 7-bit ASCII: accented Latin letters lose their accents,
// characters without an ASCII counterpart become "?".
std::string RemoveAcento(const std::string& AInputString);
}  // namespace TFMXUtils

// Writes a JSON value (the registration and discard bodies) as the service
// takes it: compact, "</" written "<\/", in Windows-1252 ("?" for what the
// code page lacks).
std::string CorpoWindows1252(const std::string& jsonUtf8);
