// The document server's emission mode for NF-e and NFC-e, its NF-e status
// text, and a change of mode recorded on the company's point-of-sale
// terminals and in their mode log.

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

db::Database& Conexao(TTipoConexao tipo) {
    return tipo == TTipoConexao::tcDBE ? ConexaoPDV() : framework::DataBase();
}

}  // namespace

std::string TF_eDoc_Nativo::ConsultaFormaEmissaoNFE() {
    return IdHTTP1->get("nfe", "modo", {{"GetConfig", "1"}});
}

std::string TF_eDoc_Nativo::ConsultaFormaEmissaoNFCE() {
    return IdHTTP1->get("nfce", "modo", {{"GetConfig", "1"}});
}

bool TF_eDoc_Nativo::verificarManagerAtivoNFCe() {
    return !validaExceptionSemRetornarExcecao(IdHTTP1->get("nfce", "modo"));
}

void TF_eDoc_Nativo::AlterarModoNFeParametros(const std::string& modo) {
    if (modo.empty())
        return;
    try {
        const std::string palavra = modo == "FS-DA" ? "FSDA" : modo;
        // The server's answer tells whether the mode changed.
        validaException(IdHTTP1->get("nfe", "modo", {{"Modo", palavra}}));
        if (rtl::UpperCase(modo) != "NORMAL")
            MessageDlg("Modo de Emissão alterado com sucesso para Contingência " + modo + "\r",
                       MsgDlgType::mtInformation, mbOK);
        else
            MessageDlg("Modo de Emissão alterado com sucesso para " + modo,
                       MsgDlgType::mtInformation, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao alterar Modo!\r") + e.what(), MsgDlgType::mtError,
                   mbOK);
    }
}

void TF_eDoc_Nativo::SetarModoManagerNFCe(const std::string& modo) {
    try {
        const std::string palavra = modo == "1"   ? "1"
                                    : modo == "5" ? "FSDA"
                                    : modo == "9" ? "10"
                                                  : "";
        validaException(IdHTTP1->get("nfce", "modo", {{"modo", palavra}}));
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao alterar Modo!\r") + e.what(), MsgDlgType::mtError,
                   mbOK);
    }
}

std::string TF_eDoc_Nativo::ConsultarStatusNFeParametros() {
    const std::string retorno = IdHTTP1->get("nfe", "status");
    if (!verificaCertificadoVencido(retorno))
        validaException(retorno);
    return retorno;
}

void TF_eDoc_Nativo::AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao,
                                              TTipoConexao TipoConexao,
                                              rtl::TDateTime Data_Contingencia,
                                              const std::string& Motivo_Contingencia,
                                              double Codigo_Empresa) {
    db::Params p;
    p.CreateParam("TIPO_EMISSAO").SetAsString(TipoEmissao);
    if (Data_Contingencia > 0)
        p.CreateParam("CONTINGENCIA_DATA").SetAsDateTime(Data_Contingencia);
    else
        p.CreateParam("CONTINGENCIA_DATA").SetValue(rtl::Variant::Null());
    p.CreateParam("CONTINGENCIA_MOTIVO").SetAsString(Motivo_Contingencia);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Codigo_Empresa);
    Conexao(TipoConexao)
        .ExecSQL(
            "UPDATE VELTA_PDV.PDV SET TIPO_EMISSAO = :TIPO_EMISSAO, CONTINGENCIA_DATA = "
            ":CONTINGENCIA_DATA, CONTINGENCIA_MOTIVO = :CONTINGENCIA_MOTIVO WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA AND ATIVO = 1",
            p);
}

void TF_eDoc_Nativo::InserirLogTipoEmissao(const std::string& Motivo, const std::string& Usuario,
                                           TTipoConexao TipoConexao,
                                           const std::string& ContingenciaForma,
                                           double CodigoEmpresa, double IdUsuario,
                                           double TipoEmissao, double SequencialPDV) {
    db::Params p;
    p.CreateParam("MOTIVO").SetAsString(Motivo);
    p.CreateParam("MOTIVO_OUTROS")
        .SetAsString(("Tipo Emissão Alterado pelo PDV:  " + rtl::FloatToStr(SequencialPDV) +
                      " Motivo: " + Motivo)
                         .substr(0, 256));
    p.CreateParam("USUARIO").SetAsString(Usuario);
    p.CreateParam("ID_USUARIO").SetAsFloat(IdUsuario);
    p.CreateParam("TIPO_EMISSAO").SetAsFloat(TipoEmissao);
    p.CreateParam("CONTINGENCIA_FORMA").SetAsString(ContingenciaForma);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    p.CreateParam("SEQUENCIAL_PDV").SetAsFloat(SequencialPDV);
    Conexao(TipoConexao)
        .ExecSQL(
            "INSERT INTO VELTA_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, "
            "DATA, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA) "
            "SELECT VELTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, P.SEQUENCIAL_PDV, "
            "NVL(P.CONTINGENCIA_DATA, CURRENT_TIMESTAMP), "
            "CASE WHEN P.SEQUENCIAL_PDV = :SEQUENCIAL_PDV THEN :MOTIVO ELSE :MOTIVO_OUTROS END, "
            ":TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA "
            "FROM VELTA_PDV.PDV P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ATIVO = 1 AND "
            "P.MODO_INTEGRACAO = 'ONLINE'",
            p);
}
