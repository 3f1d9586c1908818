#pragma once

// The lots and validity of an inbound item, without the screen: whether the
// item's stock quantity is broken down into lots, the lot total in the
// material's stock unit, the default lots, the checks of a lot row, and the
// clean-up of lots never given a quantity. Each routine works on the shared
// connection.

#include <string>

#include "platform/rtl/DateTime.h"

// Lots apply to a material with UTILIZA_LOTE_VALIDADE "S" on an invoice that
// is no transfer and neither cancelled ("C") nor refused ("R").
bool ControlaLoteValidade(const std::string& utilizaLoteValidade, double transferencia,
                          const std::string& situacao);

// The item's lot total in the material's stock unit: its own lots with their
// quantity and the lots moved into it with the moved quantity.
double TotalLoteItem(double sequencialItemEntrada);

// Creates the item's default lots when it has none (committed on its own).
void GeraLotesItem(double sequencialItemEntrada, double codigoMaterial);

// A lot row as the checks before its post read it.
struct LoteValidade {
    double sequencialItemEntrada = 0;
    double quantidade = 0;
    velta::rtl::TDateTime dataValidade = 0;  // 0: empty
    std::string numeroLoteFabrica;
};

// The refusal of a lot row and the grid column it sends the focus to (-1:
// none); an empty text when the row may be posted. While a lot is being
// added (`adicionando`) only the item key is required; otherwise the
// quantity, the validity date, the lot number, and a validity later than
// `agora` (the server's date and time: a date of today is refused).
struct RecusaLote {
    std::string texto;
    int coluna = -1;
};
RecusaLote VerificaLote(const LoteValidade& lote, bool adicionando, velta::rtl::TDateTime agora);

// Deletes the item's lots of quantity 0.
void ExcluiLotesZerados(double sequencialItemEntrada);
