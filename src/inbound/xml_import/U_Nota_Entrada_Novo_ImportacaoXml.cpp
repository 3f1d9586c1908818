// The list screen's tab "Importação XML": the register of the documents
// other parties issued to the selected company's CNPJ, in the legend's
// colours (struck out unless authorised), without the keys that already
// became inbound invoices; the documents set aside only when asked; the
// selection that never mixes NF-e and CT-e; setting a document aside and
// back; the export of the grid.

#include <tuple>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/RegistroDocumentosRecebidos.h"
#include "inbound/xml_import/SelecaoGrade.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kSqlImportaXml[] = {
    "SELECT /*PRG# 1753*/ DISTINCT 0 \"check\", MDE.ID_MDECONSULTARETORNO id_mdeconsultaretorno,",
    "       MDE.CHAVE chave, MDE.SERIE serie, MDE.NNF nnf, MDE.HANDLE handle, MDE.NSU nsu,",
    "       MDE.CODIGO_EMPRESA codigo_empresa, MDE.ORIGEM_XML origem_xml,",
    "       MDE.ARQUIVO_XML_INVALIDO arquivo_xml_invalido,",
    "       MDE.CIENCIAOPERACAO_CONFIRMADA cienciaoperacao_confirmada,",
    "       MDE.SITUACAO_NFE situacao, MDE.CNPJ_EMITENTE cnpj, MDE.VALOR_TOTAL valortotal,",
    "       MDE.DHEMI dtemissao, MDE.TIPO_CONSULTA especie,",
    "       NVL(MDE.NOME_EMITENTE, NVL(F.RAZAO_SOCIAL, '<NÃO IDENTIFICADO>')) nomeemitente,",
    "       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') \"XML\", 'Não' \"Cadastrado\",",
    "       HM.EVENTO evento,",
    "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
    "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
    "              '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
    "              '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
    "              'X', 'Desacordo', 'CX', 'Cancelamento Desacordo') \"MdeDescricao\",",
    "       CASE WHEN HM.ID_HISTORICO_MANIFESTO IS NULL THEN 'Não'",
    "            WHEN HM.EVENTO = '1' THEN 'Sim/Confirmado' ELSE 'Sim' END \"MDe\",",
    "       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_MULTICTE IM",
    "                          WHERE IM.CTE_CHAVE_ACESSO = MDE.CHAVE)",
    "            THEN 'Sim' ELSE 'Não' END \"MultiCte\",",
    "       NVL(MDE.IGNORAR_IMPORTACAO, 0) ignorar_importacao,",
    "       LPAD(MDE.NSU, 15, '0') nsu_completo",
    "  FROM VELTA_FIS.MDE_CONSULTARETORNO MDE",
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = MDE.CODIGO_EMPRESA",
    "  LEFT JOIN VELTA_MAT.FORNECEDOR F",
    "    ON F.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')",
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')",
    "  LEFT JOIN VELTA_NFE.HISTORICO_MANIFESTO HM",
    "    ON HM.ID_HISTORICO_MANIFESTO = (SELECT MAX(H.ID_HISTORICO_MANIFESTO)",
    "                                      FROM VELTA_NFE.HISTORICO_MANIFESTO H",
    "                                     WHERE H.CHAVE_ACESSO = MDE.CHAVE)",
    " WHERE E.CGC = :cnpj",
    // The emission day within the period (the time of day left out).
    "   AND ((MDE.DHEMI >= :data_inicial AND MDE.DHEMI < :data_final + 1)",
    "        OR :ELIMINAR_FILTRO_DATA = 1)",
    "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N",
    "                    WHERE N.CHAVE_ACESSO_NFE = MDE.CHAVE)",
    "   AND NVL(MDE.IGNORAR_IMPORTACAO, 0) = :ignorar_importacao",
    "   /*FILTRO*/",
    " ORDER BY 2 DESC",
};

}  // namespace

void TF_Nota_Entrada_Novo::CriaAbaImportacaoXml() {
    std::string sql;
    for (const char* linha : kSqlImportaXml)
        sql += std::string(linha) + "\n";
    Q_ImportaXML.SQL().SetText(sql);
    Q_ImportaXML.SetCachedUpdates(true);
    UpImportaXML.ModifySQL().SetText(
        "UPDATE VELTA_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = :IGNORAR_IMPORTACAO"
        " WHERE ID_MDECONSULTARETORNO = :OLD_ID_MDECONSULTARETORNO");
    Q_ImportaXML.SetUpdateObject(&UpImportaXML);
    SQLOriginalImportaXML = sql;
    Q_ImportaXML.BeforeOpen = [this](db::Dataset& d) { Q_ImportaXMLBeforeOpen(d); };
    Q_ParametrosEDoc.SQL().SetText(SqlLines({
        "SELECT /*PRG# 1753*/ P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA,",
        "       P.XML_GRUPO, P.XML_SENHA, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA,",
        "       P.EDOC_DELIMITADOR, VELTA.SO_NUMERO(E.CGC) CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE,",
        "       ES.FUSO_HORARIO, E.UF",
        "  FROM VELTA_NFE.PARAMETROS P",
        "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        "  LEFT JOIN VELTA_MAT.ESTADO ES ON ES.UF = E.UF",
        " WHERE P.CODIGO_EMPRESA = DECODE(:codigo_empresa, 0, VELTA.PKG_VELTA.GET_EMPRESA,",
        "                                 :codigo_empresa)",
    }));

    pgPrincipal.SetParent(this);
    pgPrincipal.SetAlign(Align::alClient);
    tsNotasEntrada.SetPageControl(&pgPrincipal);
    tsNotasEntrada.SetCaption("Notas de Entrada");
    tsImportacaoXML.SetPageControl(&pgPrincipal);
    tsImportacaoXML.SetCaption("Importação XML");
    pgPrincipal.SetActivePage(&tsNotasEntrada);

    TabSheet& aba = tsImportacaoXML;
    pnlImportacaoXml.SetParent(&aba);
    pnlImportacaoXml.SetAlign(Align::alTop);
    pnlImportacaoXml.SetHeight(34);
    lbPeriodoEmissao.SetParent(&pnlImportacaoXml);
    lbPeriodoEmissao.SetCaption("Período Emissão");
    lbPeriodoEmissao.SetBounds(8, 10, 96, 16);
    cxDataInicial.SetParent(&pnlImportacaoXml);
    cxDataInicial.SetBounds(108, 6, 96, 21);
    cxDataFinal.SetParent(&pnlImportacaoXml);
    cxDataFinal.SetBounds(210, 6, 96, 21);
    cbExibiDocumentosImportacaoXmllgnorada.SetParent(&pnlImportacaoXml);
    cbExibiDocumentosImportacaoXmllgnorada.SetCaption(
        "Exibir documentos com importação de XML ignorada");
    cbExibiDocumentosImportacaoXmllgnorada.SetBounds(316, 8, 320, 17);
    cbExibiDocumentosImportacaoXmllgnorada.OnClick = [this](Component* s) {
        cbExibiDocumentosImportacaoXmllgnoradaClick(s);
    };
    b_importa_nota.SetParent(&pnlImportacaoXml);
    b_importa_nota.SetCaption("&Gerar Nota Entrada");
    b_importa_nota.SetHint("Importar XML e Gerar Documento de Entrada");
    b_importa_nota.SetBounds(650, 4, 140, 25);

    pnlBotoesImportacaoXml.SetParent(&aba);
    pnlBotoesImportacaoXml.SetAlign(Align::alRight);
    pnlBotoesImportacaoXml.SetWidth(40);
    int y = 4;
    for (const auto& [botao, dica, texto] :
         {std::tuple{&b_mde, "Manifestação", "MDe"},
          std::tuple{&btnImportarManual, "Importar XML manual para base", "Imp"},
          std::tuple{&btnIgnorarImportacao, "Marcar como \"Importação de XML ignorada\"", "Ign"},
          std::tuple{&btnDesfazerIgnorarImportacao, "Desmarcar como \"Importação de XML ignorada\"",
                     "Des"},
          std::tuple{&btnExportarXML, "Exportar XML em pasta local", "Exp"},
          std::tuple{&btnForcarDownloadXML, "Forçar importação do XML", "Baixa"}}) {
        botao->SetParent(&pnlBotoesImportacaoXml);
        botao->SetHint(dica);
        botao->SetCaption(texto);
        botao->SetBounds(2, y, 36, 30);
        y += 34;
    }
    // The export belongs to a screen not built yet; the forced download runs
    // only from the generation of an inbound invoice.
    btnExportarXML.SetEnabled(false);
    btnForcarDownloadXML.SetVisible(false);
    btnDesfazerIgnorarImportacao.SetVisible(false);
    b_mde.OnClick = [this](Component* s) { b_mdeClick(s); };
    btnIgnorarImportacao.OnClick = [this](Component* s) { btnIgnorarImportacaoClick(s); };
    btnDesfazerIgnorarImportacao.OnClick = [this](Component* s) {
        btnDesfazerIgnorarImportacaoClick(s);
    };

    pnlLegendaImportacaoXml.SetParent(&aba);
    pnlLegendaImportacaoXml.SetAlign(Align::alBottom);
    pnlLegendaImportacaoXml.SetHeight(150);
    lbLegenda.SetParent(&pnlLegendaImportacaoXml);
    lbLegenda.SetCaption("Legenda:");
    lbLegenda.SetBounds(8, 4, 60, 16);
    int x = 70;
    for (const auto& [rotulo, texto, cor, largura] :
         {std::tuple{&lbLegendaPendente, "Pendente", inbound::kCorPendente, 60},
          std::tuple{&lbLegendaManifestado, "Manifestado", inbound::kCorManifestado, 80},
          std::tuple{&lbLegendaManifestadoConfirmado, "Manifestado e Confirmado",
                     inbound::kCorManifestadoConfirmado, 160},
          std::tuple{&lbLegendaManifestadoOperacaoNaoRealizada,
                     "Manifestado - Desconhecimento ou Operação não realizada",
                     inbound::kCorDesconhecimento, 340},
          std::tuple{&lbLegendaXmlBaixado, "XML Baixado Automático", inbound::kCorXmlBaixado, 150},
          std::tuple{&lbLegendaXmlBaixadoManual, "XML Baixado Manual",
                     inbound::kCorXmlBaixadoManual, 130}}) {
        rotulo->SetParent(&pnlLegendaImportacaoXml);
        rotulo->SetCaption(texto);
        rotulo->Font().FontColor = cor;
        rotulo->SetBounds(x, 4, largura, 16);
        x += largura + 8;
    }
    // The two download legends on the buttons' row, past them: the panel is
    // narrower than the six in one row at 1366x900.
    lbLegendaXmlBaixado.SetBounds(530, 28, 150, 16);
    lbLegendaXmlBaixadoManual.SetBounds(688, 28, 130, 16);
    x = 8;
    for (const auto& [botao, dica] : {std::pair{&b_SelecionarTodos, "Selecionar Todos"},
                                      std::pair{&b_DesmarcarTodos, "Desmarcar Todos"},
                                      std::pair{&b_InverterSelecao, "Inverter Seleção"},
                                      std::pair{&btnExportaExcel, "Exportar para Excel"}}) {
        botao->SetParent(&pnlLegendaImportacaoXml);
        botao->SetHint(dica);
        botao->SetCaption(dica);
        botao->SetBounds(x, 24, 120, 25);
        x += 126;
    }
    b_SelecionarTodos.OnClick = [this](Component*) { MarcarDesmarcarTodos(1); };
    b_DesmarcarTodos.OnClick = [this](Component*) { MarcarDesmarcarTodos(0); };
    b_InverterSelecao.OnClick = [this](Component*) { InverterSelecao(); };
    btnExportaExcel.OnClick = [this](Component* s) { btnExportaExcelClick(s); };
    ProgressBar1.SetParent(&pnlLegendaImportacaoXml);
    ProgressBar1.SetBounds(8, 54, 600, 12);
    ProgressBar1.SetStep(1);
    ProgressBar1.SetVisible(false);
    redtResultado.SetParent(&pnlLegendaImportacaoXml);
    redtResultado.SetBounds(8, 70, 900, 76);
    redtResultado.SetReadOnly(true);

    grd_ImportacaoXml.SetParent(&aba);
    grd_ImportacaoXml.SetAlign(Align::alClient);
    grd_ImportacaoXml.CreateLevel(&view_ImportacaoXml, "grd_ImportacaoXmlLevel1");
    GridTableView& v = view_ImportacaoXml;
    v.SetDataSource(&DS);
    // Only the tick column is edited (in the cache).
    v.SetEditing(true);
    v.SetImmediatePost(true);
    for (const char* banda : {"", "Emitente", ""})
        v.Bands().push_back(GridBand{banda});
    struct Coluna {
        int banda;
        const char* titulo;
        const char* campo;
        bool visivel;
    };
    const Coluna colunas[] = {
        {0, "", "check", true},
        {0, "Chave", "chave", true},
        {0, "Emissão", "dtemissao", true},
        {0, "Esp.", "especie", true},
        {0, "Série", "serie", true},
        {0, "Documento", "nnf", true},
        {0, "Situação", "situacao", true},
        {0, "Valor Total", "valortotal", true},
        {0, "Evento", "evento", false},
        {0, "arquivo_xml_invalido", "arquivo_xml_invalido", false},
        {0, "cienciaoperacao_confirmada", "cienciaoperacao_confirmada", false},
        {0, "id_mdeconsultaretorno", "id_mdeconsultaretorno", false},
        {0, "origem_xml", "origem_xml", false},
        {1, "CNPJ / CPF", "cnpj", true},
        {1, "Nome Emitente", "nomeemitente", true},
        {1, "MDe", "MdeDescricao", true},
        {2, "XML", "XML", true},
        {2, "Multi Cte", "MultiCte", true},
        {2, "MDe", "MDe", false},
        {2, "Cadastrado", "Cadastrado", false},
    };
    for (const Coluna& c : colunas) {
        GridColumn& col = v.CreateColumn(std::string("colImp_") + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetBandIndex(c.banda);
        col.SetVisible(c.visivel);
        col.SetEditing(false);
    }
    GridColumn& check = *ColunaImportacaoXml("check");
    check.SetCheckBox(rtl::Variant(1), rtl::Variant(0));
    check.SetEditing(true);
    check.SetWidth(24);
    ColunaImportacaoXml("chave")->SetWidth(270);
    check.OnEditValueChanged = [this](GridColumn&) {
        view_ImportacaoXmlCheckPropertiesEditValueChanged(&grd_ImportacaoXml);
    };
    GridColumn& mde = *ColunaImportacaoXml("MdeDescricao");
    mde.SetEditor(ColumnEditor::ButtonEdit);
    mde.SetButtonCount(1);
    mde.OnGetCellHint = [](GridColumn&, int, std::string& dica) {
        dica = "Clique aqui para visualizar os Detalhes da Manifestação";
    };
    mde.OnButtonClick = [this](GridColumn&, int) {
        const std::string manifestado = Q_ImportaXML.FieldByName("MDe").AsString();
        if (manifestado == "Sim" || manifestado == "Sim/Confirmado")
            AbreHistoricoManifesto(Q_ImportaXML.FieldByName("chave").AsString(), false);
    };
    v.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*, CellStyle& estilo) {
        view_ImportacaoXmlCustomDrawCell(registro, estilo);
    };
    ConfiguraOrigensXml();
}

GridColumn* TF_Nota_Entrada_Novo::ColunaImportacaoXml(const std::string& campo) const {
    return view_ImportacaoXml.ColumnByFieldName(campo);
}

void TF_Nota_Entrada_Novo::Q_ImportaXMLBeforeOpen(db::Dataset& d) {
    static_cast<db::Query&>(d)
        .ParamByName("ignorar_importacao")
        .SetAsInteger(cbExibiDocumentosImportacaoXmllgnorada.Checked() ? 1 : 0);
}

void TF_Nota_Entrada_Novo::EscreveResultado(const std::string& texto, ui::Color cor,
                                            ui::FontStyles estilo) {
    redtResultado.AddLine(texto, cor, estilo);
    App().ProcessMessages();
}

void TF_Nota_Entrada_Novo::LocalizaImportacaoXml(Component* Sender) {
    if (RecusaSemEmpresa())
        return;
    if (vLimpaMemo && Sender != nullptr)
        redtResultado.ClearLines();
    db::Query& q = Q_ImportaXML;
    q.Close();
    q.SQL().SetText(SQLOriginalImportaXML);
    const double empresa = empresasLista.empty() ? codigo_empresa : EmpresaSelecionada();
    db::Params pe;
    pe.CreateParam("EMPRESA").SetAsFloat(empresa);
    const auto cnpj = framework::FirstRow(
        "SELECT /*PRG# 1753*/ CGC FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA", pe);
    q.ParamByName("cnpj").SetAsString(cnpj ? rtl::VarToStr(cnpj->Field("CGC")) : std::string());
    if (!AplicaPesquisa(q, "MDE.NNF", "MDE.CHAVE", "NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE)",
                        "MDE.CNPJ_EMITENTE", "MDE.NOME_EMITENTE"))
        return;
    const bool chave =
        ComboCampo.Text() == "Chave de Acesso" && !rtl::Trim(Word_Search.Text()).empty();
    const auto dia = [](const KitDateEdit& e) {
        const rtl::TDateTime d = e.Date();
        return rtl::Int(d != 0 ? d : rtl::Now());
    };
    q.ParamByName("data_inicial").SetAsDateTime(dia(cxDataInicial));
    q.ParamByName("data_final").SetAsDateTime(dia(cxDataFinal));
    q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsInteger(chave ? 1 : 0);
    q.Open();
    vLimpaMemo = true;
}

void TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick(Component* Sender) {
    btnLocalizaClick(Sender);
    const bool ignorados = cbExibiDocumentosImportacaoXmllgnorada.Checked();
    btnIgnorarImportacao.SetVisible(!ignorados);
    btnDesfazerIgnorarImportacao.SetVisible(ignorados);
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCustomDrawCell(int registro, CellStyle& estilo) {
    GridTableView& v = view_ImportacaoXml;
    const auto texto = [&](const char* campo) {
        return v.DisplayText(registro, *ColunaImportacaoXml(campo));
    };
    const inbound::DesenhoLinhaRecebida d = inbound::DesenhoLinha(
        {texto("MDe"), texto("XML"), texto("evento"), texto("cienciaoperacao_confirmada"),
         texto("origem_xml"), texto("situacao")});
    estilo.TextColor = d.cor;
    estilo.Style = d.riscada ? FontStyles(fsStrikeOut) : FontStyles(0);
    // The selected row: white on navy.
    if (v.FocusedRecordIndex() == registro) {
        estilo.TextColor = clWhite;
        estilo.Background = clNavy;
    }
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCheckPropertiesEditValueChanged(Component*) {
    ValidaEspecieSelecionada(Q_ImportaXML.FieldByName("especie").AsString());
}

void TF_Nota_Entrada_Novo::ValidaEspecieSelecionada(const std::string& especie) {
    GridTableView& v = view_ImportacaoXml;
    GridColumn& check = *ColunaImportacaoXml("check");
    GridColumn& esp = *ColunaImportacaoXml("especie");
    for (int r = 0; r < v.RecordCount(); ++r) {
        if (v.DisplayText(r, check) != "1" && rtl::VarToStr(v.Value(r, check)) != "1")
            continue;
        if (v.DisplayText(r, esp) == especie)
            continue;
        EscreveResultado("Não é permitido selecionar NF-e e CTe simultaneamente!", clRed);
        db::Query& q = Q_ImportaXML;
        if (q.State() == db::DatasetState::Browse)
            q.Edit();
        q.FieldByName("check").SetAsInteger(0);
        q.Post();
        return;
    }
}

void TF_Nota_Entrada_Novo::MarcarDesmarcarTodos(int valor) {
    inbound::MarcaLinhas(Q_ImportaXML, "check", valor);
}

void TF_Nota_Entrada_Novo::InverterSelecao() {
    MarcarDesmarcarTodos(-1);
}

int TF_Nota_Entrada_Novo::QuantidadeSelecionada() {
    return inbound::ContaMarcadas(view_ImportacaoXml, *ColunaImportacaoXml("check"));
}

int TF_Nota_Entrada_Novo::QuantidadeSelecionadaAutorizada() {
    GridTableView& v = view_ImportacaoXml;
    GridColumn& check = *ColunaImportacaoXml("check");
    GridColumn& situacao = *ColunaImportacaoXml("situacao");
    int n = 0;
    for (int r = 0; r < v.RecordCount(); ++r)
        n += rtl::VarToStr(v.Value(r, check)) == "1" && v.DisplayText(r, situacao) == "AUTORIZADA";
    return n;
}

void TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick(Component* Sender) {
    for (const auto& [botao, pergunta, valor] :
         {std::tuple{&btnIgnorarImportacao,
                     "Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?",
                     1},
          std::tuple{&btnDesfazerIgnorarImportacao,
                     "Deseja realmente desmarcar esse documento como \"Importação de XML "
                     "ignorada\"?",
                     0}}) {
        if (Sender != botao)
            continue;
        if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())
            return;
        if (MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        db::Params p;
        p.CreateParam("ignorar").SetAsInteger(valor);
        p.CreateParam("id").SetValue(Q_ImportaXML.FieldByName("id_mdeconsultaretorno").Value());
        framework::Execute(
            "UPDATE velta_fis.mde_consultaretorno SET ignorar_importacao = :ignorar"
            " WHERE id_mdeconsultaretorno = :id",
            p);
        btnLocalizaClick(Sender);
        return;
    }
}

void TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick(Component* Sender) {
    btnIgnorarImportacaoClick(Sender);
}

void TF_Nota_Entrada_Novo::btnExportaExcelClick(Component*) {
    if (Q_ImportaXML.Active() && !Q_ImportaXML.IsEmpty())
        ExportaGridExcel(grd_ImportacaoXml);
}
