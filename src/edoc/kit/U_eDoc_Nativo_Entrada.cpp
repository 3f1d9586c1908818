// The console's entries for invoices, cattle purchase orders and loads: each
// makes its own page visible, opens its list and the company's parameters,
// prepares the emission-mode and status indicators and shows the console
// modally. The console frees itself once the entry ends.

#include "edoc/common/GuiaRecolhimento.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Ends the entry however it leaves: the console frees itself.
struct FimEntrada {
    // Holds a pointer to the method to run, so the destructor calls it on a normal return, an
    // early return or an exception. Each entry declares it first: locals are destroyed in reverse
    // order, so it runs after the entry's other guards.
    TF_eDoc_Nativo& console;
    void (TF_eDoc_Nativo::*encerrar)();
    ~FimEntrada() { (console.*encerrar)(); }
};

// Closes first so that the query runs again with the new key instead of keeping the rows of the
// previous one. Integer ids widen to double without loss.
void Abre(db::Query& q, const char* parametro, double chave) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(chave);
    q.Open();
}

}  // namespace

// Answers 0 when no document list is active, so callers must not take 0 for a company code.
double TF_eDoc_Nativo::empresaAtiva() {
    if (db::Query* lista = listaDocumentosAtiva())
        return lista->FieldByName("CODIGO_EMPRESA").AsFloat();
    return 0;
}

// Leaves both parameter queries open on the company's row; gerenciarOrdemCompra reads the
// contingency reasons from Q_Parametros right after this call.
void TF_eDoc_Nativo::parametrosEmpresa(double empresa) {
    Abre(Q_Parametros, "CODIGO_EMPRESA", empresa);
    Abre(Q_ParametrosVendas, "CODIGO_EMPRESA", empresa);
    // Both flags are assigned on each call, so a company without a sales parameter row turns them
    // off rather than inheriting the last company's values. enviarNFe reads them after a send to
    // decide on the trip monitoring and SafeTrace steps.
    utilizaSistemaMonitoramento =
        !Q_ParametrosVendas.IsEmpty() &&
        Q_ParametrosVendas.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() == 1;
    utilizaIntegracaoSafeTrace =
        !Q_ParametrosVendas.IsEmpty() &&
        Q_ParametrosVendas.FieldByName("INTEGRA_SAFE_TRACE").AsInteger() == 1;
    setarParametrosEDocNFCe(static_cast<int>(empresa), TTipoConexao::tcBDE,
                            TOrigemEnvio_Log::oeGerenciadoreDOC, 0);
}

// Switches the panels by whether the company uses NF-e. With indicadores false the caller runs the
// indicators itself, as gerenciarNFe does because it must first choose between NFC-e and NF-e.
void TF_eDoc_Nativo::usoNotaEletronica(double empresa, bool indicadores) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto linha = framework::FirstRow(
        "SELECT /*9038*/ UTILIZA_NFE FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA",
        p);
    // A missing row, a null and an empty value all count as not using NF-e; only 1 turns it on.
    // The row is tested first because linha may hold nothing.
    const bool utilizaNFe = linha && !linha->Field("UTILIZA_NFE").IsNullOrEmpty() &&
                            linha->Field("UTILIZA_NFE").AsFloat() == 1;
    // Without NF-e the printing panel takes the place of Panel1, and the return skips the
    // certificate check, the contingency reasons and the indicators, even when indicadores is
    // true.
    if (!utilizaNFe) {
        Panel1.SetVisible(false);
        pnlVerificaCertificado.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        BtnCancelaFormulario.SetEnabled(false);
        return;
    }
    Abre(Q_Parametros, "CODIGO_EMPRESA", empresa);
    VerificaVencimentoCertificado("nfe");
    pnlVerificaCertificado.SetVisible(true);
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    Panel1.SetVisible(true);
    Pnl_Impressao.SetVisible(false);
    if (indicadores)
        indicadoresNFe();
}

// A value other than 1 or 2 leaves the caption as it was.
void TF_eDoc_Nativo::mostrarAmbiente(int ambiente) {
    if (ambiente == 1)
        lblAmbiente.SetCaption("Produção");
    else if (ambiente == 2)
        lblAmbiente.SetCaption("Homologação");
}

// The modes are loaded before one is selected, and the first item is chosen only if the list has
// any. The contingency reason box shows only while the component is in a mode other than moNormal.
// spdNFe must already exist, since it is read without a test.
void TF_eDoc_Nativo::indicadoresNFe() {
    carregarModosNFe();
    if (comboModo.Items().Count() > 0)
        comboModo.SetItemIndex(0);
    comboModo.SetTag(0);
    statusServicoNFe();
    GroupBoxMotivoContingencia.SetVisible(spdNFe->ModoOperacao !=
                                          velta::fiscalkit::TModoOperacaoNFe::moNormal);
    mostrarAmbiente(spdNFe->Ambiente);
}

// NFC-e is shown in normal mode only, so the contingency reason box stays hidden. Without a
// component the environment caption is left unchanged.
void TF_eDoc_Nativo::indicadoresNFCe() {
    carregarModoNormal();
    comboModo.SetItemIndex(0);
    statusServicoNFCe();
    GroupBoxMotivoContingencia.SetVisible(false);
    if (spdNFCe)
        mostrarAmbiente(spdNFCe->Ambiente);
}

// Returns a default TNFe when the id finds no invoice. Otherwise it waits for the console to close
// and reads the invoice again, so the caller gets the situation after the user's work, not the one
// at opening.
TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal) {
    FimEntrada fim{*this, &TF_eDoc_Nativo::encerrar};
    TNFe resultado;
    for (TabSheet* t : {&TabSheetDFe, &TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe,
                        &TabSheetOrdemCompra, &TabSheetViagem, &TabSheetRomaneio})
        t->SetTabVisible(false);
    exibirComando(btnExportaRomaneioExcel, false);
    TabSheetNFe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFe);
    Panel4.SetVisible(false);
    exibirComando(btnComprovante, true);

    Abre(Q_NFe, "ID_NOTA_FISCAL", id_nota_fiscal);
    if (Q_NFe.IsEmpty()) {
        MessageDlg("Não foi encontrado nenhum documento eletrônico a ser gerenciado",
                   MsgDlgType::mtWarning, mbOK);
        return resultado;
    }
    // Settled before the indicators, which depend on it, and kept on the console because
    // btnEnviaClick refuses to send while it is true.
    FIs_NFCe = Q_NFe.FieldByName("IS_NFCE").AsInteger() == 1;
    const double empresa = Q_NFe.FieldByName("CODIGO_EMPRESA").AsFloat();
    if (FIs_NFCe)
        spdNFCe = criarComponenteNFCe(static_cast<int>(empresa));
    if (vIdentificador == "Ex_F_Nota_Entrada_Novo")
        Abre(Q_NotasDestinadas, "ID_NOTA_FISCAL", id_nota_fiscal);
    parametrosEmpresa(empresa);

    // The imported layout needs the incoming invoice identifier, an open query with a row, and
    // IMPORTADA equal to 1. The tests run in this order so that the field is read only from an
    // open, filled query.
    const bool dfe = vIdentificador == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas.Active() &&
                     !Q_NotasDestinadas.IsEmpty() &&
                     Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
    if (dfe) {
        TabSheetNFe.SetTabVisible(false);
        TabSheetDFe.SetTabVisible(true);
        PageControl1.SetActivePage(&TabSheetDFe);
        comboModo.SetEnabled(false);
        Panel1.SetVisible(true);
        // The certificate panel hidden here comes back below if the company uses NF-e; otherwise
        // it and the printing panel both stay hidden.
        for (Control* c : std::initializer_list<Control*>{&pnlVerificaCertificado, &Pnl_Impressao,
                                                          &GroupCancelamento, &GroupBoxEdoc,
                                                          &lblOperacoes, &lblExtras})
            c->SetVisible(false);
        for (Control* c : std::initializer_list<Control*>{
                 &btnEnvia, &btnResolve, &btnComprovante, &btnDocumentos, &btnTermoCompromisso,
                 &btnEncerra, &btnInutiliza, &BtnCertificados, &btnCancela, &btnReenvia,
                 &BtnMonitoramento})
            exibirComando(*c, false);
        for (Control* c : std::initializer_list<Control*>{&btnPreview, &btnImprime, &btnExporta})
            exibirComando(*c, true);
        // Upper case makes the match ignore case: "cte" gives the DACTE and CTe captions. Any
        // other kind keeps the captions already there.
        const std::string especie =
            rtl::UpperCase(Q_NotasDestinadas.FieldByName("ESPECIE").AsString());
        if (especie == "NFE") {
            LblDanfeDacte.SetCaption("DANFE");
            TabSheetDFe.SetCaption(" NFe ");
        } else if (especie == "CTE") {
            LblDanfeDacte.SetCaption("DACTE");
            TabSheetDFe.SetCaption(" CTe ");
        }
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
        const auto uso = framework::FirstRow(
            "SELECT /*9038*/ UTILIZA_NFE FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA",
            p);
        if (uso && !uso->Field("UTILIZA_NFE").IsNullOrEmpty() &&
            uso->Field("UTILIZA_NFE").AsFloat() == 1) {
            Abre(Q_Parametros, "CODIGO_EMPRESA", empresa);
            VerificaVencimentoCertificado("nfe");
            pnlVerificaCertificado.SetVisible(true);
            Pnl_Impressao.SetVisible(false);
        }
    } else {
        GroupCancelamento.SetVisible(Q_NFe.FieldByName("SITUACAO").AsString() == "C");
        // False, because the choice between the NFC-e and NF-e indicators is made once below, for
        // both layouts.
        usoNotaEletronica(empresa, false);
        V_ExistGuiaRecolhimento = NotaPossuiGuiaRecolhimento(Q_NFe, empresa);
    }
    if (FIs_NFCe)
        indicadoresNFCe();
    else
        indicadoresNFe();
    exibirConsole();
    V_ExistGuiaRecolhimento = false;

    // The situation the user's work in the console reached.
    Abre(Q_NFe, "ID_NOTA_FISCAL", id_nota_fiscal);
    // If the invoice is no longer found, the result keeps its default values.
    if (!Q_NFe.IsEmpty()) {
        resultado.id_nota = Q_NFe.FieldByName("ID_NOTA_FISCAL").AsInteger();
        resultado.situacao = Q_NFe.FieldByName("SITUACAO").AsString();
        resultado.descricao_situacao = Q_NFe.FieldByName("SITUACAO_NOTA").AsString();
    }
    return resultado;
}

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra) {
    FimEntrada fim{*this, &TF_eDoc_Nativo::encerrar};
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe, &TabSheetRomaneio,
                        &TabSheetViagem, &TabSheetNFe})
        t->SetTabVisible(false);
    exibirComando(btnExportaRomaneioExcel, false);
    exibirComando(btnComprovante, false);
    // The lookup may find no such column, so it is hidden only when present.
    if (GridColumn* id = DBTVOrdemCompra.ColumnByFieldName("ID_NOTA_FISCAL"))
        id->SetVisible(false);
    TabSheetOrdemCompra.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetOrdemCompra);

    Abre(Q_OrdemCompra, "ID_ORDEM_COMPRA_GADO", id_ordem_compra);
    // Cleared before the empty check, so an order without documents leaves no value from earlier
    // work.
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    Panel4.SetVisible(true);
    if (Q_OrdemCompra.IsEmpty()) {
        MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    const double empresa = Q_OrdemCompra.FieldByName("CODIGO_EMPRESA").AsFloat();
    parametrosEmpresa(empresa);
    // Loaded here because this entry does not go through usoNotaEletronica, which does it for the
    // others.
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    indicadoresNFe();
    VerificaVencimentoCertificado("nfe");
    V_ValidaSigSifApuracaoFechamentoAbate = apuracaoSIGSIFFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = possuiGuiaRecolhimento(id_ordem_compra, empresa);
    // Declared after fim, so it is destroyed first: the flags are cleared while the console still
    // exists, also when exibirConsole throws.
    struct Limpa {
        TF_eDoc_Nativo& f;
        ~Limpa() {
            f.V_ValidaSigSifApuracaoFechamentoAbate = false;
            f.V_ExistGuiaRecolhimento = false;
        }
    } limpa{*this};
    exibirConsole();
}

void TF_eDoc_Nativo::gerenciarRomaneio() {
    FimEntrada fim{*this, &TF_eDoc_Nativo::encerrar};
    // Key 14 lives until the entry ends, however it ends.
    struct LimpaChave {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program; a failed cleanup is therefore swallowed.
        ~LimpaChave() {
            try {
                LimpaClausulaIn(14);
            } catch (...) {
            }
        }
    } limpaChave;
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe, &TabSheetOrdemCompra,
                        &TabSheetViagem, &TabSheetNFe})
        t->SetTabVisible(false);
    TabSheetRomaneio.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetRomaneio);
    exibirComando(btnExportaRomaneioExcel, true);
    exibirComando(btnComprovante, true);

    // No parameter is set here: the list opens with whatever selection the query already carries.
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    Panel4.SetVisible(true);
    // An empty list ends the entry without a message or the console being shown; both guards still
    // run.
    if (Q_Romaneio.IsEmpty())
        return;
    const double empresa = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
    parametrosEmpresa(empresa);
    // True lets the indicators run inside, and only for a company that uses NF-e.
    usoNotaEletronica(empresa, true);
    // The load's trip CT-e and manifest tabs show from the load list's
    // scroll handler (Q_RomaneioAfterScroll).
    exibirConsole();
}
