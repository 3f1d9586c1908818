// The kit console and the fiscal document server: the connection set-up of a
// company (or of its point of sale), the status texts of NF-e and NFC-e, the
// contingency reasons of the point of sale and the coupon log.

#include "edoc/common/ControlesConsoles.h"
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

namespace {

// The connection of the point-of-sale statements for the kind given.
db::Database& Conexao(TTipoConexao tipo) {
    return tipo == TTipoConexao::tcDBE ? ConexaoPDV() : framework::DataBase();
}

std::string TextoDoMemo(const RichEdit& memo) {
    std::string texto;
    for (const RichLine& l : memo.RichLines()) {
        texto += l.Text;
        texto += "\r\n";
    }
    return texto;
}

}  // namespace

void TF_eDoc_Nativo::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao,
                                             TOrigemEnvio_Log Origem_Envio_log,
                                             double Sequencial_PDV) {
    FtipoConexao = tipoConexao;
    db::Query* q = &Q_Parametros;
    if (tipoConexao == TTipoConexao::tcDBE) {
        q = &Q_Parametros_NFCe_DBE;
        q->Close();
        q->SetDatabaseName(ConexaoPDV().DatabaseName());
        q->ParamByName("CODIGO_EMPRESA").SetAsInteger(empresa);
        q->ParamByName("SEQUENCIAL_PDV").SetAsFloat(Sequencial_PDV);
        q->Open();
    } else {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA").SetAsInteger(empresa);
        q->Open();
    }
    if (q->IsEmpty())
        return;
    TParametrosManager p;
    p.cnpj = q->FieldByName("CNPJ").AsString();
    p.host = q->FieldByName("EDOC_HOST").AsString();
    p.porta = q->FieldByName("EDOC_PORTA").AsString();
    p.grupo = q->FieldByName("EDOC_GRUPO").AsString();
    p.usuario = q->FieldByName("EDOC_USUARIO").AsString();
    p.senha = q->FieldByName("EDOC_SENHA").AsString();
    p.delimitador = q->FieldByName("EDOC_DELIMITADOR").AsString();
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
    const TStatusManager s = lerStatusManager(retorno, 3);
    result.Ambiente = s.Ambiente;
    if (s.ModoAtual == "Normal")
        result.Modo = 0;
    else if (s.ModoAtual == "FSDA" || s.ModoAtual == "FS")
        result.Modo = 1;
    else if (s.ModoAtual == "DPEC")
        result.Modo = 2;
    else if (s.ModoAtual == "SCAN")
        result.Modo = 3;
    result.SitScan = s.Scan;
    result.SitSefaz = s.Normal;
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
    Combo.Items().Clear();
    std::string resto =
        Q_Parametros_NFCe_DBE.IsEmpty()
            ? std::string()
            : Q_Parametros_NFCe_DBE.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString();
    while (!rtl::Trim(resto).empty()) {
        const auto p = resto.find(';');
        const std::string parte = rtl::Trim(resto.substr(0, p));
        if (!parte.empty())
            Combo.Items().Add(parte);
        resto = p == std::string::npos ? std::string() : resto.substr(p + 1);
    }
    Combo.SetItemIndex(-1);
}

void TF_eDoc_Nativo::RegistrarLogNFCe(const std::string& Ocorrencia, RichEdit* mmFita,
                                      double idCupom) {
    const bool grava = fOrigemEnvioNota == TOrigemEnvio_Log::oePDV ||
                       fOrigemEnvioNota == TOrigemEnvio_Log::oeThreadEnvio ||
                       Ocorrencia == "Gravar";
    if (grava && idCupom > 0) {
        try {
            db::Database& base = Conexao(FtipoConexao);
            std::string texto = mmFita != nullptr ? TextoDoMemo(*mmFita) : std::string();
            db::Params p;
            p.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
            if (fOrigemEnvioNota == TOrigemEnvio_Log::oeGerenciadoreDOC && Ocorrencia == "Gravar") {
                db::Statement anterior = base.Prepare(
                    "SELECT LOG_OPERACAO_VENDA FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
                anterior.Bind(p);
                std::string gravado;
                if (anterior.Step())
                    gravado = std::string(anterior.AsText(0));
                anterior.Reset();
                texto = gravado + texto;
            }
            if (mmFita != nullptr) {
                p.CreateParam("P_DESCRICAO_LOG").SetAsString(texto);
                base.ExecSQL(
                    "UPDATE VELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG WHERE "
                    "ID_CUPOM = :P_ID_CUPOM",
                    p);
            } else {
                p.CreateParam("P_OCORRENCIA").SetAsString(Ocorrencia);
                base.ExecSQL(
                    "UPDATE VELTA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :P_OCORRENCIA WHERE ID_CUPOM "
                    "= :P_ID_CUPOM",
                    p);
            }
        } catch (const std::exception& e) {
            throw rtl::Exception(
                std::string("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                e.what());
        }
    }
    if (mmFita != nullptr && Ocorrencia != "Gravar")
        mmFita->AddLine("   " + Ocorrencia);
}
