// The web-API console's service invoices: the NFS-e page and its entry
// (the invoices of a key of the key list), the selection under key 1 and
// the RPS text through the shared builder.

#include <initializer_list>

#include "edoc/common/ConsultasNFSe.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Opens the console on service invoices: the grid is filled by key, the company's parameters are
// read, the panels are chosen and the console is shown. The guard declared here releases the
// console when that entry ends. Marks made in the grid are copied to key list 1, from which the
// selection query is reopened for the send, resolve and e-mail steps. The tax number and city come
// from the parameters query, so it must be open before those steps run.
struct FimEntradaNFSe {
    TF_eDoc& console;
    ~FimEntradaNFSe() { console.Release(); }
};

}  // namespace

// Sets the query texts and the in-memory marking up before the first open. The amount's format is
// applied after each open, and a result without VALOR_TOTAL is accepted.
void TF_eDoc::MontaConsultasNFSe() {
    sqlNFSe(Q_NFSe);
    sqlEmailNFSe(Q_EmailNFSe);
    // The marks live in memory only: the update object writes nothing.
    Q_NFSe.SetUpdateObject(&UPD_NFSe);
    Q_NFSe.SetCachedUpdates(true);
    Q_NFSe.AfterOpen = [](db::Dataset& d) {
        if (db::Field* valor = d.FindField("VALOR_TOTAL"))
            valor->SetDisplayFormat("#,0.00");
    };
}

void TF_eDoc::MontaTelaNFSe() {
    const std::string prefixo = "cxGridNFSeDBTb";
    MontaGradeMarcada(cxGridNFSe, cxGridNFSeDBTb, DS_NFSe, TabSheetNFSe, prefixo);
    // ID_NOTA_FISCAL must stay among these columns: selecionarNFSe reads the key from the grid and
    // copies no marks when the column is not found.
    ColunasGradeMarcada(
        cxGridNFSeDBTb, prefixo,
        {ColunaGrade{"MODELO", "Modelo", 50}, ColunaGrade{"ESPECIE", "Espécie", 60},
         ColunaGrade{"SERIE", "Série", 40}, ColunaGrade{"NUMERO_DOCUMENTO", "Número", 70},
         ColunaGrade{"SITUACAO_NOTA", "Situação", 120}, ColunaGrade{"MODO", "Modo", 90},
         ColunaGrade{"CATEGORIA", "Categoria", 120}, ColunaGrade{"NOME_DEST", "Tomador", 220},
         ColunaGrade{"DATA_EMISSAO", "Emissão", 80}, ColunaGrade{"VALOR_TOTAL", "Valor", 90},
         ColunaGrade{"CRIACAO", "Criação", 150}, ColunaGrade{"ID_NOTA_FISCAL", "ID", 60}});
}

// Both conditions are needed: the page must be visible as well as the active one.
bool TF_eDoc::documentoNFSeAtivo() {
    return TabSheetNFSe.TabVisible() && PageControl1.ActivePage() == &TabSheetNFSe;
}

// Gives an empty string when the parameters query is closed or has no row, so callers need no
// check of their own before reading the field.
std::string TF_eDoc::cnpjNFSe() {
    return Q_Parametros.Active() && !Q_Parametros.IsEmpty()
               ? Q_Parametros.FieldByName("CNPJ").AsString()
               : std::string();
}

std::string TF_eDoc::cidadeNFSe() {
    return Q_Parametros.Active() && !Q_Parametros.IsEmpty()
               ? Q_Parametros.FieldByName("CIDADE").AsString()
               : std::string();
}

void TF_eDoc::gerenciarNFSe(int id_nota_fiscal) {
    // Declared first so that it is destroyed last: the release also follows the early return and
    // an exception.
    FimEntradaNFSe fim{*this};
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetOrdemCompra, &TabSheetRomaneio,
                        &TabSheetViagem, &TabSheetNFe, &TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetNFSe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFSe);
    btnExportaRomaneioExcel.SetVisible(false);
    btnComprovante.SetVisible(false);
    Panel4.SetVisible(true);
    // Closed before the parameter changes, so that the open below reads the rows for the new key.
    Q_NFSe.Close();
    Q_NFSe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    // With no invoice the entry ends before the parameters are opened and before the console is
    // shown.
    if (Q_NFSe.IsEmpty()) {
        MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    const double empresa = empresaAtual();
    // Must come before the reads of Q_Parametros below, which take the contingency reasons from
    // the opened row.
    abrirParametros(empresa);
    configurarManager(rtl::Variant::Null());
    VerificaVencimentoCertificado("nfse");
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    // Without NF-e the print panel replaces Panel1 and the height shrinks by that panel: with
    // Panel1 150 high, 607 - 150 gives 457.
    if (!utilizaNFe(empresa)) {
        Panel1.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        SetHeight(607 - Panel1.Height());
        BtnCancelaFormulario.SetEnabled(false);
    } else {
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(600);
    }
    exibirConsole();
}

// Returns a pointer to the console's own query, which the caller must not delete. The next
// selection reopens the same query, so rows needed later should be copied first.
db::Query* TF_eDoc::selecionarNFSe() {
    {
        // Clearing and refilling the key list form one unit; Keep is reached when no step has
        // thrown.
        db::Database::Savepoint unidade(framework::DataBase());
        LimpaClausulaIn(1);
        GridColumn* sel = cxGridNFSeDBTb.ColumnByFieldName("SEL");
        GridColumn* id = cxGridNFSeDBTb.ColumnByFieldName("ID_NOTA_FISCAL");
        if (Q_NFSe.Active() && sel != nullptr && id != nullptr)
            for (int registro : registrosDaView(cxGridNFSeDBTb))
                if (rtl::VarToStr(cxGridNFSeDBTb.Value(registro, *sel)) == "1")
                    InsereClausulaIn(1, cxGridNFSeDBTb.Value(registro, *id));
        unidade.Keep();
    }
    // Reopened after the list is complete, since rows already fetched would not show the new
    // marks.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

// id_nota must be set by the caller. The list is replaced, not cleared, so another holder of the
// old shared list keeps its text. A printer named CAIXA1 adds "IMPRESSORA=CAIXA1", no printer an
// empty string. The text is stored after the builder succeeds.
void TF_eDoc::gerarNFSe(TNFe& rNFe) {
    rNFe.NFe = std::make_shared<rtl::TStringList>();
    const std::string impressora = impressoraTX2();
    ConstrutorTX2NFSe.gerar(rNFe.id_nota, cidadeNFSe(),
                            impressora.empty() ? std::string() : "IMPRESSORA=" + impressora,
                            *rNFe.NFe);
    GravarTX2NFSe(rNFe.id_nota, rNFe.NFe->Text());
}
