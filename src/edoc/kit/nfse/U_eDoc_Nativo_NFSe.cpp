// Service invoices in the kit console: the NFS-e entry from billing, the
// selection of the marked invoices and the RPS text of one invoice (the
// generic layout of the document server's TecnoNFSe standard, or Birigui's
// own layout with its instalments and service items), stored with the
// invoice.

#include "edoc/common/TX2NFSe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {}  // namespace

// Both tests are needed: the page must be offered to the user and also be the current one.
bool TF_eDoc_Nativo::telaNFSeAtiva() {
    return TabSheetNFSe.TabVisible() && PageControl1.ActivePage() == &TabSheetNFSe;
}

// Opens the console on the service invoice of the given id, with the other document pages hidden.
// `fim` is the first local and so is destroyed last, which makes encerrar the final step on the
// early return and on an exception too. A caller must not use the console after this call.
void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    // The console frees itself however the entry ends.
    struct Fim {
        TF_eDoc_Nativo& c;
        ~Fim() { c.encerrar(); }
    } fim{*this};
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetOrdemCompra, &TabSheetRomaneio,
                        &TabSheetViagem, &TabSheetNFe, &TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetNFSe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFSe);
    exibirComando(btnExportaRomaneioExcel, false);
    exibirComando(btnComprovante, false);

    // Closed before the parameter changes, so that the reopened query reads the new invoice and
    // not the previous rows.
    Q_NFSe.Close();
    Q_NFSe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    Panel4.SetVisible(true);
    if (Q_NFSe.IsEmpty()) {
        MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    // The company's parameters come before the contingency reasons, which are read from
    // Q_Parametros; with no row there the reasons are an empty text.
    const double empresa = empresaAtiva();
    parametrosEmpresa(empresa);
    VerificaVencimentoCertificado("nfse");
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());

    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto linha = framework::FirstRow(
        "SELECT /*9038*/ UTILIZA_NFE FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA",
        p);
    // A missing row, a null and any value other than 1 all count as not using NF-e.
    const bool utilizaNFe = linha && !linha->Field("UTILIZA_NFE").IsNullOrEmpty() &&
                            linha->Field("UTILIZA_NFE").AsFloat() == 1;
    if (!utilizaNFe) {
        Panel1.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        // The window shrinks by the panel just hidden: with a Panel1 of 100 the height is 507.
        SetHeight(607 - Panel1.Height());
        BtnCancelaFormulario.SetEnabled(false);
    } else {
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(600);
    }
    exibirConsole();
}

// Turns the marks of the grid into key list 1 and reopens Q_NFeSelecionada after it is filled. The
// query returned belongs to the console: the caller must not free it, and the next call reopens it
// under any earlier holder.
db::Query* TF_eDoc_Nativo::selecionarNFSe() {
    db::Database& base = framework::DataBase();
    {
        // Clearing and refilling the list form one unit: an exception before Keep undoes both, so
        // no half-filled list remains. The inner block ends the savepoint before the selection is
        // opened.
        db::Database::Savepoint unidade(base);
        LimpaClausulaIn(1);
        GridColumn* sel = cxGridNFSeDBTb.ColumnByFieldName("SEL");
        GridColumn* id = cxGridNFSeDBTb.ColumnByFieldName("ID_NOTA_FISCAL");
        // With the query closed or a column absent from the grid, the list just stays empty.
        if (Q_NFSe.Active() && sel != nullptr && id != nullptr) {
            const int linhas = cxGridNFSeDBTb.RecordCount();
            for (int registro = 0; registro < linhas; ++registro) {
                // The mark is compared as text, so a null or a 0 leaves the row out.
                if (rtl::VarToStr(cxGridNFSeDBTb.Value(registro, *sel)) != "1")
                    continue;
                InsereClausulaIn(
                    1, rtl::StrToFloat(rtl::VarToStr(cxGridNFSeDBTb.Value(registro, *id))));
            }
        }
        unidade.Keep();
    }
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

// The printer line for the RPS text, or an empty string when none applies. Mode 0, mode 1 and null
// give no line; mode 2 with printer "FISCAL" gives "IMPRESSORA=FISCAL".
std::string TF_eDoc_Nativo::linhaImpressoraTX2() {
    std::string linha;
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()) {
        const rtl::Variant uso =
            Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").Value();
        const double modo = uso.IsNullOrEmpty() ? 0 : uso.AsFloat();
        if (modo != 0 && modo != 1)
            linha = "IMPRESSORA=" + Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString();
    }
    return linha;
}

void TF_eDoc_Nativo::gravarArquivoTX2(TNFe& rNFe) {
    try {
        GravarTX2NFSe(rNFe.id_nota, rNFe.NFe->Text());
    } catch (const std::exception&) {
        // The stored copy is a convenience: the send goes on without it.
    }
}

// Builds the RPS text into rNFe.NFe and then stores a copy. The list must exist before the builder
// runs, as it is passed by reference; a new one per call keeps the lines of an earlier invoice
// out. Without an open parameter row the town goes in empty. An error of the builder reaches the
// caller, while a failed copy does not.
void TF_eDoc_Nativo::gerarNFSe(TNFe& rNFe) {
    rNFe.NFe = std::make_shared<rtl::TStringList>();
    const std::string cidade = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                   ? Q_Parametros.FieldByName("CIDADE").AsString()
                                   : std::string();
    ConstrutorTX2NFSe.gerar(rNFe.id_nota, cidade, linhaImpressoraTX2(), *rNFe.NFe);
    gravarArquivoTX2(rNFe);
}
