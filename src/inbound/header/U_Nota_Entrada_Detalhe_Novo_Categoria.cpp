// The inbound-invoice header: the entry category and what it decides: the
// partner mode, the document defaults, the own numbering, the tabs shown and
// the flags the other rules read.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The categories that are active and that the user may use (:USUARIO).
const std::string kCategoriaPermitida =
    " WHERE C.ATIVA = 1"
    " AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1"
    " FROM VELTA_MAT.CATEGORIA_ENTRADA_USUARIO U"
    " WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA"
    " AND UPPER(U.USUARIO) = UPPER(:USUARIO)))";

int Flag(const framework::Row& linha, const char* coluna) {
    const rtl::Variant& v = linha.Field(coluna);
    return v.IsNull() ? 0 : static_cast<int>(v.AsFloat());
}

}  // namespace

double TF_Nota_Entrada_Detalhe_Novo::ProximoNumeroDevolucao(const rtl::Variant& empresa,
                                                            const std::string& especie,
                                                            const std::string& serie) {
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(empresa);
    p.CreateParam("ESPECIE").SetAsString(especie);
    p.CreateParam("SERIE").SetAsString(serie);
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ NVL(MAX(NUMERO), 0) + 1 NUMERO FROM (",
            "  SELECT S.NOTA_SAIDA NUMERO FROM VELTA_MAT.NOTA_SAIDA S",
            "   WHERE S.CODIGO_EMPRESA = :EMPRESA AND UPPER(S.ESPECIE) = UPPER(:ESPECIE)",
            "     AND S.SERIE = :SERIE",
            "  UNION ALL",
            "  SELECT E.NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA E",
            "   WHERE E.CODIGO_EMPRESA = :EMPRESA AND UPPER(E.ESPECIE) = UPPER(:ESPECIE)",
            "     AND E.SERIE = :SERIE",
            "     AND E.ORIGEM = 'D')",
        }),
        p);
    return linha ? linha->Field("NUMERO").AsFloat() : 1;
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior() {
    pnlPageControl2.SetVisible(tbsTransporte.TabVisible() || tbsContabil.TabVisible() ||
                               tbsEnergia.TabVisible());
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(Component*) {
    db::Dataset& nota = Nota();
    // The requester depends on the category.
    if (Editando())
        for (const char* coluna : {"CODIGO_FUNCIONARIO", "NOME"})
            nota.FieldByName(coluna).Clear();
    if (!DBEdit28.CanFocus() || F_PesquisaGlobal == nullptr)
        return;
    DBEdit28.SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(
        SqlLines({"SELECT /*PRG #1754*/ C.DESCRICAO \"Descrição\",",
                  "       C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\"",
                  "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"}) +
        kCategoriaPermitida + " ORDER BY C.DESCRICAO");
    F_PesquisaGlobal->Query.ParamByName("USUARIO").SetAsString(UsuarioBanco());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNull())
        return;
    if (!Editando())
        nota.Edit();
    nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(escolha);
    DBEdit28Exit(&b_categoria);
}

// The model's species and series on the header (a third party's document or
// an own return without the company's numbering).
void TF_Nota_Entrada_Detalhe_Novo::aplicaEspecieSerieModelo(bool inserindo) {
    db::Dataset& nota = Nota();
    if (nota.FieldByName("SITUACAO").AsString() == "F")
        return;
    Q_EspecieSerie.Close();
    Q_EspecieSerie.Open();
    if (!Q_EspecieSerie.IsEmpty()) {
        const db::Field& serie = Q_EspecieSerie.FieldByName("SERIE_PADRAO");
        const db::Field& especie = Q_EspecieSerie.FieldByName("ESPECIE_PADRAO");
        if (!serie.IsNull())
            nota.FieldByName("SERIE").SetValue(serie.Value());
        if (inserindo && !especie.IsNull())
            nota.FieldByName("ESPECIE").SetValue(especie.Value());
        if (!serie.IsNull() && !Q_EspecieSerie.FieldByName("FORMATO_SERIE").IsNull())
            nota.FieldByName("SERIE").SetValue(
                Q_EspecieSerie.FieldByName("SERIE_FORMATADA").Value());
    }
    aplicaEspecieSerieProdutor();
}

void TF_Nota_Entrada_Detalhe_Novo::aplicaEspecieSerieProdutor() {
    if (vNFE_Produtor_Rural != 1 || Q_Parametros.IsEmpty())
        return;
    db::Dataset& nota = Nota();
    nota.FieldByName("ESPECIE").SetValue(
        Q_Parametros.FieldByName("ESPECIE_NFE_ENT_PRODUTOR_RURAL").Value());
    nota.FieldByName("SERIE").SetValue(
        Q_Parametros.FieldByName("SERIE_NFE_ENT_PRODUTOR_RURAL").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(Component* Sender) {
    if (aplicandoCategoria_)
        return;
    db::Dataset& nota = Nota();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametros.Open();
    db::Params p;
    p.CreateParam("CATEGORIA").SetValue(nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ C.*, EF.CODIGO_MODELO CODIGO_MODELO_EFD,",
            "       EF.DESCRICAO DESCRICAO_MODELO, EF.ID_MODELO_DOCUMENTO_EFD ID_MODELO_EFD,",
            "       CASE WHEN EF.FORMATO_SERIE IS NOT NULL AND EF.SERIE_PADRAO IS NOT NULL",
            "            THEN LTRIM(TO_CHAR(TO_NUMBER(EF.SERIE_PADRAO), EF.FORMATO_SERIE))",
            "            ELSE EF.SERIE_PADRAO END SERIE_MODELO",
            "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
            "  LEFT JOIN VELTA_FIS.MODELO_DOCUMENTO_EFD EF",
            "    ON EF.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        }),
        p);
    if (linha) {
        v_atualiza_boletim = Flag(*linha, "IMPRIME_NOTA_DEVOLUCAO") == 0;
        NFE_transferenciaICMS = Flag(*linha, "NOTA_TRANSFERENCIA_ICMS");
        NFeEstorno = Flag(*linha, "NFE_ESTORNO");
    }
    if (!Editando())
        return;
    const bool inserindo = nota.State() == db::DatasetState::Insert;
    tsDocumentosRelacionados.SetTabVisible(false);

    // The name, for an active category the user may enter.
    const double categoria = nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull()
                                 ? 0
                                 : nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat();
    if (inserindo || categoria != v_sequencial_categoria_entrada_old) {
        db::Params q;
        q.CreateParam("CATEGORIA").SetAsFloat(categoria);
        q.CreateParam("USUARIO").SetAsString(UsuarioBanco());
        const auto nome = framework::FirstRow(
            SqlLines({"SELECT /*PRG #1754*/ C.DESCRICAO, C.NOTA_COMPLEMENTO",
                      "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"}) +
                kCategoriaPermitida + " AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
            q);
        nota.FieldByName("NOME_CATEGORIA")
            .SetAsString(nome ? nome->Field("DESCRICAO").AsString() : std::string());
        if (nome)
            nota.FieldByName("CATEGORIA_NOTA_COMPLEMENTO")
                .SetValue(nome->Field("NOTA_COMPLEMENTO"));
        else
            nota.FieldByName("CATEGORIA_NOTA_COMPLEMENTO").Clear();
        lbNomeCategoria.SetCaption(nota.FieldByName("NOME_CATEGORIA").AsString());
    }

    if (linha) {
        const framework::Row& c = *linha;
        vNFE_Produtor_Rural = Flag(c, "NFE_PRODUTOR_RURAL");
        utiliza_registroc100 = Flag(c, "EFD_REGISTROC100");
        vObrigatorioTituloPagar = Flag(c, "OBRIGATORIO_TITULO_PAGAR");
        vRealizaApontamentoRetornoNotaRemessa = Flag(c, "REALIZAR_APONTAMENTO_RET_REM");
        vNF_Frete = Flag(c, "FRETE");
        v_credito_icms_ativo_permanente = Flag(c, "CREDITO_ICMS_ATIVO_PERMANENTE");
        if (inserindo) {
            nota.FieldByName("EH_FRETE").SetAsFloat(vNF_Frete);
            for (const char* coluna : {"CREDITO_CIAP", "EXIGE_OS_MNT_APLICACAO_DIRETA"})
                nota.FieldByName(coluna).SetValue(c.Field(coluna));
        }
        const int propria = Flag(c, "IMPRIME_NOTA_DEVOLUCAO");
        nota.FieldByName("IMPRIME_NOTA").SetAsFloat(propria);
        // A new invoice takes the category's document model and its series.
        if (inserindo) {
            nota.FieldByName("CODIGO_MODELO_DOCUMENTO").SetValue(c.Field("CODIGO_MODELO_EFD"));
            nota.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetValue(c.Field("DESCRICAO_MODELO"));
            nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetValue(c.Field("ID_MODELO_EFD"));
            nota.FieldByName("SERIE").SetValue(c.Field("SERIE_MODELO"));
            v_codigo_modelo_documento_old = c.Field("CODIGO_MODELO_EFD").AsString();
        }
        ExibeChaveAcesso();
        aplicaEspecieSerieProdutor();

        // A fixed-asset ICMS credit has no values and no instalments.
        const bool ativo = v_credito_icms_ativo_permanente == 1;
        if (ativo)
            for (const char* v : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS",
                                  "VALOR_SERVICO", "VALOR_TOTAL"})
                nota.FieldByName(v).SetAsFloat(0);
        for (DBEdit* e : {&DBEdit7, &DBEdit8, &DBEdit9, &DBEdit29, &DBEdit10}) {
            e->SetEnabled(!ativo);
            e->SetColor(ativo ? clMenu : clWindow);
        }
        for (Button* b : {&b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento})
            b->SetEnabled(!ativo);
        grd_Titulo_Pagar.SetEnabled(true);
        exibeInformacoesFisco();

        TabSheetFrete.SetTabVisible(false);
        aplicaUfDestino(vNF_Frete == 1);
        // The taxes tab and its two groups.
        const bool livro = Flag(c, "LIVRO_FISCAL") == 1;
        const bool debito = Flag(c, "CONTA_DEBITO") == 1;
        TabSheetImpostos.SetTabVisible(livro || debito);
        if (livro || debito) {
            GrIcmsIpi.SetVisible(livro || Flag(c, "INCLUIR_ESC_PIS_COFINS") == 1);
            GrOutrosImpostos.SetVisible(debito);
        }
        TabSheetEquipamento.SetTabVisible(Flag(c, "INFORMAR_EQUIPAMENTO_ITEM") == 1);
        TabInvoice.SetTabVisible(Flag(c, "UTILIZA_INVOICE") == 1);
        if (Flag(c, "SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
            solicita_boletim_ocorrencia = 1;
            exige_ordem_abastecimento = 0;
        } else if (Flag(c, "EXIGE_ORDEM_ABASTECIMENTO") == 1) {
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 1;
        } else {
            solicita_boletim_ocorrencia = exige_ordem_abastecimento = 0;
            contrato_despesa = Flag(c, "CONTRATO_DESPESA");
        }
        if (Flag(c, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1)
            solicita_boletim_ocorrencia = 0;
        grbContratoDespesas.SetVisible(contrato_despesa == 1);
        valida_comissao = Flag(c, "VALIDA_COMISSAO") == 1;
        valida_comissao_compra = Flag(c, "VALIDA_COMISSAO_COMPRA") == 1;
        valida_fechamento_frete_compra = Flag(c, "VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
        const rtl::Variant contabil = ValorConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA");
        tbsContabil.SetTabVisible(!contabil.IsNull() && contabil.AsFloat() == 1);
        const std::string modelo = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
        const bool transporte = Flag(c, "REGISTRO_88_GRF") == 1 || Flag(c, "IMPORTACAO") == 1 ||
                                Flag(c, "NFE_ESTORNO") == 1 || modelo == "57" || modelo == "63" ||
                                modelo == "67" || NFeEstorno == 1;
        tbsTransporte.SetTabVisible(transporte);
        DBEdit14.SetEditMask(transporte ? "LLL 0A00" : "");
        if (!transporte)
            PnlQuantVol.SetVisible(false);
        else if (Flag(c, "IMPORTACAO") == 1 || NFeEstorno == 1)
            PnlQuantVol.SetVisible(true);
        // A freight invoice without the tab keeps only the freight modality
        // and the route; with the tab the carrier and the modality show too.
        if (transporte || vNF_Frete == 1) {
            if (!transporte)
                Pn_Transporte.SetVisible(true);
            Q_ModalidadeFrete.Close();
            Q_ModalidadeFrete.Open();
            for (Control* x : std::initializer_list<Control*>{
                     &Label18, &DBEdit14, &DBEdit15, &Label20, &DBEdit13, &b_transportadora,
                     &DBText18, &lblModalidadeTransporte, &b_modalidade, &DBText19, &DBEdit17})
                x->SetVisible(transporte);
        }

        // The partner: a client for returns, else a supplier.
        const bool devolucao = Flag(c, "DEVOLUCAO") == 1;
        nota.FieldByName("DEVOLUCAO").SetAsFloat(devolucao ? 1 : 0);
        HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
        nota.FieldByName(devolucao ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").Clear();
        // An own return the company numbers keeps the series it was numbered
        // in.
        bool numerada = false;
        if (devolucao && inserindo && propria == 1 && !Q_Parametros.IsEmpty()) {
            numerada = Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA").AsString() == "1";
            if (numerada) {
                nota.FieldByName("SERIE").SetValue(
                    Q_Parametros.FieldByName("SERIE_MATERIA_PRIMA").Value());
                nota.FieldByName("ESPECIE").SetValue(
                    Q_Parametros.FieldByName("ESPECIE_MATERIA_PRIMA").Value());
                if (nota.FieldByName("NOTA_ENTRADA").IsNull()) {
                    numero_proposto =
                        ProximoNumeroDevolucao(nota.FieldByName("CODIGO_EMPRESA").Value(),
                                               nota.FieldByName("ESPECIE").AsString(),
                                               nota.FieldByName("SERIE").AsString());
                    nota.FieldByName("NOTA_ENTRADA").SetAsFloat(numero_proposto);
                }
            } else {
                aplicaEspecieSerieModelo(inserindo);
            }
        }
        // The origin invoice of a complement invoice.
        const bool complemento = Flag(c, "NOTA_COMPLEMENTO") == 1;
        for (Control* x : std::initializer_list<Control*>{&lbNFOrigem, &dbNFOrigem, &lbSerieOrigem,
                                                          &dbSerieOrigem})
            x->SetVisible(complemento);
        if (!complemento) {
            nota.FieldByName("NOTA_COMPLEMENTO").Clear();
            nota.FieldByName("SERIE_COMPLEMENTO").Clear();
        }
        // A document the company issues itself: its NF-e number is drawn
        // when the invoice is stored, and its document data are not typed.
        const bool nfePropria =
            F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Novo->utiliza_nfe == 1 && propria == 1;
        if (nfePropria) {
            if (inserindo && !Q_Parametros.IsEmpty()) {
                nota.FieldByName("SERIE").SetValue(
                    Q_Parametros
                        .FieldByName(devolucao ? "SERIE_DEVOLUCAO_SAIDA" : "SERIE_MATERIA_PRIMA")
                        .Value());
                nota.FieldByName("ESPECIE").SetValue(
                    Q_Parametros
                        .FieldByName(devolucao ? "ESPECIE_DEVOLUCAO_SAIDA"
                                               : "ESPECIE_MATERIA_PRIMA")
                        .Value());
            }
            if (inserindo)
                nota.FieldByName("ORIGEM").SetAsString("D");
        } else {
            // A document not issued here takes its model's species and series.
            if (inserindo)
                nota.FieldByName("ORIGEM").SetAsString("M");
            if (!numerada)
                aplicaEspecieSerieModelo(inserindo);
        }
        for (DBEdit* e : {&DBEdit2, &DBEdit3, &DBEdit4, &DBEdit25, &DBEdit30})
            e->SetEnabled(!nfePropria);
        tsDocumentosRelacionados.SetTabVisible(Flag(c, "RELACIONAR_DOCUMENTOS") == 1);
        v_nf_importacao_cat108 = Flag(c, "IMPORTACAO") == 1 && Flag(c, "PORTARIA_CAT108_2013") == 1;
        if (!c.Field("OBRIGATORIO_ORDEM_COMPRA").IsNull())
            obriga_ordem_compra = Flag(c, "OBRIGATORIO_ORDEM_COMPRA");
    }
    exibeSolicitante();
    exibeFechamentoComissao();
    if (inserindo && nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString() == "55")
        nota.FieldByName("ESPECIE").SetAsString("NFe");
    if (Sender == &DBEdit28 && !aplicandoCategoria_) {
        aplicandoCategoria_ = true;
        for (WinControl* w : std::initializer_list<WinControl*>{
                 &DBEdtCNPJPessoa, &DBEdit4, &DBEdit25, &DBEdit30, &dbNFOrigem, &dbSerieOrigem})
            if (w->CanFocus()) {
                w->SetFocus();
                break;
            }
        aplicandoCategoria_ = false;
    }
    aplicaCategoriaVinculos();
    configuraAbaEnergia();
    exibePageControlInferior();
    aplicaFreteCategoria();
    v_sequencial_categoria_entrada_old = categoria;
    exibeConsultaSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::exibeInformacoesFisco() {
    // Half of what the observations have on their own, so that applying a
    // category again does not narrow the group further.
    const int observacoes =
        grpObservacao.Width() + (grpInformacoesfisco.Visible() ? grpInformacoesfisco.Width() : 0);
    grpInformacoesfisco.SetWidth(observacoes / 2);
    grpInformacoesfisco.SetVisible(NFE_transferenciaICMS == 1);
}
