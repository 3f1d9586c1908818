// The inbound-invoice header: its datasets, the showing of an invoice, the
// partner block and the situation of the NF-e the company issued.

#include <string>

#include <initializer_list>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// A null counts as `nulo` and the decimal part is cut, so 1.9 gives 1. The default 0 makes an
// unset flag read as off; LeFlagsCategoria passes 1 where an unset flag has to read as on.
int Inteiro(const rtl::Variant& v, int nulo = 0) {
    return v.IsNull() ? nulo : static_cast<int>(v.AsFloat());
}

// A null counts as 0, so in the values kept from the invoice a missing code and a code 0 look the
// same.
double Numero(const db::Field& f) {
    return f.IsNull() ? 0 : f.AsFloat();
}

}  // namespace

// Sets the SQL texts and the open handlers of the header's datasets; the ones written out here are
// opened later, mostly by FormShow and LeFlagsCategoria. Queries that depend on the current
// invoice take their parameter in BeforeOpen, so a plain Close and Open is enough to follow a
// change in the invoice.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraConsultas() {
    // The finance parameters come by LEFT JOIN, so a company without a row there still gets its
    // sales parameters, with UTILIZA_COMPENSACAO_FINANCEIRA read as 0. A null layout version comes
    // back as 3.10, the same fallback the freight modality query uses.
    Q_Parametros.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ P.SERIE_MATERIA_PRIMA, P.ESPECIE_MATERIA_PRIMA,",
        "       P.CONTROLA_NUMERACAO_NOTA, P.ESPECIE_DEVOLUCAO_SAIDA, P.SERIE_DEVOLUCAO_SAIDA,",
        "       P.FECHAMENTO_FRETE_FATURAMENTO, F.GERA_DESC_TIT_ACORDO_COMERCIAL,",
        "       P.SERIE_NFE_ENT_PRODUTOR_RURAL, P.SERIE_NFE_SAI_PRODUTOR_RURAL,",
        "       P.ESPECIE_NFE_ENT_PRODUTOR_RURAL, P.ESPECIE_NFE_SAI_PRODUTOR_RURAL,",
        "       P.LIMITE_QUEBRA_PESO, NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,",
        "       NVL(F.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA",
        "  FROM VELTA_VEN.PARAMETROS P",
        "  LEFT JOIN VELTA_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    }));
    ConfiguraItens();
    // The formats are applied at every open of the items. FindField is tested for null, so a
    // column absent from the item query is skipped and the open goes on.
    Q_Item_Entrada.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_DESCONTO_ITEM"})
            if (db::Field* f = d.FindField(c))
                f->SetDisplayFormat("###,###,##0.00");
        if (db::Field* f = d.FindField("VALOR_UNITARIO"))
            f->SetDisplayFormat("###,##0.0000000");
        if (db::Field* f = d.FindField("VALOR_UNITARIO_ITEM"))
            f->SetDisplayFormat(",0.0000000");
        if (db::Field* f = d.FindField("QUANTIDADE_CONVERSAO"))
            f->SetDisplayFormat("###,###,##0.0000");
    };
    Q_Titulo_Pagar.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,",
        "       T.VALOR",
        "  FROM VELTA_FIN.TITULO_PAGAR T",
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY T.DATA_VENCIMENTO",
    }));
    Q_VerificaNotasReferenciadas.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ VELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(",
        "       :SEQUENCIAL_NOTA_ENTRADA) REFERENCIADA FROM DUAL",
    }));
    // SERIE_FORMATADA applies the model's number format to its default series: series 1 with
    // format 000 gives 001, and LTRIM drops the blank TO_CHAR leaves for the sign. With a format
    // filled in, the series has to be numeric, because TO_NUMBER raises an error otherwise.
    // Without a format the series comes back unchanged.
    Q_EspecieSerie.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ EF.ESPECIE_PADRAO, EF.SERIE_PADRAO, EF.FORMATO_SERIE,",
        "       CASE WHEN EF.FORMATO_SERIE IS NOT NULL AND EF.SERIE_PADRAO IS NOT NULL",
        "            THEN LTRIM(TO_CHAR(TO_NUMBER(EF.SERIE_PADRAO), EF.FORMATO_SERIE))",
        "            ELSE EF.SERIE_PADRAO END SERIE_FORMATADA",
        "  FROM VELTA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO_MODELO = :CODIGO",
    }));
    qryTipoLigacao.SQL().SetText(
        "SELECT /*PRG #1754*/ T.CODIGO, T.DESCRICAO FROM VELTA_FIS.V_TIPO_LIGACAO T ORDER BY "
        "T.CODIGO");
    qryGrupoTensao.SQL().SetText(
        "SELECT /*PRG #1754*/ G.CODIGO, G.DESCRICAO FROM VELTA_FIS.V_GRUPO_TENSAO G ORDER BY "
        "G.CODIGO");
    // The document model is read from the invoice at each open, so after the model changes the
    // query has to be closed and opened again to bring the new defaults.
    Q_EspecieSerie.BeforeOpen = [this](db::Dataset&) {
        Q_EspecieSerie.ParamByName("CODIGO").SetAsString(
            Nota().FieldByName("CODIGO_MODELO_DOCUMENTO").AsString());
    };
    // The NF-e freight modalities: 0 is the sender's ("C"), 1 the
    // recipient's ("F"); before layout 4 only 0-4 and 9 exist.
    Q_ModalidadeFrete.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ M.CODIGO_MODALIDADE_FRETE,",
        "       M.CODIGO_MODALIDADE_FRETE || ' - ' || SUBSTR(M.DESCRICAO, 1, 120) DESCRICAO,",
        "       DECODE(M.CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F',",
        "              TO_CHAR(M.CODIGO_MODALIDADE_FRETE)) CODIGO",
        "  FROM VELTA_FIS.MODALIDADE_FRETE_NFE M",
        " WHERE (M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)",
        "        OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3)",
        " ORDER BY M.CODIGO_MODALIDADE_FRETE",
    }));
    // The layout version comes from Q_Parametros, which therefore has to be opened first; closed,
    // empty or blank, it gives way to 3.10. The SQL compares the first digit: 4.00 gives 4 > 3 and
    // lists every modality, while 3.10 gives 3 and leaves the short list.
    Q_ModalidadeFrete.BeforeOpen = [this](db::Dataset&) {
        const std::string versao = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                       ? Q_Parametros.FieldByName("VERSAO_XML_NFE").AsString()
                                       : std::string();
        Q_ModalidadeFrete.ParamByName("VERSAO_XML_NFE")
            .SetAsString(versao.empty() ? "3.10" : versao);
    };
    // A category with neither a freight type nor a transport modality returns no row at all.
    // Values made of blanks count as missing too, because in Oracle TRIM turns them into null.
    Q_ModalidadeTransporte.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ C.SEQUENCIAL_CATEGORIA_ENTRADA, C.TIPO_FRETE,",
        "       C.ID_MODALIDADE_TRANSPORTE",
        "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
        "   AND (TRIM(C.TIPO_FRETE) IS NOT NULL OR TRIM(C.ID_MODALIDADE_TRANSPORTE) IS NOT NULL)",
    }));
    Q_ModalidadeTransporte.BeforeOpen = [this](db::Dataset&) {
        Q_ModalidadeTransporte.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    };
    Q_CartaFrete.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ C.ID_CTE_CARTA_FRETE, C.ID_CTE_CARTA_FRETE NUMERO_CARTA_FRETE",
        "  FROM VELTA_FIS.CTE_CARTA_FRETE C",
        " WHERE C.ID_CTE_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE",
    }));
}

// Single access point to the invoice's dataset: without one it raises an error the user can read
// instead of following a null pointer. Code that may run with no invoice, such as Editando and
// FormClose, tests MainTable itself before coming here.
db::Dataset& TF_Nota_Entrada_Detalhe_Novo::Nota() const {
    if (MainTable == nullptr)
        throw rtl::Exception("Nota de entrada não informada!");
    return *MainTable;
}

std::string TF_Nota_Entrada_Detalhe_Novo::Situacao() const {
    return Nota().FieldByName("SITUACAO").AsString();
}

// Works by exclusion: F, C, R and O lock the invoice, and any other situation, D or an empty one
// included, leaves it editable. A new situation code is thus editable until it is added here.
bool TF_Nota_Entrada_Detalhe_Novo::SituacaoEditavel() const {
    const std::string s = Situacao();
    return s != "F" && s != "C" && s != "R" && s != "O";
}

// Answers false when there is no dataset, so callers can ask without checking for an invoice
// first. Insert counts as editing as well as Edit.
bool TF_Nota_Entrada_Detalhe_Novo::Editando() const {
    if (MainTable == nullptr)
        return false;
    const db::DatasetState e = MainTable->State();
    return e == db::DatasetState::Edit || e == db::DatasetState::Insert;
}

// Closing first makes the new key take effect, since an open query keeps the rows of the key it
// was opened with. The query must have a parameter with the name given, and the invoice must be on
// the wanted row.
void TF_Nota_Entrada_Detalhe_Novo::ReabreComNota(db::Query& q, const char* parametro) {
    q.Close();
    q.ParamByName(parametro).SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
}

// vSelecao is true while the items are being reopened, so code reached from that open can tell it
// from other moments. It ends as false whatever it held before, so the calls are not meant to be
// nested.
void TF_Nota_Entrada_Detalhe_Novo::AbreItens() {
    vSelecao = true;
    ReabreComNota(Q_Item_Entrada, "SEQUENCIAL_NOTA_ENTRADA");
    vSelecao = false;
}

// Loads the category's flags into the form's members and adjusts the groups and tabs that depend
// on them. FormShow calls it before exibeSolicitante, which reads the purchase order, expense
// contract and occurrence report flags set here.
void TF_Nota_Entrada_Detalhe_Novo::LeFlagsCategoria() {
    db::Params p;
    p.CreateParam("CATEGORIA").SetValue(Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ CF.OBRIGATORIO_ORDEM_COMPRA, CF.CONTRATO_DESPESA,",
            "       CF.SOLICITAR_BOLETIM_OCORRENCIA, CF.EFD_REGISTROC100,",
            "       CF.OBRIGATORIO_TITULO_PAGAR, CF.REALIZAR_APONTAMENTO_RET_REM,",
            "       CF.NOTA_COMPLEMENTO, CF.IMPORTACAO, CF.PORTARIA_CAT108_2013,",
            "       CF.CREDITO_ICMS_ATIVO_PERMANENTE, CF.VALIDA_COMISSAO,",
            "       CF.VALIDA_COMISSAO_COMPRA, CF.VALIDA_FECHAMENTO_FRETE_COMPRA,",
            "       CF.REGISTRO_88_GRF, CF.NFE_ESTORNO, CF.NOTA_TRANSFERENCIA_ICMS",
            "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA CF",
            " WHERE CF.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        }),
        p);
    // Without a category row, as when the invoice has no category yet, the purchase order is
    // required and the other flags set here are off. The members are filled before each exibe
    // call, so that the screen does not show what a previous category allowed.
    if (!linha) {
        obriga_ordem_compra = 1;
        contrato_despesa = solicita_boletim_ocorrencia = utiliza_registroc100 = 0;
        grbContratoDespesas.SetVisible(false);
        valida_comissao = valida_comissao_compra = valida_fechamento_frete_compra = false;
        exibeFechamentoComissao();
        vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
        v_nf_importacao_cat108 = false;
        NFE_transferenciaICMS = 0;
        exibeInformacoesFisco();
        return;
    }
    // The invoice's own category, not the last one applied: an ICMS
    // transfer shows its fiscal information.
    NFE_transferenciaICMS = Inteiro(linha->Field("NOTA_TRANSFERENCIA_ICMS"));
    exibeInformacoesFisco();
    // The fallback is 1, unlike the other flags: a category with this column null requires the
    // purchase order, exactly as an invoice with no category does.
    obriga_ordem_compra = Inteiro(linha->Field("OBRIGATORIO_ORDEM_COMPRA"), 1);
    contrato_despesa = Inteiro(linha->Field("CONTRATO_DESPESA"));
    solicita_boletim_ocorrencia = Inteiro(linha->Field("SOLICITAR_BOLETIM_OCORRENCIA"));
    utiliza_registroc100 = Inteiro(linha->Field("EFD_REGISTROC100"));
    vObrigatorioTituloPagar = Inteiro(linha->Field("OBRIGATORIO_TITULO_PAGAR"));
    vRealizaApontamentoRetornoNotaRemessa = Inteiro(linha->Field("REALIZAR_APONTAMENTO_RET_REM"));
    // Both flags have to be 1; an import category without PORTARIA_CAT108_2013 leaves it false.
    v_nf_importacao_cat108 = Inteiro(linha->Field("IMPORTACAO")) == 1 &&
                             Inteiro(linha->Field("PORTARIA_CAT108_2013")) == 1;
    v_credito_icms_ativo_permanente = Inteiro(linha->Field("CREDITO_ICMS_ATIVO_PERMANENTE"));
    grbContratoDespesas.SetVisible(contrato_despesa == 1);
    valida_comissao = Inteiro(linha->Field("VALIDA_COMISSAO")) == 1;
    valida_comissao_compra = Inteiro(linha->Field("VALIDA_COMISSAO_COMPRA")) == 1;
    valida_fechamento_frete_compra = Inteiro(linha->Field("VALIDA_FECHAMENTO_FRETE_COMPRA")) == 1;
    exibeFechamentoComissao();
    // The transport tab of a freight document, with the plate fields when
    // its transport modality carries a plate.
    const std::string modelo = Nota().FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    // One condition is enough. A document of model 57 shows the tab even with all three category
    // flags null, and a category with IMPORTACAO = 1 shows it for whatever model.
    const bool transporte = Inteiro(linha->Field("REGISTRO_88_GRF")) == 1 ||
                            Inteiro(linha->Field("IMPORTACAO")) == 1 ||
                            Inteiro(linha->Field("NFE_ESTORNO")) == 1 || modelo == "57" ||
                            modelo == "63" || modelo == "67" || NFeEstorno == 1;
    tbsTransporte.SetTabVisible(transporte);
    if (transporte) {
        // Reopened each time the tab is shown, so that its BeforeOpen binds the layout version of
        // the parameters now loaded.
        Q_ModalidadeFrete.Close();
        Q_ModalidadeFrete.Open();
        const bool placa = Numero(Nota().FieldByName("UTILIZA_PLACA")) == 1;
        for (Control* c : std::initializer_list<Control*>{&Label18, &DBEdit14, &DBEdit15})
            c->SetVisible(placa);
    }
    exibePageControlInferior();
}

// Rebuilds the screen for the current invoice. The order matters: parameters and datasets come
// first, then the category flags, then the panels that read them, and the locks last. Several
// steps enable or disable the same screen, so the later ones have the final word.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(Component* Sender) {
    db::Dataset& nota = Nota();
    // Stays false while the fields are being filled and becomes true near the end, once the
    // partner data are on screen.
    V_Carrega_CPF_CNPJ = false;
    v_credito_icms_ativo_permanente = 0;
    utiliza_registroc100 = vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // The save posts the reclassification webhook of a close or a reopening.
    OnCommit = [this](bool excluido) { enviaWebhookReclassificacao(excluido); };

    vNFE_Produtor_Rural = 0;
    // Remembers whether the form was shown on a new invoice: 0 for an insert, 1 for the rest. It
    // is taken from the state at this point, and the fields enabled below follow it even if the
    // dataset changes state later.
    auxT = nota.State() == db::DatasetState::Insert ? 0 : 1;
    // Client and supplier as they were when the form was shown, for comparing with what is entered
    // afterwards; a null is kept as 0.
    v_codigo_cliente_old = Numero(nota.FieldByName("CODIGO_CLIENTE"));
    v_codigo_fornecedor_old = Numero(nota.FieldByName("CODIGO_FORNECEDOR"));
    GERAR_ITEM_ENTRADA = Inteiro(ValorConfiguracao("GERAR_ITEM_ENTRADA"));

    // Opened before LeFlagsCategoria runs, because the freight modalities opened there take the
    // layout version from this row.
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametros.Open();
    Q_EspecieSerie.Close();
    Q_EspecieSerie.Open();
    // These two lists have no parameter; closing and opening them only refreshes their rows.
    for (db::Query* q : {&qryTipoLigacao, &qryGrupoTensao}) {
        q->Close();
        q->Open();
    }
    configuraAbaEnergia();
    AbreTitulos();
    AbreCompensacoes();
    ReabreComNota(Q_Ordem_Compra_Entregue, "SEQUENCIAL_NOTA_ENTRADA");
    AbreItens();

    PageControl1.SetActivePage(&TabSheetItens);
    pgcConferencia.SetActivePageIndex(0);

    const bool complemento = Inteiro(ValorConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO")) == 1;
    DBEdit30.SetVisible(complemento);
    Label29.SetVisible(complemento);
    const bool documento = Inteiro(ValorConfiguracao("DOCUMENTO_NOTA_ENTRADA")) == 1;
    DBEdit25.SetVisible(documento);
    Label25.SetVisible(documento);
    configuraAbaContabil();

    // Two fields can be typed in only on a new invoice. On an existing one they are disabled and
    // painted in the button colour, to look read-only.
    const bool inserindo = auxT == 0;
    DBEdit28.SetEnabled(inserindo);
    DBEdit28.SetColor(inserindo ? clWindow : clBtnFace);
    DBEdit31.SetEnabled(inserindo);
    DBEdit31.SetColor(inserindo ? clWindow : clBtnFace);
    // Taken only in the Edit state; an insert or a browse leaves numero_antigo untouched.
    if (MainTable->State() == db::DatasetState::Edit)
        numero_antigo = Numero(nota.FieldByName("NOTA_ENTRADA"));
    configuraPlanoContasUnificado();

    // Has to come before exibeSolicitante below, which decides on the requester panel from the
    // flags loaded here.
    LeFlagsCategoria();
    if (!nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull())
        lbNomeCategoria.SetCaption(nota.FieldByName("NOME_CATEGORIA").AsString());
    else
        lbNomeCategoria.SetCaption("");
    lbRazaoSocial.SetCaption(nota.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString());

    // Old and new start out equal for the expenses, the products and the discounts, so the
    // difference is zero until one of them changes. They are held as Currency, not as double.
    old_despesas_acessorias = new_despesas_acessorias =
        rtl::CurrencyOf(nota.FieldByName("DESPESAS_ACESSORIAS").Value());
    old_total_produtos = new_total_produtos =
        rtl::CurrencyOf(nota.FieldByName("TOTAL_PRODUTOS").Value());
    old_descontos = new_descontos = rtl::CurrencyOf(nota.FieldByName("DESCONTOS").Value());
    // The item form may not exist at this point, hence the test.
    if (F_Item != nullptr)
        F_Item->configurarCampoDesconto(0, rtl::Currency(), "N");

    Q_VerificaNotasReferenciadas.Close();
    Q_VerificaNotasReferenciadas.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_VerificaNotasReferenciadas.Open();

    // An invoice without a freight letter closes the query too, so that the letter of an invoice
    // shown earlier does not remain in the hidden box.
    if (nota.FieldByName("SEQUENCIAL_CARTA_FRETE").IsNull()) {
        Q_CartaFrete.Close();
        gbCartaFrete.SetVisible(false);
    } else {
        Q_CartaFrete.Close();
        Q_CartaFrete.ParamByName("SEQUENCIAL_CARTA_FRETE")
            .SetValue(nota.FieldByName("SEQUENCIAL_CARTA_FRETE").Value());
        Q_CartaFrete.Open();
        gbCartaFrete.SetVisible(true);
    }

    {
        const std::string situacao = Situacao();
        // Narrower than SituacaoEditavel: only C and R disable the button here, so F and O keep it
        // available although they lock the fields.
        b_conferir_nota.SetEnabled(situacao != "C" && situacao != "R");
    }
    AbreVinculos();
    V_Ressarcimento_Automatico = retornaRessarcimentoAutomatico();
    exibeSolicitante();
    // Cleared before verificaWorkflow so that a lock left by the invoice shown before does not
    // carry over. The flag is read again at the very end of this method.
    bloqueadoWorkflow_ = false;
    destravaWorkflow_.clear();
    verificaWorkflow();
    habilitaDesabilitaCampos();
    // First decision on the fields, taken from SITUACAO. The analysis and workflow steps further
    // down may still lock the screen after it.
    ativaDesativaTela(SituacaoEditavel());

    // Model and category as loaded, kept as the reference for later changes.
    v_codigo_modelo_documento_old = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    v_sequencial_categoria_entrada_old = Numero(nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Puts the SEFAZ consultation back to its starting point before exibeConsultaSefaz runs: no
    // error, no access key, both result buttons hidden and both action buttons disabled. Otherwise
    // the result of one invoice would still be visible on the next.
    ErroChaveAcessoSefaz = "N";
    v_ChaveAcessoNfe.clear();
    SincronizaTecnoSpeed = 0;
    SBResultadoSefazOk.SetVisible(false);
    SBResultadoSefazErro.SetVisible(false);
    SBConsultaSEFAZ.SetEnabled(false);
    SBSinconizaSEFAZ.SetEnabled(false);
    exibeConsultaSefaz();
    atualizaBotaoHistoricoOC();
    verificaPropriedadeRural();

    // With a divergence the form opens on the conference tab. The change handler is called by
    // name, so that the work tied to entering the tab is done together with the switch.
    if (encontrouDivergencia) {
        PageControl1.SetActivePage(&TabSheetConferencia);
        PageControl1Change(&PageControl1);
    }
    V_Carrega_CPF_CNPJ = true;

    // Reads SITUACAO_NOTA, whereas SituacaoEditavel reads SITUACAO. An invoice in analysis is
    // locked here after the earlier call may have enabled it, so this block cannot move above that
    // one.
    if (nota.FieldByName("SITUACAO_NOTA").AsString() != "O") {
        habilitaTelaAnalise(true);
    } else {
        habilitaTelaAnalise(false);
        ativaDesativaTela(false);
        b_conferir_nota.SetCaption("&Fechar Nota");
        FecharNota1.SetCaption("Fechar Nota");
    }
    // A pending approval request keeps the header locked.
    if (bloqueadoWorkflow_)
        BloqueiaPorWorkflow();
}

// Decides on the requester panel and the occurrence report buttons. It depends on LeFlagsCategoria
// having run for the current category.
void TF_Nota_Entrada_Detalhe_Novo::exibeSolicitante() {
    // MAX with NVL gives a single number even when no group exists: 0 without rows, 1 when some
    // group has ATIVO = 1.
    utiliza_workflow = static_cast<int>(inbound::NumeroNota(
        "SELECT /*PRG #1754*/ NVL(MAX(G.ATIVO), 0) FROM VELTA_GER.GRUPO_WORKFLOW G"
        " WHERE G.ID_TABELA_BASE = 1",
        {}));
    // All three conditions must hold. An invoice without a category has obriga_ordem_compra = 1,
    // so the panel stays hidden even with the workflow in use.
    panel_Solicitante.SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 &&
                                 contrato_despesa == 0);
    // The first button needs an invoice being edited and a category that asks for reports; the
    // second also needs a report already listed in Q_BO.
    const bool boletins = Editando() && solicita_boletim_ocorrencia == 1;
    SpeedButton8.SetEnabled(boletins);
    SpeedButton9.SetEnabled(boletins && Q_BO.Active() && !Q_BO.IsEmpty());
}

// Two questions may stop the closing, each by setting caNone and returning. The base class takes
// over only when neither does, so whatever it does on closing is not started for a form that stays
// open.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(Component* Sender, CloseAction& Action) {
    TimerSefaz.SetEnabled(false);
    // The export invoices' expenses must add up to the invoice's total.
    if (MainTable != nullptr && TabInvoice.TabVisible()) {
        // A blank sum counts as 0, and so does a null VALOR_TOTAL. With no expenses entered and a
        // total of 150.00 the question is asked; with both blank it is not. The comparison is made
        // in Currency, not in double.
        const rtl::Currency invoices = rtl::Currency::FromDouble(
            valor_total_invoice.IsNullOrEmpty() ? 0 : valor_total_invoice.AsFloat());
        const db::Field& total = Nota().FieldByName("VALOR_TOTAL");
        const rtl::Currency nota = rtl::Currency::FromDouble(total.IsNull() ? 0 : total.AsFloat());
        if (invoices != nota &&
            MessageBox("A soma das despesas por Invoices deverá ser igual ao Valor total da "
                       "Nota! Deseja continuar?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            Action = CloseAction::caNone;
            return;
        }
    }
    // Leaving an invoice whose divergences still block it is confirmed
    // (not in the list's payable-title approval mode).
    const bool aprovacao =
        F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Novo->v_AprovacaoTituloPagar;
    if (MainTable != nullptr && !aprovacao && Situacao() == "D" &&
        MessageBox("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        Action = CloseAction::caNone;
        // The user chose to stay and deal with the divergences, so the invoice goes back to edit
        // mode unless it is already being edited or inserted.
        if (!Editando())
            MainTable->Edit();
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
}

// Switches the partner block between client and supplier by pointing the same controls at other
// fields. Only 1 selects the client; 0 and any other value give the supplier. Caption, code and
// document number have to change together, or the block would mix two partners.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(double devolucao) {
    const bool cliente = devolucao == 1;
    Label1.SetCaption(cliente ? "Cliente" : "Fornecedor");
    DBEdit1.SetDataField(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");
    DBEdtCNPJPessoa.SetDataField(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR");
}

// Finds the issued NF-e through the ID_NOTA_FISCAL link of the inbound invoice. The inner join
// yields no row when the link is empty or the NF-e does not exist.
std::string TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencial_nota) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA").SetAsFloat(sequencial_nota);
    const auto linha =
        framework::FirstRow(SqlLines({
                                "SELECT /*PRG #1754*/ NF.SITUACAO",
                                "  FROM VELTA_NFE.NOTA_FISCAL NF",
                                "  JOIN VELTA_MAT.NOTA_ENTRADA NE",
                                "    ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
                                " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
                            }),
                            p);
    // D stands in only for the missing row; when the NF-e exists, its situation is returned as
    // recorded.
    return linha ? linha->Field("SITUACAO").AsString() : "D";
}
