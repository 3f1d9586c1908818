/*
 * Builds a window of three group boxes, each showing one tax rule through its own query and data
 * source. The constructor sets the SQL, the display formats and the caption and value rows, which
 * Linhas creates and linhas_ keeps. ChamaTela stores the three rule ids and shows the window
 * modally; FormShow then reopens each query with its id, and the bound rows follow. The three
 * statements name their parameter ID_PARAMETRO alike, so one piece of code can reopen them all.
 */
#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

namespace {

// Vertical step between two rows, in pixels. Captions and values are two pixels lower than this,
// which leaves a gap between rows.
constexpr int kAlturaLinha = 17;

// Sets one display format on several fields. A name the dataset lacks is skipped, so a column
// dropped from a SELECT loses its format without an error here.
void Formata(db::Dataset& d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (db::Field* f = d.FindField(c))
            f->SetDisplayFormat(formato);
}

// The three rule tables share these four date columns, so each AfterOpen handler starts with this
// call.
void FormataDatas(db::Dataset& d) {
    Formata(d, {"DATA_INICIAL", "DATA_FINAL", "DATA_CRIACAO", "DATA_ALTERACAO"},
            "dd/mm/yyyy hh:mm");
}

}  // namespace

// The order matters towards the end: the group boxes get their parent before Linhas fills them,
// and FormResize places them last.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(
    Component* AOwner)
    : TF_Single_Form(AOwner, "F_Nota_Entrada_Detalhe_Item_RegrasImposto") {
    SetCaption("Regras de Impostos de Entrada");
    SetBounds(0, 0, 1200, 620);
    B_Sair.SetCaption("&Sair");
    B_Sair.SetHint("Fechar a janela");
    for (db::Query* q : {&Q_ICMS, &Q_IPI, &Q_PISCOFINS})
        q->SetDatabaseName("Data_Base");
    // R.* already brings the raw columns, so the texts made from codes get names of their own
    // (DESC_NATUREZA, DESC_FORMA_CALCULO), and the rows below bind to those names. A null nature
    // or regime gives an empty text, while a DIFAL_FORMA_CALCULO other than 'D', null included,
    // reads as 'Base Única'. A null MOTIVO_REDUCAO_AD_REM counts as 9, 'Outros'. The category is
    // an inner join, so a rule without one returns no row; the classification is optional.
    Q_ICMS.SQL().SetText(SqlLines({
        "SELECT /*PRG #1757*/ R.*, C.DESCRICAO NOME_CATEGORIA, CF.CODIGO_NCM,",
        "       DECODE(NVL(R.NATUREZA_ESTABELECIMENTO, 0), 1, 'Distribuidor', 2, 'Fabricante',",
        "              3, 'Operador Logístico', 4, 'Importador', '') DESC_NATUREZA,",
        "       DECODE(NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0), 1, 'Consumidor',",
        "              2, 'Simples Nacional', '') DESC_ENQUADRAMENTO,",
        "       DECODE(R.DIFAL_FORMA_CALCULO, 'D', 'Base Dupla (Por Dentro)',",
        "              'Base Única (Por Fora)') DESC_FORMA_CALCULO,",
        "       CASE WHEN EXISTS (SELECT 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA S",
        "                          WHERE S.CODIGO_SITUACAO_TRIBUTARIA = "
        "R.CODIGO_SITUACAO_TRIBUTARIA",
        "                            AND S.TRIBUTACAO_MONOFASICA = 1) THEN 'Sim' ELSE 'Não' END",
        "         TRIBUTACAO_MONOFASICA,",
        "       NVL(R.MOTIVO_REDUCAO_AD_REM, 9) MOTIVO_AD_REM,",
        "       CASE WHEN NVL(R.MOTIVO_REDUCAO_AD_REM, 9) = 9 THEN 'Outros'",
        "            ELSE 'Transporte coletivo de passageiros' END DESC_MOTIVO_AD_REM,",
        "       NVL(R.ALIQUOTA_DESTINO, 0) PERCENTUAL_DESTINO,",
        "       NVL(R.ALIQUOTA_AD_REM_ICMS_RET_ANT, 0) ADREM_RET_ANT",
        "  FROM VELTA_FIS.PARAMETRO_IMP_ENT_ICMS R",
        "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF",
        "    ON CF.ID_CLASSIFICACAO_FISCAL = R.ID_CLASSIFICACAO_FISCAL",
        " WHERE R.ID_PARAMETRO_IMP_ENT_ICMS = :ID_PARAMETRO",
    }));
    // The supplier and the classification are outer joins: a rule that names neither still shows,
    // with those rows blank.
    Q_IPI.SQL().SetText(SqlLines({
        "SELECT /*PRG #1757*/ R.*, C.DESCRICAO NOME_CATEGORIA, F.CODIGO_FORNECEDOR,",
        "       F.RAZAO_SOCIAL, F.CGC, CF.CODIGO_NCM",
        "  FROM VELTA_FIS.PARAMETRO_IMP_ENT_IPI R",
        "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE",
        "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF",
        "    ON CF.ID_CLASSIFICACAO_FISCAL = R.ID_CLASSIFICACAO_FISCAL",
        " WHERE R.ID_PARAMETRO_IMP_ENT_IPI = :ID_PARAMETRO",
    }));
    // The regime codes differ from those of the ICMS statement: 1 is 'Pessoa Jurídica' here and
    // 'Consumidor' there. The two DECODE lists can't be shared.
    Q_PISCOFINS.SQL().SetText(SqlLines({
        "SELECT /*PRG #1757*/ R.*, C.DESCRICAO NOME_CATEGORIA, F.CODIGO_FORNECEDOR,",
        "       F.RAZAO_SOCIAL, F.CGC, CF.CODIGO_NCM,",
        "       DECODE(R.ENQUADRAMENTO_ESTABELECIMENTO, 1, 'Pessoa Jurídica', 2, 'Pessoa Física',",
        "              3, 'Consumidor Final', '') DESC_ENQUADRAMENTO",
        "  FROM VELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS R",
        "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE",
        "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF",
        "    ON CF.ID_CLASSIFICACAO_FISCAL = R.ID_CLASSIFICACAO_FISCAL",
        " WHERE R.ID_PARAMETRO_IMP_ENT_PISCOFINS = :ID_PARAMETRO",
    }));
    // The formats are set after each opening, when the fields can be looked up in the open
    // dataset. These four rates show four decimals, the percentages in the second list two.
    Q_ICMS.AfterOpen = [](db::Dataset& d) {
        FormataDatas(d);
        Formata(d, {"ALIQUOTA", "ALIQUOTA_DIFERIMENTO", "PERCENTUAL_DESTINO", "ADREM_RET_ANT"},
                ",0.0000;-,0.0000");
        Formata(d,
                {"ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO",
                 "ALIQUOTA_DIFERENCIAL", "ALIQUOTA_ORIGEM", "ALIQUOTA_ICMS_INTERNO"},
                ",0.00;-,0.00");
    };
    // ALIQUOTA has two decimals here but four in the ICMS rule, so the formats are kept per query.
    Q_IPI.AfterOpen = [](db::Dataset& d) {
        FormataDatas(d);
        Formata(d, {"ALIQUOTA"}, ",0.00;-,0.00");
    };
    Q_PISCOFINS.AfterOpen = [](db::Dataset& d) {
        FormataDatas(d);
        Formata(d, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"}, ",0.00;-,0.00");
    };

    GroupBoxICMS.SetCaption(" ICMS ");
    GroupBoxIPI.SetCaption(" IPI ");
    GroupBoxPISCOFINS.SetCaption(" PIS/COFINS ");
    for (GroupBox* g : {&GroupBoxICMS, &GroupBoxIPI, &GroupBoxPISCOFINS})
        g->SetParent(this);
    // This is the longest list, with 30 rows, and FormResize takes the height of every box from
    // that number. Adding a row here means raising the 30 there, or the last row falls below the
    // frame. The width of 160 makes room for the long captions; the other two boxes use 110.
    Linhas(GroupBoxICMS, DS_ICMS, 160,
           {{"Código Regra", "ID_PARAMETRO_IMP_ENT_ICMS"},
            {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
            {"Categoria", "NOME_CATEGORIA"},
            {"UF Origem", "UF_ORIGEM"},
            {"UF Destino", "UF_DESTINO"},
            {"Natureza", "DESC_NATUREZA"},
            {"Enquadramento", "DESC_ENQUADRAMENTO"},
            {"NCM", "CODIGO_NCM"},
            {"Data Inicial", "DATA_INICIAL"},
            {"Data Final", "DATA_FINAL"},
            {"CFOP", "CODIGO_NATUREZA_OPERACAO"},
            {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"Alíquota", "ALIQUOTA"},
            {"Redução", "ALIQUOTA_REDUCAO"},
            {"ST Interna", "PERC_ST_INTERNO"},
            {"ST MVA", "PERC_ST_MVA"},
            {"ST Redução", "PERC_ST_REDUCAO"},
            {"Alíquota Diferimento", "ALIQUOTA_DIFERIMENTO"},
            {"Usuário Criação", "USUARIO_CRIACAO"},
            {"Data Criação", "DATA_CRIACAO"},
            {"Usuário Alteração", "USUARIO_ALTERACAO"},
            {"Data Alteração", "DATA_ALTERACAO"},
            {"Alíquota Origem", "ALIQUOTA_ORIGEM"},
            {"Alíq. ICMS Interno", "ALIQUOTA_ICMS_INTERNO"},
            {"Alíquota Diferencial", "ALIQUOTA_DIFERENCIAL"},
            {"Forma Cálculo", "DESC_FORMA_CALCULO"},
            {"Monofásico", "TRIBUTACAO_MONOFASICA"},
            {"Motivo Redução ad rem", "DESC_MOTIVO_AD_REM"},
            {"Percentual Destino", "PERCENTUAL_DESTINO"},
            {"Alíq.ad rem ICMS Retido Ant.", "ADREM_RET_ANT"}});
    Linhas(GroupBoxIPI, DS_IPI, 110,
           {{"Código Regra", "ID_PARAMETRO_IMP_ENT_IPI"},
            {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
            {"Categoria", "NOME_CATEGORIA"},
            {"Fornecedor", "CODIGO_FORNECEDOR"},
            {"CNPJ", "CGC"},
            {"Razão Social", "RAZAO_SOCIAL"},
            {"NCM", "CODIGO_NCM"},
            {"Data Inicial", "DATA_INICIAL"},
            {"Data Final", "DATA_FINAL"},
            {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"Alíquota", "ALIQUOTA"},
            {"Usuário Criação", "USUARIO_CRIACAO"},
            {"Data Criação", "DATA_CRIACAO"},
            {"Usuário Alteração", "USUARIO_ALTERACAO"},
            {"Data Alteração", "DATA_ALTERACAO"}});
    Linhas(GroupBoxPISCOFINS, DS_PISCOFINS, 110,
           {{"Código Regra", "ID_PARAMETRO_IMP_ENT_PISCOFINS"},
            {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
            {"Categoria", "NOME_CATEGORIA"},
            {"Fornecedor", "CODIGO_FORNECEDOR"},
            {"CNPJ", "CGC"},
            {"Razão Social", "RAZAO_SOCIAL"},
            {"Enquadramento", "DESC_ENQUADRAMENTO"},
            {"NCM", "CODIGO_NCM"},
            {"Data Inicial", "DATA_INICIAL"},
            {"Data Final", "DATA_FINAL"},
            {"Base de Crédito", "CODIGO_BASE_CREDITO"},
            {"Tipo de Crédito", "CODIGO_TIPO_CREDITO"},
            {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"Alíquota PIS", "ALIQUOTA_PIS"},
            {"Alíquota COFINS", "ALIQUOTA_COFINS"},
            {"Crédito Presumido", "CREDITO_PRESUMIDO"},
            {"Usuário Criação", "USUARIO_CRIACAO"},
            {"Data Criação", "DATA_CRIACAO"},
            {"Usuário Alteração", "USUARIO_ALTERACAO"},
            {"Data Alteração", "DATA_ALTERACAO"}});
    FormResize();
    // The global pointer keeps the first instance; a second window created meanwhile doesn't
    // replace it.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == nullptr)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = this;
}

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() {
    // Clears the global pointer just when it refers to this instance, so destroying a second
    // window leaves the first one registered.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == this)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
}

// Creates one caption and one bound value per pair, from top to bottom in list order. Tops run 18,
// 35, 52 and so on. With largura 160 the caption spans 6 to 180 and the value starts at 184. The
// group box and the data source are kept by address, so both must outlive the rows; linhas_ is the
// last member declared and is therefore destroyed before them.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Linhas(
    GroupBox& grupo, db::DataSource& fonte, int largura,
    const std::vector<std::pair<const char*, const char*>>& linhas) {
    int topo = 18;
    for (const auto& [legenda, campo] : linhas) {
        Linha l{std::make_unique<Label>(this), std::make_unique<DBText>(this), &grupo};
        l.rotulo->SetParent(&grupo);
        l.rotulo->SetCaption(legenda);
        l.rotulo->SetBounds(6, topo, largura + 14, kAlturaLinha - 2);
        // This caption is shortened to fit, so the hint carries the full wording. The match is on
        // the text itself: changing the caption in the ICMS list without changing it here loses
        // the hint.
        if (std::string(legenda) == "Alíq.ad rem ICMS Retido Ant.")
            l.rotulo->SetHint("Alíquota ad rem ICMS Retido Anteriormente");
        l.valor->SetParent(&grupo);
        l.valor->SetDataSource(&fonte);
        l.valor->SetDataField(campo);
        l.valor->SetBounds(largura + 24, topo, 140, kAlturaLinha - 2);
        // The row holds unique_ptrs and can't be copied. After the move l is empty and must not be
        // used.
        linhas_.push_back(std::move(l));
        topo += kAlturaLinha;
    }
}

// The box is part of the key because field names repeat across the rules: ALIQUOTA exists in both
// the ICMS and the IPI box. The returned pointer stays owned by linhas_.
DBText* TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Valor(GroupBox& grupo,
                                                          const std::string& campo) {
    for (Linha& l : linhas_)
        if (l.grupo == &grupo && l.valor->DataField() == campo)
            return l.valor.get();
    return nullptr;
}

// Shares the width among the three boxes, with 50 pixels more for ICMS. At a width of 1200, w is
// 1100 / 3 - 30 = 336: ICMS spans 8 to 394, IPI 402 to 738 and PIS/COFINS 746 to 1082. The height
// is 30 * 17 + 30 = 540, and the last ICMS row ends at 18 + 29 * 17 + 15 = 526, inside it.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize() {
    const int w = (Width() - 100) / 3 - 30;
    const int altura = 30 * kAlturaLinha + 30;
    GroupBoxICMS.SetBounds(8, 40, w + 50, altura);
    GroupBoxIPI.SetBounds(GroupBoxICMS.Left() + GroupBoxICMS.Width() + 8, 40, w, altura);
    GroupBoxPISCOFINS.SetBounds(GroupBoxIPI.Left() + GroupBoxIPI.Width() + 8, 40, w, altura);
}

// Reads the three ids that ChamaTela stored, so they must be set before the window shows.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    const auto reabre = [](db::Query& q, double id) {
        // The query is closed first because a new parameter value takes effect at the next
        // opening. This also makes a second showing of the same window load the new rules.
        q.Close();
        q.ParamByName("ID_PARAMETRO").SetAsFloat(id);
        // The rows show once their display formats are set.
        q.DisableControls();
        q.Open();
        q.EnableControls();
    };
    reabre(Q_ICMS, vID_ParametroICMS);
    reabre(Q_IPI, vID_ParametroIPI);
    reabre(Q_PISCOFINS, vID_ParametroPISCOFINS);
}

// The ids are stored before ShowModal because FormShow uses them while the window is opening. The
// call returns to the caller after the user has left the window.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double ID_ParametroICMS,
                                                           double ID_ParametroIPI,
                                                           double ID_ParametroPISCOFINS) {
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    ShowModal();
    Close();
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Item_RegrasImposto)
