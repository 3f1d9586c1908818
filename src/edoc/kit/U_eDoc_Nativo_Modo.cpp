// Emission modes, service status and the contingency controls of the kit
// console: the mode lists per document kind, the kit's mode switch, the
// status of the kit components and of the document server, the refresh and
// stand-by timers, the EPEC control and the FS-DA permission.

#include <algorithm>
#include <memory>
#include "edoc/common/LogConsole.h"

#include "edoc/common/ControlesConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/utilities/U_eDocContingenciaEPEC.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::fiscalkit::TModoOperacaoCTe;
using velta::fiscalkit::TModoOperacaoMDFe;
using velta::fiscalkit::TModoOperacaoNFe;

namespace {

// The states served by each virtual contingency authoriser, by kind.
constexpr const char* kUFsSvcAnNFe[] = {"AC", "AL", "AP", "CE", "DF", "ES", "MG", "PA", "PB", "PI",
                                        "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
// No state stands in both NF-e lists, so the order in which they are tested does not matter. A
// state added to one must leave the other.
constexpr const char* kUFsSvcRsNFe[] = {"AM", "BA", "GO", "MA", "MS", "MT", "PE", "PR"};
// The two CT-e lists share no state either; carregarModosCTe relies on this, testing them with two
// independent ifs.
constexpr const char* kUFsSvcSpCTe[] = {"AP", "PE", "RR", "SP", "PR", "MG"};
constexpr const char* kUFsSvcRsCTe[] = {"AC", "AL", "AM", "BA", "CE", "DF", "ES",
                                        "GO", "MA", "PA", "PB", "PI", "RJ", "RN",
                                        "RO", "SC", "SE", "TO", "MT", "MS", "RS"};

// The UF tests compare whole state codes.
template <std::size_t N>
bool UFEm(const std::string& uf, const char* const (&lista)[N]) {
    // " sp " matches "SP"; an empty code matches nothing.
    const std::string u = rtl::UpperCase(rtl::Trim(uf));
    return std::find(std::begin(lista), std::end(lista), u) != std::end(lista);
}

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// The status service of a kit component: "Serviço em operação" for 107, the
// authority's reason otherwise, the failure text when it cannot be asked.
std::string TextoStatus(velta::fiscalkit::TspdComponent& componente) {
    try {
        TRetornoManager r;
        lerCStatRetorno(componente.StatusDoServico(), r);
        // Takes ownership of the list held by the result, so it is freed on return. It must follow
        // lerCStatRetorno, which fills r.
        std::unique_ptr<rtl::TStringList> xml(r.XML);
        return r.situacao == "107" ? "Serviço em operação" : r.descricaoRetorno;
    } catch (const std::exception&) {
        // A failure becomes text instead of an exception, so the callers can still go on to ask
        // the contingency service.
        return "Não foi possível verificar o status do serviço";
    }
}

// Compares with the literal that TextoStatus returns. The two must stay identical, or
// statusServicoNFe would ask the contingency server even while SEFAZ answers.
bool StatusEmOperacao(const std::string& texto) {
    return texto == "Serviço em operação";
}

}  // namespace

// ---- NF-e emission form and mode -------------------------------------------

void TF_eDoc_Nativo::formaEmissaoNFe(TFormaEmissao& forma) {
    // Without a selected item the text stays empty and the last branch below reports Normal with
    // code 1.
    const int item = comboModo.ItemIndex();
    const std::string texto = item >= 0 ? comboModo.Items()[item] : std::string();
    // By the item's text: the loaded NF-e list has no FS-DA, its second item
    // is the state's virtual server.
    if (texto.rfind("FS-DA", 0) == 0) {
        forma.codigo = 5;
        forma.descricao = "FS-DA";
    } else if (texto == "SVC-AN") {
        forma.codigo = 6;
        forma.descricao = "SVC-AN";
    } else if (texto == "SVC-RS") {
        forma.codigo = 7;
        forma.descricao = "SVC-RS";
    } else if (texto == "EPEC") {
        // The codes belong to the document kind: EPEC is 4 here but 2 in formaEmissaoCTe, while
        // SVC-RS is 7 in both.
        forma.codigo = 4;
        forma.descricao = "EPEC";
    } else {
        forma.codigo = 1;
        forma.descricao = "Normal";
    }
    // Filled for every form, Normal included.
    motivoContingencia(forma.MotivoContingencia);
}

// A reason picked from the list wins; typed text is used, trimmed, only when no item is selected.
void TF_eDoc_Nativo::motivoContingencia(std::string& motivo) {
    const int item = ComboBoxMotivoContingencia.ItemIndex();
    motivo = item >= 0 ? ComboBoxMotivoContingencia.Items()[item]
                       : rtl::Trim(ComboBoxMotivoContingencia.Text());
}

void TF_eDoc_Nativo::alterarModoNFe(const std::string& modo) {
    try {
        const std::string m = rtl::UpperCase(rtl::Trim(modo));
        if (m == "NORMAL") {
            spdNFe->ModoOperacao = TModoOperacaoNFe::moNormal;
            // Back in Normal the earlier reason no longer applies, so the choice is dropped.
            ComboBoxMotivoContingencia.SetItemIndex(-1);
        } else if (m == "EPEC") {
            spdNFe->ModoOperacao = TModoOperacaoNFe::moEPEC;
        } else if (m == "SVC-AN") {
            spdNFe->ModoOperacao = TModoOperacaoNFe::moSVCAN;
        } else if (m == "SVC-RS") {
            spdNFe->ModoOperacao = TModoOperacaoNFe::moSVCRS;
        }
        // FS-DA keeps the kit's mode (paper contingency) but needs its reason.
        GroupBoxMotivoContingencia.SetVisible(spdNFe->ModoOperacao != TModoOperacaoNFe::moNormal ||
                                              m == "FS-DA");
        // Decided by the text and not by the kit's mode: choosing FS-DA from Normal leaves the kit
        // at moNormal, yet the notice must speak of contingency.
        avisarModoAlterado(m != "NORMAL", modo);
    } catch (const std::exception& e) {
        avisarFalhaModo(e);
    }
}

void TF_eDoc_Nativo::avisarModoAlterado(bool contingencia, const std::string& modo) {
    if (contingencia)
        MessageDlg("Modo de Emissão alterado com sucesso para Contingência " + modo +
                       "\rInforme o Motivo da Contingência.",
                   MsgDlgType::mtInformation, mbOK);
    else
        MessageDlg("Modo de Emissão alterado com sucesso para Normal", MsgDlgType::mtInformation,
                   mbOK);
}

// Logs before the dialog opens, because the dialog sends the person to the red message in the
// progress field.
void TF_eDoc_Nativo::avisarFalhaModo(const std::exception& e) {
    exibirLog(e.what(), kCorLogErro);
    MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo "
                           "Progresso!\r") +
                   e.what(),
               MsgDlgType::mtError, mbOK);
}

// ---- the document server's status text ---------------------------------------

void TF_eDoc_Nativo::validarStatus(const std::string& retorno, std::string& modo) {
    const TStatusManager s = lerStatusManager(retorno, 4);
    lblAmbiente.SetCaption(s.Ambiente);
    // Output for the caller; it receives the server's own spelling even when no branch below knows
    // it.
    modo = s.ModoAtual;
    if (modo == "Normal")
        comboModo.SetItemIndex(0);
    else if (modo == "FSDA" || modo == "FS")
        comboModo.SetItemIndex(1);
    else if (modo == "SVCAN" || modo == "SVCRS")
        comboModo.SetItemIndex(2);
    else if (modo == "EPEC")
        comboModo.SetItemIndex(3);
    // Follows the combo, so a mode the branches do not know leaves the earlier selection and the
    // group is shown according to that one.
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() != 0);
    lblScan.SetCaption(s.Scan);
    lblSefaz.SetCaption(s.Normal);
}

void TF_eDoc_Nativo::validarModo(const std::string& retorno) {
    std::string resto = retorno;
    // Drops everything up to and including the first delimiter: with ";" as the delimiter, "a;b;c"
    // logs "b;c". An empty delimiter is excluded first, and a reply without the delimiter is
    // logged whole.
    if (const auto p = delimitador.empty() ? std::string::npos : resto.find(delimitador);
        p != std::string::npos)
        resto.erase(0, p + delimitador.size());
    exibirLog(rtl::Trim(resto), kCorLogPadrao);
}

// ---- mode lists --------------------------------------------------------------

void TF_eDoc_Nativo::carregarModosNFe() {
    comboModo.Items().Clear();
    comboModoObjetos.clear();
    comboModo.Items().Add("Normal");
    // Read from the component, so its state must be set before the list is built.
    const std::string uf = spdNFe->UF;
    // At most one virtual server is offered. A state in neither list gets just Normal and EPEC,
    // and Label22 keeps its caption.
    if (UFEm(uf, kUFsSvcAnNFe)) {
        comboModo.Items().Add("SVC-AN");
        Label22.SetCaption("Situação SVC-AN");
    } else if (UFEm(uf, kUFsSvcRsNFe)) {
        comboModo.Items().Add("SVC-RS");
        Label22.SetCaption("Situação SVC-RS");
    }
    comboModo.Items().Add("EPEC");
    // One flag per item, 0 meaning enabled; comboModoChange reads 1 as disabled. Sized after the
    // last Add, so that both lists keep the same length.
    comboModoObjetos.assign(comboModo.Items().Count(), 0);
}

void TF_eDoc_Nativo::carregarModosCTe() {
    comboModo.Items().Clear();
    comboModo.Items().Add("Normal");
    // FS-DA must stay second: formaEmissaoCTe recognises it by index 1, and the disabling below
    // uses the same index.
    comboModo.Items().Add("FS-DA");
    const std::string uf = spdCTe->UF;
    // For a state served by SVC-SP the list becomes Normal, FS-DA, SVC-SP, EPEC, NFF, so items
    // after the second shift when a state has no server. They are therefore recognised by text
    // elsewhere.
    if (UFEm(uf, kUFsSvcSpCTe)) {
        comboModo.Items().Add("SVC-SP");
        Label22.SetCaption("Situação SVC-SP");
    }
    if (UFEm(uf, kUFsSvcRsCTe)) {
        comboModo.Items().Add("SVC-RS");
        Label22.SetCaption("Situação SVC-RS");
    }
    comboModo.Items().Add("EPEC");
    comboModo.Items().Add("NFF");
    // Has to come before desabilitarItemModo, which passes this vector on and needs a flag for
    // index 1 to exist.
    comboModoObjetos.assign(comboModo.Items().Count(), 0);
    if (!vPermiteContigenciaFSDA)
        desabilitarItemModo(&comboModo, 1, true);
}

// For pages with no contingency choice: one item and one flag, replacing whatever list was loaded
// before.
void TF_eDoc_Nativo::carregarModoNormal() {
    comboModo.Items().Clear();
    comboModo.Items().Add("Normal");
    comboModoObjetos.assign(1, 0);
}

void TF_eDoc_Nativo::formaEmissaoCTe(TFormaEmissao& forma) {
    const int item = comboModo.ItemIndex();
    // Unlike formaEmissaoNFe, no selection leaves forma exactly as the caller passed it instead of
    // falling back to Normal.
    if (item < 0)
        return;
    const std::string texto = comboModo.Items()[item];
    if (item == 0) {
        forma.codigo = 1;
        forma.descricao = "Normal";
    } else if (item == 1) {
        forma.codigo = 5;
        forma.descricao = "FS-DA";
    } else if (texto == "SVC-RS") {
        forma.codigo = 7;
        forma.descricao = texto;
    } else if (texto == "SVC-SP") {
        forma.codigo = 8;
        forma.descricao = texto;
    } else if (texto == "EPEC") {
        forma.codigo = 2;
        forma.descricao = texto;
    } else if (texto == "NFF") {
        forma.codigo = 3;
        forma.descricao = texto;
    }
}

void TF_eDoc_Nativo::alterarModoCTe(const std::string& modo) {
    try {
        const std::string m = rtl::UpperCase(rtl::Trim(modo));
        if (m == "NORMAL") {
            spdCTe->ModoOperacao = TModoOperacaoCTe::moNormal;
            ComboBoxMotivoContingencia.SetItemIndex(-1);
        } else if (m == "FSDA" || m == "FS-DA") {
            // Both spellings are accepted; formaEmissaoCTe supplies the one with the hyphen.
            spdCTe->ModoOperacao = TModoOperacaoCTe::moFSDA;
        } else if (m == "SVC-SP") {
            spdCTe->ModoOperacao = TModoOperacaoCTe::moSVCSP;
        } else if (m == "SVC-RS") {
            spdCTe->ModoOperacao = TModoOperacaoCTe::moSVCRS;
        } else if (m == "EPEC") {
            spdCTe->ModoOperacao = TModoOperacaoCTe::moEPEC;
        } else if (m == "NFF") {
            spdCTe->ModoOperacao = TModoOperacaoCTe::moNFF;
        }
        // Every contingency, FS-DA too, sends its reason (the CT-e's xJust).
        GroupBoxMotivoContingencia.SetVisible(spdCTe->ModoOperacao != TModoOperacaoCTe::moNormal);
        // The kit's mode can decide here, because FS-DA has a mode of its own for CT-e. An unknown
        // text changes no mode, so group and notice follow the one already set.
        avisarModoAlterado(spdCTe->ModoOperacao != TModoOperacaoCTe::moNormal, modo);
    } catch (const std::exception& e) {
        avisarFalhaModo(e);
    }
}

// Takes the chosen form from the combo and applies it to the component of the visible page. The
// description is what links the two steps, so the texts given by the formaEmissao methods must be
// ones the alterarModo methods recognise.
void TF_eDoc_Nativo::alterarModoFacade() {
    if (telaMDFeAtiva()) {
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        alterarModoMDFe(forma.descricao);
        return;
    }
    if (TabSheetCTe.TabVisible() || TabSheetViagem.TabVisible()) {
        TFormaEmissao forma;
        formaEmissaoCTe(forma);
        alterarModoCTe(forma.descricao);
        return;
    }
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    alterarModoNFe(forma.descricao);
    // Only the NF-e path has the EPEC timer. The call can raise EAbort over an interval of zero,
    // and by then the kit's mode has already been changed.
    HabilitarControleContingenciaEPEC(true);
}

// ---- the mode combo ----------------------------------------------------------

void TF_eDoc_Nativo::comboModoChange(Component* Sender) {
    (void)Sender;
    const int item = comboModo.ItemIndex();
    // Kept before a disabled choice is undone below, so that comboModoCloseUp still learns what
    // was picked.
    itemModoEscolhido_ = item;
    if (!comboModoDesenhado)
        return;
    // The bounds are tested first, since the flags may be fewer than the items.
    if (item >= 0 && item < static_cast<int>(comboModoObjetos.size()) &&
        comboModoObjetos[item] == 1) {
        // Tag holds the last accepted item. With Tag 0, picking a disabled item 1 puts the combo
        // back on 0, while itemModoEscolhido_ stays 1 for the closing event to explain.
        comboModo.SetItemIndex(comboModo.Tag() >= 0 ? comboModo.Tag() : 0);
        return;
    }
    comboModo.SetTag(item);
}

void TF_eDoc_Nativo::comboModoCloseUp(Component* Sender) {
    (void)Sender;
    // The item the person picked (a disabled one is already undone).
    const int escolhido = itemModoEscolhido_ >= 0 ? itemModoEscolhido_ : comboModo.ItemIndex();
    // Cleared so that a later closing without a change falls back on the combo's own index.
    itemModoEscolhido_ = -1;
    const bool fsda = escolhido >= 0 && escolhido < comboModo.Items().Count() &&
                      comboModo.Items()[escolhido].rfind("FS-DA", 0) == 0;
    if (!vPermiteContigenciaFSDA && fsda) {
        comboModo.SetItemIndex(0);
        comboModo.SetTag(0);
        Aviso("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        return;
    }
    // On "yes" the facade reads the combo again, not escolhido, so the combo must already show the
    // wanted item.
    if (MessageDlg("Deseja realmente mudar o Modo de Transmissão?", MsgDlgType::mtConfirmation,
                   mbYes | mbNo) == mrYes)
        alterarModoFacade();
}

TF_eDoc_Nativo::TDesenhoItemModo TF_eDoc_Nativo::comboModoDrawItem(int Index,
                                                                   bool selecionado) const {
    if (Index == 1)
        return {selecionado ? clWhite : clWindow, static_cast<velta::ui::Color>(0x808080)};
    return {selecionado ? clHighlight : clWindow, selecionado ? clWhite : clBlack};
}

void TF_eDoc_Nativo::desabilitarItemModo(ComboBox* combo, int indice, bool desabilitar) {
    // The flags belong to comboModo alone; another combo is handled with a null pointer in their
    // place.
    desabilitarItemCombo(combo, combo == &comboModo ? &comboModoObjetos : nullptr,
                         vPermiteContigenciaFSDA, indice, desabilitar);
}

bool TF_eDoc_Nativo::permiteContingenciaFSDA(int codigoEmpresa) {
    return contingenciaFSDAPermitida(codigoEmpresa);
}

// ---- service status ------------------------------------------------------------

void TF_eDoc_Nativo::statusServicoNFe() {
    // The status question goes out under the component's current mode, so the mode is changed for
    // each question and must be put back afterwards.
    const TModoOperacaoNFe anterior = spdNFe->ModoOperacao;
    struct Volta {
        velta::fiscalkit::TspdNFe& nfe;
        TModoOperacaoNFe modo;
        // Restores the mode on every exit, including the two early returns below; otherwise later
        // invoices would be issued under the mode used for the test.
        ~Volta() { nfe.ModoOperacao = modo; }
    } volta{*spdNFe, anterior};
    spdNFe->ModoOperacao = TModoOperacaoNFe::moNormal;
    const std::string normal = TextoStatus(*spdNFe);
    lblSefaz.SetCaption(normal);
    // With the normal service running, the contingency server is not asked at all. The CT-e and
    // MDF-e versions ask both where a contingency service applies.
    if (StatusEmOperacao(normal)) {
        lblScan.SetCaption("Status do serviço não consultado - SEFAZ em Operação");
        return;
    }
    if (UFEm(spdNFe->UF, kUFsSvcAnNFe))
        spdNFe->ModoOperacao = TModoOperacaoNFe::moSVCAN;
    else if (UFEm(spdNFe->UF, kUFsSvcRsNFe))
        spdNFe->ModoOperacao = TModoOperacaoNFe::moSVCRS;
    else {
        lblScan.SetCaption("UF não possui servidor de SCAN");
        return;
    }
    // Asked while the contingency mode is still set; the earlier mode returns only when volta goes
    // out of scope.
    lblScan.SetCaption(TextoStatus(*spdNFe));
}

void TF_eDoc_Nativo::statusServicoCTe() {
    const TModoOperacaoCTe anterior = spdCTe->ModoOperacao;
    struct Volta {
        velta::fiscalkit::TspdCTe& cte;
        TModoOperacaoCTe modo;
        // As in statusServicoNFe, the mode found on entry comes back however the method ends.
        ~Volta() { cte.ModoOperacao = modo; }
    } volta{*spdCTe, anterior};
    spdCTe->ModoOperacao = TModoOperacaoCTe::moNormal;
    lblSefaz.SetCaption(TextoStatus(*spdCTe));
    // Reached whatever the normal service answered, so both labels are refreshed on each call.
    if (UFEm(spdCTe->UF, kUFsSvcSpCTe))
        spdCTe->ModoOperacao = TModoOperacaoCTe::moSVCSP;
    else if (UFEm(spdCTe->UF, kUFsSvcRsCTe))
        spdCTe->ModoOperacao = TModoOperacaoCTe::moSVCRS;
    else {
        lblScan.SetCaption("UF não possui servidor de SCAN");
        return;
    }
    lblScan.SetCaption(TextoStatus(*spdCTe));
}

void TF_eDoc_Nativo::statusServicoMDFe() {
    const TModoOperacaoMDFe anterior = spdMDFe->ModoOperacao;
    struct Volta {
        velta::fiscalkit::TspdMDFe& mdfe;
        TModoOperacaoMDFe modo;
        ~Volta() { mdfe.ModoOperacao = modo; }
    } volta{*spdMDFe, anterior};
    spdMDFe->ModoOperacao = TModoOperacaoMDFe::moNormal;
    lblSefaz.SetCaption(TextoStatus(*spdMDFe));
    // MDF-e has a contingency mode that does not depend on the state, so no list is consulted.
    spdMDFe->ModoOperacao = TModoOperacaoMDFe::moContingencia;
    lblScan.SetCaption(TextoStatus(*spdMDFe));
}

void TF_eDoc_Nativo::statusServicoNFCe() {
    // The NFC-e component is optional; without it the label keeps its caption.
    if (spdNFCe)
        lblSefaz.SetCaption(TextoStatus(*spdNFCe));
}

void TF_eDoc_Nativo::atualizarStatusNFe() {
    if (rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == "5860")
        return;
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    // A disabled button means a refresh was made and not yet released, or that other work holds
    // the buttons. FS-DA and EPEC ask for no status.
    if (!btnAtualizaStatus.Enabled() || forma.descricao == "FS-DA" || forma.descricao == "EPEC")
        return;
    try {
        // Off before the question, to keep a second one from following at once;
        // TimerAtualizaStatusTimer turns it on again.
        btnAtualizaStatus.SetEnabled(false);
        exibirLog("Consultando Status do Serviço...", kCorLogPadrao);
        statusServicoNFe();
        // The timer is left alone once the certificate has expired, so refreshing is not released
        // by it. The mode read here is the real one, as statusServicoNFe has already restored it.
        if (DataHoraServidor() <= spdNFe->VencimentoCertificado())
            TimerAtualizaStatus.SetEnabled(spdNFe->ModoOperacao != TModoOperacaoNFe::moEPEC);
        // Removes the "Consultando" line; after a failure it is skipped and the log remains.
        RichProgresso.ClearLines();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Nativo::atualizarStatusCTe() {
    // The same gate as for NF-e, but without a test of the emission form, so a CT-e in FS-DA or
    // EPEC is asked about too.
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        exibirLog("Consultando Status do Serviço...", kCorLogPadrao);
        statusServicoCTe();
        if (!(DataHoraServidor() > spdCTe->VencimentoCertificado()))
            TimerAtualizaStatus.SetEnabled(true);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Nativo::atualizarStatusFacade() {
    if (rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == "5860")
        return;
    // The methods below may rethrow their failures; this is where they turn into a red log line,
    // so neither the button nor other callers have to catch them.
    try {
        if (telaMDFeAtiva())
            atualizarStatusMDFe();
        else if (telaNFSeAtiva())
            atualizarStatusNFSe();
        else if (TabSheetCTe.TabVisible() || TabSheetViagem.TabVisible())
            atualizarStatusCTe();
        else
            atualizarStatusNFe();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::btnAtualizaStatusClick(Component* Sender) {
    (void)Sender;
    atualizarStatusFacade();
}

void TF_eDoc_Nativo::TimerAtualizaStatusTimer(Component* Sender) {
    (void)Sender;
    btnAtualizaStatus.SetEnabled(true);
    // Stops itself after one tick; the next refresh starts it again.
    TimerAtualizaStatus.SetEnabled(false);
}

// ---- contingency controls ---------------------------------------------------------

void TF_eDoc_Nativo::abrirParametrosEdoc() {
    // Closed first, so that reopening runs the query with the active company's code and not with
    // rows of an earlier one.
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresaAtiva());
    Q_Parametros.Open();
}

void TF_eDoc_Nativo::TimerStandByTimer(Component* Sender) {
    (void)Sender;
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    TrataIndicadoresContingencia(forma);
}

void TF_eDoc_Nativo::TrataIndicadoresContingencia(const TFormaEmissao& forma) {
    if (!Q_Parametros.Active())
        abrirParametrosEdoc();
    // The pending count is kept up only in Normal mode with the EPEC control active. Otherwise the
    // method leaves the panel and its caption as they were.
    if (forma.codigo != 1 || Q_Parametros.IsEmpty() ||
        Q_Parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() != 1)
        return;
    const int qtd = documentosEpecPendentes(Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat());
    lblTextoDocumentosPendentes.SetCaption(
        "Documentos em Contingência não Autorizados: " + std::to_string(qtd) + " (Transmitir)");
    // Shown and clickable only with at least one pending document; at 0 the caption is still
    // updated but hidden.
    pnlAlerta.SetVisible(qtd > 0);
    pnlAlerta.SetEnabled(qtd > 0);
}

void TF_eDoc_Nativo::HabilitarControleContingenciaEPEC(bool habilitar) {
    if (!Q_Parametros.Active())
        abrirParametrosEdoc();
    // IsEmpty is tested first, so a company without parameters counts as having the control off.
    const bool ativo =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() == 1;
    if (ativo) {
        const int intervalo = Q_Parametros.FieldByName("CONTROLE_EPEC_INTERVALO").AsInteger();
        if (intervalo == 0) {
            TimerStandBy.SetEnabled(false);
            Aviso(
                "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da "
                "NFe. Por favor Verique!");
            // Stops the caller as well, after the timer was switched off and the person told;
            // nothing below runs with an unusable interval.
            throw rtl::EAbort();
        }
        // The parameter is in minutes and the timer in milliseconds: 5 gives 300000.
        TimerStandBy.SetInterval(intervalo * 60000);
    } else {
        // The parameter outranks the caller: asking for true with the control off still stops the
        // timer.
        habilitar = false;
    }
    TimerStandBy.SetEnabled(habilitar);
}

void TF_eDoc_Nativo::btnContingenciaClick(Component* Sender) {
    (void)Sender;
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    // The pending documents are transmitted in Normal mode, so the dialog is not opened in any
    // other. An empty combo passes, since formaEmissaoNFe reports it as Normal.
    if (rtl::UpperCase(forma.descricao) != "NORMAL") {
        Aviso(
            "A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por "
            "Favor Verifique");
        return;
    }
    F_eDocContingenciaEPEC = Create<TF_eDocContingenciaEPEC>(this);
    try {
        F_eDocContingenciaEPEC->ShowModal();
    } catch (...) {
        // The form is released here when the dialog throws and below when it closes normally.
        Free(F_eDocContingenciaEPEC);
        throw;
    }
    Free(F_eDocContingenciaEPEC);
}

void TF_eDoc_Nativo::habilitarBotoesEdoc(bool habilitar, bool manterAuxiliares) {
    for (Control* c : std::initializer_list<Control*>{
             &btnEnvia, &btnResolve, &btnCancela, &btnImprime, &btnPreview, &btnReenvia,
             &btnExporta, &btnInutiliza, &btnEncerra, &btnAtualizaStatus, &btnObservacoesRomaneio,
             &btnDocumentos, &btnTermoCompromisso, &btnObservacoesCompraGado, &btnComprovante})
        c->SetEnabled(habilitar);
    // Runs after the first pass and overrides it for the auxiliary buttons: (false, true) leaves
    // those on and the main actions off. With habilitar true it makes no difference.
    if (manterAuxiliares)
        for (Control* c : std::initializer_list<Control*>{
                 &btnObservacoesRomaneio, &btnDocumentos, &btnTermoCompromisso,
                 &btnObservacoesCompraGado, &btnComprovante})
            c->SetEnabled(true);
}

void TF_eDoc_Nativo::carregarMotivosContingencia(const std::string& texto) {
    ComboBoxMotivoContingencia.Items().Clear();
    std::string resto = texto;
    while (!rtl::Trim(resto).empty()) {
        const auto p = resto.find(';');
        // Without a further ";" find gives npos and substr takes the whole remainder. "Falha;
        // ;Queda" yields "Falha" and "Queda", because blank parts are skipped.
        const std::string parte = rtl::Trim(resto.substr(0, p));
        if (!parte.empty())
            ComboBoxMotivoContingencia.Items().Add(parte);
        // After the last part the remainder becomes empty, which ends the loop.
        resto = p == std::string::npos ? std::string() : resto.substr(p + 1);
    }
    // No reason is preselected, so the person has to choose or type one.
    ComboBoxMotivoContingencia.SetItemIndex(-1);
}

void TF_eDoc_Nativo::exibirFalhaComunicacao(bool visivel, const std::string& mensagem) {
    // size() counts bytes: up to 99 the text is large and bold, pushed down by two blank lines;
    // from 100 on it is small and plain so that more fits.
    if (mensagem.size() > 99) {
        MemoMensagemFalhaComunicacao.Font().Size = 8;
        MemoMensagemFalhaComunicacao.Font().Style = 0;
        MemoMensagemFalhaComunicacao.SetText(mensagem);
    } else {
        MemoMensagemFalhaComunicacao.Font().Size = 12;
        MemoMensagemFalhaComunicacao.Font().Style = fsBold;
        MemoMensagemFalhaComunicacao.SetText("\r\n\r\n" + mensagem);
    }
    pnlStatusComunicacaoManager.SetVisible(visivel);
    // The console and the failure panel are opposites: showing one disables the buttons and hides
    // the groups, and hiding it brings them all back.
    habilitarBotoesEdoc(!visivel, false);
    for (Control* c : std::initializer_list<Control*>{&GroupBoxProgresso, &GroupBoxEdoc}) {
        c->SetEnabled(!visivel);
        c->SetVisible(!visivel);
    }
}

bool TF_eDoc_Nativo::verificaCertificadoVencido(const std::string& mensagem) {
    // Searched in upper case, but the position is applied to the original message below, so the
    // person sees its own letters.
    const auto p = rtl::UpperCase(mensagem).find("CERTIFICADO VENCIDO EM");
    if (p == std::string::npos) {
        // A message without the phrase also removes an earlier warning and enables the buttons
        // again, so this call has an effect even when it answers false.
        exibirFalhaComunicacao(false, "");
        return false;
    }
    // At most 43 characters from the phrase on: the phrase takes 22, which leaves 21 for what
    // follows it. A shorter message is simply used to its end.
    exibirFalhaComunicacao(true, "Atenção! " + mensagem.substr(p, 43));
    return true;
}

// ---- questions to the document server ------------------------------------------------

std::string TF_eDoc_Nativo::retornaModoCTe() {
    const std::string retorno = IdHTTP1->get("cte", "modo?getconfig");
    validaException(retorno);
    const std::string maiusculo = rtl::UpperCase(retorno);
    // Any mode but FS-DA returns here, leaving the label, the combo and the reason group
    // untouched.
    if (maiusculo.find("MODOOPERACAO=FSDA") == std::string::npos)
        return "NORMAL";
    const auto a = maiusculo.find("AMBIENTE=");
    char digito = ' ';
    // "AMBIENTE=" has 9 characters, so the digit stands at a + 9. "Ambiente=2|" gives "2" and
    // Homologação; an absent or empty value leaves a blank and gives Produção.
    if (a != std::string::npos && a + 9 < retorno.size())
        digito = retorno[a + 9] == '|' ? ' ' : retorno[a + 9];
    lblAmbiente.SetCaption(digito == '2' ? "Homologação" : "Produção");
    // Index 1 exists only when a contingency list is loaded; with the single Normal item the
    // selection stays.
    if (comboModo.Items().Count() > 1)
        comboModo.SetItemIndex(1);
    GroupBoxMotivoContingencia.SetVisible(true);
    return "CONTINGENCIA";
}

std::string TF_eDoc_Nativo::retornaNumeroAutomatico(const std::string& tipoDocumento) {
    const std::string tipo = rtl::UpperCase(tipoDocumento);
    // Another kind gives an empty string without asking the server, the same result as a reply
    // lacking the key, so callers cannot tell the two apart.
    if (tipo != "NFCE" && tipo != "NFE" && tipo != "MDFE" && tipo != "CTE")
        return {};
    const std::string retorno = IdHTTP1->get(rtl::LowerCase(tipo), "modo", {{"GetConfig", "1"}});
    validaException(retorno);
    // The first line with the key wins. Name and value are trimmed and the case of the name is
    // ignored, so "NumeroAutomatico = 1" returns "1"; lines without "=" are passed over.
    for (const std::string& linha : TManagerEdoc::linhas(retorno)) {
        const auto igual = linha.find('=');
        if (igual != std::string::npos &&
            rtl::UpperCase(rtl::Trim(linha.substr(0, igual))) == "NUMEROAUTOMATICO")
            return rtl::Trim(linha.substr(igual + 1));
    }
    return {};
}
