/*
 * Shows the recorded inconsistency messages of one title in a read-only grid. The constructor
 * prepares the query, grid and hidden buttons, and each showing of the form takes the key from the
 * title list's current row and reopens the query.
 */
#include "receivables/U_Titulo_Receber_Inconsistencias.h"

#include "platform/db/dataset/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/U_Titulo_Receber_Novo.h"

using namespace velta;
using namespace velta::ui;

TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(Component* AOwner)
    : TCF_DetailGrid7(AOwner, "F_Titulo_Receber_Inconsistencias") {
    SetCaption("Detalhes Inconsistência");
    SetBounds(0, 0, 640, 360);
    SetPosition(Position::poScreenCenter);
    // Buttons and menu entries are hidden in pairs; hiding the button alone would leave the same
    // command in the menu.
    B_Novo.SetVisible(false);
    B_Grava.SetVisible(false);
    Novo1.SetVisible(false);
    Grava1.SetVisible(false);
    Q_Inconsistencias.SQL().SetText(
        "SELECT /*PRG #4049*/ I.SEQUENCIAL_INCONSISTENCIA ID_TITULO_RECEB_INCONSISTENCIA,\n"
        "       I.SEQUENCIAL_TITULO_RECEBER, I.MENSAGEM\n"
        "  FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA I\n"
        " WHERE I.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\n"
        " ORDER BY I.SEQUENCIAL_INCONSISTENCIA");
    DS_Inconsistencias.SetDataSet(&Q_Inconsistencias);
    DS_Inconsistencias.SetAutoEdit(false);
    cxGridInconsistencia.SetParent(this);
    cxGridInconsistencia.SetAlign(Align::alClient);
    cxGridInconsistencia.SetDataSource(&DS_Inconsistencias);
    cxGridInconsistencia.SetReadOnly(true);
    // Takes in-cell editing out of the current options and adds whole-row selection, keeping the
    // other options as they were.
    cxGridInconsistencia.SetOptions((cxGridInconsistencia.Options() & ~dgEditing) | dgRowSelect);
    cxGridInconsistencia.AddColumn("MENSAGEM", "Inconsistência", 600).ReadOnly = true;
    OnShow = Bind(this, &TF_Titulo_Receber_Inconsistencias::FormShow);
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() {
    if (F_Titulo_Receber_Inconsistencias == this)
        F_Titulo_Receber_Inconsistencias = nullptr;
}

void TF_Titulo_Receber_Inconsistencias::FormShow(Component*) {
    Q_Inconsistencias.Close();
    // Without an open title list the parameter stays null. In SQL a comparison with null matches
    // no row, so the form then shows an empty grid instead of failing.
    rtl::Variant titulo = rtl::Variant::Null();
    if (F_Titulo_Receber_Novo != nullptr && F_Titulo_Receber_Novo->Q_Titulo_Receber.Active())
        titulo = F_Titulo_Receber_Novo->Q_Titulo_Receber.FieldByName("CHAVE").Value();
    Q_Inconsistencias.ParamByName("sequencial_titulo_receber").SetValue(titulo);
    Q_Inconsistencias.Open();
}

VELTA_REGISTER_FORM(TF_Titulo_Receber_Inconsistencias)
