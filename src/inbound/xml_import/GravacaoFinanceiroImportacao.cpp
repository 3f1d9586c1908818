/*
 * Writes an imported invoice's purchase order deliveries and its payable title, passing the values
 * as named parameters. The invoice row must exist before the title is inserted, because the INSERT
 * selects from it, and the title must exist before its approval can be set. No commit or rollback
 * is issued here, so the caller's transaction decides whether the rows stay.
 */
#include "inbound/xml_import/GravacaoFinanceiroImportacao.h"

#include <set>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using velta::framework::SqlLines;

namespace velta::inbound {

void GravaOrdensEntregues(double sequencial, const std::vector<std::string>& ordens,
                          rtl::TDateTime dataEntrada) {
    // An empty list ends here, before a filter is built from no orders.
    if (ordens.empty())
        return;
    db::Params filtro;
    const std::string condicao = FiltroOrdens("O", ordens, filtro);
    db::Query q("Q_OrdensEntregues");
    q.SQL().SetText(
        "SELECT /*PRG#1753*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"
        "  FROM VELTA_MAT.ORDEM_COMPRA O WHERE " +
        condicao);
    // The condition's text names the parameters that FiltroOrdens put in `filtro`, so each one has
    // to be bound on the query before it opens.
    for (int i = 0; i < filtro.Count(); ++i)
        q.ParamByName(filtro[i].name).SetValue(filtro[i].value);
    q.Open();
    std::set<std::pair<double, std::string>> feitas;
    for (; !q.Eof(); q.Next()) {
        const double ano = NumeroDe(q.FieldByName("ANO_ORDEM_COMPRA"));
        const std::string numero = q.FieldByName("NUMERO_ORDEM_COMPRA").AsString();
        // insert reports false for a pair already in the set. If the query returns 2024/15 twice,
        // the second row is skipped and the order gets one delivery row.
        if (!feitas.insert({ano, numero}).second)
            continue;
        db::Params p;
        p.CreateParam("sequencial_nota_entrada").SetAsFloat(sequencial);
        p.CreateParam("ano_ordem_compra").SetAsFloat(ano);
        // Binds the field's own value rather than the text in `numero`, which serves only as the
        // key of the set.
        p.CreateParam("numero_ordem_compra").SetValue(q.FieldByName("NUMERO_ORDEM_COMPRA").Value());
        p.CreateParam("p_data_entrada").SetAsDateTime(dataEntrada);
        // The delivery row goes in before the package call, so AtualizaOrdemCompra runs with it
        // already in the table. MAX returns one row even from an empty table, so SELECT INTO then
        // yields NULL instead of raising no-data-found. The comparison is strict: with a start of
        // 1 March at midnight, an entry on the last day of February calls the package and one on 1
        // March at midnight does not.
        framework::Execute(
            SqlLines({
                "DECLARE /*PRG#1753*/",
                "  v_inicio DATE;",
                "BEGIN",
                "  INSERT INTO velta_mat.ordem_compra_entregue (sequencial_nota_entrada,",
                "         ano_ordem_compra, numero_ordem_compra)",
                "  VALUES (:sequencial_nota_entrada, :ano_ordem_compra, :numero_ordem_compra);",
                "  SELECT MAX(inicio_baixa_oc_fechamento) INTO v_inicio FROM velta.config_velta;",
                "  IF v_inicio IS NULL OR :p_data_entrada < v_inicio THEN",
                "    velta_mat.pkg_nota_entrada.AtualizaOrdemCompra(:sequencial_nota_entrada);",
                "  END IF;",
                "END;",
            }),
            p);
    }
}

void InsereTituloImportacao(const TituloImportacao& t) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(t.titulo);
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(t.fornecedor);
    p.CreateParam("DATA_EMISSAO").SetAsDateTime(t.emissao);
    p.CreateParam("DATA_VENCIMENTO").SetAsDateTime(t.vencimento);
    p.CreateParam("VALOR").SetAsFloat(t.valor.ToDouble());
    p.CreateParam("NUMERO_TITULO").SetAsString(t.numero);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(t.empresa);
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(t.nota);
    p.CreateParam("CODIGO_EMPRESA_LOCAL").SetAsFloat(t.empresaLocal);
    // The row is built by a SELECT on the invoice, which supplies CODIGO_INDICE; a sequence that
    // matches no invoice therefore inserts nothing and raises no error. DATA_VENCIMENTO is bound
    // once and fills both the original and the current due date. The nine zeros stand for the
    // columns from MULTA to JUROS_MORA, so a change to the column list needs the same change in
    // the same position of the SELECT. A company without a materials parameter row gets a NULL
    // species from the subquery.
    framework::Execute(
        SqlLines({
            "INSERT /*PRG#1753*/ INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR,",
            "  CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,",
            "  VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO,",
            "  DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA,",
            "  SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_EMPRESA, CODIGO_INDICE,",
            "  NUMERO_TITULO_BANCO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL)",
            "SELECT :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO,",
            "  :DATA_VENCIMENTO, :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO,",
            "  0, 0, 0, 0, 0, 0, 0, 0, 0,",
            "  (SELECT PM.SEQUENCIAL_ESPECIE_DEFAULT FROM VELTA_MAT.PARAMETRO_MATERIAIS PM",
            "    WHERE PM.CODIGO_EMPRESA = :CODIGO_EMPRESA),",
            "  'M', :CODIGO_EMPRESA, N.CODIGO_INDICE, '.', :SEQUENCIAL_NOTA_ENTRADA,",
            "  :CODIGO_EMPRESA_LOCAL",
            "  FROM VELTA_MAT.NOTA_ENTRADA N",
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        }),
        p);
}

void GeraCustoTituloImportacao(double sequencial, double titulo, const std::string& aprovado) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
    p.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
    p.CreateParam("APROVADO").SetAsString(aprovado);
    // The apportionment runs in either case; only the exact text "1" goes on to the approval. The
    // UPDATE runs between the two replication mode calls. NVL is needed because NULL <> 'A' is not
    // true in SQL: without it, a title with no approval status would be passed over. A title
    // already at 'A' is not updated again.
    framework::Execute(SqlLines({
                           "BEGIN /*PRG#1753*/",
                           "  VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(",
                           "    :SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_TITULO_PAGAR);",
                           "  IF :APROVADO = '1' THEN",
                           "    VELTA.PKG_RPL.ENABLE_REPLICATION_MODE;",
                           "    UPDATE VELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'",
                           "     WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                           "       AND NVL(SITUACAO_APROVACAO, ' ') <> 'A';",
                           "    VELTA.PKG_RPL.DISABLE_REPLICATION_MODE;",
                           "  END IF;",
                           "END;",
                       }),
                       p);
}

}  // namespace velta::inbound
