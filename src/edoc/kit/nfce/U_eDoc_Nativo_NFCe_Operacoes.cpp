// Point-of-sale coupons at the document server: resolve, consult, cancel
// (with the cash-closing check and the protocol), discard and void.

#include "edoc/common/CupomPDV.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_SAT.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/net/NetError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kTraco = "----------------------------------------";

bool ContemSemCaixa(const std::string& texto, const std::string& parte) {
    return rtl::UpperCase(texto).find(rtl::UpperCase(parte)) != std::string::npos;
}

}  // namespace

void TF_eDoc_Nativo::ResolverNFCe(const std::string& chave_Acesso, RichEdit* mmFita,
                                  std::string& result, TTipoEnvioNFCe TipoEnvio, double id_cupom) {
    result.clear();
    const std::string palavra = cupom::Palavra(TipoEnvio);
    try {
        logCupom(kTraco, mmFita, id_cupom);
        logCupom("Consultando a " + palavra + "...", mmFita, id_cupom);
        TRetornoManager consulta;
        consultarDocumentoManager(chave_Acesso, TipoEnvio, consulta, id_cupom);
        const std::string& s = consulta.situacao;
        if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "RECEBIDA" &&
            s != "REJEITADA") {
            logCupom(
                "Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                "Recebido podem ser resolvidos!",
                mmFita, id_cupom);
            logCupom(kTraco, mmFita, id_cupom);
            return;
        }
        logCupom("Resolvendo...", mmFita, id_cupom);
        const std::string resposta =
            IdHTTP1->post(cupom::Caminho(TipoEnvio), "resolve", {{"chaveNota", chave_Acesso}});
        result = TF_SAT::ReplaceCaracteres(resposta);
        validaException(resposta);
        TRetornoManager depois;
        consultarDocumentoManager(chave_Acesso, TipoEnvio, depois, id_cupom);
        atualizarSituacaoCupom(depois, mmFita, TipoEnvio);
        logCupom(depois.descricaoRetorno, mmFita, id_cupom);
    } catch (const EManagerEdocTempoEsgotado& e) {
        // Whether the server resolved it is unknown: the coupon stays in
        // processing and nothing is discarded.
        logCupom(std::string("   ") + e.what(), mmFita, id_cupom);
    } catch (const net::ENetError& e) {
        logCupom(std::string("   ") + e.what(), mmFita, id_cupom);
    } catch (const EManagerEdocHttp& e) {
        logCupom(std::string("   ") + e.what(), mmFita, id_cupom);
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        logCupom("   " + mensagem, mmFita, id_cupom);
        exceptionStandBy = ContemSemCaixa(mensagem, "EspdManNFCeStandByException");
        if (mensagem.find("EspdManNFCeHandleNotFoundException") == std::string::npos &&
            mensagem.find("O ManagerEdoc está em modo de contingência") == std::string::npos &&
            mensagem.find("EspdManNFCeStandByException") == std::string::npos) {
            try {
                DescartarNFCe(chave_Acesso, mmFita, TipoEnvio, id_cupom);
            } catch (const std::exception& d) {
                logCupom(std::string("   ") + d.what(), mmFita, id_cupom);
            }
        }
        setarCupomDigitacao(id_cupom);
    }
    logCupom(kTraco, mmFita, id_cupom);
}

void TF_eDoc_Nativo::ConsultarNFCe(const std::string& chave_Acesso, RichEdit* mmFita,
                                   TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                   double id_Cupom) {
    logCupom(kTraco, mmFita, id_Cupom);
    logCupom("Consultando NFCe...", mmFita, id_Cupom);
    logCupom("   Aguardando retorno da SEFAZ...", mmFita, id_Cupom);
    consultarDocumentoManager(chave_Acesso, TipoEnvio, result, id_Cupom);
    logCupom("   " + result.descricaoRetorno, mmFita, id_Cupom);
    logCupom("Término da Consulta.", mmFita, id_Cupom);
    logCupom(kTraco, mmFita, id_Cupom);
}

bool TF_eDoc_Nativo::fechamentoCaixaRealizado(double idCupom) {
    db::Params p;
    p.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
    db::Statement s = cupom::Base().Prepare(
        "SELECT COUNT(1) FROM VELTA_PDV.FECHAMENTO F, VELTA_PDV.CUPOM C WHERE C.ID_CUPOM = "
        ":P_ID_CUPOM AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV AND F.DATA_FECHAMENTO >= "
        "C.CRIACAO_DATA");
    s.Bind(p);
    const bool fechado = s.Step() && s.Value(0).AsInteger() > 0;
    s.Reset();
    return fechado;
}

void TF_eDoc_Nativo::gravarProtocoloCancelamentoCupom(const std::string& protocolo,
                                                      double idCupom) {
    ::gravarProtocoloCancelamentoCupom(protocolo, idCupom);
}

TRetornoManager TF_eDoc_Nativo::cancelarNoManager(const std::string& Justificativa,
                                                  TTipoEnvioNFCe TipoEnvio) {
    // Each value is its own field, encoded once: a reason holding "&Grupo="
    // cannot add a field.
    const std::string resposta =
        IdHTTP1->post(cupom::Caminho(TipoEnvio), "cancela",
                      {{"ChaveNota", Q_Cancelamento_NFCe.FieldByName("CHAVE_ACESSO").AsString()},
                       {"Justificativa", Justificativa},
                       {"CNPJ", Q_Parametros_NFCe_DBE.FieldByName("CNPJ").AsString()},
                       {"Grupo", Q_Parametros_NFCe_DBE.FieldByName("EDOC_GRUPO").AsString()}});
    validaException(resposta);
    return lerRetornoCancelamentoManager(resposta);
}

void TF_eDoc_Nativo::CancelarNFCe(const std::string& chave_Acesso, const std::string& Justificativa,
                                  TTipoEnvioNFCe TipoEnvio, const std::string& UserName,
                                  RichEdit* mmFita, double id_Cupom) {
    const std::string palavra = cupom::Palavra(TipoEnvio);
    logCupom(kTraco, mmFita, id_Cupom);
    logCupom("Cancelando " + palavra + "...", mmFita, id_Cupom);
    cupom::Abrir(Q_Cancelamento_NFCe, id_Cupom);
    if (Q_Cancelamento_NFCe.FieldByName("SITUACAO").AsString() != "A") {
        MessageDlg(
            "Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
            "situação \"Autorizada\"!",
            MsgDlgType::mtWarning, mbOK);
        logCupom(kTraco, mmFita, id_Cupom);
        return;
    }
    db::Database& base = cupom::Base();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    bool confirmado = false;
    try {
        if (fechamentoCaixaRealizado(id_Cupom))
            throw rtl::Exception("Fechamento de caixa já realizado.");
        setarCupomCancelado(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", fDataServidor()),
                            Justificativa, UserName, id_Cupom);
        const TRetornoManager cancelamento = cancelarNoManager(Justificativa, TipoEnvio);
        const std::string motivo = cancelamento.descricaoRetorno;
        // A cancellation the server confirmed is committed at once: the
        // consult and the protocol come after it.
        confirmado = !cancelamento.protocoloCancelamento.empty() &&
                     (cancelamento.codigoRetorno == "135" || cancelamento.codigoRetorno == "155" ||
                      cancelamento.codigoRetorno == "101");
        if (confirmado && propria)
            base.Commit();
        TRetornoManager consulta;
        std::string protocolo = cancelamento.protocoloCancelamento;
        std::string situacao = confirmado ? "C" : std::string();
        try {
            consultarDocumentoManager(chave_Acesso, TipoEnvio, consulta, id_Cupom);
            if (consulta.situacao == "C") {
                situacao = "C";
                if (!consulta.protocoloCancelamento.empty())
                    protocolo = consulta.protocoloCancelamento;
            }
        } catch (const std::exception& e) {
            if (!confirmado)
                throw;
            logCupom(std::string("   ") + e.what(), mmFita, id_Cupom, kCorLogErro, true);
        }
        if (situacao == "C") {
            gravarProtocoloCancelamentoCupom(protocolo, id_Cupom);
            logCupom("   Evento Registrado e Vinculado a " + palavra + "!", mmFita, id_Cupom,
                     kCorLogSucesso, true);
            if (!confirmado && propria)
                base.Commit();
        } else {
            logCupom("   " + motivo, mmFita, id_Cupom, kCorLogErro, true);
            if (propria)
                base.Rollback();
        }
    } catch (const std::exception& e) {
        abortarCancelamentoCupom(e.what(), propria, mmFita, id_Cupom);
    }
    logCupom(kTraco, mmFita, id_Cupom);
}

void TF_eDoc_Nativo::abortarCancelamentoCupom(const std::string& mensagem, bool desfazer,
                                              RichEdit* mmFita, double idCupom) {
    MessageDlg("Ocorreu um erro durante o cancelamento do Cupom! " + mensagem, MsgDlgType::mtError,
               mbOK);
    db::Database& base = cupom::Base();
    if (desfazer && base.InTransaction())
        base.Rollback();
    logCupom("   " + mensagem, mmFita, idCupom, kCorLogErro, true);
    logCupom(kTraco, mmFita, idCupom);
    rtl::Abort();
}

std::string TF_eDoc_Nativo::descartarNoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio) {
    try {
        const std::string resposta =
            IdHTTP1->post(cupom::Caminho(TipoEnvio), "descarta", {{"chaveNota", chave}});
        validaException(resposta);
        return resposta;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao descartar no Manager e-Doc! ") + e.what());
    }
}

void TF_eDoc_Nativo::DescartarNFCe(const std::string& chave_Acesso, RichEdit* mmFita,
                                   TTipoEnvioNFCe TipoEnvio, double id_cupom) {
    logCupom(kTraco, mmFita, id_cupom);
    logCupom("   Descartando " + cupom::Palavra(TipoEnvio) + "...", mmFita, id_cupom);
    const std::string resposta = descartarNoManager(chave_Acesso, TipoEnvio);
    logCupom("   " + resposta, mmFita, id_cupom);
    logCupom(kTraco, mmFita, id_cupom);
}

void TF_eDoc_Nativo::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                    TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                    bool MostrarExcecao, const std::string& motivo,
                                    const std::string& NotaFin) {
    const std::string ano = rtl::FormatDateTime("yy", ServerDate());
    const std::string resposta =
        IdHTTP1->post(cupom::Caminho(TipoEnvio), "inutiliza",
                      {{"Ano", ano},
                       {"Serie", Serie},
                       {"NFIni", NotaIni},
                       {"NFFin", NotaFin},
                       {"CNPJ", Q_Parametros_NFCe_DBE.FieldByName("CNPJ").AsString()},
                       {"Justificativa", motivo}});
    lerRetornoInutilizacaoManager(resposta, result);
    result.retorno_completo = resposta;
    if (MostrarExcecao)
        validarRetornoInutilizacaoManager(resposta);
}
