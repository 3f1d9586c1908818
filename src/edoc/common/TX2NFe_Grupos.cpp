// The supplementary groups of the NF-e TX2 text: the persons authorised to
// download the XML, the export groups of an item (registration, indirect
// export, drawback), the fuel origins, and the payment groups with their
// card and intermediary rules.

#include <optional>

#include "edoc/common/TX2NFe.h"
#include "edoc/common/TX2NFe_Consultas.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

using tx2nfe::Fechar;
using tx2nfe::Sql;

namespace {

void Partes(TX2NFe& f, rtl::TStringList& lista, db::Query& q, const std::string& parte) {
    for (; !q.Eof(); q.Next()) {
        lista.Add("INCLUIRPARTE=" + parte);
        f.incluirCamposTX2(lista, q);
        lista.Add("SALVARPARTE=" + parte);
    }
}

// The card brand codes of the payment group. American Express is also taken as
// the cashier systems have long spelt it ("AMEREICAN EXPRESS").
constexpr const char* kBandeira =
    "CASE UPPER(TRIM(tc.bandeira)) WHEN 'VISA' THEN '01' WHEN 'MASTERCARD' THEN '02'\n"
    "  WHEN 'AMERICAN EXPRESS' THEN '03' WHEN 'AMEREICAN EXPRESS' THEN '03'\n"
    "  WHEN 'SOROCRED' THEN '04' WHEN 'DINERS CLUB' THEN '05'\n"
    "  WHEN 'ELO' THEN '06' WHEN 'HIPERCARD' THEN '07' WHEN 'AURA' THEN '08'\n"
    "  WHEN 'CABAL' THEN '09' WHEN 'ALELO' THEN '10' WHEN 'BANES CARD' THEN '11'\n"
    "  WHEN 'CALCARD' THEN '12' WHEN 'CREDZ' THEN '13' WHEN 'DISCOVER' THEN '14'\n"
    "  WHEN 'GOODCARD' THEN '15' WHEN 'GREENCARD' THEN '16' WHEN 'HIPER' THEN '17'\n"
    "  WHEN 'JCB' THEN '18' WHEN 'MAIS' THEN '19' WHEN 'MAXVAN' THEN '20'\n"
    "  WHEN 'POLICARD' THEN '21' WHEN 'REDECOMPRAS' THEN '22' WHEN 'SODEXO' THEN '23'\n"
    "  WHEN 'VALECARD' THEN '24' WHEN 'VEROCHEQUE' THEN '25' WHEN 'VR' THEN '26'\n"
    "  WHEN 'TICKET' THEN '27' ELSE '99' END";

bool Codigo16a19(db::Query& q) {
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string t = rtl::Trim(q.FieldByName("TPAG_YA02").AsString());
        if (t == "16" || t == "17" || t == "18" || t == "19") {
            q.First();
            return true;
        }
    }
    q.First();
    return false;
}

}  // namespace

void TX2NFe::incluirTagsAutorizacaoXML(rtl::TStringList& lista, int id_nota) {
    Sql(Q_TagsNFeAutorizaXML,
        "SELECT /*TX2*/ CASE WHEN LENGTH(VELTA.SO_NUMERO(e.cpf_cnpj)) = 14\n"
        "                    THEN VELTA.SO_NUMERO(e.cpf_cnpj) END \"CNPJ_GA02\",\n"
        "       CASE WHEN LENGTH(VELTA.SO_NUMERO(e.cpf_cnpj)) < 14\n"
        "            THEN VELTA.SO_NUMERO(e.cpf_cnpj) END \"CPF_GA03\",\n"
        "       a.id_nota_fiscal_autoriza_xml \"id\"\n"
        "  FROM VELTA_NFE.NOTA_FISCAL_AUTORIZA_XML a\n"
        "  JOIN VELTA_VEN.ENTIDADE e ON e.id_entidade = a.id_entidade\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL n ON n.id_nota_fiscal = a.id_nota_fiscal\n"
        "  JOIN VELTA_NFE.PARAMETROS p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE a.id_nota_fiscal = :id_nota\n"
        "   AND NVL(TO_NUMBER(SUBSTR(TRIM(NVL(p.versao_xml, '4.00')), 1, 1)), 4) >= 3\n"
        " ORDER BY a.id_nota_fiscal_autoriza_xml\n");
    Q_TagsNFeAutorizaXML.Close();
    Q_TagsNFeAutorizaXML.ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeAutorizaXML.Open();
    Fechar fechar{Q_TagsNFeAutorizaXML};
    Partes(*this, lista, Q_TagsNFeAutorizaXML, "AUTXML");
}

void TX2NFe::incluirTagsItemExportacao(rtl::TStringList& lista, int id_nota, int id_item_nota) {
    Sql(Q_TagsNFeItemExportacao,
        "SELECT /*TX2*/ cp.numero_drawback \"nDraw_I51\",\n"
        "       cp.numero_registro_exportacao \"nRE_I53\",\n"
        "       NULL \"chNFe_I54\", NULL \"qExport_I55\",\n"
        "       cp.id_container_produto \"id\"\n"
        "  FROM VELTA_VEN.CONTAINER_PRODUTO cp\n"
        "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
        "    ON i.sequencial_item_saida_produto = cp.sequencial_item_saida_produto\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
        " WHERE cp.sequencial_item_saida_produto = :id_item_nota\n"
        "   AND ns.id_nota_fiscal = :id_nota_fiscal\n"
        " ORDER BY cp.id_container_produto\n");
    Q_TagsNFeItemExportacao.Close();
    Q_TagsNFeItemExportacao.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_TagsNFeItemExportacao.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    Q_TagsNFeItemExportacao.Open();
    Fechar fechar{Q_TagsNFeItemExportacao};
    if (!Q_TagsNFeItemExportacao.IsEmpty()) {
        lista.Add("INCLUIRPARTE=detExport");
        incluirCamposTX2(lista, Q_TagsNFeItemExportacao);
        lista.Add("SALVARPARTE=detExport");
    }
}

void TX2NFe::incluirTagsExportacaoIndireta(rtl::TStringList& lista, int id_nota, int id_item_nota) {
    Sql(Q_DetExportIndireta,
        "SELECT /*TX2*/ SUBSTR(ei.numero_registro_exportacao, 1, 12) \"nRE_I53\",\n"
        "       ei.chave_acesso_entrada \"chNFe_I54\",\n"
        "       TO_CHAR(ei.quantidade, 'FM99999999990.0000') \"qExport_I55\",\n"
        "       ei.id_item_exportacao_indireta \"id\"\n"
        "  FROM VELTA_VEN.ITEM_EXPORTACAO_INDIRETA ei\n"
        "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
        "    ON i.sequencial_item_saida_produto = ei.sequencial_item_saida_produto\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = ns.id_nota_fiscal\n"
        "  JOIN VELTA_VEN.CATEGORIA_PEDIDO cp\n"
        "    ON cp.sequencial_categoria_pedido = NVL(nf.categoria, "
        "ns.sequencial_categoria_pedido)\n"
        " WHERE ei.sequencial_item_saida_produto = :id_item_nota\n"
        "   AND ns.id_nota_fiscal = :id_nota_fiscal\n"
        "   AND cp.sub_operacao = 'EXP' AND cp.venda_exportacao_indireta = 1\n"
        "   AND NVL(nf.tipo_documento, 1) = 1 AND nf.origem = 'A'\n"
        " ORDER BY ei.id_item_exportacao_indireta\n");
    Sql(Q_buscaDrawBack,
        "SELECT /*TX2*/ MAX(TRIM(ip.numero_drawnback)) numero_drawnback\n"
        "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
        "  JOIN VELTA_VEN.ITEM_PEDIDO ip\n"
        "    ON ip.sequencial_pedido = ns.sequencial_pedido\n"
        "   AND ip.sequencial_produto = i.sequencial_produto\n"
        " WHERE i.sequencial_item_saida_produto = :id_item_nota\n"
        "   AND ns.id_nota_fiscal = :id_nota_fiscal\n");
    auto drawback = [this, id_nota, id_item_nota]() {
        Q_buscaDrawBack.Close();
        Q_buscaDrawBack.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
        Q_buscaDrawBack.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
        Q_buscaDrawBack.Open();
        std::string numero =
            Q_buscaDrawBack.IsEmpty()
                ? std::string()
                : rtl::Trim(Q_buscaDrawBack.FieldByName("numero_drawnback").AsString());
        Q_buscaDrawBack.Close();
        return numero;
    };
    Q_DetExportIndireta.Close();
    Q_DetExportIndireta.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_DetExportIndireta.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    Q_DetExportIndireta.Open();
    Fechar fechar{Q_DetExportIndireta};
    if (Q_DetExportIndireta.IsEmpty()) {
        const std::string numero = drawback();
        if (!numero.empty()) {
            lista.Add("INCLUIRPARTE=detExport");
            lista.Add("nDraw_I51=" + numero);
            lista.Add("SALVARPARTE=detExport");
        }
        return;
    }
    for (; !Q_DetExportIndireta.Eof(); Q_DetExportIndireta.Next()) {
        lista.Add("INCLUIRPARTE=detExport");
        const std::string numero = drawback();
        if (!numero.empty())
            lista.Add("nDraw_I51=" + numero);
        lista.Add("INCLUIRPARTE=ExportInd");
        incluirCamposTX2(lista, Q_DetExportIndireta);
        lista.Add("SALVARPARTE=ExportInd");
        lista.Add("SALVARPARTE=detExport");
    }
}

void TX2NFe::incluirTagsOrigemCombustivel(rtl::TStringList& lista, int id_nota, int id_item_nota) {
    Sql(Q_TagsNFeItemIndicadorOrigemCombustivel,
        "SELECT /*TX2*/ o.indicador_importacao \"indImport_LA19\",\n"
        "       VELTA.CODIGO_UF_IBGE(o.uf_origem) \"cUFOrig_LA20\",\n"
        "       TO_CHAR(o.percentual_origem, 'FM990.0000') \"pOrig_LA21\",\n"
        "       o.id_produto_origem_combustivel \"id\"\n"
        "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
        "  JOIN VELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL o\n"
        "    ON o.sequencial_produto = i.sequencial_produto\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
        " WHERE i.sequencial_item_saida_produto = :id_item_nota\n"
        "   AND ns.id_nota_fiscal = :id_nota_fiscal\n"
        " ORDER BY o.id_produto_origem_combustivel\n");
    Q_TagsNFeItemIndicadorOrigemCombustivel.Close();
    Q_TagsNFeItemIndicadorOrigemCombustivel.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_TagsNFeItemIndicadorOrigemCombustivel.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    Q_TagsNFeItemIndicadorOrigemCombustivel.Open();
    Fechar fechar{Q_TagsNFeItemIndicadorOrigemCombustivel};
    Partes(*this, lista, Q_TagsNFeItemIndicadorOrigemCombustivel, "LA18");
}

void TX2NFe::retornaPerfilIntermediador(std::string& perfil, double id_nota) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(id_nota);
    const auto linha = framework::FirstRow(
        " SELECT CP.IDENTIFICACAO_PERFIL FROM VELTA_VEN.CATEGORIA_PEDIDO CP  \n"
        "  WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO =\n"
        "        (SELECT N.CATEGORIA FROM VELTA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = "
        ":NOTA)\n",
        p);
    perfil = linha ? rtl::VarToStr(linha->values[0]) : std::string();
}

void TX2NFe::incluirTagsPagamentoNFe(rtl::TStringList& lista, int id_nota) {
    // The card payment of an order paid at the checkout, by its last
    // transaction. The order is also named by the invoice's outbound note, so
    // that the engine starts from the invoice, never from every order.
    Sql(Q_TagsNFePagamentoCartao,
        (std::string("SELECT /*TX2*/ NVL(ec.forma_pgto_sefaz, '03') \"TPAG_YA02\",\n"
                     "       NULL \"xPag_YA02a\", TO_CHAR(NVL(n.valor_total, 0), "
                     "'FM999999999999990.00') \"VPAG_YA03\",\n"
                     "       2 \"TPINTEGRA_YA04A\", tc.cnpj_credenciadora \"CNPJ_YA05\",\n"
                     "       ") +
         kBandeira +
         " \"TBAND_YA06\",\n"
         "       tc.codigo_autorizacao \"CAUT_YA07\", '0.00' \"VTROCO_YA09\",\n"
         "       CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END \"CNPJ_YB02\",\n"
         "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END \"idCadIntTran_YB02\",\n"
         "       NULL \"CNPJPag_YA03c\", NULL \"UFPag_YA03d\", NULL \"CNPJReceb_YA07a\",\n"
         "       n.id_nota \"id_nota\"\n"
         "  FROM VELTA_NFE.VW_NFE2 n\n"
         "  JOIN VELTA_VEN.PEDIDO p ON p.sequencial_pedido = n.sequencial_pedido\n"
         "  JOIN VELTA_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = p.id_especie_cobranca\n"
         "  JOIN VELTA_VEN.PEDIDO_TRANSACAO_CARTAO tc ON tc.sequencial_pedido = "
         "p.sequencial_pedido\n"
         " WHERE n.id_nota = :id_nota_fiscal AND ec.tipo = 'CT'\n"
         "   AND p.sequencial_pedido IN (SELECT ns.sequencial_pedido FROM VELTA_MAT.NOTA_SAIDA ns\n"
         "                                WHERE ns.id_nota_fiscal = :id_nota_fiscal)\n"
         "   AND tc.id_pedido_transacao_cartao =\n"
         "       (SELECT MAX(t2.id_pedido_transacao_cartao) FROM VELTA_VEN.PEDIDO_TRANSACAO_CARTAO "
         "t2\n"
         "         WHERE t2.sequencial_pedido = p.sequencial_pedido)\n"
         "   AND :EMPRESA = :EMPRESA AND :MODELO_DOC = :MODELO_DOC AND :AMBIENTE = :AMBIENTE\n")
            .c_str());
    // The general payment: the SEFAZ code of the order's collection species
    // ("90", nothing paid, for invoices that are not normal ones).
    Sql(Q_ParteNFe,
        "SELECT /*TX2*/ y.tpag \"TPAG_YA02\",\n"
        "       CASE WHEN y.tpag = '99' THEN NVL(y.descricao, 'OUTROS') END \"xPag_YA02a\",\n"
        "       CASE WHEN y.tpag = '90' THEN '0.00' ELSE y.valor END \"VPAG_YA03\",\n"
        "       y.id_nota \"id_nota\"\n"
        "  FROM (SELECT CASE WHEN n.finalidade_emissao <> 1 THEN '90'\n"
        "                    WHEN ec.forma_pgto_sefaz IS NOT NULL THEN ec.forma_pgto_sefaz\n"
        "                    WHEN ec.tipo = 'AV' THEN '01' WHEN ec.tipo = 'CH' THEN '02'\n"
        "                    WHEN ec.tipo = 'CA' THEN '05' WHEN ec.tipo = 'CO' THEN '15'\n"
        "                    ELSE '99' END tpag,\n"
        "               SUBSTR(ec.descricao, 1, 60) descricao,\n"
        "               TO_CHAR(NVL(n.valor_total, 0), 'FM999999999999990.00') valor, n.id_nota\n"
        "          FROM VELTA_NFE.VW_NFE2 n\n"
        "          LEFT JOIN VELTA_VEN.PEDIDO p ON p.sequencial_pedido = n.sequencial_pedido\n"
        "          LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA ec\n"
        "            ON ec.id_especie_cobranca = p.id_especie_cobranca\n"
        "         WHERE n.id_nota = :ID_NOTA_FISCAL\n"
        "           AND :ENVIOU_B25C = :ENVIOU_B25C AND :EMPRESA = :EMPRESA\n"
        "           AND :MODELO_DOC = :MODELO_DOC AND :AMBIENTE = :AMBIENTE\n"
        "           AND NVL(:CNPJ_INTERMED, ' ') = NVL(:CNPJ_INTERMED, ' ')) y\n");
    Sql(Q_Parte_YB,
        "SELECT /*TX2*/ CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END \"CNPJ_YB02\",\n"
        "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END \"idCadIntTran_YB03\",\n"
        "       1 \"chave\" FROM DUAL\n");

    // 1. The intermediary indicator as the header wrote it.
    std::string indicador = "0";
    int linhaIndicador = -1;
    for (int i = 0; i < lista.Count(); ++i)
        if (rtl::StartsText("indIntermed_B25c=", lista[i])) {
            linhaIndicador = i;
            if (rtl::Trim(lista[i].substr(17)) == "1")
                indicador = "1";
        }
    // 2. The environment letter.
    const std::string ambiente = opcoes_ ? opcoes_->ambiente : "P";
    // 3. Company, model and the date of the payment and intermediary note.
    const NotaDoTexto& nota = notaDoTexto(id_nota);
    const double empresa = nota.empresa;
    const std::string modelo = nota.modelo;
    const rtl::TDateTime vigencia =
        DataVigenciaNotaTecnica("2020.006", modelo, ambiente, "1", empresa);
    // The intermediary's CNPJ and the database's clock, read once a rule
    // takes them.
    std::optional<std::string> cnpjLido;
    auto cnpjIntermediador = [&]() -> const std::string& {
        if (!cnpjLido)
            cnpjLido = CnpjIntermediadorNota(id_nota);
        return *cnpjLido;
    };
    std::optional<rtl::TDateTime> hojeLido;
    auto hoje = [&] {
        if (!hojeLido) {
            const auto agora = framework::FirstRow("SELECT SYSDATE AGORA FROM DUAL");
            hojeLido = agora ? agora->values[0].AsDateTime() : rtl::Now();
        }
        return *hojeLido;
    };

    auto recusar = [&]() {
        exibirLog(
            "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a "
            "partir do dia " +
                rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", vigencia) + " para o ambiente de " +
                ambiente + ".",
            255);
        if (opcoes_ && opcoes_->voltarDigitacao)
            opcoes_->voltarDigitacao(id_nota);
        throw rtl::EAbort();
    };
    // `cnpj`: the intermediary's, where the query's rows take it.
    auto parametros = [&](db::Query& q, const char* nota, const std::string& cnpj) {
        q.Close();
        q.ParamByName(nota).SetAsInteger(id_nota);
        q.ParamByName("ENVIOU_B25C").SetAsString(indicador);
        if (cnpj.empty())
            q.ParamByName("CNPJ_INTERMED").SetValue(rtl::Variant::Null());
        else
            q.ParamByName("CNPJ_INTERMED").SetAsString(cnpj);
        q.ParamByName("EMPRESA").SetAsFloat(empresa);
        q.ParamByName("MODELO_DOC").SetAsString(modelo);
        q.ParamByName("AMBIENTE").SetAsString(ambiente);
    };
    auto abrirYB = [&]() {
        std::string perfil;
        retornaPerfilIntermediador(perfil, id_nota);
        Q_Parte_YB.Close();
        Q_Parte_YB.ParamByName("ENVIOU_B25C").SetAsString(indicador);
        if (cnpjIntermediador().empty())
            Q_Parte_YB.ParamByName("CNPJ_INTERMED").SetValue(rtl::Variant::Null());
        else
            Q_Parte_YB.ParamByName("CNPJ_INTERMED").SetAsString(cnpjIntermediador());
        if (perfil.empty())
            Q_Parte_YB.ParamByName("ID_PERFIL").SetValue(rtl::Variant::Null());
        else
            Q_Parte_YB.ParamByName("ID_PERFIL").SetAsString(perfil);
        Q_Parte_YB.Open();
    };
    Fechar fecharCartao{Q_TagsNFePagamentoCartao};
    Fechar fecharParte{Q_ParteNFe};
    Fechar fecharYB{Q_Parte_YB};

    // 4.-6. The card payment (none where the batch found no card
    // transaction of the invoice's order). The intermediary group is read
    // only for an invoice that declares an intermediary.
    if (podeTerGrupo(id_nota, 'T')) {
        parametros(Q_TagsNFePagamentoCartao, "id_nota_fiscal", cnpjIntermediador());
        Q_TagsNFePagamentoCartao.ParamByName("ID_PERFIL").SetValue(rtl::Variant::Null());
        Q_TagsNFePagamentoCartao.Open();
    }
    if (Q_TagsNFePagamentoCartao.Active() && !Q_TagsNFePagamentoCartao.IsEmpty()) {
        if (Codigo16a19(Q_TagsNFePagamentoCartao) && hoje() < vigencia)
            recusar();
        if (indicador == "1")
            abrirYB();
        Partes(*this, lista, Q_TagsNFePagamentoCartao, "YA");
        if (indicador == "1" && TipoDocumentoNFe(id_nota) == 1 && hoje() >= vigencia &&
            !Q_Parte_YB.IsEmpty()) {
            lista.Add("INCLUIRPARTE=YB");
            incluirCamposTX2(lista, Q_Parte_YB);
            lista.Add("SALVARPARTE=YB");
        }
        return;
    }
    // 7. No card payment: the intermediary indicator goes only once the note
    // is in force (its date as read above: the text's reads see one state).
    if (vigencia <= rtl::EncodeDate(2021, 1, 1) || hoje() < vigencia) {
        if (linhaIndicador > 0)
            lista.Delete(linhaIndicador);
        indicador = "0";
    }
    // The general payment's rows do not take the intermediary's CNPJ.
    parametros(Q_ParteNFe, "ID_NOTA_FISCAL", indicador == "1" ? cnpjIntermediador() : "");
    Q_ParteNFe.Open();
    if (Codigo16a19(Q_ParteNFe) && hoje() < vigencia)
        recusar();
    if (indicador == "1")
        abrirYB();
    Partes(*this, lista, Q_ParteNFe, "YA");
    if (indicador == "1" && TipoDocumentoNFe(id_nota) == 1 && !Q_Parte_YB.IsEmpty()) {
        lista.Add("INCLUIRPARTE=YB");
        incluirCamposTX2(lista, Q_Parte_YB);
        lista.Add("SALVARPARTE=YB");
    }
}
