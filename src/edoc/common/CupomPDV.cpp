/*
 * Reads and writes the state of point-of-sale coupons around a document-server operation. A caller
 * fills a query with the parameter text, opens it for a company and terminal, and turns its
 * current row into the server account; after the reply, other functions store the situation,
 * authorisation or cancellation protocol. Those writes share one helper that binds the coupon id
 * and puts the operation's own text before a database error. They run on the point-of-sale
 * connection, whereas the log can go to either database, as its caller chooses. No state is kept
 * here between calls.
 */
#include "edoc/common/CupomPDV.h"

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;

namespace {

// The last line gets its line break too, so a log stored from this text can have another appended
// directly and the new part starts on its own line.
std::string TextoDoMemo(const ui::RichEdit& memo) {
    std::string texto;
    for (const ui::RichLine& l : memo.RichLines()) {
        texto += l.Text;
        texto += "\r\n";
    }
    return texto;
}

// The parameters are taken by value, so the coupon id is added to a copy and the caller's set
// stays as it was. The statement must name the coupon as :P_ID_CUPOM. A database failure is raised
// again with the caller's text in front, so callers pass a text that reads well before the
// database message.
void ExecutarNoCupom(const std::string& sql, double idCupom, db::Params params,
                     const std::string& erro) {
    params.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
    try {
        ConexaoPDV().ExecSQL(sql, params);
    } catch (const std::exception& e) {
        throw rtl::Exception(erro + e.what());
    }
}

// Gives the first column of the first row, or an empty text when there is no row, so the caller
// cannot tell a missing row from an empty value. The value is copied out before the statement is
// reset.
std::string LerUm(db::Database& base, const std::string& sql, const char* nome,
                  const std::string& valor) {
    db::Params p;
    p.CreateParam(nome).SetAsString(valor);
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    std::string lido = s.Step() ? s.Value(0).AsString() : std::string();
    s.Reset();
    return lido;
}

}  // namespace

// Any kind other than tcDBE falls to the system's database.
db::Database& conexaoCupom(TTipoConexao tipo) {
    return tipo == TTipoConexao::tcDBE ? ConexaoPDV() : framework::DataBase();
}

// The terminal condition stands in the join and not in the WHERE, so a company whose terminal is
// not found still returns its server parameters, with the terminal columns null. With terminal 0
// there is one row per terminal, and the ordering puts the lowest SEQUENCIAL_PDV first, which is
// the row a caller reads after opening. A contingency emission type that is null or 0 comes back
// as 9, and a missing reason as the fixed text.
void sqlParametrosPDV(db::Query& q) {
    q.SQL().Clear();
    for (const char* l :
         {"SELECT /*9038*/ P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,",
          "       P.EDOC_SENHA, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA,",
          "       P.EDOC_DELIMITADOR, P.VERSAO_XML_NFCE, P.VERSAO_XML,",
          "       VELTA.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, T.NFCE_IMPRESSORA,",
          "       T.FORMA_IMPRESSAO, V.SERIE_NOTA, V.SERIE_NFE, T.CONTINGENCIA_FORMA,",
          "       CASE WHEN NVL(T.TIPO_EMISSAO_CONTINGENCIA, 0) = 0 THEN 9",
          "            ELSE T.TIPO_EMISSAO_CONTINGENCIA END TIPO_EMISSAO_CONTINGENCIA,",
          "       NVL(T.CONTINGENCIA_MOTIVO,",
          "           'Contingência OFFLINE configurada automaticamente pelo sistema')",
          "         CONTINGENCIA_MOTIVO", "  FROM VELTA_PDV.PARAMETROS P",
          "  JOIN VELTA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
          "  LEFT JOIN VELTA_PDV.PARAMETROS_VENDA V ON V.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
          "  LEFT JOIN VELTA_PDV.PDV T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
          "   AND (T.SEQUENCIAL_PDV = :SEQUENCIAL_PDV OR :SEQUENCIAL_PDV = 0)",
          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA", " ORDER BY T.SEQUENCIAL_PDV"})
        q.SQL().Add(l);
}

// The query must already hold the text of sqlParametrosPDV, since the two parameters set here come
// from it. Closing first makes Open run again with the new connection and values when the query
// was open for another terminal.
void abrirParametrosPDV(db::Query& q, int empresa, double sequencialPdv) {
    q.Close();
    q.SetDatabaseName(ConexaoPDV().DatabaseName());
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(empresa);
    q.ParamByName("SEQUENCIAL_PDV").SetAsFloat(sequencialPdv);
    q.Open();
}

// Takes the row the dataset stands on without moving or opening it. The column names are those
// sqlParametrosPDV selects, so renaming one there must be followed here.
TParametrosManager lerParametrosManager(db::Dataset& q) {
    TParametrosManager p;
    p.cnpj = q.FieldByName("CNPJ").AsString();
    p.host = q.FieldByName("EDOC_HOST").AsString();
    p.porta = q.FieldByName("EDOC_PORTA").AsString();
    p.grupo = q.FieldByName("EDOC_GRUPO").AsString();
    p.usuario = q.FieldByName("EDOC_USUARIO").AsString();
    p.senha = q.FieldByName("EDOC_SENHA").AsString();
    p.delimitador = q.FieldByName("EDOC_DELIMITADOR").AsString();
    return p;
}

// Works in two independent parts: the database write, decided by origin, text and coupon id, and
// then the line on the progress control. A console call with an ordinary text only reaches the
// screen; the same call with "Gravar" stores what the screen has gathered so far and adds no line.
void registrarLogCupom(TOrigemEnvio_Log origem, TTipoConexao conexao, const std::string& ocorrencia,
                       ui::RichEdit* fita, double idCupom) {
    const bool grava = origem == TOrigemEnvio_Log::oePDV ||
                       origem == TOrigemEnvio_Log::oeThreadEnvio || ocorrencia == "Gravar";
    if (grava && idCupom > 0) {
        try {
            db::Database& base = conexaoCupom(conexao);
            std::string texto = fita != nullptr ? TextoDoMemo(*fita) : std::string();
            db::Params p;
            p.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
            // Only the console's "Gravar" keeps the stored log and puts the control's lines after
            // it: stored line A and control line B give A, then B. From the other origins the
            // control's content replaces the column, so that control must still hold the whole
            // history of the operation.
            if (origem == TOrigemEnvio_Log::oeGerenciadoreDOC && ocorrencia == "Gravar") {
                db::Statement anterior = base.Prepare(
                    "SELECT LOG_OPERACAO_VENDA FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
                anterior.Bind(p);
                std::string gravado;
                if (anterior.Step())
                    gravado = std::string(anterior.AsText(0));
                anterior.Reset();
                texto = gravado + texto;
            }
            if (fita != nullptr) {
                // The log text joins the same parameter set after the earlier SELECT was bound, so
                // that SELECT saw the coupon id alone.
                p.CreateParam("P_DESCRICAO_LOG").SetAsString(texto);
                base.ExecSQL(
                    "UPDATE VELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG WHERE "
                    "ID_CUPOM = :P_ID_CUPOM",
                    p);
            } else {
                p.CreateParam("P_OCORRENCIA").SetAsString(ocorrencia);
                base.ExecSQL(
                    "UPDATE VELTA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :P_OCORRENCIA WHERE ID_CUPOM "
                    "= :P_ID_CUPOM",
                    p);
            }
        } catch (const std::exception& e) {
            // Raising here also skips the line for the control below, so a failed write leaves the
            // entry neither stored nor shown.
            throw rtl::Exception(
                std::string("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                e.what());
        }
    }
    // Stands outside the database condition, so an entry for coupon 0 or from the console still
    // appears on the control.
    if (fita != nullptr && ocorrencia != "Gravar")
        fita->AddLine("   " + ocorrencia);
}

// The mode starts as the caller's value and is replaced only by a known word. SVCAN, EPEC and
// SVCRS, which codigoModoStatus recognises, are not among them here and so leave `modo` unchanged.
TStatusNFCe lerStatusNFCe(const std::string& retorno, int modo) {
    const TStatusManager s = lerStatusManager(retorno, 3);
    TStatusNFCe result;
    result.Ambiente = s.Ambiente;
    result.Modo = modo;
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
    return result;
}

// The list "A; ;B;" adds A and B: the blank middle part is skipped, and the loop stops once the
// rest is blank. Without `limpar` the reasons are added after those already in the combo,
// duplicates included.
void carregarMotivosContingencia(const std::string& motivos, ui::ComboBox& combo, bool limpar) {
    if (limpar)
        combo.Items().Clear();
    std::string resto = motivos;
    while (!rtl::Trim(resto).empty()) {
        const auto p = resto.find(';');
        const std::string parte = rtl::Trim(resto.substr(0, p));
        if (!parte.empty())
            combo.Items().Add(parte);
        // The last part has no ";" after it, so the rest must be emptied explicitly: npos + 1
        // wraps round to 0, and substr would return the same text for ever.
        resto = p == std::string::npos ? std::string() : resto.substr(p + 1);
    }
    combo.SetItemIndex(-1);
}

// The letter is checked while choosing the error text, so an unknown one raises before anything is
// written. "A" is refused as well: marcarCupomAutorizado writes that situation together with its
// protocol and date.
void gravarSituacaoCupom(double idCupom, const std::string& situacao) {
    std::string erro;
    if (situacao == "P")
        erro = "Problemas ao setar a situação da NFCe para Em Processamento!\r";
    else if (situacao == "D")
        erro = "Problemas ao setar a situação da NFCe para Digitação\r";
    else if (situacao == "G")
        erro = "Problemas ao setar a situação da NFCe para Denegada!\r";
    else
        throw rtl::Exception("Situação de cupom inválida: " + situacao);
    db::Params p;
    p.CreateParam("P_SITUACAO").SetAsString(situacao);
    ExecutarNoCupom(
        "UPDATE VELTA_PDV.CUPOM SET SITUACAO = :P_SITUACAO WHERE ID_CUPOM = :P_ID_CUPOM", idCupom,
        p, erro);
}

// Situation, protocol, date and key change in one statement, so an authorised coupon is not left
// with only some of them. The key goes through NVL because Oracle treats an empty text as null,
// which keeps the stored key when the reply brings none.
void marcarCupomAutorizado(const TRetornoManager& retorno) {
    db::Params p;
    p.CreateParam("P_PROTOCOLO").SetAsString(retorno.protocolo);
    rtl::TDateTime data = rtl::Now();
    // The conversion happens before the update and outside ExecutarNoCupom, so an error in it
    // leaves the coupon untouched and arrives without the text given below.
    if (!rtl::Trim(retorno.dataAutorizacao).empty())
        data = rtl::StrToDateTime(rtl::Trim(retorno.dataAutorizacao));
    p.CreateParam("P_DATA").SetAsDateTime(data);
    p.CreateParam("P_CHAVE").SetAsString(retorno.chaveAcesso);
    ExecutarNoCupom(
        "UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = :P_PROTOCOLO, "
        "DATA_AUTORIZACAO = :P_DATA, CHAVE_ACESSO = NVL(:P_CHAVE, CHAVE_ACESSO) WHERE ID_CUPOM = "
        ":P_ID_CUPOM",
        retorno.id_documento, p, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ");
}

// Writes the protocol alone; the coupon's SITUACAO is not changed by this call.
void gravarProtocoloCancelamentoCupom(const std::string& protocolo, double idCupom) {
    db::Params p;
    p.CreateParam("P_PROTOCOLO").SetAsString(protocolo);
    ExecutarNoCupom(
        "UPDATE VELTA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :P_PROTOCOLO WHERE ID_CUPOM = "
        ":P_ID_CUPOM",
        idCupom, p,
        "Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ");
}

// A failed look-up does not interrupt the caller, unlike the writes above: the exception ends in
// the warning and an empty description is returned. The dialog makes this unsuitable for code
// running without a user.
std::string descricaoSituacaoCupom(const std::string& situacao) {
    try {
        return LerUm(ConexaoPDV(),
                     "SELECT SUBSTR(VELTA_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) "
                     "DESCRICAO_SITUACAO FROM DUAL",
                     "SITUACAO", situacao);
    } catch (const std::exception& e) {
        ui::MessageDlg(
            std::string("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + e.what(),
            ui::MsgDlgType::mtWarning, ui::mbOK);
        return {};
    }
}

// A database error passes on to the caller, so the answer 0 means the coupon was not found or has
// no company, not that the query failed.
double empresaDoCupom(double idCupom) {
    db::Params p;
    p.CreateParam("CUPOM").SetAsFloat(idCupom);
    db::Statement s =
        ConexaoPDV().Prepare("SELECT CODIGO_EMPRESA FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM");
    s.Bind(p);
    const double empresa = s.Step() ? s.Value(0).AsFloat() : 0;
    s.Reset();
    return empresa;
}
