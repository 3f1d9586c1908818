// Marks of the web-API console's lists, its current list and the selection of
// the ticked invoices under key 1.

#include "edoc/common/MarcasLista.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;

db::Query* TF_eDoc::datasetAtual() {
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

// The ticked invoices of the current list under key 1 (key 10 cleared),
// reopened on every call.
db::Query* TF_eDoc::selecionarNFe() {
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    if (db::Query* lista = datasetAtual()) {
        const bool umaNota = lista == &Q_NFe || lista == &Q_NotasDestinadas;
        lista->DisableControls();
        struct Volta {
            db::Query& lista;
            ~Volta() {
                lista.First();
                lista.EnableControls();
            }
        } volta{*lista};
        for (lista->First(); !lista->Eof(); lista->Next())
            if (umaNota || lista->FieldByName("SEL").AsInteger() == 1)
                InsereClausulaIn(1, lista->FieldByName("ID_NOTA_FISCAL").Value());
    }
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

db::Query* TF_eDoc::selecionarCTe() {
    throw rtl::Exception(
        "O gerenciamento de CT-e pelo Gerenciador e-Doc (Manager eDoc) não está disponível "
        "nesta instalação.");
}
