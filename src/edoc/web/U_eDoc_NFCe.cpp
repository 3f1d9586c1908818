// The web-API console's point-of-sale interface: the server account of a
// company or of its point of sale, the coupon's operation log, the NFC-e and
// NF-e service status, the contingency reasons and the coupon's situation
// writes.

#include "edoc/common/CupomPDV.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                      TOrigemEnvio_Log Origem_Envio_log) {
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
    // The first blank value raises its text; the address, the cookie and the
    // delimiter change together.
    IdHTTP1->configurar(lerParametrosManager(*q));
    ServerURL = IdHTTP1->ServerURL();
    delimitador = IdHTTP1->delimitador();
    fOrigemEnvioNota = Origem_Envio_log;
}

void TF_eDoc::RegistrarLogNFCe(const std::string& Ocorrencia, RichEdit* mmFita, double idCupom) {
    registrarLogCupom(fOrigemEnvioNota, FtipoConexao, Ocorrencia, mmFita, idCupom);
}

TStatusNFCe TF_eDoc::ConsultarStatusNFCe(RichEdit* mmFita) {
    try {
        RegistrarLogNFCe("Consultando Status do Serviço...", mmFita, 0);
        const std::string retorno = getManager("/ManagerAPIWeb/nfce/status");
        const TStatusNFCe result = ValidarStatusNFCe(retorno);
        RegistrarLogNFCe(retorno, mmFita, 0);
        return result;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

TStatusNFCe TF_eDoc::ConsultarStatusNFe(RichEdit* mmFita) {
    try {
        RegistrarLogNFCe("Consultando Status do Serviço...", mmFita, 0);
        const std::string retorno = getManager("/ManagerAPIWeb/nfe/status");
        TStatusNFCe result;
        if (!verificarCertificadoVencido(retorno)) {
            validaException(retorno);
            result = ValidarStatusNFeParametros(retorno);
        }
        RegistrarLogNFCe(retorno, mmFita, 0);
        return result;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

TStatusNFCe TF_eDoc::ValidarStatusNFCe(const std::string& retorno) {
    return lerStatusNFCe(retorno);
}

void TF_eDoc::CarregarMotivosContingenciaNFCe(ComboBox& Combo) {
    if (!Q_Parametros_NFCe_DBE.Active())
        abrirParametrosPDV(Q_Parametros_NFCe_DBE,
                           Q_Parametros_NFCe_DBE.ParamByName("CODIGO_EMPRESA").AsInteger(),
                           Q_Parametros_NFCe_DBE.ParamByName("SEQUENCIAL_PDV").AsFloat());
    ::carregarMotivosContingencia(
        Q_Parametros_NFCe_DBE.IsEmpty()
            ? std::string()
            : Q_Parametros_NFCe_DBE.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString(),
        Combo, false);
}

void TF_eDoc::SetarNFCeProcessamento(double idCupom) {
    gravarSituacaoCupom(idCupom, "P");
}

void TF_eDoc::SetarNFCeDigitacao(double idCupom) {
    gravarSituacaoCupom(idCupom, "D");
}

void TF_eDoc::SetarNFCeDenegada(double idCupom) {
    gravarSituacaoCupom(idCupom, "G");
}

void TF_eDoc::SetarNFCeAutorizada(const TRetornoManager& retorno) {
    marcarCupomAutorizado(retorno);
}

void TF_eDoc::GravarProtocoloCancelamentoNFCe(const std::string& chave_acesso,
                                              const std::string& protocolo, double idCupom) {
    (void)chave_acesso;
    gravarProtocoloCancelamentoCupom(protocolo, idCupom);
}

std::string TF_eDoc::DescricaoSituacaoNFCe(const std::string& situacao) {
    return descricaoSituacaoCupom(situacao);
}

double TF_eDoc::EmpresaDoCupom(double idCupom) {
    return empresaDoCupom(idCupom);
}
