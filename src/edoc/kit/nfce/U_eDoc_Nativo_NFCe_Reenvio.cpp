// Point-of-sale coupons: the resend that first asks the server what it
// knows, the rejections that must not be retried offline, the send of a
// coupon as an NF-e, the outcome with its contingency rules, the XML and
// answer kept on the coupon, the cancelled-coupon writer and the readers of
// the cancellation and voiding answers.

#include "edoc/common/CupomPDV.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kTraco = "----------------------------------------";

bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// The text before the first delimiter, between the first and the second,
// and the rest; without delimiters everything is the rest.
struct TresPartes {
    std::string primeiro, segundo, resto;
};

TresPartes Partes(const std::string& texto, const std::string& d) {
    TresPartes p;
    const auto a = d.empty() ? std::string::npos : texto.find(d);
    if (a == std::string::npos) {
        p.resto = texto;
        return p;
    }
    p.primeiro = texto.substr(0, a);
    const auto b = texto.find(d, a + d.size());
    if (b == std::string::npos) {
        p.segundo = texto.substr(a + d.size());
        return p;
    }
    p.segundo = texto.substr(a + d.size(), b - a - d.size());
    p.resto = texto.substr(b + d.size());
    return p;
}

}  // namespace

bool TF_eDoc_Nativo::ReenviarNFCe(RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                  int docPendente, TTipoEnvioNFCe TipoEnvio,
                                  const std::string& UserName, double idCupom) {
    cupom::Abrir(Q_NFCe, idCupom);
    const std::string chave = Q_NFCe.FieldByName("CHAVE_ACESSO").AsString();
    if (rtl::Trim(chave).empty())
        return false;
    const std::string situacaoCupom = Q_NFCe.FieldByName("SITUACAO").AsString();
    TRetornoManager r;
    consultarDocumentoManager(chave, TipoEnvio, r, idCupom);
    const std::string& s = r.situacao;
    if (s == "A") {
        if (situacaoCupom != "A") {
            logCupom(
                "O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da "
                "situação no sistema.",
                mmFita, idCupom);
            setarCupomAutorizado(r);
            logCupom("Atualização realizada!", mmFita, idCupom);
            logCupom(r.descricaoRetorno, mmFita, idCupom);
        }
        return true;
    }
    if (s == "C") {
        logCupom(
            "O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da "
            "situação no sistema.",
            mmFita, idCupom);
        if (situacaoCupom != "C") {
            setarCupomCancelado(r.dataCancelamento, "Cancelamento da NFCe", UserName, idCupom);
            logCupom("Atualização realizada!", mmFita, idCupom);
            logCupom(r.descricaoRetorno, mmFita, idCupom);
        }
        return false;
    }
    if (s == "RECEBIDA" || s == "ENVIADA" || s == "REGISTRADA" || s == "P") {
        std::string resposta;
        ResolverNFCe(chave, mmFita, resposta, TipoEnvio, idCupom);
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resposta, idCupom);
        TRetornoManager depois;
        consultarDocumentoManager(chave, TipoEnvio, depois, idCupom);
        atualizarSituacaoCupom(depois, mmFita, TipoEnvio);
        return depois.situacao == "A";
    }
    if (!s.empty()) {
        TRetornoManager depois;
        consultarDocumentoManager(chave, TipoEnvio, depois, idCupom);
        logCupom(depois.descricaoRetorno, mmFita, idCupom);
        return !validaExceptionSemRetornarExcecao(depois.descricaoRetorno);
    }
    // The server does not know the coupon.
    if (situacaoCupom == "P")
        setarCupomDigitacao(idCupom);
    if (Q_NFCe.FieldByName("SITUACAO_CUPOM_IGNORADO").AsString() == "N" && situacaoCupom == "I") {
        marcarCupomNaoTransmitido(idCupom);
        logCupom("Documento Não encontrado. Cupom foi ANULADA", mmFita, idCupom);
        return false;
    }
    return EnviarNFCe(mmFita, FormaEmissaoSelecionada, TipoEnvio, idCupom);
}

void TF_eDoc_Nativo::TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
    const std::string r = rtl::UpperCase(retorno);
    if (Contem(r, "DATA-HORA DE EMISSAO ATRASADA") ||
        Contem(r, rtl::UpperCase("EspdManNFCeStandByException")))
        cupom::Executar(
            "UPDATE VELTA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 0 WHERE "
            "RESOLVER_CONTINGENCIA_OFFLINE = 1 AND ID_CUPOM = :P_ID_CUPOM",
            idCupom);
}

void TF_eDoc_Nativo::enviarNFCeComoNFeManager(RichEdit* mmFita, const TFormaEmissao& forma,
                                              TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                              double idCupom) {
    try {
        if (retornaNumeroAutomatico("NFE") == "1")
            throw rtl::Exception(
                "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
                "automática ativa no ManagerEdoc.");
        rtl::TStringList lote;
        lote.Add("Formato=tx2");
        lote.Add("NumLote=" + rtl::FloatToStr(GerarNFCeNumeroLote(TTipoEnvioNFCe::TeNFE)));
        logCupom(kTraco, mmFita, idCupom);
        logCupom("Início do Envio da NFe a SEFAZ", mmFita, idCupom);
        logCupom(" ", mmFita, idCupom);
        setarCupomProcessamento(idCupom);
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = TipoEnvio;
        gerarTX2NFCe(nfce, mmFita);
        for (int i = 0; i < nfce.NFCe->Count(); ++i)
            lote.Add((*nfce.NFCe)[i]);
        nfce.NFCe->SetText(lote.Text());
        gravarTX2Cupom(nfce);
        logCupom("   Enviando arquivo...", mmFita, idCupom);
        logCupom("   Aguardando retorno da SEFAZ...", mmFita, idCupom);
        const std::string resposta = IdHTTP1->post("nfe", "envia", {{"arquivo", lote.Text()}});
        // The same fields as every coupon consult, code included: the
        // answer's reader takes them by position.
        const std::string consulta =
            IdHTTP1->get("nfe", "consulta",
                         {{"Campos",
                           "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
                           "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario"},
                          {"Visao", "TspdNFe"},
                          {"Filtro", "chave=" + nfce.chave_acesso},
                          {"Ordem", "handle desc"}});
        logCupom("   Processando retorno da SEFAZ...", mmFita, idCupom);
        interpretarRetornoNFCe(nfce.chave_acesso, consulta, result, forma.descricao, TipoEnvio,
                               idCupom);
        GravarXMLRetornoSefaz(result.xmlDestinatario, consulta, idCupom);
        atualizarSituacaoCupom(result, mmFita, TipoEnvio);
        if (result.situacao != "A")
            validaException(result.descricaoRetorno + resposta);
        else
            validaExceptionSemRetornarExcecao(result.descricaoRetorno);
        if (result.eMailEnviado == "Sim")
            logCupom("   E-mail enviado para: " + result.destinatariosEmail, mmFita, idCupom);
        std::string impressao;
        if (result.situacao == "A") {
            logCupom("   Autorizado o uso da NFe", mmFita, idCupom, kCorLogSucesso, true);
            ImprimirNFe_NFCeManagerEdoc(idCupom, result.chaveAcesso, impressao, "I", TipoEnvio);
        } else if (forma.codigo != 1 && (result.situacao == "R" || result.situacao == "ENVIADA" ||
                                         result.situacao == "REGISTRADA")) {
            logCupom("   " + result.descricaoRetorno, mmFita, idCupom, kCorLogSucesso, true);
            ImprimirNFe_NFCeManagerEdoc(idCupom, result.chaveAcesso, impressao, "I", TipoEnvio);
        } else {
            logCupom("   " + result.descricaoRetorno, mmFita, idCupom, kCorLogErro, true);
        }
    } catch (const std::exception& e) {
        logCupom(std::string("   ") + e.what(), mmFita, idCupom, kCorLogErro, true);
        result.descricaoRetorno = e.what();
    }
    logCupom(" ", mmFita, idCupom);
    logCupom("Término do Envio da NFe a SEFAZ", mmFita, idCupom);
    logCupom(kTraco, mmFita, idCupom);
}

void TF_eDoc_Nativo::interpretarRetornoNFCe(const std::string& chave, const std::string& retorno,
                                            TRetornoManager& result, const std::string& forma,
                                            TTipoEnvioNFCe TipoEnvio, double idCupom) {
    TRetornoManager lido;
    try {
        const std::string r = rtl::UpperCase(retorno);
        bool contingencia = false;
        if (forma == "FS-DA")
            contingencia = Contem(r, "REGISTRADA") && Contem(r, "999");
        else if (forma == "DPEC")
            contingencia = Contem(r, "DPEC") && Contem(r, "124") && Contem(r, "RECEBIDO");
        else if (forma == "OFFLINE")
            contingencia = Contem(r, "REGISTRADA");
        else if (forma == "FSDA" || forma == "Contingencia Offline")
            contingencia = true;
        lerRetornoConsulta(retorno, lido, idCupom);
        if (lido.chaveAcesso.empty())
            lido.chaveAcesso = chave;
        lido.descricaoFormaEmissao = forma;
        if (contingencia) {
            if (forma == "FS-DA") {
                lido.codigoRetorno = "999";
            } else if (forma == "DPEC") {
                lido.codigoRetorno = "124";
            } else if (forma == "OFFLINE") {
                lido.situacao = "R";
                lido.descricaoSituacao = "Em Digitação";
            } else if (lido.situacao != "REGISTRADA") {
                lido.situacao = "P";
                lido.descricaoSituacao = "Processamento";
            }
            lido.descricaoRetorno =
                (TipoEnvio == TTipoEnvioNFCe::TeNFE ? "NFe emitida em Contingência "
                                                    : "NFCe emitida em Contingência ") +
                forma;
        }
        result = lido;
    } catch (const std::exception& e) {
        result = lido;
        throw rtl::Exception(
            std::string(
                "Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
            e.what());
    }
}

void TF_eDoc_Nativo::GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ,
                                           const std::string& RetornoSEFAZ, double id_cupom) {
    // Kept in UTF-8 as received: no character is lost.
    db::Params p;
    p.CreateParam("P_XML").SetAsString(limparCDATA(XMLEnvio_RetornadoSEFAZ));
    p.CreateParam("P_RETORNO").SetAsString(RetornoSEFAZ);
    cupom::Executar(
        "UPDATE VELTA_PDV.CUPOM SET XML_SEFAZ = :P_XML, RETORNO_SEFAZ = :P_RETORNO WHERE "
        "ID_CUPOM = :P_ID_CUPOM",
        id_cupom, p, "Ocorreu o seguinte erro ao gravar o XML de retorno: ");
}

void TF_eDoc_Nativo::setarCupomCancelado(const std::string& dataCancelamento,
                                         const std::string& motivo, const std::string& UserName,
                                         double idCupom) {
    db::Params p;
    p.CreateParam("MOTIVO").SetAsString(motivo);
    const std::string data = rtl::Trim(dataCancelamento);
    p.CreateParam("CANCELAMENTO_DATA")
        .SetAsDateTime(data.empty() ? rtl::Now() : rtl::StrToDateTime(data));
    p.CreateParam("USERNAME").SetAsString(UserName);
    cupom::Executar(
        "UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'C', CANCELAMENTO_DATA = :CANCELAMENTO_DATA, "
        "CANCELAMENTO_MOTIVO = :MOTIVO, CANCELAMENTO_USER = :USERNAME, SITUACAO_WS_OFFLINE = 'P' "
        "WHERE ID_CUPOM = :P_ID_CUPOM",
        idCupom, p);
    // Only the receipts paid with an active form of SEFAZ code 05 are sent
    // again.
    cupom::Executar(
        "UPDATE VELTA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0 WHERE ID_CUPOM = "
        ":P_ID_CUPOM AND EXISTS (SELECT 1 FROM VELTA_PDV.FORMA_PAGAMENTO F WHERE "
        "F.ID_FORMA_PAGAMENTO = VELTA_PDV.CUPOM_RECEBIMENTO.ID_FORMA_PAGAMENTO AND "
        "F.CODIGO_FORMA_PGTO_SEFAZ = '05' AND F.ATIVO = 1)",
        idCupom);
}

TRetornoManager TF_eDoc_Nativo::lerRetornoCancelamentoManager(const std::string& retorno) {
    const TresPartes p = Partes(retorno, delimitador);
    TRetornoManager r;
    r.protocoloCancelamento = p.primeiro;
    r.codigoRetorno = p.segundo;
    r.descricaoRetorno = p.resto;
    return r;
}

void TF_eDoc_Nativo::lerRetornoInutilizacaoManager(const std::string& retorno,
                                                   TRetornoManager& result) {
    const TresPartes p = Partes(retorno, delimitador);
    result.protocolo = p.primeiro;
    result.codigoRetorno = p.segundo;
    result.descricaoRetorno = p.resto;
}

void TF_eDoc_Nativo::validarRetornoInutilizacaoManager(const std::string& retorno) {
    // Code 102 is SEFAZ's grant of the voiding: never an error. A server
    // exception or any other code is a refusal (SEFAZ writes its reason
    // with or without accents, so the code decides, not the word).
    const std::string codigo = rtl::Trim(Partes(retorno, delimitador).segundo);
    const bool excecao = Contem(retorno, "EXCEPTION");
    if (!excecao && codigo == "102")
        return;
    if (!excecao && codigo.empty() && !Contem(rtl::UpperCase(retorno), "REJEICAO"))
        return;
    std::string resto = retorno;
    for (int i = 0; i < 2 && !delimitador.empty(); ++i) {
        const auto at = resto.find(delimitador);
        if (at == std::string::npos)
            break;
        resto.erase(0, at + delimitador.size());
    }
    throw rtl::Exception(resto);
}

std::string TF_eDoc_Nativo::descricaoSituacaoNFCe(const std::string& situacao) {
    return descricaoSituacaoCupom(situacao);
}

void TF_eDoc_Nativo::atualizarDataEmissaoCupom(double idCupom) {
    db::Params p;
    p.CreateParam("P_AGORA").SetAsDateTime(rtl::Now());
    cupom::Executar(
        "UPDATE VELTA_PDV.CUPOM SET DATA_EMISSAO = :P_AGORA WHERE ID_CUPOM = :P_ID_CUPOM AND "
        "TO_CHAR(DATA_EMISSAO, 'MMYYYY') = TO_CHAR(:P_AGORA, 'MMYYYY') AND DATA_AUTORIZACAO IS "
        "NULL",
        idCupom, p);
}
