#pragma once

// The transport documents of a load as the load detail form and its dialogs
// keep them: toll vouchers (VELTA_FIS.ROMANEIO_VALE_PEDAGIO) and freight
// payments (VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE) with their components and
// term instalments. Each Configura... gives a query its SQL, its update
// object, its new-row defaults and its before-post checks (a refused post
// shows the message and aborts); the queries take the load or the payment
// in their parameter before opening.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Query;
class UpdateSQL;
}  // namespace velta::db

// Q_CteValePedagio: parameter SEQUENCIAL_ROMANEIO.
void ConfiguraValePedagio(velta::db::Query& q, velta::db::UpdateSQL& u);
// Q_PagamentoFrete: parameter SEQUENCIAL_ROMANEIO.
void ConfiguraPagamentoFrete(velta::db::Query& q, velta::db::UpdateSQL& u);
// Q_ComponentesPagFrete and Q_InformacoesPagPrazo of a payment: parameter
// ID_ROMANEIO_PAGAMENTO_FRETE; a new row takes the payment of `pagamento`.
void ConfiguraComponentesPagFrete(velta::db::Query& q, velta::db::UpdateSQL& u,
                                  velta::db::Query& pagamento);
void ConfiguraInformacoesPagPrazo(velta::db::Query& q, velta::db::UpdateSQL& u,
                                  velta::db::Query& pagamento);

// The components and instalments of one payment are deleted (one DELETE
// each); run inside the transaction that deletes the payment.
void DeletaDetalhesPagamentoFrete(double idPagamento);

// What keeps a payment dialog from closing, against the stored children:
// the components must add up to the contract (within 0.01); a term payment
// needs instalments that with the advance add up to the contract.
std::optional<std::string> ConferePagamentoFrete(double idPagamento, int tipoPagamento,
                                                 velta::rtl::Currency valorContrato,
                                                 velta::rtl::Currency valorAdiantamento);
