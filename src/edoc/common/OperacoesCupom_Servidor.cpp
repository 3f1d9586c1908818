// The coupon at the document server after its send: resolve, consult,
// cancel (with the cash-closing check and the protocol), discard, voiding,
// the resend that first asks the server what it knows, the rejections that
// must not be retried offline and the readers of the cancellation and
// voiding answers.

#include "edoc/common/CupomPDV.h"
#include "edoc/common/OperacoesCupom.h"
#include "edoc/common/OperacoesCupom_Textos.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/nfce/U_SAT.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/net/NetError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using cupom::Contem;
using cupom::kTraco;
using cupom::kVerde;
using cupom::kVermelho;

namespace {

bool ContemSemCaixa(const std::string& texto, const std::string& parte) {
    return Contem(rtl::UpperCase(texto), rtl::UpperCase(parte));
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

void OperacoesCupom::resolver(const std::string& chave, RichEdit* fita, std::string& result,
                              TTipoEnvioNFCe tipo, double idCupom) {
    result.clear();
    const std::string palavra = cupom::Palavra(tipo);
    try {
        log(kTraco, fita, idCupom);
        log("Consultando a " + palavra + "...", fita, idCupom);
        TRetornoManager consulta;
        consultarDocumento(chave, tipo, consulta, idCupom);
        const std::string& s = consulta.situacao;
        if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "RECEBIDA" &&
            s != "REJEITADA") {
            log("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                "Recebido podem ser resolvidos!",
                fita, idCupom);
            log(kTraco, fita, idCupom);
            return;
        }
        log("Resolvendo...", fita, idCupom);
        const std::string resposta =
            c_.servidor.post(cupom::Caminho(tipo), "resolve", {{"chaveNota", chave}});
        result = TF_SAT::ReplaceCaracteres(resposta);
        c_.servidor.validaException(resposta);
        TRetornoManager depois;
        consultarDocumento(chave, tipo, depois, idCupom);
        aplicarSituacao(depois, fita, tipo);
        log(depois.descricaoRetorno, fita, idCupom);
    } catch (const EManagerEdocTempoEsgotado& e) {
        // Whether the server resolved it is unknown: the coupon stays in
        // processing and nothing is discarded.
        log(std::string("   ") + e.what(), fita, idCupom);
    } catch (const net::ENetError& e) {
        log(std::string("   ") + e.what(), fita, idCupom);
    } catch (const EManagerEdocHttp& e) {
        log(std::string("   ") + e.what(), fita, idCupom);
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        log("   " + mensagem, fita, idCupom);
        c_.exceptionStandBy = ContemSemCaixa(mensagem, "EspdManNFCeStandByException");
        if (!Contem(mensagem, "EspdManNFCeHandleNotFoundException") &&
            !Contem(mensagem, "O ManagerEdoc está em modo de contingência") &&
            !Contem(mensagem, "EspdManNFCeStandByException")) {
            try {
                descartar(chave, fita, tipo, idCupom);
            } catch (const std::exception& d) {
                log(std::string("   ") + d.what(), fita, idCupom);
            }
        }
        gravarSituacaoCupom(idCupom, "D");
    }
    log(kTraco, fita, idCupom);
}

void OperacoesCupom::consultar(const std::string& chave, RichEdit* fita, TRetornoManager& result,
                               TTipoEnvioNFCe tipo, double idCupom) {
    log(kTraco, fita, idCupom);
    log("Consultando NFCe...", fita, idCupom);
    log("   Aguardando retorno da SEFAZ...", fita, idCupom);
    consultarDocumento(chave, tipo, result, idCupom);
    log("   " + result.descricaoRetorno, fita, idCupom);
    log("Término da Consulta.", fita, idCupom);
    log(kTraco, fita, idCupom);
}

bool OperacoesCupom::caixaFechado(double idCupom) {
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

TRetornoManager OperacoesCupom::cancelarNoServidor(const std::string& justificativa,
                                                   TTipoEnvioNFCe tipo) {
    // Each value is its own field, encoded once: a reason holding "&Grupo="
    // cannot add a field.
    const std::string resposta =
        c_.servidor.post(cupom::Caminho(tipo), "cancela",
                         {{"ChaveNota", c_.cancelamento.FieldByName("CHAVE_ACESSO").AsString()},
                          {"Justificativa", justificativa},
                          {"CNPJ", c_.parametros.FieldByName("CNPJ").AsString()},
                          {"Grupo", c_.parametros.FieldByName("EDOC_GRUPO").AsString()}});
    c_.servidor.validaException(resposta);
    return lerRetornoCancelamento(resposta);
}

void OperacoesCupom::cancelar(const std::string& chave, const std::string& justificativa,
                              TTipoEnvioNFCe tipo, const std::string& usuario, RichEdit* fita,
                              double idCupom) {
    const std::string palavra = cupom::Palavra(tipo);
    log(kTraco, fita, idCupom);
    log("Cancelando " + palavra + "...", fita, idCupom);
    cupom::Abrir(c_.cancelamento, idCupom);
    if (c_.cancelamento.FieldByName("SITUACAO").AsString() != "A") {
        MessageDlg(
            "Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
            "situação \"Autorizada\"!",
            MsgDlgType::mtWarning, mbOK);
        log(kTraco, fita, idCupom);
        return;
    }
    db::Database& base = cupom::Base();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    bool confirmado = false;
    try {
        if (caixaFechado(idCupom))
            throw rtl::Exception("Fechamento de caixa já realizado.");
        cancelarNoBanco(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", c_.dataServidor()),
                        justificativa, usuario, idCupom);
        const TRetornoManager cancelamento = cancelarNoServidor(justificativa, tipo);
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
            consultarDocumento(chave, tipo, consulta, idCupom);
            if (consulta.situacao == "C") {
                situacao = "C";
                if (!consulta.protocoloCancelamento.empty())
                    protocolo = consulta.protocoloCancelamento;
            }
        } catch (const std::exception& e) {
            if (!confirmado)
                throw;
            log(std::string("   ") + e.what(), fita, idCupom, kVermelho, true);
        }
        if (situacao == "C") {
            try {
                gravarProtocoloCancelamentoCupom(protocolo, idCupom);
            } catch (const std::exception& e) {
                // The cancellation stands: only its protocol is missing.
                if (!confirmado)
                    throw;
                log(std::string("   ") + e.what(), fita, idCupom, kVermelho, true);
            }
            log("   Evento Registrado e Vinculado a " + palavra + "!", fita, idCupom, kVerde, true);
            if (!confirmado && propria)
                base.Commit();
        } else {
            log("   " + motivo, fita, idCupom, kVermelho, true);
            if (propria)
                base.Rollback();
        }
    } catch (const std::exception& e) {
        abortarCancelamento(e.what(), propria && !confirmado, fita, idCupom);
    }
    log(kTraco, fita, idCupom);
}

void OperacoesCupom::abortarCancelamento(const std::string& mensagem, bool desfazer, RichEdit* fita,
                                         double idCupom) {
    MessageDlg("Ocorreu um erro durante o cancelamento do Cupom! " + mensagem, MsgDlgType::mtError,
               mbOK);
    db::Database& base = cupom::Base();
    if (desfazer && base.InTransaction())
        base.Rollback();
    log("   " + mensagem, fita, idCupom, kVermelho, true);
    log(kTraco, fita, idCupom);
    rtl::Abort();
}

std::string OperacoesCupom::descartarNoServidor(const std::string& chave, TTipoEnvioNFCe tipo) {
    try {
        const std::string resposta =
            c_.servidor.post(cupom::Caminho(tipo), "descarta", {{"chaveNota", chave}});
        c_.servidor.validaException(resposta);
        return resposta;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao descartar no Manager e-Doc! ") + e.what());
    }
}

void OperacoesCupom::descartar(const std::string& chave, RichEdit* fita, TTipoEnvioNFCe tipo,
                               double idCupom) {
    log(kTraco, fita, idCupom);
    log("   Descartando " + cupom::Palavra(tipo) + "...", fita, idCupom);
    const std::string resposta = descartarNoServidor(chave, tipo);
    log("   " + resposta, fita, idCupom);
    log(kTraco, fita, idCupom);
}

void OperacoesCupom::inutilizar(const std::string& serie, const std::string& notaIni,
                                TRetornoManager& result, TTipoEnvioNFCe tipo, bool mostrarExcecao,
                                const std::string& motivo, const std::string& notaFin) {
    const std::string ano = rtl::FormatDateTime("yy", c_.dataServidor());
    const std::string resposta =
        c_.servidor.post(cupom::Caminho(tipo), "inutiliza",
                         {{"Ano", ano},
                          {"Serie", serie},
                          {"NFIni", notaIni},
                          {"NFFin", notaFin},
                          {"CNPJ", c_.parametros.FieldByName("CNPJ").AsString()},
                          {"Justificativa", motivo}});
    lerRetornoInutilizacao(resposta, result);
    result.retorno_completo = resposta;
    if (mostrarExcecao)
        validarRetornoInutilizacao(resposta);
}

bool OperacoesCupom::reenviar(RichEdit* fita, const TFormaEmissao& forma, int docPendente,
                              TTipoEnvioNFCe tipo, const std::string& usuario, double idCupom) {
    cupom::Abrir(c_.cupom, idCupom);
    const std::string chave = c_.cupom.FieldByName("CHAVE_ACESSO").AsString();
    if (rtl::Trim(chave).empty())
        return false;
    const std::string situacaoCupom = c_.cupom.FieldByName("SITUACAO").AsString();
    const std::string ignorado = c_.cupom.FieldByName("SITUACAO_CUPOM_IGNORADO").AsString();
    TRetornoManager r;
    consultarDocumento(chave, tipo, r, idCupom);
    // A consult the server could not answer is no "unknown coupon": it is
    // neither sent again nor changed.
    c_.servidor.validaException(r.retorno_completo);
    const std::string& s = r.situacao;
    if (s == "A") {
        if (situacaoCupom != "A") {
            log("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da "
                "situação no sistema.",
                fita, idCupom);
            marcarCupomAutorizado(r);
            log("Atualização realizada!", fita, idCupom);
            log(r.descricaoRetorno, fita, idCupom);
        }
        return true;
    }
    if (s == "C") {
        log("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da "
            "situação no sistema.",
            fita, idCupom);
        if (situacaoCupom != "C") {
            cancelarNoBanco(r.dataCancelamento, "Cancelamento da NFCe", usuario, idCupom);
            log("Atualização realizada!", fita, idCupom);
            log(r.descricaoRetorno, fita, idCupom);
        }
        return false;
    }
    if (s == "RECEBIDA" || s == "ENVIADA" || s == "REGISTRADA" || s == "P") {
        std::string resposta;
        resolver(chave, fita, resposta, tipo, idCupom);
        if (docPendente == 1)
            tratarRejeicao(resposta, idCupom);
        TRetornoManager depois;
        consultarDocumento(chave, tipo, depois, idCupom);
        aplicarSituacao(depois, fita, tipo);
        return depois.situacao == "A";
    }
    if (!s.empty()) {
        TRetornoManager depois;
        consultarDocumento(chave, tipo, depois, idCupom);
        log(depois.descricaoRetorno, fita, idCupom);
        return !c_.servidor.validaExceptionSemRetornarExcecao(depois.descricaoRetorno);
    }
    // The server does not know the coupon.
    if (situacaoCupom == "P")
        gravarSituacaoCupom(idCupom, "D");
    if (ignorado == "N" && situacaoCupom == "I") {
        marcarNaoTransmitido(idCupom);
        log("Documento Não encontrado. Cupom foi ANULADA", fita, idCupom);
        return false;
    }
    return enviar(fita, forma, tipo, idCupom);
}

void OperacoesCupom::tratarRejeicao(const std::string& retorno, double idCupom) {
    const std::string r = rtl::UpperCase(retorno);
    if (Contem(r, "DATA-HORA DE EMISSAO ATRASADA") ||
        Contem(r, rtl::UpperCase("EspdManNFCeStandByException")))
        cupom::Executar(
            "UPDATE VELTA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 0 WHERE "
            "RESOLVER_CONTINGENCIA_OFFLINE = 1 AND ID_CUPOM = :P_ID_CUPOM",
            idCupom);
}

void OperacoesCupom::cancelarNoBanco(const std::string& dataCancelamento, const std::string& motivo,
                                     const std::string& usuario, double idCupom) {
    db::Params p;
    p.CreateParam("MOTIVO").SetAsString(motivo);
    const std::string data = rtl::Trim(dataCancelamento);
    p.CreateParam("CANCELAMENTO_DATA")
        .SetAsDateTime(data.empty() ? rtl::Now() : rtl::StrToDateTime(data));
    p.CreateParam("USERNAME").SetAsString(usuario);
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

void OperacoesCupom::marcarNaoTransmitido(double idCupom) {
    cupom::Executar("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = :P_ID_CUPOM",
                    idCupom, {}, "Problemas ao setar a situação da NFCe para Não Transmitido\r");
}

TRetornoManager OperacoesCupom::lerRetornoCancelamento(const std::string& retorno) {
    const TresPartes p = Partes(retorno, c_.servidor.delimitador());
    TRetornoManager r;
    r.protocoloCancelamento = p.primeiro;
    r.codigoRetorno = p.segundo;
    r.descricaoRetorno = p.resto;
    return r;
}

void OperacoesCupom::lerRetornoInutilizacao(const std::string& retorno, TRetornoManager& result) {
    const TresPartes p = Partes(retorno, c_.servidor.delimitador());
    result.protocolo = p.primeiro;
    result.codigoRetorno = p.segundo;
    result.descricaoRetorno = p.resto;
}

void OperacoesCupom::validarRetornoInutilizacao(const std::string& retorno) {
    // Code 102 is SEFAZ's grant of the voiding: never an error. A server
    // exception or any other code is a refusal (SEFAZ writes its reason
    // with or without accents, so the code decides, not the word).
    const std::string& delimitador = c_.servidor.delimitador();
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
