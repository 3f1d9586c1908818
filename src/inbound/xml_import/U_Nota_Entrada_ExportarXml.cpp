/*
 * Exports the stored XML of the entry notes ticked in a grid to a folder tree under the company's
 * base path. The current row of the company query drives the form: it filters the notes, fills the
 * path label and supplies the base path and CNPJ for the export. Choosing a company or changing
 * the period reopens the notes query, whose rows start unticked. Ticks live only in the cached
 * dataset, and the export clears them row by row as it goes, so a run that stops halfway leaves
 * the remaining notes ticked.
 */
#include "inbound/xml_import/U_Nota_Entrada_ExportarXml.h"

#include <filesystem>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/RegistroDocumentosRecebidos.h"
#include "inbound/xml_import/SelecaoGrade.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/os/Files.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml = nullptr;

namespace {

const char kSeparador = std::filesystem::path::preferred_separator;

}  // namespace

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Nota_Entrada_ExportarXml") {
    SetCaption("Exportar XML");
    SetBounds(0, 0, 1000, 560);
    SetPosition(Position::poScreenCenter);
    SetBorderStyle(BorderStyle::bsSizeable);
    // Nothing is created on this form, so the inherited button and menu item for a new record are
    // hidden, and the inherited save button becomes the export button.
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption("&Exportar");
    B_Grava.SetHint("Exportar XML para a Caminho configurado nos Parâmetros Fiscais");
    B_Sair.SetTag(1);
    B_Grava.SetTag(2);

    // The left join keeps companies that have no base path, which B_GravaClick then refuses. The
    // extra row with code 0 stands for all companies and has no path or CNPJ. Sorting by the
    // padded text puts (02) before (10).
    Q_Empresa.SQL().SetText(SqlLines({
        "SELECT /*PRG# 1753*/ E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "       L.CAMINHO_BASE, E.CGC",
        "  FROM VELTA_FIS.EMPRESA E",
        "  LEFT JOIN VELTA_FIS.PARAMETRO_LIVROS L ON L.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
        " WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
        "UNION ALL",
        "SELECT 0, '<Todas>', NULL, NULL FROM DUAL",
        " ORDER BY 2",
    }));
    Q_Empresa.AfterScroll = [this](db::Dataset& d) { Q_EmpresaAfterScroll(d); };
    // The inner join to the stored XML limits the list to notes that have a file to write. The
    // constant 0 named Check gives each row its tick. Code 0 lifts the company filter, but the
    // permitted companies still apply. The manifest join takes only the highest history id of each
    // key, so several events do not repeat the note.
    Q_Nota_Entrada.SQL().SetText(SqlLines({
        "SELECT /*PRG# 1753*/ N.*, 0 \"Check\",",
        "       NVL(MD.CODIGO_MODELO, MC.CODIGO_MODELO) CODIGO_MODELO_DOCUMENTO,",
        "       MD.DESCRICAO DESCRICAO_MODELO_DOCUMENTO,",
        "       SUBSTR(CASE WHEN NF.EMITENTE = 0 THEN VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO)",
        "                   ELSE DECODE(N.SITUACAO, 'A', 'Aberta', 'D', 'Divergências',",
        "                               'V', 'Advertências', 'F', 'Fechada', 'O', 'Ag. Análise',",
        "                               'L', 'Analisado', 'C', 'Cancelada', 'R', 'Denegada')",
        "              END, 1, 255) DESC_SITUACAO,",
        "       CASE WHEN NF.EMITENTE = 0",
        "            THEN VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)) END",
        "         DESC_FORMA_EMISSAO,",
        "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)",
        "         CODIGO_CLIENTE_FORNECEDOR,",
        "       DECODE(F.CGC, NULL, CL.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,",
        "       F.CGC CGC_FORNECEDOR,",
        "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') "
        "CRIACAO,",
        "       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,",
        "       " + inbound::SqlDescricaoEventoManifesto("HM.EVENTO") + " ULTIMO_EVENTO,",
        "       DECODE(HM.EVENTO, '1', 'Sim/Confirmado', 'CO', 'Sim/Confirmado') MDE,",
        "       TP.VALOR VALOR_TITULO, X.ARQUIVO_XML DOWNLOAD, X.CHAVE",
        "  FROM VELTA_MAT.NOTA_ENTRADA N",
        "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  JOIN VELTA_FIS.MDE_XMLNFE X ON X.CHAVE = N.CHAVE_ACESSO_NFE",
        "   AND X.ARQUIVO_XML IS NOT NULL",
        "  LEFT JOIN VELTA_FIS.MODELO_DOCUMENTO_EFD MD",
        "    ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
        "  LEFT JOIN VELTA_FIS.MODELO_DOCUMENTO_EFD MC",
        "    ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
        "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "  LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
        "  LEFT JOIN VELTA_NFE.HISTORICO_MANIFESTO HM",
        "    ON HM.ID_HISTORICO_MANIFESTO = (SELECT MAX(H.ID_HISTORICO_MANIFESTO)",
        "                                      FROM VELTA_NFE.HISTORICO_MANIFESTO H",
        "                                     WHERE H.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)",
        "  LEFT JOIN VELTA_FIN.TITULO_PAGAR TP",
        "    ON TP.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR",
        " WHERE (:CODIGO_EMPRESA = 0 OR N.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
        "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')",
        "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS EP)",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.DEVOLUCAO_CLIENTE DV",
        "                    WHERE DV.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
        "   AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        " ORDER BY N.DATA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA",
    }));
    // Cached updates let the ticks be edited and posted in memory, although Check is a constant of
    // the query and not a column of any table.
    Q_Nota_Entrada.SetCachedUpdates(true);
    // The update sets the key to its own value, so the dataset has a valid statement for modified
    // rows while the note's data stays the same even if it runs.
    Upd_Nota_Entrada.ModifySQL().SetText(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = SEQUENCIAL_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);

    pnlTopo.SetParent(this);
    pnlTopo.SetAlign(Align::alTop);
    pnlTopo.SetHeight(40);
    lbEmpresa.SetParent(&pnlTopo);
    lbEmpresa.SetCaption("E&mpresa");
    lbEmpresa.SetBounds(8, 12, 52, 16);
    Combo_Empresa.SetParent(&pnlTopo);
    Combo_Empresa.SetBounds(62, 8, 300, 21);
    Combo_Empresa.SetListSource(&DS_Empresa);
    Combo_Empresa.SetKeyFieldNames("CODIGO_EMPRESA");
    Combo_Empresa.SetListFieldNames("RAZAO_SOCIAL");
    Combo_Empresa.OnChange = [this](Component* s) { Combo_EmpresaCloseUp(s); };
    lbPeriodo.SetParent(&pnlTopo);
    lbPeriodo.SetCaption("Período Entrada");
    lbPeriodo.SetBounds(372, 12, 96, 16);
    DataInicialEd.SetParent(&pnlTopo);
    DataInicialEd.SetBounds(470, 8, 96, 21);
    DataFinalEd.SetParent(&pnlTopo);
    DataFinalEd.SetBounds(572, 8, 96, 21);
    for (KitDateEdit* e : {&DataInicialEd, &DataFinalEd})
        e->OnChange = [this](Component*) {
            // Dates set before the form is shown do not run the queries; only a change made on the
            // visible form reloads the data.
            if (Visible())
                AtualizaDados();
        };
    lbTituloCaminho.SetParent(&pnlTopo);
    lbTituloCaminho.SetCaption("Caminho");
    lbTituloCaminho.SetBounds(680, 12, 52, 16);
    lbCaminho.SetParent(&pnlTopo);
    lbCaminho.SetBounds(736, 12, 250, 16);

    pnlRodape.SetParent(this);
    pnlRodape.SetAlign(Align::alBottom);
    pnlRodape.SetHeight(60);
    lbLegenda.SetParent(&pnlRodape);
    lbLegenda.SetCaption("Legenda:");
    lbLegenda.SetBounds(8, 6, 56, 16);
    int x = 68;
    // These labels are more than a caption for the user: the grid painting takes each situation's
    // text colour from the font of its label. Each is 84 wide and starts 90 after the one before,
    // from 68 to 518.
    for (const auto& [rotulo, texto] :
         {std::pair{&lbLegendaAbertas, "Abertas"}, std::pair{&lbLegendaDivergentes, "Divergentes"},
          std::pair{&lbLegendaCanceladas, "Canceladas"}, std::pair{&lbLegendaFechadas, "Fechadas"},
          std::pair{&lbLegendaAdvertencias, "Advertências"},
          std::pair{&lbLegendaDenegadas, "Denegadas"}}) {
        rotulo->SetParent(&pnlRodape);
        rotulo->SetCaption(texto);
        rotulo->SetBounds(x, 6, 84, 16);
        x += 90;
    }
    x = 8;
    for (const auto& [botao, dica] : {std::pair{&b_SelecionarTodos, "Selecionar Todos"},
                                      std::pair{&b_DesmarcarTodos, "Desmarcar Todos"},
                                      std::pair{&b_InverterSelecao, "Inverter Seleção"}}) {
        botao->SetParent(&pnlRodape);
        botao->SetHint(dica);
        botao->SetCaption(dica);
        botao->SetBounds(x, 28, 120, 25);
        x += 126;
    }
    // The three buttons share one routine and differ by the value: 1 ticks, 0 clears and -1
    // inverts.
    b_SelecionarTodos.OnClick = [this](Component*) { MarcarDesmarcarTodos(1); };
    b_DesmarcarTodos.OnClick = [this](Component*) { MarcarDesmarcarTodos(0); };
    b_InverterSelecao.OnClick = [this](Component*) { InverterSelecao(); };

    grd_NotasEntrada.SetParent(this);
    grd_NotasEntrada.SetAlign(Align::alClient);
    grd_NotasEntrada.CreateLevel(&view_NotasEntrada, "grd_NotasEntradaLevel1");
    GridTableView& v = view_NotasEntrada;
    v.SetDataSource(&DS_Nota_Entrada);
    v.SetEditing(true);
    // A tick is posted as soon as it is clicked, so the count and the export see it without the
    // user leaving the cell first.
    v.SetImmediatePost(true);
    v.Bands().push_back(GridBand{""});
    struct Coluna {
        const char* titulo;
        const char* campo;
        bool visivel;
    };
    // A hidden column is still reachable through the view, and the row painting depends on that
    // for SITUACAO. Removing it from this list because it is not shown would break the colours.
    const Coluna colunas[] = {
        {"", "Check", true},
        {"Emp.", "CODIGO_EMPRESA", true},
        {"Mod.", "CODIGO_MODELO_DOCUMENTO", true},
        {"Esp.", "ESPECIE", true},
        {"Série", "SERIE", true},
        {"Documento", "NOTA_ENTRADA", true},
        {"Situação", "DESC_SITUACAO", true},
        {"Modo", "DESC_FORMA_EMISSAO", true},
        {"Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA", true},
        {"Remetente", "CODIGO_CLIENTE_FORNECEDOR", true},
        {"Razão Social", "NOME_CLIENTE_FORNECEDOR", true},
        {"Emissão", "DATA_EMISSAO", true},
        {"Entrada", "DATA_ENTRADA", true},
        {"Valor Total", "VALOR_TOTAL", true},
        {"Chave de Acesso", "CHAVE_ACESSO_NFE", true},
        {"Criação", "CRIACAO", true},
        {"Importada", "IMPORTADA_D", true},
        {"MDe", "ULTIMO_EVENTO", true},
        {"SITUACAO", "SITUACAO", false},
        {"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", false},
        {"MDE", "MDE", false},
    };
    for (const Coluna& c : colunas) {
        GridColumn& col = v.CreateColumn(std::string("colExp_") + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetVisible(c.visivel);
        // Every column starts read-only, and only the tick column is opened again below, so that
        // part has to stay after the loop.
        col.SetEditing(false);
    }
    GridColumn& marca = *v.ColumnByFieldName("Check");
    // The checkbox uses 1 and 0, the same values the query, the marking buttons and the export
    // loop work with.
    marca.SetCheckBox(rtl::Variant(1), rtl::Variant(0));
    marca.SetEditing(true);
    marca.SetWidth(24);
    v.ColumnByFieldName("CHAVE_ACESSO_NFE")->SetWidth(300);
    v.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*, CellStyle& estilo) {
        view_NotasEntradaCustomDrawCell(registro, estilo);
    };
}

TF_Nota_Entrada_ExportarXml::~TF_Nota_Entrada_ExportarXml() {
    // Another instance may own the global by now, so it is reset only if it still points here.
    if (F_Nota_Entrada_ExportarXml == this)
        F_Nota_Entrada_ExportarXml = nullptr;
}

void TF_Nota_Entrada_ExportarXml::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    OrdenaBotoesBarra(ToolBar1);
}

void TF_Nota_Entrada_ExportarXml::AtualizaDados() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    const double lista =
        F_Nota_Entrada_Novo != nullptr ? F_Nota_Entrada_Novo->EmpresaSelecionada() : 0;
    // The company starts as the one chosen in the notes list, or 0 when that form does not exist.
    // If the code is not among the permitted companies, the first row is used.
    if (!Q_Empresa.Locate("CODIGO_EMPRESA", rtl::Variant(lista)))
        Q_Empresa.First();
    Combo_Empresa.SetEditValue(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    // The label is set here directly as well, so it agrees with the selected row however the
    // cursor got there.
    lbCaminho.SetCaption(Q_Empresa.FieldByName("CAMINHO_BASE").AsString());
    AbreNotas(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
}

void TF_Nota_Entrada_ExportarXml::AbreNotas(double empresa) {
    // The query is closed before its parameters change and reopened with all three set. Reopening
    // reads the rows again, so earlier ticks are lost. The time is cut from both dates, leaving
    // midnight as each bound.
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Nota_Entrada.ParamByName("DATA_INICIAL").SetAsDateTime(rtl::DateOf(DataInicialEd.Date()));
    Q_Nota_Entrada.ParamByName("DATA_FINAL").SetAsDateTime(rtl::DateOf(DataFinalEd.Date()));
    Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp(Component*) {
    const rtl::Variant escolhida = Combo_Empresa.EditValue();
    // An empty choice, a closed company query or an unknown code leaves the present list alone. A
    // successful Locate also moves the company row, which matters beyond the filter: the export
    // reads its base path and CNPJ from there.
    if (escolhida.IsNullOrEmpty() || !Q_Empresa.Active() ||
        !Q_Empresa.Locate("CODIGO_EMPRESA", escolhida))
        return;
    AbreNotas(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
}

void TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll(db::Dataset& d) {
    lbCaminho.SetCaption(d.FieldByName("CAMINHO_BASE").AsString());
}

void TF_Nota_Entrada_ExportarXml::MarcarDesmarcarTodos(int valor) {
    inbound::MarcaLinhas(Q_Nota_Entrada, "Check", valor);
}

void TF_Nota_Entrada_ExportarXml::InverterSelecao() {
    MarcarDesmarcarTodos(-1);
}

int TF_Nota_Entrada_ExportarXml::QuantidadeSelecionada() {
    // The count goes through the grid's view and needs the Check column to exist, since the
    // pointer is used without a test.
    return inbound::ContaMarcadas(view_NotasEntrada, *view_NotasEntrada.ColumnByFieldName("Check"));
}

void TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell(int registro, CellStyle& estilo) {
    GridTableView& v = view_NotasEntrada;
    // The colour depends on the situation letter, not on the description shown. Letters without a
    // legend, such as O and L, keep the black set below.
    const std::string situacao = v.DisplayText(registro, *v.ColumnByFieldName("SITUACAO"));
    estilo.TextColor = clBlack;
    estilo.Style = 0;
    for (const auto& [letra, legenda] :
         {std::pair{"D", &lbLegendaDivergentes}, std::pair{"A", &lbLegendaAbertas},
          std::pair{"F", &lbLegendaFechadas}, std::pair{"V", &lbLegendaAdvertencias},
          std::pair{"C", &lbLegendaCanceladas}, std::pair{"R", &lbLegendaDenegadas}})
        if (situacao == letra)
            estilo.TextColor = legenda->Font().FontColor;
    // The focused row is handled last, so its white text replaces the situation's colour.
    if (v.FocusedRecordIndex() == registro) {
        estilo.TextColor = clWhite;
        estilo.Background = 0x800000;
    }
}

// The checks run from cheapest to final: something ticked, a base path present, then the user's
// confirmation. Nothing is written or unticked before all three pass.
void TF_Nota_Entrada_ExportarXml::B_GravaClick(Component*) {
    if (QuantidadeSelecionada() == 0) {
        MessageBox("Não há notas fiscais selecionadas.", "Informação", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::string base = Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                                 ? Q_Empresa.FieldByName("CAMINHO_BASE").AsString()
                                 : std::string();
    // This also stops an export with all companies selected, because that row has no base path.
    // Notes are therefore exported with one company chosen.
    if (rtl::Trim(base).empty()) {
        MessageBox(
            "É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros "
            "Fiscais.",
            "Informação", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageDlg("Deseja exportar o arquivo XML das Notas selecionadas?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // The company's folder by its CNPJ's digits: a mask never names folders.
    const std::string cnpj = fiscalkit::Digits(Q_Empresa.FieldByName("CGC").AsString());
    db::Query& q = Q_Nota_Entrada;
    // The loop visits every row, so the grid is detached to keep it from following the cursor.
    q.DisableControls();
    const int atual = q.RecNo();
    // The destructor puts the cursor back and then re-enables the controls on every way out,
    // including the exceptions thrown in the loop. The row is restored first, so the grid wakes up
    // where the user left it. An empty or closed dataset skips the move.
    struct Volta {
        db::Query& q;
        int atual;
        ~Volta() {
            if (atual > 0 && q.Active() && !q.IsEmpty())
                q.SetRecNo(atual);
            q.EnableControls();
        }
    } volta{q, atual};
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("Check").AsInteger() == 1) {
            const std::string chave = rtl::Trim(q.FieldByName("CHAVE").AsString());
            // An invalid key ends the whole export rather than skipping the note. Files written
            // before it stay on disk, and their rows are already unticked.
            if (!fiscalkit::IsValidAccessKey(chave))
                throw rtl::Exception("Chave de acesso inválida: " + chave);
            // The month folder comes from the entry date, not the issue date: a note issued in
            // January and entered in February goes under the folder ending in 02, inside the one
            // named by the CNPJ's digits.
            const std::string pasta =
                base + kSeparador + cnpj + kSeparador +
                rtl::FormatDateTime("yyyy-mm", q.FieldByName("DATA_ENTRADA").AsDateTime());
            if (!os::DirectoryExists(pasta) && !os::ForceDirectories(pasta))
                throw rtl::Exception("Não foi possível criar a pasta " + pasta);
            const std::string arquivo = pasta + kSeparador + "NF" + chave + ".xml";
            // A file that already exists is kept as it is and counts as exported, so running the
            // export again over the same notes does not fail or overwrite anything.
            if (!os::FileExists(arquivo) &&
                !os::WriteNewFile(arquivo, q.FieldByName("DOWNLOAD").AsString()))
                throw rtl::Exception("Não foi possível gravar o arquivo " + arquivo);
        }
        q.Edit();
        // The tick is cleared only after the note's file is in place. If the third of five ticked
        // notes fails, the first two are clear and the other three remain ticked for the next
        // attempt.
        q.FieldByName("Check").SetAsInteger(0);
        q.Post();
    }
    // This point is reached only when no row raised an error, and the message also covers notes
    // whose file was there before.
    MessageBox("Arquivos exportados com sucesso no caminho \"" + base + "\"!", "Informação",
               MB_OK | MB_ICONINFORMATION);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_ExportarXml)
