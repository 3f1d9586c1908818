/*
 * Builds a consult template whose tool bar gets four buttons; the legend and graph ones start
 * hidden, so a form that wants them must show them, and no click handlers are attached here.
 */
#include "framework/forms/C_Consult_Form.h"

#include "framework/search/C_Filter.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Consult_Form::TF_Consult_Form(Component* AOwner, std::string name)
    : TF_Single_Form(AOwner, std::move(name)) {
    MontaBotaoBarra(ToolBar1, b_legenda, "&Legenda");
    b_legenda.SetVisible(false);
    MontaBotaoBarra(ToolBar1, b_grafico, "&Gráfico", "Exibe gráfico");
    b_grafico.SetVisible(false);
    MontaBotaoBarra(ToolBar1, b_detalhe, "&Detalhes", "Exibe detalhes");
    MontaBotaoBarra(ToolBar1, b_imprime, "&Imprime", "Imprime os dados");
}

VELTA_REGISTER_FORM(TF_Consult_Form)
