#pragma once

// The tab "Instruções" of the receivable-title detail: the title's
// collection instructions with their remittance, bank return, sighting and
// approval, in a read-only grid, the buttons that add, change and delete
// one through the instruction dialog, and the statements that write a row.

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}

class TInstrucoesTitulo {
public:
    // The tab joins `paginas`; its controls belong to `dono`.
    TInstrucoesTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas);

    velta::ui::TabSheet TabSheet5;
    velta::db::Query Q_Instrucao{"Q_Instrucao"};
    velta::db::UpdateSQL Upd_Instrucao{"Upd_Instrucao"};
    velta::db::DataSource DS_Instrucao{nullptr, "DS_Instrucao"};
    velta::ui::Panel Panel_Botoes;
    velta::ui::Button B_Exclui;
    velta::ui::Button B_Adiciona;
    velta::ui::Button B_Modifica;
    velta::ui::DBGrid DBGrid_Instrucao;
    velta::ui::PopupMenu PopupMenu_Instrucao;
    velta::ui::MenuItem Adiciona2;
    velta::ui::MenuItem Exclui2;

    // Reopens the instructions of the title `chave`.
    void Reabre(const velta::rtl::Variant& chave);
    // "Exclui" and "Modifica" by the current row; `consulta`: the list was
    // opened for consultation only.
    void HabilitaBotoes(bool consulta);
};
