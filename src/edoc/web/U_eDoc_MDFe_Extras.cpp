// The web-API console's other operations on manifests: the e-mail re-send
// through the document server (one request per invoicing address of the
// parties the manifest carries documents for and of its issuer), the
// inclusion of a driver, and the MDF-e service status and emission mode.

#include <vector>

#include "edoc/common/CondutorMDFe.h"
#include "edoc/common/ConsultasMDFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

constexpr int kCorErroMDFeExtras = 255;
constexpr int kCorSucessoMDFeExtras = 32768;

}  // namespace

// ---- e-mail ---------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailMDFe(db::Query& query) {
    verificaSelecaoMDFeAutorizadaOuCancelada(
        query, "Para a(s) mdfe(s) ",
        " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
        "MDFes Autorizadas ou Canceladas! ");
}

void TF_eDoc::gerenciaReenvioEmailsMDFe(db::Query& query) {
    struct Manifesto {
        std::string chave;
        int id;
        std::string numero;
    };
    std::vector<Manifesto> lista;
    for (query.First(); !query.Eof(); query.Next())
        lista.push_back({query.FieldByName("CHAVE_ACESSO").AsString(),
                         static_cast<int>(query.FieldByName("ID_MDFE").AsInteger()),
                         query.FieldByName("NUMERO_MDFE").AsString()});
    for (const Manifesto& m : lista)
        reenviarEmailMDFe(m.chave, m.id, m.numero);
}

void TF_eDoc::reenviarEmailMDFe(const std::string& chave, int id_mdfe, const std::string& numero) {
    try {
        exibirLog("Configurando envio de email...", 0);
        exibirLog("Carregando parâmetros...", 0);
        db::Query emails{"Q_MDFeEmail"};
        emails.SQL().SetText(sqlEmailsMDFe());
        emails.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
        emails.Open();
        std::vector<std::string> enderecos;
        for (; !emails.Eof(); emails.Next())
            enderecos.push_back(rtl::Trim(emails.FieldByName("EMAIL").AsString()));
        emails.Close();
        // No invoicing address: nothing is sent and nothing reported.
        for (const std::string& endereco : enderecos) {
            // The field lines (an empty copy writes none), encoded as a whole.
            const std::string linhas =
                "EmailDestinatario=" + endereco + "\r\nChaveNota=" + chave +
                "\r\nAssunto=Envio de Manifesto Eletrônico de Documentos Fiscais"
                "\r\nTexto=Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos "
                "Fiscais\r\nAnexaPDF=1";
            exibirLog("Enviando email...", 0);
            const std::string retorno = IdHTTP1->postTexto("mdfe", "email", linhas);
            exibirLog("Recuperando retorno...", 0);
            validaException(retorno);
            exibirLog(rtl::StringReplace(retorno, "OK,", "", rtl::rfReplaceAll) +
                          "! MDFe: " + numero + " ! Destinatário :" + endereco,
                      kCorSucessoMDFeExtras);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The remaining addresses of this manifest are not tried.
        habilitarBotoes(true, false);
        exibirLog(e.what(), kCorErroMDFeExtras);
    }
}

// ---- driver inclusion -------------------------------------------------------------------

void TF_eDoc::btnInserirCondutorClick(Component* /*Sender*/) {
    selecionarMDFe();
    incluirCondutorMDFe();
}

void TF_eDoc::incluirCondutorMDFe() {
    std::string codigo;
    if (!PesquisarCondutorMDFe(codigo))
        return;
    db::Query& selecao = *selecionarMDFe();
    std::vector<double> ids;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        ids.push_back(selecao.FieldByName("ID_MDFE").AsFloat());
    const InclusaoCondutorMDFe inclusao{
        *IdHTTP1, [this](const std::string& texto, int cor) { exibirLog(texto, cor); },
        [this] { RichProgresso.Clear(); }, kDataHoraEventoMDFeEmitente, ""};
    IncluirCondutorMDFes(inclusao, codigo, ids);
}

// ---- service status and mode ------------------------------------------------------------

void TF_eDoc::atualizarStatusMDFe() {
    atualizarStatusServico("mdfe", &TF_eDoc::validarStatusMDFe);
}

void TF_eDoc::validarStatusMDFe(const std::string& retorno) {
    const TStatusManager status = lerStatusManager(retorno, 4);
    lblAmbiente.SetCaption(status.Ambiente);
    const bool normal =
        rtl::UpperCase(status.ModoAtual.substr(0, 10)).find("NORMAL") != std::string::npos;
    const std::string modo = rtl::Trim(status.ModoAtual.substr(0, normal ? 6 : 12));
    if (!modo.empty())
        comboModo.SetItemIndex(rtl::UpperCase(modo) == "NORMAL" ? 0 : 1);
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() == 1);
    lblSefaz.SetCaption(status.Normal);
}

void TF_eDoc::alterarModoMDFe(const std::string& modo) {
    try {
        solicitarModo("mdfe", modo);
        const bool contingencia = rtl::UpperCase(modo) != "NORMAL";
        informarModoAlterado(contingencia, contingencia ? "" : "Normal");
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        avisarFalhaModo(e.what());
        try {
            atualizarStatusMDFe();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& status) {
            exibirLog(status.what(), kCorErroMDFeExtras);
        }
    }
}
