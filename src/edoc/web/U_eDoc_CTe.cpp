// The web-API console's freight bills: the CT-e and trip pages, their
// entries (loose CT-e of key 15, the CT-e of the trips of key 14), the CT-e
// emission modes, the selection under key 1 and the trip page of a load.

#include <initializer_list>

#include "edoc/common/ConsultasCTe.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/common/ObservacoesConsoles.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Declared first in each entry, so its destructor runs last and calls Release on every way out:
// the normal end, the early return on an empty list and an exception. Entry code must not touch
// the console after the guard's scope has ended.
struct FimEntradaCTe {
    TF_eDoc& console;
    ~FimEntradaCTe() { console.Release(); }
};

// A CT-e grid: the tick column is the only editable cell; the id goes
// under the lists' common column name (the CT-e id).
void GradeCTe(KitGrid& grade, GridDBTableView& view, db::DataSource& fonte, WinControl& pai,
              const std::string& prefixo) {
    MontaGradeMarcada(grade, view, fonte, pai, prefixo);
    ColunasGradeMarcada(
        view, prefixo,
        {ColunaGrade{"ID_NOTA_FISCAL", "ID", 60}, ColunaGrade{"NUMERO_DOCUMENTO", "Documento", 70},
         ColunaGrade{"SERIE", "Série", 40}, ColunaGrade{"SITUACAO_NOTA", "Situação", 120},
         ColunaGrade{"MODO", "Modo", 90}, ColunaGrade{"NOME_DEST", "Destinatário", 220},
         ColunaGrade{"DATA_EMISSAO", "Emissão", 80},
         ColunaGrade{"VALOR_TOTAL_CARGA", "Valor Carga", 90},
         ColunaGrade{"VALOR_PRESTACAO_SERVICO_TOTAL", "Valor Prestação", 100},
         ColunaGrade{"NUMERO_AVERBACAO", "Averbação", 90},
         ColunaGrade{"SITUACAO_AVERBACAO", "Sit. Averbação", 90}});
}

// Attached as AfterOpen of both Q_Cte and Q_Viagem, so the format is set again at each opening.
// The service total is looked up under two names, and FindField's null result lets a query that
// lacks one of these fields pass without an error.
void FormatoValores(db::Dataset& d) {
    for (const char* campo :
         {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        if (db::Field* f = d.FindField(campo))
            f->SetDisplayFormat("#,0.00");
}

// The one document page of a CT-e entry, its buttons and the DACTE label.
void PaginaCTe(TF_eDoc& c, TabSheet& pagina) {
    // Exactly one of the eight tabs ends up visible. selecionarCTe relies on this: it tells loose
    // CT-e from trip CT-e by whether TabSheetCTe is visible.
    for (TabSheet* t :
         {&c.TabSheetMDFe, &c.TabSheetNFSe, &c.TabSheetOrdemCompra, &c.TabSheetRomaneio,
          &c.TabSheetNFe, &c.TabSheetCTe, &c.TabSheetViagem, &c.TabSheetDFe})
        t->SetTabVisible(t == &pagina);
    c.PageControl1.SetActivePage(&pagina);
    c.btnExportaRomaneioExcel.SetVisible(false);
    c.Panel4.SetVisible(true);
    c.btnDocumentos.SetVisible(true);
    for (Control* b : std::initializer_list<Control*>{&c.BtnCertificados, &c.btnTermoCompromisso,
                                                      &c.btnComprovante})
        b->SetVisible(false);
    c.LblDanfeDacte.SetCaption("DACTE");
}

// The list reopened; without rows the warning, else the server client of
// its first CT-e's issuer, the certificate check, the contingency reasons,
// the CT-e modes and the console shown.
void ExibeListaCTe(TF_eDoc& c, db::Query& lista, const char* semDocumentos) {
    lista.Close();
    lista.Open();
    // This must come before anything that reads the list, since the issuer's CNPJ is taken from
    // the current row. On this path the console is never shown, and the caller's guard still
    // releases it.
    if (lista.IsEmpty()) {
        MessageDlg(semDocumentos, MsgDlgType::mtWarning, mbOK);
        return;
    }
    c.configurarManager(lista.FieldByName("CNPJ").Value());
    c.VerificaVencimentoCertificado("cte");
    // With no parameter row an empty text is passed instead of reading a field from an empty
    // query.
    c.carregarMotivosContingencia(
        c.Q_Parametros.IsEmpty()
            ? std::string()
            : c.Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
    c.carregarModosEmissaoCTe();
    // Compared by address, because only the trip list is read for ID_CTE_VIAGEM. The call gives 0
    // as the load and the trip id second; Q_RomaneioAfterScroll does the reverse, giving the load
    // and 0.
    if (&lista == &c.Q_Viagem)
        c.verificaMDFeRomaneioViagem(0, lista.FieldByName("ID_CTE_VIAGEM").AsInteger());
    c.exibirConsole();
}

}  // namespace

// Must run before any of these queries is opened, as it gives them their SQL and handlers. The
// text put in Q_ViagemCteNfe also serves as a template that habilitaEdoc_Nfe_Cte copies into
// Q_Viagem.
void TF_eDoc::MontaConsultasCTe() {
    sqlConsultasCTe(Q_Cte, UPD_Cte, Q_Viagem, UPD_Viagem, Q_ViagemCteNfe, Q_CTeSelecionado,
                    Q_VerificaFat_NFe_CTe);
    sqlNotaDoCTe(Q_buscaNotaporCte);
    Q_Cte.AfterOpen = FormatoValores;
    Q_Viagem.AfterOpen = FormatoValores;
    Q_Romaneio.AfterScroll = [this](db::Dataset& d) { Q_RomaneioAfterScroll(d); };
}

void TF_eDoc::MontaTelaCTe() {
    GradeCTe(cxGridCTeAvulso, cxGridDBTCTeAvulso, DS_Cte, TabSheetCTe, "cxGridDBTCTeAvulso");
    pnlViagem.SetParent(&TabSheetViagem);
    pnlViagem.SetAlign(Align::alTop);
    pnlViagem.SetHeight(33);
    btnDesfazerFaturamentoCTe.SetParent(&pnlViagem);
    btnDesfazerFaturamentoCTe.SetCaption("Desfazer Manifestação");
    btnDesfazerFaturamentoCTe.SetBounds(4, 4, 150, 25);
    btnDesfazerFaturamentoCTe.OnClick = Bind(this, &TF_eDoc::btnDesfazerFaturamentoCTeClick);
    btnObservacoesViagem.SetParent(&pnlViagem);
    btnObservacoesViagem.SetCaption("Observações");
    // The first button ends at 4 + 150 = 154, so starting at 162 leaves a gap of 8. Both buttons
    // end at 4 + 25 = 29 within the panel's height of 33.
    btnObservacoesViagem.SetBounds(162, 4, 100, 25);
    btnObservacoesViagem.OnClick = Bind(this, &TF_eDoc::btnObservacoesViagemClick);
    GradeCTe(cxGridViagem, cxGridDBTViagem, DS_Viagem, TabSheetViagem, "cxGridDBTViagem");
    // The tick column exists only once GradeCTe has built the grid, so the handlers are attached
    // after both grids are made.
    if (GridColumn* sel = cxGridDBTViagem.ColumnByFieldName("SEL"))
        sel->OnEditValueChanged = [this](GridColumn& coluna) {
            cxGridDBTViagemSelPropertiesEditValueChanged(&coluna);
        };
    if (GridColumn* sel = cxGridDBTCTeAvulso.ColumnByFieldName("SEL"))
        sel->OnEditValueChanged = [this](GridColumn& coluna) {
            cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(&coluna);
        };
}

// ---- entries -------------------------------------------------------------------

void TF_eDoc::gerenciarCTe() {
    FimEntradaCTe fim{*this};
    PaginaCTe(*this, TabSheetCTe);
    ExibeListaCTe(*this, Q_Cte, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
}

void TF_eDoc::gerenciarViagem() {
    FimEntradaCTe fim{*this};
    PaginaCTe(*this, TabSheetViagem);
    ExibeListaCTe(*this, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado");
}

// ---- modes ---------------------------------------------------------------------

bool TF_eDoc::documentoCTeAtivo() {
    // A page counts only when it is both visible and active.
    if (TabSheetCTe.TabVisible() && PageControl1.ActivePage() == &TabSheetCTe)
        return true;
    return TabSheetViagem.TabVisible() && PageControl1.ActivePage() == &TabSheetViagem;
}

// The order of the items is a contract with retornaFormaEmissaoCTe, which goes by position alone.
// Adding or moving a mode here means changing its cases too.
void TF_eDoc::carregarModosEmissaoCTe() {
    comboModo.Items().Clear();
    for (const char* modo : {"Normal", "FS-DA", "SVC-RS", "SVC-SP"})
        comboModo.Items().Add(modo);
    // One zero per item, so four here, keeping this list the same length as the combo.
    comboModoObjetos.assign(comboModo.Items().Count(), 0);
    // Item 1 is FS-DA; it is disabled rather than removed, so SVC-RS and SVC-SP keep positions 2
    // and 3.
    desabilitarItemModo(&comboModo, 1, !vPermiteContigenciaFSDA);
}

// Turns the combo position into the emission code and its name: position 2, for example, gives 7
// and "SVC-RS". Position 0 and a combo with nothing selected (-1) both fall to the default, Normal
// with code 1.
void TF_eDoc::retornaFormaEmissaoCTe(TFormaEmissao& forma) {
    switch (comboModo.ItemIndex()) {
        case 1:
            forma.codigo = 5;
            forma.descricao = "FS-DA";
            break;
        case 2:
            forma.codigo = 7;
            forma.descricao = "SVC-RS";
            break;
        case 3:
            forma.codigo = 8;
            forma.descricao = "SVC-SP";
            break;
        default:
            forma.codigo = 1;
            forma.descricao = "Normal";
    }
}

// ---- the selection -------------------------------------------------------------

db::Query* TF_eDoc::selecionarCTe() {
    {
        // Clearing key 1 and inserting the ticked rows form one unit. Keep is reached only if both
        // succeed; an exception in either leaves the block with the savepoint not kept.
        db::Database::Savepoint unidade(framework::DataBase());
        LimpaClausulaIn(1);
        if (TabSheetCTe.TabVisible())
            InsereMarcadasDaGrade(Q_Cte, cxGridDBTCTeAvulso, 1);
        else
            InsereMarcadasDaGrade(Q_Viagem, cxGridDBTViagem, 1);
        unidade.Keep();
    }
    // Reopened after the marks are stored, so that it reads the new selection. The caller gets a
    // pointer to the console's own query: it must not free it, must expect it to be empty, and
    // loses its rows at the next call.
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

// ---- the trip page of a load ------------------------------------------------------

void TF_eDoc::Q_RomaneioAfterScroll(db::Dataset& DataSet) {
    db::Field* romaneio = DataSet.FindField("SEQUENCIAL_ROMANEIO");
    if (romaneio == nullptr || romaneio->IsNull())
        return;
    const int seq = romaneio->AsInteger();
    // Scroll events that stay on the same load stop here. Moving over rows of loads 7, 7 and 8
    // runs the queries below twice, not three times.
    if (seq == v_sequencial_romaneio_selecionado)
        return;
    v_sequencial_romaneio_selecionado = seq;
    carregarViagemRomaneio(seq);
    verificaMDFeRomaneioViagem(seq, 0);
}

void TF_eDoc::carregarViagemRomaneio(int sequencial_romaneio) {
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty())
        return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName("ID_CTE_VIAGEM").AsInteger();
    // PageControl1Change takes a non-zero value here as the sign that Q_Viagem holds the load's
    // SQL, and binds this number again when the trip page is entered.
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
    Q_Viagem.Close();
    // The text is replaced before the parameter is bound, because SEQUENCIAL_ROMANEIO belongs to
    // the copied SQL. Q_Viagem stays the same object, so its grid and its AfterOpen format go on
    // working.
    Q_Viagem.SQL().SetText(Q_ViagemCteNfe.SQL().Text());
    Q_Viagem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    Q_Viagem.Open();
    if (!Q_Viagem.IsEmpty())
        TabSheetViagem.SetTabVisible(true);
}

void TF_eDoc::btnObservacoesViagemClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarCTe();
    if (!SelecaoObservacoesDigitacaoPermitida(
            selecao, "SITUACAO", "Selecione um conhecimento para prosseguir!",
            "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"))
        throw rtl::EAbort();
    // The check above may have moved the cursor, so the observations are opened for the first row
    // of the selection.
    selecao.First();
    AbreObservacoes(this, Q_Observacoes, DS_Observacoes, this, "ID_CTE",
                    selecao.FieldByName("ID_CTE").AsFloat(),
                    selecao.FieldByName("SITUACAO").AsString());
}

// ---- the page switch ---------------------------------------------------------------

void TF_eDoc::PageControl1Change(Component* /*Sender*/) {
    // The print, voiding, documents and receipts operations are not carried
    // by this console: they stay hidden on every page.
    auto status = [this](void (TF_eDoc::*atualizar)()) {
        // A failed status refresh is only logged, so the page switch still completes. EAbort is
        // caught first and passed on; after the general handler it could be logged as an ordinary
        // error.
        try {
            (this->*atualizar)();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(e.what(), 255);
        }
    };
    TabSheet* pagina = PageControl1.ActivePage();
    if (pagina == &TabSheetViagem) {
        // Zero means no load's trip was loaded, and the list already open is left as it is.
        if (v_sequencial_romaneio_viagem != 0) {
            Q_Viagem.Close();
            Q_Viagem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(v_sequencial_romaneio_viagem);
            Q_Viagem.Open();
        }
        // Active is tested first, since the query may not have been opened yet, and the CNPJ below
        // needs a current row.
        if (Q_Viagem.Active() && !Q_Viagem.IsEmpty()) {
            btnEncerra.SetVisible(false);
            btnExporta.SetVisible(true);
            btnReenvia.SetVisible(true);
            BtnCertificados.SetVisible(false);
            LblDanfeDacte.SetCaption("DACTE");
            LblDanfeDacte.SetLeft(273);
            btnImprime.SetLeft(274);
            configurarManager(Q_Viagem.FieldByName("CNPJ").Value());
            carregarModosEmissaoCTe();
            status(&TF_eDoc::atualizarStatusCTe);
        }
    } else if (pagina == &TabSheetRomaneio) {
        // The invoices' export and e-mail are not carried on the load page.
        btnEncerra.SetVisible(false);
        btnExporta.SetVisible(false);
        btnReenvia.SetVisible(false);
        BtnCertificados.SetVisible(false);
        LblDanfeDacte.SetCaption("DAMDFE");
        LblDanfeDacte.SetLeft(273);
        btnImprime.SetLeft(274);
        // No issuer is read from a row on this page, so an empty Variant is passed.
        configurarManager(rtl::Variant());
        preencherModosNFe();
    } else if (pagina == &TabSheetMDFe) {
        Q_MDFe.Close();
        Q_MDFe.Open();
        btnInserirCondutor.SetVisible(false);
        btnEncerra.SetVisible(true);
        btnExporta.SetVisible(true);
        btnReenvia.SetVisible(true);
        BtnCertificados.SetVisible(false);
        LblDanfeDacte.SetCaption("DAMDFE");
        // Label and button sit 77 further right than on the trip and load pages (350 against 273,
        // 351 against 274), the pages where btnEncerra is hidden.
        LblDanfeDacte.SetLeft(350);
        btnImprime.SetLeft(351);
        // Buttons and captions are already set by now, so an empty list skips only the steps that
        // depend on an issuer: server client, contingency reasons, modes and status.
        if (!Q_MDFe.IsEmpty()) {
            configurarManager(Q_MDFe.FieldByName("EMITENTE_CNPJ").Value());
            carregarMotivosContingencia(
                Q_Parametros.IsEmpty()
                    ? std::string()
                    : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
            carregarModosMDFe();
            status(&TF_eDoc::atualizarStatusMDFe);
        }
    }
}
