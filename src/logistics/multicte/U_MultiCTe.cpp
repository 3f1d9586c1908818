// The MultiCTe console: its layout, locating the load, the progress log,
// the checks before a sending and the selection of the invoice grid.

#include "logistics/multicte/U_MultiCTe.h"

#include "framework/search/C_Filter.h"
#include "logistics/multicte/MultiCteSituacoes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::logistics::multicte;

// Set by DefineRomaneio, not by the constructor, and cleared when the form it points to is
// destroyed.
TF_MultiCTe* F_MultiCTe = nullptr;

namespace {

void Rotulo(Label& rotulo, WinControl& pai, const char* legenda, int esquerda, int topo,
            int largura) {
    rotulo.SetParent(&pai);
    rotulo.SetCaption(legenda);
    rotulo.SetBounds(esquerda, topo, largura, 16);
}

// These fields only display data: they are read-only and skipped by the Tab key, and
// B_LocalizaClick fills them.
void Campo(Edit& campo, WinControl& pai, int esquerda, int topo, int largura) {
    campo.SetParent(&pai);
    campo.SetBounds(esquerda, topo, largura, 21);
    campo.SetReadOnly(true);
    campo.SetTabStop(false);
}

void Botao(Button& botao, WinControl& pai, const char* legenda, int esquerda) {
    botao.SetParent(&pai);
    botao.SetCaption(legenda);
    botao.SetBounds(esquerda, 20, 90, 27);
}

void Selecao(SpeedButton& botao, WinControl& pai, const char* legenda, int esquerda) {
    botao.SetParent(&pai);
    botao.SetCaption(legenda);
    botao.SetHint(legenda);
    botao.SetShowHint(true);
    botao.SetBounds(esquerda, 3, 120, 24);
}

}  // namespace

TF_MultiCTe::TF_MultiCTe(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Multi CTe");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 1010, 660);
    MontaTela();
    MontaConsultas();
    MontaGrade();
}

// Must run before the form is shown, because FormShow searches at once with the number stored
// here.
void TF_MultiCTe::DefineRomaneio(double sequencialRomaneio) {
    FSequencialRomaneio = sequencialRomaneio;
    F_MultiCTe = this;
}

TF_MultiCTe::~TF_MultiCTe() {
    // Another console may have taken over the pointer since, so it is cleared only when it still
    // refers to this one.
    if (F_MultiCTe == this)
        F_MultiCTe = nullptr;
}

// Builds the layout from areas whose starting bounds meet exactly. The header covers 40 to 110,
// the grid 110 to 410, the selection bar 410 to 440, the functions 440 to 500 and the progress box
// 500 to 660, the form's height. Changing one height means moving its neighbours too.
void TF_MultiCTe::MontaTela() {
    MontaBotaoBarra(ToolBar1, B_Localiza, "&Localiza", "Localizar Notas Fiscais");
    B_Localiza.OnClick = Bind(this, &TF_MultiCTe::B_LocalizaClick);

    pnlCabecalho.SetParent(this);
    pnlCabecalho.SetAlign(Align::alTop);
    pnlCabecalho.SetBounds(0, 40, 1010, 70);
    Rotulo(lblRomaneio, pnlCabecalho, "Romaneio", 8, 8, 80);
    Campo(edtRomaneio, pnlCabecalho, 8, 26, 80);
    Rotulo(lblTransportador, pnlCabecalho, "Transportador", 96, 8, 240);
    Campo(edtTransportador, pnlCabecalho, 96, 26, 240);
    Rotulo(lblPlaca, pnlCabecalho, "Placa", 344, 8, 90);
    Campo(edtPlaca, pnlCabecalho, 344, 26, 90);
    Rotulo(lblSituacaoCarga, pnlCabecalho, "Sitação Carga", 442, 8, 230);
    Campo(edtSituacaoCarga, pnlCabecalho, 442, 26, 230);
    gbMDFe.SetParent(&pnlCabecalho);
    gbMDFe.SetCaption("MDFe");
    gbMDFe.SetBounds(684, 2, 310, 64);
    Rotulo(lblMDFeNumero, gbMDFe, "Número", 8, 16, 110);
    Campo(edtMDFeNumero, gbMDFe, 8, 34, 110);
    Rotulo(lblMDFeSituacao, gbMDFe, "Situação", 126, 16, 176);
    Campo(edtMDFeSituacao, gbMDFe, 126, 34, 176);

    gbProgresso.SetParent(this);
    gbProgresso.SetCaption("Progresso");
    gbProgresso.SetAlign(Align::alBottom);
    gbProgresso.SetBounds(0, 500, 1010, 160);
    RichProgresso.SetParent(&gbProgresso);
    RichProgresso.SetAlign(Align::alClient);
    RichProgresso.SetReadOnly(true);
    RichProgresso.SetScrollBars(ScrollStyle::ssVertical);

    pnlFuncoes.SetParent(this);
    pnlFuncoes.SetAlign(Align::alBottom);
    pnlFuncoes.SetBounds(0, 440, 1010, 60);
    gbOperacoes.SetParent(&pnlFuncoes);
    gbOperacoes.SetCaption("Operações");
    gbOperacoes.SetBounds(8, 2, 306, 54);
    Botao(btnEnviarNFe, gbOperacoes, "Envia", 8);
    Botao(btnResolveNFe, gbOperacoes, "Resolve", 106);
    Botao(btnCancelaNFe, gbOperacoes, "Cancela", 204);
    gbCTe.SetParent(&pnlFuncoes);
    gbCTe.SetCaption("CTe");
    gbCTe.SetBounds(322, 2, 208, 54);
    Botao(btnVisualizaCTe, gbCTe, "Visualizar", 8);
    Botao(btnImprimeCTe, gbCTe, "Imprimir", 106);
    gbDocumentosMDFe.SetParent(&pnlFuncoes);
    gbDocumentosMDFe.SetCaption("MDFe");
    gbDocumentosMDFe.SetBounds(538, 2, 208, 54);
    Botao(btnVisualizaMDFe, gbDocumentosMDFe, "Visualizar", 8);
    Botao(btnImprimeMDFe, gbDocumentosMDFe, "Imprimir", 106);
    btnEnviarNFe.OnClick = Bind(this, &TF_MultiCTe::btnEnviarNFeClick);
    btnResolveNFe.OnClick = Bind(this, &TF_MultiCTe::btnResolveNFeClick);
    btnCancelaNFe.OnClick = Bind(this, &TF_MultiCTe::btnCancelaNFeClick);
    btnVisualizaCTe.OnClick = Bind(this, &TF_MultiCTe::btnVisualizaCTeClick);
    btnImprimeCTe.OnClick = Bind(this, &TF_MultiCTe::btnImprimeCTeClick);
    btnVisualizaMDFe.OnClick = Bind(this, &TF_MultiCTe::btnVisualizaMDFeClick);
    btnImprimeMDFe.OnClick = Bind(this, &TF_MultiCTe::btnImprimeMDFeClick);

    pnlSelecao.SetParent(this);
    pnlSelecao.SetAlign(Align::alBottom);
    pnlSelecao.SetBounds(0, 410, 1010, 30);
    Selecao(b_SelecionarTodos, pnlSelecao, "Selecionar Todos", 8);
    Selecao(b_DesmarcarTodos, pnlSelecao, "Desmarcar Todos", 132);
    Selecao(b_InverterSelecao, pnlSelecao, "Inverter Seleção", 256);
    b_SelecionarTodos.OnClick = Bind(this, &TF_MultiCTe::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = Bind(this, &TF_MultiCTe::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = Bind(this, &TF_MultiCTe::b_InverterSelecaoClick);

    grdNotas.SetParent(this);
    grdNotas.SetAlign(Align::alClient);
    grdNotas.SetBounds(0, 110, 1010, 300);
}

void TF_MultiCTe::MontaGrade() {
    GridTableView& v = grdNotasDBTableView1;
    v.SetDataSource(&DS_NotasFiscais);
    v.SetEditing(true);
    v.SetImmediatePost(true);
    grdNotas.CreateLevel(&v, "grdNotasLevel1");
    // The last number of each entry in the column table below is an index into these bands: 0 for
    // the invoice's own data, 1 for what concerns MultiCTe.
    v.Bands() = {GridBand{"Notas Fiscais Emitidas", 0, true, clDefault},
                 GridBand{"MultiCTe", 0, true, clDefault}};
    struct C {
        const char* campo;
        const char* legenda;
        int largura;
        int banda;
    };
    for (const C& c :
         {C{"MODELO", "Mod.", 40, 0}, C{"ESPECIE", "Esp", 40, 0}, C{"SERIE", "Série", 40, 0},
          C{"NUMERO_DOCUMENTO", "Documento", 80, 0}, C{"SITUACAO_NOTA", "Situação", 110, 0},
          C{"CODIGO_ENTIDADE_DEST", "Destinatário", 80, 0}, C{"NOME_DEST", "Razão Social", 200, 0},
          C{"NUMERO_PEDIDO", "Pedido", 70, 0}, C{"CTE_INTEGRADO", "Integrado", 70, 1},
          C{"SEL", "", 30, 1}, C{"CTE_NUMERO", "CTe", 70, 1},
          C{"DESCRICAO_CTE_SITUACAO", "Situação CTe", 110, 1}}) {
        GridColumn& coluna = v.CreateColumn(std::string("grdNotas") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetWidth(c.largura);
        coluna.SetBandIndex(c.banda);
        coluna.SetEditing(false);
        // SEL is the one column the user can edit. Its checkbox values, 1 and 0, are the same ones
        // Marca writes and QuantidadeSelecionados counts, so they must change together.
        if (std::string_view(c.campo) == "SEL") {
            coluna.SetCheckBox(1, 0);
            coluna.SetEditing(true);
        }
    }
    // These identifiers are bound to the grid but neither shown nor editable.
    for (const char* oculto : {"ID_NOTA_FISCAL", "ID_ITEM_MULTICTE"}) {
        GridColumn& coluna = v.CreateColumn(std::string("grdNotas") + oculto);
        coluna.SetFieldName(oculto);
        coluna.SetVisible(false);
        coluna.SetEditing(false);
    }
}

void TF_MultiCTe::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Developer mode does not survive from one showing to the next; it is switched off each time
    // before the load is read.
    vAtivaModoDesenvolvedor = false;
    B_LocalizaClick(Sender);
}

// Reads the load and its invoices again, then the records that depend on the load's company and
// carrier, and finally refreshes the header and the buttons. Each query is closed before its
// parameter is set, so that opening it again runs it with the new value.
void TF_MultiCTe::B_LocalizaClick(Component* Sender) {
    (void)Sender;
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_Romaneio.Open();
    Q_NotasFiscais.Close();
    Q_NotasFiscais.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_NotasFiscais.Open();
    // Without a load there is no company or carrier to search by, so the header is blanked and the
    // method leaves early. The three dependent queries are not touched on this path and keep their
    // previous state.
    if (Q_Romaneio.IsEmpty()) {
        for (Edit* e : {&edtRomaneio, &edtTransportador, &edtPlaca, &edtSituacaoCarga,
                        &edtMDFeNumero, &edtMDFeSituacao})
            e->SetText("");
        AjustaBotoes();
        return;
    }
    const double empresa = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
    Q_DadosAPI.Close();
    Q_DadosAPI.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_DadosAPI.Open();
    Q_Remetente.Close();
    Q_Remetente.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Remetente.Open();
    Q_Transportadora.Close();
    // The carrier key is handed over as the field's own value, without the conversion to a
    // floating-point number used for the company code.
    Q_Transportadora.ParamByName("SEQUENCIAL_TRANSPORTADORA")
        .SetValue(Q_Romaneio.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    Q_Transportadora.Open();

    edtRomaneio.SetText(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
    edtTransportador.SetText(Q_Romaneio.FieldByName("DESCRICAO_TRANSPORTADOR").AsString());
    edtPlaca.SetText(Q_Romaneio.FieldByName("PLACA_VEICULO").AsString());
    edtSituacaoCarga.SetText(Q_Romaneio.FieldByName("descr_sit_carga_multicte").AsString());
    edtMDFeNumero.SetText(Q_Romaneio.FieldByName("MDFE_DESCRICAO_NUMERO").AsString());
    edtMDFeSituacao.SetText(Q_Romaneio.FieldByName("MDFE_DESCRICAO_SITUACAO").AsString());
    AjustaBotoes();
}

// Derives the state of the operation and document buttons from the rows now loaded, so it has to
// run after the queries are opened. It tests for an empty dataset before reading a field from it.
void TF_MultiCTe::AjustaBotoes() {
    // A filled situation marks a load that already went to the service: sending becomes "Reenvia",
    // and resolving and cancelling become available. With a null situation only "Envia" is enabled
    // among the three.
    const bool enviado =
        !Q_Romaneio.IsEmpty() && !Q_Romaneio.FieldByName("SITUACAO_CARGA_MULTICTE").IsNull();
    btnEnviarNFe.SetCaption(enviado ? "Reenvia" : "Envia");
    btnEnviarNFe.SetEnabled(!Q_Romaneio.IsEmpty());
    btnResolveNFe.SetEnabled(enviado);
    btnCancelaNFe.SetEnabled(enviado);
    // The CT-e letter comes from the invoice row the cursor stands on, while the MDF-e letter
    // below comes from the load itself.
    const bool cte =
        !Q_NotasFiscais.IsEmpty() && Q_NotasFiscais.FieldByName("CTE_SITUACAO").AsString() == "A";
    btnVisualizaCTe.SetEnabled(cte);
    btnImprimeCTe.SetEnabled(cte);
    // According to MultiCteSituacoes.h the letter "A" stands for "Encerrado" here, whereas for a
    // CT-e it stands for "Autorizada".
    const bool mdfe =
        !Q_Romaneio.IsEmpty() && Q_Romaneio.FieldByName("MDFE_SITUACAO").AsString() == "A";
    btnVisualizaMDFe.SetEnabled(mdfe);
    btnImprimeMDFe.SetEnabled(mdfe);
}

void TF_MultiCTe::exibirLog(const std::string& texto, velta::ui::Color cor) {
    // Black lines are ordinary progress and appear in regular type; any other colour, such as
    // green for success or red for failure, is also set in bold.
    RichProgresso.AddLine(texto, cor, cor == clBlack ? FontStyles(0) : FontStyles(fsBold));
    if (RichProgresso.CanFocus())
        RichProgresso.SetFocus();
    // Lets the window repaint while a long operation is still running inside its click handler.
    // Other pending events are dispatched here too, so callers should expect handlers to run
    // during a log call.
    App().ProcessMessages();
}

// Writes a blank line and then the failure in red. The closing parenthesis is added here, so
// abertura has to bring the opening one: "Falha (" with the text "x" and quebraFinal set gives
// "Falha (", "x" and ")" on three lines.
void TF_MultiCTe::FalhaOperacao(const std::string& abertura, const std::string& texto,
                                bool quebraFinal) {
    exibirLog("", clBlack);
    exibirLog(abertura + "\r\n" + texto + (quebraFinal ? "\r\n" : "") + ")", clRed);
}

// Stops with an exception at the first missing setting, so the green line at the end appears only
// when the integration, the branch code and the token are all present. The load must already be
// open, since its company is the key when the settings still have to be read.
void TF_MultiCTe::ValidaConfiguracaoAPI() {
    exibirLog("Iniciando Validação das configurações da API.", clBlack);
    if (!Q_DadosAPI.Active()) {
        Q_DadosAPI.ParamByName("CODIGO_EMPRESA")
            .SetAsFloat(Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat());
        Q_DadosAPI.Open();
    }
    // Written as a negated "greater than" so that zero and negative values are refused alike.
    if (!(Q_DadosAPI.FieldByName("ID_INTEGRACAO_API_MULTI_CTE").AsFloat() > 0))
        throw rtl::Exception(
            "Processo abortado! É necessário configurar a API de Integração Multi CTe.");
    if (!(Q_DadosAPI.FieldByName("CODIGO_FILIAL_INTEG_MULTI_CTE").AsFloat() > 0))
        throw rtl::Exception(
            "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.");
    if (Q_DadosAPI.FieldByName("TOKEN").AsString().empty())
        throw rtl::Exception(
            "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API " +
            Q_DadosAPI.FieldByName("NOME").AsString() + ".");
    exibirLog("Validação das configurações da API concluído.", clGreen);
}

void TF_MultiCTe::ValidaSituacaoNotas() {
    exibirLog("Realizando validação da situação das NFe(s).", clBlack);
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        const std::string s = Q_NotasFiscais.FieldByName("SITUACAO").AsString();
        if (s == "P" || s == "V" || s == "I" || s == "D")
            throw rtl::Exception("Existe(m) Nota(s) com a situação \"" +
                                 Q_NotasFiscais.FieldByName("SITUACAO_NOTA").AsString() +
                                 "\". Para o envio do Multi CTe todas as notas deverão estar com "
                                 "a situação \"Autorizada\".");
    }
    exibirLog("Validação da situação das NFe(s) concluída.", clGreen);
}

// ---- selection --------------------------------------------------------------

void TF_MultiCTe::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    MarcaNotas(1);
}

void TF_MultiCTe::b_DesmarcarTodosClick(Component* Sender) {
    (void)Sender;
    MarcaNotas(0);
}

void TF_MultiCTe::b_InverterSelecaoClick(Component* Sender) {
    (void)Sender;
    InverteSelecao();
}

namespace {

// Sets SEL on the current row and skips the edit and post when it already holds the value. A null
// is not the same as 0 here: unticking a row whose SEL is null still writes 0.
void Marca(db::Dataset& d, int valor) {
    db::Field& sel = d.FieldByName("SEL");
    if (!sel.IsNull() && sel.AsInteger() == valor)
        return;
    d.Edit();
    sel.SetAsInteger(valor);
    d.Post();
}

}  // namespace

// Applies one value to the invoices from the top of the list, then returns to the first row. When
// more than 50 are to be ticked, the user may limit the selection to the first 50.
void TF_MultiCTe::MarcaNotas(int valor) {
    Q_NotasFiscais.DisableControls();
    // The destructor enables the controls again on every way out, including an exception raised
    // while a row is being posted.
    struct Volta {
        db::Dataset& d;
        ~Volta() { d.EnableControls(); }
    } volta{Q_NotasFiscais};
    // Opening the query again makes the count and the loop below work on freshly read rows.
    Q_NotasFiscais.Close();
    Q_NotasFiscais.Open();
    int quantos = Q_NotasFiscais.RecordCount();
    // The question appears only when ticking, and only from 51 rows upwards. Any answer other than
    // Yes leaves the count as it is, so the whole list gets ticked.
    if (valor == 1 && quantos > 50 &&
        MessageBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção",
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Rows in situation A or T are unticked first; otherwise one ticked earlier beyond the
        // fiftieth row would remain selected next to the new ones.
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            const std::string s = Q_NotasFiscais.FieldByName("SITUACAO").AsString();
            if (s == "A" || s == "T")
                Marca(Q_NotasFiscais, 0);
        }
        quantos = 50;
    }
    // The counter advances with each row visited, whatever its situation. With 120 invoices and
    // the answer Yes, rows 1 to 50 receive the mark and this loop does not reach the other 70;
    // with No it covers all 120.
    int n = 0;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof() && n < quantos; Q_NotasFiscais.Next(), ++n)
        Marca(Q_NotasFiscais, valor);
    Q_NotasFiscais.First();
}

void TF_MultiCTe::InverteSelecao() {
    Q_NotasFiscais.DisableControls();
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        db::Field& sel = Q_NotasFiscais.FieldByName("SEL");
        // A null SEL counts as unticked and so becomes 1, as does a 0; only a 1 turns into 0.
        Marca(Q_NotasFiscais, !sel.IsNull() && sel.AsInteger() == 1 ? 0 : 1);
    }
    Q_NotasFiscais.First();
    Q_NotasFiscais.EnableControls();
}

// Counts by walking the dataset itself, so the cursor moves: it ends on the first row, not on the
// one that was current before the call. A null SEL is not counted.
int TF_MultiCTe::QuantidadeSelecionados() {
    int quantos = 0;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
        if (Q_NotasFiscais.FieldByName("SEL").AsString() == "1")
            ++quantos;
    Q_NotasFiscais.First();
    return quantos;
}

VELTA_REGISTER_FORM(TF_MultiCTe)
