/*
 * Decides whether an item is split into lots, totals, creates and cleans up those lots, and checks
 * a lot row before it is posted. ControlaLoteValidade and VerificaLote work on their arguments
 * alone; the other routines go to the database by the item's key.
 */
#include "inbound/items/LoteValidadeItem.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

// The name must match the placeholder in both the total's query and the clean-up's DELETE.
db::Params ParametrosLote(double sequencialItemEntrada) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(sequencialItemEntrada);
    return p;
}

}  // namespace

bool ControlaLoteValidade(const std::string& utilizaLoteValidade, double transferencia,
                          const std::string& situacao) {
    return utilizaLoteValidade == "S" && transferencia == 0 && situacao != "C" && situacao != "R";
}

// Each quantity is converted before the sum, since the function needs the lot's product. UNION ALL
// is essential: two lots of the same product with 10 each count as 20, while UNION would merge
// them into 10. An item without lots gives 0.
double TotalLoteItem(double sequencialItemEntrada) {
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1757*/ NVL(SUM(VELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA("
        "X.SEQUENCIAL_PRODUTO, X.QUANTIDADE)), 0) QUANTIDADE FROM ("
        " SELECT L.SEQUENCIAL_PRODUTO, L.QUANTIDADE FROM VELTA_MAT.LOTE_VALIDADE L"
        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
        " UNION ALL"
        " SELECT L.SEQUENCIAL_PRODUTO, T.QUANTIDADE FROM VELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T"
        " JOIN VELTA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE"
        " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) X",
        ParametrosLote(sequencialItemEntrada));
    if (!linha)
        return 0;
    const rtl::Variant& v = linha->Field("QUANTIDADE");
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// The COMMIT inside the block ends the connection's current transaction, so earlier uncommitted
// work on it becomes permanent too. Call it only where that is acceptable.
void GeraLotesItem(double sequencialItemEntrada, double codigoMaterial) {
    db::Params p;
    p.CreateParam("sequencial_item").SetAsFloat(sequencialItemEntrada);
    p.CreateParam("codigo_material").SetAsFloat(codigoMaterial);
    framework::Execute(
        "BEGIN /*PRG #1757*/ velta_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item, "
        ":codigo_material);  COMMIT; END;",
        p);
}

// Returns the first failure only, in the order quantity, date, lot number, expiry.
RecusaLote VerificaLote(const LoteValidade& lote, bool adicionando, rtl::TDateTime agora) {
    if (!adicionando) {
        if (lote.quantidade == 0)
            return {"Quantidade do Lote não pode ser zero! ", 4};
        if (lote.dataValidade == 0)
            return {"Data de Validade não pode ser nula! ", 5};
        if (lote.numeroLoteFabrica.empty())
            return {"Número do Lote não pode ser nulo! ", 6};
        // The comparison includes the time: at noon on day 45000 `agora` is 45000.5, so a validity
        // of 45000 is refused and 45001 passes.
        if (!(lote.dataValidade > agora))
            return {"Data de Validade tem que ser maior que a Data Atual !", 5};
    }
    // Checked in both modes, because a lot row needs its item even while it is being added.
    if (lote.sequencialItemEntrada == 0)
        return {"Sequencial Item Entrada não pode ser nulo !", -1};
    return {};
}

// A row whose quantity is null does not satisfy QUANTIDADE = 0 and stays.
void ExcluiLotesZerados(double sequencialItemEntrada) {
    db::Params p = ParametrosLote(sequencialItemEntrada);
    framework::Execute(
        "DELETE /*PRG #1757*/ FROM VELTA_MAT.LOTE_VALIDADE WHERE QUANTIDADE = 0"
        " AND SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        p);
}
