// Cancellation of NF-e, NFC-e, CT-e and MDF-e: the Cancela button and its dispatch by page,
// the dialog's callback, the loops over the selection and the procedure of
// one document at SEFAZ and in the database. A cancellation SEFAZ accepted
// (135) is recorded and committed before any later step; a later failure is
// logged and undoes nothing.

#include <fstream>
#include <functional>
#include <iterator>

#include "edoc/common/CancelamentoCTe.h"
#include "edoc/common/ControlesConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// Only the Yes button gives true; No or closing the box counts as a refusal, so the callers stop
// before anything is changed.
bool Sim(const std::string& pergunta) {
    return MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

// The SEFAZ code of an event answer: the kit's readers keep it in the
// situation when the reply carries it in its event element.
std::string CodigoEvento(const TRetornoManager& r) {
    // Trimmed because callers compare the result with exact strings: an empty codigoRetorno with a
    // situacao of " 135 " yields "135".
    return rtl::Trim(r.codigoRetorno.empty() ? r.situacao : r.codigoRetorno);
}

// The acceptance test for NF-e and NFC-e events. The CT-e procedure does not use it and compares
// against its own pair of codes.
bool EventoAceito(const std::string& codigo) {
    return codigo == "135" || codigo == "155";
}

// The registered event the kit wrote beside the authorised document (key +
// "-caneve.xml" in its distribution folder); empty when there is none.
std::string ArquivoEvento(const std::string& pasta, const std::string& chave) {
    // An empty folder must end here, since pasta.back() on an empty string is undefined behaviour.
    if (pasta.empty())
        return {};
    // The folder may come with or without its final slash: "/xml" and "/xml/" both lead to
    // "/xml/<chave>-caneve.xml".
    const std::string arquivo = pasta + (pasta.back() == '/' ? "" : "/") + chave + "-caneve.xml";
    if (!os::FileExists(arquivo))
        return {};
    // Read in binary so that the XML keeps the exact bytes the kit filed. A file that exists but
    // cannot be opened gives an empty string, which callers treat the same as no file.
    std::ifstream in(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Frees the XML that the return structure owns. The pointer is cleared so that a second call is
// harmless, as happens when a failure after the normal release leads to the catch block, which
// releases again.
void Libera(TRetornoManager& r) {
    delete r.XML;
    r.XML = nullptr;
}

}  // namespace

// ---- the button and its dispatch -------------------------------------------------

void TF_eDoc_Nativo::btnCancelaClick(Component* /*Sender*/) {
    // The billing date is checked only while the parameter is 1 and the query is open, and only on
    // rows whose FORMA_EMISSAO is 1. The walk leaves Q_Romaneio past its last row, so later code
    // must not rely on its current record.
    if (vParametroDataFaturamento == 1 && Q_Romaneio.Active())
        for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
            if (Q_Romaneio.FieldByName("FORMA_EMISSAO").AsInteger() == 1)
                validarDataFaturamento(this, vDataFaturamento,
                                       Q_Romaneio.FieldByName("DATA_SAIDA_ENTRADA").AsString(),
                                       vCodigoEmpresa);
    if (FSemControle) {
        Aviso(
            "Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem "
            "Controle.");
        // Abort raises the silent EAbort exception; the user has already read the warning, and
        // cancelarFacade is not reached.
        rtl::Abort();
    }
    cancelarFacade();
}

// Chooses the route by the active page: MDF-e first, then CT-e, and NF-e/NFC-e when neither is
// active. Each route validates the selection, asks for confirmation, creates the dialog, runs its
// loop and frees the dialog. Failures end here as log lines and do not reach the button's handler.
void TF_eDoc_Nativo::cancelarFacade() {
    // The destructor turns the buttons back on at each way out, including the early returns for an
    // invalid selection or a "No", so no branch has to remember it.
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
    } reabilita{*this};
    auto criaDialogo = [this] {
        // The dialog hands its answers back through the callback, which fills this form's
        // cancellation fields. Creating it does not show it; the loops do that through
        // MostraDialogoCancelamento.
        F_eDocNFeCancelamento = Create<TF_eDocNFeCancelamento>(
            this, &Q_NFeSelecionada, &Q_ParametrosVendas, TabSheetRomaneio.TabVisible(),
            [this](Component* s) { InformacoesDoCancelamento(s); });
        RichProgresso.Clear();
        JustificativaCancelamento.clear();
        // Reset before the dialog is shown, so that a confirmation left from an earlier
        // cancellation cannot count for this one if the user closes the dialog without confirming.
        CancelarConfirmado = false;
        habilitarBotoesEdoc(false, false);
    };
    auto liberaDialogo = [] {
        // The global pointer is cleared after the release because the catch blocks call this again
        // when a step after the normal release fails, for example `depois`. The second call then
        // finds null and does nothing.
        if (F_eDocNFeCancelamento != nullptr)
            Free(F_eDocNFeCancelamento);
        F_eDocNFeCancelamento = nullptr;
    };
    // The MDF-e and CT-e pages: the selection's check and question, the
    // sales parameters of the listed document's company, then the dialog
    // and the loop over the selection, and `depois` (when given) on the
    // selection, also after a failure; a failure is logged and the selection
    // marked again.
    auto cancelaPagina = [&](const std::function<db::Query&()>& seleciona,
                             const std::function<bool(db::Query&)>& valida, const char* pergunta,
                             const std::function<void(db::Query&)>& processa,
                             const std::function<void(db::Query&)>& remarca,
                             const std::function<void(db::Query&)>& depois = {}) {
        // The selection is obtained through seleciona() again at each step and not held in a
        // variable, so each step works on what that call returns at that moment.
        if (!valida(seleciona()) || !Sim(pergunta))
            return;
        // With no active list the parameters stay as they were. Otherwise the query is closed
        // before its parameter changes, so that Open runs it again for the company of the list's
        // current row.
        if (db::Query* lista = listaDocumentosAtiva()) {
            Q_ParametrosVendas.Close();
            Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA")
                .SetAsFloat(lista->FieldByName("CODIGO_EMPRESA").AsFloat());
            Q_ParametrosVendas.Open();
        }
        try {
            criaDialogo();
            processa(seleciona());
            liberaDialogo();
            if (depois)
                depois(seleciona());
        } catch (const rtl::EAbort&) {
            // An abort is the quiet way out: the selection is marked again, but nothing is logged
            // and `depois` does not run, unlike in the general failure below.
            liberaDialogo();
            remarca(seleciona());
        } catch (const std::exception& e) {
            liberaDialogo();
            if (depois)
                depois(seleciona());
            remarca(seleciona());
            exibirLog(e.what(), kCorLogErro);
        }
    };
    if (telaMDFeAtiva()) {
        cancelaPagina([this]() -> db::Query& { return *selecionarMDFe(); },
                      [this](db::Query& q) { return validarSelecaoCancelamentoMDFe(q); },
                      "Deseja realmente Cancelar esta(s) MDFe(s)?",
                      [this](db::Query& q) { cancelarMDFeSelecionados(q); },
                      [this](db::Query& q) { remarcarSelecaoMDFe(q); });
        return;
    }
    if (telaCTeAtiva()) {
        // The endorsement of each cancelled CT-e is cancelled.
        cancelaPagina([this]() -> db::Query& { return *selecionarCTe(); },
                      [this](db::Query& q) { return verificaSelecaoCancelamentoCTe(q); },
                      "Deseja realmente Cancelar esta(s) CTe(s)?",
                      [this](db::Query& q) { gerenciaCancelamentoCTe(q); },
                      [this](db::Query& q) { remarcarSelecao(q); },
                      [this](db::Query& q) { processarAverbacaoCTe(q); });
        return;
    }
    // The NF-e route does not use cancelaPagina, because it has steps of its own after the loop:
    // the monitoring trips and the cancellation group on the NF-e tab. Its parameters are loaded
    // by gerenciaCancelamento.
    db::Query* selecao = selecionarNFe();
    if (!verificaSelecaoCancelamento(*selecao))
        return;
    if (!Sim("Deseja realmente Cancelar esta(s) NFe(s)?"))
        return;
    try {
        criaDialogo();
        gerenciaCancelamento(*selecionarNFe());
        if (utilizaSistemaMonitoramento)
            cancelarViagensMonitoramento();
        liberaDialogo();
        if (CancelarConfirmado && TabSheetNFe.TabVisible())
            GroupCancelamento.SetVisible(true);
    } catch (const rtl::EAbort&) {
        liberaDialogo();
        remarcarNotas(*selecionarNFe());
    } catch (const std::exception& e) {
        liberaDialogo();
        remarcarNotas(*selecionarNFe());
        exibirLog(e.what(), kCorLogErro);
    }
}

// Passes only when the shared check accepts the selection with "A" as the sole allowed SITUACAO.
// The texts are for documents in another situation and for an empty selection.
bool TF_eDoc_Nativo::verificaSelecaoCancelamentoCTe(db::Dataset& query) {
    return SelecaoNasSituacoes(query, "SITUACAO", "NUMERO_DOCUMENTO", {"A"},
                               "Não é permitido o cancelamento da(s) CTe(s) ",
                               " pois somente é permitido o cancelamento de CTes Autorizadas! ",
                               "Atenção! Selecione uma CTe para prosseguir! ");
}

// The dialog's callback. The values are copied into the form because the loops read them from here
// after the dialog closes. A sender of another type leaves the fields untouched.
void TF_eDoc_Nativo::InformacoesDoCancelamento(Component* sender) {
    auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(sender);
    if (d == nullptr)
        return;
    JustificativaCancelamento = d->MemoJustificativaCancelamento.Text();
    ReimprimeCancelamento = d->vReimprime;
    CancelarConfirmado = d->vCancelar;
    MotivoCancelamento = d->vMotivoCancelamento;
    RecepcaoFisicaCancelamento = d->vRecepcaoFisica;
    PedidoDestinoCancelamento = d->vPedidoDestino;
    vVariosDocumentosComLeitor = d->vVariosDocumentosComLeitor;
}

// Sets the same fields as the dialog's callback, but from arguments, for a cancellation whose
// answers are already known. vVariosDocumentosComLeitor is not among them and keeps its value.
void TF_eDoc_Nativo::dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                                       int reimprime, int id_recepcao_produto,
                                       int sequencial_pedido_destino, bool cancelamento_nota) {
    JustificativaCancelamento = justificativa;
    MotivoCancelamento = motivo;
    ReimprimeCancelamento = reimprime;
    RecepcaoFisicaCancelamento = id_recepcao_produto;
    PedidoDestinoCancelamento = sequencial_pedido_destino;
    CancelarConfirmado = cancelamento_nota;
}

// ---- the loops -----------------------------------------------------------------

void MostraDialogoCancelamento() {
    // Without a dialog the fields stay as they are, so a caller that filled them through
    // dadosCancelamento can run the loops with no question on screen.
    if (F_eDocNFeCancelamento == nullptr)
        return;
    F_eDocNFeCancelamento->MemoJustificativaCancelamento.Clear();
    F_eDocNFeCancelamento->validaReimpressao("0");
    // ShowModal returns only once the dialog is closed, which is why the loops can test
    // CancelarConfirmado right after this function.
    F_eDocNFeCancelamento->ShowModal();
}

// Loads the company's sales parameters, gets the user's answers and sends each selected invoice
// down the electronic or the printed route. An invoice SEFAZ refuses is only logged and the loop
// goes on; an exception ends the loop, and cancelarFacade then marks the selection again.
void TF_eDoc_Nativo::gerenciaCancelamento(db::Query& lista) {
    Q_ParametrosVendas.Close();
    // Company 0 is used when Q_Parametros is closed. If that finds no row, the invoices are
    // treated as electronic below.
    Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA")
        .SetAsFloat(Q_Parametros.Active() ? Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat()
                                          : 0);
    Q_ParametrosVendas.Open();
    MostraDialogoCancelamento();
    if (!CancelarConfirmado)
        return;
    // Only an existing row with UTILIZA_NFE equal to 0 leads to the printed route; a missing row
    // counts as electronic.
    const bool eletronica = Q_ParametrosVendas.IsEmpty() ||
                            Q_ParametrosVendas.FieldByName("UTILIZA_NFE").AsInteger() != 0;
    // The ids are taken from the list once, before the first cancellation, so the loop does not
    // depend on the query's position while the documents are processed.
    for (double id : IdsDaConsulta(lista, "ID_NOTA_FISCAL")) {
        if (eletronica) {
            processarCancelamentoNFe(id);
        } else {
            cancelarNotaImpressa(id);
        }
    }
    remarcarNotas(lista);
}

// The CT-e counterpart of gerenciaCancelamento. It loads no sales parameters, since cancelaPagina
// has done so before the dialog was created.
void TF_eDoc_Nativo::gerenciaCancelamentoCTe(db::Query& lista) {
    MostraDialogoCancelamento();
    if (!CancelarConfirmado)
        return;
    for (double id : IdsDaConsulta(lista, "ID_CTE"))
        processarCancelamentoCTe(id);
    remarcarSelecao(lista);
}

// ---- one NF-e ------------------------------------------------------------------

void TF_eDoc_Nativo::processarCancelamentoNFe(double id_nota_fiscal) {
    // The invoice is read again from the database, so its present situation decides and not the
    // one the list showed: an invoice that has left "A" since it was selected is turned away here.
    // Q_cancelamento must stay on this record, as ID_CUPOM is read from it near the end.
    Q_cancelamento.Close();
    Q_cancelamento.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    Q_cancelamento.Open();
    if (Q_cancelamento.IsEmpty() || Q_cancelamento.FieldByName("SITUACAO").AsString() != "A") {
        MessageDlg(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
            "\"Autorizada\"!",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    // A result means that the invoice is tied to an MDF-e, and holds that manifest's situation for
    // the message. The test comes before any update or request to SEFAZ.
    if (const auto mdfe = MDFeVinculado(id_nota_fiscal, 0)) {
        Aviso(
            "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
            "com a situação \"" +
            *mdfe + "\"!");
        return;
    }
    // The block carries its own COMMIT, so the "P" situation is stored before the cancellation's
    // transaction begins and is not undone by a later Rollback. NFC-e skips this step.
    if (!FIs_NFCe) {
        db::Params p;
        p.CreateParam("id_nota").SetAsFloat(id_nota_fiscal);
        p.CreateParam("usuario").SetAsString(rtl::Trim(UsuarioBanco()));
        try {
            framework::Execute(
                SqlLines({"BEGIN", "  UPDATE VELTA_NFE.NOTA_FISCAL",
                          "     SET SITUACAO = 'P', USUARIO_TRANSMISSAO = :usuario",
                          "   WHERE ID_NOTA_FISCAL = :id_nota;", "  COMMIT;", "END;"}),
                p);
        } catch (const std::exception& e) {
            throw rtl::Exception("Problemas ao setar a NFe em processamento\r" +
                                 MensagemErroBanco(e.what()));
        }
    }
    if (!CancelarConfirmado)
        return;

    const std::string chave = Q_cancelamento.FieldByName("CHAVE_ACESSO").AsString();
    const std::string protocolo = Q_cancelamento.FieldByName("NUMERO_PROTOCOLO").AsString();
    const std::string fuso = Q_cancelamento.FieldByName("FUSO_HORARIO").AsString();
    const rtl::TDateTime dataCancelamento =
        Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime();
    db::Database& base = framework::DataBase();
    TRetornoManager evento;
    TRetornoManager consulta;
    // Tells the outer catch whether the cancellation is already committed: false means that a
    // failure may still roll back, true that it must not.
    bool gravado = false;
    try {
        exibirLog("Configurando Cancelamento...", kCorLogPadrao);
        // A transaction that is already open is joined, not nested. The Commit or Rollback below
        // then also settles whatever was pending in it.
        if (!base.InTransaction())
            base.StartTransaction();
        exibirLog("Carregando dados Cancelamento...", kCorLogPadrao);
        exibirLog("Recebendo Retorno...", kCorLogPadrao);
        const std::string dataEvento = formatarDataHoraSefaz("", DataHoraServidor());
        std::string resposta;
        if (FIs_NFCe) {
            // The coupon is recorded on the point of sale's connection once
            // SEFAZ has registered the event: that connection must be there
            // before SEFAZ is asked.
            if (!spdNFCe)
                throw rtl::Exception("O componente de NFC-e da empresa não foi configurado.");
            cupom::Base();
            resposta = spdNFCe->CancelarNF(chave, protocolo, JustificativaCancelamento, dataEvento,
                                           1, fuso, "1");
        } else {
            // The database side runs first, inside the open transaction. If the database refuses,
            // the exception comes before SEFAZ is asked; if SEFAZ refuses, the Rollback undoes it.
            cancelarNFeBanco(static_cast<int>(id_nota_fiscal), dataCancelamento);
            resposta = spdNFe->CancelarNFeEvento(chave, protocolo, JustificativaCancelamento,
                                                 dataEvento, 1, fuso, "1");
        }
        lerRetornoEvento(resposta, evento);
        const bool aceito = EventoAceito(CodigoEvento(evento));
        if (aceito) {
            // SEFAZ registered the event: it is kept whatever follows.
            if (base.InTransaction())
                base.Commit();
            gravado = true;
        }
        // The document's situation at SEFAZ has the last word when the event was not accepted. For
        // example, a refused event on an invoice that SEFAZ already shows as cancelled gives "C"
        // and follows the success path below.
        try {
            const std::string situacao =
                FIs_NFCe ? spdNFCe->ConsultarNF(chave) : spdNFe->ConsultarNF(chave);
            TRetornoManager bruto;
            lerRetornoSefaz(situacao, bruto);
            montarRetornoNFe(bruto, consulta, id_nota_fiscal);
            Libera(bruto);
        } catch (const std::exception& e) {
            // Without an accepted event there is nothing to fall back on, so the error goes to the
            // outer catch, which rolls back because gravado is still false.
            if (!aceito)
                throw;
            // The consult failed after an accepted event: the event's data.
            exibirLog(e.what(), kCorLogErro);
            // The XML must be released before the structure is overwritten, or the only pointer to
            // it would be lost.
            Libera(consulta);
            consulta = TRetornoManager{};
            std::string inf = resposta;
            const auto a = inf.find("<infEvento>");
            const auto b = inf.find("</infEvento>");
            // Keeps the first infEvento element, closing tag included: 12 is the length of
            // "</infEvento>", so with a = 10 and b = 110 the cut takes 112 characters. The test b
            // > a keeps the unsigned subtraction from wrapping. If either tag is not found in this
            // exact form, the whole answer is searched.
            if (a != std::string::npos && b != std::string::npos && b > a)
                inf = inf.substr(a, b - a + 12);
            std::string campo;
            extrairTextoEntreMarcas(inf, "<nProt", "</nProt", consulta.protocoloCancelamento);
            extrairTextoEntreMarcas(inf, "<cStat", "</cStat", campo);
            // A missing or non-numeric cStat becomes 0. Whatever situation results, the block
            // after the consult turns it into "C", since this path is reached only for an accepted
            // event.
            consulta.situacao = retornaSituacaoPorCStat(rtl::StrToIntDef(campo, 0));
            extrairTextoEntreMarcas(inf, "<xMotivo", "</xMotivo", consulta.descricaoSituacao);
            consulta.descricaoRetorno = consulta.descricaoSituacao;
            // campo still holds the cStat; it is emptied so that the code cannot be taken for a
            // date when dhRegEvento is missing.
            campo.clear();
            extrairTextoEntreMarcas(inf, "<dhRegEvento", "</dhRegEvento", campo);
            consulta.dataCancelamento = converterDataHoraSefaz(campo);
        }
        if (aceito && consulta.situacao != "C") {
            // An accepted event cancels the invoice even when the consult
            // has not caught up yet.
            consulta.situacao = "C";
            // Only empty fields are filled from the event, so data the consult did return is kept.
            if (consulta.protocoloCancelamento.empty())
                consulta.protocoloCancelamento = evento.protocoloCancelamento;
            if (consulta.dataCancelamento.empty())
                consulta.dataCancelamento = evento.dataCancelamento;
            if (consulta.descricaoRetorno.empty())
                consulta.descricaoRetorno = evento.descricaoRetorno;
        }
        const std::string xml = ArquivoEvento(
            FIs_NFCe ? spdNFCe->DiretorioXmlDestinatario : spdNFe->DiretorioXmlDestinatario, chave);
        // Reached only with an event that was not accepted, as an accepted one has been forced to
        // "C" above. The refusal is logged without an exception, so the loop goes on to the next
        // invoice.
        if (consulta.situacao != "C") {
            if (base.InTransaction())
                base.Rollback();
            exibirLog("", kCorLogErro);
            exibirLog(evento.descricaoRetorno.empty() ? evento.descricaoSituacao
                                                      : evento.descricaoRetorno,
                      kCorLogErro);
        } else {
            // After an accepted event the work is normally committed already. This commit serves
            // the other case, where the event was refused but the consult reports "C".
            if (base.InTransaction())
                base.Commit();
            gravado = true;
            if (FIs_NFCe) {
                // The coupon's record has its own try, so that a failure there does not keep the
                // invoice itself from being recorded as cancelled.
                try {
                    setarCupomCancelado(
                        rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", DataHoraServidor()),
                        JustificativaCancelamento, UsuarioBanco(),
                        Q_cancelamento.FieldByName("ID_CUPOM").AsFloat());
                } catch (const std::exception& e) {
                    exibirLog(e.what(), kCorLogErro);
                }
            }
            try {
                // Holds the invoice's id only while setarSituacaoNFeCancelada runs, and is set
                // back to 0 on success and on failure alike, so the mark cannot carry over to
                // another invoice.
                notaCanceladaNoBanco_ = id_nota_fiscal;
                setarSituacaoNFeCancelada(id_nota_fiscal, consulta.protocoloCancelamento,
                                          consulta.dataCancelamento, xml);
                notaCanceladaNoBanco_ = 0;
            } catch (const std::exception& e) {
                notaCanceladaNoBanco_ = 0;
                exibirLog(e.what(), kCorLogErro);
            }
            // Outside the inner try blocks: an exception here reaches the outer catch and is shown
            // to the user, but gravado is true by now and the cancellation stays.
            supplierPayCancelarFaturamento(id_nota_fiscal);
            exibirLog("", kCorLogSucesso);
            exibirLog(consulta.descricaoRetorno.empty() ? consulta.descricaoSituacao
                                                        : consulta.descricaoRetorno,
                      kCorLogSucesso);
        }
        Libera(evento);
        Libera(consulta);
    } catch (const std::exception& e) {
        Libera(evento);
        Libera(consulta);
        const std::string texto = e.what();
        // The message below depends on UTILIZA_NFE, so the parameters are opened if something
        // closed them in the meantime.
        if (!Q_ParametrosVendas.Active()) {
            Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA")
                .SetAsFloat(Q_Parametros.Active()
                                ? Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat()
                                : 0);
            Q_ParametrosVendas.Open();
        }
        exibirLog(texto, kCorLogErro);
        const bool eletronica = Q_ParametrosVendas.IsEmpty() ||
                                Q_ParametrosVendas.FieldByName("UTILIZA_NFE").AsInteger() != 0;
        // In the electronic case the text points to the red line just logged; otherwise it carries
        // the error itself.
        const std::string mensagem =
            eletronica ? "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                         "destacada em vermelho no campo \"Progresso\" !"
                       : "Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                         "retornado.\r" +
                             texto;
        MessageDlg(mensagem, MsgDlgType::mtError, mbOK);
        if (!gravado && base.InTransaction())
            base.Rollback();
        // Thrown on purpose after the message box: it stops the loop over the selection, and
        // cancelarFacade frees the dialog, marks the invoices again and logs this text.
        throw rtl::Exception(mensagem);
    }
}

// ---- one CT-e ------------------------------------------------------------------

void TF_eDoc_Nativo::processarCancelamentoCTe(double id_cte) {
    const auto cte = CTeParaCancelar(id_cte);
    // The record in cte is dereferenced below only after this check has let the CT-e through.
    if (!CTeCancelavel(id_cte, cte))
        return;
    setarCTeProcessamento(id_cte);
    if (!CancelarConfirmado)
        return;
    db::Database& base = framework::DataBase();
    TRetornoManager evento;
    bool gravado = false;
    try {
        exibirLog("Configurando Cancelamento...", kCorLogPadrao);
        if (!base.InTransaction())
            base.StartTransaction();
        // As with the NF-e, the database goes first inside the transaction, so that its refusal
        // prevents the request and SEFAZ's refusal can undo it.
        cancelarCTeBanco(id_cte, cte->Field("DATA_CANCELAMENTO_CTE").AsDateTime());
        if (documentoEmitidoForaSistema(id_cte) != 0) {
            // Issued outside the system: nothing goes to SEFAZ; the database
            // cancellation is kept and the CT-e recorded as cancelled.
            GravarCTeCanceladoForaSistema(id_cte, JustificativaCancelamento);
            if (base.InTransaction())
                base.Commit();
            gravado = true;
            exibirLog("", kCorLogSucesso);
            exibirLog("CTe emitido fora do sistema cancelado somente no banco de dados.",
                      kCorLogSucesso);
            // Leaving without Libera is correct here, because no answer has been read into evento
            // yet.
            return;
        }
        exibirLog("Carregando dados Cancelamento...", kCorLogPadrao);
        exibirLog("Recebendo Retorno...", kCorLogPadrao);
        const std::string chave = rtl::VarToStr(cte->Field("CHAVE_ACESSO"));
        // The time zone goes into the formatted event date here, whereas the NF-e call hands it to
        // the component as a separate argument.
        const std::string resposta = spdCTe->CancelarCTEvento(
            chave, rtl::VarToStr(cte->Field("PROTOCOLO")), JustificativaCancelamento,
            formatarDataHoraSefaz(rtl::VarToStr(cte->Field("FUSO")), DataHoraServidor()), "1");
        lerRetornoEvento(resposta, evento);
        const std::string codigo = CodigoEvento(evento);
        const std::string descricao =
            evento.descricaoRetorno.empty() ? evento.descricaoSituacao : evento.descricaoRetorno;
        // The event's answer alone decides for a CT-e; there is no later consult as for the NF-e.
        // A refusal undoes cancelarCTeBanco and is only logged, so the loop continues.
        if (codigo != "101" && codigo != "135") {
            if (base.InTransaction())
                base.Rollback();
            exibirLog("", kCorLogErro);
            exibirLog(descricao, kCorLogErro);
        } else {
            // Accepted: the database's cancellation first, then the record.
            if (base.InTransaction())
                base.Commit();
            // Set before the recording steps: if one of them fails, the catch reports it and stops
            // the loop but leaves the committed cancellation in place.
            gravado = true;
            validaRetornoCancelamentoCTe(evento.protocoloCancelamento, codigo, descricao,
                                         JustificativaCancelamento, id_cte,
                                         evento.dataCancelamento);
            // The registered event as the kit filed it, else SEFAZ's answer.
            const std::string proc = ArquivoEvento(spdCTe->DiretorioXmlTomadorServico.empty()
                                                       ? spdCTe->DiretorioXmlDestinatario
                                                       : spdCTe->DiretorioXmlTomadorServico,
                                                   chave);
            rtl::TStringList arquivo;
            arquivo.SetText(proc);
            // Both possible XML arguments are only lent: arquivo is a local of this branch and
            // evento.XML is freed just below, so the release must stay after this call.
            setarSituacaoCTeCancelado(id_cte, chave, "N", proc.empty() ? evento.XML : &arquivo,
                                      evento.dataCancelamento);
        }
        Libera(evento);
    } catch (const std::exception& e) {
        Libera(evento);
        exibirLog(e.what(), kCorLogErro);
        const std::string mensagem =
            "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
            "vermelho no campo \"Progresso\" !";
        MessageDlg(mensagem, MsgDlgType::mtError, mbOK);
        // With gravado false, this also undoes the database cancellation when the request to SEFAZ
        // or the reading of its answer fails.
        if (!gravado && base.InTransaction())
            base.Rollback();
        throw rtl::Exception(mensagem);
    }
}

// Neither commits nor rolls back here: processarCancelamentoCTe opens the transaction around this
// call and settles it according to SEFAZ's answer.
void TF_eDoc_Nativo::cancelarCTeBanco(double id_cte, rtl::TDateTime data_cancelamento) {
    CancelarCTeNoBanco(id_cte, data_cancelamento);
}
