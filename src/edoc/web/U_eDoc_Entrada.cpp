// The web-API console's entries: an invoice, a cattle purchase order's
// invoices and the loads under key 14 each fill their page, set up the
// company's server client and certificate check, and show the console
// modally. The other document kinds are not offered by this console yet.
// The console frees itself once the entry ends (its callers drop it).

#include "edoc/common/GuiaRecolhimento.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Ends the entry however it leaves: the console frees itself at the next
// turn of the message loop.
struct FimEntrada {
    // The entries declare this guard first, so it is destroyed last: the guards that reset flags
    // or close queries still have a live console to work on before Release is called.
    TF_eDoc& console;
    ~FimEntrada() { console.Release(); }
};

// Closes before setting the parameter, so a query that is already open runs again with the new key
// instead of keeping its old rows.
void Abre(db::Query& q, const char* parametro, double chave) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(chave);
    q.Open();
}

void AvisoSemDocumento() {
    MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", MsgDlgType::mtWarning,
               mbOK);
}

// A missing or empty setting counts as country 0, so the Q_NFe parameter filled from it gets a
// number in either case.
double PaisEmpresa() {
    const rtl::Variant pais = ValorConfiguracao("CODIGO_PAIS_EMPRESA");
    return pais.IsNullOrEmpty() ? 0 : pais.AsFloat();
}

}  // namespace

// Must run before utilizaNFe, which looks at Q_ParametrosVendas as it is left here. The two flags
// are read later by enviarNFeSelecionadas to decide on the monitoring and SafeTrace follow-ups;
// without a parameter row both become false.
void TF_eDoc::abrirParametros(double empresa) {
    Abre(Q_Parametros, "CODIGO_EMPRESA", empresa);
    Abre(Q_ParametrosVendas, "CODIGO_EMPRESA", empresa);
    utilizaSistemaMonitoramento =
        !Q_ParametrosVendas.IsEmpty() &&
        Q_ParametrosVendas.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() == 1;
    utilizaIntegracaoSafeTrace =
        !Q_ParametrosVendas.IsEmpty() &&
        Q_ParametrosVendas.FieldByName("INTEGRA_SAFE_TRACE").AsInteger() == 1;
}

// Answers from the Q_ParametrosVendas row that abrirParametros opened; empresa is not used to look
// anything up. A closed or empty query and a null field all mean no, and 1 is the one value that
// means yes.
bool TF_eDoc::utilizaNFe(double empresa) {
    (void)empresa;
    return Q_ParametrosVendas.Active() && !Q_ParametrosVendas.IsEmpty() &&
           !Q_ParametrosVendas.FieldByName("UTILIZA_NFE").IsNull() &&
           Q_ParametrosVendas.FieldByName("UTILIZA_NFE").AsFloat() == 1;
}

// Loads the current company's server settings into IdHTTP1, the client that the sends, consults,
// e-mails and exports go through. A null cnpj is handed over as an empty text. A failure other
// than an abort is shown in a message box and goes no further, so the caller carries on with the
// entry.
void TF_eDoc::configurarManager(const rtl::Variant& cnpj) {
    try {
        Q_Parametros.Close();
        Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresaAtual());
        Q_Parametros.Open();
        auto campo = [this](const char* nome) {
            return Q_Parametros.IsEmpty() ? std::string()
                                          : Q_Parametros.FieldByName(nome).AsString();
        };
        TParametrosManager p;
        p.host = campo("EDOC_HOST");
        p.porta = campo("EDOC_PORTA");
        p.grupo = campo("EDOC_GRUPO");
        p.usuario = campo("EDOC_USUARIO");
        p.senha = campo("EDOC_SENHA");
        p.delimitador = campo("EDOC_DELIMITADOR");
        p.cnpj = campo("CNPJ");
        IdHTTP1->configurar(p, cnpj.IsNullOrEmpty() ? std::string() : rtl::VarToStr(cnpj));
        ServerURL = IdHTTP1->ServerURL();
        delimitador = IdHTTP1->delimitador();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageBox(
            std::string("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro "
                        "retornado.\r") +
                e.what(),
            Caption(), MB_OK | MB_ICONERROR);
    }
}

// The company's electronic-invoice use: the server panel with the
// certificate check, or the print-only panel without any request.
void TF_eDoc::usoNotaEletronica(double empresa, int altura) {
    if (!utilizaNFe(empresa)) {
        Panel1.SetVisible(false);
        pnlVerificaCertificado.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        // The window shrinks by the height of the hidden server panel: were that 100, the console
        // would be 507 high. altura belongs to the server layout and is not used on this path.
        SetHeight(607 - Panel1.Height());
        BtnCancelaFormulario.SetEnabled(false);
        return;
    }
    configurarManager(rtl::Variant::Null());
    VerificaVencimentoCertificado("nfe");
    pnlVerificaCertificado.SetVisible(true);
    // Reads Q_Parametros as configurarManager has just reopened it, so it has to come after that
    // call.
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    Panel1.SetVisible(true);
    Pnl_Impressao.SetVisible(false);
    SetHeight(altura);
}

// Shows one invoice, or the received document linked to it, and returns its id and situation as
// they stand once the console has closed. If Q_NFe has no row by then, the result goes back with
// the values TNFe starts with.
TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal) {
    FimEntrada fim{*this};
    TNFe resultado;
    for (TabSheet* t : {&TabSheetDFe, &TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe,
                        &TabSheetOrdemCompra, &TabSheetViagem, &TabSheetRomaneio})
        t->SetTabVisible(false);
    btnExportaRomaneioExcel.SetVisible(false);
    TabSheetNFe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFe);
    Panel4.SetVisible(false);
    btnComprovante.SetVisible(true);

    Q_NFe.Close();
    Q_NFe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
    Q_NFe.ParamByName("CODIGO_PAIS_EMPRESA").SetAsFloat(PaisEmpresa());
    Q_NFe.Open();
    if (vIdentificador == "Ex_F_Nota_Entrada_Novo")
        Abre(Q_NotasDestinadas, "ID_NOTA_FISCAL", id_nota_fiscal);
    const double empresa = empresaAtual();
    abrirParametros(empresa);

    FDocumentoImportado = vIdentificador == "Ex_F_Nota_Entrada_Novo" &&
                          Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
                          Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
    // Clears the guide flag on each way out, an exception included, so that it does not carry
    // over.
    struct Volta {
        TF_eDoc& f;
        ~Volta() { f.V_ExistGuiaRecolhimento = false; }
    } volta{*this};
    // Called after exibirConsole returns, because work in the console can change the invoice and
    // reopen Q_NFe through remarcarSelecionados. An invoice sent in the meantime is thus reported
    // with its new situation.
    auto resposta = [&]() {
        if (Q_NFe.Active() && !Q_NFe.IsEmpty()) {
            resultado.id_nota = Q_NFe.FieldByName("ID_NOTA_FISCAL").AsInteger();
            resultado.situacao = Q_NFe.FieldByName("SITUACAO").AsString();
            resultado.descricao_situacao = Q_NFe.FieldByName("SITUACAO_NOTA").AsString();
        }
    };
    // Taken before the empty test on Q_NFe, so a received document is shown even when that query
    // has no row.
    if (FDocumentoImportado) {
        TabSheetNFe.SetTabVisible(false);
        TabSheetDFe.SetTabVisible(true);
        PageControl1.SetActivePage(&TabSheetDFe);
        comboModo.SetEnabled(false);
        Panel1.SetVisible(true);
        for (Control* c : std::initializer_list<Control*>{
                 &pnlVerificaCertificado, &Pnl_Impressao, &GroupCancelamento, &GroupBoxEdoc,
                 &lblOperacoes, &lblExtras, &btnEnvia, &btnResolve, &btnComprovante, &btnDocumentos,
                 &btnTermoCompromisso, &BtnMonitoramento, &btnInutiliza, &BtnCertificados,
                 &btnCancela, &btnReenvia, &btnEncerra})
            c->SetVisible(false);
        const std::string especie =
            rtl::UpperCase(Q_NotasDestinadas.FieldByName("ESPECIE").AsString());
        if (especie == "NFE") {
            LblDanfeDacte.SetCaption("DANFE");
            TabSheetDFe.SetCaption(" NFe ");
        } else if (especie == "CTE") {
            LblDanfeDacte.SetCaption("DACTE");
            TabSheetDFe.SetCaption(" CTe ");
        }
        // The three buttons left visible are set side by side, 79 apart: 11, 90 and 169.
        LblDanfeDacte.SetLeft(14);
        btnImprime.SetLeft(11);
        btnPreview.SetLeft(90);
        btnExporta.SetLeft(169);
        btnExporta.SetWidth(75);
        if (utilizaNFe(empresa)) {
            configurarManager(rtl::Variant::Null());
            Pnl_Impressao.SetVisible(false);
            SetHeight(531);
        }
        GroupBoxEdoc.SetVisible(false);
        exibirConsole();
        resposta();
        return resultado;
    }
    if (!Q_NFe.Active() || Q_NFe.IsEmpty()) {
        AvisoSemDocumento();
        return resultado;
    }
    GroupCancelamento.SetVisible(Q_NFe.FieldByName("SITUACAO").AsString() == "C");
    usoNotaEletronica(empresa, 605);
    V_ExistGuiaRecolhimento = NotaPossuiGuiaRecolhimento(Q_NFe, empresa);
    exibirConsole();
    resposta();
    return resultado;
}

// Unlike the other entries, this one does not ask utilizaNFe: the client is configured and the
// certificate checked for any order that has invoices.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra) {
    FimEntrada fim{*this};
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe, &TabSheetRomaneio,
                        &TabSheetViagem, &TabSheetNFe, &TabSheetDFe})
        t->SetTabVisible(false);
    btnExportaRomaneioExcel.SetVisible(false);
    btnComprovante.SetVisible(false);
    if (GridColumn* id = DBTVOrdemCompra.ColumnByFieldName("ID_NOTA_FISCAL"))
        id->SetVisible(false);
    TabSheetOrdemCompra.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetOrdemCompra);
    Abre(Q_OrdemCompra, "ID_ORDEM_COMPRA_GADO", id_ordem_compra);
    V_ValidaSigSifApuracaoFechamentoAbate = existeApuracaoSigSifFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = false;
    Panel4.SetVisible(true);
    struct Limpa {
        TF_eDoc& f;
        ~Limpa() {
            f.V_ValidaSigSifApuracaoFechamentoAbate = false;
            f.V_ExistGuiaRecolhimento = false;
        }
    } limpa{*this};
    if (Q_OrdemCompra.IsEmpty()) {
        AvisoSemDocumento();
        return;
    }
    abrirParametros(empresaAtual());
    configurarManager(rtl::Variant::Null());
    VerificaVencimentoCertificado("nfe");
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    exibirConsole();
    // The query is tested again because work in the console may have closed or emptied it, and
    // Edit needs a current row.
    if (Q_OrdemCompra.Active() && !Q_OrdemCompra.IsEmpty())
        Q_OrdemCompra.Edit();
    preencherModosNFe();
}

// Takes no id: Q_Romaneio is opened on the loads the caller has put under key 14, so the key must
// be filled before the call.
void TF_eDoc::gerenciarRomaneio() {
    FimEntrada fim{*this};
    // Key 14 lives until the entry ends, however it ends; the console's
    // queries close with it.
    struct Fim {
        TF_eDoc& f;
        ~Fim() {
            // An exception escaping a destructor would end the program, so a failure to clear the
            // key is swallowed and the queries are still closed.
            try {
                LimpaClausulaIn(14);
            } catch (...) {
            }
            for (db::Query* q : {&f.Q_NFe, &f.Q_Romaneio, &f.Q_OrdemCompra, &f.Q_NotasDestinadas,
                                 &f.Q_Parametros, &f.Q_ParametrosVendas, &f.Q_NFeSelecionada})
                q->Close();
        }
    } limpa{*this};
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe, &TabSheetOrdemCompra,
                        &TabSheetViagem, &TabSheetNFe, &TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetRomaneio.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetRomaneio);
    btnExportaRomaneioExcel.SetVisible(true);
    btnObservacoesRomaneio.SetVisible(true);
    btnDesfazer.SetVisible(true);
    btnComprovante.SetVisible(true);
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    Panel4.SetVisible(true);
    // With no load the entry ends here without the notice the other two show; the guard above
    // still clears key 14.
    if (Q_Romaneio.IsEmpty())
        return;
    const double empresa = empresaAtual();
    abrirParametros(empresa);
    usoNotaEletronica(empresa, 600);
    exibirConsole();
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        Q_Romaneio.Edit();
    preencherModosNFe();
}
