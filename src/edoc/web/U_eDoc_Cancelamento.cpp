// The web-API console's NF-e cancellation: "Cancela" checks the selection,
// asks, opens the cancel dialog (which answers through dadosCancelamento)
// and cancels each ticked invoice. One invoice is cancelled in one database
// transaction: the database's cancellation is committed only when the
// server, consulted after the cancel request, holds the invoice cancelled;
// otherwise it is rolled back and the invoice stays in processing for the
// resolve.

#include <algorithm>
#include <cctype>

#include "edoc/common/CancelamentoNFe.h"
#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

constexpr int kCorPadrao = 0;
// The error box in cancelarNFe sends the user to the message shown in red, so this colour and that
// text belong together.
constexpr int kCorErro = 255;
constexpr int kCorSucesso = 32768;

// What the cancel dialog needs of the console. The console's own members of
// the same names are its queries and tab, so the dialog reaches them here.
class DialogoDoConsoleWeb : public ConsoleCancelamentoWeb {
public:
    // Keeps only a reference, so the console has to outlive the adapter.
    explicit DialogoDoConsoleWeb(TF_eDoc& console) : console_(console) {}
    db::Query& Q_NFeSelecionada() override { return console_.Q_NFeSelecionada; }
    TabSheet& TabSheetRomaneio() override { return console_.TabSheetRomaneio; }
    db::Query& Q_ParametrosVendas() override { return console_.Q_ParametrosVendas; }
    void dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                           int reimprime, int id_recepcao_produto, int sequencial_pedido_destino,
                           bool cancelamento_nota) override {
        console_.dadosCancelamento(justificativa, motivo, reimprime, id_recepcao_produto,
                                   sequencial_pedido_destino, cancelamento_nota);
    }

private:
    TF_eDoc& console_;
};

// The invoice as its cancellation reads it.
std::optional<framework::Row> NotaParaCancelar(double id) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(id);
    // DATA_CANCELAMENTO_NFE is never null: an invoice without a cancellation date gets the
    // database's current time. The callers rely on this when they read it as a date without a
    // test. They do test for a missing invoice, since the result is optional.
    return framework::FirstRow(
        SqlLines({"SELECT /*9038*/ NF.CHAVE_ACESSO, NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO,",
                  "       NF.SERIE, NF.SITUACAO, NF.JUSTIFICATIVA_CANCELAMENTO, NF.DATA_EMISSAO,",
                  "       NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE",
                  "  FROM VELTA_NFE.NOTA_FISCAL NF", " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"}),
        p);
}

// Null and empty text both become "no justification", so what receives the value has a single case
// for its absence.
std::optional<std::string> JustificativaDaNota(const framework::Row& nota) {
    const rtl::Variant& v = nota.Field("JUSTIFICATIVA_CANCELAMENTO");
    if (v.IsNullOrEmpty())
        return std::nullopt;
    return rtl::VarToStr(v);
}

// Checks the form only, 44 characters that are all digits, and does not calculate the check digit.
// Surrounding blanks would make a good key fail, which is why gerenciaCancelamento trims it first.
// The unsigned char matters because isdigit is undefined for negative values, which accented
// letters can give.
bool ChaveValida(const std::string& chave) {
    return chave.size() == 44 && std::all_of(chave.begin(), chave.end(),
                                             [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

void TF_eDoc::cancelarNFeFacade() {
    // The NFS-e page selects its own invoices.
    const bool nfse = documentoNFSeAtivo();
    // Each use calls the page's selection method again, while `nfse` is read once, so the check,
    // the run and the re-marking all go to the same page.
    auto selecao = [&]() -> db::Query& { return nfse ? *selecionarNFSe() : *selecionarNFe(); };
    if (!verificaSelecaoCancelamento(selecao()))
        return;
    if (MessageDlg("Deseja realmente Cancelar esta(s) NFe(s)?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    RichProgresso.Clear();
    // Drops the answer of an earlier run, since gerenciaCancelamento decides by `confirmado`
    // whether the dialog was answered with a cancellation.
    dadosCancelamentoNFe = DadosCancelamentoNFe{};
    try {
        gerenciaCancelamento(selecao());
        if (utilizaSistemaMonitoramento)
            atualizarMonitoramentoViagens();
        if (dadosCancelamentoNFe.confirmado && TabSheetNFe.TabVisible())
            GroupCancelamento.SetVisible(true);
    } catch (const rtl::EAbort&) {
        // An abort ends the run quietly: the rows are marked again and nothing is logged, unlike
        // in the handler below.
        remarcarSelecionados(selecao());
    } catch (const std::exception& e) {
        remarcarSelecionados(selecao());
        exibirLog("", kCorErro);
        exibirLog(e.what(), kCorErro);
    }
}

bool TF_eDoc::verificaSelecaoCancelamento(db::Query& selecao) {
    // The emission mode goes in as a callable, so the combo is read only if the check asks for it,
    // and with its value at that moment.
    return SelecaoCancelamentoNFePermitida(
        selecao, [this] { return formaEmissaoSelecionada().codigo; },
        V_ValidaSigSifApuracaoFechamentoAbate, V_ExistGuiaRecolhimento);
}

bool TF_eDoc::VerificaBO(double AID_NFe) {
    return NotaComOcorrenciaDevolucao(AID_NFe);
}

// Called by the dialog through DialogoDoConsoleWeb. The answer stays in dadosCancelamentoNFe for
// the whole run, so each invoice of the selection is cancelled with the same justification and
// motive.
void TF_eDoc::dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                                int reimprime, int id_recepcao_produto,
                                int sequencial_pedido_destino, bool cancelamento_nota) {
    dadosCancelamentoNFe.justificativa = justificativa;
    dadosCancelamentoNFe.motivo = motivo;
    dadosCancelamentoNFe.reimprime = reimprime;
    dadosCancelamentoNFe.recepcaoFisica = id_recepcao_produto;
    dadosCancelamentoNFe.pedidoDestino = sequencial_pedido_destino;
    dadosCancelamentoNFe.confirmado = cancelamento_nota;
}

// Asks once for the whole selection and then cancels invoice by invoice. An exception from one
// invoice leaves the loop: the later ones are not tried, while those already committed stay
// cancelled.
void TF_eDoc::gerenciaCancelamento(db::Query& selecao) {
    abrirParametros(empresaAtual());
    std::string tipoNota = "0";
    // A single row of type "1" is enough: types 0, 1, 0 open the dialog with "1", and only a
    // selection without any "1" opens it with "0".
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (selecao.FieldByName("TIPO_DOCUMENTO").AsString() == "1")
            tipoNota = "1";
    abrirDialogoCancelamento(tipoNota);
    if (!dadosCancelamentoNFe.confirmado)
        return;
    // The dialog may have read several documents with the barcode reader.
    std::vector<std::pair<std::string, double>> notas;
    // Keys and ids are copied before the first cancellation, so the loop that cancels depends
    // neither on the query's cursor nor on rows whose situation changes on the way.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        notas.emplace_back(rtl::Trim(selecao.FieldByName("CHAVE_ACESSO").AsString()),
                           selecao.FieldByName("ID_NOTA_FISCAL").AsFloat());
    for (const auto& [chave, id] : notas) {
        // A company that does not use NF-e has no document server to ask, so its invoice is
        // cancelled in the database alone.
        if (utilizaNFe(empresaAtual()))
            cancelarNFe(chave, id);
        else
            cancelarNotaSemEdoc(id);
    }
    remarcarSelecionados(selecao);
}

void TF_eDoc::abrirDialogoCancelamento(const std::string& tipoNota) {
    // The adapter lives only during this call, and `confirmado` is read right after it, so the
    // dialog must have answered by the time abrirCancelamentoWeb returns.
    DialogoDoConsoleWeb dialogo(*this);
    abrirCancelamentoWeb(this, dialogo, tipoNota, reimpressaoCancelamento);
}

// The refusals at the top warn and return, so the loop goes on with the next invoice; an exception
// after the transaction starts is rethrown and ends the loop.
void TF_eDoc::cancelarNFe(const std::string& chave, double id) {
    // The situation is read again from the database, because the selected row may be older than
    // the invoice's present state.
    const auto nota = NotaParaCancelar(id);
    if (!nota || rtl::VarToStr(nota->Field("SITUACAO")) != "A") {
        MessageDlg(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
            "\"Autorizada\"!",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    // The optional holds the situation of the linked MDF-e, which the message quotes; without a
    // link it is empty and the cancellation goes on.
    if (const auto mdfe = MDFeVinculado(id, 0)) {
        MessageDlg(
            "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
            "com a situação \"" +
                *mdfe + "\"!",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    // Marked ahead of StartTransaction: inside that transaction, the rollback below would take the
    // mark back as well.
    SetarNFeProcessamento(id);
    mensagemCancelamento.clear();
    if (!dadosCancelamentoNFe.confirmado)
        return;
    db::Database& base = framework::DataBase();
    try {
        exibirLog("Configurando Cancelamento...", kCorPadrao);
        // A transaction that is already open is joined, and the commit or rollback below then ends
        // it together with the work it already held.
        if (!base.InTransaction())
            base.StartTransaction();
        // The database goes first, while it can still be rolled back. If it fails with an
        // exception, no cancel request has reached the server yet.
        cancelarNFeBanco(static_cast<int>(id), nota->Field("DATA_CANCELAMENTO_NFE").AsDateTime(),
                         JustificativaDaNota(*nota));
        const bool nfse = documentoNFSeAtivo();
        // A service invoice has no access key, so only the NF-e is tested. A key of 43 digits
        // throws here, before the request, and the handler rolls the database back.
        if (!nfse && !ChaveValida(chave))
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        exibirLog("Carregando dados Cancelamento...", kCorPadrao);
        exibirLog("Recebendo Retorno...", kCorPadrao);
        TRetornoManager r;
        if (nfse) {
            cancelarNFSeServidor(*nota, id, r);
        } else {
            const std::string retorno =
                IdHTTP1->post("nfe", "cancela",
                              {{"ChaveNota", chave},
                               {"Justificativa", dadosCancelamentoNFe.justificativa},
                               {"CNPJ", IdHTTP1->cnpj()},
                               {"Grupo", IdHTTP1->grupo()}});
            validaException(retorno);
            // Fills `r` from a fresh consultation, so the test below looks at the state the server
            // holds and not at the answer to the cancel request.
            validaRetornoCancelamento(retorno, id, chave, r);
        }
        // Not an exception but a normal outcome: the refusal is logged and the loop continues. The
        // reply's own message is preferred, and the description of the situation stands in when
        // that message is empty.
        if (r.situacao != "C") {
            if (base.InTransaction())
                base.Rollback();
            exibirLog("", kCorErro);
            exibirLog(mensagemCancelamento.empty() ? r.descricaoSituacao : mensagemCancelamento,
                      kCorErro);
        } else {
            // Committed before the XML is fetched and stored, so a failure in those later steps no
            // longer undoes a cancellation the server already holds.
            if (base.InTransaction())
                base.Commit();
            // The service invoice was cancelled in the database above; the
            // city keeps no event to store.
            if (!nfse) {
                // The final `true` says that cancelarNFeBanco has already run, which keeps it from
                // running a second time for this invoice.
                setarSituacaoNFeCancelada(id, chave, r.protocoloCancelamento, r.dataCancelamento,
                                          true);
                cancelarFaturamentoSupplierPay(id);
            }
            exibirLog("", kCorSucesso);
            exibirLog(mensagemCancelamento, kCorSucesso);
        }
        mensagemCancelamento.clear();
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        if (!Q_ParametrosVendas.Active())
            abrirParametros(empresaAtual());
        exibirLog(texto, kCorErro);
        MessageDlg(utilizaNFe(empresaAtual())
                       ? "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                         "destacada em vermelho no campo \"Progresso\" !"
                       : "Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                         "retornado.\r" +
                             texto,
                   MsgDlgType::mtError, mbOK);
        if (base.InTransaction())
            base.Rollback();
        // Rethrown so that gerenciaCancelamento stops and cancelarNFeFacade marks the rows again.
        throw rtl::Exception(texto);
    }
}

// Fills `r` from the reply itself, with no consultation afterwards, and uses "C" for success so
// that cancelarNFe can test both kinds of invoice alike.
void TF_eDoc::cancelarNFSeServidor(const framework::Row& nota, double id, TRetornoManager& r) {
    // The invoice is named by series, number and id instead of a key. The id goes through long
    // long because to_string of a double would send 1234 as "1234.000000".
    const std::string retorno =
        IdHTTP1->post("nfse", "cancela",
                      {{"NomeCidade", cidadeNFSe()},
                       {"SerieRPS", rtl::Trim(rtl::VarToStr(nota.Field("SERIE")))},
                       {"NumRPS", rtl::Trim(rtl::VarToStr(nota.Field("NUMERO_DOCUMENTO")))},
                       {"IDIntegracao", std::to_string(static_cast<long long>(id))},
                       {"CNPJ", IdHTTP1->cnpj()},
                       {"Grupo", IdHTTP1->grupo()}});
    validaException(retorno);
    // Only the city's cancellation counts: a refusal ("REJEITADA|code|
    // message") keeps the invoice authorised.
    const std::vector<std::string> campos = IdHTTP1->campos(retorno, 3);
    r.id_documento = id;
    // The comparison ignores case and outer blanks. "REJEITADA|12|Prazo encerrado" leaves
    // "REJEITADA" in situacao, which is not "C" and so leads to the rollback; the user reads
    // "Prazo encerrado", or the whole reply when the third field is empty.
    if (rtl::UpperCase(rtl::Trim(campos[0])) != "CANCELADA") {
        r.situacao = rtl::Trim(campos[0]);
        r.descricaoSituacao = campos[2].empty() ? retorno : campos[2];
        mensagemCancelamento = r.descricaoSituacao;
        return;
    }
    r.situacao = "C";
    r.protocoloCancelamento.clear();
    r.dataCancelamento = rtl::DateToStr(DataHoraServidor());
    mensagemCancelamento = "Cancelamento de NFSe feito com sucesso!";
}

void TF_eDoc::cancelarNotaSemEdoc(double id_nota_fiscal) {
    const auto nota = NotaParaCancelar(id_nota_fiscal);
    // A missing invoice is passed on as an empty situation. The callback dereferences `nota`, so
    // it may run only for a situation that came from a row that was found.
    CancelarNotaSemEdoc(nota ? rtl::VarToStr(nota->Field("SITUACAO")) : std::string(),
                        dadosCancelamentoNFe.confirmado, [&] {
                            cancelarNFeBanco(static_cast<int>(id_nota_fiscal),
                                             nota->Field("DATA_CANCELAMENTO_NFE").AsDateTime(),
                                             JustificativaDaNota(*nota));
                        });
}

void TF_eDoc::validaRetornoCancelamento(const std::string& retorno, double id,
                                        const std::string& chave, TRetornoManager& r) {
    // The server's protocol and code come first; the rest is its message.
    std::string resto = retorno;
    // Cuts off two fields and drops them: with "|" as delimitador, "77|101|Cancelamento aceito"
    // leaves "Cancelamento aceito". With fewer than two delimiters the message ends up empty, and
    // cancelarNFe then shows the description of the situation.
    for (int campo = 0; campo < 2; ++campo) {
        const auto fim = delimitador.empty() ? std::string::npos : resto.find(delimitador);
        resto = fim == std::string::npos ? std::string() : resto.substr(fim + delimitador.size());
    }
    mensagemCancelamento = rtl::Trim(resto);
    consultarNFe(chave, r, id);
}

void TF_eDoc::cancelarNFeBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento,
                               const std::optional<std::string>& justificativaNota) {
    // The reception and order ids come from the current row of Q_NFeSelecionada; with that query
    // closed or empty, both go in as 0.
    const bool temSelecao = Q_NFeSelecionada.Active() && !Q_NFeSelecionada.IsEmpty();
    auto daLinha = [&](const char* campo) {
        return temSelecao ? Q_NFeSelecionada.FieldByName(campo).AsInteger() : 0;
    };
    CancelarNFeNoBanco(dadosCancelamentoNFe, id_nota_fiscal, data_cancelamento, justificativaNota,
                       daLinha("ID_RECEPCAO_PRODUTO"), daLinha("SEQUENCIAL_PEDIDO_DESTINO"));
}

// Gives no value for any failure, exceptions included, because the XML is an extra: the caller
// logs its absence and still records the cancellation.
std::optional<std::string> TF_eDoc::retornaXmlCancelamentoNFe(const std::string& chave) {
    try {
        const std::string retorno = IdHTTP1->get("nfe", "consulta",
                                                 {{"limite", "1"},
                                                  {"Campos", "xmlcancdestinatario"},
                                                  {"Visao", "TspdNFe"},
                                                  {"Filtro", "chave=" + chave}});
        validaException(retorno);
        // The text starts after the first nine characters of the reply, so a reply of nine or
        // fewer holds none.
        if (retorno.size() <= 9)
            return std::nullopt;
        const std::string xml = retorno.substr(9);
        // The closing tags are tried in this order and the first one found wins. The cut falls
        // right after the tag, so the tag is kept and whatever follows it is dropped.
        for (const std::string fim : {"</procCancNFe>", "</procEventoNFe>"}) {
            const auto p = xml.find(fim);
            if (p != std::string::npos)
                return xml.substr(0, p + fim.size());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void TF_eDoc::setarSituacaoNFeCancelada(double id_nota_fiscal, const std::string& chave,
                                        const std::string& protocolo,
                                        const std::string& dataCancelamento,
                                        bool canceladaNoBanco) {
    try {
        // A service invoice has no access key: its cancellation event stays
        // with the city.
        const auto xml =
            chave.empty() ? std::optional<std::string>() : retornaXmlCancelamentoNFe(chave);
        if (!xml && !chave.empty())
            exibirLog("XML de cancelamento da NFe " + chave + " não obtido do Manager eDoc.",
                      kCorErro);
        // For callers that have not yet cancelled in the database. It must come before
        // GravarNFeCancelada, and a missing invoice stops both.
        if (!canceladaNoBanco) {
            const auto nota = NotaParaCancelar(id_nota_fiscal);
            if (!nota)
                throw rtl::Exception("Nota fiscal " + rtl::WholeNumberText(id_nota_fiscal) +
                                     " não encontrada.");
            cancelarNFeBanco(static_cast<int>(id_nota_fiscal),
                             nota->Field("DATA_CANCELAMENTO_NFE").AsDateTime(),
                             JustificativaDaNota(*nota));
        }
        GravarNFeCancelada(id_nota_fiscal, protocolo, dataCancelamento, xml);
    } catch (const std::exception& e) {
        // Every failure above, the missing invoice included, leaves with its text passed through
        // MensagemErroBanco.
        throw rtl::Exception(MensagemErroBanco(e.what()));
    }
}
