#pragma once

// A bank record screen on each record-edit base, over the real bank table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/basesupport/BancosFixture.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"

namespace detailgrid {

// A record screen on a base: code and name edits, a grid of the banks, its
// own FormCreate and B_GravaClick that run the base's.
template <class Base>
class TF_Banco_Detalhe : public Base {
public:
    TF_Banco_Detalhe(velta::ui::Component* owner, velta::db::DataSource& fonte)
        : Base(owner, "F_Banco_Detalhe") {
        this->SetCaption("Banco");
        for (velta::ui::DBEdit* e : {&E_Codigo, &E_Nome}) {
            e->SetParent(this);
            e->SetTabStop(true);
            e->SetDataSource(&fonte);
        }
        E_Codigo.SetDataField("CODIGO_BANCO");
        E_Nome.SetDataField("NOME");
        E_Nome.OnExit = [this](velta::ui::Component*) { ++saidasNome; };
        Grade.SetParent(this);
        Grade.SetDataSource(&fonte);
        this->SetActiveControl(&E_Nome);
    }
    // The older base leaves FirstTabField to the screen; generation 5 takes
    // the active control the form was built with (E_Nome).
    void FormCreate(velta::ui::Component* Sender) override {
        Base::FormCreate(Sender);
        if constexpr (std::is_same_v<Base, TF_DetailGrid2>)
            this->FirstTabField = &E_Codigo;
    }
    void B_GravaClick(velta::ui::Component* Sender) override {
        ++gravacoes;
        Base::B_GravaClick(Sender);
    }
    velta::ui::DBEdit E_Codigo{this, "E_Codigo"};
    velta::ui::DBEdit E_Nome{this, "E_Nome"};
    velta::ui::DBGrid Grade{this, "Grade"};
    int saidasNome = 0;
    int gravacoes = 0;
};

using DetailGridTest = basesupport::BancosTest;
using basesupport::ListaBancos;

}  // namespace detailgrid
