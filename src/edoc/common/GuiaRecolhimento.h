#pragma once

// The collection-guide check of a cattle purchase, alike in both
// electronic-document consoles: a company whose cattle-purchase parameters
// ask for the ICMS collection guide, and an order that has one.

namespace velta::db {
class Dataset;
}

// The company asks for the guide (INFORMAR_GUIA_RECOLHIMENTO 1) and the
// cattle purchase order has at least one guide number.
bool PossuiGuiaRecolhimento(double idOrdemCompraGado, double codigoEmpresa);
// The invoice (ORIGEM, SEQUENCIAL_NOTA of its current row) of a cattle
// purchase ("FE") whose settlement's order has the guide.
bool NotaPossuiGuiaRecolhimento(velta::db::Dataset& nota, double codigoEmpresa);
