// Point-of-sale coupons through the document server: the send of one coupon
// (situation check, batch number, TX2, consult of the outcome), the reader of
// a consult answer and the coupon's situation writers.

#include <cctype>

#include "edoc/common/CupomPDV.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "framework/U_ConexaoPDV.h"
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
#include "platform/ui/Types.h"

using namespace velta;
using namespace velta::ui;

// ---- what the coupon files share ---------------------------------------------

namespace cupom {

db::Database& Base() {
    return ConexaoPDV();
}

void Abrir(db::Query& query, double idCupom) {
    query.Close();
    query.SetDatabaseName(Base().DatabaseName());
    query.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    query.Open();
}

void Executar(const std::string& sql, double idCupom, db::Params params, const std::string& erro) {
    params.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
    try {
        Base().ExecSQL(sql, params);
    } catch (const std::exception& e) {
        if (erro.empty())
            throw;
        throw rtl::Exception(erro + e.what());
    }
}

std::string Palavra(TTipoEnvioNFCe tipo) {
    return tipo == TTipoEnvioNFCe::teNFCE ? "NFCe" : "NFe";
}

std::string Caminho(TTipoEnvioNFCe tipo) {
    return tipo == TTipoEnvioNFCe::teNFCE ? "nfce" : "nfe";
}

std::string Coluna(const std::string& coluna, double idCupom) {
    for (char c : coluna)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            throw rtl::Exception("Coluna inválida: " + coluna);
    db::Params p;
    p.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
    db::Statement s =
        Base().Prepare("SELECT " + coluna + " FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
    s.Bind(p);
    std::string valor = s.Step() ? s.Value(0).AsString() : std::string();
    s.Reset();
    return valor;
}

}  // namespace cupom

namespace {

const char* const kTraco = "----------------------------------------";
const char* const kCampos =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,"
    "serie,nprotcanc,xmldestinatario";

bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

}  // namespace

void TF_eDoc_Nativo::logCupom(const std::string& texto, RichEdit* mmFita, double idCupom, int cor,
                              bool negrito) {
    if (mmFita != nullptr) {
        mmFita->SelAttributes().TextColor =
            cor == kCorLogPadrao ? ui::clWindowText : static_cast<ui::Color>(cor);
        mmFita->SelAttributes().Style = negrito ? FontStyles(fsBold) : FontStyles(0);
    }
    RegistrarLogNFCe(texto, mmFita, idCupom);
    if (mmFita != nullptr)
        mmFita->SelAttributes() = TextAttributes{};
}

// ---- the send ------------------------------------------------------------------

bool TF_eDoc_Nativo::EnviarNFCe(RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                TTipoEnvioNFCe TipoEnvio, double idCupom) {
    cupom::Abrir(Q_NFCe, idCupom);
    if (Q_NFCe.IsEmpty())
        return false;
    if (Q_NFCe.FieldByName("TIPO_EMISSAO_NFCE").AsInteger() != FormaEmissaoSelecionada.codigo) {
        db::Params p;
        p.CreateParam("P_TIPO").SetAsInteger(FormaEmissaoSelecionada.codigo);
        cupom::Executar(
            "UPDATE VELTA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :P_TIPO WHERE ID_CUPOM = :P_ID_CUPOM "
            "AND NVL(ID_TRANSMITIDO, 0) = 0",
            idCupom, p);
    }
    atualizarDataEmissaoCupom(idCupom);
    if (!validarSituacaoCupom(Q_NFCe, "E", FormaEmissaoSelecionada))
        return false;
    TRetornoManager result;
    if (TipoEnvio == TTipoEnvioNFCe::TeNFE)
        enviarNFCeComoNFeManager(mmFita, FormaEmissaoSelecionada, result, TipoEnvio, idCupom);
    else if (TipoEnvio == TTipoEnvioNFCe::teNFCE)
        enviarNFCeManager(mmFita, FormaEmissaoSelecionada, result, TipoEnvio, idCupom);
    if (Contem(result.descricaoRetorno, "Exception"))
        return false;
    const std::string situacao = cupom::Coluna("SITUACAO", idCupom);
    if (situacao == "A" || situacao == "G")
        return true;
    return FormaEmissaoSelecionada.codigo != 1;
}

bool TF_eDoc_Nativo::validarSituacaoCupom(db::Query& query, const std::string& operacao,
                                          const TFormaEmissao& forma) {
    const std::string situacao = query.FieldByName("SITUACAO").AsString();
    if (operacao == "E" && situacao != "D") {
        MessageDlg(
            "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso "
            "tenha NFCe em Processamento.",
            MsgDlgType::mtWarning, mbOK);
        return false;
    }
    if (operacao == "R" && situacao != "P") {
        MessageDlg(
            "Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar "
            "caso tenha NFCe em Digitação.",
            MsgDlgType::mtWarning, mbOK);
        return false;
    }
    if (operacao == "E" && forma.codigo != 1 && rtl::Trim(forma.MotivoContingencia).empty()) {
        MessageDlg("Atenção! Informe o motivo da Contingência para prosseguir! ",
                   MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

double TF_eDoc_Nativo::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    db::Statement s =
        cupom::Base().Prepare(TipoEnvio == TTipoEnvioNFCe::teNFCE
                                  ? "SELECT VELTA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL"
                                  : "SELECT VELTA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL");
    s.Bind(db::Params());
    const double numero = s.Step() ? s.Value(0).AsFloat() : 0;
    s.Reset();
    return numero;
}

void TF_eDoc_Nativo::enviarNFCeManager(RichEdit* mmFita, const TFormaEmissao& forma,
                                       TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                       double idCupom) {
    // The key as the coupon held it when the send began.
    const std::string chaveEntrada =
        Q_NFCe.Active() ? Q_NFCe.FieldByName("CHAVE_ACESSO").AsString() : std::string();
    try {
        if (retornaNumeroAutomatico("NFCE") == "1")
            throw rtl::Exception(
                "Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r     "
                " automática ativa no ManagerEdoc.");
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = TipoEnvio;
        rtl::TStringList lote;
        lote.Add("Formato=tx2");
        lote.Add("NumLote=" + rtl::FloatToStr(GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE)));
        logCupom("", mmFita, idCupom);
        logCupom(kTraco, mmFita, idCupom);
        logCupom("Início do Envio da NFCe a SEFAZ", mmFita, idCupom);
        logCupom(" ", mmFita, idCupom);
        setarCupomProcessamento(idCupom);
        gerarTX2NFCe(nfce, mmFita);
        for (int i = 0; i < nfce.NFCe->Count(); ++i)
            lote.Add((*nfce.NFCe)[i]);
        const char digito = chaveEntrada.size() >= 35 ? chaveEntrada[34] : '0';
        if (digito == '9' && forma.codigo != 9)
            lote.Add("ignorarmodo=true");
        // Every attempt keeps the text it sent.
        TNFCe gravado = nfce;
        gravado.NFCe = std::make_shared<rtl::TStringList>();
        gravado.NFCe->SetText(lote.Text());
        gravarTX2Cupom(gravado);

        logCupom("   Enviando arquivo...", mmFita, idCupom);
        logCupom("   Aguardando retorno da SEFAZ...", mmFita, idCupom);
        const std::string resposta = IdHTTP1->post("nfce", "envia", {{"arquivo", lote.Text()}});
        const std::string consulta = IdHTTP1->get("nfce", "consulta",
                                                  {{"Campos", kCampos},
                                                   {"Visao", "TspdNFCe"},
                                                   {"Filtro", "chave=" + nfce.chave_acesso},
                                                   {"Ordem", "handle desc"}});
        std::string chave = nfce.chave_acesso;
        if (const auto campos = IdHTTP1->campos(TManagerEdoc::linhas(consulta).empty()
                                                    ? std::string()
                                                    : TManagerEdoc::linhas(consulta).front(),
                                                2);
            !campos[1].empty())
            chave = campos[1];
        logCupom("   Processando retorno da SEFAZ...", mmFita, idCupom);
        interpretarRetornoNFCe(chave, consulta, result, forma.descricao, TipoEnvio, idCupom);
        GravarXMLRetornoSefaz(result.xmlDestinatario, consulta, idCupom);
        atualizarSituacaoCupom(result, mmFita, TipoEnvio);
        if (result.situacao != "A")
            validaException(resposta);
        else
            validaExceptionSemRetornarExcecao(resposta);
        if (result.situacao == "A") {
            logCupom("   Autorizado o uso da NFCe", mmFita, idCupom, kCorLogSucesso, true);
            std::string impressao;
            ImprimirNFe_NFCeManagerEdoc(idCupom, result.chaveAcesso, impressao, "I", TipoEnvio);
        } else if (forma.codigo == 1) {
            logCupom("   " + result.descricaoRetorno, mmFita, idCupom, kCorLogErro, true);
        } else if (result.situacao == "R" || result.situacao == "ENVIADA" ||
                   result.situacao == "REGISTRADA") {
            logCupom("   " + result.descricaoRetorno, mmFita, idCupom, kCorLogSucesso, true);
            std::string impressao;
            ImprimirNFe_NFCeManagerEdoc(idCupom, result.chaveAcesso, impressao, "I", TipoEnvio);
        } else {
            logCupom("   " + result.descricaoRetorno, mmFita, idCupom, kCorLogErro, true);
        }
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        logCupom("   " + mensagem, mmFita, idCupom, kCorLogErro, true);
        result.descricaoRetorno = mensagem;
        exceptionStandBy =
            Contem(rtl::UpperCase(mensagem), rtl::UpperCase("EspdManNFCeStandByException"));
    }
    logCupom(" ", mmFita, idCupom);
    logCupom("Término do Envio da NFCe a SEFAZ", mmFita, idCupom);
    logCupom(kTraco, mmFita, idCupom);
}

// ---- consult by key and its reader ---------------------------------------------

void TF_eDoc_Nativo::consultarDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio,
                                               TRetornoManager& result, double id) {
    const bool nfce = TipoEnvio == TTipoEnvioNFCe::teNFCE;
    const std::string retorno = IdHTTP1->get(cupom::Caminho(TipoEnvio), "consulta",
                                             {{"limite", "1"},
                                              {"Campos", kCampos},
                                              {"Visao", nfce ? "TspdNFCe" : "TspdNFe"},
                                              {"Filtro", "chave=" + chave}});
    lerRetornoConsulta(retorno, result, id);
    if (result.descricaoRetorno == "100" || result.codigoRetorno == "100" ||
        result.codigoRetorno == "150") {
        if (!nfce)
            result.descricaoRetorno = "Autorizado o uso da NFe";
        else if (result.codigoRetorno == "150")
            result.descricaoRetorno = "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
        else
            result.descricaoRetorno = "Autorizado o uso da NFCe";
    }
}

void TF_eDoc_Nativo::lerRetornoConsulta(const std::string& retorno, TRetornoManager& result,
                                        double id) {
    // A server exception is not a document: its text is the reason.
    if (validaExceptionSemRetornarExcecao(retorno)) {
        result = TRetornoManager{};
        result.id_documento = id;
        result.descricaoRetorno = rtl::Trim(retorno);
        result.retorno_completo = retorno;
        return;
    }
    const auto linhas = TManagerEdoc::linhas(retorno);
    const std::string linha = linhas.empty() ? std::string() : linhas.front();
    const bool nenhum = rtl::UpperCase(linha).find("NENHUM") == 0;
    const auto f = IdHTTP1->campos(nenhum ? std::string() : linha, 13);
    result = TRetornoManager{};
    result.id_documento = id;
    result.retorno_completo = retorno;
    result.protocolo = f[0];
    result.chaveAcesso = f[1];
    result.digitoChaveAcesso = f[1].empty() ? std::string() : f[1].substr(f[1].size() - 1);
    result.codigoRetorno = f[2];
    result.descricaoRetorno = f[3];
    result.situacao = f[4];
    result.eMailEnviado = f[5];
    result.destinatariosEmail = f[6];
    result.dataCancelamento = f[7];
    result.dataAutorizacao = f[8];
    result.numero_documento = f[9];
    result.serie_documento = f[10];
    result.protocoloCancelamento = f[11];
    // The XML is the rest of the line, delimiters and all.
    std::string resto;
    for (std::size_t i = 12; i < f.size(); ++i)
        resto += (i > 12 ? delimitador : std::string()) + f[i];
    if (!rtl::Trim(resto).empty())
        result.xmlDestinatario = resto;

    const std::string s = rtl::UpperCase(result.situacao);
    if (s == "AUTORIZADA")
        result.situacao = "A";
    else if (s == "CANCELADA")
        result.situacao = "C";
    else if (s == "DENEGADA")
        result.situacao = "G";
    else if (s == "REJEITADA" || s == "INUTILIZADA")
        result.situacao = "D";
    const std::string motivo = rtl::UpperCase(result.descricaoRetorno);
    static const char* const pendentes[] = {"INDEVIDO",
                                            "EXISTE NFE JA AUTORIZADO",
                                            "LOTE EM PROCESSAMENTO",
                                            "DUPLICIDADE",
                                            "INVALIDCONTENTTYPE",
                                            "OPERATION TIMED OUT",
                                            "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                                            "NÃO CONSTA NA BASE DE DADOS DA SEFAZ",
                                            "ENVIADA",
                                            "ENVIADO"};
    for (const char* p : pendentes)
        if (Contem(motivo, rtl::UpperCase(p))) {
            result.situacao = "P";
            break;
        }
    if (Contem(motivo, "NULL") && result.situacao != "A" && result.situacao != "C" &&
        result.situacao != "G")
        result.situacao = "P";
    if (!result.situacao.empty())
        result.descricaoSituacao = descricaoSituacaoNFCe(result.situacao);
}

// ---- the coupon's situation --------------------------------------------------------

void TF_eDoc_Nativo::atualizarSituacaoCupom(const TRetornoManager& result, RichEdit* mmFita,
                                            TTipoEnvioNFCe TipoEnvio) {
    const std::string& s = result.situacao;
    const double id = result.id_documento;
    if (s == "A") {
        setarCupomAutorizado(result);
    } else if (s == "G") {
        setarCupomAutorizado(result);
        setarCupomDenegado(id);
    } else if (s == "P") {
        setarCupomProcessamento(id);
    } else if (s == "D") {
        DescartarNFCe(result.chaveAcesso, mmFita, TipoEnvio, id);
        setarCupomDigitacao(id);
    } else if (s == "R" || s == "ENVIADA" || s == "RECEBIDA" || s == "REGISTRADA" || s.empty()) {
        setarCupomDigitacao(id);
    }
}

void TF_eDoc_Nativo::setarCupomAutorizado(const TRetornoManager& result) {
    marcarCupomAutorizado(result);
}

void TF_eDoc_Nativo::setarCupomDenegado(double idCupom) {
    gravarSituacaoCupom(idCupom, "G");
}

void TF_eDoc_Nativo::setarCupomDigitacao(double idCupom) {
    gravarSituacaoCupom(idCupom, "D");
}

void TF_eDoc_Nativo::setarCupomProcessamento(double idCupom) {
    gravarSituacaoCupom(idCupom, "P");
}
