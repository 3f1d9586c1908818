// The web-API console's NF-e resolve: each selected invoice in processing
// is consulted by its key and, while the server still holds it unsettled,
// resolved at the server; its verdict is written as the send writes it. A
// definite refusal discards the invoice and returns it to typing; a request
// that fails on the way (time-out, refused connection, HTTP error) leaves
// it in processing, nothing discarded.

#include "edoc/common/ChaveAutorizada.h"
#include "edoc/common/SituacaoNFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc::resolverNFeFacade(db::Query& Q_Notas) {
    RichProgresso.Clear();
    // An authorised invoice left without its key gets it back from its XML
    // first; it is never resolved nor sent back to typing.
    if (RepararChavesAutorizadas(Q_Notas,
                                 [this](const std::string& t, int cor) { exibirLog(t, cor); }))
        return;
    if (formaEmissaoSelecionada().codigo != 1) {
        MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (!verificaSelecaoEnvioResolve("R"))
        return;
    try {
        for (; !Q_Notas.Eof(); Q_Notas.Next()) {
            const double id = Q_Notas.FieldByName("ID_NOTA_FISCAL").AsFloat();
            const std::string chave = rtl::Trim(Q_Notas.FieldByName("CHAVE_ACESSO").AsString());
            if (!chave.empty()) {
                TRetornoManager r;
                resolverNFe(id, chave, r);
            } else {
                exibirLog("Resolvendo NFe...", 0);
                SetarNFeDigitacao(id);
                exibirLog("NFe Resolvida!!", 0);
            }
            exibirLog("", 0);
        }
        remarcarSelecionados(Q_Notas);
        enviarFaturamentoSupplierPay();
        solicitarBoletosSupplierPay();
        capturarTransacoesCartao();
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
            cancelarFaturamentoSupplierPay(Q_Notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
    } catch (const std::exception& e) {
        remarcarSelecionados(Q_Notas);
        exibirLog(e.what(), 255);
    }
}

void TF_eDoc::resolverNFe(double id, const std::string& chave, TRetornoManager& r) {
    try {
        exibirLog("Consultando NFe ...", 0);
        consultarNFe(chave, r, id);
        const std::string& s = r.situacao;
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
            exibirLog("Setando parâmetros ...", 0);
            exibirLog("Resolvendo NFe...", 0);
            std::string retorno;
            try {
                retorno = IdHTTP1->post("nfe", "resolve", {{"chaveNota", chave}});
                validaException(retorno);
            } catch (const EManagerEdoc& e) {
                // The server's own refusal: unless it does not know the
                // invoice or its certificate has expired, the invoice leaves
                // the server and goes out again in the normal form.
                const std::string texto = e.Classe() + " " + e.what();
                if (texto.find("EspdManNFeHandleNotFoundException") == std::string::npos &&
                    rtl::UpperCase(texto).find("CERTIFICADO VENCIDO") == std::string::npos) {
                    descartarNFe(chave);
                    SetarFormaEmissaoNFe(static_cast<int>(id), 1, motivoContingencia());
                }
                SetarNFeDigitacao(id);
                throw;
            }
            interpretarRetorno(id, chave, r, true, "", retorno);
        }
        exibirLog("Processando retorno...", 0);
        aplicarSituacaoNFe(r, true);
        exibirRetorno(r, "NFe");
    } catch (const std::exception& e) {
        exibirLog(e.what(), 255);
    }
}
