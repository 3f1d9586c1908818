// Cargo manifests in the kit console: the MDF-e entry, the test that the
// MDF-e page is showing, the selection of the marked manifests, the marks,
// the emission modes and the service status of the page, the manifests of a
// load or trip, and the checks other operations make on manifests.

#include "edoc/common/ConsultasMDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::fiscalkit::TModoOperacaoMDFe;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

// The tab must be visible and also be the active page. A manifest sheet that is active but hidden
// counts as not showing.
bool TF_eDoc_Nativo::telaMDFeAtiva() {
    return TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe;
}

// Prepares the console for manifests alone, in a fixed order: tabs and buttons, the list, the
// company's parameters, the emission modes and the service status. An empty list ends the entry
// with a warning after the layout is done, before any parameter or kit setting is read, and
// exibirConsole is not reached.
void TF_eDoc_Nativo::gerenciarMDFe() {
    // The console frees itself however the entry ends.
    struct Fim {
        TF_eDoc_Nativo& c;
        // The destructor covers the return on an empty list as well as an exception from a query
        // or from the kit, so no exit path needs its own call.
        ~Fim() { c.encerrar(); }
    } fim{*this};
    for (TabSheet* t : {&TabSheetNFSe, &TabSheetOrdemCompra, &TabSheetRomaneio, &TabSheetNFe,
                        &TabSheetDFe, &TabSheetCTe, &TabSheetViagem})
        t->SetTabVisible(false);
    TabSheetMDFe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetMDFe);
    Panel4.SetVisible(true);
    for (Control* c : std::initializer_list<Control*>{&btnEncerra, &btnPreview, &btnExporta})
        exibirComando(*c, true);
    for (Control* c :
         std::initializer_list<Control*>{&btnInserirCondutor, &btnComprovante, &btnInutiliza,
                                         &btnDocumentos, &btnTermoCompromisso, &BtnCertificados})
        exibirComando(*c, false);
    LblDanfeDacte.SetCaption("DAMDFE");
    LblDanfeDacte.SetLeft(350);
    btnPreview.SetLeft(LblDanfeDacte.Left());
    // Print stands 5 to the right of the preview button when that one is visible, and otherwise
    // takes its place. With preview at 350 and 80 wide, print starts at 435; with preview hidden
    // it starts at 350.
    btnImprime.SetLeft(btnPreview.Visible() ? btnPreview.Left() + btnPreview.Width() + 5
                                            : btnPreview.Left());

    Q_MDFe.Close();
    Q_MDFe.SQL().SetText(sqlListaMDFe_);
    Q_MDFe.Open();
    if (Q_MDFe.IsEmpty()) {
        Aviso("Nenhum documento eletrônico (Próprio) a ser gerenciado");
        return;
    }
    // The company comes from the row the list opens on; later rows are not looked at here.
    parametrosEmpresa(Q_MDFe.FieldByName("CODIGO_EMPRESA").AsFloat());
    VerificaVencimentoCertificado("mdfe");
    // Without a parameter row an empty text is passed, so no field is read from an empty dataset.
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    // The modes are loaded before an index is chosen, because loading clears the combo. Index 0 is
    // "Normal", which formaEmissaoMDFe turns into code 1.
    carregarModosMDFe();
    comboModo.SetItemIndex(0);
    comboModo.SetTag(0);
    statusServicoMDFe();
    // The reason box follows the kit's own mode, not the combo index set just above.
    GroupBoxMotivoContingencia.SetVisible(spdMDFe->ModoOperacao != TModoOperacaoMDFe::moNormal);
    mostrarAmbiente(spdMDFe->Ambiente);
    exibirConsole();
}

// Runs after each opening of the list. A column the query does not bring gives a null field and is
// skipped, so the same handler serves queries without these totals.
void TF_eDoc_Nativo::Q_MDFeAfterOpen(db::Dataset& DataSet) {
    if (db::Field* f = DataSet.FindField("TOTAL_VALOR_MERCADORIA_TRANSP"))
        f->SetDisplayFormat("#,0.00");
    if (db::Field* f = DataSet.FindField("TOTAL_QUANTIDADE_DOC"))
        f->SetDisplayFormat("#,0");
}

// Rebuilds the selection from the grid's marks on each call. The result points to the console's
// own dataset, so the caller must not free it, and a later call closes and reopens it under anyone
// still reading the rows.
db::Query* TF_eDoc_Nativo::selecionarMDFe() {
    db::Database& base = framework::DataBase();
    {
        // Clearing the key list and collecting the marks form one unit: an exception in either
        // leaves the block before Keep() is reached.
        db::Database::Savepoint unidade(base);
        LimpaClausulaIn(1);
        // With the list closed there are no marks to collect, but the old keys are still cleared,
        // so an earlier selection does not linger.
        if (Q_MDFe.Active())
            MarcadosDaGrade(cxGridDBTVMDFe, "ID_MDFE");
        unidade.Keep();
    }
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    return &Q_MDFeSelecionado;
}

// Reopens the list first, which drops the marks made so far, then writes valor to each row whose
// ID the grid gives. Rows the grid does not give keep the SEL value that the query brings.
void TF_eDoc_Nativo::marcarTodosMDFe(int valor) {
    Q_MDFe.Close();
    Q_MDFe.Open();
    for (const double id : IdsDaGrade(cxGridDBTVMDFe, "ID_MDFE")) {
        // An ID that the reopened list no longer holds is passed over; editing without a match
        // would change whatever row is current.
        if (!Q_MDFe.Locate("ID_MDFE", rtl::Variant(id)))
            continue;
        Q_MDFe.Edit();
        Q_MDFe.FieldByName("SEL").SetAsInteger(valor);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

// Does not reopen the list as marcarTodosMDFe does, because the present marks are its input and a
// reopening would lose them. A SEL of 1 becomes 0, and any other value becomes 1.
void TF_eDoc_Nativo::inverterSelecaoMDFe() {
    if (!Q_MDFe.Active())
        return;
    for (const double id : IdsDaGrade(cxGridDBTVMDFe, "ID_MDFE")) {
        if (!Q_MDFe.Locate("ID_MDFE", rtl::Variant(id)))
            continue;
        const bool marcado = Q_MDFe.FieldByName("SEL").AsInteger() == 1;
        Q_MDFe.Edit();
        Q_MDFe.FieldByName("SEL").SetAsInteger(marcado ? 0 : 1);
        Q_MDFe.Post();
    }
    Q_MDFe.First();
}

// ---- emission modes and service status ---------------------------------------

void TF_eDoc_Nativo::carregarModosMDFe() {
    // The order of the items is a contract with formaEmissaoMDFe, which reads index 1 as
    // contingency. An item placed before "Contingência" would change the emission form of the
    // manifests sent.
    comboModo.Items().Clear();
    comboModo.Items().Add("Normal");
    comboModo.Items().Add("Contingência");
    // One zero for each item, two here, keeps this vector parallel to the combo.
    comboModoObjetos.assign(comboModo.Items().Count(), 0);
}

// Only index 1 gives code 2. Any other index, including -1 when nothing is selected, falls back to
// code 1, NORMAL.
void TF_eDoc_Nativo::formaEmissaoMDFe(TFormaEmissao& forma) {
    if (comboModo.ItemIndex() == 1) {
        forma.codigo = 2;
        forma.descricao = "CONTINGENCIA";
    } else {
        forma.codigo = 1;
        forma.descricao = "NORMAL";
    }
}

void TF_eDoc_Nativo::alterarModoMDFe(const std::string& modo) {
    try {
        const std::string m = rtl::UpperCase(rtl::Trim(modo));
        if (m == "NORMAL") {
            spdMDFe->ModoOperacao = TModoOperacaoMDFe::moNormal;
            ComboBoxMotivoContingencia.SetItemIndex(-1);
        } else if (m == "CONTINGENCIA") {
            spdMDFe->ModoOperacao = TModoOperacaoMDFe::moContingencia;
        }
        // The mode is read back from the kit instead of from the text. A text that matches neither
        // name changes nothing above, and the box and the notice then still agree with the mode in
        // force.
        const bool normal = spdMDFe->ModoOperacao == TModoOperacaoMDFe::moNormal;
        GroupBoxMotivoContingencia.SetVisible(!normal);
        avisarModoAlterado(!normal, modo);
    } catch (const std::exception& e) {
        avisarFalhaModo(e);
    }
}

// The button's enabled state is the guard: while it is disabled, a further call returns at once.
// The button is disabled before the query starts, and this method does not enable it again itself.
void TF_eDoc_Nativo::atualizarStatusMDFe() {
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        exibirLog("Consultando Status do Serviço...", kCorLogPadrao);
        statusServicoMDFe();
        // The timer starts only while the server's time has not passed the certificate's expiry; a
        // time equal to the expiry still starts it.
        if (!(DataHoraServidor() > spdMDFe->VencimentoCertificado()))
            TimerAtualizaStatus.SetEnabled(true);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- the manifests of a load or trip -----------------------------------------

void TF_eDoc_Nativo::verificarMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem) {
    // The test uses its own query, so Q_MDFe is reopened only when there are manifests to show.
    // Otherwise the tab is just hidden and Q_MDFe keeps its earlier rows.
    if (PossuiMDFeRomaneioViagem(Q_VerificaFatVia_MDFe, sequencial_romaneio, id_cte_viagem))
        habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
    else
        TabSheetMDFe.SetTabVisible(false);
}

void TF_eDoc_Nativo::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem) {
    AbreMDFeRomaneioViagem(Q_MDFe, Q_MDFeRomaneioViagem, sequencial_romaneio, id_cte_viagem);
    // The tab and both commands follow the rows actually opened, so an empty list hides the tab
    // even after a positive test in verificarMDFeRomaneioViagem.
    TabSheetMDFe.SetTabVisible(!Q_MDFe.IsEmpty());
    // The manifests of a load or trip: closing and a further driver.
    exibirComando(btnEncerra, !Q_MDFe.IsEmpty());
    exibirComando(btnInserirCondutor, !Q_MDFe.IsEmpty());
}

// Reloads the manifests when the current trip changes. Scroll events that stay on the same trip
// are filtered out by the last ID kept, and nothing happens while the load tab is visible.
void TF_eDoc_Nativo::Q_ViagemAfterScroll(db::Dataset& DataSet) {
    if (TabSheetRomaneio.TabVisible() || !DataSet.Active() || DataSet.IsEmpty())
        return;
    const double viagem = DataSet.FieldByName("ID_CTE_VIAGEM").AsFloat();
    if (viagem == v_sequencial_viagem_selecionada)
        return;
    v_sequencial_viagem_selecionada = viagem;
    verificarMDFeRomaneioViagem(0, static_cast<int>(viagem));
}

// ---- checks other operations make --------------------------------------------

bool TF_eDoc_Nativo::documentoEmMDFeAberto(double id_cte, double id_nota_fiscal) {
    Q_MDFeDocumentos.Close();
    Q_MDFeDocumentos.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    Q_MDFeDocumentos.ParamByName("ID_CTE").SetAsFloat(id_cte);
    Q_MDFeDocumentos.Open();
    if (Q_MDFeDocumentos.IsEmpty())
        return false;
    // The row the query opens on decides: "D" and "C" leave the document free, while another
    // value, such as "A" or "P", holds it.
    const std::string situacao = Q_MDFeDocumentos.FieldByName("SITUACAO_MDFE").AsString();
    return situacao != "D" && situacao != "C";
}

bool TF_eDoc_Nativo::verificaSelecaoExportaXMLMDFe(db::Dataset& query) {
    if (!query.Active() || query.IsEmpty()) {
        Aviso("Atenção! Selecione uma MDFe para prosseguir! ");
        return false;
    }
    // Collects the numbers that cannot be exported, and a single one refuses the whole selection.
    // With 12 in "D", 13 in "A" and 15 in "P" the warning names "12,15".
    std::string lista;
    for (query.First(); !query.Eof(); query.Next()) {
        const std::string situacao = query.FieldByName("SITUACAO_MDFE").AsString();
        if (!rtl::StartsText("A", situacao) && !rtl::StartsText("C", situacao))
            lista +=
                std::string(lista.empty() ? "" : ",") + query.FieldByName("NUMERO_MDFE").AsString();
    }
    // The dataset goes back to its first row whatever the verdict, so the caller can read it from
    // the start.
    query.First();
    if (!lista.empty()) {
        Aviso("O(s) MDFe(s) " + lista +
              " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de "
              "MDFes Autorizados ou Cancelados! ");
        return false;
    }
    return true;
}

// Restores the marks that reopening the list loses. The IDs are copied out of query before Q_MDFe
// is closed, and those the new list no longer has are skipped.
void TF_eDoc_Nativo::remarcarSelecaoMDFe(db::Dataset& query) {
    try {
        std::vector<rtl::Variant> ids;
        if (query.Active())
            for (query.First(); !query.Eof(); query.Next())
                ids.push_back(query.FieldByName("ID_MDFE").Value());
        // The list of the MDF-e page; the marks never reach the database, so
        // no transaction of anyone else is touched here.
        Q_MDFe.Close();
        Q_MDFe.Open();
        for (const rtl::Variant& id : ids) {
            if (!Q_MDFe.Locate("ID_MDFE", id))
                continue;
            Q_MDFe.Edit();
            Q_MDFe.FieldByName("SEL").SetAsInteger(1);
            Q_MDFe.Post();
        }
        Q_MDFe.First();
    } catch (const std::exception& e) {
        // The failure is logged and not thrown, because the send and the resolve also call this
        // from their catch blocks, before they log the error that brought them there.
        exibirLog(e.what(), kCorLogPadrao);
    }
}
