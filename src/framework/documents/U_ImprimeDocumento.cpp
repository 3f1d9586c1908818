/*
 * Runs a document model chosen by its code, either as a report or as a word-processor document,
 * and prints or shows it. Leaving the code field with a changed text rebuilds the parameter panel
 * from the database, and a run then reads the model row, creates the model's queries, binds the
 * panel's values to them and hands them to the report or to Editor. The methods that work without
 * the screen fill in the same fields and follow the same path, so the panel must be built before
 * values are applied. AntigoDocumento holds the code the panel was last loaded for, and entradas_
 * points to controls owned by gbParametros, so both must change together with the panel.
 */
#include "framework/documents/U_ImprimeDocumento.h"

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/reports/ReportTemplate.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/office/Printers.h"
#include "platform/report/Report.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::Trim;
using velta::rtl::Variant;
using velta::rtl::VarToStr;

// Cleared by the destructor, but only when it still points to the window being destroyed.
TF_ImprimeDocumento* F_ImprimeDocumento = nullptr;

namespace {

constexpr const char* kAdvertencia = ".:: Advertência ::.";
// Sizes with no parameter on the panel. CriarPainelParametros adds to them and
// LimparPainelParametros goes back to them, so heights do not pile up from one model to the next.
constexpr int kAlturaJanela = 145;
constexpr int kAlturaGrupo = 25;

// The models the session's user may use: those of the folders of the user's
// document groups.
constexpr const char* kTabelasModelo =
    "VELTA.MODELO_DOCUMENTO M, VELTA.GRUPO_DOCUMENTO_PASTA PASTA, "
    "VELTA.GRUPO_DOCUMENTO_USUARIO GRUPO";
// Shared by the search dialog, the description lookup and Q_Reports, so a code outside the user's
// groups is neither listed, nor described, nor run. It relies on the aliases M, PASTA and GRUPO of
// kTabelasModelo; the two constants must change together.
constexpr const char* kCondicaoUsuario =
    "M.ID_GRUPO_DOCUMENTO_PASTA = PASTA.ID_GRUPO_DOCUMENTO_PASTA AND "
    "PASTA.ID_GRUPO_DOCUMENTO = GRUPO.ID_GRUPO_DOCUMENTO AND GRUPO.USUARIO LIKE TRIM(USER)";

void ProcessoConcluido() {
    MessageBox("Processo Concluído!", ".:: Aviso ::.", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(Component* AOwner, std::string name)
    : TF_Print_Form5(AOwner, std::move(name)) {
    SetCaption("Impressão de Documentos");
    SetBounds(0, 0, 520, kAlturaJanela);

    lblModelo.SetParent(this);
    lblModelo.SetCaption("Modelo");
    lblModelo.SetBounds(8, 48, 40, 13);
    edtDocumento.SetParent(this);
    edtDocumento.SetBounds(52, 44, 80, 21);
    edtDocumento.SetTabOrder(0);
    btnDocumento.SetParent(this);
    btnDocumento.SetBounds(134, 44, 23, 22);
    btnDocumento.SetFlat(true);
    btnDocumento.SetGlyph("search");
    lblDocumento.SetParent(this);
    lblDocumento.SetCaption("<Nenhum>");
    lblDocumento.SetBounds(162, 48, 340, 13);
    gbParametros.SetParent(this);
    gbParametros.SetCaption("Parâmetros");
    gbParametros.SetBounds(4, 72, 508, kAlturaGrupo);
    gbParametros.SetTabOrder(1);

    Q_Reports.SQL().Add(std::string("SELECT /*PRG#7730*/ M.* FROM ") + kTabelasModelo);
    Q_Reports.SQL().Add("WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO");
    Q_Reports.SQL().Add(std::string("AND ") + kCondicaoUsuario);
    qryParametros.SQL().Add(
        "SELECT /*PRG#7730*/ MODELO_DOCUMENTO_PARAMETRO.*, MODELO_DOCUMENTO.TIPO TIPO_MODELO");
    qryParametros.SQL().Add(
        "FROM VELTA.MODELO_DOCUMENTO_PARAMETRO MODELO_DOCUMENTO_PARAMETRO, "
        "VELTA.MODELO_DOCUMENTO MODELO_DOCUMENTO");
    qryParametros.SQL().Add(
        "WHERE MODELO_DOCUMENTO_PARAMETRO.ID_MODELO_DOCUMENTO = "
        "MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO");
    qryParametros.SQL().Add("AND MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO");
    // A null PARAMETRO_INTERNO counts as 0, so the parameter gets an input; a row with any other
    // value than 0 stays off the panel.
    qryParametros.SQL().Add("AND NVL(MODELO_DOCUMENTO_PARAMETRO.PARAMETRO_INTERNO, 0) = 0");
    // The panel is built in row order, so ORDEM decides which input stands on top.
    qryParametros.SQL().Add("ORDER BY MODELO_DOCUMENTO_PARAMETRO.ORDEM");

    btnDocumento.OnClick = Bind(this, &TF_ImprimeDocumento::btnDocumentoClick);
    edtDocumento.OnExit = Bind(this, &TF_ImprimeDocumento::edtDocumentoExit);
    edtDocumento.OnKeyDown = Bind(this, &TF_ImprimeDocumento::edtDocumentoKeyDown);
    edtDocumento.OnChange = Bind(this, &TF_ImprimeDocumento::edtDocumentoChange);
    edtDocumento.OnEnter = Bind(this, &TF_ImprimeDocumento::edtDocumentoEnter);
    gbParametros.OnEnter = Bind(this, &TF_ImprimeDocumento::gbParametrosEnter);
    B_Imprime.OnClick = Bind(this, &TF_ImprimeDocumento::B_VisualizaClick);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() {
    DestruirConsultasModelo();
    if (F_ImprimeDocumento == this)
        F_ImprimeDocumento = nullptr;
}

// Each run creates its queries again, so dropping them here loses nothing. The panel and
// AntigoDocumento stay as they are.
void TF_ImprimeDocumento::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    DestruirConsultasModelo();
    Editor.FecharEditores();
}

// ---- choosing a model

void TF_ImprimeDocumento::btnDocumentoClick(Component* Sender) {
    (void)Sender;
    if (edtDocumento.CanFocus())
        SetActiveControl(&edtDocumento);
    const Variant escolhido = F_PesquisaGlobal5->Open(
        std::string("SELECT /*PRG#7730*/ M.ID_MODELO_DOCUMENTO \"Código\", M.DESCRICAO "
                    "\"Descrição\" FROM ") +
            kTabelasModelo + " WHERE " + kCondicaoUsuario,
        1, 1, 2, pgStyle::pgWordSearch, "");
    // Nothing was chosen: the present code and its panel stay.
    if (escolhido.IsNullOrEmpty())
        return;
    edtDocumento.SetText(VarToStr(escolhido));
    // Setting the text does not move the focus, so the exit handler is called directly to load the
    // chosen model.
    edtDocumentoExit(&edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoEnter(Component* Sender) {
    (void)Sender;
    NovoDocumento.clear();
}

void TF_ImprimeDocumento::edtDocumentoChange(Component* Sender) {
    (void)Sender;
    NovoDocumento = edtDocumento.Text();
}

void TF_ImprimeDocumento::edtDocumentoKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Shift;
    // Loads the model while the focus is still in the field. The exit event that follows finds the
    // text equal to AntigoDocumento and does nothing.
    if (Key == VK_TAB || Key == VK_RETURN)
        edtDocumentoExit(Sender);
}

// Loads the panel for the typed code. An empty code ends with an empty panel and no message, an
// unknown one with an empty panel and a warning.
void TF_ImprimeDocumento::edtDocumentoExit(Component* Sender) {
    (void)Sender;
    const std::string texto = edtDocumento.Text();
    // Leaving the field unchanged must not rebuild the panel, or the values already typed there
    // would be lost. The comparison is made before trimming, so "12" changed to "12 " does reload.
    if (texto == AntigoDocumento)
        return;
    DestruirConsultasModelo();
    Editor.FecharEditores();
    // Stored before the lookup, so a code that is not found gives its warning once and not again
    // at every exit with the same text.
    AntigoDocumento = texto;
    LimparPainelParametros();
    if (Trim(texto).empty())
        return;
    const Variant descricao =
        RetornaValorCampo(kTabelasModelo, "M.DESCRICAO", "M.ID_MODELO_DOCUMENTO", kCondicaoUsuario,
                          Variant(Trim(texto)));
    if (descricao.IsNullOrEmpty()) {
        MessageBox("Atenção! Documento não localizado. Por favor verifique.", kAdvertencia,
                   MB_OK | MB_ICONWARNING);
        return;
    }
    lblDocumento.SetCaption(VarToStr(descricao));
    CriarPainelParametros();
}

void TF_ImprimeDocumento::gbParametrosEnter(Component* Sender) {
    (void)Sender;
    // Passes the focus on when the group box itself receives it. When one of its inputs is active
    // the message must not be sent, as it would skip that input.
    if (ActiveControl() == &gbParametros)
        Perform(WM_NEXTDLGCTL, 0);
}

// ---- the parameter panel

void TF_ImprimeDocumento::LimparPainelParametros() {
    // The entries point to the controls freed below, so they go first.
    entradas_.clear();
    // Freeing a component takes it off its owner's list, which is what ends this loop. Labels,
    // inputs and buttons are all created with gbParametros as owner, so none is left to clash with
    // the names of the next panel.
    while (gbParametros.ComponentCount() > 0)
        Free(gbParametros.Components(gbParametros.ComponentCount() - 1));
    gbParametros.SetHeight(kAlturaGrupo);
    SetHeight(kAlturaJanela);
}

// Builds a label for each parameter row and, for the known kinds, an input with an optional search
// button. It only adds, so LimparPainelParametros has to run before it.
void TF_ImprimeDocumento::CriarPainelParametros() {
    qryParametros.Close();
    qryParametros.ParamByName("ID_MODELO_DOCUMENTO").SetAsString(Trim(edtDocumento.Text()));
    qryParametros.Open();
    int topo = 25;
    bool primeira = true;
    bool anteriorLista = false;
    for (qryParametros.First(); !qryParametros.Eof(); qryParametros.Next()) {
        const std::string nome = qryParametros.FieldByName("NOME").AsString();
        // AnsiUpperCase raises accented letters too, which the comparison with "NUMÉRICO" needs.
        const std::string tipo =
            velta::rtl::AnsiUpperCase(qryParametros.FieldByName("TIPO").AsString());
        const bool lista = tipo == "LISTA DE VALORES";
        // The step depends on the row before, since a list is taller. For text, list, text the
        // tops are 25, 50 and 100: the list is 49 high and ends at 99.
        if (!primeira)
            topo += anteriorLista ? 50 : 25;
        primeira = false;
        anteriorLista = lista;

        // For text, list, text the group box grows from 25 to 50, 103 and 128, and the window from
        // 145 to 170, 223 and 248.
        int aumento = lista ? 25 + 28 : 25;
        gbParametros.SetHeight(gbParametros.Height() + aumento);
        // The window stops growing 70 short of the screen height, while the group box keeps its
        // full growth. On a screen 768 high the window gets no taller than 698.
        if (Screen().Height() - 70 >= Height() + aumento)
            SetHeight(Height() + aumento);

        Label* rotulo = Create<Label>(&gbParametros, "lbl" + nome);
        rotulo->SetParent(&gbParametros);
        rotulo->SetAutoSize(false);
        rotulo->SetAlignment(Alignment::taRightJustify);
        rotulo->SetCaption(qryParametros.FieldByName("LABEL").AsString());
        rotulo->SetBounds(2, topo + 3, 100, 13);

        EntradaPainel entrada;
        entrada.nome = nome;
        // ORDEM is also the key under which a list's values are handed to GravaClausulaIn.
        entrada.ordem = static_cast<int>(qryParametros.FieldByName("ORDEM").AsInteger());
        const int largura = static_cast<int>(qryParametros.FieldByName("TAMANHO").AsInteger());
        if (tipo == "CARACTER" || tipo == "NUMÉRICO") {
            Edit* edit = Create<Edit>(&gbParametros, nome);
            edit->SetText(qryParametros.FieldByName("VALOR_DEFAULT").AsString());
            entrada.controle = edit;
        } else if (tipo == "DATA") {
            DateEdit* data = Create<DateEdit>(&gbParametros, nome);
            // A date starts at today; VALOR_DEFAULT is read for text and number inputs only.
            data->SetDate(velta::rtl::Date());
            entrada.tipo = EntradaPainel::Tipo::Data;
            entrada.controle = data;
        } else if (lista) {
            Memo* memo = Create<Memo>(&gbParametros, nome);
            memo->SetScrollBars(ScrollStyle::ssVertical);
            memo->SetHint("Pressione Ctrl+ENTER para adicionar itens");
            memo->SetShowHint(true);
            entrada.tipo = EntradaPainel::Tipo::Lista;
            entrada.controle = memo;
        } else {
            continue;  // a kind without an input: the label only
        }
        // Past this point the entry has a control. A kind without one never reaches entradas_, so
        // code that walks the entries can use controle without testing it.
        CustomEdit& controle = *entrada.controle;
        controle.SetParent(&gbParametros);
        controle.SetBounds(104, topo, largura, lista ? 21 + 28 : 21);
        controle.SetTag(entrada.ordem);
        controle.SetTabStop(true);

        if (qryParametros.FieldByName("PESQUISA_DESCRICAO").AsInteger() == 1) {
            entrada.psq = Create<SpeedButton>(&gbParametros, "psq" + nome);
            entrada.psq->SetParent(&gbParametros);
            entrada.psq->SetFlat(true);
            entrada.psq->SetGlyph("search");
            // The button stands 2 to the right of the input and the description after it. With
            // TAMANHO 120 the button covers 226 to 249 and the description starts at 251.
            entrada.psq->SetBounds(104 + largura + 2, topo, 23, 22);
            if (lista) {
                entrada.psq->OnClick = Bind(this, &TF_ImprimeDocumento::PesquisaLista);
            } else {
                entrada.psq->OnClick = Bind(this, &TF_ImprimeDocumento::PesquisaDescricao);
                entrada.lblPsq = Create<Label>(&gbParametros, "lblPsq" + nome);
                entrada.lblPsq->SetParent(&gbParametros);
                velta::ui::Font fonte = entrada.lblPsq->Font();
                fonte.Style = fsBold;
                fonte.FontColor = clNavy;
                entrada.lblPsq->SetFont(fonte);
                entrada.lblPsq->SetCaption("");
                entrada.lblPsq->SetBounds(104 + largura + 27, topo + 3, 200, 13);
                // Keeps the description in step with a code typed by hand, not only with one
                // picked in the dialog.
                controle.OnExit = Bind(this, &TF_ImprimeDocumento::SaidaEntradaPesquisa);
            }
            // The lambda copies the pointer, not the local entry, which is gone after this pass.
            // Button and input have the same owner and are freed together.
            SpeedButton* botao = entrada.psq;
            if (entrada.tipo != EntradaPainel::Tipo::Data)
                controle.OnKeyDown = [botao](Component*, Word& Key, ShiftState) {
                    if (Key == VK_F3)
                        botao->Click();
                };
        }
        entradas_.push_back(entrada);
    }
    qryParametros.Close();
}

// Finds the entry from either its input or its search button, so one handler serves all
// parameters. The result points into entradas_ and is valid only until the panel is cleared or
// rebuilt; null means the component belongs to no entry.
const TF_ImprimeDocumento::EntradaPainel* TF_ImprimeDocumento::EntradaDe(
    const Component* componente) const {
    for (const EntradaPainel& e : entradas_)
        if (e.controle == componente || e.psq == componente)
            return &e;
    return nullptr;
}

// Reads the SQL of the query linked to a parameter of the current model. Both sides of the name
// comparison are in upper case, so the spelling in the table does not matter. Without a linked
// query the result is an empty string.
std::string TF_ImprimeDocumento::ComandoPesquisaParametro(const std::string& nome) {
    velta::db::Params p;
    p.CreateParam("NOME").SetAsString(velta::rtl::UpperCase(nome));
    p.CreateParam("ID_MODELO_DOCUMENTO").SetAsString(Trim(edtDocumento.Text()));
    const auto row = velta::framework::FirstRow(
        "SELECT /*PRG#7730*/ Q.COMANDO_SQL FROM VELTA.MODELO_DOCUMENTO_QUERY Q, "
        "VELTA.MODELO_DOCUMENTO_PARAMETRO P "
        "WHERE P.ID_MODELO_DOCUMENTO_QUERY = Q.ID_MODELO_DOCUMENTO_QUERY "
        "AND UPPER(P.NOME) = :NOME AND P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO",
        p);
    return row ? VarToStr(row->values.at(0)) : std::string();
}

void TF_ImprimeDocumento::PesquisaDescricao(Component* Sender) {
    const EntradaPainel* e = EntradaDe(Sender);
    if (!e)
        return;
    const Variant escolhido = F_PesquisaGlobal5->Open(ComandoPesquisaParametro(e->nome), 1, 1, 2,
                                                      pgStyle::pgWordSearch, "");
    if (escolhido.IsNullOrEmpty())
        return;
    e->controle->SetText(VarToStr(escolhido));
    // Fills in the description at once, since setting the text does not raise the exit event.
    SaidaEntradaPesquisa(e->controle);
    if (e->controle->CanFocus())
        SetActiveControl(e->controle);
}

// Shows the description that belongs to the typed value. Entries without a description label, such
// as lists, are left alone.
void TF_ImprimeDocumento::SaidaEntradaPesquisa(Component* Sender) {
    const EntradaPainel* e = EntradaDe(Sender);
    if (!e || !e->lblPsq)
        return;
    const std::string texto = e->controle->Text();
    if (texto.empty()) {
        e->lblPsq->SetCaption("");
        return;
    }
    // The search command is opened once just to learn the name of its first column, then wrapped
    // and filtered by it. For "SELECT ID, NOME FROM T" the second statement is SELECT * FROM
    // (SELECT ID, NOME FROM T) WHERE to_char("ID") = :VALOR_PESQUISA, and NOME is shown.
    const std::string comando = ComandoPesquisaParametro(e->nome);
    velta::db::Query colunas("Q_Colunas");
    colunas.SQL().SetText(comando);
    colunas.Open();
    const std::string primeira = colunas.FieldCount() > 0 ? colunas.Fields(0).FieldName() : "";
    colunas.Close();
    // The typed text is bound, never written into the statement.
    velta::db::Query descricao("Q_Descricao");
    // The quotes keep the column name exactly as returned, needed for aliases with accents or
    // lower case. to_char lets a numeric key be compared with the typed text.
    descricao.SQL().SetText("SELECT * FROM (" + comando + ") WHERE to_char(\"" + primeira +
                            "\") = :VALOR_PESQUISA");
    descricao.ParamByName("VALOR_PESQUISA").SetAsString(texto);
    descricao.Open();
    // The second column is the description; with no matching row or only one column the label is
    // blanked.
    e->lblPsq->SetCaption(!descricao.IsEmpty() && descricao.FieldCount() > 1
                              ? descricao.Fields(1).AsString()
                              : std::string());
}

// Moves one input's value into a query parameter. A date input is bound as a date when comoData
// asks for it or the parameter is already of type DateTime, and otherwise as the text on screen.
void TF_ImprimeDocumento::ValorEntrada(const EntradaPainel& e, velta::db::Param& param,
                                       bool comoData) const {
    switch (e.tipo) {
        case EntradaPainel::Tipo::Data:
            if (comoData || param.dataType == velta::db::FieldType::DateTime) {
                const double data = static_cast<DateEdit*>(e.controle)->Date();
                // A date of 0 means that no date was entered, so empty text is bound and not day
                // zero.
                if (data == 0)
                    AtribuiTextoParametro(param, "");
                else
                    param.SetAsDateTime(data);
            } else {
                AtribuiTextoParametro(param, e.controle->Text());
            }
            break;
        case EntradaPainel::Tipo::Lista:
            AtribuiTextoParametro(param, e.controle->Text());
            break;
        case EntradaPainel::Tipo::Texto:
            AtribuiTextoParametro(param, e.controle->Text());
            break;
    }
}

// Hands over each list under its parameter's ORDEM, one value per memo line. A list without lines
// is still handed over, as an empty vector.
void TF_ImprimeDocumento::GravaListasClausulaIn() {
    for (const EntradaPainel& e : entradas_) {
        if (e.tipo != EntradaPainel::Tipo::Lista)
            continue;
        std::vector<Variant> valores;
        for (const std::string& linha : static_cast<Memo*>(e.controle)->Lines())
            valores.emplace_back(linha);
        GravaClausulaIn(e.ordem, valores);
    }
}

// Adds a value picked in the dialog to a list. The parameter's search may depend on other inputs,
// so their present values are bound first.
void TF_ImprimeDocumento::PesquisaLista(Component* Sender) {
    const EntradaPainel* lista = EntradaDe(Sender);
    if (!lista)
        return;
    const std::string comando = ComandoPesquisaParametro(lista->nome);
    // The other inputs' values for the statement's placeholders, bound on the
    // dialog's query before it wraps the statement.
    velta::db::Query& consulta = F_PesquisaGlobal5->Query;
    consulta.Close();
    consulta.SQL().SetText(comando);
    for (velta::db::Param& p : consulta.Params())
        for (const EntradaPainel& e : entradas_)
            if (&e != lista && velta::rtl::SameText(e.nome, p.name)) {
                // A placeholder takes a single value, so another list contributes just its first
                // line, or empty text when it has none.
                if (e.tipo == EntradaPainel::Tipo::Lista) {
                    const auto linhas = static_cast<Memo*>(e.controle)->Lines();
                    p.SetAsString(linhas.empty() ? std::string() : linhas.front());
                } else {
                    ValorEntrada(e, p, true);
                }
            }
    // Done before the dialog opens, so that the lists are handed over before the search runs.
    GravaListasClausulaIn();
    const Variant escolhido = F_PesquisaGlobal5->Open(comando, 1, 2, 3, pgStyle::pgWordSearch, "");
    if (!escolhido.IsNullOrEmpty()) {
        Memo& memo = *static_cast<Memo*>(lista->controle);
        // The choice becomes the last line and the lines already there are kept; a cancelled
        // dialog changes nothing.
        std::vector<std::string> linhas = memo.Lines();
        linhas.push_back(VarToStr(escolhido));
        memo.SetLines(linhas);
    }
    if (lista->controle->CanFocus())
        SetActiveControl(lista->controle);
}

// ---- the model's queries

void TF_ImprimeDocumento::CriarConsultasModelo(bool relatorio) {
    // A code that is not a number becomes 0 here and raises no error.
    Consultas.Criar(velta::rtl::StrToFloatDef(Trim(edtDocumento.Text()), 0), relatorio, true,
                    false);
}

// Runs on a change of code, on close, at the end of a run and in the destructor, so it has to cope
// with nothing having been created.
void TF_ImprimeDocumento::DestruirConsultasModelo() {
    CurrentReport.reset();  // it refers to the pipelines
    Consultas.Destruir();
}

// Binds the panel to the model's queries, matching names without regard to case. Each query is
// closed first so that its next opening uses the new values; a parameter with no input of its name
// is left untouched.
void TF_ImprimeDocumento::AtribuirParametrosConsultas() {
    for (TConsultasModelo::Consulta& c : Consultas.Consultas()) {
        c.query->Close();
        for (velta::db::Param& p : c.query->Params())
            for (const EntradaPainel& e : entradas_)
                if (velta::rtl::SameText(e.nome, p.name))
                    ValorEntrada(e, p, false);
    }
    GravaListasClausulaIn();
}

// ---- running a model

void TF_ImprimeDocumento::B_VisualizaClick(Component* Sender) {
    // Both actions share this handler, and only Sender tells printing from viewing.
    Executar(Sender == &B_Imprime, Sender);
}

// The order matters: the code first, then the exit handler that builds the inputs, then their
// values, then the run. Repeating the same ID keeps the existing panel, so an input that Params
// leaves out keeps its earlier value.
void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const velta::db::Params& Params,
                                                  Component* Sender) {
    edtDocumento.SetText(velta::rtl::FormatFloat("0", ID));
    edtDocumentoExit(&edtDocumento);
    AplicarParametros(Params);
    Executar(true, Sender);
}

// Word is brought forward only when Sender is B_Visualiza; with another Sender the merged copies
// stay with Editor without MostrarWord being called.
void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const velta::db::Params& Params,
                                                    Component* Sender) {
    edtDocumento.SetText(velta::rtl::FormatFloat("0", ID));
    edtDocumentoExit(&edtDocumento);
    AplicarParametros(Params);
    Executar(false, Sender);
}

void TF_ImprimeDocumento::AplicarParametros(const velta::db::Params& Params) {
    for (const velta::db::Param& item : Params)
        for (const EntradaPainel& e : entradas_) {
            // Names must match exactly here, case included, unlike the binding to the queries. An
            // item with no input of that name is ignored.
            if (e.nome != item.name)
                continue;
            if (e.tipo == EntradaPainel::Tipo::Data)
                static_cast<DateEdit*>(e.controle)->SetDate(item.AsDateTime());
            else
                e.controle->SetText(item.AsString());
        }
}

// Reads the model row and chooses the path by TIPO: "R" is a report, any other value a
// word-processor document.
void TF_ImprimeDocumento::Executar(bool imprimir, Component* Sender) {
    if (Trim(edtDocumento.Text()).empty()) {
        MessageBox("Informe um modelo antes !!!", kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    bool encontrado = false;
    try {
        Q_Reports.Close();
        Q_Reports.ParamByName("ID_MODELO_DOCUMENTO").SetAsString(Trim(edtDocumento.Text()));
        Q_Reports.Open();
        encontrado = !Q_Reports.IsEmpty();
    } catch (const velta::rtl::Exception&) {
        // A database error is treated like a missing row, so both end in the same message.
        encontrado = false;
    }
    if (!encontrado) {
        MessageBox("Problemas ao buscar o modelo. Verifique o cadastro de modelos!", kAdvertencia,
                   MB_OK | MB_ICONERROR);
        return;
    }
    // Releases the queries and CurrentReport on every way out from here, exceptions included, so
    // nothing may keep using the report after Executar returns. Merged copies belong to Editor and
    // are not touched.
    struct Libera {
        TF_ImprimeDocumento& janela;
        ~Libera() { janela.DestruirConsultasModelo(); }
    } libera{*this};
    if (Q_Reports.FieldByName("TIPO").AsString() == "R")
        ExecutarRelatorio(imprimir);
    else
        ExecutarDocumento(imprimir, Sender);
}

// The queries must exist before LigarPipelines can connect them to the report, and the parameters
// must be bound before printing or preview reads the data.
void TF_ImprimeDocumento::ExecutarRelatorio(bool imprimir) {
    CurrentReport = std::make_unique<velta::report::Report>();
    CriarConsultasModelo(true);
    Consultas.LigarPipelines(*CurrentReport);
    CarregaTemplate(*CurrentReport, Q_Reports.FieldByName("MODELO").AsString(),
                    Q_Reports.FieldByName("DESCRICAO").AsString());
    AtribuirParametrosConsultas();
    if (imprimir)
        ImprimirRelatorio();
    else
        VisualizarRelatorio();
}

void TF_ImprimeDocumento::VisualizarRelatorio() {
    CurrentReport->DeviceType = "Screen";
    Preview(this, *CurrentReport);
}

void TF_ImprimeDocumento::ImprimirRelatorio() {
    CurrentReport->DeviceType = "Printer";
    // A report prints without asking; only document models go through PrintDialog1.
    CurrentReport->ShowPrintDialog = false;
    CurrentReport->Print();
}

void TF_ImprimeDocumento::ExecutarDocumento(bool imprimir, Component* Sender) {
    const std::string tipo = TEditorTexto::DetectarEditorTexto();
    if (tipo == kEditorNenhum) {
        TEditorTexto::MensagemNenhumSoftware();
        return;
    }
    const bool word = tipo == kEditorWord;
    if (word ? Editor.IniciarWord() : Editor.IniciarOpenOffice()) {
        try {
            CriarConsultasModelo(false);
            AtribuirParametrosConsultas();
            const std::string caminho =
                Editor.CaminhoModelo(Q_Reports.FieldByName("NOME_ARQUIVO").AsString());
            // The file has to be on disk before the merge, which opens its copies from this path.
            // MODELO holds the document's bytes here, while for a report it is the template.
            TEditorTexto::GravarModelo(caminho, Q_Reports.FieldByName("MODELO").AsString());
            Editor.MesclarDocumento(caminho, tipo, Sender == &B_Imprime,
                                    Q_Reports.FieldByName("ID_MODELO_DOCUMENTO").AsFloat(),
                                    [this](const std::string& nome) -> velta::db::Dataset* {
                                        return Consultas.Query(nome);
                                    });
        } catch (const ECampoMesclagem& e) {
            // A field no query fills: nothing is produced.
            MessageBox(e.Message(), kAdvertencia, MB_OK | MB_ICONWARNING);
            // ECampoMesclagem derives from Exception, so its handler has to stand before the
            // general one. Returning here skips both the printing and the completion message.
            Editor.FecharEditores();
            return;
        } catch (const velta::rtl::Exception&) {
            MensagemFalhaModelo(tipo);
        }
    }
    // Viewing returns before the closing guard below exists, so the copies stay open for the user.
    if (!imprimir) {
        if (word && Sender == &B_Visualiza)
            Editor.MostrarWord();
        ProcessoConcluido();
        return;
    }
    // Closes the copies after printing, after a cancelled dialog and when a print queue that does
    // not empty raises EFilaImpressao.
    struct Fecha {
        TEditorTexto& editor;
        ~Fecha() { editor.FecharEditores(); }
    } fecha{Editor};
    if (PrintDialog1.Execute()) {
        // The choice is made the current printer, not just passed on, because the wait for the
        // queue looks at the current printer. An empty name keeps the present one.
        if (!PrintDialog1.PrinterName.empty())
            velta::office::CurrentPrinter().SetDevice(PrintDialog1.PrinterName);
        int copias = PrintDialog1.Copies;
        // For OpenOffice a count of 0 or less becomes 1; Word receives the dialog's number
        // unchanged.
        if (!word && copias <= 0)
            copias = 1;
        Editor.ImprimirDocumentos(tipo, velta::office::CurrentPrinter().Device(), copias);
        ProcessoConcluido();
    }
}

VELTA_REGISTER_FORM(TF_ImprimeDocumento)
