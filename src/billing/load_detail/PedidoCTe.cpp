// The CT-e order of a load.

#include "billing/load_detail/PedidoCTe.h"

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"

using namespace velta;
using namespace detalhe_romaneio;

namespace pedido_cte {

// Each check returns at once, so the first failed one decides the text, and the later ones may
// count on a row being there.
std::optional<Recusa> ConferePedidoCTe(const rtl::Variant& pedido,
                                       const rtl::Variant& transportadora) {
    // The join gives one row for each carrier registered for the issuer. An issuer that is no
    // carrier therefore gives no row, and gets the same text as an unknown order.
    auto c = Abre({"select /*PRG # 4405*/ cp.situacao, t.sequencial_transportadora,",
                   "       velta_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) saldo",
                   "  from velta_fis.cte_pedido cp, velta_ven.transportadora t",
                   " where cp.id_emitente = t.id_entidade and cp.id_cte_pedido = :id_cte_pedido"},
                  {{"id_cte_pedido", pedido}});
    if (c->IsEmpty())
        return Recusa{"Atenção! Pedido CT-e não cadastrado.", true};
    // The issuer may be registered as more than one carrier: any of them.
    bool mesma = false;
    // Stops after the first match, but Next still runs once more before the condition is tested.
    for (c->First(); !c->Eof() && !mesma; c->Next())
        mesma =
            Numero(c->FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()) == Numero(transportadora);
    if (!mesma)
        return Recusa{"Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
                      false};
    // The loop left the cursor past the row it matched, perhaps at the end. Status and balance
    // belong to the order, not to the carrier, so the first row serves.
    c->First();
    const std::string situacao = c->FieldByName("SITUACAO").AsString();
    if (situacao == "F")
        return Recusa{"Atenção! O Pedido CT-e informado já está Fechado.", false};
    if (situacao == "C")
        return Recusa{"Atenção! O Pedido CT-e informado foi Cancelado.", false};
    if (Numero(c->FieldByName("SALDO").Value()) <= 0)
        return Recusa{"Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", true};
    return std::nullopt;
}

}  // namespace pedido_cte
