#include "framework/forms/C_EntryGrid2.h"

#include "framework/search/C_Filter.h"
#include "framework/search/C_FiltroGlobal.h"
#include "framework/forms/C_Global_Form.h"
#include "framework/C_Permissoes.h"
#include "framework/search/C_PesquisaGlobalCondicao.h"
#include "framework/reports/U_Listagem.h"
#include "framework/reports/U_Listagem5.h"
#include "framework/reports/U_Preview.h"
#include "framework/global/AuditLog.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KitGrid.h"

using namespace velta::ui;

namespace {

// The text without its final line breaks, upper-cased, for comparing.
std::string ParaComparar(const std::string& sql) {
    std::string texto = sql;
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r'))
        texto.pop_back();
    return velta::rtl::AnsiUpperCase(texto);
}

// The query's text cut before its order marker (or wrapped as a sub-select
// when it has none), ordered by `ordem`.
void OrdenaTexto(velta::db::Query& query, const std::string& ordem) {
    std::string texto = query.SQL().Text();
    const std::size_t marcador = texto.find(MarcadorOrderBy);
    if (marcador != std::string::npos)
        texto.erase(marcador);
    else
        texto = "SELECT * FROM (" + texto + ") X\r\n";
    texto += std::string(MarcadorOrderBy) + "\r\n" + ordem;
    query.Close();
    query.SQL().SetText(texto);
    query.Open();
}

// After a title click on the filter query of a TF_EntryGrid2, its next
// filter keeps the order.
void LembraOrdem(DBGrid& Grid, velta::db::Query& query, const std::string& campo) {
    auto* tela = dynamic_cast<TF_EntryGrid2*>(Grid.ParentForm());
    if (tela != nullptr && tela->MainTableFiltro == &query)
        tela->ULTIMO_ORDER_BY_Filtro = ColunaEntreAspas(campo);
}

}  // namespace

void OrdenaGridPorColuna(DBGrid& Grid, DBGridColumn& Column) {
    auto* query = dynamic_cast<velta::db::Query*>(Grid.DataSet());
    if (query == nullptr)
        return;
    ScopedCursor ampulheta(crHourGlass);
    OrdenaTexto(*query, "ORDER BY " + ColunaEntreAspas(Column.FieldName));
    LembraOrdem(Grid, *query, Column.FieldName);
}

void MontaMenuLista(Form& form, PopupMenu& menu, std::initializer_list<TItemMenuLista> itens) {
    for (const TItemMenuLista& i : itens) {
        i.item->SetCaption(i.legenda);
        i.item->SetShortCut(i.atalho);
        if (SpeedButton* botao = i.botao)
            i.item->OnClick = [botao](Component*) { botao->Click(); };
        menu.Add(i.item);
    }
    form.SetPopupMenu(&menu);
}

void ImprimeListagem(DBGrid* grid, GridTableView* tabela, GridBandedTableView* bandas,
                     const std::string& titulo, bool geracao5) {
    Owned<TF_Relatorio_Default> relatorio;
    if (grid != nullptr && !geracao5) {
        auto listagem = Make<TF_Listagem>();
        listagem->CriaRelatorio(*grid);
        relatorio.reset(listagem.release());
    } else if (grid != nullptr || tabela != nullptr || bandas != nullptr) {
        auto listagem = Make<TF_Listagem5>();
        if (grid != nullptr)
            listagem->CriaRelatorio(*grid);
        else if (tabela != nullptr)
            listagem->CriaRelatorio(*tabela);
        else
            listagem->CriaRelatorio(*bandas);
        relatorio.reset(listagem.release());
    }
    if (!relatorio || !relatorio->TemDados())
        return;
    relatorio->QRLabel1->Caption = titulo;
    VisualizaRelatorio(relatorio->QuickRep1);
}

TF_EntryGrid2::TF_EntryGrid2(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetKeyPreview(true);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaBotaoBarra(ToolBar1, B_Novo, "&Novo", "Cria um novo registro");
    MontaBotaoBarra(ToolBar1, B_Altera, "&Altera", "Altera o registro corrente");
    MontaBotaoBarra(ToolBar1, B_Exclui, "&Exclui", "Exclui o registro corrente");
    ToolButton5.SetParent(&ToolBar1);
    ToolButton5.SetStyle(ToolButtonStyle::tbsDivider);
    MontaBotaoBarra(ToolBar1, B_Filtro, "&Filtro", "Filtra os dados");
    MontaBotaoBarra(ToolBar1, B_Print, "&Imprime", "Imprime relatório de conferência");
    B_Print.SetEnabled(false);
    ToolButton6.SetParent(&ToolBar1);
    ToolButton6.SetStyle(ToolButtonStyle::tbsDivider);
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", "Fechar a tela");

    MontaMenuLista(*this, PopupMenu1,
                   {{&Novo1, "&Novo", ShortCut(VK_INSERT, 0), &B_Novo},
                    {&Altera1, "&Altera", ShortCut(VK_RETURN, ssAlt), &B_Altera},
                    {&Exclui1, "&Exclui", ShortCut(VK_DELETE, ssCtrl), &B_Exclui},
                    {&N1, "-", 0, nullptr},
                    {&Filtro1, "&Filtro", ShortCut('F', ssCtrl), &B_Filtro},
                    {&Imprime1, "&Imprime", ShortCut('P', ssCtrl), &B_Print},
                    {&N2, "-", 0, nullptr},
                    {&Sair1, "&Sair", ShortCut(VK_F4, ssAlt), &B_Sair},
                    {&N3, "-", 0, nullptr},
                    {&Permisses1, "Permissões", 0, nullptr}});

    B_Altera.OnClick = Bind(this, &TF_EntryGrid2::B_AlteraClick);
    B_Exclui.OnClick = Bind(this, &TF_EntryGrid2::B_ExcluiClick);
    B_Filtro.OnClick = Bind(this, &TF_EntryGrid2::B_FiltroClick);
    B_Print.OnClick = Bind(this, &TF_EntryGrid2::B_PrintClick);
    B_Sair.OnClick = Bind(this, &TF_EntryGrid2::B_SairClick);
    OnCreate = Bind(this, &TF_EntryGrid2::FormCreate);
    OnShow = Bind(this, &TF_EntryGrid2::FormShow);
    OnDestroy = Bind(this, &TF_EntryGrid2::FormDestroy);
    OnKeyPress = Bind(this, &TF_EntryGrid2::FormKeyPress);
}

void TF_EntryGrid2::FormCreate(Component* Sender) {
    (void)Sender;
    AtivaAuditoria();
}

void TF_EntryGrid2::FormShow(Component* Sender) {
    (void)Sender;
    if (MainTableFiltro == nullptr)
        MainTableFiltro = MainTable;
    if (MainTableFiltro != nullptr)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    App().ProcessMessages();
    LePermissoes().Copia(NO_Insert, NO_Update, NO_Delete);
    B_Novo.SetEnabled(!NO_Insert);
    B_Altera.SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui.SetEnabled(!NO_Delete);
    Novo1.SetEnabled(B_Novo.Enabled());
    Altera1.SetEnabled(B_Altera.Enabled());
    Exclui1.SetEnabled(B_Exclui.Enabled());
    if (MainTable != nullptr)
        MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(Component* Sender) {
    (void)Sender;
    if (MainTable != nullptr)
        MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    if (Key != 13)
        return;
    Key = 0;
    Perform(WM_NEXTDLGCTL, 0, 0);
}

void TF_EntryGrid2::B_AlteraClick(Component* Sender) {
    (void)Sender;
}

void TF_EntryGrid2::B_ExcluiClick(Component* Sender) {
    (void)Sender;
}

void TF_EntryGrid2::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_EntryGrid2::B_FiltroClick(Component* Sender) {
    (void)Sender;
    Filtra(false, ULTIMA_CONDICAO_EXTRA);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    Filtra(true, Condicao);
}

void TF_EntryGrid2::Filtra(bool oculto, const std::string& extra) {
    if (MainTableFiltro == nullptr)
        return;
    const std::string anterior = MainTableFiltro->SQL().Text();
    auto dialogo = Make<TF_FiltroGlobal>();
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->MemoWhere.SetText(ULTIMO_CRITERIO_Filtro);
    dialogo->CONDICAO_EXTRA = extra;
    velta::rtl::TStringList ordem;
    ordem.SetCommaText(ULTIMO_ORDER_BY_Filtro);
    dialogo->ListFieldOrderSelect.Items().Assign(
        std::vector<std::string>(ordem.begin(), ordem.end()));

    const std::string novo = dialogo->Filtro(*MainTableFiltro, oculto);
    const std::vector<TParametroFiltro> parametros = dialogo->ParametersValues;
    const std::string criterio = dialogo->MemoWhere.Text();
    ordem.Clear();
    for (const std::string& entrada : dialogo->ListFieldOrderSelect.Items().Strings())
        ordem.Add(entrada);
    dialogo.reset();

    if (ParaComparar(novo) == ParaComparar(anterior))
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem.CommaText();
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = extra;
    ScopedCursor ampulheta(crHourGlass);
    MainTableFiltro->Close();
    MainTableFiltro->SQL().SetText(novo);
    for (const TParametroFiltro& p : parametros) {
        if (velta::db::Param* destino = MainTableFiltro->Params().FindParam(p.nome)) {
            destino->dataType = p.tipo;
            destino->SetValue(p.valor);
        }
    }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_PrintClick(Component* Sender) {
    (void)Sender;
    ImprimeListagem(Grid, cxGridTV, cxGridBandTV, "Listagem " + Caption(), false);
}

void TF_EntryGrid2::OnCliqueTitulo(DBGridColumn& Column) {
    auto* query = dynamic_cast<velta::db::Query*>(Column.Grid().DataSet());
    if (query == nullptr)
        return;
    ScopedCursor ampulheta(crHourGlass);
    const std::string campo = ColunaEntreAspas(Column.FieldName);
    const bool ascendente =
        query->SQL().Text().find("ORDER BY " + campo + " ASC /* ORDER ASC */") != std::string::npos;
    OrdenaTexto(*query, "ORDER BY " + campo +
                            (ascendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */"));
    LembraOrdem(Column.Grid(), *query, Column.FieldName);
}

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (MainTable == nullptr || MainTable->UpdateObject() == nullptr)
        return;
    velta::db::SqlStrings& modifica = MainTable->UpdateObject()->ModifySQL();
    const velta::rtl::TStringList guardado = modifica.Lines();
    velta::db::Query atual("Q_AtualizaValueFields");
    try {
        atual.SQL().Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
        atual.SQL().Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
        velta::db::Params& parametros = atual.Params();
        for (int i = 0; i < parametros.Count(); ++i) {
            velta::db::Param& p = parametros[i];
            if (velta::rtl::SameText(p.name, "pChaveUnica")) {
                const velta::db::Field& chave = MainTable->FieldByName(pChaveUnica);
                p.dataType = chave.DataType();
                p.SetValue(chave.Value());
            } else if (i < MainTable->Params().Count()) {
                const velta::db::Param& origem = MainTable->Params()[i];
                p.dataType = origem.dataType;
                p.SetValue(origem.value);
            }
        }
        atual.Open();
        if (!atual.IsEmpty()) {
            modifica.SetText("UPDATE DUAL SET DUMMY = DUMMY");
            MainTable->Edit();
            for (int i = 0; i < MainTable->FieldCount() && i < atual.FieldCount(); ++i)
                MainTable->Fields(i).SetValue(atual.Fields(i).Value());
            MainTable->ApplyUpdates();
            MainTable->CommitUpdates();
        }
    } catch (...) {
        modifica.Assign(guardado);
        throw;
    }
    modifica.Assign(guardado);
}

VELTA_REGISTER_FORM(TF_EntryGrid2)
