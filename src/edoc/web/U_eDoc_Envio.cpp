// The web-API console's NF-e transmission: the "Envia" branch of the NF-e
// pages, the send check of the selection, one batch of the selected
// invoices to the document server and its consult, the resend of one
// invoice outside the server's mode and the processed invoices marked
// again in the list.

#include <map>

#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Both consults ask for these columns in this order. enviarLoteNFe takes the access key as
// campos[1], the second name here, so chave has to keep its place.
constexpr const char* kCamposLote =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,"
    "serie,nprotcanc,xmldestinatario";

}  // namespace

bool TF_eDoc::paginaNFe() {
    return TabSheetNFe.TabVisible() || TabSheetRomaneio.TabVisible() ||
           TabSheetOrdemCompra.TabVisible();
}

bool TF_eDoc::verificaSelecaoEnvioResolve(const std::string& operacao) {
    return SelecaoEnvioResolvePermitida(Q_NFeSelecionada, operacao,
                                        formaEmissaoSelecionada().codigo, motivoContingencia());
}

// Sends the selection and then runs the follow-ups. An abort marks the invoices again and passes
// on; another error is written to the log and ends here, so the caller sees a normal return.
void TF_eDoc::enviarNFeSelecionadas(db::Query& selecao) {
    if (!verificaSelecaoEnvioResolve("E"))
        return;
    RichProgresso.Clear();
    try {
        const bool romaneio = TabSheetRomaneio.TabVisible();
        // On the loads page this check stands before the transmission, so an error thrown by it
        // leaves the batch unsent.
        if (romaneio)
            validarPreAutorizacoesSupplierPay();
        TRetornoManager retorno;
        enviarLoteNFe(selecao, retorno);
        if (romaneio) {
            // The card pre-authorisations are those of the invoices just
            // authorised (only invoices in typing are sent), checked before
            // they are captured.
            validarPreAutorizacaoCartao();
            enviarFaturamentoSupplierPay();
            solicitarBoletosSupplierPay();
            capturarTransacoesCartao();
        }
        exibirLog("", 0);
        // The follow-ups of the invoices sent: their slips and the clients'
        // expedition files.
        processarBoletosEnvio(selecao);
        enviarLayoutExpedicaoEmail(selecao);
        // The pallet voucher of the selection's current (last) invoice.
        if (selecao.Active() && !selecao.IsEmpty()) {
            selecao.Last();
            visualizarValePallet(selecao.FieldByName("ID_NOTA_FISCAL").Value());
        }
        remarcarSelecionados(selecao);
        if (utilizaSistemaMonitoramento)
            enviarXMLViagemMonitoramento();
        if (utilizaIntegracaoSafeTrace)
            enviarXMLSafeTrace();
        integrarMonitoramentoViagem();
    } catch (const rtl::EAbort&) {
        remarcarSelecionados(selecao);
        throw;
    } catch (const std::exception& e) {
        remarcarSelecionados(selecao);
        exibirLog("", 255);
        exibirLog(e.what(), 255);
    }
}

// The number goes into the batch and also back to the caller, who finds the answers by it: 1234
// becomes the line NumLote=1234 here and the filter lote=1234 in the consult. It is called on an
// empty list, so this line comes first.
std::string TF_eDoc::gerarNumeroLote(rtl::TStringList& lista) {
    const std::string numero =
        rtl::WholeNumberText(ProximoValorSequencia("VELTA_NFE.SQ_NUMERO_LOTE"));
    lista.Add("NumLote=" + numero);
    return numero;
}

// Sends the selection as one batch and gets the result of each invoice from a second request; the
// reply to the post itself is just checked for an error.
void TF_eDoc::enviarLoteNFe(db::Query& selecao, TRetornoManager& retorno) {
    if (rtl::Trim(retornaNumeracaoAutomatica("NFE")) == "1")
        throw rtl::Exception(
            "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
            "automática ativa no ManagerEdoc.");
    if (TabSheetOrdemCompra.TabVisible()) {
        bool entrada = false, saida = false;
        // Type 0 sets entrada and another value sets saida: rows 0 and 0 pass, while rows 0 and 1
        // are refused before anything is sent.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            (selecao.FieldByName("TIPO_DOCUMENTO").AsInteger() == 0 ? entrada : saida) = true;
        selecao.First();
        if (entrada && saida) {
            MessageDlg(
                "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                "Devolução!",
                MsgDlgType::mtError, mbOK);
            return;
        }
    }
    try {
        exibirLog("Montando lote de envio NFe...", 0);
        rtl::TStringList lote;
        const std::string numeroLote = gerarNumeroLote(lote);
        lote.Add("Formato=tx2");
        // The invoices of the batch by their access key.
        std::map<std::string, std::pair<double, std::string>> porChave;
        const TFormaEmissao forma = formaEmissaoSelecionada();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
            TNFe nfe;
            nfe.id_nota = static_cast<int>(id);
            // The form chosen on screen applies to an invoice whose stored form is 1 or null; with
            // another value, such as 2, the invoice goes on to gerarTX2NFe without it.
            if (selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1 ||
                selecao.FieldByName("FORMA_EMISSAO").IsNull())
                aplicarFormaEmissaoNFe(nfe, forma);
            SetarNFeProcessamento(id);
            validarRegraTransportadora(id);
            atualizarNumeracaoNFe(selecao);
            gerarTX2NFe(nfe);
            for (int i = 0; i < nfe.NFe->Count(); ++i)
                lote.Add((*nfe.NFe)[i]);
            const std::string numero = selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
            // The key is taken from nfe after the text is generated, because nfe starts out with
            // nothing but its id set. The answers are matched by this key, not by their order.
            porChave[nfe.chave_acesso] = {id, numero};
            exibirLog("NFe " + numero + " adicionado ao lote.", 0);
        }
        selecao.First();
        exibirLog("Enviando Lote...aguardando retorno da SEFAZ", 0);
        // An error in the reply throws here, before the consult, so aplicarSituacaoNFe is not
        // reached for any invoice of the batch.
        validaException(IdHTTP1->post("nfe", "envia", {{"arquivo", lote.Text()}}));
        exibirLog("Processando retorno...", 0);
        const std::string consulta = IdHTTP1->get(
            "nfe", "consulta",
            {{"Campos", kCamposLote}, {"Visao", "TspdNFe"}, {"Filtro", "lote=" + numeroLote}});
        for (const std::string& linha : TManagerEdoc::linhas(consulta)) {
            const std::vector<std::string> campos = IdHTTP1->campos(linha, 2);
            const auto nota = porChave.find(rtl::Trim(campos[1]));
            // A line whose key is not in the batch is skipped, and an invoice that gets no line
            // has no situation applied.
            if (nota == porChave.end())
                continue;
            interpretarRetorno(nota->second.first, nota->first, retorno, false, forma.descricao,
                               linha);
            aplicarSituacaoNFe(retorno, true);
            exibirRetorno(retorno, "NFe");
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// Sends a single invoice, with ignorarmodo=true added to its batch. There is no handler here, so
// errors reach the caller. id must be the text of a number, since std::stod throws on text that
// does not start with one.
void TF_eDoc::reenviarNFeIgnorandoModo(const std::string& id, const std::string& chave,
                                       TRetornoManager& retorno) {
    exibirLog("Envio NFe...", 0);
    rtl::TStringList lote;
    const std::string numeroLote = gerarNumeroLote(lote);
    lote.Add("Formato=tx2");
    const double idNota = std::stod(id);
    SetarNFeProcessamento(idNota);
    TNFe nfe;
    nfe.id_nota = static_cast<int>(idNota);
    gerarTX2NFe(nfe);
    for (int i = 0; i < nfe.NFe->Count(); ++i)
        lote.Add((*nfe.NFe)[i]);
    lote.Add("ignorarmodo=true");
    exibirLog("Enviando NFe...aguardando retorno da SEFAZ", 0);
    validaException(IdHTTP1->post("nfe", "envia", {{"arquivo", lote.Text()}}));
    exibirLog("Processando retorno...", 0);
    const std::vector<std::string> linhas = TManagerEdoc::linhas(IdHTTP1->get(
        "nfe", "consulta",
        {{"Campos", kCamposLote}, {"Visao", "TspdNFe"}, {"Filtro", "lote=" + numeroLote}}));
    if (linhas.empty())
        return;
    // The batch holds one invoice, so the first line is taken without matching its key.
    interpretarRetorno(idNota, chave, retorno, false, formaEmissaoSelecionada().descricao,
                       linhas.front());
    aplicarSituacaoNFe(retorno, false);
    exibirRetorno(retorno, "NFe");
}

// Reads the stored number, series and key of query's current invoice and writes them into that row
// and into the same invoice's row in the list on screen. An invoice not found leaves both as they
// are, and a column that a query lacks is passed over.
void TF_eDoc::atualizarNumeracaoNFe(db::Query& query) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(query.FieldByName("ID_NOTA_FISCAL").AsFloat());
    const auto nota = framework::FirstRow(
        "SELECT /*9038*/ NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL"
        " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
        p);
    if (!nota)
        return;
    auto escreve = [&nota](db::Query& q) {
        q.Edit();
        for (const char* campo : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            if (db::Field* f = q.FindField(campo))
                f->SetValue(nota->Field(campo));
        q.Post();
    };
    // When query is itself the list, the comparison avoids writing the same row twice; otherwise
    // Locate moves the list's cursor to the invoice.
    db::Query* lista = datasetAtual();
    if (lista && lista != &query &&
        lista->Locate("ID_NOTA_FISCAL", query.FieldByName("ID_NOTA_FISCAL").Value()))
        escreve(*lista);
    escreve(query);
    // Pending messages are handled here so the window can repaint while a long batch is still
    // being built; other events can run at this point too.
    ui::App().ProcessMessages();
}

// Called from exception handlers as well, so its own errors go to the log instead of replacing the
// one being handled. processadas has to be a query other than the list, which is closed and
// reopened here to show the new situations.
void TF_eDoc::remarcarSelecionados(db::Query& processadas) {
    try {
        db::Query* lista = datasetAtual();
        if (!lista)
            return;
        lista->Close();
        lista->Open();
        for (processadas.First(); !processadas.Eof(); processadas.Next()) {
            if (!lista->Locate("ID_NOTA_FISCAL", processadas.FieldByName("ID_NOTA_FISCAL").Value()))
                continue;
            if (db::Field* sel = lista->FindField("SEL")) {
                lista->Edit();
                sel->SetAsInteger(1);
                lista->Post();
            }
            if (lista == &Q_NFe)
                GroupCancelamento.SetVisible(lista->FieldByName("SITUACAO").AsString() == "C");
        }
        processadas.First();
    } catch (const std::exception& e) {
        exibirLog(e.what(), 0);
    }
}
