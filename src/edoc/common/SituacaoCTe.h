#pragma once

// The situation of a CT-e after the server's or SEFAZ's answer, as both
// electronic-document consoles write it: one-row writes, each its own block
// with its own commit, errors raised with the system's prefix; and the undo
// of a CT-e's billing.

#include <optional>
#include <string>

struct TRetornoManager;
struct TCTe;
struct TFormaEmissao;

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

// The result line of a CT-e in the consoles' log and its colour: the short
// green line for a cancelled CT-e and one in FS-DA still in processing; the
// code and reason otherwise, red for "P", "D" and "G", green for "A".
std::string LinhaResultadoCTe(const TRetornoManager& resultado, int& cor);

// The emission form on the CT-e in one committed block: its code, the
// contingency date and reason for FS-DA (cleared for every other form) and
// the access key with the form's digit; the form's text into the record.
// Raises "Problemas ao setar a forma de Emissão do CTe! " + the error.
void SetarFormaEmissaoCTe(TCTe& rCTe, const TFormaEmissao& forma, const std::string& motivo);
