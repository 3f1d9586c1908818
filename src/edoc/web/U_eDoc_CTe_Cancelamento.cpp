// The web-API console's CT-e cancellation, XML export and e-mail re-send.
// One CT-e is cancelled in one database transaction: the package's
// cancellation and the record of the server's protocol are committed only
// when the server answers 101 or 135; any other answer rolls them back. A
// CT-e issued outside the system is cancelled in the database only.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "edoc/common/CancelamentoCTe.h"
#include "edoc/common/SituacaoCTe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Turns the server's answer to a cancellation into a commit or a rollback, then fetches and stores
// what the server holds of the cancelled CT-e. The package's cancellation runs before the request,
// so a database error ends the attempt with nothing posted. The final situation is written after
// the commit, through setarSituacaoCTeCancelado, which the result handling also uses. Export and
// e-mail re-send need no transaction; they share the HTTP client, the reply check and the log with
// the cancellation.
constexpr int kCorErroCancCTe = 255;
constexpr int kCorSucessoCancCTe = 32768;

// Accepts exactly 44 ASCII digits, so a key of 43 digits or one with a space inside fails. The
// lambda takes unsigned char because std::isdigit is undefined for negative values, which accented
// letters can give as plain char.
bool ChaveCTeValida(const std::string& chave) {
    return chave.size() == 44 && std::all_of(chave.begin(), chave.end(),
                                             [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

void TF_eDoc::gerenciaCancelamentoCTe(db::Query& selecao) {
    // The column name and the three member functions adapt a common cancellation routine to CT-e:
    // how to refresh the status, cancel one id and restore the marks.
    cancelarSelecionados(selecao, "ID_CTE", &TF_eDoc::atualizarStatusCTe, &TF_eDoc::cancelarCTe,
                         &TF_eDoc::remarcarCTeSelecionados);
}

void TF_eDoc::cancelarCTe(double id_cte) {
    const auto cte = CTeParaCancelar(id_cte);
    if (!CTeCancelavel(id_cte, cte))
        return;
    setarSituacaoCTeProcessamento(id_cte);
    // Cleared for each CT-e, because a refusal logs this text and would otherwise show the message
    // of the one before.
    mensagemCancelamentoCTe.clear();
    if (!dadosCancelamentoNFe.confirmado)
        return;
    db::Database& base = framework::DataBase();
    try {
        exibirLog("Configurando Cancelamento...", 0);
        // A transaction already open is joined, not nested, so the commit or rollback below then
        // settles the caller's earlier work as well.
        if (!base.InTransaction())
            base.StartTransaction();
        cancelarCTeBanco(id_cte, cte->Field("DATA_CANCELAMENTO_CTE").AsDateTime());
        // This path commits and returns before the key is read, so such a CT-e may have a missing
        // or malformed key and still be cancelled.
        if (DocumentoEmitidoForaSistemaCTe(id_cte) != 0) {
            // Issued outside the system: nothing goes to the server.
            GravarCTeCanceladoForaSistema(id_cte, dadosCancelamentoNFe.justificativa);
            if (base.InTransaction())
                base.Commit();
            exibirLog("", kCorSucessoCancCTe);
            exibirLog("CTe emitido fora do sistema cancelado somente no banco de dados.",
                      kCorSucessoCancCTe);
            return;
        }
        const std::string chave = rtl::Trim(rtl::VarToStr(cte->Field("CHAVE_ACESSO")));
        // Throwing here lands in the general handler below, which rolls back the package's
        // cancellation made above.
        if (!ChaveCTeValida(chave))
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        exibirLog("Carregando dados Cancelamento...", 0);
        exibirLog("Recebendo Retorno...", 0);
        const std::string resposta =
            IdHTTP1->post("cte", "cancela",
                          {{"ChaveNota", chave},
                           {"Justificativa", dadosCancelamentoNFe.justificativa},
                           {"fuso", rtl::VarToStr(cte->Field("FUSO"))},
                           {"CNPJ", IdHTTP1->cnpj()},
                           {"Grupo", IdHTTP1->grupo()}});
        // A server exception in the reply throws to the outer handler, with dialog, rollback and a
        // new throw. It is kept apart from a well-formed refusal, which the next step detects.
        validaException(resposta);
        std::string codigo;
        bool aceito = true;
        // The inner try turns a refusal into a flag, so the method rolls back, logs and returns
        // normally and the caller sees no exception. An EAbort still passes through to the handler
        // that rolls back and rethrows.
        try {
            validaRetornoCancelamentoCTe(resposta, codigo, id_cte);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
            aceito = false;
        }
        if (!aceito) {
            if (base.InTransaction())
                base.Rollback();
            exibirLog("", kCorSucessoCancCTe);
            exibirLog(mensagemCancelamentoCTe, kCorErroCancCTe);
            return;
        }
        // The commit comes before the follow-up consult because the server has already accepted
        // the cancellation. An error in the step below can then no longer undo this record, though
        // it is still logged, shown and thrown on.
        if (base.InTransaction())
            base.Commit();
        setarSituacaoCTeCancelado(chave, "N", id_cte);
    } catch (const rtl::EAbort&) {
        if (base.InTransaction())
            base.Rollback();
        throw;
    } catch (const std::exception& e) {
        // The text is copied for the log and for the new exception. Callers receive a plain
        // rtl::Exception, so they can't tell error types apart here; only EAbort keeps its own
        // type.
        const std::string texto = e.what();
        exibirLog(texto, kCorErroCancCTe);
        MessageDlg(
            "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
            "vermelho no campo \"Progresso\" !",
            MsgDlgType::mtError, mbOK);
        if (base.InTransaction())
            base.Rollback();
        throw rtl::Exception(texto);
    }
}

void TF_eDoc::setarSituacaoCTeCancelado(const std::string& chave_acesso, const std::string& tipo,
                                        double id_cte) {
    TRetornoManager r;
    std::string xml;
    try {
        // This consult supplies the cancellation date. Its failure is swallowed so that the
        // situation is still stored, with dataCancelamento as the fresh TRetornoManager holds it.
        consultarCTe(chave_acesso, r, id_cte);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
    // The XML is best effort too: the fetch leaves xml empty when it fails or finds no event,
    // which is logged but doesn't stop the update.
    buscarXMLCancelamentoCTe(chave_acesso, xml);
    if (xml.empty())
        exibirLog("XML de cancelamento do CTe " + chave_acesso + " não obtido do Manager eDoc.",
                  kCorErroCancCTe);
    // An empty text is passed as no value at all, so "nothing obtained" stays distinct from an XML
    // that is an empty string.
    SetarCTeCancelado(id_cte, tipo, xml.empty() ? std::optional<std::string>() : std::optional(xml),
                      r.dataCancelamento);
}

void TF_eDoc::cancelarCTeBanco(double id_cte, rtl::TDateTime data_cancelamento) {
    CancelarCTeNoBanco(id_cte, data_cancelamento);
}

bool TF_eDoc::cteComTituloRecebido(double id_cte) {
    return CTeComTituloRecebido(id_cte);
}

// ---- XML export and e-mail ----------------------------------------------------------

void TF_eDoc::exportarXmlCTe(const std::string& chave, const std::string& pasta) {
    try {
        exibirLog("Recuperando XML", 0);
        if (!Q_Parametros.Active())
            abrirParametros(empresaAtual());
        // The key names the file: 44 digits, nothing else.
        if (!ChaveCTeValida(chave))
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        const std::string xml = IdHTTP1->get(
            "cte", "xml",
            {{"Grupo", IdHTTP1->grupo()}, {"CNPJ", IdHTTP1->cnpj()}, {"chavenota", chave}});
        validaException(xml);
        // Binary mode keeps the bytes as received, with no line-end translation. The test after
        // the write covers a failed open too, since inserting into a stream that didn't open
        // leaves it failed.
        std::ofstream arquivo(std::filesystem::path(pasta) / (chave + ".xml"), std::ios::binary);
        arquivo << xml;
        if (!arquivo)
            throw rtl::Exception("Não foi possível gravar " + chave + ".xml em " + pasta);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg("Problemas ao exportar XML!\r" + std::string(e.what()), MsgDlgType::mtError,
                   mbOK);
        habilitarBotoes(true, false);
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc::gerenciaReenvioEmailsCte(db::Query& selecao) {
    static const char* const papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO",
                                         "TOMADOR"};
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const db::Field& f = selecao.FieldByName("TOMADOR_PAPEL");
        // A null role becomes -1 and falls outside 0 to 4, as does any unknown code; the re-send
        // is then called with entity 0 and an empty name. Role 3, for example, picks DESTINATARIO
        // and reads DESTINATARIO_ID_ENTIDADE and DESTINATARIO_RAZAO_SOCIAL. The order of papeis
        // must therefore follow the stored codes.
        const int papel = f.IsNull() ? -1 : f.AsInteger();
        double entidade = 0;
        std::string nome;
        if (papel >= 0 && papel <= 4) {
            const std::string p = papeis[papel];
            entidade = selecao.FieldByName(p + "_ID_ENTIDADE").AsFloat();
            nome = selecao.FieldByName(p + "_RAZAO_SOCIAL").AsString();
        }
        reenviarEmailCTe(selecao.FieldByName("CHAVE_ACESSO").AsString(),
                         selecao.FieldByName("ID_CTE").AsInteger(), nome,
                         selecao.FieldByName("NUMERO_DOCUMENTO").AsString(), entidade);
    }
}

void TF_eDoc::reenviarEmailCTe(const std::string& chave, int id_cte,
                               const std::string& razao_social, const std::string& numero_documento,
                               double id_entidade) {
    (void)id_cte;
    // Errors end in the log and are not thrown on, so the loop over the selection continues with
    // the next CT-e. EAbort is the exception and ends that loop.
    try {
        exibirLog("Configurando envio de email...", 0);
        exibirLog("Carregando parâmetros...", 0);
        db::Query emails{"Q_email"};
        emails.SQL().SetText(
            "SELECT /*9038*/ EMAIL FROM VELTA_VEN.ENTIDADE_EMAIL\n"
            " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA'\n"
            " ORDER BY ID_ENTIDADE_EMAIL");
        emails.ParamByName("ID_ENTIDADE").SetAsFloat(id_entidade);
        emails.Open();
        if (emails.IsEmpty()) {
            exibirLog("Não existe email cadastrado para destinatário: " + razao_social +
                          ", cte :" + numero_documento,
                      kCorErroCancCTe);
            return;
        }
        for (; !emails.Eof(); emails.Next()) {
            // The field lines, their text encoded as a whole.
            const std::string linhas =
                "EmailDestinatario=" + emails.FieldByName("EMAIL").AsString() +
                "\r\nChaveNota=" + chave +
                "\r\nEmailCCo=\r\nEmailCC=\r\nAssunto=Envio de "
                "Conhecimento Transporte Eletrônico CT-e: " +
                numero_documento +
                "\r\nTexto=Segue em anexo o XML e o PDF do Conhecimento Transporte "
                "Eletrônico\r\nAnexaPDF=1";
            exibirLog("Enviando email...", 0);
            // One request goes out per address. An error at the second of three addresses leaves
            // the first sent and the third untried, because the try surrounds the whole loop.
            const std::string retorno = IdHTTP1->postTexto("cte", "email", linhas);
            exibirLog("Recuperando retorno...", 0);
            validaException(retorno);
            exibirLog(retorno + "! CTe: " + numero_documento + " ! Destinatário :" + razao_social,
                      kCorSucessoCancCTe);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, false);
        exibirLog(e.what(), kCorErroCancCTe);
    }
}
