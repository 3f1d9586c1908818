#pragma once

// Bank list screens on each list base, over the real bank table: a data grid
// of the list query (printed by "&Imprime"), the title click bound, and
// "&Novo" opening the record dialog and writing the audit row.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/C_EntryGrid2.h"
#include "framework/forms/C_EntryGrid5.h"
#include "framework/global/AuditLog.h"
#include "framework/forms/detailgrid/DetailGridFixture.h"
#include "platform/ui/DBGrid.h"

namespace entrygrid {

class TF_Banco : public TF_EntryGrid2 {
public:
    TF_Banco(velta::ui::Component* owner, basesupport::ListaBancos& lista)
        : TF_EntryGrid2(owner, "F_Banco"), lista_(lista) {
        SetCaption("Bancos");
        Grade.SetParent(this);
        Grade.SetTabStop(true);
        Grade.SetDataSource(&lista.DS_Banco);
        Grade.AddColumn("CODIGO_BANCO", "Código", 60).Alignment =
            velta::ui::Alignment::taRightJustify;
        Grade.AddColumn("NOME", "Nome", 250);
        Grade.OnTitleClick = [this](velta::ui::DBGridColumn& c) { OnCliqueTitulo(c); };
        MainTable = &lista.Q_Banco;
        Grid = &Grade;
        B_Print.SetEnabled(true);
        B_Novo.OnClick = [this](velta::ui::Component*) { Novo(); };
    }
    // The record dialog in insert mode, then the audit row of the insert.
    void Novo() {
        auto detalhe =
            velta::ui::Make<detailgrid::TF_Banco_Detalhe<TF_DetailGrid2>>(lista_.DS_Banco);
        detalhe->NovoRegistro(*MainTable);
        Log_Velta = "(Inclusão) - Banco: " + MainTable->FieldByName("NOME").AsString();
        GravaLogAuditoria(Log_Velta, "insert", Name());
    }
    velta::ui::DBGrid Grade{this, "Grade"};

private:
    basesupport::ListaBancos& lista_;
};

// The generation 5 list of banks: its own MainTable.
class TF_Banco5 : public TF_EntryGrid5 {
public:
    explicit TF_Banco5(velta::ui::Component* owner) : TF_EntryGrid5(owner, "F_Banco5") {
        SetCaption("Bancos");
        MainTable.SQL().Add("SELECT CODIGO_BANCO, NOME FROM VELTA_FIN.BANCO");
        MainTable.SQL().Add("/* Clausula ORDER BY */");
        MainTable.SQL().Add("ORDER BY CODIGO_BANCO");
        UPD_MainTable.DeleteSQL().Add(
            "DELETE FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
        Grade.SetParent(this);
        Grade.SetTabStop(true);
        Grade.SetDataSource(&DS_MainTable);
        Grade.OnTitleClick = [this](velta::ui::DBGridColumn& c) { CliqueTitulo(c); };
        Grid = &Grade;
        B_Exclui.OnClick = [this](velta::ui::Component*) {
            MainTable.Delete();
            MainTable.ApplyUpdates();
            MainTable.CommitUpdates();
        };
    }
    velta::ui::DBGrid Grade{this, "Grade"};
};

}  // namespace entrygrid
