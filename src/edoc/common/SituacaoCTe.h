#pragma once

// The situation of a CT-e after the server's or SEFAZ's answer, as both
// electronic-document consoles write it: one-row writes, each its own block
// with its own commit, errors raised with the system's prefix; and the undo
// of a CT-e's billing.

#include <optional>
#include <string>

struct TRetornoManager;

// situacao 'P' and usuario_transmissao = the database user.
void SetarCTeProcessamento(double id_cte);
// Only for a result in "A": 'A', the authorisation date (dd/MM/YYYY
// HH24:MI:ss) and protocol of the result's document.
void SetarCTeAutorizada(const TRetornoManager& resultado);
// situacao 'D' with normal emission.
void SetarCTeDigitacao(double id_cte);
// 'G' in replication mode, then VELTA_FIS.PKG_CTE.CANCELAR_CTE with 'G'.
void SetarCTeDenegado(double id_cte);
// 'C' in replication mode with the cancellation XML (kept when none is
// given) and date; tipo "R" then cancels in VELTA_FIS.PKG_CTE too.
void SetarCTeCancelado(double id_cte, const std::string& tipo,
                       const std::optional<std::string>& xml, const std::string& dataCancelamento);
// VELTA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(romaneio, id) when the trip came
// from a load, else DESFATURAR_CTE(id_cte_viagem, id); committed.
void DesfaturarCTe(bool doRomaneio, double sequencial_romaneio, int id_cte_viagem, int id_cte);
