#pragma once

// The average unit cost of an inbound item (VALOR_UNITARIO): the item's net
// cost in its invoice and in every complement invoice of the same partner
// linked to it, with the recovered taxes taken out, over the stock quantity.
// The item form and the legacy XML import compute it with the same chain
// walk; the import's variant counts each row's goods before the item's own
// discount and cuts its share of the invoice to hundredths.

#include <functional>
#include <optional>
#include <vector>

struct ItemCusto;

namespace velta::db {
class Dataset;
}

namespace velta::inbound {

// x cut to hundredths (66.6666 gives 66.66; 0.28999… still gives 0.29).
double TruncaCentesimos(double x);

// One invoice of the walk: its key, company, partner and whether its
// category is a return (the partner is then the client).
struct NotaCustoMedio {
    double nota = 0, empresa = 0, parceiro = 0, devolucao = 0;
};

// The invoice an item belongs to, as the walk starts from it.
NotaCustoMedio NotaInicialCusto(double nota, double empresa, double categoria, double cliente,
                                double fornecedor);

// The cost columns of a row read through `valor` (0 for a missing column).
ItemCusto LeItemCusto(const std::function<double(const char*)>& valor);

// The invoices of the walk from `inicio`: forward to its last complement,
// then back through the origins, in the order they are costed (an invoice
// met twice ends the walk). The same for every item of the invoice.
std::vector<NotaCustoMedio> NotasDaCadeia(const NotaCustoMedio& inicio);

// The net cost of the material's item summed over `notas` (to the cent after
// every addition; the item of `notaInicial` from `itemAtual`) over the
// quantity of the last costed row (1 when it is 0 or no row was costed).
double CustoMedioNotas(const std::vector<NotaCustoMedio>& notas, double notaInicial,
                       double material, bool importacao,
                       const std::function<ItemCusto()>& itemAtual);

// Forward to the last complement, then back through the origins summing the
// net cost of the material's item in each invoice (to the cent after every
// addition); `itemAtual` gives the cost of the starting invoice's own item
// (its caller's record). Returns the total over the quantity of the last
// costed row (1 when it is 0 or no row was costed). An invoice met twice ends
// the walk.
double CustoMedioCadeia(const NotaCustoMedio& inicio, double material, bool importacao,
                        const std::function<ItemCusto()>& itemAtual);

}  // namespace velta::inbound

// The import's average unit cost of one item: `item` (open, in edit or
// insert; left alone otherwise) positioned on the item, `nota` on its
// invoice. Writes VALOR_UNITARIO, the invoice's totals on the item, the rate
// differential and, under the category's asset control, the depreciation
// base. Database errors reach the caller.
void CalculaCustoMedioUnitario(velta::db::Dataset& item, velta::db::Dataset& nota);

// The same for every item of one invoice: the walk's invoices and the
// category's asset control read once for them all.
class CustoMedioNotaImportada {
public:
    // `nota` positioned on the invoice, kept while the object lives.
    explicit CustoMedioNotaImportada(velta::db::Dataset& nota);
    // CalculaCustoMedioUnitario of `item`, an item of that invoice.
    void Calcula(velta::db::Dataset& item);

private:
    velta::db::Dataset& nota_;
    double categoria_ = 0;
    velta::inbound::NotaCustoMedio inicio_;
    std::vector<velta::inbound::NotaCustoMedio> notas_;
    std::optional<double> controlePatrimonial_;
};

// The columns CalculaCustoMedioUnitario writes that VELTA_MAT.ITEM_ENTRADA
// holds, as the modify statement of an item dataset's update object (the
// row by :OLD_SEQUENCIAL_ITEM_ENTRADA).
const char* SqlGravaCustoMedioUnitario();
