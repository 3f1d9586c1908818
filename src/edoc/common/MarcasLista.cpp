// The marks of an electronic-document console's invoice list, walked in
// its grid's order.

#include "edoc/common/MarcasLista.h"

#include <vector>

#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::ui;

// Marks and unmarks the invoices of a console's list through its SEL field, following the order
// the grid shows and not that of the dataset. This function supplies that order as record indexes,
// leaving out rows that are not data, such as groups. Marking walks them and writes to the
// dataset; collecting reads the marked ones back from the view into a key list. The remaining
// functions build a grid with the SEL check box those two rely on.
std::vector<int> registrosDaView(GridTableView& view) {
    std::vector<int> registros;
    for (const GridRow& linha : view.AllRowsExpanded())
        if (linha.kind == GridRow::Kind::Data)
            registros.push_back(linha.recordIndex);
    return registros;
}

void defineMarca(db::Dataset& lista, int valor) {
    db::Field& sel = lista.FieldByName("SEL");
    // Skips the edit and post when nothing would change. A null mark is not equal to 0, so it is
    // still written.
    if (!sel.IsNull() && sel.AsInteger() == valor)
        return;
    lista.Edit();
    sel.SetAsInteger(valor);
    lista.Post();
}

void marcarListaGrade(db::Query& lista, GridDBTableView& view, const char* chave, int valor,
                      bool limitar50) {
    // Setting or clearing works on freshly read rows; a negative value inverts the marks, so it
    // must keep the rows as they are now.
    if (valor >= 0) {
        lista.Close();
        lista.Open();
        lista.First();
    }
    if (!lista.Active() || lista.IsEmpty())
        return;
    view.ExpandAll();
    GridColumn* coluna = view.ColumnByFieldName(chave);
    if (coluna == nullptr)
        return;
    // Order and keys are copied before the first post, as changing rows may move them in the view.
    const std::vector<int> registros = registrosDaView(view);
    std::vector<rtl::Variant> chaves;
    chaves.reserve(registros.size());
    for (int registro : registros)
        chaves.push_back(view.Value(registro, *coluna));

    std::size_t limite = chaves.size();
    lista.DisableControls();
    // The destructor restores the first row and the controls on every way out, exceptions
    // included.
    struct Volta {
        db::Query& lista;
        ~Volta() {
            lista.First();
            lista.EnableControls();
        }
    } volta{lista};
    // With 120 rows, yes clears all marks and then sets the first 50; any other answer marks all
    // 120. Exactly 50 rows ask nothing.
    if (valor == 1 && limitar50 && chaves.size() > 50 &&
        MessageBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção",
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (lista.First(); !lista.Eof(); lista.Next())
            defineMarca(lista, 0);
        limite = 50;
    }
    for (std::size_t i = 0; i < limite; ++i) {
        // Record indexes start at 0 and RecNo at 1, so index 7 is record 8. If the key there
        // differs, the row is located by key, and skipped when not found.
        lista.SetRecNo(registros[i] + 1);
        if (!(lista.FieldByName(chave).Value() == chaves[i]) && !lista.Locate(chave, chaves[i]))
            continue;
        int novo = valor;
        if (valor < 0)
            novo = lista.FieldByName("SEL").AsInteger() == 1 ? 0 : 1;
        defineMarca(lista, novo);
    }
}

// Returns how many marked invoices show "Sim" under REENTREGA, not how many were inserted; without
// that column it is 0. Key `chave` is not emptied first.
int InsereMarcadasDaGrade(db::Query& lista, GridDBTableView& view, int chave) {
    GridColumn* sel = view.ColumnByFieldName("SEL");
    GridColumn* id = view.ColumnByFieldName("ID_NOTA_FISCAL");
    if (!lista.Active() || sel == nullptr || id == nullptr)
        return 0;
    GridColumn* reentrega = view.ColumnByFieldName("REENTREGA");
    int reentregas = 0;
    for (int registro : registrosDaView(view)) {
        if (rtl::VarToStr(view.Value(registro, *sel)) != "1")
            continue;
        InsereClausulaIn(chave, view.Value(registro, *id));
        if (reentrega != nullptr && view.DisplayText(registro, *reentrega) == "Sim")
            ++reentregas;
    }
    return reentregas;
}

void MontaGradeMarcada(KitGrid& grade, GridDBTableView& view, db::DataSource& fonte,
                       WinControl& pai, const std::string& prefixo) {
    grade.SetParent(&pai);
    grade.SetAlign(Align::alClient);
    grade.CreateLevel(&view, prefixo + "Level1");
    view.SetDataSource(&fonte);
    // The view has to allow editing for the check box to work; the other columns are locked one by
    // one in ColunaGradeMarcada.
    view.SetEditing(true);
    GridColumn& sel = view.CreateColumn(prefixo + "Sel");
    sel.SetFieldName("SEL");
    sel.SetCaption("Sel");
    sel.SetWidth(30);
    sel.SetCheckBox(1, 0);
    sel.SetEditing(true);
}

void ColunaGradeMarcada(GridDBTableView& view, const std::string& prefixo, const char* campo,
                        const char* legenda, int largura) {
    GridColumn& c = view.CreateColumn(prefixo + campo);
    c.SetFieldName(campo);
    c.SetCaption(legenda);
    c.SetWidth(largura);
    c.SetEditing(false);
}

void ColunasGradeMarcada(GridDBTableView& view, const std::string& prefixo,
                         std::initializer_list<ColunaGrade> colunas) {
    for (const ColunaGrade& c : colunas)
        ColunaGradeMarcada(view, prefixo, c.campo, c.legenda, c.largura);
}
