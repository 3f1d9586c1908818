/*
 * Builds the tool bar of a consult screen and gives it a search click and a column ordering that
 * descendants reuse. Only the search button is wired here; the other added buttons get no handler.
 */
#include "framework/forms/C_Consult_Form5.h"

#include "framework/search/C_Filter.h"
#include "framework/search/C_OrdenaTitulo.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Consult_Form5::TF_Consult_Form5(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    B_Sair.SetHint("Fechar a janela");
    ToolButton1.SetParent(&ToolBar1);
    ToolButton1.SetStyle(ToolButtonStyle::tbsDivider);
    MontaBotaoBarra(ToolBar1, B_Localiza, "&Localizar", "Localiza um registro");
    MontaBotaoBarra(ToolBar1, b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado");
    MontaBotaoBarra(ToolBar1, b_imprime, "&Imprime", "Imprimir os dados da consulta");
    MontaBotaoBarra(ToolBar1, b_grafico, "&Gráfico", "Exibir o gráfico da consulta");
    b_grafico.SetVisible(false);
    // The handler is virtual, so a descendant's override runs from this button without binding it
    // again. An override must call the base first to release the focused control.
    B_Localiza.OnClick = Bind(this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick(Component* Sender) {
    (void)Sender;
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(DBGridColumn& Column) {
    OrdenaColunaClicada(Column, TMarcadorWhere::SemMarcadorOrdem);
}

VELTA_REGISTER_FORM(TF_Consult_Form5)
