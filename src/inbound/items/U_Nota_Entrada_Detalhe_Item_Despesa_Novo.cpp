/*
 * Lists travel expenses that can be assigned to an invoice item, lets the user mark some and saves
 * the marked ones. Carrega copies the query result into the in-memory dataset Q_ViagemDespesa,
 * which feeds the grid and holds the marks. Posting a row triggers a recount of the selected
 * total, whether the change came from the grid, from loading or from Marca. btnGravarClick reads
 * the marks back from that dataset and hands them over with the item.
 */
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include <vector>

#include "inbound/items/DespesaViagemItem.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(
    Component* AOwner, const ItemDistribuicao& item, double codigo_empresa,
    double codigo_fornecedor)
    : TF_Single_Form(AOwner, "F_Nota_Entrada_Detalhe_Item_Despesa_Novo"),
      item_(item),
      empresa_(codigo_empresa),
      fornecedor_(codigo_fornecedor) {
    SetCaption("Distribuição Financiera de Despesa");
    btnGravar.SetCaption("&Grava");
    btnLocalizar.SetCaption("&Localizar");
    // Places a label and its control on the form together, for the search boxes and the total.
    const auto par = [this](Label& l, const char* legenda, Control& c) {
        l.SetParent(this);
        l.SetCaption(legenda);
        c.SetParent(this);
    };
    par(LabelCampo, "&Campo", ComboCampo);
    par(LabelOperador, "&Operador", ComboBox2);
    par(LabelConteudo, "Co&nteúdo", edPesquisa);
    par(LabelTotal, "Total Selecionado:", lblTotal);
    for (SpeedButton* b :
         {&btnMarcarTodosImportar, &btnDesmarcarTodosImportar, &btnInverterTodosImportar})
        b->SetParent(this);
    btnMarcarTodosImportar.SetHint("Selecionar Todos");
    btnDesmarcarTodosImportar.SetHint("Desmarcar Todos");
    btnInverterTodosImportar.SetHint("Inverter Seleção");
    // The texts are passed unchanged to the query as the operator, so they must remain words it
    // knows.
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2.Items().Add(o);
    using db::FieldType;
    // Names here must match those used in Carrega and in the column list. SELECIONADO holds 1 for
    // marked and 0 for unmarked.
    Q_ViagemDespesa.AddFieldDef("SELECIONADO", FieldType::Integer);
    Q_ViagemDespesa.AddFieldDef("ID_CTE_VIAGEM", FieldType::Float);
    Q_ViagemDespesa.AddFieldDef("ID_BEM", FieldType::Float);
    Q_ViagemDespesa.AddFieldDef("DESCRICAO_BEM", FieldType::String, 200);
    Q_ViagemDespesa.AddFieldDef("CONTA_CONTABIL", FieldType::String, 40);
    Q_ViagemDespesa.AddFieldDef("DESCRICAO_CONTA", FieldType::String, 100);
    Q_ViagemDespesa.AddFieldDef("CODIGO_OBJETO_CUSTO", FieldType::Float);
    Q_ViagemDespesa.AddFieldDef("DESCRICAO_OBJ_CUSTO", FieldType::String, 100);
    Q_ViagemDespesa.AddFieldDef("DESPESA_VALOR", FieldType::Float);
    // The expense key has no grid column, but btnGravarClick needs it to identify the marked rows.
    Q_ViagemDespesa.AddFieldDef("ID_CTE_VIAGEM_DESPESA", FieldType::Float);
    // Keeps the total current after each posted row without the code that changed it having to
    // ask.
    Q_ViagemDespesa.AfterPost = [this](db::Dataset&) { ds_ViagemDespesaUpdateData(); };
    grdClientes.SetParent(this);
    grdClientes.SetDataSource(&ds_ViagemDespesa);
    const char* const campos[] = {"SELECIONADO",         "ID_CTE_VIAGEM",       "ID_BEM",
                                  "DESCRICAO_BEM",       "CONTA_CONTABIL",      "DESCRICAO_CONTA",
                                  "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJ_CUSTO", "DESPESA_VALOR"};
    // Fields and titles are paired by position, so CamposDespesa must keep this order and have no
    // more than the nine entries listed above.
    for (std::size_t i = 0; i < CamposDespesa().size(); ++i)
        grdClientes.AddColumn(campos[i], CamposDespesa()[i]);
    btnLocalizar.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick);
    btnGravar.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick);
    // Leaving the box with text in it searches at once; leaving it empty does not, though the
    // button still searches then.
    edPesquisa.OnExit = [this](Component*) {
        if (!edPesquisa.Text().empty())
            btnLocalizarClick(&btnLocalizar);
    };
    btnMarcarTodosImportar.OnClick = [this](Component*) { Marca(1); };
    btnDesmarcarTodosImportar.OnClick = [this](Component*) { Marca(0); };
    btnInverterTodosImportar.OnClick = [this](Component*) { Marca(-1); };
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow);
}

// Rebuilds the list from the current search boxes. The marks are not carried over: all loaded rows
// start unmarked.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Carrega() {
    const std::string campo =
        ComboCampo.ItemIndex() >= 0 ? ComboCampo.Items()[ComboCampo.ItemIndex()] : "";
    // With no operator selected the search falls back to "Contendo", the same entry FormShow
    // selects.
    const std::string operador =
        ComboBox2.ItemIndex() >= 0 ? ComboBox2.Items()[ComboBox2.ItemIndex()] : "Contendo";
    // The query runs before the table is emptied, so if it throws, the rows on screen survive.
    const std::vector<DespesaViagem> despesas =
        DespesasViagemLivres(fornecedor_, empresa_, {campo, operador, edPesquisa.Text()});
    // The dataset is created on the first load and merely emptied on later ones.
    if (!Q_ViagemDespesa.Active())
        Q_ViagemDespesa.CreateDataSet();
    Q_ViagemDespesa.EmptyTable();
    // Missing asset or cost-object codes stay null in the grid instead of appearing as 0.
    const auto opcional = [](const std::optional<double>& v) {
        return v ? rtl::Variant(*v) : rtl::Variant::Null();
    };
    for (const DespesaViagem& d : despesas) {
        Q_ViagemDespesa.Append();
        Q_ViagemDespesa.FieldByName("SELECIONADO").SetAsInteger(0);
        Q_ViagemDespesa.FieldByName("ID_CTE_VIAGEM").SetAsFloat(d.viagem);
        Q_ViagemDespesa.FieldByName("ID_BEM").SetValue(opcional(d.idBem));
        Q_ViagemDespesa.FieldByName("DESCRICAO_BEM").SetAsString(d.descricaoBem);
        Q_ViagemDespesa.FieldByName("CONTA_CONTABIL").SetAsString(d.conta);
        Q_ViagemDespesa.FieldByName("DESCRICAO_CONTA").SetAsString(d.descricaoConta);
        Q_ViagemDespesa.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(opcional(d.codigoObjetoCusto));
        Q_ViagemDespesa.FieldByName("DESCRICAO_OBJ_CUSTO").SetAsString(d.descricaoObjetoCusto);
        Q_ViagemDespesa.FieldByName("DESPESA_VALOR").SetAsFloat(d.valor.ToDouble());
        Q_ViagemDespesa.FieldByName("ID_CTE_VIAGEM_DESPESA").SetAsFloat(d.id);
        Q_ViagemDespesa.Post();
    }
    Q_ViagemDespesa.First();
    // Needed when the search finds nothing: no row is posted then, so the total would keep its
    // previous value.
    ds_ViagemDespesaUpdateData();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Clearing first keeps the names from doubling when the form is shown again.
    ComboCampo.Items().Clear();
    for (const std::string& c : CamposDespesa())
        ComboCampo.Items().Add(c);
    // Index 2 is the third title, paired with ID_BEM in the grid. Both selections are made before
    // Carrega, which reads them.
    ComboCampo.SetItemIndex(2);
    ComboBox2.SetItemIndex(0);
    Carrega();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(Component*) {
    // A value that does not suit its column is refused (after its box) and
    // the list keeps its current rows.
    Carrega();
}

// Adds up the marked rows by walking the whole dataset. With no marked row it still sets the
// caption, from an empty list.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::ds_ViagemDespesaUpdateData() {
    std::vector<rtl::Currency> valores;
    if (Q_ViagemDespesa.Active()) {
        // The walk moves the cursor, and this runs after posts made in the middle of Marca's loop.
        // Without returning to the bookmark that loop would find itself at the end and stop after
        // its first change.
        const db::Bookmark marca = Q_ViagemDespesa.GetBookmark();
        for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next())
            if (Q_ViagemDespesa.FieldByName("SELECIONADO").AsInteger() == 1)
                valores.push_back(
                    rtl::CurrencyOf(Q_ViagemDespesa.FieldByName("DESPESA_VALOR").Value()));
        Q_ViagemDespesa.GotoBookmark(marca);
    }
    lblTotal.SetCaption(TotalSelecionadoDespesas(valores));
}

// Takes 1 to mark all rows, 0 to unmark them and a negative value to invert them.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Marca(int valor) {
    if (!Q_ViagemDespesa.Active())
        return;
    for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next()) {
        const int atual = Q_ViagemDespesa.FieldByName("SELECIONADO").AsInteger();
        // Inverting uses 1 - atual: a marked row goes from 1 to 0, an unmarked one from 0 to 1.
        const int novo = valor < 0 ? 1 - atual : valor;
        // Each post recounts the total over all rows, so rows already in the wanted state are
        // skipped.
        if (novo == atual)
            continue;
        Q_ViagemDespesa.Edit();
        Q_ViagemDespesa.FieldByName("SELECIONADO").SetAsInteger(novo);
        Q_ViagemDespesa.Post();
    }
    Q_ViagemDespesa.First();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(Component*) {
    std::vector<DespesaEscolhida> escolhidas;
    if (Q_ViagemDespesa.Active()) {
        // A mark still being edited in the grid is not yet posted; posting it first makes it count
        // in the save.
        if (Q_ViagemDespesa.State() == db::DatasetState::Edit)
            Q_ViagemDespesa.Post();
        // Collects the key and amount of marked rows. If none is marked, the empty list is still
        // passed on to GravaDespesasItem.
        for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next())
            if (Q_ViagemDespesa.FieldByName("SELECIONADO").AsInteger() == 1)
                escolhidas.push_back(
                    {Q_ViagemDespesa.FieldByName("ID_CTE_VIAGEM_DESPESA").AsFloat(),
                     rtl::CurrencyOf(Q_ViagemDespesa.FieldByName("DESPESA_VALOR").Value())});
    }
    try {
        GravaDespesasItem(item_, escolhidas);
    } catch (...) {
        // The form closes on failure as well, and the same exception then continues to the caller.
        Close();
        throw;
    }
    Close();
}
