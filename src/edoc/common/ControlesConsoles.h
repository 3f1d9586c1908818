#pragma once

// Rules both electronic-document consoles apply alike: the certificate
// expiry warning, the count of NF-e waiting in EPEC contingency, the FS-DA
// permission, the mode word of a status reply and the manifest that holds
// a document to be cancelled, the closed SIGSIF slaughter assessment of a
// cattle purchase order.

#include <optional>
#include <string>

namespace velta::db {
class Dataset;
}

// The warning for a certificate that expires at `data` ("DD/MM/YYYY
// HH24:MI:SS"), counted by the database in whole days against today: in
// fewer than `janela` days, today, or already; empty when there is time.
std::string avisoVencimentoCertificado(const std::string& data, int janela);

// The company's NF-e with an access key of model 55 waiting ('P') in EPEC
// contingency (emission form 4).
int documentosEpecPendentes(double codigoEmpresa);

// FS-DA contingency allowed for the company (its sales parameter, empty
// counting as allowed).
bool contingenciaFSDAPermitida(double codigoEmpresa);

// The send ("E") or resolve ("R") check of the selected invoices (key 1):
// some selected (an empty selection warns and the checks go on), at most 50
// to send, all in typing to send or in processing to resolve, a contingency
// form (code other than 1) with its reason; else the warning, false.
bool SelecaoEnvioResolvePermitida(velta::db::Dataset& selecao, const std::string& operacao,
                                  int codigoForma, const std::string& motivo);

// The documents and certificates check of the selected invoices: each
// authorised, or in typing or processing when issued in a contingency form
// (FORMA_EMISSAO other than 1); else the warning listing the others, false;
// an empty selection warns, false.
bool SelecaoAutorizadaPermitida(velta::db::Dataset& selecao);

// The mode code (0 Normal, 1 FS-DA, 2 DPEC, 3 SCAN, 4 SVC-AN or EPEC, 5
// SVC-RS) of a status reply's mode word; `atual` for any other word.
int codigoModoStatus(const std::string& palavra, int atual);

// The situation description of the newest manifest holding the invoice (or,
// with the invoice 0, the CT-e) when that manifest is neither in typing nor
// cancelled: the document may not be cancelled then. None otherwise.
std::optional<std::string> MDFeVinculado(double id_nota_fiscal, double id_cte);

// A SIGSIF slaughter assessment closed (a closing date and a situation
// other than 'A', reopened) for a slaughter date of the lots settled under
// the cattle purchase order: its invoices may not be cancelled then.
bool apuracaoSigSifFechada(double idOrdemCompra);
