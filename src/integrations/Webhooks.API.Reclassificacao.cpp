/*
 * Builds the JSON document of one reclassification from two queries and posts it through TConexao.
 * Post_Reclassificacao checks that the resource is configured, MontaCorpo opens the document query
 * and then the item query with the same id and kind, and the rows become JSON objects whose keys
 * are the lower-cased column names. Renaming a column alias in the SQL therefore renames a field
 * of the message. The two query members are reopened on each call and hold the rows until the next
 * one, so one object serves one call at a time. Having nothing to send counts as success, while a
 * document without items is an error.
 */
#include "integrations/Webhooks.API.Reclassificacao.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/global/DataBaseAccess.h"
#include "integrations/Webhooks.API.Conn.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::SqlLines;

namespace {

// Used both as a fragment, in the resource lookups, and as the full name, in RequestJson; the
// API's row has to carry exactly this name, in any case.
constexpr const char* kApi = "TavoroniWebhooks";
constexpr const char* kRecurso = "Reclassificacao";

// The document of each kind of reclassification; one branch per kind.
const std::string& SqlDocumento() {
    // Built once, on the first call. :tipo stands in every branch, so at most one of them yields
    // rows and an unknown kind yields none, which ends as nothing to send. The first branch's
    // quoted aliases name the columns of the whole union. The prefix marks the source: kind 'NF'
    // with id 57 gives document "NE57", kind 'FAT' gives "ROM57". 'FAT' can return a row for each
    // order of the load; the sort by date, then document, puts the earliest first, and that is the
    // row MontaCorpo sends.
    static const std::string sql = SqlLines(
        {"/*Webhooks.API.Reclassificacao*/",
         "select t.codigo_empresa \"codigo_empresa\", t.data_criacao \"data\", 'OP' || "
         "t.id_tabela_pcp \"documento\"",
         "  from velta_pcp.tabela_pcp t",
         " where :tipo = 'OP'",
         "   and t.operacao = 'C'",
         "   and t.id_tabela_pcp = :id_reclassificacao",
         "   and exists (select 1",
         "                 from velta_pcp.ordem_producao op, velta_ven.produto p, "
         "velta_mat.material m,",
         "                      velta_fis.tipo_item_efd te",
         "                where op.id_tabela_pcp = t.id_tabela_pcp",
         "                  and p.sequencial_produto = op.sequencial_produto",
         "                  and m.codigo_material = p.codigo_material",
         "                  and te.id_tipo_item_efd = m.id_tipo_item_efd)",
         "   and exists (select 1",
         "                 from velta_pcp.item_tabela_pcp it, velta_pcp.lote_entrada le",
         "                where it.id_tabela_pcp = t.id_tabela_pcp",
         "                  and le.sequencial_produto = it.sequencial_produto",
         "                  and le.id_tabela_pcp = it.id_tabela_pcp)",
         "union all",
         "select n.codigo_empresa, n.data_entrada, 'NE' || n.sequencial_nota_entrada",
         "  from velta_mat.nota_entrada n",
         " where :tipo = 'NF'",
         "   and n.sequencial_nota_entrada = :id_reclassificacao",
         "   and (select max(pp.codigo_material)",
         "          from velta_mat.fornecedor f, velta_ven.recepcao_produto r,",
         "               velta_ven.item_recepcao_produto ir, velta_ven.composicao c, "
         "velta_ven.produto pp",
         "         where f.codigo_fornecedor = n.codigo_fornecedor",
         "           and r.numero_nota_entrada = n.nota_entrada",
         "           and r.serie = n.serie",
         "           and r.id_entidade = f.id_entidade",
         "           and ir.id_recepcao_produto = r.id_recepcao_produto",
         "           and (c.sequencial_produto_filho = ir.sequencial_produto",
         "                or c.sequencial_produto_pai = ir.sequencial_produto)",
         "           and pp.sequencial_produto = c.sequencial_produto_pai",
         "           and pp.codigo_material in (select ie.codigo_material from "
         "velta_mat.item_entrada ie",
         "                                       where ie.sequencial_nota_entrada = "
         "n.sequencial_nota_entrada))",
         "       is not null",
         "union all",
         "select pe.codigo_empresa, pe.data_emissao, 'ROM' || pe.sequencial_romaneio",
         "  from velta_ven.pedido pe",
         " where :tipo = 'FAT'",
         "   and pe.sequencial_romaneio = :id_reclassificacao",
         "   and exists (select 1",
         "                 from velta_ven.item_pedido ip, velta_ven.conta_corrente_produto cc,",
         "                      velta_ven.produto p, velta_mat.material m, velta_fis.tipo_item_efd "
         "te",
         "                where ip.sequencial_pedido = pe.sequencial_pedido",
         "                  and cc.sequencial_conta_corrente = ip.seq_conta_corrente_entrada",
         "                  and p.sequencial_produto = cc.sequencial_produto",
         "                  and m.codigo_material = p.codigo_material",
         "                  and te.id_tipo_item_efd = m.id_tipo_item_efd",
         "                  and exists (select 1 from velta_ven.item_pedido_lote l",
         "                               where l.sequencial_item_pedido = "
         "ip.sequencial_item_pedido))",
         "union all",
         "select t.codigo_empresa, t.data_criacao, 'EP' || t.id_tabela_pcp",
         "  from velta_pcp.tabela_pcp t",
         " where :tipo = 'EP'",
         "   and t.id_tabela_pcp = :id_reclassificacao",
         "   and exists (select 1",
         "                 from velta_pcp.ordem_producao op, velta_ven.composicao c, "
         "velta_pec.pesagem_desossa pd",
         "                where op.id_tabela_pcp = t.id_tabela_pcp",
         "                  and c.sequencial_produto_pai = op.sequencial_produto",
         "                  and pd.id_ordem_producao = op.id_ordem_producao)",
         " order by 2, 3"});
    return sql;
}

// The product pairs of each kind; only pairs whose codes differ.
const std::string& SqlItens() {
    // All branches must keep the same columns in the same order; to_char turns material codes into
    // text so that they fit the union. The direction depends on the kind: for 'OP' the origin is
    // the order's product and the destination the table's item, for 'FAT' the origin is the lot's
    // product. For 'NF' the origin is the highest material code among the parent products that the
    // note itself lists, and lines without one drop out. An 'NF' line counts its components when
    // romaneio_composicao is 1, else 1 when apuracao_quantidade_expedida or its quantity is null
    // or 0, else its quantity.
    static const std::string sql = SqlLines(
        {"/*Webhooks.API.Reclassificacao*/",
         "select po.codigo_produto \"codigo_produto_origem\", le.codigo_almoxarifado "
         "\"codigo_almoxarifado_origem\",",
         "       ' ' \"id_endereco_origem\", pi.codigo_produto \"codigo_produto_destino\",",
         "       le.codigo_almoxarifado \"codigo_almoxarifado_destino\", ' ' "
         "\"id_endereco_destino\",",
         "       count(*) \"quantidade\", sum(le.peso) \"peso\"",
         "  from velta_pcp.tabela_pcp t, velta_pcp.ordem_producao op, velta_ven.produto po,",
         "       velta_mat.material m, velta_fis.tipo_item_efd te, velta_pcp.item_tabela_pcp it,",
         "       velta_ven.produto pi, velta_pcp.lote_entrada le",
         " where :tipo = 'OP'",
         "   and t.operacao = 'C'",
         "   and t.id_tabela_pcp = :id_reclassificacao",
         "   and op.id_tabela_pcp = t.id_tabela_pcp",
         "   and po.sequencial_produto = op.sequencial_produto",
         "   and m.codigo_material = po.codigo_material",
         "   and te.id_tipo_item_efd = m.id_tipo_item_efd",
         "   and it.id_tabela_pcp = t.id_tabela_pcp",
         "   and pi.sequencial_produto = it.sequencial_produto",
         "   and le.sequencial_produto = it.sequencial_produto",
         "   and le.id_tabela_pcp = it.id_tabela_pcp",
         "   and po.codigo_produto <> pi.codigo_produto",
         " group by po.codigo_produto, pi.codigo_produto, le.codigo_almoxarifado",
         "union all",
         "select to_char(x.origem), x.codigo_almoxarifado, ' ', to_char(x.destino), "
         "x.codigo_almoxarifado, ' ',",
         "       sum(x.quantidade), sum(x.peso)",
         "  from (select (select max(pp.codigo_material)",
         "                  from velta_ven.composicao c, velta_ven.produto pp",
         "                 where (c.sequencial_produto_filho = p.sequencial_produto",
         "                        or c.sequencial_produto_pai = p.sequencial_produto)",
         "                   and pp.sequencial_produto = c.sequencial_produto_pai",
         "                   and pp.codigo_material in (select ie.codigo_material from "
         "velta_mat.item_entrada ie",
         "                                               where ie.sequencial_nota_entrada = "
         "n.sequencial_nota_entrada))",
         "               origem,",
         "               p.codigo_material destino,",
         "               ir.codigo_almoxarifado,",
         "               case when p.romaneio_composicao = 1",
         "                    then (select sum(c2.quantidade) from velta_ven.composicao c2",
         "                           where c2.sequencial_produto_pai = p.sequencial_produto)",
         "                    when nvl(p.apuracao_quantidade_expedida, 0) = 0 then 1",
         "                    when nvl(ir.quantidade, 0) = 0 then 1",
         "                    else ir.quantidade end quantidade,",
         "               ir.peso",
         "          from velta_mat.nota_entrada n, velta_mat.fornecedor f, "
         "velta_ven.recepcao_produto r,",
         "               velta_ven.item_recepcao_produto ir, velta_ven.produto p",
         "         where :tipo = 'NF'",
         "           and n.sequencial_nota_entrada = :id_reclassificacao",
         "           and f.codigo_fornecedor = n.codigo_fornecedor",
         "           and r.numero_nota_entrada = n.nota_entrada",
         "           and r.serie = n.serie",
         "           and r.id_entidade = f.id_entidade",
         "           and ir.id_recepcao_produto = r.id_recepcao_produto",
         "           and p.sequencial_produto = ir.sequencial_produto) x",
         " where x.origem is not null",
         "   and x.origem <> x.destino",
         " group by x.origem, x.destino, x.codigo_almoxarifado",
         "union all",
         "select pl.codigo_produto, l.codigo_almoxarifado, ' ', pd.codigo_produto, "
         "l.codigo_almoxarifado, ' ',",
         "       count(*), sum(l.peso)",
         "  from velta_ven.pedido pe, velta_ven.item_pedido ip, velta_ven.conta_corrente_produto "
         "cc,",
         "       velta_ven.produto pd, velta_mat.material m, velta_fis.tipo_item_efd te,",
         "       velta_ven.item_pedido_lote l, velta_ven.produto pl",
         " where :tipo = 'FAT'",
         "   and pe.sequencial_romaneio = :id_reclassificacao",
         "   and ip.sequencial_pedido = pe.sequencial_pedido",
         "   and cc.sequencial_conta_corrente = ip.seq_conta_corrente_entrada",
         "   and pd.sequencial_produto = cc.sequencial_produto",
         "   and m.codigo_material = pd.codigo_material",
         "   and te.id_tipo_item_efd = m.id_tipo_item_efd",
         "   and l.sequencial_item_pedido = ip.sequencial_item_pedido",
         "   and pl.sequencial_produto = l.sequencial_produto",
         "   and pl.codigo_produto <> pd.codigo_produto",
         " group by pl.codigo_produto, pd.codigo_produto, l.codigo_almoxarifado",
         "union all",
         "select to_char(pc.codigo_material), p.codigo_almoxarifado, ' ', "
         "to_char(p.codigo_produto),",
         "       p.codigo_almoxarifado, ' ', count(*), sum(pd.peso)",
         "  from velta_pcp.tabela_pcp t, velta_pcp.ordem_producao op, velta_ven.produto p,",
         "       velta_ven.composicao c, velta_ven.produto pc, velta_pec.pesagem_desossa pd,",
         "       velta_ven.conta_corrente_produto cc, velta_mat.tipo_movimentacao tm",
         " where :tipo = 'EP'",
         "   and t.id_tabela_pcp = :id_reclassificacao",
         "   and op.id_tabela_pcp = t.id_tabela_pcp",
         "   and p.sequencial_produto = op.sequencial_produto",
         "   and c.sequencial_produto_pai = p.sequencial_produto",
         "   and pc.sequencial_produto = c.sequencial_produto_filho",
         "   and pd.id_ordem_producao = op.id_ordem_producao",
         "   and cc.documento = to_char(t.id_tabela_pcp)",
         "   and cc.quantidade > 0",
         "   and cc.quantidade2 > 0",
         "   and cc.operacao = 'S'",
         "   and cc.sequencial_produto = c.sequencial_produto_filho",
         "   and tm.id_tipo_movimentacao = cc.id_tipo_movimentacao",
         "   and tm.classificacao = 'R'",
         "   and to_char(pc.codigo_material) <> to_char(p.codigo_produto)",
         " group by pc.codigo_material, c.codigo_almoxarifado, p.codigo_produto, "
         "p.codigo_almoxarifado",
         " order by 1, 4, 2"});
    return sql;
}

// Closes the query before replacing its text, since the member may still be open from an earlier
// call, and sets the parameters only after the text that declares them. Both statements use the
// same two names, which is what lets one routine serve both; each name is set once although it
// occurs in several branches.
void Prepara(velta::db::Query& query, const std::string& sql, double id, std::string_view tipo) {
    query.Close();
    query.SQL().SetText(sql);
    query.ParamByName("id_reclassificacao").SetAsFloat(id);
    query.ParamByName("tipo").SetAsString(tipo);
    query.Open();
}

// Maps a column to JSON by its declared type, so a null still gets a value fitting the type: 0 for
// numbers and booleans, an empty string for text, and a JSON null for dates only.
nlohmann::ordered_json Valor(const velta::db::Field& field) {
    using velta::db::FieldType;
    switch (field.DataType()) {
        case FieldType::Float:
        case FieldType::Integer: {
            if (field.IsNull())
                return 0;
            const double value = field.AsFloat();
            // Whole numbers are written without a fraction: 12.0 goes out as 12, while 12.5 stays
            // 12.5. The limit lies just below 2 to the power of 53, up to which a double holds
            // each integer exactly, so the cast neither overflows nor changes the value.
            if (std::floor(value) == value && std::fabs(value) < 9.0e15)
                return static_cast<std::int64_t>(value);
            return value;
        }
        case FieldType::Boolean:
            // Booleans go out as 1 or 0, not as true or false.
            return field.IsNull() ? 0 : (field.AsBoolean() ? 1 : 0);
        case FieldType::DateTime:
            if (field.IsNull())
                return nullptr;
            // In this format "nn" is the minutes; "mm" is the month.
            return velta::rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", field.AsDateTime());
        default:
            return field.IsNull() ? std::string() : field.AsString();
    }
}

}  // namespace

TReclassificacao::TReclassificacao(velta::ui::Component* owner, std::string name)
    : Component(owner, std::move(name)),
      TReclassificacao_("TReclassificacao"),
      TItemReclassificacao("TItemReclassificacao") {
    // Two separate queries are needed because both are open at once: MontaCorpo reads the document
    // row after the item query has been opened.
    TReclassificacao_.SetDatabaseName("Data_Base");
    TItemReclassificacao.SetDatabaseName("Data_Base");
}

// Converts the row the cursor stands on and does not move it; the caller positions the query. An
// empty query gives nullopt, not an empty object.
std::optional<nlohmann::ordered_json> TReclassificacao::RegistroParaJson(velta::db::Query& query) {
    if (query.IsEmpty())
        return std::nullopt;
    nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
    for (int i = 0; i < query.FieldCount(); ++i) {
        const velta::db::Field& field = query.Fields(i);
        // The keys are lower-cased so that they do not depend on how the database reports a name,
        // and the ordered object keeps them in the order of the select list. Two columns of the
        // same name would leave only the later value.
        objeto[velta::rtl::AnsiLowerCase(field.FieldName())] = Valor(field);
    }
    return objeto;
}

std::optional<nlohmann::ordered_json> TReclassificacao::RegistrosParaJson(velta::db::Query& query) {
    if (query.IsEmpty())
        return std::nullopt;
    // The walk below moves the cursor to the end, so the position is saved first and restored
    // afterwards; the caller finds the query on the row where it left it.
    const velta::db::Bookmark onde = query.GetBookmark();
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (query.First(); !query.Eof(); query.Next())
        lista.push_back(*RegistroParaJson(query));
    query.GotoBookmark(onde);
    return lista;
}

// Has three outcomes: a body, nullopt when no document matches the id and kind, and an exception
// when the document exists but has no items. Post_Reclassificacao answers the second with "OK" and
// the third with the exception's text.
std::optional<nlohmann::ordered_json> TReclassificacao::MontaCorpo(
    std::string_view AId_Reclassificacao, std::string_view AOperacao,
    std::string_view ATipoReclassificacao) {
    // Blanks around the id are dropped, so " 57 " is 57. Text that is not a number becomes 0 and
    // is looked up as id 0.
    const double id = velta::rtl::StrToIntDef(velta::rtl::Trim(AId_Reclassificacao), 0);
    Prepara(TReclassificacao_, SqlDocumento(), id, ATipoReclassificacao);
    if (TReclassificacao_.IsEmpty())
        return std::nullopt;
    Prepara(TItemReclassificacao, SqlItens(), id, ATipoReclassificacao);
    // The item query leaves out pairs with equal codes, so a document whose products all keep
    // their code ends here too. The message quotes the id as it was passed, not the converted
    // number.
    if (TItemReclassificacao.IsEmpty())
        throw velta::rtl::Exception("Não foi encontrado o item para a Reclassificacao informada: " +
                                    std::string(AId_Reclassificacao));
    // Only the first document row is sent, even if the query returned several; the items are not
    // tied to that row but cover the whole id.
    TReclassificacao_.First();
    nlohmann::ordered_json corpo;
    corpo["documento"] = "Reclassificacao";
    corpo["operacao"] = TConexao::RetornaOperacao(AOperacao);
    // Cast back from the double used for the query parameter, so that the JSON shows 57 and not
    // 57.0.
    corpo["id_integracao"] = static_cast<std::int64_t>(id);
    // Both dereferences rely on the two empty checks above. The items are added after the
    // document's own columns, so "itens" comes last in "dados".
    nlohmann::ordered_json dados = *RegistroParaJson(TReclassificacao_);
    dados["itens"] = *RegistrosParaJson(TItemReclassificacao);
    corpo["dados"] = std::move(dados);
    return corpo;
}

// Reports its outcome as text. With AJsonRetorno "N", "OK" means accepted or nothing to send, and
// other text is an error or a reply; with another value the raw reply comes back. Failures derived
// from std::exception, including those RequestJson has already logged, are returned as their
// message, so a caller that ignores the result misses them.
std::string TReclassificacao::Post_Reclassificacao(std::string_view AId_Reclassificacao,
                                                   std::string_view AOperacao,
                                                   std::string_view ATipoReclassificacao,
                                                   std::string_view AJsonRetorno) {
    TConexao conexao;
    try {
        // Asked first, so that an installation without this resource runs neither of the two
        // queries. The check sits inside the try, so a database error here also comes back as
        // text.
        if (!conexao.RecursoHabilitado(kApi, kRecurso))
            return "OK";
        const auto corpo = MontaCorpo(AId_Reclassificacao, AOperacao, ATipoReclassificacao);
        if (!corpo)
            return "OK";
        const std::string servico = conexao.RetornaNomeServico(kApi, kRecurso);
        int status = 0;
        // The verb is fixed to "I" whatever the operation: a delete is posted the same way and
        // shows only in the body's "operacao" and in the log. The id as passed is the log key, and
        // the HTTP status is not handed on to the caller.
        return conexao.RequestJson(kApi, "I", servico, AId_Reclassificacao, *corpo, status,
                                   AOperacao, AJsonRetorno);
    } catch (const velta::rtl::EAbort&) {
        // An abort has to reach the caller as an exception. This handler must stay ahead of the
        // general one, which would turn it into a returned text.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    }
}
