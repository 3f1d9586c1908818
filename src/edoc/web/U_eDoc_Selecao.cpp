// Marks of the web-API console's lists, its current list and the selection of
// the ticked invoices under key 1.

#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;

db::Query* TF_eDoc::datasetAtual() {
    if (documentoCTeAtivo())
        return TabSheetCTe.TabVisible() ? &Q_Cte : &Q_Viagem;
    if (TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe)
        return &Q_MDFe;
    if (documentoNFSeAtivo())
        return &Q_NFSe;
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra})
        if (q->Active() && !q->IsEmpty())
            return q;
    if (vIdentificador == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas.Active() &&
        !Q_NotasDestinadas.IsEmpty())
        return &Q_NotasDestinadas;
    return nullptr;
}

double TF_eDoc::empresaAtual() {
    if (db::Query* lista = datasetAtual())
        return lista->FieldByName("CODIGO_EMPRESA").AsFloat();
    return 0;
}

// Select all (1), clear all (0) or invert (-1) the visible list's rows in
// the grid's order; the purchase-order list first, then the load list,
// whose rows are found by their invoice.
void TF_eDoc::marcarLista(int valor) {
    db::Query* lista = nullptr;
    GridDBTableView* view = nullptr;
    const char* chave = "NUMERO_DOCUMENTO";
    if (TabSheetOrdemCompra.TabVisible()) {
        lista = &Q_OrdemCompra;
        view = &DBTVOrdemCompra;
    } else if (TabSheetRomaneio.TabVisible()) {
        lista = &Q_Romaneio;
        view = &DBTVRomaneio;
        chave = "ID_NOTA_FISCAL";
    } else if (documentoNFSeAtivo()) {
        lista = &Q_NFSe;
        view = &cxGridNFSeDBTb;
        chave = "ID_NOTA_FISCAL";
    }
    if (lista == nullptr)
        return;
    marcarListaGrade(*lista, *view, chave, valor, lista == &Q_Romaneio);
}

void TF_eDoc::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    marcarLista(1);
}

void TF_eDoc::b_DesmarcarTodosClick(Component* Sender) {
    (void)Sender;
    marcarLista(0);
}

void TF_eDoc::b_InverterSelecaoClick(Component* Sender) {
    (void)Sender;
    marcarLista(-1);
}

// The selection of the page shown under key 1 (key 10 cleared), reopened
// on every call: the invoice of the NF-e page (or the inbound screen's
// received one), the rows the purchase-order or load grid shows ticked, in
// display order, counting the load's ticked re-deliveries.
db::Query* TF_eDoc::selecionarNFe() {
    {
        // The key list in one piece of work: cleared and refilled together.
        db::Database::Savepoint unidade(framework::DataBase());
        LimpaClausulaIn(1);
        LimpaClausulaIn(10);
        db::Query* lista = datasetAtual();
        if (lista == &Q_NFe || lista == &Q_NotasDestinadas) {
            const auto marca = lista->GetBookmark();
            for (lista->First(); !lista->Eof(); lista->Next())
                InsereClausulaIn(1, lista->FieldByName("ID_NOTA_FISCAL").Value());
            lista->GotoBookmark(marca);
        } else if (TabSheetOrdemCompra.TabVisible()) {
            InsereMarcadasDaGrade(Q_OrdemCompra, DBTVOrdemCompra, 1);
        } else if (TabSheetRomaneio.TabVisible()) {
            V_QtdeReentradaSelecionado = InsereMarcadasDaGrade(Q_Romaneio, DBTVRomaneio, 1);
        }
        unidade.Keep();
    }
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

void TF_eDoc::verificaSelecaoAutorizada(db::Query& selecao) {
    if (!SelecaoAutorizadaPermitida(selecao))
        throw rtl::EAbort();
}

double TF_eDoc::retornaTipoDocumentoNFe(double id) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(id);
    const auto nota = framework::FirstRow(
        "SELECT /*9038*/ NVL(TIPO_DOCUMENTO, 0) TIPO_DOCUMENTO FROM VELTA_NFE.NOTA_FISCAL "
        "WHERE ID_NOTA_FISCAL = "
        ":ID_NOTA_FISCAL",
        p);
    return nota ? nota->Field("TIPO_DOCUMENTO").AsFloat() : 0;
}
