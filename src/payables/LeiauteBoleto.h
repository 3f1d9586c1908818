#pragma once

// The field layouts of a bank slip's code (the barcode type's rows of
// VELTA_FIN.V_CONFIG_BOLETO): reading them, splitting a barcode or typed
// line into the columns of a payment-modality row, and the grid of split
// fields that a person corrects before the row is stored.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace velta::db {
class Database;
class Dataset;
class MemTable;
}  // namespace velta::db

namespace velta::payables {

// A refusal of the split, with the system's text; nothing was changed.
class ERecusaLeiauteBoleto : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

struct CampoLeiauteBoleto {
    std::string nome;       // column of the modality row
    std::string descricao;  // label shown to the person
    int posicao = 0;        // 1-based first position in the code
    int tamanho = 0;
};

// The rows of one barcode type and kind (0 barcode, 1 typed line) in ORDEM
// order, and the last position they reach.
struct LeiauteBoleto {
    std::vector<CampoLeiauteBoleto> campos;
    int posicaoMaxima = 0;
};

LeiauteBoleto LeLeiauteBoleto(db::Database& db, double tipoCodBar, int tipo);

// Splits `codigo` into `linha` by the layout: a code shorter than the layout
// reaches refuses with the message naming both lengths; then every column
// the layout names is cleared and filled piece by piece (VALOR_DOCUMENTO in
// cents, a column named twice joined in ORDEM order). A column the row lacks
// raises the dataset's error, a piece that is no number in a numeric column
// the conversion error.
void DivideCodigoBoleto(const LeiauteBoleto& leiaute, std::string_view codigo, db::Dataset& linha);

// The distinct (description, column) pairs of the field grid.
struct CampoGradeBoleto {
    std::string descricao;
    std::string nome;
};
std::vector<CampoGradeBoleto> LeCamposGradeBoleto(db::Database& db, double tipoCodBar, int tipo);

// Fills the field grid (DESCRICAO_CAMPO, VALOR_CAMPO, NOME_CAMPO) with the
// row's current values: a number as "0.##" (null gives "0"), a text as it is
// (an empty one as a single blank). The grid is left closed without fields.
void MontaGradeBoleto(db::MemTable& grade, const std::vector<CampoGradeBoleto>& campos,
                      db::Dataset& linha);
// Copies the grid's values back into the row: every grid row, or only the
// current one. Does nothing unless the row is in edit or insert and the grid
// is open with rows.
void GravaGradeBoleto(db::MemTable& grade, db::Dataset& linha, bool todosCampos);

}  // namespace velta::payables
