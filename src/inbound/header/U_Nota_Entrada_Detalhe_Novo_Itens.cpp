// The inbound-invoice header: its item dataset, and adding and changing
// items through the item form, on the header's Q_Item_Entrada.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The item columns the item form edits and the header stores.
constexpr const char* kColunasItem[] = {
    "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "QUANTIDADE", "QUANTIDADE_CONVERSAO",
    "QUANTIDADE_UND", "QUANTIDADE_CAIXA", "CODIGO_UNIDADE_MEDIDA", "VALOR_UNITARIO_ITEM",
    "VALOR_UNITARIO", "VALOR_TOTAL", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM",
    "VALOR_MERCADORIA", "VALOR_IPI", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA",
    "NAO_CONSIDERA_DESCONTO", "CODIGO_MATERIAL_FORNECEDOR", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NCM",
    "NCM", "UTILIZA_LOTE_VALIDADE", "APLICACAO_DIRETA", "PERCENTUAL_DESCONTO",
    "CODIGO_NATUREZA_OPERACAO", "CREDITA_ICMS", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS",
    "CREDITA_ICMS_ST", "CREDITA_DIFERENCIAL_ALIQUOTA", "ID_PARAMETRO_IMP_ENT_ICMS",
    "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS", "CODIGO_SITUACAO_TRIBUTARIA",
    "CODIGO_TIPO_TRIBUTACAO", "ICMS", "REDUCAO_ICMS", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE",
    "TRIBUTACAO_ALTERADA_MANUAL", "ICMS_DIFERIDO", "MODALIDADE_ICMS", "VALOR_UNITARIO_PAUTA",
    "DESTACA_IPI_BASE_CALCULO_ICMS", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO",
    "MOTIVO_DESONERACAO_ICMS", "COD_AJUSTE_ICMS_DESONERADO", "VALOR_ICMS_DESTACADO_NFE",
    "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
    "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST",
    "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "QBCMONORETEN",
    "ADREMICMSRETEN", "VICMSMONORETEN", "MOTREDADREM", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
    "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_DESTINO", "PERCENTUAL_INDICE_MISTURA",
    "CODIGO_PRODUTO_ANP", "LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET",
    "LIBERA_VICMSMONORET", "SITUACAO_TRIBUTARIA_IPI", "IPI", "BASE_CALCULO_IPI", "VALOR_IPI_NFE",
    "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "CODIGO_BASE_CREDITO",
    "CODIGO_TIPO_CREDITO", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
    "ALIQUOTA_PERCENTUAL_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE",
    "VALOR_COFINS_NFE", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "POSSUI_EXCECAO_BASE_PIS_COFINS",
    "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS",
    "DEDUZ_FECP_BASE_COFINS", "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS",
    "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_ESTADO_ORIGEM",
    "BASE_DIFERENCIAL_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA",
    "FORMA_CALCULO_DIFAL", "DIFAL_BASE_ICMS_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO",
    "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_ALIQUOTA_INTERESTADUAL",
    "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_PERCENTUAL_POBREZA",
    "DIFAL_VALOR_COMBATE_POBREZA", "IVA_INCISO", "IVA_CAIXA", "DETALHES", "MODALIDADE_ICMS_ST",
    "IMPRIME_OBS_LIVROS", "IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS",
    "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS",
    // the lower tabs: assets and CIAP, withholding, import
    "CODIGO_BEM", "ID_BEM", "CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "COMPLEMENTO_BEM",
    "ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM", "NUMERO_SERIE_BEM",
    "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
    "VALOR_DEPRECIACAO_ACUMULADA", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM",
    "OBSERVACAO_LOCAL_BEM", "ID_AGREGADO", "PREV_BASE_CALCULO", "PREV_ALIQUOTA",
    "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO", "PREV_VALOR_PROCESSO_PRINCIPAL",
    "PREV_TOTAL_PRINCIPAL", "LIBERA_RETENCAO_PRINCIPAL", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
    "PREV_BASE_25_ANOS", "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS", "PREV_ALIQUOTA_25_ANOS",
    "PREV_RETENCAO_ADICIONAL", "PREV_VALOR_PROCESSO_ADICIONAL", "PREV_TOTAL_ADICIONAL",
    "LIBERA_RETENCAO_ADICIONAL", "PREV_TOTAL_GERAL", "TIPO_DI", "NUMERO_DI", "NUMERO_ACDRAW",
    "DATA_REGISTRO_DI", "UF_DESEMBARACO", "LOCAL_DESEMBARACO", "DATA_DESEMBARACO",
    "ID_ENTIDADE_EXPORTADOR", "BASE_CALCULO_IMPORTACAO", "DESPESAS_ADUANEIRAS",
    "VALOR_IMPOSTO_IMPORTACAO", "IOF", "IMPORT_TIPO_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER",
    "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_VALOR_ADICIONAL_RENOV", "SEQUENCIAL_NOTA_SAIDA",
    "GERAR_CIAP_BEM", "VALOR_BASE_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM",
    "PREV_POSSUI_CONTRIBUICAO", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_SERVICO",
    // the state return's ST operation
    "OPERACAO_ST_DIEF"};

// The stored release flags and the header's aliases the item form edits.
constexpr std::pair<const char*, const char*> kLiberacoes[] = {
    {"LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_ICMS_NFE1"},
    {"LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_IPI_NFE1"},
    {"LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_PIS_NFE1"},
    {"LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_COFINS_NFE1"},
    {"LIBERADO_VALOR_ISS", "LIBERADO_VALOR_ISS1"},
    {"LIBERA_VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO1"}};

// A name the dataset lacks is skipped without an error, so a caller can go through a long column
// list without testing each one. A misspelled name is passed over just as quietly.
void Preenche(db::Dataset& d, const char* campo, const rtl::Variant& valor) {
    if (db::Field* f = d.FindField(campo))
        f->SetValue(valor);
}

}  // namespace

// Builds the select, insert, update and delete statements for Q_Item_Entrada and hooks up its
// events. The column tables above feed both the insert and the update, so the two statements stay
// in step. It has to run before the dataset is opened, since the query text and the handlers come
// from here.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraItens() {
    // Each release flag is read twice: raw through I.*, and again under its alias with null turned
    // into 0. For LIBERADO_VALOR_ISS the added text is ", NVL(I.LIBERADO_VALOR_ISS, 0)
    // LIBERADO_VALOR_ISS1". The comma comes first because the text follows a select list that ends
    // without one.
    std::string aliases;
    for (const auto& [coluna, alias] : kLiberacoes)
        aliases += std::string(",\n       NVL(I.") + coluna + ", 0) " + alias;
    // Lookups by code use LEFT JOIN so that an item with an empty code still shows, while material
    // and invoice are inner joins and must exist. The supplier subqueries take MIN and several
    // descriptions take MAX, so that several matches give one value and not an error. SELECIONADO
    // is a constant 0, a tick mark held in the dataset and not a stored column. An item with a
    // null or zero warehouse or material is left out by the WHERE.
    Q_Item_Entrada.SQL().SetText(
        SqlLines({
            "SELECT /*PRG #1754*/ I.*, 0 SELECIONADO, M.NOME_MATERIAL, M.UNIDADE_ESTOQUE,",
            "       M.UNIDADE_ESTOQUE UNIDADE_ENTRADA, U.DESCRICAO DESC_UNIDADE_ENTRADA,",
            "       N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA,",
            "       N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA,",
            "       N.FRETE FRETE_NOTA, NO.NOME DESCRICAO_NATUREZA_OPERACAO,",
            "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO "
            "DESCRICAO_SITUACAO_IPI,",
            "       (SELECT MAX(SP.DESCRICAO) FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP",
            "         WHERE SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS",
            "           AND SP.OPERACAO = 'E') DESCRICAO_SITUACAO_PIS_COFINS,",
            "       BC.DESCRICAO DESCRICAO_BASE_CREDITO, TC.DESCRICAO DESCRICAO_TIPO_CREDITO,",
            "       (SELECT MAX(A.DESCRICAO) FROM VELTA_MAT.V_ALMOXARIFADO A",
            "         WHERE A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO) NOME_ALMOXARIFADO,",
            "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,",
            "       NVL(TI.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS,",
            "       (SELECT MAX(RS.DESCRICAO) FROM VELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS RS",
            "         WHERE RS.CODIGO = I.CODIGO_TIPO_SERVICO) DESCRICAO_TIPO_SERVICO,",
            "       CB.DESCRICAO DESC_CATEGORIA, CB.CALCULAR_DEPRECIACAO,",
            "       MB.CODIGO_MARCA_BEM, MB.DESCRICAO DESC_MARCA_BEM,",
            "       MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESC_MODELO_BEM,",
            "       (SELECT BA.CODIGO_BEM FROM VELTA_FIS.BEM BA WHERE BA.ID_BEM = I.ID_AGREGADO)",
            "       CODIGO_AGREGADO,",
            "       (SELECT BA.DESCRICAO FROM VELTA_FIS.BEM BA WHERE BA.ID_BEM = I.ID_AGREGADO)",
            "       DESC_AGREGADO,",
            "       (SELECT OB.DESCRICAO FROM VELTA_GER.OBJETO_CUSTO OB",
            "         WHERE OB.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM) DESC_OBJETO_CUSTO,",
            "       (SELECT LB.DESCRICAO FROM VELTA_FIS.LOCAL LB WHERE LB.ID_LOCAL = "
            "I.ID_LOCAL_BEM)",
            "       DESC_LOCAL,",
            // The import tab's and the remittance note's names.
            "       (SELECT ES.NOME FROM VELTA_MAT.ESTADO ES WHERE ES.UF = I.UF_DESEMBARACO)",
            "       UF_DESEMBARACO_DESCRICAO,",
            "       (SELECT MIN(FE.CODIGO_FORNECEDOR) FROM VELTA_MAT.FORNECEDOR FE",
            "         WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) "
            "CODIGO_FORNECEDOR_EXPORTADOR,",
            "       (SELECT MIN(FE.RAZAO_SOCIAL) FROM VELTA_MAT.FORNECEDOR FE",
            "         WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) "
            "RAZAO_FORNECEDOR_EXPORTADOR,",
            "       (SELECT EI.NOME FROM VELTA_VEN.ENTIDADE EI",
            "         WHERE EI.ID_ENTIDADE = I.IMPORT_ID_ENTIDADE_INTER) NOME_INTERMEDIADOR,",
            "       (SELECT NR.NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA NR",
            "         WHERE NR.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA) NOTA_REMESSA",
        }) +
        aliases +
        SqlLines({
            "",
            "  FROM VELTA_MAT.ITEM_ENTRADA I",
            "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
            "I.SEQUENCIAL_NOTA_ENTRADA",
            "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.UNIDADE_ESTOQUE",
            "  LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO NO",
            "    ON NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO",
            "  LEFT JOIN VELTA_FIS.SITUACAO_TRIBUTARIA ST",
            "    ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA",
            "  LEFT JOIN VELTA_FIS.SITUACAO_TRIBUTARIA_IPI SI",
            "    ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI",
            "  LEFT JOIN VELTA_FIS.BASE_CREDITO_PIS_COFINS BC",
            "    ON BC.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO",
            "  LEFT JOIN VELTA_FIS.TIPO_CREDITO_PIS_COFINS TC",
            "    ON TC.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO",
            "  LEFT JOIN VELTA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = "
            "I.CODIGO_TIPO_IMPOSTO",
            "  LEFT JOIN VELTA_FIS.CATEGORIA CB ON CB.ID_CATEGORIA = I.ID_CATEGORIA_BEM",
            "  LEFT JOIN VELTA_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = I.ID_MARCA_BEM",
            "  LEFT JOIN VELTA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = I.ID_MODELO_BEM",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0",
            "   AND I.SEQUENCIAL_NOTA_ENTRADA > 0",
        }));
    // The three texts grow together: the insert's columns, the insert's values and the update's
    // assignments. Columns and values must be added in the same order, because SQL matches them by
    // position.
    std::string lista, valores, atribuicoes;
    // For nome "ICMS" and valor ":ICMS" this adds ", ICMS" to lista, ", :ICMS" to valores and
    // "ICMS = :ICMS" to atribuicoes. The first two begin with a comma because the insert puts the
    // two key columns ahead of them. The assignments start right after SET, so their first entry
    // gets no comma.
    const auto coluna = [&](const std::string& nome, const std::string& valor) {
        lista += ", " + nome;
        valores += ", " + valor;
        atribuicoes += (atribuicoes.empty() ? "" : ", ") + nome + " = " + valor;
    };
    // The column name is also the parameter name, so one new entry in kColunasItem reaches both
    // insert and update. The select needs no change for it, as I.* already brings the column.
    for (const char* c : kColunasItem)
        coluna(c, std::string(":") + c);
    // The value comes from the alias that the form edits but goes to the real column, as in
    // "LIBERADO_VALOR_ISS = NVL(:LIBERADO_VALOR_ISS1, 0)". Binding the raw name instead would
    // write back the value as loaded and lose the user's change.
    for (const auto& [c, alias] : kLiberacoes)
        coluna(c, std::string("NVL(:") + alias + ", 0)");
    // The NF-e's rates are the item's ICMS and IPI; a new item's ICMS
    // situation is also the one the imports keep beside it.
    coluna("ALIQUOTA_ICMS_NFE", "NVL(:ICMS, 0)");
    coluna("ALIQUOTA_IPI_NFE", "NVL(:IPI, 0)");
    // This pair bypasses coluna on purpose of the insert alone: with no entry in atribuicoes, a
    // later update leaves the column as it was first stored.
    lista += ", SITUACAO_TRIBUTARIA_ICMS";
    valores += ", :CODIGO_SITUACAO_TRIBUTARIA";
    // The item and invoice keys are written here and do not appear among the update's assignments,
    // so changing an item cannot move it to another invoice.
    Upd_Item_Entrada.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA" +
        lista + ") VALUES (:SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA" + valores + ")");
    // The OLD_ prefix binds the key as it was when the row was loaded, so the statement finds the
    // stored row whatever the current field holds.
    Upd_Item_Entrada.ModifySQL().SetText("UPDATE VELTA_MAT.ITEM_ENTRADA SET " + atribuicoes +
                                         " WHERE SEQUENCIAL_ITEM_ENTRADA = "
                                         ":OLD_SEQUENCIAL_ITEM_ENTRADA");
    Upd_Item_Entrada.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = "
        ":OLD_SEQUENCIAL_ITEM_ENTRADA");
    // The select joins several tables, so the dataset needs these explicit statements to know that
    // changes go to ITEM_ENTRADA alone.
    Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
    // Posting or deleting a row changes just the dataset's cache until ApplyUpdates sends it to
    // the database. Statements run directly through the database, such as those in the delete
    // handler, do not wait for that.
    Q_Item_Entrada.SetCachedUpdates(true);
    // The stock quantity is what the billing's retained-ST check counts.
    Q_Item_Entrada.BeforePost = [this](db::Dataset& d) { Q_Item_EntradaBeforePost(d); };
    Q_Item_Entrada.AfterInsert = [this](db::Dataset& d) { Q_Item_EntradaAfterInsert(d); };
    Q_Item_Entrada.AfterPost = [this](db::Dataset& d) { Q_Item_EntradaAfterPost(d); };
    Q_Item_Entrada.BeforeDelete = [this](db::Dataset& d) { Q_Item_EntradaBeforeDelete(d); };
    // Once the last item has left the dataset, the payable titles made for the invoice's rate
    // differential have no item behind them. While other items remain, the titles are left alone.
    Q_Item_Entrada.AfterDelete = [this](db::Dataset& d) {
        if (d.IsEmpty() && MainTable != nullptr)
            excluiTitulosPagarDifal(MainTable->FieldByName("CODIGO_EMPRESA").Value(),
                                    MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    };
}

// Gives a new item its starting values: credits from the invoice's category, keys, zeros, and the
// tax codes of the last stored item. It runs while the row is still being inserted, so the user
// can change these values before posting.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert(db::Dataset& d) {
    if (MainTable == nullptr)
        return;
    // Changing an item makes DBEdit1 read-only and disables b_fornecedor, and posting one can do
    // the same. The form is reused, so a new item has to undo what the previous one left behind.
    if (F_Item != nullptr) {
        F_Item->DBEdit1.SetReadOnly(false);
        F_Item->b_fornecedor.SetEnabled(true);
        F_Item->DBEdit11.SetEnabled(true);
        F_Item->b_almoxarifado.SetEnabled(true);
    }
    const rtl::Variant categoria = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
    db::Params p;
    p.CreateParam("CATEGORIA").SetValue(categoria);
    const auto credito = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(C.CREDITA_ICMS, 0) CREDITA_ICMS, NVL(C.CREDITA_IPI, 0)"
        " CREDITA_IPI, C.CREDITA_DIFERENCIAL_ALIQUOTA FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
        " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        p);
    // A category row with an empty flag gives 0 through the NVL, but a missing category row gives
    // ICMS credit 1 and IPI credit 0. The two cases differ for ICMS, so the fallback cannot be
    // folded into the query.
    Preenche(d, "CREDITA_ICMS", credito ? credito->Field("CREDITA_ICMS") : rtl::Variant(1));
    Preenche(d, "CREDITA_IPI", credito ? credito->Field("CREDITA_IPI") : rtl::Variant(0));
    // PIS and COFINS credits start at 0 whatever the category says; the query does not read them.
    Preenche(d, "CREDITA_PIS", 0);
    Preenche(d, "CREDITA_COFINS", 0);
    Preenche(d, "SEQUENCIAL_NOTA_ENTRADA",
             MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The key is set while the row is still in the cache, so the insert statement can bind it as
    // an ordinary parameter.
    Preenche(d, "SEQUENCIAL_ITEM_ENTRADA", ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA"));
    // These start at 0 and not null, so that reading or adding them gives a number. The release
    // flags appear under their aliases, because those are the names the insert statement binds. A
    // name that the dataset does not have is skipped by Preenche.
    for (const char* c : {"VALOR_UNITARIO_ITEM",
                          "PERCENTUAL_DESCONTO_ITEM",
                          "VALOR_DESCONTO_ITEM",
                          "VALOR_MERCADORIA",
                          "APLICACAO_DIRETA",
                          "CREDITA_ICMS_ST",
                          "BASE_CALCULO_ICMS_ST",
                          "ALIQUOTA_ICMS_ST",
                          "ALIQUOTA_REDUCAO_ICMS_ST",
                          "VALOR_ICMS_ST",
                          "DESPESAS_ACESSORIAS",
                          "TRIBUTACAO_ALTERADA_MANUAL",
                          "ALIQUOTA_PERCENTUAL_PIS",
                          "ALIQUOTA_PERCENTUAL_COFINS",
                          "CREDITO_PRESUMIDO_PIS_COFINS",
                          "VALOR_PIS_NFE",
                          "VALOR_COFINS_NFE",
                          "BASE_CALCULO_PIS",
                          "BASE_CALCULO_COFINS",
                          "VALOR_ISS",
                          "ALIQUOTA_ISS",
                          "BASE_CALCULO_ISS",
                          "DESTACA_IPI_BASE_CALCULO_ICMS",
                          "DESCONTO_NOTA",
                          "VALOR_ICMS_ST_RETIDO",
                          "NAO_CONSIDERA_DESCONTO",
                          "LIBERADO_VALOR_ICMS_NFE1",
                          "LIBERADO_VALOR_IPI_NFE1",
                          "LIBERADO_VALOR_PIS_NFE1",
                          "LIBERADO_VALOR_COFINS_NFE1",
                          "LIBERADO_VALOR_ISS1",
                          "LIBERA_VALOR_DESONERACAO1",
                          "BASE_DIFERENCIAL_ALIQUOTA",
                          "LIBERA_BASE_DIF_ALIQUOTA",
                          "ICMS_DIFERIDO",
                          "ALIQUOTA_DESONERACAO",
                          "VALOR_DESONERACAO",
                          "VALOR_ICMS_DESTACADO_NFE",
                          "ALIQUOTA_ESTADO_ORIGEM",
                          "VALOR_DIFERENCIAL_ALIQUOTA",
                          "QBCMONORETEN",
                          "ADREMICMSRETEN",
                          "VICMSMONORETEN",
                          "QBCMONORET",
                          "ADREMICMSRET",
                          "VICMSMONORET",
                          "PERCENTUAL_DESTINO"})
        Preenche(d, c, 0);
    Preenche(d, "MOTREDADREM", 9);
    // Unlike the ICMS and IPI credits, this one is read without NVL, so an empty flag in the
    // category stays empty in the item, and a missing category gives null as well.
    Preenche(d, "CREDITA_DIFERENCIAL_ALIQUOTA",
             credito ? credito->Field("CREDITA_DIFERENCIAL_ALIQUOTA") : rtl::Variant::Null());
    // An unset country leaves iva false. The IPI situation below is then filled only if
    // NotaNacional returns false. It is passed as text so that "003" keeps its leading zeros.
    const rtl::Variant paisEmpresa = ValorConfiguracao("CODIGO_PAIS_EMPRESA");
    const bool iva = !paisEmpresa.IsNullOrEmpty() && paisEmpresa.AsFloat() == 5860;
    const bool nacional = NotaNacional();
    if (iva || !nacional)
        Preenche(d, "SITUACAO_TRIBUTARIA_IPI", rtl::Variant(std::string("003")));
    // The CFOP and ICMS situation of the invoice's last stored item.
    db::Params pn;
    // The query reads the table and not the dataset, so the row being inserted is not among the
    // results. With stored keys 101, 102 and 105, the descending order makes 105 the first row. An
    // invoice without stored items gives no row, and both codes stay empty.
    pn.CreateParam("NOTA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    const auto ultimo = framework::FirstRow(
        "SELECT /*PRG #1754*/ I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_SITUACAO_TRIBUTARIA"
        "  FROM VELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA DESC",
        pn);
    if (ultimo && !ultimo->Field("CODIGO_NATUREZA_OPERACAO").IsNullOrEmpty()) {
        Preenche(d, "CODIGO_NATUREZA_OPERACAO", ultimo->Field("CODIGO_NATUREZA_OPERACAO"));
        // The code was set by program and the user never left the edit, so its exit handler is
        // called by hand. Cfop_Old is cleared first because the handler runs straight after it.
        if (F_Item != nullptr) {
            F_Item->Cfop_Old = 0;
            F_Item->DBEdit18Exit(F_Item);
        }
    }
    // Tested apart from the CFOP: a last item with one code empty still passes on the other.
    if (ultimo && !ultimo->Field("CODIGO_SITUACAO_TRIBUTARIA").IsNullOrEmpty())
        Preenche(d, "CODIGO_SITUACAO_TRIBUTARIA", ultimo->Field("CODIGO_SITUACAO_TRIBUTARIA"));
    // Set as text to match the code columns, and not copied from the last item as the ICMS
    // situation is.
    Preenche(d, "SITUACAO_TRIBUTARIA_PIS", rtl::Variant(std::string("70")));
    Preenche(d, "SITUACAO_TRIBUTARIA_COFINS", rtl::Variant(std::string("70")));
    if (F_Item != nullptr) {
        F_Item->DBEdit1.SetEnabled(true);
        F_Item->DBEdit1.SetColor(clWindow);
    }
}

// Runs a statement or PL/SQL block that takes the invoice's key as its one parameter. It either
// opens a transaction of its own or works inside one that is already open.
void TF_Nota_Entrada_Detalhe_Novo::ExecutaBlocoNota(const std::string& sql) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    db::Database& base = framework::DataBase();
    // Whoever opened the transaction ends it. If a caller already has one open, committing here
    // would make the caller's earlier work permanent before the caller is done.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        base.ExecSQL(sql, p);
        if (propria)
            base.Commit();
    } catch (...) {
        // Inside a caller's transaction nothing is undone here; the exception goes on, and the
        // owner of the transaction decides.
        if (propria)
            base.Rollback();
        throw;
    }
}

// Replaces the invoice's generated tax lines. A line with an empty ORIGEM counts as 'A' and is
// deleted too, while lines of another origin are kept. Deletion and generation share one block, so
// a failure in the second does not leave the invoice without its old lines. The block runs in the
// database and cannot see items that are still in the dataset's cache.
void TF_Nota_Entrada_Detalhe_Novo::RefazTributacaoAutomatica() {
    ExecutaBlocoNota(
        "BEGIN DELETE /*PRG# 4488*/ FROM VELTA_MAT.TRIBUTACAO_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " AND NVL(ORIGEM, 'A') = 'A';"
        " VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA_ENTRADA); END;");
}

// Ticking the selection column posts the row and nothing else. A priced
// item is stored at once, the invoice takes the items' sums and total, and
// its generated tax lines are made again; an item without a price only
// rebuilds the tax lines.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost(db::Dataset& d) {
    if (MainTable == nullptr)
        return;
    // A missing field, a null and an empty text all read as 0, so the tests below can compare
    // numbers without checking each field first.
    const auto numero = [&d](const char* campo) {
        const db::Field* f = d.FindField(campo);
        return f == nullptr || f->IsNull() || f->AsString().empty() ? 0.0 : f->AsFloat();
    };
    // Going from 0 to 1, the old value is 0 and the current one 1, so the handler ends before it
    // applies anything or rebuilds taxes. An old value that is null counts as 0, the value the
    // select gives to an unticked row.
    if (const db::Field* marca = d.FindField("SELECIONADO")) {
        const rtl::Variant antes = marca->OldValue();
        const double anterior = antes.IsNullOrEmpty() ? 0 : antes.AsFloat();
        if (d.State() == db::DatasetState::Browse && numero("SELECIONADO") != anterior)
            return;
    }
    const bool material =
        d.FindField("CODIGO_MATERIAL") != nullptr && !d.FieldByName("CODIGO_MATERIAL").IsNull();
    // Both the unit price and the merchandise value must be above 0. An item with price 10 and
    // merchandise value 0 is not applied here and stays in the cache.
    if (material && numero("VALOR_UNITARIO_ITEM") > 0 && numero("VALOR_MERCADORIA") > 0) {
        // ApplyUpdates writes the cached row and CommitUpdates then clears it from the pending
        // list, so the next ApplyUpdates does not send it again. Everything below that works in
        // the database needs the item written first.
        Q_Item_Entrada.ApplyUpdates();
        Q_Item_Entrada.CommitUpdates();
        if (!DBEdit8.Enabled() && F_Item != nullptr)
            F_Item->configurarCampoDesconto(0, rtl::Currency(), "S");
        AtualizaValorNota();
        Valor_Total();
        if (F_Item != nullptr) {
            // A missing setting counts as not locked; the value 1 locks both controls. The lock
            // lasts until the next insert or change sets them again.
            const rtl::Variant grade = ValorConfiguracao("compra_grade");
            const bool travado = !grade.IsNullOrEmpty() && grade.AsFloat() == 1;
            F_Item->DBEdit1.SetReadOnly(travado);
            F_Item->b_fornecedor.SetEnabled(!travado);
        }
        // The entry date is fixed once the cost distribution started after it.
        const rtl::Variant inicio = ValorConfiguracao("Data_Sistema_Custo_NE");
        const db::Field& entrada = Nota().FieldByName("DATA_ENTRADA");
        // An empty start date or entry date leaves the field open. A start later than the entry
        // closes it, and a start equal to the entry keeps it open, since the test is strictly
        // greater.
        DBDateEdit1.SetEnabled(inicio.IsNullOrEmpty() || entrada.IsNull() ||
                               !(inicio.AsFloat() > entrada.AsFloat()));
        RefazTributacaoAutomatica();
        // The totals are taken once more because the tax lines were remade after the first call.
        AtualizaValorNota();
    }
    // At price 0 the block above did not run, so the item was not applied and the tax lines are
    // rebuilt from the items already in the table.
    if (numero("VALOR_UNITARIO_ITEM") == 0)
        RefazTributacaoAutomatica();
}

// Saves the header, then lets the item form insert a row into Q_Item_Entrada, whose insert and
// post events do the rest.
void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(Component*) {
    if (!b_add_item.Enabled() || F_Item == nullptr)
        return;
    vSelecao = false;
    if (!Editando())
        MainTable->Edit();
    // The invoice is saved before the item, because a priced item goes to the database as soon as
    // it is posted and carries the invoice's key. The item query also joins NOTA_ENTRADA, so its
    // rows show only when the invoice row exists.
    Grava();
    // Puts the header back into editing after the save, so that work on the invoice can go on
    // while items are added.
    MainTable->Edit();
    F_Item->NovoRegistro(Q_Item_Entrada);
    habilitaDesabilitaCampos();
    AbreItens();
    // Called a second time so that the controls follow the item list as it stands after AbreItens.
    habilitaDesabilitaCampos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(Component*) {
    if (!b_modifica_item.Enabled() || F_Item == nullptr || Q_Item_Entrada.IsEmpty())
        return;
    vSelecao = false;
    importacaoXMLEmAndamento = false;
    // These are set before AlteraRegistro, so they already hold when the form starts work on the
    // row. The warehouse stays open to change, while DBEdit1 and b_fornecedor are locked;
    // inserting a new item opens them again.
    F_Item->DBEdit11.SetEnabled(true);
    F_Item->b_almoxarifado.SetEnabled(true);
    F_Item->DBEdit1.SetReadOnly(true);
    F_Item->b_fornecedor.SetEnabled(false);
    F_Item->AlteraRegistro(Q_Item_Entrada);
    AbreItens();
}

// Asks both questions first and deletes afterwards, so a refusal comes before any of this item's
// dependent rows are touched. rtl::Abort raises an exception, which stops the deletion of the row
// itself.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeDelete(db::Dataset& d) {
    vSelecao = false;
    const rtl::Variant item = d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    db::Params p;
    p.CreateParam("ITEM").SetValue(item);
    // The && keeps the message from showing unless a printed label exists. Answering No, or
    // closing the box in any way other than Yes, aborts.
    if (framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.LOTE_VALIDADE L"
                            " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND L.ETIQUETA_IMPRESSA = 1",
                            p) &&
        MessageBox("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a "
                   "exclusão as etiquetas deverão ser substituídas!Deseja continuar?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        rtl::Abort();
    // The stock adjustment is looked up by material and invoice, as it carries no item key here.
    // That is why it needs a parameter set of its own, apart from the one used for the other
    // tables.
    db::Params a;
    a.CreateParam("MATERIAL").SetValue(d.FieldByName("CODIGO_MATERIAL").Value());
    a.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A"
                            " WHERE A.CODIGO_MATERIAL = :MATERIAL"
                            " AND A.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                            a) &&
        MessageBox("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o "
                   "ajuste será excluído também. Deseja Continuar?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        rtl::Abort();
    // The dependent rows go in the deletion's transaction.
    for (const char* tabela :
         {"VELTA_MAT.ITEM_ENTRADA_ADICAO", "VELTA_MAT.ITEM_ENTRADA_BEM",
          "VELTA_FIS.LOCALIZACAO_BEM", "VELTA_MAT.LOTE_VALIDADE", "VELTA_MAT.ITEM_ENTRADA_BEM_CIAP",
          "VELTA_MAT.ITEM_ENTRADA_PROCESSO"})
        framework::DataBase().ExecSQL(
            std::string("DELETE FROM ") + tabela + " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", p);
    // Like the loop above, this reaches the database at once, while the item's own row waits in
    // the cache for ApplyUpdates. The dependent rows are therefore gone before the item they point
    // to.
    framework::DataBase().ExecSQL(
        "DELETE FROM VELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE CODIGO_MATERIAL = :MATERIAL"
        " AND SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        a);
    // The counterpart of the call made after a post, with the item's discount negated to take it
    // back out: a stored discount of 12.50 is passed as -12.50. OldValue is used so that the
    // amount is the one loaded and not an edit still pending.
    if (!DBEdit8.Enabled() && F_Item != nullptr) {
        const rtl::Variant desconto = d.FieldByName("VALOR_DESCONTO_ITEM").OldValue();
        F_Item->configurarCampoDesconto(0, -rtl::CurrencyOf(desconto), "S");
    }
}

// Deletes the payable titles tied to the invoice's rate-differential tax lines, for companies
// whose parameter asks for such titles.
void TF_Nota_Entrada_Detalhe_Novo::excluiTitulosPagarDifal(const rtl::Variant& empresa,
                                                           const rtl::Variant& nota) {
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(empresa);
    const auto parametro = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(P.GERAR_TITULO_PAGAR_DIFAL, 0) GERAR FROM"
        " VELTA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        p);
    // A company without a parameter row is treated like one with the option off.
    if (!parametro || parametro->Field("GERAR").AsFloat() != 1)
        return;
    db::Params t;
    t.CreateParam("NOTA").SetValue(nota);
    // Titles are found through the tax lines they came from, so those lines must still exist when
    // this runs. Other titles of the same invoice stay, because their tax line does not match the
    // subquery or they have none.
    framework::DataBase().ExecSQL(
        "DELETE FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " AND SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA"
        " FROM VELTA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " AND T.CODIGO_TIPO_TRIBUTACAO = 4 AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL"
        " AND T.CODIGO_TIPO_IMPOSTO = 1)",
        t);
}

// Deletes the ticked items in one go. The checks come first, then the row deletions in the cache
// with their dependent rows in the database, and last the items themselves through ApplyUpdates.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(Component*) {
    if (!b_exclui_item.Enabled() || Q_Item_Entrada.IsEmpty())
        return;
    int selecionados = 0, itens = 0;
    // Walks the whole dataset, since the next check compares the ticked rows with all rows. The
    // loop leaves the cursor at the end.
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        ++itens;
        if (Q_Item_Entrada.FieldByName("SELECIONADO").AsString() == "1")
            ++selecionados;
    }
    // An imported invoice with 3 items is refused with 2 ticked and goes on with 3. With none
    // ticked it also stops here, before the message about an empty selection.
    if (Nota().FieldByName("IMPORTADA").AsString() == "1" && selecionados != itens) {
        MessageBox(
            "Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é "
            "permitido excluir itens individuais quando a Nota Fiscal for importada por "
            "XML",
            ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    if (selecionados == 0) {
        MessageBox("Não há ítens selecionados!", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox("Deseja excluir todos os registros selecionados?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The selection goes all or none: one transaction for every item and
    // its dependent rows.
    db::Database& base = framework::DataBase();
    // If a transaction is already open, the commit and the rollback are left to the code that
    // opened it.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        // The counting loop ended at Eof, so without this the deletion loop would not run at all.
        Q_Item_Entrada.First();
        while (!Q_Item_Entrada.Eof()) {
            // Deleting a row brings the cursor to the one after it, so Next belongs only to the
            // rows that stay. With A and B both ticked, deleting A lands on B; a Next at that
            // point would skip B.
            if (Q_Item_Entrada.FieldByName("SELECIONADO").AsString() == "1")
                Q_Item_Entrada.Delete();
            else
                Q_Item_Entrada.Next();
        }
        // Sends the cached item deletions in the same transaction in which BeforeDelete already
        // removed the dependent rows.
        Q_Item_Entrada.ApplyUpdates();
        if (propria)
            base.Commit();
    } catch (...) {
        // Also reached when the user answers No to a question in BeforeDelete. If A was deleted
        // and B refused, the rollback brings back A's dependent rows as well. The transaction is
        // tested again because a failed commit may have ended it already.
        if (propria && base.InTransaction())
            base.Rollback();
        // The rollback restores the database but not the dataset, so the cached deletions are
        // dropped and the items reopened before the exception goes on.
        Q_Item_Entrada.CancelUpdates();
        AbreItens();
        throw;
    }
    // Clears the cache only after the commit has succeeded; until then CancelUpdates could still
    // bring the rows back.
    Q_Item_Entrada.CommitUpdates();
    AbreItens();
    habilitaDesabilitaCampos();
}
