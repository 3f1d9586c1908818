// Freight documents in the kit console: the CT-e and trip entries, the test
// that the CT-e side is showing, the selection of the marked CT-e, the trip
// of the current load and the buttons a CT-e selection leaves enabled.

#include "edoc/common/CancelamentoCTe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::fiscalkit::TModoOperacaoCTe;

// A page counts only when its tab is visible and it is also the page in front; selecionarCTe
// applies the same double test to choose its grid.
bool TF_eDoc_Nativo::telaCTeAtiva() {
    const TabSheet* ativa = PageControl1.ActivePage();
    return (TabSheetCTe.TabVisible() && ativa == &TabSheetCTe) ||
           (TabSheetViagem.TabVisible() && ativa == &TabSheetViagem);
}

// Shared entry of gerenciarCTe and gerenciarViagem, which differ in page, list query and
// empty-list warning. The page is prepared first, then the list is opened, and the certificate,
// modes and service status are handled only when there are rows to manage. The console is shown
// last and, once that returns, the local guard calls encerrar, as it also does on the early return
// or an exception.
void TF_eDoc_Nativo::entradaCTe(TabSheet& pagina, db::Query& lista, const std::string& avisoVazio) {
    // The console frees itself however the entry ends.
    struct Fim {
        TF_eDoc_Nativo& c;
        ~Fim() { c.encerrar(); }
    } fim{*this};
    // Leaves exactly one of these tabs visible, the page being entered, which the later tests of
    // visible and active page rely on.
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetNFSe, &TabSheetOrdemCompra, &TabSheetRomaneio,
                        &TabSheetNFe, &TabSheetDFe, &TabSheetCTe, &TabSheetViagem})
        t->SetTabVisible(t == &pagina);
    PageControl1.SetActivePage(&pagina);
    for (Control* c : std::initializer_list<Control*>{&btnExportaRomaneioExcel, &BtnCertificados,
                                                      &btnTermoCompromisso, &btnComprovante})
        exibirComando(*c, false);
    Panel4.SetVisible(true);
    exibirComando(btnDocumentos, true);
    LblDanfeDacte.SetCaption("DACTE");

    lista.Close();
    lista.Open();
    if (lista.IsEmpty()) {
        MessageDlg(avisoVazio, MsgDlgType::mtWarning, mbOK);
        return;
    }
    parametrosEmpresa(empresaAtiva());
    VerificaVencimentoCertificado("cte");
    // Without a parameter row the reasons are loaded from an empty text, so the field is not read
    // from an empty query.
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    carregarModosCTe();
    if (&pagina == &TabSheetViagem) {
        comboModo.SetItemIndex(0);
        statusServicoCTe();
    } else {
        statusServicoCTe();
        comboModo.SetItemIndex(0);
    }
    comboModo.SetTag(0);
    // The reason box follows the component's own mode, read after the modes were loaded and the
    // service status asked.
    GroupBoxMotivoContingencia.SetVisible(spdCTe->ModoOperacao != TModoOperacaoCTe::moNormal);
    mostrarAmbiente(spdCTe->Ambiente);
    exibirConsole();
}

void TF_eDoc_Nativo::gerenciarCTe() {
    entradaCTe(TabSheetCTe, Q_Cte, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
}

void TF_eDoc_Nativo::gerenciarViagem() {
    entradaCTe(TabSheetViagem, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado");
}

// Reads the ids in the order the grid shows them, skipping rows that are not data, such as group
// rows. A missing column gives an empty vector and a value that is not a number gives 0. Repeated
// ids are kept, so a caller that must act once per document filters them, as enviarCTe does with
// its set.
std::vector<double> IdsDaGrade(GridDBTableView& grade, const char* campo) {
    std::vector<double> ids;
    GridColumn* id = grade.ColumnByFieldName(campo);
    if (id == nullptr)
        return ids;
    for (const GridRow& linha : grade.AllRowsExpanded())
        if (linha.kind == GridRow::Kind::Data)
            ids.push_back(
                rtl::StrToFloatDef(rtl::VarToStr(grade.Value(linha.recordIndex, *id)), 0));
    return ids;
}

// Rewrites the emission form inside an access key. The form is the 35th of the 44 digits (index
// 34), and the last digit is a check digit over the first 43, so it has to be computed after the
// form is replaced. With forma 5, index 34 becomes '5' and index 43 is recalculated. A key that is
// not 44 digits comes back unchanged, as does any key when forma is outside 1 to 9: 10 would write
// ':' instead of a digit.
std::string ChaveComForma(const std::string& chave, int forma) {
    if (chave.size() != 44 || forma < 1 || forma > 9 ||
        chave.find_first_not_of("0123456789") != std::string::npos)
        return chave;
    std::string nova = chave;
    nova[34] = static_cast<char>('0' + forma);
    nova[43] = velta::fiscalkit::AccessKeyDigit(nova.substr(0, 43));
    return nova;
}

bool CTesAutorizadasOuCanceladas(velta::db::Dataset& query, const std::string& antes,
                                 const std::string& depois) {
    return SelecaoNasSituacoes(query, "SITUACAO", "NUMERO_DOCUMENTO", {"A", "C"}, antes, depois,
                               "Atenção! Selecione uma CTe para prosseguir! ");
}

// Adds the id of each row whose SEL is 1 to list 1, the list selecionarCTe empties beforehand.
// Unlike IdsDaGrade, an id that is not a number raises here instead of becoming 0.
void MarcadosDaGrade(GridDBTableView& grade, const char* campo) {
    GridColumn* sel = grade.ColumnByFieldName("SEL");
    GridColumn* id = grade.ColumnByFieldName(campo);
    if (sel == nullptr || id == nullptr)
        return;
    for (const GridRow& linha : grade.AllRowsExpanded()) {
        if (linha.kind != GridRow::Kind::Data ||
            rtl::VarToStr(grade.Value(linha.recordIndex, *sel)) != "1")
            continue;
        InsereClausulaIn(1, rtl::StrToFloat(rtl::VarToStr(grade.Value(linha.recordIndex, *id))));
    }
}

void TF_eDoc_Nativo::selecionarCTeAvulso() {
    if (Q_Cte.Active())
        MarcadosDaGrade(cxGridDBTCTeAvulso, "ID_CTE");
}

void TF_eDoc_Nativo::selecionarCTeViagem() {
    if (Q_Viagem.Active())
        MarcadosDaGrade(cxGridDBTViagem, "ID_CTE");
}

// Turns the marks on the grid into the rows of Q_CTeSelecionado: list 1 is emptied, filled from
// the page in front, and the query reopened. The pointer returned is to the form's own query, so
// callers must not free it, and a later call reopens that same query under anyone still reading
// it.
db::Query* TF_eDoc_Nativo::selecionarCTe() {
    db::Database& base = framework::DataBase();
    {
        // Emptying and filling the list form one unit: Keep is reached only when both succeeded,
        // and an exception in between leaves the block without it.
        db::Database::Savepoint unidade(base);
        LimpaClausulaIn(1);
        if (TabSheetCTe.TabVisible() && PageControl1.ActivePage() == &TabSheetCTe)
            selecionarCTeAvulso();
        else
            selecionarCTeViagem();
        unidade.Keep();
    }
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

// When the load has no trip, the trip fields and the trip page stay as they were, which is why
// Q_RomaneioAfterScroll zeroes v_id_viagem_romaneio first. The query is left open because
// validarSelecaoCTe and desfazerFaturamentoCTe read it later.
void TF_eDoc_Nativo::verificarViagemRomaneio(int sequencial_romaneio) {
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty())
        return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName("ID_CTE_VIAGEM").AsFloat();
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

// Q_Viagem takes over the SQL text of Q_ViagemCteNfe, so later reopenings of the trip list run the
// load's query. The parameter is set after the text because it belongs to the new SQL.
void TF_eDoc_Nativo::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
    Q_Viagem.Close();
    Q_Viagem.SQL().SetText(Q_ViagemCteNfe.SQL().Text());
    Q_Viagem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    Q_Viagem.Open();
    TabSheetViagem.SetTabVisible(!Q_Viagem.IsEmpty());
}

void TF_eDoc_Nativo::Q_RomaneioAfterScroll(db::Dataset& DataSet) {
    if (!DataSet.Active() || DataSet.IsEmpty())
        return;
    const double romaneio = DataSet.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    v_sequencial_romaneio_selecionado = romaneio;
    // Scroll events that stay on the load already checked stop here, so the trip and MDF-e checks
    // are not repeated for it.
    if (romaneio == v_romaneio_viagem_verificado)
        return;
    v_romaneio_viagem_verificado = romaneio;
    v_id_viagem_romaneio = 0;
    verificarViagemRomaneio(static_cast<int>(romaneio));
    // Runs after the trip check because it needs the trip id found there; 0 means the load has no
    // trip.
    verificarMDFeRomaneioViagem(static_cast<int>(romaneio), static_cast<int>(v_id_viagem_romaneio));
}

double TF_eDoc_Nativo::documentoEmitidoForaSistema(double id_cte) {
    return DocumentoEmitidoForaSistemaCTe(id_cte);
}
