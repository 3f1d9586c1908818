// Ticks of the console's lists, the status filters, the colours of the load
// list, the display formats of the weighing queries, the plate mask and the
// temporary folder.

#include "billing/console/U_Faturamento.h"

#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The tick column's value of a record of a view.
bool Marcado(GridTableView& view, int registro, GridColumn& coluna) {
    // Two tests are needed because the tick columns display differently. The load list shows
    // "True" or "False", while the notes grid shows "1" or "0" (see MontaColunasConsulta), so for
    // the notes it is the second test, on the record's value, that finds a tick.
    return view.DisplayText(registro, coluna) == "True" ||
           view.Value(registro, coluna).AsString() == "1";
}

// The record keys shown by a view (every group expanded), in display order.
std::vector<rtl::Variant> ChavesDaView(GridTableView& view, GridColumn& chave) {
    // The keys are copied out as values, so the caller may move the dataset's cursor and post
    // while it goes through them. Rows of another kind than Data are left out, as they stand for
    // no single record.
    std::vector<rtl::Variant> chaves;
    for (const GridRow& linha : view.AllRowsExpanded())
        if (linha.kind == GridRow::Kind::Data)
            chaves.push_back(view.Value(linha.recordIndex, chave));
    return chaves;
}

// Sets the tick of the current record when it differs (edit and post).
void MarcaAtual(db::Dataset& lista, const char* campo, int valor) {
    // A null tick counts as different from both 0 and 1, so clearing a row whose tick is null
    // still writes a 0. A row that already holds the value is left alone, with no edit and no
    // post.
    db::Field& tick = lista.FieldByName(campo);
    if (!tick.IsNull() && tick.AsInteger() == valor)
        return;
    // The dataset must be in edit state before the field is set. Post closes the edit here, so the
    // caller can move to another record with nothing pending.
    lista.Edit();
    tick.SetAsInteger(valor);
    lista.Post();
}

// Ticks, clears or inverts (valor -1) every load a view shows, locating each
// by its key; the current record and the controls come back afterwards.
void MarcaPorChave(GridTableView& view, GridColumn& chave, db::Dataset& lista, const char* campo,
                   const char* campoChave, int valor) {
    // The list of keys is complete before the first post. The loop below therefore works from a
    // fixed list, whatever the cursor movements and posts do to the rows of the view.
    const std::vector<rtl::Variant> chaves = ChavesDaView(view, chave);
    const db::Bookmark atual = lista.GetBookmark();
    lista.DisableControls();
    // Puts the list back in its destructor, so an exception from Locate or Post also leaves the
    // record restored and the controls enabled. It holds references only, and being declared after
    // the bookmark it is destroyed before it.
    struct Volta {
        db::Dataset& lista;
        const db::Bookmark& atual;
        ~Volta() {
            // The bookmark is tested first because there may have been no current record, or its
            // row may be gone. The controls are enabled in either case, and only after the move,
            // so that they come back on the final record.
            if (!atual.Empty() && lista.BookmarkValid(atual))
                lista.GotoBookmark(atual);
            lista.EnableControls();
        }
    } volta{lista, atual};
    for (const rtl::Variant& k : chaves) {
        // A key that the dataset no longer finds is skipped and the remaining ones are still
        // handled.
        if (!lista.Locate(campoChave, k))
            continue;
        // The new value is worked out for each load. With valor 1 or 0 it is the same for all of
        // them; with -1 a tick of 1 becomes 0 and another value becomes 1. Inverting relies on a
        // key standing once in the view, since a second visit would turn the tick back.
        int novo = valor;
        if (valor < 0)
            novo = lista.FieldByName(campo).AsInteger() == 1 ? 0 : 1;
        MarcaAtual(lista, campo, novo);
    }
}

}  // namespace

// Chooses the input mask of a plate by its state. The database tests the code against the 27
// Brazilian ones: "SP" finds a row and gives the mask with a space after the first three
// positions, while "XX" finds none and gives the mask without it.
std::string mascaraPlaca(const std::string& uf) {
    db::Params params;
    params.CreateParam("UF").SetAsString(uf);
    // Only the presence of a row matters; the selected 1 is not read.
    const auto brasileira = framework::FirstRow(
        "SELECT 1 FROM DUAL WHERE :UF IN ('AC', 'AL', 'AP', 'AM', 'BA', 'CE', 'DF', 'ES', 'GO', "
        "'MA', 'MT', 'MS', 'MG', 'PA', 'PB', 'PR', 'PE', 'PI', 'RJ', 'RN', 'RS', 'RO', 'RR', 'SC', "
        "'SP', 'SE', 'TO')",
        params);
    return brasileira ? "lll 9a99" : "lll9a99";
}

// ---- the load list ---------------------------------------------------------

void TF_Faturamento::marcarRomaneios(int valor) {
    // The object lives until the method returns, so it also covers the early return below. The
    // parameter is meant to be 1 or 0, since a negative one would make MarcaPorChave invert.
    OcupacaoConsole ocupado(*this);
    // Rows added by others since the last search are ticked too.
    ReabreMantendoPosicao(Q_Romaneio);
    // This move comes before MarcaPorChave takes its bookmark, so the bookmark no longer refers to
    // the record the person was on. The inversion below makes no such move and returns to the
    // person's record.
    Q_Romaneio.First();
    cxGrid1DBTableView1.ExpandAll();
    GridColumn* chave = cxGrid1DBTableView1.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    // Without the key column there is nothing to locate the loads by, and without rows there is
    // nothing to tick. Both cases leave grava_romaneio as it was.
    if (chave == nullptr || Q_Romaneio.IsEmpty())
        return;
    // Must be cleared before the first post, because the ticks are posted through the load list
    // itself and must not count as changes of the loads.
    grava_romaneio = false;
    MarcaPorChave(cxGrid1DBTableView1, *chave, Q_Romaneio, "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO",
                  valor);
}

// Works on the list as it was last read, with no reopening, so what is inverted is the set of
// ticks on the screen. The -1 passed to MarcaPorChave makes it read each load's tick and write the
// opposite.
void TF_Faturamento::inverterSelecaoRomaneios() {
    OcupacaoConsole ocupado(*this);
    GridColumn* chave = cxGrid1DBTableView1.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    // Active is tested before IsEmpty, so a closed list ends the method before its rows are asked
    // for.
    if (chave == nullptr || !Q_Romaneio.Active() || Q_Romaneio.IsEmpty())
        return;
    grava_romaneio = false;
    MarcaPorChave(cxGrid1DBTableView1, *chave, Q_Romaneio, "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO",
                  -1);
}

void TF_Faturamento::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    marcarRomaneios(1);
}

void TF_Faturamento::b_DesmarcarTodosClick(Component* Sender) {
    (void)Sender;
    marcarRomaneios(0);
}

void TF_Faturamento::b_InverterSelecaoClick(Component* Sender) {
    (void)Sender;
    inverterSelecaoRomaneios();
}

// Counts by the text of the tick column, which MontaColunasRomaneio turns into "True" for a value
// of 1 and "False" otherwise. Ticks of 1, 0 and 1 therefore count as 2. A closed list or a missing
// column counts as 0.
int TF_Faturamento::contarRomaneiosSelecionados() {
    GridColumn* tick = cxGrid1DBTableView1.ColumnByFieldName("SELECAO_EDOC");
    if (tick == nullptr || !Q_Romaneio.Active())
        return 0;
    int quantos = 0;
    for (int r = 0; r < cxGrid1DBTableView1.RecordCount(); ++r)
        if (cxGrid1DBTableView1.DisplayText(r, *tick) == "True")
            ++quantos;
    return quantos;
}

// ---- the manifests ---------------------------------------------------------

void TF_Faturamento::marcarRomaneiosMDFe(int valor) {
    // The checks come before the OcupacaoConsole object, so a call with nothing to tick never
    // creates it. Manifests have a tick field of their own, SELECAO, and grava_romaneio is not
    // touched here.
    GridColumn* chave = grdMDFeDBTableView1.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    if (chave == nullptr || !Q_MDFe.Active() || grdMDFeDBTableView1.RecordCount() == 0)
        return;
    OcupacaoConsole ocupado(*this);
    MarcaPorChave(grdMDFeDBTableView1, *chave, Q_MDFe, "SELECAO", "SEQUENCIAL_ROMANEIO", valor);
}

// The same walk by load key as marcarRomaneiosMDFe, with -1 so that each manifest row gets the
// opposite of its own tick.
void TF_Faturamento::inverterSelecaoRomaneiosMDFe() {
    GridColumn* chave = grdMDFeDBTableView1.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    if (chave == nullptr || !Q_MDFe.Active() || Q_MDFe.IsEmpty())
        return;
    OcupacaoConsole ocupado(*this);
    MarcaPorChave(grdMDFeDBTableView1, *chave, Q_MDFe, "SELECAO", "SEQUENCIAL_ROMANEIO", -1);
}

// ---- the issued notes ------------------------------------------------------

void TF_Faturamento::marcarNotasConsulta(int valor) {
    // The view's record count decides whether there is work, but the ticks are then written by
    // walking the dataset, not the view.
    if (!Q_ConsultaNFe.Active() || cxDBTConsulta.RecordCount() == 0)
        return;
    OcupacaoConsole ocupado(*this);
    Q_ConsultaNFe.First();
    cxDBTConsulta.ExpandAll();
    grava_romaneio = false;
    // Taken after the First above, so it does not hold the row the person was on; the inversion
    // below does keep that row.
    const db::Bookmark atual = Q_ConsultaNFe.GetBookmark();
    Q_ConsultaNFe.DisableControls();
    // Goes through the dataset row by row instead of locating by the load's number, so every note
    // is handled for itself. With five notes of which two are ticked, a call with 1 posts the
    // other three. The walk relies on Post leaving the cursor on the same row.
    for (Q_ConsultaNFe.First(); !Q_ConsultaNFe.Eof(); Q_ConsultaNFe.Next())
        MarcaAtual(Q_ConsultaNFe, "SELECAO_EDOC", valor);
    // The position is restored while the controls are still disabled, so they do not follow the
    // walk.
    Q_ConsultaNFe.GotoBookmark(atual);
    Q_ConsultaNFe.EnableControls();
}

// Inverts note by note in dataset order, with no reopening and no First before the bookmark, so
// the person's row is current again at the end.
void TF_Faturamento::inverterSelecaoNotasConsulta() {
    if (!Q_ConsultaNFe.Active() || Q_ConsultaNFe.IsEmpty())
        return;
    OcupacaoConsole ocupado(*this);
    grava_romaneio = false;
    const db::Bookmark atual = Q_ConsultaNFe.GetBookmark();
    Q_ConsultaNFe.DisableControls();
    for (Q_ConsultaNFe.First(); !Q_ConsultaNFe.Eof(); Q_ConsultaNFe.Next()) {
        // Read as text, so only "1" counts as ticked; a null or other value takes the branch that
        // writes 1.
        const bool ticado = Q_ConsultaNFe.FieldByName("SELECAO_EDOC").AsString() == "1";
        MarcaAtual(Q_ConsultaNFe, "SELECAO_EDOC", ticado ? 0 : 1);
    }
    Q_ConsultaNFe.GotoBookmark(atual);
    Q_ConsultaNFe.EnableControls();
}

// Goes through Marcado and not through a comparison with "True", because this grid's tick column
// displays "1" or "0". A closed query or a missing column gives 0.
int TF_Faturamento::quantidadeNotasConsultaSelecionadas() {
    GridColumn* tick = cxDBTConsulta.ColumnByFieldName("SELECAO_EDOC");
    if (tick == nullptr || !Q_ConsultaNFe.Active())
        return 0;
    int quantos = 0;
    for (int r = 0; r < cxDBTConsulta.RecordCount(); ++r)
        if (Marcado(cxDBTConsulta, r, *tick))
            ++quantos;
    return quantos;
}

void TF_Faturamento::btnSelecionarTodosConsultaClick(Component* Sender) {
    (void)Sender;
    marcarNotasConsulta(1);
}

void TF_Faturamento::btnDesmarcarTodosConsultaClick(Component* Sender) {
    (void)Sender;
    marcarNotasConsulta(0);
}

void TF_Faturamento::btnInverterSelecaoConsultaClick(Component* Sender) {
    (void)Sender;
    inverterSelecaoNotasConsulta();
}

// ---- filters, ticks by the person, colours ---------------------------------

void TF_Faturamento::cbStatusPropertiesChange(Component* Sender) {
    (void)Sender;
    // Changing a status filter runs the search at once, by the same handler as the search button,
    // with the console itself as the sender.
    b_executaClick(this);
}

// Called by the OnDataChange handlers of both the load list and the issued notes when their
// SELECAO_EDOC field changes, so the two grids share this one flag.
void TF_Faturamento::cxRomaneioPropertiesEditValueChanged() {
    // A tick is not a change of the load: the post that follows writes nothing.
    grava_romaneio = false;
}

// Colours a row of the load list by its state. It needs the TIPO_ROMANEIO column, which is hidden
// but must stay in the view; without it the method returns and the style is left as it came.
void TF_Faturamento::cxGrid1DBTableView1CustomDrawCell(int RecordIndex, CellStyle& Style) {
    GridColumn* tipo = cxGrid1DBTableView1.ColumnByFieldName("TIPO_ROMANEIO");
    if (tipo == nullptr)
        return;
    // The focused and selected rows are settled first and return, so the state's colour never
    // replaces the white text on the dark blue background.
    if (cxGrid1DBTableView1.FocusedRecordIndex() == RecordIndex ||
        cxGrid1DBTableView1.RecordSelected(RecordIndex)) {
        Style.TextColor = clWhite;
        Style.Background = RGB(10, 36, 106);
        return;
    }
    // The colour comes from the font of the matching filter box, so the boxes act as the legend of
    // the list. A row in state "P" is written in the colour of cbPendentes, and a new colour on
    // that box changes the rows too. Another state is written in black.
    const std::string estado = cxGrid1DBTableView1.Value(RecordIndex, *tipo).AsString();
    if (estado == "A")
        Style.TextColor = cbAptosFaturar.Font().FontColor;
    else if (estado == "P")
        Style.TextColor = cbPendentes.Font().FontColor;
    else if (estado == "F")
        Style.TextColor = cbFaturados.Font().FontColor;
    else if (estado == "I")
        Style.TextColor = cbAutorizados.Font().FontColor;
    else
        Style.TextColor = clBlack;
}

// Decided when the query opens: the group box shows only if at least one row came back.
void TF_Faturamento::Q_ObservacaoFaturamentoAfterOpen(db::Dataset& DataSet) {
    gbObservacaoFaturamento.SetVisible(DataSet.Active() && !DataSet.IsEmpty());
}

// ---- display formats of the weighing queries --------------------------------

namespace {

// A field that the query does not return is skipped, so one list of names can serve a query that
// lacks some of them. The format changes what is shown, not the value held.
void Formatos(db::Dataset& d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* campo : campos)
        if (db::Field* f = d.FindField(campo))
            f->SetDisplayFormat(formato);
}

}  // namespace

void TF_Faturamento::Q_PesoRomaneiosAfterOpen(db::Dataset& DataSet) {
    Formatos(DataSet, {"PESO_TOTAL_GANCHO", "PESO_TOTAL_PALLET"}, "##,##0.000");
    Formatos(DataSet, {"QUANTIDADE_EXPEDIDO"}, "##,##0");
    Formatos(DataSet, {"QUANTIDADE_PESO", "PESO_TOTAL_EXPEDIDO"}, "###,###,##0.000");
}

void TF_Faturamento::Q_PesoTipoFrotaAfterOpen(db::Dataset& DataSet) {
    Formatos(DataSet, {"PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"}, "##,##0");
}

// The weighing's own net, tare and gross weights show no decimals, while the load's weights and
// the differences show three. A difference can thus show a fraction that the weighing's columns do
// not.
void TF_Faturamento::Q_PesagemAfterOpen(db::Dataset& DataSet) {
    Formatos(DataSet, {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"}, "##,##0.000");
    Formatos(DataSet, {"PESO_LIQUIDO_PESAGEM", "TARA_PESAGEM", "PESO_BRUTO_PESAGEM"},
             "###,###,##0");
    Formatos(DataSet, {"QTDE_CAIXAS_ROMANEIO"}, "##,##0");
    Formatos(DataSet,
             {"PESO_LIQUIDO_ROMANEIO", "PESO_BRUTO_ROMANEIO", "DIFERENCA_PESO",
              "DIFERENCA_PESO_CAIXARIA", "DIFERENCA_PESO_TENDAL"},
             "###,###,##0.000");
}

std::string TF_Faturamento::pastaTemporariaWindows() {
    return PastaTemporaria();
}

// ---- grid columns ------------------------------------------------------------

namespace {

// Adds a read-only column named prefix plus field. The tick columns are not made here because they
// must accept editing. The reference returned lets the caller change the column afterwards, as
// MontaColunasMDFe does.
GridColumn& Coluna(GridTableView& view, const std::string& prefixo, const std::string& campo,
                   const std::string& legenda, bool visivel = true) {
    GridColumn& coluna = view.CreateColumn(prefixo + campo);
    coluna.SetFieldName(campo);
    coluna.SetCaption(legenda);
    coluna.SetVisible(visivel);
    coluna.SetEditing(false);
    return coluna;
}

}  // namespace

// Creates the level, the columns and the handlers of the load list. Other methods find these
// columns by field name, so renaming a field here also affects the ticks, the count and the
// colours.
void TF_Faturamento::MontaColunasRomaneio() {
    GridTableView& v = cxGrid1DBTableView1;
    v.SetDataSource(&DS_Romaneio);
    v.SetEditing(true);
    v.SetImmediatePost(true);
    cxGrid1.CreateLevel(&v, "cxGrid1Level1");
    // Created before the others and with editing on, since the columns made by Coluna are
    // read-only.
    GridColumn& tick = v.CreateColumn("cxRomaneio");
    tick.SetFieldName("SELECAO_EDOC");
    tick.SetCaption("");
    // The box stands for the stored values 1 and 0, the same ones MarcaAtual writes.
    tick.SetCheckBox(1, 0);
    tick.SetEditing(true);
    struct C {
        const char* campo;
        const char* legenda;
        bool visivel;
    };
    for (const C& c : {C{"SEQUENCIAL_ROMANEIO", "Romaneio", true},
                       C{"SEQUENCIAL_ROMANEIO_MESTRE", "Rom. Mestre", true},
                       C{"POSSUI_TRANSBORDO", "Transbordo", true},
                       C{"PLACA_VEICULO", "Placa", true},
                       C{"DATA_ROMANEIO", "Data", true},
                       C{"DATA_FATURAMENTO", "Data Faturamento", true},
                       C{"PEDIDOS", "Pedido", true},
                       C{"NOTAS_FISCAIS", "Notas Fiscais", true},
                       C{"NOTAS_IMPRESSAS", "Notas Autorizadas", true},
                       C{"SITUACAO_MULTI_CTE", "Multi CTe", false},
                       C{"MONITORAMENTO", "Monitoramento", false},
                       C{"QTD_CTE", "CTes ", true},
                       C{"QTD_CTE_AUTORIZADOS", "CTes Autorizados", true},
                       C{"QUANTIDADE_BOLETOS", "Boletos", true},
                       C{"QUANTIDADE_DUPLICATAS", "Duplicatas", true},
                       C{"DESCRICAO_REGIAO_VENDA", "Região de Venda", true},
                       C{"OBSERVACOES_ROMANEIO", "Observações", true},
                       C{"SEQUENCIAL_TRANSPORTADORA", "Transportadora", true},
                       C{"RAZAO_SOCIAL", "Razão Social", true},
                       C{"GERA_MDFE_AUTOMATICO", "MDFe Automático", true},
                       C{"TIPO_ROMANEIO", "TIPO_ROMANEIO", false},
                       C{"LIBERADO", "LIBERADO", false},
                       C{"local_expedicao", "local_expedicao", false},
                       C{"CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE", false},
                       C{"CODIGO_VEICULO", "CODIGO_VEICULO", false},
                       C{"CODIGO_MOTORISTA", "CODIGO_MOTORISTA", false},
                       C{"ID_MDFE", "ID_MDFE", false},
                       C{"RM", "RM", false}})
        Coluna(v, "cxGrid1DBTableView1", c.campo, c.legenda, c.visivel);
    // The result is used without a null test, so POSSUI_TRANSBORDO must stay in the list above.
    v.ColumnByFieldName("POSSUI_TRANSBORDO")->SetCheckBox(1, 0);
    // The person's tick: the tick changes, not the load.
    tick.OnGetDisplayText = [](GridColumn&, int, std::string& texto) {
        // contarRomaneiosSelecionados compares with exactly "True", so this text cannot change
        // without changing the count.
        texto = texto == "1" ? "True" : "False";
    };
    // The column argument is ignored, so all the cells of a record get the same style.
    v.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*, CellStyle& estilo) {
        cxGrid1DBTableView1CustomDrawCell(registro, estilo);
    };
    v.OnFocusedRecordChanged = [this](GridTableView&, int, int) {
        cxGrid1DBTableView1FocusedRecordChanged();
    };
    // A tick is posted at once: the change of the tick column clears
    // grava_romaneio before that post.
    DS_Romaneio.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        // The field may be null, so that is tested before its name is read. A change in another
        // field leaves grava_romaneio as it is.
        if (campo != nullptr && campo->FieldName() == "SELECAO_EDOC")
            cxRomaneioPropertiesEditValueChanged();
    };
}

void TF_Faturamento::MontaColunasMDFe() {
    GridTableView& v = grdMDFeDBTableView1;
    v.SetDataSource(&DS_MDFe);
    v.SetEditing(true);
    v.SetImmediatePost(true);
    grdMDFe.CreateLevel(&v, "grdMDFeLevel1");
    GridColumn& tick = v.CreateColumn("DBTVSelecao");
    tick.SetFieldName("SELECAO");
    tick.SetCaption("");
    tick.SetCheckBox(1, 0);
    tick.SetEditing(true);
    // The load's number gets a component name of its own, "DBTV" plus "SequencialRomaneio". Coluna
    // uses that second part as the field name too, so the SetFieldName at the end must put the
    // real field back. Without it ColumnByFieldName would not find SEQUENCIAL_ROMANEIO and the
    // manifest ticks would do nothing. For the other columns it repeats the same name.
    for (auto [campo, legenda] :
         {std::pair{"SEQUENCIAL_ROMANEIO", "Romaneio"}, std::pair{"DATA", "Data"},
          std::pair{"OBSERVACOES", "Observações"},
          std::pair{"SEQUENCIAL_TRANSPORTADORA", "Transportadora"},
          std::pair{"RAZAO_SOCIAL", "Razão Social"}, std::pair{"PLACA_VEICULO", "Placa"},
          std::pair{"SITUACAO_MDFE", "Situação MDFe"}, std::pair{"MODELO", "Mod."},
          std::pair{"ESPECIE", "Esp."}, std::pair{"NUMERO_MDFE", "Documento"},
          std::pair{"SERIE", "Série"}, std::pair{"MODO", "Modo"},
          std::pair{"DATA_EMISSAO", "Emissão"}, std::pair{"EMITENTE", "Emitente"},
          std::pair{"VALOR_TOTAL", "Valor Total"}, std::pair{"PESO_TOTAL", "Peso Total"}})
        Coluna(v, campo == std::string("SEQUENCIAL_ROMANEIO") ? "DBTV" : "grdMDFeDBTableView1",
               campo == std::string("SEQUENCIAL_ROMANEIO") ? "SequencialRomaneio" : campo, legenda)
            .SetFieldName(campo);
}

void TF_Faturamento::MontaColunasConsulta() {
    GridTableView& v = cxDBTConsulta;
    v.SetDataSource(&DS_ConsultaNFe);
    v.SetEditing(true);
    v.SetImmediatePost(true);
    cxGridConsulta.CreateLevel(&v, "cxGridConsultaLevel1");
    GridColumn& tick = v.CreateColumn("cxConsulta");
    tick.SetFieldName("SELECAO_EDOC");
    tick.SetCaption("");
    tick.SetCheckBox(1, 0);
    tick.SetEditing(true);
    tick.OnGetDisplayText = [](GridColumn&, int, std::string& texto) {
        // Shown as "1" or "0", unlike the load list's "True" or "False"; a count over this grid
        // has to go through Marcado.
        texto = texto == "1" ? "1" : "0";
    };
    // Ticks of notes clear the same flag as ticks of loads, by the same method.
    DS_ConsultaNFe.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (campo != nullptr && campo->FieldName() == "SELECAO_EDOC")
            cxRomaneioPropertiesEditValueChanged();
    };
    struct C {
        const char* campo;
        const char* legenda;
        bool visivel;
    };
    for (const C& c :
         {C{"ORIGEM_DOCUMENTO", "Origem Doc.", true}, C{"SEQUENCIAL_ROMANEIO", "Romaneio", true},
          C{"MODELO", "Modelo", true}, C{"ESPECIE", "Espécie", true}, C{"SERIE", "Série", true},
          C{"NUMERO_DOCUMENTO", "Documento", true}, C{"SITUACAO_NOTA", "Situação", true},
          C{"MODO", "Modo", true}, C{"CATEGORIA", "Categoria", true},
          C{"DESTINATARIO", "Destinatário", true}, C{"RAZAO_SOCIAL", "Razão Social", true},
          C{"DATA_EMISSAO", "Emissão", true}, C{"DATA_SAIDA", "Saída", true},
          C{"VALOR_TOTAL", "Valor Total", true}, C{"AGENTE", "Agente", true},
          C{"NOME_AGENTE", "Nome", true}, C{"CRIACAO", "Criação", true},
          C{"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", false},
          C{"ID_NOTA_FISCAL", "ID_NOTA_FISCAL", false}})
        Coluna(v, "cxDBTConsulta", c.campo, c.legenda, c.visivel);
    // The note's situation by the caption of its status box, the amount in
    // money's two places.
    v.ColumnByFieldName("SITUACAO_NOTA")->OnGetDisplayText = [](GridColumn&, int,
                                                                std::string& texto) {
        // Only the text shown changes and the field keeps its letter. "C" reads "Cancelada", and a
        // letter not listed here is shown as it is.
        if (texto == "I")
            texto = "Autorizada";
        else if (texto == "C")
            texto = "Cancelada";
        else if (texto == "R")
            texto = "Denegada";
    };
    v.ColumnByFieldName("VALOR_TOTAL")->SetDisplayFormat(",0.00");
}
