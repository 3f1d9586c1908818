#include "framework/forms/C_EntryGrid5.h"

#include "framework/forms/C_EntryGrid2.h"
#include "framework/search/C_Filter.h"
#include "framework/search/C_FiltroGlobal2.h"
#include "framework/forms/C_Global_Form.h"
#include "framework/search/C_OrdenaTitulo.h"
#include "framework/C_Permissoes.h"
#include "framework/forms/C_TeclaEnter.h"
#include "framework/global/AuditLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KitGrid.h"

using namespace velta::ui;

TF_EntryGrid5::TF_EntryGrid5(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetKeyPreview(true);
    Template_Panel1.SetParent(this);
    Template_Panel1.SetAlign(Align::alTop);
    Template_Panel1.SetHeight(37);
    Template_Panel1.SetBevelOuter(velta::ui::BevelCut::bvNone);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    Panel_ToolBar.SetParent(&Template_Panel1);
    MontaBotaoBarra(ToolBar1, B_Novo, "&Novo", "Cria um novo registro");
    MontaBotaoBarra(ToolBar1, B_Altera, "&Altera", "Altera o registro corrente");
    MontaBotaoBarra(ToolBar1, B_Exclui, "&Exclui", "Exclui o registro corrente");
    MontaBotaoBarra(ToolBar1, B_Localiza, "&Localiza", "Localiza um registro");
    MontaBotaoBarra(ToolBar1, B_Pesquisa_Principal, "&Pesquisa", "Localiza um registro");
    B_Pesquisa_Principal.SetVisible(false);
    MontaBotaoBarra(ToolBar1, B_Filtro, "&Filtro", "Filtra os dados");
    MontaBotaoBarra(ToolBar1, B_Print, "&Imprime", "Imprime relatório de conferência");
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", "Fechar a janela");
    for (ToolButton* separador : {&Template_Separator1, &Template_Separator2, &Template_Separator3})
        separador->SetStyle(ToolButtonStyle::tbsSeparator);
    for (ToolButton* divisor : {&ToolButton5, &ToolButton6})
        divisor->SetStyle(ToolButtonStyle::tbsDivider);
    for (ToolButton* t : {&Template_Separator1, &ToolButton5, &Template_Separator2, &ToolButton6,
                          &Template_Separator3})
        t->SetParent(&ToolBar1);

    MontaMenuLista(*this, PopupMenu1,
                   {{&Novo1, "&Novo", ShortCut(VK_INSERT, 0), &B_Novo},
                    {&Altera1, "&Altera", ShortCut(VK_RETURN, ssAlt), &B_Altera},
                    {&Exclui1, "&Exclui", ShortCut(VK_DELETE, ssCtrl), &B_Exclui},
                    {&N1, "-", 0, nullptr},
                    {&Filtro1, "&Filtro", ShortCut('F', ssCtrl), &B_Filtro},
                    {&Imprime1, "&Imprime", ShortCut('P', ssCtrl), &B_Print},
                    {&N2, "-", 0, nullptr},
                    {&Sair1, "&Sair", ShortCut(VK_F4, ssAlt), &B_Sair}});
    siLang_F_EntryGrid5.AddMessage("IDS_0", {"Listagem ", "Listado", "Report"});

    MainTable.SetUpdateObject(&UPD_MainTable);
    MainTable.SetCachedUpdates(true);
    for (velta::db::Dataset::Event* evento :
         {&MainTable.AfterOpen, &MainTable.AfterPost, &MainTable.AfterDelete})
        *evento = [this](velta::db::Dataset&) { Ativa_Desativa_Botoes(); };
    MontaCriterios(Q_Criterio_Filtro2, Upd_Criterio);

    B_Altera.OnClick = Bind(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui.OnClick = Bind(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza.OnClick = Bind(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Filtro.OnClick = Bind(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print.OnClick = Bind(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair.OnClick = Bind(this, &TF_EntryGrid5::B_SairClick);
    OnCreate = Bind(this, &TF_EntryGrid5::FormCreate);
    OnShow = Bind(this, &TF_EntryGrid5::FormShow);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
    OnDestroy = Bind(this, &TF_EntryGrid5::FormDestroy);
    OnKeyPress = Bind(this, &TF_EntryGrid5::FormKeyPress);
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

void TF_EntryGrid5::FormCreate(Component* Sender) {
    (void)Sender;
    AtivaAuditoria();
}

void TF_EntryGrid5::FormShow(Component* Sender) {
    (void)Sender;
    Q_Criterio_Filtro2.Open();
    App().ProcessMessages();
    LePermissoes().Copia(NO_Insert, NO_Update, NO_Delete);
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy(Component* Sender) {
    (void)Sender;
    MainTable.Close();
}

void TF_EntryGrid5::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterBase(*this, Key, TEnterNoMemo::ProximoControle);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo.SetEnabled(!NO_Insert);
    const bool temRegistro = MainTable.Active() && !MainTable.IsEmpty();
    if (B_Altera.Visible())
        B_Altera.SetEnabled(temRegistro);
    if (B_Print.Visible())
        B_Print.SetEnabled(temRegistro);
    if (B_Exclui.Visible())
        B_Exclui.SetEnabled(temRegistro && !NO_Delete);
    Novo1.SetEnabled(B_Novo.Enabled());
    Altera1.SetEnabled(B_Altera.Enabled());
    Exclui1.SetEnabled(B_Exclui.Enabled());
    Imprime1.SetEnabled(B_Print.Enabled());
}

void TF_EntryGrid5::B_AlteraClick(Component* Sender) {
    (void)Sender;
}

void TF_EntryGrid5::B_ExcluiClick(Component* Sender) {
    (void)Sender;
}

void TF_EntryGrid5::B_LocalizaClick(Component* Sender) {
    (void)Sender;
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_EntryGrid5::B_FiltroClick(Component* Sender) {
    (void)Sender;
    F_FiltroGlobal2 = Create<TF_FiltroGlobal2>(this);
    try {
        CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
        F_FiltroGlobal2->Filtro(MainTable);
        if (F_FiltroGlobal2->OK)
            CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    } catch (...) {
        Free(F_FiltroGlobal2);
        F_FiltroGlobal2 = nullptr;
        throw;
    }
    Free(F_FiltroGlobal2);
    F_FiltroGlobal2 = nullptr;
}

void TF_EntryGrid5::B_PrintClick(Component* Sender) {
    (void)Sender;
    ImprimeListagem(Grid, cxGridTV, cxGridBandTV, siLang_F_EntryGrid5.GetText("IDS_0") + Caption(),
                    true);
}

void TF_EntryGrid5::CliqueTitulo(DBGridColumn& Column) {
    OrdenaColunaClicada(Column, TMarcadorWhere::SemLinhaWhere);
}

void TF_EntryGrid5::CliqueTituloCxGrid(GridTableView& pGrid, GridColumn& Column) {
    (void)Column;
    auto* query = dynamic_cast<velta::db::Query*>(pGrid.DataSet());
    GridColumn* coluna = pGrid.FocusedColumn();
    if (query == nullptr || coluna == nullptr)
        return;
    ScopedCursor ampulheta(crHourGlass);
    const bool ascendente = coluna->SortOrder() == SortOrder::soAscending;
    OrdenaQueryPorCampo(*query, coluna->FieldName(), TMarcadorWhere::SemLinhaWhere,
                        ascendente ? " DESC" : " ASC");
}

VELTA_REGISTER_FORM(TF_EntryGrid5)
