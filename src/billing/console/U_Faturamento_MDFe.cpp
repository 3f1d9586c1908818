// The console's manifests page: the MDF-e of one load generated in the
// database, the ticked loads' manifests handed to the electronic-document
// console, and the grid's colours by manifest situation.

#include <vector>

#include "billing/console/U_Faturamento.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The records of a view in display order.
std::vector<int> Registros(GridTableView& view) {
    // Rows of other kinds are left out because the callers pass each index on to Value and
    // DisplayText, which need a record.
    std::vector<int> registros;
    for (const GridRow& linha : view.AllRowsExpanded())
        if (linha.kind == GridRow::Kind::Data)
            registros.push_back(linha.recordIndex);
    return registros;
}

// The tick counts as set when either the shown text or the stored value is "1". A view without a
// SELECAO column has no ticked rows.
bool Marcado(GridTableView& view, int registro) {
    GridColumn* tick = view.ColumnByFieldName("SELECAO");
    return tick != nullptr && (view.DisplayText(registro, *tick) == "1" ||
                               view.Value(registro, *tick).AsString() == "1");
}

// The legend's check box is the one place where a situation's colour is kept, so changing it in
// MontaAcoesMDFe also changes the grid.
Color CorDaLegenda(const KitCheckBox& caixa) {
    return caixa.Font().FontColor;
}

}  // namespace

// Runs once the grid's view exists, as part of MontaPaginasMontagem. It creates the ID_MDFE and
// CODIGO_SITUACAO_MDFE columns, which the handlers below find by field name.
void TF_Faturamento::MontaAcoesMDFe() {
    // The legend's colours, which the grid reuses.
    auto cor = [](KitCheckBox& caixa, ui::Color c) {
        // The whole font is read, changed and written back, so size and style stay as they were.
        ui::Font f = caixa.Font();
        f.FontColor = c;
        caixa.SetFont(f);
    };
    cor(cbMDFeAbertos, clWindowText);
    cor(cbMDFeEmitidos, clHighlight);
    cor(cbMDFeDenegados, clGray);
    cor(cbMDFeCancelados, static_cast<ui::Color>(2396927));
    cor(cbMDFeEncerrados, clGreen);
    cor(cbSemMDFe, clRed);

    b_GerarMDFe.SetEnabled(true);
    b_GerarMDFe.SetHint("Gerar MDFe do romaneio selecionado");
    b_GerarMDFe.OnClick = Bind(this, &TF_Faturamento::btnGerarMDFeClick);
    b_eDocMDFe.SetEnabled(true);
    b_eDocMDFe.SetHint("Abrir gerenciador eDoc");
    b_eDocMDFe.OnClick = Bind(this, &TF_Faturamento::b_eDocMDFeClick);
    GridTableView& v = grdMDFeDBTableView1;
    GridColumn& chave = v.CreateColumn("DBTVChave");
    chave.SetFieldName("ID_MDFE");
    chave.SetCaption("Chave");
    chave.SetEditing(false);
    // The situation letter is hidden from the user, but the column has to exist because the row
    // colouring reads its value.
    GridColumn& letra = v.CreateColumn("DBTVSituacao_MDFE_Letra");
    letra.SetFieldName("CODIGO_SITUACAO_MDFE");
    letra.SetVisible(false);
    grdMDFeDBTableView1.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*,
                                                   CellStyle& estilo) {
        grdMDFeDBTableView1CustomDrawCell(registro, estilo);
    };
}

// A closed query gives 0, which both buttons treat as nothing ticked.
int TF_Faturamento::quantidadeMDFeSelecionados() {
    if (!Q_MDFe.Active())
        return 0;
    int marcados = 0;
    for (int r : Registros(grdMDFeDBTableView1))
        if (Marcado(grdMDFeDBTableView1, r))
            ++marcados;
    return marcados;
}

// Generates the manifest of exactly one ticked load. The checks run from cheap to costly: the tick
// count, the load's situation, then the carrier lookup; the database procedure runs when all have
// passed.
void TF_Faturamento::btnGerarMDFeClick(Component* Sender) {
    (void)Sender;
    const int marcados = quantidadeMDFeSelecionados();
    if (marcados == 0) {
        MessageDlg("Não foi selecionado um Romaneio para gerar o MDFe.", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    if (marcados > 1) {
        MessageDlg("É permitido selecionar apenas 1 romaneio para gerar o MDFe.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (Q_MDFe.IsEmpty())
        return;
    OcupacaoConsole ocupado(*this);
    // The count above guarantees a single ticked row, so the loop can simply keep the value it
    // finds.
    double romaneio = 0;
    {
        GridTableView& v = grdMDFeDBTableView1;
        GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        for (int r : Registros(v))
            if (Marcado(v, r))
                romaneio = v.Value(r, chave).AsFloat();
    }
    Q_MDFe.DisableControls();
    // The destructor enables the controls again on each way out, including the early returns below
    // and an exception from the database.
    struct Volta {
        db::Query& q;
        ~Volta() { q.EnableControls(); }
    } volta{Q_MDFe};
    // The ticked row need not be the focused one, so the dataset is moved to the ticked load
    // before its fields are read.
    if (!Q_MDFe.Locate("SEQUENCIAL_ROMANEIO", romaneio))
        return;
    if (!Q_MDFe.FieldByName("ID_MDFE").IsNull()) {
        MessageDlg("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\".",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (Q_MDFe.FieldByName("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 0) {
        // Issued in the name of the company: the company must be a carrier.
        db::Params p;
        // With no company chosen the lookup runs with company 0.
        const rtl::Variant escolhida = combo_empresas.EditValue();
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(escolhida.IsNull() ? 0 : escolhida.AsFloat());
        const auto transportadora = framework::FirstRow(
            " select t.id_entidade, t.razao_social, t.cgc   from VELTA_VEN.TRANSPORTADORA t "
            "join VELTA_FIS.EMPRESA e on t.CGC = e.CGC where e.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            p);
        if (!transportadora) {
            MessageDlg("Não é possível gerar o MDFe porque a transportadora \"" +
                           rtl::FloatToStr(Q_MDFe.FieldByName("CODIGO_TRANSPORTADORA").AsFloat()) +
                           " - " + Q_MDFe.FieldByName("NOME_TRANSPORTADORA").AsString() +
                           "\" está configurada para gerar o MDFe em nome da Empresa do Romaneio "
                           "e não foi encontrada uma transportadora com o mesmo CNPJ cadastrado.",
                       MsgDlgType::mtWarning, mbOK);
            return;
        }
    }
    db::Params p;
    p.CreateParam("seq_romaneio").SetAsFloat(romaneio);
    framework::Execute(
        "BEGIN /*PRG# 4405*/  VELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;", p);
    MessageDlg("Operação concluída.", MsgDlgType::mtInformation, mbOK);
    // Runs the console's query again so that the new manifest shows. The guard on Q_MDFe is still
    // alive here, so its controls come back after this call.
    b_executaClick(this);
}

void TF_Faturamento::b_eDocMDFeClick(Component* Sender) {
    (void)Sender;
    if (quantidadeMDFeSelecionados() == 0) {
        MessageDlg("Selecione um romaneio para continuar!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    // Key list 16 is emptied before the first insert, so ids from an earlier click, or from one
    // that stopped halfway at the message below, do not mix with the new ones.
    LimpaClausulaIn(16);
    {
        GridTableView& v = grdMDFeDBTableView1;
        GridColumn& chave = *v.ColumnByFieldName("ID_MDFE");
        for (int r : Registros(v)) {
            if (!Marcado(v, r))
                continue;
            const rtl::Variant id = v.Value(r, chave);
            // One ticked load without a manifest stops the whole action: with ids 10, empty and
            // 12, the message appears at the second and the manager is not opened.
            if (rtl::Trim(rtl::VarToStr(id)).empty()) {
                MessageDlg(
                    "Para continuar todos os romaneios selecionados devem estar com "
                    "situação diferente de \"Sem MDFe\".",
                    MsgDlgType::mtWarning, mbOK);
                return;
            }
            InsereClausulaIn(16, rtl::Variant(id.AsFloat()));
        }
    }
    // Declared before the manager's guard on purpose: locals are destroyed in reverse order, so
    // the manager is freed first and the console's panels are refreshed after it. Both steps also
    // run if the manager throws.
    struct Fim {
        TF_Faturamento& console;
        ~Fim() {
            console.SetexibindoNotasPaineis(0);
            if (console.parametroControleDataFaturamento() == 1)
                console.atualizarPainel();
        }
    } fim{*this};
    const double empresaConsole = Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                                      ? Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat()
                                      : 0;
    // The factory names the console it cannot create.
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(2, empresaConsole);
    // The interface pointer is cast across to Component, because Free works on components; an
    // object that is not one is left alone.
    struct Libera {
        IImplementsEdoc* g;
        ~Libera() {
            if (auto* form = dynamic_cast<Component*>(g))
                Free(form);
        }
    } libera{gerenciador};
    gerenciador->gerenciarMDFe();
}

// Colours one row by its situation letter, with D and P sharing the colour of the open ones. The
// colour for loads without a manifest applies when no known letter matches and the id is empty; a
// row with an id but an unknown letter stays black.
void TF_Faturamento::grdMDFeDBTableView1CustomDrawCell(int RecordIndex, CellStyle& Style) {
    Style.TextColor = clBlack;
    if (RecordIndex < 0 || !Q_MDFe.Active())
        return;
    GridTableView& v = grdMDFeDBTableView1;
    const std::string letra =
        v.ColumnByFieldName("CODIGO_SITUACAO_MDFE") != nullptr
            ? v.Value(RecordIndex, *v.ColumnByFieldName("CODIGO_SITUACAO_MDFE")).AsString()
            : std::string();
    const bool comMDFe =
        v.ColumnByFieldName("ID_MDFE") != nullptr &&
        !rtl::Trim(rtl::VarToStr(v.Value(RecordIndex, *v.ColumnByFieldName("ID_MDFE")))).empty();
    if (letra == "D" || letra == "P")
        Style.TextColor = CorDaLegenda(cbMDFeAbertos);
    else if (letra == "A")
        Style.TextColor = CorDaLegenda(cbMDFeEmitidos);
    else if (letra == "G")
        Style.TextColor = CorDaLegenda(cbMDFeDenegados);
    else if (letra == "C")
        Style.TextColor = CorDaLegenda(cbMDFeCancelados);
    else if (letra == "E")
        Style.TextColor = CorDaLegenda(cbMDFeEncerrados);
    else if (!comMDFe)
        Style.TextColor = CorDaLegenda(cbSemMDFe);
    // Comes last because the focused row has its own text and background colours, whatever the
    // situation says.
    if (v.FocusedRecordIndex() == RecordIndex) {
        Style.TextColor = clWhite;
        Style.Background = static_cast<ui::Color>(6956042);
    }
}
