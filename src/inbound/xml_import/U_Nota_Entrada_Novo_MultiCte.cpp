// The list's tab "Multi CTe": the freight integration's regular and
// complementary CT-e not yet finished, in their emission period, each with
// the inbound invoice of its key; "Importar Multi CTe" turns the current one
// into an inbound invoice unattended (the CT-e 3.00 through the newest import
// form, any other through the previous-version form) after the checks of
// automatic taxation and of the MultiCTe parameters, and every refusal or
// error goes into the row's CTE_LOG_ERROS, never into a box.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "inbound/xml_import/ImportacaoMultiCte.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Builds the Multi CTe tab, searches it and imports its current row as an inbound invoice.
// CriaAbaMultiCte must run first, because it stores the unfiltered SQL that LocalizaMultiCte
// starts from. On import, btnImportarMultiCTEClick checks the conditions, opens
// Q_ParametroMultiCte and sets id_categoria_MultiCTe; ImportarXMLMultiCTE then works from those
// and from the current row of Q_MultiCTE. Failures meet in GravaLogErroMultiCTE, which picks the
// table by that same row, so the dataset must stay on it until the import ends.
const char* const kAspasMultiCte = "\"";

std::string EntreAspas(const std::string& texto) {
    return kAspasMultiCte + texto + kAspasMultiCte;
}

// caminho must bring its own trailing arrow, because the field name is joined straight to it; an
// empty one puts the field directly under the tab, as for the category. The carriage return starts
// a second line with the place to look.
std::string ParametroFaltando(const char* artigo, const std::string& nome,
                              const std::string& caminho, const std::string& campo) {
    return std::string("Não foi configurado ") + artigo + " " + EntreAspas(nome) +
           " para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo de Vendas -> Aba " +
           EntreAspas("Multi CTe") + " -> " + caminho + EntreAspas(campo) + ".";
}

// One part of the tab's union: `tabela` with its key column, the columns the
// complementary table does not have given as nulls.
std::string ParteMultiCte(const std::string& tipo, const std::string& tabela, const std::string& id,
                          bool complementar) {
    // Both halves of a UNION ALL need the same number of columns in the same order, so a column
    // the complementary table lacks cannot simply be left out.
    const auto coluna = [complementar](const char* nome) {
        return complementar ? std::string("NULL ") + nome : std::string("I.") + nome;
    };
    // The complementary half uses an inner join on MDE_CONSULTARETORNO, so its rows without a
    // match there vanish, while regular rows stay with empty MDE columns. TRUNC removes the time
    // of issue, which keeps a CT-e of 18:00 on the final day inside the period. A null
    // CTE_FINALIZADO counts as not finished. FILTRO is an ordinary SQL comment, so the text is
    // valid with nothing put in its place.
    return SqlLines({
        "SELECT '" + tipo + "' TIPO, I." + id + " ID_ITEM_MULTICTE, " +
            coluna("SEQUENCIAL_ROMANEIO") + ", " + coluna("SEQUENCIAL_PEDIDO") + ",",
        "       I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, " + coluna("PROTOCOLO_INTEGRACAO_CARGA") +
            ", " + coluna("TOKEN_NF") + ",",
        "       I.CTE_NUMERO, I.CTE_SERIE, I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO,",
        "       I.CTE_XML, " + coluna("CTE_PDF") + ", I.CTE_LOG_ERROS, I.CTE_FINALIZADO,",
        "       MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE SITUACAO, MDE.SERIE,",
        "       MDE.NNF, MDE.CNPJ_EMITENTE CNPJ, MDE.NOME_EMITENTE NOMEEMITENTE,",
        "       MDE.VALOR_TOTAL VALORTOTAL, MDE.DHEMI DTEMISSAO, MDE.HANDLE,",
        "       MDE.TIPO_CONSULTA ESPECIE,",
        "       CASE WHEN MDE.XML_DOWNLOAD = 'S' THEN 'Sim' ELSE 'Não' END XML,",
        "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA,",
        "       NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) CODIGO_CLIENTE_FORNECEDOR,",
        "       DECODE(I.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada',",
        "              'D', 'Digitação', 'P', 'Processamento', 'R', 'Rejeitada',",
        "              'T', 'Transmitida', 'V', 'Validada', 'I', 'Incompleta')",
        "              DESCRICAO_CTE_SITUACAO,",
        "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO SITUACAO_NOTA_ENTRADA,",
        "       N.NOTA_ENTRADA DOCUMENTO_NOTA_ENTRADA, N.DATA_EMISSAO EMISSAO_NOTA_ENTRADA,",
        "       N.SERIE SERIE_NOTA_ENTRADA",
        "  FROM " + tabela + " I",
        std::string(complementar ? "  JOIN" : "  LEFT JOIN") +
            " VELTA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = I.CTE_CHAVE_ACESSO",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CGC = MDE.CNPJ_EMITENTE",
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CGC = MDE.CNPJ_EMITENTE",
        "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA N ON N.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO",
        " WHERE NVL(I.CTE_FINALIZADO, 0) = 0",
        "   AND (TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :data_inicial AND :data_final",
        "        OR :ELIMINAR_FILTRO_DATA = 1)",
        "   /*FILTRO*/",
    });
}

}  // namespace

void TF_Nota_Entrada_Novo::CriaAbaMultiCte() {
    SQLOriginalMultiCTE =
        "SELECT /*PRG# 1753*/ * FROM (\n" +
        ParteMultiCte("MultiCTe", "VELTA_VEN.ITEM_MULTICTE", "ID_ITEM_MULTICTE", false) +
        "\nUNION ALL\n" +
        ParteMultiCte("MultiCTe Complementar", "VELTA_VEN.MULTICTE_COMPLEMENTAR",
                      "ID_MULTICTE_COMPLEMENTAR", true) +
        "\n) ORDER BY 2 DESC";
    Q_MultiCTE.SQL().SetText(SQLOriginalMultiCTE);
    Q_MultiCTE.SetCachedUpdates(true);
    // A company can have its own parameters or use those of a company it is listed under in
    // FILIAL. The final ORDER BY puts its own row first and the import reads only the first row:
    // for company 7 listed under company 1, row 7 is used if it exists, otherwise row 1. NVL turns
    // missing settings into 0, the value the import tests for.
    Q_ParametroMultiCte.SQL().SetText(SqlLines({
        "SELECT /*PRG# 1753*/ P.CODIGO_EMPRESA,",
        "       NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA,",
        "       NVL(P.MULTICTE_COMP_CATEGORIA, 0) MULTICTE_COMP_CATEGORIA,",
        "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL,",
        "       NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO,",
        "       CC_MC.DESCRICAO DESCR_CONTA_CONTABIL_MC,",
        "       NVL(CC_MC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC_MC.CONTA,",
        "       OC_MC.DESCRICAO DESCR_OBJETO_CUSTO_MC",
        "  FROM VELTA_VEN.PARAMETROS P",
        "  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CC_MC",
        "    ON CC_MC.CODIGO_CONTA_CONTABIL = P.MULTICTE_CONTA_CONTABIL",
        "   AND (CC_MC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC_MC.CODIGO_EMPRESA IN",
        "        (SELECT FI.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL FI",
        "          WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))",
        "  LEFT JOIN VELTA_GER.OBJETO_CUSTO OC_MC",
        "    ON OC_MC.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA OR P.CODIGO_EMPRESA IN",
        "       (SELECT FI.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL FI",
        "         WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)",
        " ORDER BY CASE WHEN P.CODIGO_EMPRESA = :CODIGO_EMPRESA THEN 0 ELSE 1 END",
    }));

    TabSheet& aba = tsMultiCte;
    aba.SetPageControl(&pgPrincipal);
    aba.SetCaption("Multi CTe");
    // Hidden until MostraAbaMultiCte finds the integration switched on for the company.
    aba.SetTabVisible(false);
    pnlMultiCte.SetParent(&aba);
    pnlMultiCte.SetAlign(Align::alTop);
    pnlMultiCte.SetHeight(34);
    lbPeriodoEmissaoMultiCte.SetParent(&pnlMultiCte);
    lbPeriodoEmissaoMultiCte.SetCaption("Período Emissão");
    lbPeriodoEmissaoMultiCte.SetBounds(8, 10, 96, 16);
    cxDataInicialMultiCTE.SetParent(&pnlMultiCte);
    cxDataInicialMultiCTE.SetBounds(108, 6, 96, 21);
    cxDataFinalMultiCTE.SetParent(&pnlMultiCte);
    cxDataFinalMultiCTE.SetBounds(210, 6, 96, 21);
    btnPosicinarInconcistencia.SetParent(&pnlMultiCte);
    btnPosicinarInconcistencia.SetHint("Posicionar na Inconsistência");
    btnPosicinarInconcistencia.SetCaption("Posicionar");
    btnPosicinarInconcistencia.SetBounds(620, 4, 100, 25);
    btnImportarMultiCTE.SetParent(&pnlMultiCte);
    btnImportarMultiCTE.SetHint("Importar Multi CTe");
    btnImportarMultiCTE.SetCaption("Importar");
    btnImportarMultiCTE.SetBounds(726, 4, 100, 25);
    btnImportarMultiCTE.OnClick = [this](Component* s) { btnImportarMultiCTEClick(s); };
    btnPosicinarInconcistencia.OnClick = [this](Component* s) {
        btnPosicinarInconcistenciaClick(s);
    };

    grd_MultiCTE.SetParent(&aba);
    grd_MultiCTE.SetAlign(Align::alClient);
    grd_MultiCTE.CreateLevel(&view_MultiCTE, "grd_MultiCTELevel1");
    GridTableView& v = view_MultiCTE;
    v.SetDataSource(&DS_MultiCTE);
    v.SetEditing(false);
    v.Bands().push_back(GridBand{"Multi CTe"});
    v.Bands().push_back(GridBand{"Nota Entrada"});
    struct Coluna {
        int banda;
        const char* titulo;
        const char* campo;
        int largura;
    };
    const Coluna colunas[] = {
        {0, "Documento", "CTE_NUMERO", 70},
        {0, "Série", "CTE_SERIE", 40},
        {0, "Chave de Acesso", "CTE_CHAVE_ACESSO", 320},
        {0, "Data Emissão", "CTE_DATA_EMISSAO", 90},
        {0, "Situação", "DESCRICAO_CTE_SITUACAO", 90},
        {0, "Tipo", "TIPO", 120},
        {0, "Erro", "CTE_LOG_ERROS", 240},
        {1, "Documento", "documento_nota_entrada", 70},
        {1, "Série", "serie_nota_entrada", 40},
        {1, "Data Emissão", "emissao_nota_entrada", 90},
    };
    // The table above decides both the order and the band of the columns. CTE_LOG_ERROS must stay
    // in it, since the lookup after the loop counts on finding that column.
    for (const Coluna& c : colunas) {
        GridColumn& col = v.CreateColumn(std::string("colMultiCte_") + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetBandIndex(c.banda);
        col.SetWidth(c.largura);
        col.SetEditing(false);
    }
    // The whole error can be read in its memo cell.
    GridColumn& erro = *v.ColumnByFieldName("CTE_LOG_ERROS");
    erro.SetEditor(ColumnEditor::ButtonEdit);
    erro.SetButtonCount(1);
    v.OnCellDblClick = [this](GridTableView&, GridColumn&) {
        view_MultiCTEDblClick(&grd_MultiCTE);
    };

    pnlGerandoNota.SetParent(this);
    pnlGerandoNota.SetCaption("Aguarde, criando nota!");
    pnlGerandoNota.SetColor(clWhite);
    pnlGerandoNota.SetBounds(290, 250, 380, 60);
    pnlGerandoNota.SetVisible(false);

    // The search runs on every switch to this tab.
    const auto anterior = pgPrincipal.OnChange;
    // anterior was copied before this assignment; calling pgPrincipal.OnChange from inside would
    // call this handler again without end. On the other tabs the earlier handler still runs, after
    // BtneDoc is set. On this tab it is skipped: the four buttons go off and the search runs
    // instead.
    pgPrincipal.OnChange = [this, anterior](Component* s) {
        if (pgPrincipal.ActivePage() != &tsMultiCte) {
            BtneDoc.SetEnabled(pgPrincipal.ActivePage() == &tsNotasEntrada);
            if (anterior)
                anterior(s);
            return;
        }
        for (Control* c : std::initializer_list<Control*>{&B_Novo, &B_Altera, &B_Exclui, &BtneDoc})
            c->SetEnabled(false);
        btnLocalizaClick(s);
    };
}

// A missing parameter row or a null setting keeps the tab hidden; only the value 1 shows it. The
// company asked is codigo_empresa, not the one selected in the list.
void TF_Nota_Entrada_Novo::MostraAbaMultiCte() {
    const rtl::Variant ativa =
        RetornaValorCampo("VELTA_VEN.PARAMETROS", "ATIVAR_INTEGRACAO_MULTI_CTE", "CODIGO_EMPRESA",
                          "", rtl::Variant(codigo_empresa));
    tsMultiCte.SetTabVisible(!ativa.IsNullOrEmpty() && ativa.AsFloat() == 1);
}

// Starts from the unfiltered SQL, so that conditions of an earlier search do not carry over. The
// columns handed to AplicaPesquisa use the aliases I, N, F and C, which both halves of the union
// must keep. DECODE treats two nulls as equal, so without a supplier the client's data is
// compared.
void TF_Nota_Entrada_Novo::LocalizaMultiCte(Component*) {
    if (RecusaSemEmpresa())
        return;
    db::Query& q = Q_MultiCTE;
    q.Close();
    q.SQL().SetText(SQLOriginalMultiCTE);
    // "Documento" compares the CT-e's own number.
    if (!AplicaPesquisa(q, "I.CTE_NUMERO", "I.CTE_CHAVE_ACESSO",
                        "DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)", "C.CGC",
                        "DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)"))
        return;
    // A search by access key ignores the emission period, but only if something was typed; blanks
    // alone keep the period in force.
    const bool chave =
        ComboCampo.Text() == "Chave de Acesso" && !rtl::Trim(Word_Search.Text()).empty();
    // An empty date box holds 0 and stands for today. Int drops the time of day, as in 45000.75 to
    // 45000, so the bounds match the TRUNC in the SQL; both boxes empty means today's CT-e only.
    const auto dia = [](const KitDateEdit& e) {
        const rtl::TDateTime d = e.Date();
        return rtl::Int(d != 0 ? d : rtl::Now());
    };
    q.ParamByName("data_inicial").SetAsDateTime(dia(cxDataInicialMultiCTE));
    q.ParamByName("data_final").SetAsDateTime(dia(cxDataFinalMultiCTE));
    q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsInteger(chave ? 1 : 0);
    q.Open();
}

// The protocol says which rows to update, but the table comes from the TIPO of the current row, so
// call this before the dataset moves or closes; with it closed or empty the regular table is
// taken. An empty message clears the log, and a long one is cut to its first 4000.
void TF_Nota_Entrada_Novo::GravaLogErroMultiCTE(double protocolo, const std::string& mensagem) {
    const bool complementar =
        Q_MultiCTE.Active() && !Q_MultiCTE.IsEmpty() &&
        rtl::UpperCase(Q_MultiCTE.FieldByName("TIPO").AsString()) == "MULTICTE COMPLEMENTAR";
    db::Params p;
    p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocolo);
    p.CreateParam("CTE_LOG_ERROS").SetAsString(rtl::Copy(mensagem, 1, 4000));
    framework::Execute(
        std::string(complementar ? "UPDATE /*PRG# 1753*/ VELTA_VEN.MULTICTE_COMPLEMENTAR"
                                 : "UPDATE /*PRG# 1753*/ VELTA_VEN.ITEM_MULTICTE") +
            " SET CTE_LOG_ERROS = :CTE_LOG_ERROS"
            " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO",
        p);
}

void TF_Nota_Entrada_Novo::NotificarErroMultiCTE(Component*, const std::exception& E) {
    GravaLogErroMultiCTE(Q_MultiCTE.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat(), E.what());
}

// A refusal is logged and followed by a new search; an exception is logged by the outer handler.
// The old text is cleared first, so what the log holds after the run comes from this attempt.
void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(Component* Sender) {
    db::Query& q = Q_MultiCTE;
    if (!q.Active() || q.IsEmpty())
        return;
    const double protocolo = q.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat();
    try {
        GravaLogErroMultiCTE(protocolo, "");
        std::string recusa;
        // inicio is turned into a date only once automatic taxation is found on. Whole days are
        // compared and the start day itself is accepted: with a start of 10 March, a CT-e issued
        // that day at 08:00 passes and one of 9 March at 23:59 is refused.
        const rtl::Variant inicio = DataImpostoEntradaAutomatico();
        if (!ImpostoEntradaAutomatico()) {
            recusa =
                "É necessário ativar as Regras de Imposto Automático para realizar a importação "
                "do Multi Cte";
        } else if (rtl::DateOf(q.FieldByName("CTE_DATA_EMISSAO").AsDateTime()) <
                   rtl::DateOf(inicio.AsDateTime())) {
            recusa = "Data de Emissão é " + EntreAspas("anterior") +
                     " a data de ativação das Regras de Imposto Automático";
        } else {
            Q_ParametroMultiCte.Close();
            Q_ParametroMultiCte.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaSelecionada());
            Q_ParametroMultiCte.Open();
            db::Dataset& p = Q_ParametroMultiCte;
            const auto valor = [&p](const char* campo) {
                return p.IsEmpty() ? 0.0 : p.FieldByName(campo).AsFloat();
            };
            const bool complementar =
                rtl::UpperCase(q.FieldByName("TIPO").AsString()) == "MULTICTE COMPLEMENTAR";
            id_categoria_MultiCTe =
                valor(complementar ? "MULTICTE_COMP_CATEGORIA" : "MULTICTE_CATEGORIA");
            // Only the first missing setting is reported, and a missing parameter row, read as 0,
            // ends here too. The cost object is demanded solely when the account has
            // POSSUI_CENTRO_CUSTO equal to 1; otherwise 0 is accepted and passed on.
            if (id_categoria_MultiCTe == 0)
                recusa = ParametroFaltando("uma", "Categoria de Entrada", "", "Categoria CTe");
            else if (valor("MULTICTE_CONTA_CONTABIL") == 0)
                recusa = ParametroFaltando("uma", "Conta Contábil", "Distribuição Financeira -> ",
                                           "Conta Contábil");
            else if (valor("POSSUI_CENTRO_CUSTO") == 1 && valor("MULTICTE_OBJETO_CUSTO") == 0)
                recusa = ParametroFaltando("um", "Objeto de Custo", "Distribuição Financeira -> ",
                                           "Objeto de Custo");
        }
        if (!recusa.empty()) {
            GravaLogErroMultiCTE(protocolo, recusa);
            btnLocalizaClick(Sender);
            return;
        }
        pnlGerandoNota.SetLeft(Width() / 2 - pnlGerandoNota.Width() / 2);
        pnlGerandoNota.SetTop(Height() / 2 - pnlGerandoNota.Height() / 2);
        pnlGerandoNota.SetVisible(true);
        // The import blocks the message loop, so pending messages are handled now to have the
        // panel painted before it starts.
        App().ProcessMessages();
        try {
            ImportarXMLMultiCTE(rtl::Variant(EmpresaSelecionada()),
                                q.FieldByName("CTE_CHAVE_ACESSO").AsString(),
                                q.FieldByName("NNF").AsString());
        } catch (...) {
            // Catches everything, even what is not a std::exception, only to take the panel away;
            // the rethrow leaves the logging to the outer handler.
            pnlGerandoNota.SetVisible(false);
            throw;
        }
        pnlGerandoNota.SetVisible(false);
    } catch (const std::exception& e) {
        GravaLogErroMultiCTE(protocolo, e.what());
    }
    // Runs after success and after a logged exception alike, so the row shows its new state or its
    // error.
    btnLocalizaClick(Sender);
}

// Expects Q_MultiCTE on the row to import and Q_ParametroMultiCte already opened for the same
// company by the click handler. Q_ParametrosEDoc is opened here only for the company's UF, which
// stays empty when there is no row.
void TF_Nota_Entrada_Novo::ImportarXMLMultiCTE(const rtl::Variant& empresa,
                                               const std::string& chave, const std::string&) {
    db::Query& q = Q_MultiCTE;
    const double protocolo = q.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat();
    const double codigo = empresa.IsNullOrEmpty() ? 0 : empresa.AsFloat();
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.ParamByName("codigo_empresa").SetAsFloat(codigo);
    Q_ParametrosEDoc.Open();
    inbound::TImportacaoMultiCte dados;
    dados.xml = q.FieldByName("CTE_XML").AsString();
    if (dados.xml.empty()) {
        GravaLogErroMultiCTE(protocolo, "Erro ao importar XML do CTe: Chave de Acesso: " + chave +
                                            " não encontrada!");
        return;
    }
    dados.dono = this;
    dados.empresa = codigo;
    dados.ufEmpresa =
        Q_ParametrosEDoc.IsEmpty() ? "" : Q_ParametrosEDoc.FieldByName("UF").AsString();
    dados.chave = chave;
    dados.emissao = rtl::DateOf(q.FieldByName("CTE_DATA_EMISSAO").AsDateTime());
    dados.entrada = dados.emissao;
    dados.categoria = id_categoria_MultiCTe;
    db::Dataset& p = Q_ParametroMultiCte;
    // Without a parameter row the account and cost object keep the defaults of
    // TImportacaoMultiCte. CONTA is the account's own field from the joined table, not the code in
    // MULTICTE_CONTA_CONTABIL.
    if (p.Active() && !p.IsEmpty()) {
        dados.conta = p.FieldByName("CONTA").AsFloat();
        dados.objetoCusto = p.FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat();
        dados.descricaoConta = p.FieldByName("DESCR_CONTA_CONTABIL_MC").AsString();
        dados.descricaoObjetoCusto = p.FieldByName("DESCR_OBJETO_CUSTO_MC").AsString();
    }
    try {
        // protocolo is captured by value, but the callback still picks the table from the current
        // row. ECargaMultiCte is logged here and goes no further; any other std::exception passes
        // to btnImportarMultiCTEClick, which logs it under the same protocol.
        inbound::ImportaCTeMultiCte(dados, [this, protocolo](const std::string& erro) {
            GravaLogErroMultiCTE(protocolo, erro);
        });
    } catch (const inbound::ECargaMultiCte& e) {
        GravaLogErroMultiCTE(protocolo, e.what());
    }
}

// A double click on any cell does what the Posicionar button does, since the grid's handler
// ignores which column was hit.
void TF_Nota_Entrada_Novo::view_MultiCTEDblClick(Component* Sender) {
    btnPosicinarInconcistenciaClick(Sender);
}
