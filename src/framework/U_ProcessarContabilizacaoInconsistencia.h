#pragma once

// TF_ProcessarContabilizacaoInconsistencia: the list of accounting
// inconsistencies that an error of the online accounting leaves in
// VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO, with its printed report.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/ui/KitGrid.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_ProcessarContabilizacaoInconsistencia")
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(velta::ui::Component* AOwner);

    velta::ui::SpeedButton B_Imprime{this, "B_Imprime"};
    velta::db::Query Q_Inconsistencia{"Q_Inconsistencia"};
    velta::db::DataSource DS_Inconsistencia{&Q_Inconsistencia, "DS_Inconsistencia"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};

    // The A4 report of the same rows, printed straight to the printer.
    velta::report::DBPipeline ppInconsistencia{"ppInconsistencia", DS_Inconsistencia};
    velta::report::Report Relatorio{"Relatorio"};

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void B_ImprimeClick(velta::ui::Component* Sender);
    // Copies the company and the period into the report's header.
    void RelatorioBeforePrint(velta::report::Report& Sender);

private:
    void MontaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

// The accounting path of the error form: records the inconsistencies, shows
// them when there are any, and clears them again (also when showing fails).
void MostraInconsistenciasContabeis();
