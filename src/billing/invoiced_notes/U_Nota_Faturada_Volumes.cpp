/*
 * Shows the notes already loaded by the invoiced-notes list in a grid where only the volume can be
 * typed. The grid works directly on the list's data source, so edits go into the list's own
 * dataset, and closing the dialog cancels a row that is still being edited.
 */
#include "billing/invoiced_notes/U_Nota_Faturada_Volumes.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Nota_Faturada_Volumes") {
    SetCaption("Alterar Volumes Nota Fiscal Saída");
    SetBounds(0, 0, 560, 360);
    // An owner of another type falls back to the global list form; if that is null too, the grid
    // is left without a data source.
    auto* tela = dynamic_cast<TF_Nota_Faturada*>(AOwner);
    if (tela == nullptr)
        tela = F_Nota_Faturada;
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(tela != nullptr ? &tela->DS_Nota_Fiscal : nullptr);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool somenteLeitura;
    };
    for (const Coluna& c : {Coluna{"NUMERO_PEDIDO", "No. Pedido", 80, true},
                            Coluna{"NOTA_SAIDA", "No. Nota", 80, true},
                            Coluna{"RAZAO_SOCIAL", "Razão Social Cliente", 240, true},
                            Coluna{"QUANTIDADE_VOLUMES", "Volume", 80, false}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura).ReadOnly = c.somenteLeitura;
}

TF_Nota_Faturada_Volumes::~TF_Nota_Faturada_Volumes() {
    // Clears the global only if it still points to this instance, so destroying an older dialog
    // does not drop a newer one.
    if (F_Nota_Faturada_Volumes == this)
        F_Nota_Faturada_Volumes = nullptr;
}

void TF_Nota_Faturada_Volumes::FormShow(Component* Sender) {
    // Set before the base FormShow runs, so that the base code already finds the grid here.
    FirstTabField = &DBGrid1;
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Faturada_Volumes::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    // The dataset outlives the dialog, so a row left in Edit or Insert would stay open in the
    // list.
    if (MainTable != nullptr && (MainTable->State() == db::DatasetState::Edit ||
                                 MainTable->State() == db::DatasetState::Insert))
        MainTable->Cancel();
}

VELTA_REGISTER_FORM(TF_Nota_Faturada_Volumes)
