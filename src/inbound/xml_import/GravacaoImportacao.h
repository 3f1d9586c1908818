#pragma once

// Small rules of the import save shared by its files: the "Agrupar Qtde*"
// mark of a grid line and amounts to the cent with a half to the even
// neighbour, and the box count of a saved invoice.

#include <cstdint>
#include <map>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Dataset;
class Field;
class Params;
}  // namespace velta::db

namespace velta::inbound {

// The line's quantity replaces its item's running quantity.
bool LinhaAgrupada(const db::Field& agruparMaterial);

// Whole cents, a half cent to the even neighbour.
std::int64_t CentavosPares(rtl::Currency valor);

// The invoice header's model columns for the document's model code `especie`:
// ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO_DOCUMENTO (without it an open invoice
// cannot be closed) and, for an energy model (06, 28, 29), the company's
// CODIGO_TIPO_LIGACAO and CODIGO_GRUPO_TENSAO from its materials parameters.
void ParametrosModeloDocumento(db::Params& p, const std::string& especie,
                               const db::Dataset& parametrosMateriais);

// Whole units, a half to the even neighbour (100.50 is 100, 101.50 is 102).
std::int64_t InteirosPares(rtl::Currency valor);

// A situation code left-padded with "0" to three characters.
std::string TresDigitos(const std::string& codigo);

// The item of consecutive grid lines being merged: its sums and quantities.
struct TItemAgregado {
    std::map<std::string, rtl::Currency> somas;
    rtl::Currency quantidade, convertida;
};

// The boxes of the invoice's items counted for its transfer orders.
void AtualizaCaixasNotaEntrada(double sequencialNotaEntrada);

}  // namespace velta::inbound
