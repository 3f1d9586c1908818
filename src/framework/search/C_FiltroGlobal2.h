#pragma once

// TF_FiltroGlobal2: the filter of the generation 5 list base: a grid of
// criteria rows (connector, field, operator, one or two values) that the
// dialog turns into WHERE lines of the list's own SQL, tests, and then
// re-opens the list with. Every value travels as a bound parameter; the SQL
// text holds only field names, operators and parameter markers.

#include <string>
#include <vector>

#include "framework/search/C_ControlesCriterio.h"
#include "framework/search/C_Filter.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

// The in-memory store of criteria rows (the dialog's and the list's own):
// five blank text columns from DUAL under 1 = 0, cached, with an update
// object made of comments only, so that rows are added and edited in the
// cache alone.
void MontaCriterios(velta::db::Query& criterios, velta::db::UpdateSQL& atualizacao);
// Copies every row of `origem` into `destino`, reopened empty first, field
// by field by position.
void CopiaCriterios(velta::db::Query& origem, velta::db::Query& destino);

class TF_FiltroGlobal2 : public TFilter {
    VELTA_UI_CLASS("TF_FiltroGlobal2")
public:
    explicit TF_FiltroGlobal2(velta::ui::Component* AOwner, std::string name = "F_FiltroGlobal2");
    ~TF_FiltroGlobal2() override;

    velta::db::Query Q_Criterio{"Q_Criterio"};
    velta::db::UpdateSQL Upd_Criterio{"Upd_Criterio"};
    velta::db::DataSource DS_Criterio{&Q_Criterio, "DS_Criterio"};
    velta::db::Query QryTeste{"QryTeste"};

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label Label4{this, "Label4"};
    TDBCtrlGrid DBCtrlGrid1{this, "DBCtrlGrid1"};
    velta::ui::DBComboBox DBComboBox3{this, "DBComboBox3"};
    velta::ui::DBComboBox DBComboBox1{this, "DBComboBox1"};
    velta::ui::DBComboBox DBComboBox2{this, "DBComboBox2"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    TDBNavigator DBNavigator1{this, "DBNavigator1"};

    // A filter was applied.
    bool OK = false;
    // The list query's first field.
    std::string CampoDefault;
    // The list query's parameter values, by position.
    std::vector<velta::rtl::Variant> ParametersValues;

    // Shows the dialog on the list query; on OK the query's SQL is rewritten
    // and the query opened again (OK tells whether it was).
    void Filtro(velta::db::Query& MTable);

    // Builds, tests and applies the criteria.
    void B_OKClick(velta::ui::Component* Sender) override;
    // A new row: connector "E", operator "IGUAL", the default field.
    void Q_CriterioNewRecord(velta::db::Dataset& DataSet);
    // The operator changed: "NULO" clears both values, anything but "ENTRE"
    // the second one.
    void OPERADORChange(velta::db::Field& Sender);

private:
    struct TParametro {
        std::string nome;
        velta::rtl::Variant valor;
    };
    // The WHERE lines of the criteria rows and their parameters; false (the
    // message shown) when a date does not read.
    bool MontaLinhas(std::vector<std::string>& linhas, std::vector<TParametro>& parametros);
    // The values may be typed as the operator allows.
    void AjustaValores();
    std::string NomeParametro(int linha, int valor) const;

    velta::db::Query* MTable_ = nullptr;
    std::vector<std::string> sql_;
};

extern TF_FiltroGlobal2* F_FiltroGlobal2;
