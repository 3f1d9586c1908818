#pragma once

// The database side of a CT-e cancellation, as both electronic-document
// consoles run it: the CT-e as its cancellation reads it, the refusals
// before anything changes, the package's cancellation inside the caller's
// transaction, and the record of a CT-e issued outside the system.

#include <optional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/DateTime.h"

// ID_CTE, JUSTIFICATIVA_CANCELAMENTO, DATA_CANCELAMENTO, SITUACAO,
// CHAVE_ACESSO, CNPJ (the issuer entity's), DATA_CANCELAMENTO_CTE (the
// cancellation date or now), FUSO (the company state's time zone),
// PROTOCOLO (the authorisation's).
std::optional<velta::framework::Row> CTeParaCancelar(double id_cte);

// Warns and answers false when the CT-e may not be cancelled: not
// authorised, linked to a manifest, or with a receivable title received.
bool CTeCancelavel(double id_cte, const std::optional<velta::framework::Row>& cte);

// A receivable title of the CT-e has something received.
bool CTeComTituloRecebido(double id_cte);

// nvl(DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) of the CT-e's category.
double DocumentoEmitidoForaSistemaCTe(double id_cte);

// VELTA_FIS.PKG_CTE.CANCELAR_CTE(id, date, 'C') in the caller's
// transaction; the database's message translated.
void CancelarCTeNoBanco(double id_cte, velta::rtl::TDateTime data_cancelamento);

// A CT-e issued outside the system: 'C' with the justification and the
// user, in the caller's transaction.
void GravarCTeCanceladoForaSistema(double id_cte, const std::string& justificativa);
