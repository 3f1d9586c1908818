#pragma once

// The CT-e TX2 text of one freight bill, as both electronic-document
// consoles hand it over, in the layouts 2.00 (every version before 3.00),
// 3.00 and 4.00: the main record and its groups (documents, value
// components, cargo, insurance, previous documents, multimodal documents,
// complemented CT-e, toll vouchers, vehicles, drivers), the technical
// responsible's hash, the key check, the payer's e-mail line and the stored
// copy; the checks of the values SEFAZ is known to reject, made before a
// CT-e is sent; the batch number and header of the document server's CT-e
// batches.
//
// TX2CTe.cpp holds the frame, the checks and the e-mail line;
// TX2CTe_Sql.cpp the queries.

#include <functional>
#include <string>

#include "platform/db/dataset/Query.h"

struct TCTe;
namespace velta::rtl {
class TStringList;
}

// The console's progress log (text, colour).
using LogTX2CTe = std::function<void(const std::string&, int)>;

// What differs between the consoles.
struct OpcoesTX2CTe {
    // The line "emaildestinatario=" with the payer's billing e-mails (the
    // document server mails the CT-e to them).
    bool emailDestinatario = false;
    LogTX2CTe log;
};

class TX2CTe {
public:
    TX2CTe();
    TX2CTe(const TX2CTe&) = delete;
    TX2CTe& operator=(const TX2CTe&) = delete;

    // Builds the whole text of rCTe.id_cte into a new rCTe.CTe, sets
    // rCTe.chave_acesso from the main record and stores the text (a failure
    // to store it is a red line). Raises "Atenção! A Chave de acesso não foi
    // gerada corretamente!" when the main record has no key.
    void gerar(TCTe& rCTe, const OpcoesTX2CTe& opcoes);

    // The checks before sending (vehicles and ICMS fields), each finding a
    // line of the log; true when nothing but the missing-vehicle note was
    // logged.
    bool validarEnvio(const std::string& numero, double id_cte, const LogTX2CTe& log);

    // Appends "emaildestinatario=" + the billing e-mails of the party that
    // pays the CT-e; a party without one logs three red lines.
    void incluirEmailDestinatario(TCTe& rCTe, const LogTX2CTe& log);

    // The queries, kept and reused with new parameters.
    velta::db::Query Q_TagsCTe{"Q_TagsCTe"};
    velta::db::Query Q_TagsCTeInfNFe{"Q_TagsCTeInfNFe"};
    velta::db::Query Q_TagsCTeInfOutros{"Q_TagsCTeInfOutros"};
    velta::db::Query Q_TagsCTeCompPrest{"Q_TagsCTeCompPrest"};
    velta::db::Query Q_TagsCTeCarga{"Q_TagsCTeCarga"};
    velta::db::Query Q_TagsCTeSeguro{"Q_TagsCTeSeguro"};
    velta::db::Query Q_CTeDocAnteeriorEmissor{"Q_CTeDocAnteeriorEmissor"};
    velta::db::Query Q_CteDocAnterior{"Q_CteDocAnterior"};
    velta::db::Query Q_TagsCTeDocMultimodal{"Q_TagsCTeDocMultimodal"};
    velta::db::Query Q_TagsCTeComplemento{"Q_TagsCTeComplemento"};
    velta::db::Query Q_TagsCTeComplementoCompPrest{"Q_TagsCTeComplementoCompPrest"};
    velta::db::Query Q_TagsCTeValePedagio{"Q_TagsCTeValePedagio"};
    velta::db::Query Q_TagsCTeVeiculos{"Q_TagsCTeVeiculos"};
    velta::db::Query Q_TagsCTeMotoristas{"Q_TagsCTeMotoristas"};
    velta::db::Query Q_EnvEmail{"Q_EnvEmail"};

private:
    void montarConsultas();
    void montarConsultaPrincipal();
};

// The technical responsible's hash of a CT-e: Base64 of the SHA-1 digest of
// the company's CSRT (a setting of the installation) followed by the access
// key; "" when the company sends no hash or has no CSRT.
std::string HashCSRTCTe(double id_cte, const std::string& chave);

// Stores the text of rCTe.CTe in ARQUIVO_TX2 of the CT-e; a database error
// is a red line of the log, never raised.
void GravarTX2CTe(const TCTe& rCTe, const LogTX2CTe& log);

// The next number of VELTA_FIS.SQ_CTE_NUMERO_LOTE; unless the company's
// CT-e layout (`versaoCTeModal`, trimmed) is "4.00", the batch header
// "incluirenviCTe", "idLote=", "versao=" (as stored), "salvarenviCTe" is
// appended to `lista`.
double GerarNumeroLoteCTe(velta::rtl::TStringList& lista, const std::string& versaoCTeModal);

// A state code of Brazil (or "FN"), in any case; empty counts as valid.
bool UFValidaCTe(const std::string& uf);
