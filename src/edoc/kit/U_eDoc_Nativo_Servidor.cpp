// The kit console and the fiscal document server: the connection set-up of a
// company (or of its point of sale), the status texts of NF-e and NFC-e, the
// contingency reasons of the point of sale and the coupon log.

#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/CupomPDV.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao,
                                             TOrigemEnvio_Log Origem_Envio_log,
                                             double Sequencial_PDV) {
    FtipoConexao = tipoConexao;
    db::Query* q = &Q_Parametros;
    if (tipoConexao == TTipoConexao::tcDBE) {
        q = &Q_Parametros_NFCe_DBE;
        abrirParametrosPDV(*q, empresa, Sequencial_PDV);
    } else {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA").SetAsInteger(empresa);
        q->Open();
    }
    if (q->IsEmpty())
        return;
    const TParametrosManager p = lerParametrosManager(*q);
    // The first missing value stops the set-up with its own message; the
    // address, the cookie and the delimiter change together.
    IdHTTP1->configurar(p);
    ServerURL = IdHTTP1->ServerURL();
    delimitador = IdHTTP1->delimitador();
    fOrigemEnvioNota = Origem_Envio_log;
}

void TF_eDoc_Nativo::ConsultarStatusNFCe(RichEdit* mmFita, TStatusNFCe& result) {
    try {
        RegistrarLogNFCe("Consultando Status do Serviço...", mmFita, 0);
        const std::string retorno = IdHTTP1->get("nfce", "status");
        ValidarStatusNFCe(retorno, result);
        RegistrarLogNFCe(retorno, mmFita, 0);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Nativo::ConsultarStatusNFe(RichEdit* mmFita, TStatusNFCe& result) {
    try {
        RegistrarLogNFCe("Consultando Status do Serviço...", nullptr, 0);
        const std::string retorno = IdHTTP1->get("nfe", "status");
        if (!verificaCertificadoVencido(retorno)) {
            validaException(retorno);
            result = ValidarStatusNFeParametros(retorno);
        }
        RegistrarLogNFCe(retorno, mmFita, 0);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Nativo::ValidarStatusNFCe(const std::string& retorno, TStatusNFCe& result) {
    result = lerStatusNFCe(retorno, result.Modo);
}

TStatusNFCe TF_eDoc_Nativo::ValidarStatusNFeParametros(const std::string& retorno) {
    TStatusNFCe result;
    const TStatusManager s = lerStatusManager(retorno, 12);
    result.Ambiente = s.Ambiente;
    result.Modo = codigoModoStatus(s.ModoAtual, result.Modo);
    result.SitScan = s.Scan;
    result.SitSefaz = s.Normal;
    return result;
}

void TF_eDoc_Nativo::CarregarMotivosContingenciaNFCe(ComboBox& Combo) {
    if (!Q_Parametros_NFCe_DBE.Active()) {
        Q_Parametros_NFCe_DBE.SetDatabaseName(ConexaoPDV().DatabaseName());
        Q_Parametros_NFCe_DBE.Open();
    }
    ::carregarMotivosContingencia(
        Q_Parametros_NFCe_DBE.IsEmpty()
            ? std::string()
            : Q_Parametros_NFCe_DBE.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString(),
        Combo, true);
}

void TF_eDoc_Nativo::RegistrarLogNFCe(const std::string& Ocorrencia, RichEdit* mmFita,
                                      double idCupom) {
    registrarLogCupom(fOrigemEnvioNota, FtipoConexao, Ocorrencia, mmFita, idCupom);
}
