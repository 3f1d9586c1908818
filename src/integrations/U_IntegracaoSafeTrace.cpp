// The traceability sender: the company's parameters, each qualifying
// order's record built, stored and sent through the plug-in, the load's
// situation, and the failure notification. What is stored and the
// situation go through a connection of the sender's own, so they are
// committed apart from the caller's work.

#include "integrations/U_IntegracaoSafeTrace.h"

#include <memory>
#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "integrations/U_IntegracaoMonitoramento.h"
#include "integrations/safetrace/DadosSafeTrace.h"
#include "integrations/safetrace/PluginSafeTrace.h"
#include "integrations/safetrace/RegistroSafeTrace.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
namespace st = velta::integrations::safetrace;

namespace {

// Sends the orders of a load one after another to a traceability service and keeps the load's
// situation in step. For each order the record is built, optionally stored, read back from the
// table and handed to the plug-in, whose answer is searched for a failure word. The first failure
// ends the run: RegistraFalha marks the load "P" and queues an e-mail, then the error goes on to
// the caller. Database writes use a short-lived ConexaoSafeTrace, opened anew for each order and
// again for the failure, so earlier orders stay stored and sent.
struct ParametrosSafeTrace {
    std::string url;
    std::string usuario;
    std::string senha;
    std::string destinatario;
    rtl::Variant autoTexto;
};

// The company's parameters when it integrates; none when it does not.
// A missing address, user, password or recipient raises its message.
std::optional<ParametrosSafeTrace> Parametros(double empresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG#9038*/ INTEGRA_SAFE_TRACE, HOST_SAFE_TRACE, URL_SAFE_TRACE, "
        "USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE "
        "FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    // Null is tested before the number is read. A company that does not integrate leaves here,
    // before the checks below, so its blank parameters raise nothing.
    if (!linha || linha->Field("INTEGRA_SAFE_TRACE").IsNullOrEmpty() ||
        linha->Field("INTEGRA_SAFE_TRACE").AsFloat() != 1)
        return std::nullopt;
    ParametrosSafeTrace r;
    r.url = rtl::VarToStr(linha->Field("URL_SAFE_TRACE"));
    r.usuario = rtl::Trim(rtl::VarToStr(linha->Field("USUARIO_SAFE_TRACE")));
    r.senha = rtl::Trim(rtl::VarToStr(linha->Field("SENHA_SAFE_TRACE")));
    r.destinatario = rtl::VarToStr(linha->Field("DESTINATARIO_SAFE_TRACE"));
    r.autoTexto = linha->Field("ID_AUTO_TEXTO_SAFE_TRACE");
    // The first gap raises. This happens before the sender's try block, so a configuration error
    // neither changes the load's situation nor queues an e-mail. Address and recipient are trimmed
    // just for the test and used as stored, while user and password are kept trimmed.
    if (rtl::Trim(r.url).empty())
        throw rtl::Exception("URL do webservice não está parametrizado!");
    if (r.usuario.empty())
        throw rtl::Exception("O Usuário do webservice não está parametrizado!");
    if (r.senha.empty())
        throw rtl::Exception("A Senha do webservice não está parametrizado!");
    if (rtl::Trim(r.destinatario).empty())
        throw rtl::Exception(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
            "parametrizado!");
    return r;
}

// The sender's own connection ("SafeTrace"): the shared connection's
// database, user and after-connect steps (role, national settings,
// company), open while the object lives.
class ConexaoSafeTrace {
public:
    ConexaoSafeTrace() {
        // A missing shared connection gives an empty server name, so it ends in the same message
        // as an in-memory database.
        db::Database* compartilhada = db::Database::FindDatabase("Data_Base");
        // A database in memory cannot be shared by a second connection.
        const std::string servidor = compartilhada == nullptr
                                         ? std::string()
                                         : rtl::Trim(compartilhada->Params().Values("SERVER NAME"));
        if (servidor.empty() || servidor == ":memory:")
            throw rtl::Exception("Não foi possível conectar ao banco de dados.");
        base_ = std::make_unique<db::Database>("SafeTrace");
        // The order counts: copying the parameters replaces the whole set, so the two blob
        // settings must come after it, and AfterConnect must be in place before Open for its steps
        // to run on this connection. If Open raises, the destructor of this class does not run,
        // but the unique_ptr still frees the database object.
        base_->Params() = compartilhada->Params();
        base_->Params().SetValue("BLOB SIZE", "32768");
        base_->Params().SetValue("BLOBS TO CACHE", "32768");
        base_->AfterConnect = compartilhada->AfterConnect;
        base_->Open();
    }
    ~ConexaoSafeTrace() {
        // This destructor also runs while a failed send unwinds; an exception leaving it then
        // would end the program and hide the real error.
        try {
            base_->Close();
        } catch (...) {
            // closing never fails a send
        }
    }
    ConexaoSafeTrace(const ConexaoSafeTrace&) = delete;
    ConexaoSafeTrace& operator=(const ConexaoSafeTrace&) = delete;
    db::Database& Base() { return *base_; }

private:
    std::unique_ptr<db::Database> base_;
};

db::Params DoRomaneio(double romaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    return p;
}

bool Existe(db::Database& base, const std::string& sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    // One step is enough, since the first row proves existence. The statement is reset before the
    // caller goes on to write to the same table.
    const bool existe = s.Step();
    s.Reset();
    return existe;
}

// The load's text (its row) and each order's text (its row), replaced or
// inserted "E", in one transaction of the sender's connection.
void GravaXMLSafeTrace(db::Database& base, double romaneio, double pedido,
                       const std::string& xmlRomaneio, const std::string& xmlPedido) {
    try {
        // Both texts are committed together or not at all. Starting the transaction inside the try
        // gives a failed start the same message, and the InTransaction test then skips a rollback
        // that has nothing to undo.
        base.StartTransaction();
        db::Params r = DoRomaneio(romaneio);
        r.CreateParam("XML_REMESSA").SetAsMemo(xmlRomaneio);
        // The same parameter set serves the check and the write, although the check names just the
        // key. The UPDATE leaves SITUACAO alone, so a load already marked "P" stays so until a
        // send succeeds.
        if (Existe(base,
                   "SELECT 1 FROM VELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = "
                   ":SEQUENCIAL_ROMANEIO",
                   r))
            base.ExecSQL(
                "UPDATE /*PRG#9038*/ VELTA_VEN.SAFETRACE SET XML_REMESSA = :XML_REMESSA, "
                "DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER WHERE "
                "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                r);
        else
            base.ExecSQL(
                "INSERT /*PRG#9038*/ INTO VELTA_VEN.SAFETRACE (ID_SAFETRACE, "
                "SEQUENCIAL_ROMANEIO, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, "
                "SITUACAO, ENVIADO_MANUAL) VALUES (VELTA_VEN.SQ_SAFETRACE.NEXTVAL, "
                ":SEQUENCIAL_ROMANEIO, :XML_REMESSA, SYSDATE, USER, 'E', 0)",
                r);
        db::Params p;
        p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        p.CreateParam("XML_REMESSA").SetAsMemo(xmlPedido);
        if (Existe(base,
                   "SELECT 1 FROM VELTA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                   ":SEQUENCIAL_PEDIDO",
                   p))
            base.ExecSQL(
                "UPDATE /*PRG#9038*/ VELTA_VEN.SAFETRACE_PEDIDO SET XML_REMESSA = "
                ":XML_REMESSA, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER WHERE "
                "SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                p);
        else
            base.ExecSQL(
                "INSERT /*PRG#9038*/ INTO VELTA_VEN.SAFETRACE_PEDIDO "
                "(ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA, DATA_GERACAO, "
                "USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL) VALUES "
                "(VELTA_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, "
                ":XML_REMESSA, SYSDATE, USER, 'E', 0)",
                p);
        base.Commit();
    } catch (const std::exception& e) {
        if (base.InTransaction())
            base.Rollback();
        throw rtl::Exception(std::string("Erro na gravação do XML de Integração Safe Trace ") +
                             e.what());
    }
}

// The order's stored text, when its own client is active, each handed to
// the plug-in; the answers joined with ", ".
std::string EnviaXMLSafeTrace(db::Database& base, const ParametrosSafeTrace& par, double romaneio,
                              double pedido) {
    db::Params p = DoRomaneio(romaneio);
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    // The text comes from the table, not from the record just built. When the caller asked for no
    // generation, this sends what an earlier run stored. No matching row, for instance because the
    // client is not active, gives an empty answer, which the caller does not treat as a failure.
    db::Statement s = base.Prepare(
        "SELECT /*PRG#9038*/ SP.XML_REMESSA FROM VELTA_VEN.SAFETRACE_PEDIDO SP "
        "JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = SP.SEQUENCIAL_PEDIDO "
        "JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND SP.SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO AND C.ATIVO_SAFE_TRACE = 1 AND SP.XML_REMESSA IS NOT NULL");
    s.Bind(p);
    std::vector<std::string> textos;
    // The texts are gathered and the statement reset before the first plug-in call, so no query
    // stays open during calls that may take long.
    while (s.Step())
        textos.emplace_back(s.AsText(0));
    s.Reset();
    std::string respostas;
    for (const std::string& xml : textos) {
        if (!respostas.empty())
            respostas += ", ";
        respostas += st::ChamaEnvioXML(par.url, xml, par.usuario, par.senha);
    }
    return respostas;
}

void AtualizaSituacaoSafeTrace(db::Database& base, double romaneio, const std::string& situacao) {
    db::Params p = DoRomaneio(romaneio);
    // Only "E" stamps the sending date and user; any other value writes "P" and leaves the stamp
    // of an earlier send. The UPDATE adds no row, so a load never stored in SAFETRACE gets no
    // situation.
    if (situacao == "E")
        base.ExecSQL(
            "UPDATE /*PRG#9038*/ VELTA_VEN.SAFETRACE SET DATA_ENVIO = SYSDATE, "
            "USUARIO_ENVIO = USER, SITUACAO = 'E' WHERE SEQUENCIAL_ROMANEIO = "
            ":SEQUENCIAL_ROMANEIO",
            p);
    else
        base.ExecSQL(
            "UPDATE /*PRG#9038*/ VELTA_VEN.SAFETRACE SET SITUACAO = 'P' WHERE "
            "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            p);
}

std::string SubstituiRomaneio(std::string texto, const std::string& romaneio) {
    const std::string marca = "<SEQUENCIAL_ROMANEIO>";
    std::string::size_type de = 0;
    for (;;) {
        // The search runs on an upper-case copy, so the marker is found in any case, while the
        // replacement is made in the original text. For "Carga <sequencial_romaneio>." and load
        // 4512, the 21 characters at position 6 become "4512" and the search resumes at 10, past
        // the inserted number.
        const std::string maiusculo = rtl::UpperCase(texto);
        const auto pos = maiusculo.find(marca, de);
        if (pos == std::string::npos)
            return texto;
        texto.replace(pos, marca.size(), romaneio);
        de = pos + romaneio.size();
    }
}

// The failure e-mail queued (VELTA.NOTIFICACAO) with the last answer.
void NotificaFalhaSafeTrace(db::Database& base, const ParametrosSafeTrace& par,
                            const std::string& resposta, double empresa, double romaneio) {
    db::Params t;
    // An empty setting is bound as null, and a comparison with null matches no row, so subject and
    // message fall back to the fixed texts below while process and sender stay null.
    t.CreateParam("ID_AUTO_TEXTO")
        .SetValue(par.autoTexto.IsNullOrEmpty() ? rtl::Variant::Null() : par.autoTexto);
    rtl::Variant processo = rtl::Variant::Null(), remetente = rtl::Variant::Null();
    std::string assunto, mensagem;
    {
        db::Statement s = base.Prepare(
            "SELECT /*PRG#9038*/ PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, AT.ASSUNTO, "
            "AT.MENSAGEM FROM VELTA.PROCESSO_NOTIFICACAO PN JOIN VELTA.AUTO_TEXTO AT ON "
            "AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO WHERE AT.ID_AUTO_TEXTO = "
            ":ID_AUTO_TEXTO");
        s.Bind(t);
        if (s.Step()) {
            remetente = s.Value(0);
            processo = s.Value(1);
            assunto = rtl::VarToStr(s.Value(2));
            mensagem = rtl::VarToStr(s.Value(3));
        }
        s.Reset();
    }
    rtl::Variant chave = rtl::Variant::Null();
    {
        db::Statement s = base.Prepare(
            "SELECT /*PRG#9038*/ ID_SAFETRACE FROM VELTA_VEN.SAFETRACE "
            "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
        s.Bind(DoRomaneio(romaneio));
        if (s.Step())
            chave = s.Value(0);
        s.Reset();
    }
    if (mensagem.empty())
        mensagem =
            "Falha ao enviar o XML de Integração Safe Trace para o romanenio "
            "<SEQUENCIAL_ROMANEIO>.";
    // The answer is appended before the substitution, so a marker inside it is replaced too. The
    // fixed message above relies on this step for its number.
    mensagem = SubstituiRomaneio(mensagem + resposta, rtl::FloatToStr(romaneio));
    if (assunto.empty())
        assunto = "Falha envio/estrutura Integração Safe Trace";
    db::Params n;
    n.CreateParam("ID_PROCESSO_NOTIFICACAO").SetValue(processo);
    n.CreateParam("REMETENTE").SetValue(remetente);
    n.CreateParam("DESTINATARIO").SetAsString(par.destinatario);
    n.CreateParam("ASSUNTO").SetAsString(assunto);
    n.CreateParam("MENSAGEM").SetAsMemo(mensagem);
    n.CreateParam("CHAVE").SetValue(chave);
    n.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    // The block commits by itself, and with it anything still pending on the connection it runs
    // on. That is a reason to run it on the sender's own connection and not on the caller's.
    base.ExecSQL(
        "BEGIN INSERT /*PRG#9038*/ INTO VELTA.NOTIFICACAO (ID_NOTIFICACAO, "
        "ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, "
        "ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES "
        "(VELTA.SQ_NOTIFICACAO.NEXTVAL, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), "
        "'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'VELTA_VEN.SAFETRACE', :CHAVE, "
        ":CODIGO_EMPRESA); COMMIT; END;",
        n);
}

void RegistraFalha(const ParametrosSafeTrace& par, const std::string& resposta, double empresa,
                   double romaneio) {
    try {
        // A new connection is needed: the one used for the send was closed when the exception left
        // the loop.
        ConexaoSafeTrace conexao;
        AtualizaSituacaoSafeTrace(conexao.Base(), romaneio, "P");
        // The situation is written first and the notification has a handler of its own, so a
        // failed e-mail does not prevent the "P". Both handlers show the error and swallow it,
        // which lets the caller go on to raise the original failure.
        try {
            NotificaFalhaSafeTrace(conexao.Base(), par, resposta, empresa, romaneio);
        } catch (const std::exception& e) {
            ui::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(),
                           ui::MsgDlgType::mtError, ui::mbOK);
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(),
                       ui::MsgDlgType::mtError, ui::mbOK);
    }
}

}  // namespace

void EnviaRomaneioSafeTrace(std::string& Texto, bool Gera, double Romaneio, double Empresa) {
    Texto.clear();
    const std::optional<ParametrosSafeTrace> par = Parametros(Empresa);
    if (!par)
        return;
    // Declared outside the try so that the handler can pass the last answer to the notification.
    std::string resposta;
    try {
        // A load without qualifying orders skips the loop and ends quietly, with nothing stored
        // and no situation changed.
        for (const st::PedidoSafeTrace& pedido : st::PedidosSafeTrace(Romaneio)) {
            st::Elemento registro;
            try {
                registro = st::MontaDadosSafeTrace(pedido);
            } catch (const std::exception& e) {
                // The prefixes add up: a record that cannot be built reaches the caller as "Falha
                // no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: " and
                // the cause.
                throw rtl::Exception(
                    std::string("Erro na geração dos dados de Integração Safe Trace: ") + e.what());
            }
            ConexaoSafeTrace conexao;
            // The load's text wraps the record in a "pedidos" element, while the order's text is
            // the bare record, the one read back for sending. This must come before the send,
            // which looks for the text in the table.
            if (Gera)
                GravaXMLSafeTrace(conexao.Base(), Romaneio, pedido.pedido,
                                  st::XmlSafeTrace(st::Elemento::Composto("pedidos", {registro})),
                                  st::XmlSafeTrace(registro));
            resposta = EnviaXMLSafeTrace(conexao.Base(), *par, Romaneio, pedido.pedido);
            // Upper-casing makes the test independent of case: "Falha na estrutura" for order 310
            // raises "Falha na estrutura Pedido: 310". As answers are joined, one failure among
            // several is enough.
            if (rtl::UpperCase(resposta).find("FALHA") != std::string::npos)
                throw rtl::Exception(resposta + " Pedido: " + rtl::FloatToStr(pedido.pedido));
            // Written after each order, not once at the end. With two orders, a good first one
            // sets "E" and a failing second one turns the load to "P".
            AtualizaSituacaoSafeTrace(conexao.Base(), Romaneio, "E");
        }
    } catch (const std::exception& e) {
        RegistraFalha(*par, resposta, Empresa, Romaneio);
        throw rtl::Exception(std::string("Falha no envio do XML. Erro: ") + e.what());
    }
}

void AdicionaLogSafeTrace(ui::RichEdit& log, const std::string& texto, int cor) {
    AdicionaLogViagem(log, texto, cor);
}
