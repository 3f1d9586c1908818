// The send of a point-of-sale coupon (situation check, batch number, TX2,
// consult of the outcome) as NFC-e or as NF-e, the reader of a consult
// answer and the coupon's situation after it.

#include <cctype>
#include <memory>

#include "edoc/common/CupomPDV.h"
#include "edoc/common/OperacoesCupom.h"
#include "edoc/common/OperacoesCupom_Textos.h"
#include "edoc/common/TX2NFCe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Types.h"

using namespace velta;
using namespace velta::ui;
using cupom::Contem;
using cupom::kTraco;
using cupom::kVerde;
using cupom::kVermelho;

// ---- what the coupon operations share ----------------------------------------------

namespace cupom {

db::Database& Base() {
    return ConexaoPDV();
}

// The query is closed before its database and parameter change, then opened to read the coupon's
// present row. Its statement must have the parameter :P_ID_CUPOM, as both statements of
// sqlConsultasCupom do.
void Abrir(db::Query& query, double idCupom) {
    query.Close();
    query.SetDatabaseName(Base().DatabaseName());
    query.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    query.Open();
}

// `params` is taken by value, so adding the coupon id leaves the caller's set as it was. The
// statement must use :P_ID_CUPOM.
void Executar(const std::string& sql, double idCupom, db::Params params, const std::string& erro) {
    params.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
    try {
        Base().ExecSQL(sql, params);
    } catch (const std::exception& e) {
        // Without a prefix the original exception goes on with its own type; with one it becomes
        // an rtl::Exception that carries both texts.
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

// Reads the table and not the console's open query, so `enviar` sees the situation that the send
// has just written. A coupon that is not found gives an empty text.
std::string Coluna(const std::string& coluna, double idCupom) {
    // A column name can't be a bound parameter and is joined into the statement, so just letters,
    // digits and underscore pass. The cast matters because isalnum is undefined for negative char
    // values, such as the bytes of accented letters.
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

void sqlConsultasCupom(db::Query& cupom, db::Query& cancelamento) {
    cupom.SQL().SetText(R"(SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER,
       TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO
  FROM VELTA_PDV.CUPOM
 WHERE ID_CUPOM = :P_ID_CUPOM)");
    cancelamento.SQL().SetText(R"(SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO,
       NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM
  FROM VELTA_PDV.CUPOM
 WHERE ID_CUPOM = :P_ID_CUPOM)");
}

namespace {

// The order is a contract: lerRetornoConsulta takes the fields by position, from nprotenvio at 0
// to serie at 10 and nprotcanc at 11. xmldestinatario stays last because the XML may contain the
// delimiter itself and is put together from whatever follows position 11.
const char* const kCampos =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,"
    "serie,nprotcanc,xmldestinatario";

}  // namespace

void OperacoesCupom::log(const std::string& texto, RichEdit* fita, double idCupom, int cor,
                         bool negrito) {
    if (fita != nullptr) {
        // Colour and style are set before the line is registered, so that they apply to the text
        // about to be added. Without a control the line still goes to the console's log.
        fita->SelAttributes().TextColor = cor == 0 ? ui::clWindowText : static_cast<ui::Color>(cor);
        fita->SelAttributes().Style = negrito ? FontStyles(fsBold) : FontStyles(0);
    }
    c_.registrarLog(texto, fita, idCupom);
    if (fita != nullptr)
        fita->SelAttributes() = TextAttributes{};
}

// ---- the send ------------------------------------------------------------------

bool OperacoesCupom::enviar(RichEdit* fita, const TFormaEmissao& forma, TTipoEnvioNFCe tipo,
                            double idCupom) {
    cupom::Abrir(c_.cupom, idCupom);
    if (c_.cupom.IsEmpty())
        return false;
    // The emission kind chosen now replaces the stored one unless the coupon was already
    // transmitted; NVL counts a null ID_TRANSMITIDO as not transmitted.
    if (c_.cupom.FieldByName("TIPO_EMISSAO_NFCE").AsInteger() != forma.codigo) {
        db::Params p;
        p.CreateParam("P_TIPO").SetAsInteger(forma.codigo);
        cupom::Executar(
            "UPDATE VELTA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :P_TIPO WHERE ID_CUPOM = :P_ID_CUPOM "
            "AND NVL(ID_TRANSMITIDO, 0) = 0",
            idCupom, p);
    }
    atualizarDataEmissao(idCupom);
    // Tests the row read by `Abrir` above, so the situation is the one from before this send.
    if (!validarSituacao(c_.cupom, "E", forma))
        return false;
    TRetornoManager result;
    if (tipo == TTipoEnvioNFCe::TeNFE)
        enviarComoNFe(fita, forma, result, tipo, idCupom);
    else if (tipo == TTipoEnvioNFCe::teNFCE)
        enviarNFCe(fita, forma, result, tipo, idCupom);
    // The send methods catch their own exceptions and leave the message in descricaoRetorno; this
    // is where `enviar` learns of a failure whose text names an exception.
    if (Contem(result.descricaoRetorno, "Exception"))
        return false;
    // The stored situation decides, not `result`. "A" and "G" are final answers and count as done.
    // Any other one is a success just in contingency (codigo other than 1): a coupon still at "P"
    // gives false in normal emission and true in contingency.
    const std::string situacao = cupom::Coluna("SITUACAO", idCupom);
    if (situacao == "A" || situacao == "G")
        return true;
    return forma.codigo != 1;
}

// `operacao` "E" (send) wants a coupon in "D" and "R" (resolve) one in "P"; any other operation
// passes unchecked. The query must be open on the coupon.
bool OperacoesCupom::validarSituacao(db::Query& query, const std::string& operacao,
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
    // Leaving normal emission (codigo 1) needs a reason, and one made of blanks counts as none.
    if (operacao == "E" && forma.codigo != 1 && rtl::Trim(forma.MotivoContingencia).empty()) {
        MessageDlg("Atenção! Informe o motivo da Contingência para prosseguir! ",
                   MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

// Each kind has its own sequence. NEXTVAL uses the number up at once, so an attempt that fails
// later leaves a gap. Answers 0 if no row comes.
double OperacoesCupom::numeroLote(TTipoEnvioNFCe tipo) {
    db::Statement s = cupom::Base().Prepare(
        tipo == TTipoEnvioNFCe::teNFCE ? "SELECT VELTA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL"
                                       : "SELECT VELTA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL");
    s.Bind(db::Params());
    const double numero = s.Step() ? s.Value(0).AsFloat() : 0;
    s.Reset();
    return numero;
}

// Builds the batch text, stores it, posts it, then consults the key to learn the outcome, since
// the situation is taken from the consult and not from the answer to the post. Failures don't
// leave the method: they are logged and put into `result`. The coupon query should still be open
// from `enviar`, or the entry key counts as empty.
void OperacoesCupom::enviarNFCe(RichEdit* fita, const TFormaEmissao& forma, TRetornoManager& result,
                                TTipoEnvioNFCe tipo, double idCupom) {
    // The key as the coupon held it when the send began.
    const std::string chaveEntrada =
        c_.cupom.Active() ? c_.cupom.FieldByName("CHAVE_ACESSO").AsString() : std::string();
    try {
        if (c_.numeroAutomatico("NFCE") == "1")
            throw rtl::Exception(
                "Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r     "
                " automática ativa no ManagerEdoc.");
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = tipo;
        rtl::TStringList lote;
        // The two header lines come before the TX2 lines in the text posted to the server.
        lote.Add("Formato=tx2");
        lote.Add("NumLote=" + rtl::FloatToStr(numeroLote(TTipoEnvioNFCe::teNFCE)));
        log("", fita, idCupom);
        log(kTraco, fita, idCupom);
        log("Início do Envio da NFCe a SEFAZ", fita, idCupom);
        log(" ", fita, idCupom);
        // "P" is written before the TX2 is built and posted. If a later step fails before
        // aplicarSituacao, the coupon stays in processing, where validarSituacao refuses a new
        // send and accepts a resolve; a document that may have reached the server is thus not sent
        // twice.
        gravarSituacaoCupom(idCupom, "P");
        c_.gerarTX2(nfce, fita);
        for (int i = 0; i < nfce.NFCe->Count(); ++i)
            lote.Add((*nfce.NFCe)[i]);
        // Position 35 of an access key (index 34) is the emission type, and 9 is the offline
        // contingency of NFC-e. A coupon keyed offline and now sent in another form carries the
        // extra line. A shorter or empty key counts as '0' and adds nothing.
        const char digito = chaveEntrada.size() >= 35 ? chaveEntrada[34] : '0';
        if (digito == '9' && forma.codigo != 9)
            lote.Add("ignorarmodo=true");
        // Every attempt keeps the text it sent.
        TNFCe gravado = nfce;
        // The copy shares the list of `nfce` through its pointer, so it gets a list of its own
        // before the text is set; otherwise the full batch would overwrite the TX2 lines of `nfce`
        // too.
        gravado.NFCe = std::make_shared<rtl::TStringList>();
        gravado.NFCe->SetText(lote.Text());
        gravarTX2Cupom(gravado);

        log("   Enviando arquivo...", fita, idCupom);
        log("   Aguardando retorno da SEFAZ...", fita, idCupom);
        const std::string resposta = c_.servidor.post("nfce", "envia", {{"arquivo", lote.Text()}});
        const std::string consulta = c_.servidor.get("nfce", "consulta",
                                                     {{"Campos", kCampos},
                                                      {"Visao", "TspdNFCe"},
                                                      {"Filtro", "chave=" + nfce.chave_acesso},
                                                      {"Ordem", "handle desc"}});
        // A consult the server could not answer tells nothing: the coupon
        // stays in processing.
        c_.servidor.validaException(consulta);
        std::string chave = nfce.chave_acesso;
        // The newest row comes first (handle desc). Its second field is the key the server holds,
        // and it wins over the generated one when filled.
        const auto linhas = TManagerEdoc::linhas(consulta);
        if (const auto campos =
                c_.servidor.campos(linhas.empty() ? std::string() : linhas.front(), 2);
            !campos[1].empty())
            chave = campos[1];
        log("   Processando retorno da SEFAZ...", fita, idCupom);
        interpretarRetorno(chave, consulta, result, forma.descricao, tipo, idCupom);
        // Comes before aplicarSituacao, so a failure to store the answer leaves the coupon in "P"
        // and not in a final situation without its XML.
        gravarXMLRetorno(result.xmlDestinatario, consulta, idCupom);
        // The situation is stored before the answer to the post is checked: an exception raised by
        // that check changes the message shown, not the outcome already recorded.
        aplicarSituacao(result, fita, tipo);
        if (result.situacao != "A")
            c_.servidor.validaException(resposta);
        else
            c_.servidor.validaExceptionSemRetornarExcecao(resposta);
        // An authorised coupon is printed at once. In normal emission anything else is shown in
        // red and not printed. In contingency "R", "ENVIADA" and "REGISTRADA" are expected
        // outcomes, so they are shown in green and printed as well.
        if (result.situacao == "A") {
            log("   Autorizado o uso da NFCe", fita, idCupom, kVerde, true);
            std::string impressao;
            imprimir(result.chaveAcesso, impressao, "I", tipo);
        } else if (forma.codigo == 1) {
            log("   " + result.descricaoRetorno, fita, idCupom, kVermelho, true);
        } else if (result.situacao == "R" || result.situacao == "ENVIADA" ||
                   result.situacao == "REGISTRADA") {
            log("   " + result.descricaoRetorno, fita, idCupom, kVerde, true);
            std::string impressao;
            imprimir(result.chaveAcesso, impressao, "I", tipo);
        } else {
            log("   " + result.descricaoRetorno, fita, idCupom, kVermelho, true);
        }
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        log("   " + mensagem, fita, idCupom, kVermelho, true);
        result.descricaoRetorno = mensagem;
        // The flag belongs to the console and is held by reference. Each failure sets it to true
        // or false; a send without one leaves it as it was.
        c_.exceptionStandBy =
            Contem(rtl::UpperCase(mensagem), rtl::UpperCase("EspdManNFCeStandByException"));
    }
    // Stands outside the try block, so the log block is closed after a failure too.
    log(" ", fita, idCupom);
    log("Término do Envio da NFCe a SEFAZ", fita, idCupom);
    log(kTraco, fita, idCupom);
}

// The same course as enviarNFCe, with the NF-e sequence, path and view. It looks up the generated
// key as it is and leaves exceptionStandBy alone.
void OperacoesCupom::enviarComoNFe(RichEdit* fita, const TFormaEmissao& forma,
                                   TRetornoManager& result, TTipoEnvioNFCe tipo, double idCupom) {
    // A console may leave this step empty, and calling an empty std::function would throw.
    if (c_.limparProgresso)
        c_.limparProgresso();
    try {
        if (c_.numeroAutomatico("NFE") == "1")
            throw rtl::Exception(
                "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
                "automática ativa no ManagerEdoc.");
        rtl::TStringList lote;
        lote.Add("Formato=tx2");
        lote.Add("NumLote=" + rtl::FloatToStr(numeroLote(TTipoEnvioNFCe::TeNFE)));
        log(kTraco, fita, idCupom);
        log("Início do Envio da NFe a SEFAZ", fita, idCupom);
        log(" ", fita, idCupom);
        gravarSituacaoCupom(idCupom, "P");
        TNFCe nfce;
        nfce.id_NFCe = idCupom;
        nfce.TipoEnvio = tipo;
        c_.gerarTX2(nfce, fita);
        for (int i = 0; i < nfce.NFCe->Count(); ++i)
            lote.Add((*nfce.NFCe)[i]);
        // The full batch replaces the TX2 lines in place; the later steps need just the key from
        // `nfce`, so no separate copy is made.
        nfce.NFCe->SetText(lote.Text());
        gravarTX2Cupom(nfce);
        log("   Enviando arquivo...", fita, idCupom);
        log("   Aguardando retorno da SEFAZ...", fita, idCupom);
        const std::string resposta = c_.servidor.post("nfe", "envia", {{"arquivo", lote.Text()}});
        // The same fields as every coupon consult, code included: the
        // answer's reader takes them by position.
        const std::string consulta = c_.servidor.get("nfe", "consulta",
                                                     {{"Campos", kCampos},
                                                      {"Visao", "TspdNFe"},
                                                      {"Filtro", "chave=" + nfce.chave_acesso},
                                                      {"Ordem", "handle desc"}});
        // A consult that failed must not reach the reader: it would come out with an empty
        // situation, which aplicarSituacao stores as "D", open to a second send.
        c_.servidor.validaException(consulta);
        log("   Processando retorno da SEFAZ...", fita, idCupom);
        interpretarRetorno(nfce.chave_acesso, consulta, result, forma.descricao, tipo, idCupom);
        gravarXMLRetorno(result.xmlDestinatario, consulta, idCupom);
        aplicarSituacao(result, fita, tipo);
        if (result.situacao != "A")
            c_.servidor.validaException(result.descricaoRetorno + resposta);
        else
            c_.servidor.validaExceptionSemRetornarExcecao(result.descricaoRetorno);
        if (rtl::Trim(result.eMailEnviado) == "Sim")
            log("   E-mail enviado para: " + result.destinatariosEmail, fita, idCupom);
        std::string impressao;
        if (result.situacao == "A") {
            log("   Autorizado o uso da NFe", fita, idCupom, kVerde, true);
            imprimir(result.chaveAcesso, impressao, "I", tipo);
        } else if (forma.codigo != 1 && (result.situacao == "R" || result.situacao == "ENVIADA" ||
                                         result.situacao == "REGISTRADA")) {
            log("   " + result.descricaoRetorno, fita, idCupom, kVerde, true);
            imprimir(result.chaveAcesso, impressao, "I", tipo);
        } else {
            log("   " + result.descricaoRetorno, fita, idCupom, kVermelho, true);
        }
    } catch (const std::exception& e) {
        log(std::string("   ") + e.what(), fita, idCupom, kVermelho, true);
        result.descricaoRetorno = e.what();
    }
    log(" ", fita, idCupom);
    log("Término do Envio da NFe a SEFAZ", fita, idCupom);
    log(kTraco, fita, idCupom);
}

// Moves the issue date to now just within the same month and before authorisation: a coupon issued
// on 3 March and sent on 20 March gets the new date, one sent in April keeps the old one. The
// access key carries year and month of issue, so a change of month would no longer agree with a
// key already made.
void OperacoesCupom::atualizarDataEmissao(double idCupom) {
    db::Params p;
    p.CreateParam("P_AGORA").SetAsDateTime(rtl::Now());
    cupom::Executar(
        "UPDATE VELTA_PDV.CUPOM SET DATA_EMISSAO = :P_AGORA WHERE ID_CUPOM = :P_ID_CUPOM AND "
        "TO_CHAR(DATA_EMISSAO, 'MMYYYY') = TO_CHAR(:P_AGORA, 'MMYYYY') AND DATA_AUTORIZACAO IS "
        "NULL",
        idCupom, p);
}

void OperacoesCupom::gravarXMLRetorno(const std::string& xml, const std::string& retorno,
                                      double idCupom) {
    // Kept in UTF-8 as received: no character is lost.
    db::Params p;
    p.CreateParam("P_XML").SetAsString(removerCDATA(xml));
    p.CreateParam("P_RETORNO").SetAsString(retorno);
    cupom::Executar(
        "UPDATE VELTA_PDV.CUPOM SET XML_SEFAZ = :P_XML, RETORNO_SEFAZ = :P_RETORNO WHERE "
        "ID_CUPOM = :P_ID_CUPOM",
        idCupom, p, "Ocorreu o seguinte erro ao gravar o XML de retorno: ");
}

// ---- consult by key and its reader ---------------------------------------------

void OperacoesCupom::consultarDocumento(const std::string& chave, TTipoEnvioNFCe tipo,
                                        TRetornoManager& result, double id) {
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const std::string retorno = c_.servidor.get(cupom::Caminho(tipo), "consulta",
                                                {{"limite", "1"},
                                                 {"Campos", kCampos},
                                                 {"Visao", nfce ? "TspdNFCe" : "TspdNFe"},
                                                 {"Filtro", "chave=" + chave}});
    lerRetornoConsulta(retorno, result, id);
    // The reason text is replaced by a fixed one for 100 (authorised) and 150 (authorised after
    // the deadline). An NFC-e with 150 gets the longer text, while an NF-e gets the same text for
    // both.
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

// Turns one consult row into `result`, replacing all it held, then maps the server's situation
// words to the coupon's letters and lets the reason text overrule them.
void OperacoesCupom::lerRetornoConsulta(const std::string& retorno, TRetornoManager& result,
                                        double id) {
    // A server exception is not a document: its text is the reason.
    if (c_.servidor.validaExceptionSemRetornarExcecao(retorno)) {
        result = TRetornoManager{};
        result.id_documento = id;
        result.descricaoRetorno = rtl::Trim(retorno);
        result.retorno_completo = retorno;
        return;
    }
    const auto linhas = TManagerEdoc::linhas(retorno);
    const std::string linha = linhas.empty() ? std::string() : linhas.front();
    // A line that begins with NENHUM means no document was found and is read as an empty row. The
    // indexes below rely on `campos` giving at least 13 entries even then.
    const bool nenhum = rtl::UpperCase(linha).find("NENHUM") == 0;
    const auto f = c_.servidor.campos(nenhum ? std::string() : linha, 13);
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
    // With 15 pieces, 12, 13 and 14 are joined again with the delimiter between them, which
    // restores the XML as it was before the split.
    for (std::size_t i = 12; i < f.size(); ++i)
        resto += (i > 12 ? c_.servidor.delimitador() : std::string()) + f[i];
    if (!rtl::Trim(resto).empty())
        result.xmlDestinatario = resto;

    // Just the words tested here become letters. Others, such as ENVIADA or REGISTRADA, stay as
    // the server wrote them, and aplicarSituacao compares them in capitals.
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
    // These reasons mean that the outcome is not settled, so they overrule even a letter just
    // mapped. REJEITADA with a reason containing "Duplicidade" first becomes "D" and then "P",
    // which keeps aplicarSituacao from discarding a document that SEFAZ may already hold.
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
    // A NULL in the reason also means pending, but it does not undo an authorised, cancelled or
    // denied document.
    if (Contem(motivo, "NULL") && result.situacao != "A" && result.situacao != "C" &&
        result.situacao != "G")
        result.situacao = "P";
    if (!result.situacao.empty())
        result.descricaoSituacao = descricaoSituacaoCupom(result.situacao);
}

// Reads the consult answer and then adjusts it to the emission form. The raw text decides whether
// the contingency was accepted, and the parsed row gives the rest.
void OperacoesCupom::interpretarRetorno(const std::string& chave, const std::string& retorno,
                                        TRetornoManager& result, const std::string& forma,
                                        TTipoEnvioNFCe tipo, double idCupom) {
    TRetornoManager lido;
    try {
        const std::string r = rtl::UpperCase(retorno);
        bool contingencia = false;
        // FS-DA, DPEC and OFFLINE need their marks in the answer. FSDA and Contingencia Offline
        // count as contingency whatever the server said.
        if (forma == "FS-DA")
            contingencia = Contem(r, "REGISTRADA") && Contem(r, "999");
        else if (forma == "DPEC")
            contingencia = Contem(r, "DPEC") && Contem(r, "124") && Contem(r, "RECEBIDO");
        else if (forma == "OFFLINE")
            contingencia = Contem(r, "REGISTRADA");
        else if (forma == "FSDA" || forma == "Contingencia Offline")
            contingencia = true;
        lerRetornoConsulta(retorno, lido, idCupom);
        // Later steps print or discard by this key, so an answer without one falls back on the key
        // that was sent.
        if (lido.chaveAcesso.empty())
            lido.chaveAcesso = chave;
        lido.descricaoFormaEmissao = forma;
        if (contingencia) {
            if (forma == "FS-DA") {
                lido.codigoRetorno = "999";
            } else if (forma == "DPEC") {
                lido.codigoRetorno = "124";
            } else if (forma == "OFFLINE") {
                // "R" replaces whatever the reader found. For an OFFLINE answer with REGISTRADA,
                // aplicarSituacao then stores "D" while enviarNFCe, seeing "R", prints the coupon.
                lido.situacao = "R";
                lido.descricaoSituacao = "Em Digitação";
            } else if (lido.situacao != "REGISTRADA") {
                lido.situacao = "P";
                lido.descricaoSituacao = "Processamento";
            }
            lido.descricaoRetorno =
                (tipo == TTipoEnvioNFCe::TeNFE ? "NFe emitida em Contingência "
                                               : "NFCe emitida em Contingência ") +
                forma;
        }
        result = lido;
    } catch (const std::exception& e) {
        // What was read so far still reaches the caller before the error is raised again with its
        // prefix.
        result = lido;
        throw rtl::Exception(
            std::string(
                "Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
            e.what());
    }
}

// Writes the situation to the coupon named by id_documento, which the reader fills in. A situation
// without a branch here, such as "C", writes nothing.
void OperacoesCupom::aplicarSituacao(const TRetornoManager& result, RichEdit* fita,
                                     TTipoEnvioNFCe tipo) {
    const std::string& s = result.situacao;
    const double id = result.id_documento;
    if (s == "A") {
        marcarCupomAutorizado(result);
    } else if (s == "G") {
        // The authorisation data is recorded first and "G" is written after it, so that "G" is the
        // situation that stays.
        marcarCupomAutorizado(result);
        gravarSituacaoCupom(id, "G");
    } else if (s == "P") {
        gravarSituacaoCupom(id, "P");
    } else if (s == "D") {
        // The document is discarded before the coupon goes back to typing; if the discard throws,
        // "D" is not written.
        descartar(result.chaveAcesso, fita, tipo, id);
        gravarSituacaoCupom(id, "D");
    } else if (s == "R" || s == "ENVIADA" || s == "RECEBIDA" || s == "REGISTRADA" || s.empty()) {
        // An empty situation, as when no document was found, also returns the coupon to typing,
        // but without a discard.
        gravarSituacaoCupom(id, "D");
    }
}
