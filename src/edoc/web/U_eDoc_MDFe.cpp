// The web-API console's cargo manifests: the MDF-e page and its entry (the
// closed manifests of key 16), the MDF-e modes, the selection under key 1
// and the MDF-e page shown on the load and trip pages.

#include <initializer_list>

#include "edoc/common/ConsultasMDFe.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/common/ObservacoesConsoles.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Guard for gerenciarMDFe: its destructor calls Release on the console at each way out, whether
// the early return on an empty list, an exception or the normal end after exibirConsole.
struct FimEntradaMDFe {
    TF_eDoc& console;
    ~FimEntradaMDFe() { console.Release(); }
};

}  // namespace

void TF_eDoc::MontaConsultasMDFe() {
    Q_MDFe.SQL().SetText(sqlListaMDFe());
    // The marks live in memory only: the update object writes nothing.
    Q_MDFe.SetUpdateObject(&UPD_MDFe);
    // With cached updates a mark posted to SEL stays in the dataset's cache, so closing and
    // reopening the list drops it; remarcarMDFeSelecionados puts the marks back after such a
    // reopen.
    Q_MDFe.SetCachedUpdates(true);
    // The formats are set after each opening, when the fields are there to be found. FindField
    // gives null for a column the query lacks, hence the test on each.
    Q_MDFe.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField("TOTAL_VALOR_MERCADORIA_TRANSP"))
            f->SetDisplayFormat("#,0.00");
        if (db::Field* f = d.FindField("TOTAL_QUANTIDADE_DOC"))
            f->SetDisplayFormat("#,0");
    };
    sqlConsultasMDFe(Q_MDFeSelecionado, Q_MDFeRomaneioViagem, Q_VerificaFatVia_MDFe,
                     Q_MDFeDocumentos);
    // Moving through the trips is what refreshes the MDF-e page, by way of Q_ViagemAfterScroll.
    Q_Viagem.AfterScroll = [this](db::Dataset& d) { Q_ViagemAfterScroll(d); };
}

// Builds the page from code: the button strip is docked at the top, then the grid is set up on the
// same tab sheet with its columns. The column names given here must match fields of the list
// query, and selecionarMDFe later finds ID_MDFE by that same name.
void TF_eDoc::MontaTelaMDFe() {
    pnlMDFeBotoes.SetParent(&TabSheetMDFe);
    pnlMDFeBotoes.SetAlign(Align::alTop);
    pnlMDFeBotoes.SetHeight(33);
    btnObservacaoMDFe.SetParent(&pnlMDFeBotoes);
    btnObservacaoMDFe.SetCaption("Observações");
    btnObservacaoMDFe.SetBounds(4, 4, 100, 25);
    btnObservacaoMDFe.OnClick = Bind(this, &TF_eDoc::btnObservacaoMDFeClick);
    btnInserirCondutor.SetParent(&pnlMDFeBotoes);
    btnInserirCondutor.SetCaption("Inserir Condutor");
    btnInserirCondutor.SetBounds(112, 4, 110, 25);
    // Created hidden, and gerenciarMDFe hides it again when the console is entered for manifests.
    btnInserirCondutor.SetVisible(false);
    btnInserirCondutor.OnClick = Bind(this, &TF_eDoc::btnInserirCondutorClick);
    const std::string prefixo = "cxGridDBTVMDFe";
    MontaGradeMarcada(cxGridMDFe, cxGridDBTVMDFe, DS_MDFe, TabSheetMDFe, prefixo);
    ColunasGradeMarcada(
        cxGridDBTVMDFe, prefixo,
        {ColunaGrade{"ID_MDFE", "ID", 60}, ColunaGrade{"NUMERO_MDFE", "Número", 70},
         ColunaGrade{"SERIE", "Série", 40}, ColunaGrade{"DESCRICAO_SITUACAO", "Situação", 120},
         ColunaGrade{"MODO", "Modo", 90}, ColunaGrade{"DATA_EMISSAO", "Emissão", 80},
         ColunaGrade{"VEICULO1_PLACA", "Placa", 80},
         ColunaGrade{"TOTAL_QUANTIDADE_DOC", "Documentos", 80},
         ColunaGrade{"TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Mercadoria", 110}});
}

// Entry to the console for manifests only. It leaves the MDF-e page as the one visible, opens the
// list, and then configures the manager, the certificate check, the contingency reasons and the
// modes before the console is shown.
void TF_eDoc::gerenciarMDFe() {
    // Declared before anything else so that its destructor covers the whole method.
    FimEntradaMDFe fim{*this};
    for (TabSheet* t : {&TabSheetCTe, &TabSheetNFSe, &TabSheetOrdemCompra, &TabSheetRomaneio,
                        &TabSheetNFe, &TabSheetViagem, &TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetMDFe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetMDFe);
    Panel4.SetVisible(true);
    for (Control* c :
         std::initializer_list<Control*>{&btnInserirCondutor, &btnComprovante, &btnInutiliza,
                                         &btnDocumentos, &btnTermoCompromisso, &BtnCertificados})
        c->SetVisible(false);
    // The label and the two buttons are moved because the buttons hidden above leave their places
    // empty.
    LblDanfeDacte.SetCaption("DAMDFE");
    LblDanfeDacte.SetLeft(350);
    btnPreview.SetLeft(351);
    btnImprime.SetLeft(429);
    // habilitaEdocViagem hands this same query to the load and trip selection, so the entry sets
    // its own text again before opening it.
    Q_MDFe.Close();
    Q_MDFe.SQL().SetText(sqlListaMDFe());
    Q_MDFe.Open();
    // The test must come before configurarManager, which takes the emitter's CNPJ from the current
    // row of the list; with no row there is no emitter to configure.
    if (Q_MDFe.IsEmpty()) {
        MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    configurarManager(Q_MDFe.FieldByName("EMITENTE_CNPJ").Value());
    VerificaVencimentoCertificado("mdfe");
    // Without a parameter row an empty text is passed, so no field is read from an empty query.
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    carregarModosMDFe();
    exibirConsole();
}

// The order of the items matters: formaEmissaoMDFe reads the position, where 0 is Normal and 1 is
// Contingência. comboModoObjetos is resized to hold one zero per item, two here.
void TF_eDoc::carregarModosMDFe() {
    comboModo.Items().Clear();
    comboModo.Items().Add("Normal");
    comboModo.Items().Add("Contingência");
    comboModoObjetos.assign(comboModo.Items().Count(), 0);
}

// Turns the marks of the grid into a selection: the ids of the marked rows are written to the key
// list under key 1, and the selection query is then reopened to read them. With three rows marked
// 1, 0, 1 and ids 10, 11, 12, the list receives 10 and 12. The result points to a member of the
// console, so it is never null and the caller must not free it.
db::Query* TF_eDoc::selecionarMDFe() {
    {
        db::Database::Savepoint unidade(framework::DataBase());
        // The previous selection is cleared first, otherwise its ids would mix with the new ones.
        LimpaClausulaIn(1);
        GridColumn* sel = cxGridDBTVMDFe.ColumnByFieldName("SEL");
        GridColumn* id = cxGridDBTVMDFe.ColumnByFieldName("ID_MDFE");
        // With the list closed or either column absent nothing is inserted, and key 1 stays as
        // cleared.
        if (Q_MDFe.Active() && sel != nullptr && id != nullptr)
            for (int registro : registrosDaView(cxGridDBTVMDFe))
                if (rtl::VarToStr(cxGridDBTVMDFe.Value(registro, *sel)) == "1")
                    InsereClausulaIn(1, cxGridDBTVMDFe.Value(registro, *id));
        // Reached only when every id went in; an exception leaves the block with the savepoint not
        // kept. The block ends before the query is reopened.
        unidade.Keep();
    }
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    return &Q_MDFeSelecionado;
}

// ---- the MDF-e page on the load and trip pages ---------------------------------------

void TF_eDoc::verificaMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem) {
    // Either argument may be zero: the trip scroll passes 0 for the load. The lists are opened
    // only when a manifest is known to exist; otherwise the page is just hidden.
    if (PossuiMDFeRomaneioViagem(Q_VerificaFatVia_MDFe, sequencial_romaneio, id_cte_viagem))
        habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
    else
        TabSheetMDFe.SetTabVisible(false);
}

void TF_eDoc::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem) {
    AbreMDFeRomaneioViagem(Q_MDFe, Q_MDFeRomaneioViagem, sequencial_romaneio, id_cte_viagem);
    // The page follows what was really found, so an empty result hides it again.
    TabSheetMDFe.SetTabVisible(!Q_MDFe.IsEmpty());
}

void TF_eDoc::Q_ViagemAfterScroll(db::Dataset& DataSet) {
    // While the load page is visible the trip scroll must not change the MDF-e page; an inactive
    // or empty trip list has no id to read.
    if (TabSheetRomaneio.TabVisible() || !DataSet.Active() || DataSet.IsEmpty())
        return;
    const double viagem = DataSet.FieldByName("ID_CTE_VIAGEM").AsFloat();
    // Scroll events for the trip already handled stop here, which spares the database a repeated
    // query.
    if (viagem == v_sequencial_viagem_selecionada)
        return;
    // Recorded before the lookup, so further scroll events on the same trip return at the test
    // above.
    v_sequencial_viagem_selecionada = viagem;
    verificaMDFeRomaneioViagem(0, static_cast<int>(viagem));
}

void TF_eDoc::btnObservacaoMDFeClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarMDFe();
    // The check tells the user what is wrong through the two texts given; the abort then ends the
    // click without a further message.
    if (!SelecaoObservacoesDigitacaoPermitida(
            selecao, "SITUACAO_MDFE", "Selecione um mdfe para prosseguir!",
            "Somente é permitido alterar observações de MDFe em digitaçao!"))
        throw rtl::EAbort();
    // Back to the first row, since the check may have moved the cursor; the dialog is opened for
    // that one manifest.
    selecao.First();
    // The dialog gets the manifest's own situation.
    AbreObservacoes(this, Q_Observacoes, DS_Observacoes, this, "ID_MDFE",
                    selecao.FieldByName("ID_MDFE").AsFloat(),
                    selecao.FieldByName("SITUACAO_MDFE").AsString());
}
