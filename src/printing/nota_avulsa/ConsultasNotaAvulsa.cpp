/*
 * Builds the SQL texts of the look-ups made for each note and opens them on the note's key. The
 * Sql functions only return text, with the form's tag placed right after SELECT, so each tag gives
 * a statement of its own. AbreDaNota sends a text either to the store kept for the run or to a
 * query made for the call, and callers use the returned reference the same way in both cases. In
 * the store, a query is always closed before its text or parameter changes, then opened again.
 */
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"

#include "platform/db/dataset/Query.h"

namespace velta::printing {

std::string SqlItens(const char* tag) {
    return SqlItens(tag, false);
}

std::string SqlItens(const char* tag, bool unidadeDoItem, const char* tipo) {
    // Both choices come out under the name CODIGO_UNIDADE_MEDIDA, so readers of the rows need not
    // know which was used. By default the product's weight unit wins, and the item's own unit
    // serves when the product or its weight unit is missing.
    const std::string unidade = unidadeDoItem
                                    ? " NS.CODIGO_UNIDADE_MEDIDA,\n"
                                    : " NVL(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA)"
                                      " CODIGO_UNIDADE_MEDIDA,\n";
    // A null `tipo` leaves the filter out, and products and services come together.
    const std::string filtro =
        tipo != nullptr ? std::string("  AND NS.TIPO = '") + tipo + "'\n" : std::string();
    // Unit '0' marks an item whose quantity and unit value both read as 0. A null unit differs:
    // DECODE keeps the quantity, while NVL turns the unit into '0' and the unit value into 0. The
    // left joins keep items that have no product or classification.
    return std::string("SELECT ") + tag +
           " NS.CODIGO_PRODUTO, NS.DESCRICAO, NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF,"
           " NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.ISS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.TIPO,\n"
           " NS.CODIGO_NATUREZA_OPERACAO,\n"
           " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
           " CASE WHEN NVL(NS.CODIGO_UNIDADE_MEDIDA, '0') <> '0' THEN NS.VALOR_UNITARIO"
           " ELSE 0 END VALOR_UNITARIO,\n" +
           unidade +
           " CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM"
           " Classificacao_Fiscal\n"
           "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
           " LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)\n"
           " LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL ="
           " P.ID_CLASSIFICACAO_FISCAL\n"
           "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n" +
           filtro + "ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

std::string SqlTitulos(const char* tag) {
    // The settings row is joined on 1 = 1 with a left join, so titles still appear when there is
    // none; more than one row would repeat each title. The order follows T.DATA_VENCIMENTO even
    // when the original due date is the one shown.
    return std::string("SELECT ") + tag +
           " DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,"
           " T.DATA_VENCIMENTO) data_vencimento, T.VALOR, T.numero_titulo\n"
           "FROM VELTA_MAT.NOTA_SAIDA N\n"
           " JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA ="
           " N.SEQUENCIAL_NOTA_SAIDA\n"
           " JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER ="
           " R.SEQUENCIAL_TITULO_RECEBER\n"
           " LEFT JOIN VELTA.CONFIG_VELTA C ON 1 = 1\n"
           "WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
           "ORDER BY T.DATA_VENCIMENTO";
}

std::string SqlObservacoesIcms(const char* tag) {
    return SqlObservacoesIcms(tag, "");
}

std::string SqlObservacoesIcms(const char* tag, const char* colunas) {
    // DISTINCT prints an observation once however many items lead to it. Columns added through
    // `colunas` count in that comparison, so one that varies brings repeats back. `colunas` has to
    // begin with its own comma. In Oracle a text of blanks trims to null, so blank observations
    // drop out.
    return std::string("SELECT ") + tag + " DISTINCT IG.OBSERVACAO" + colunas +
           "\n"
           "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
           " JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA ="
           " NS.SEQUENCIAL_NOTA_SAIDA\n"
           " JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)\n"
           " JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
           " JOIN VELTA_MAT.ESTADO ES ON ES.UF = CL.UF\n"
           " JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = P.ID_GRUPO_ICMS\n"
           "  AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "  AND IG.DESTINO = ES.CODIGO_REGIAO_UF\n"
           "  AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA\n"
           "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
           "  AND RTRIM(IG.OBSERVACAO) IS NOT NULL";
}

std::string SqlResumo(const char* tag) {
    // Rows equal in all five selected columns come out once, with the observation compared only by
    // its first 20 characters.
    return std::string("SELECT ") + tag +
           " DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
           " VALOR_IMPOSTO IMPOSTO_DEBITADO, SUBSTR(OBSERVACOES, 1, 20) OBSERVACAO\n"
           "FROM VELTA_FIS.TRIBUTACAO_SAIDA\n"
           "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND TIPO_IMPOSTO = 1"
           " AND TIPO_TRIBUTACAO = 1";
}

std::string SqlClassificacoes(const char* tag) {
    // Unlike SqlItens, the joins here are inner: an item without a product or a classification
    // adds no row.
    return std::string("SELECT ") + tag +
           " DISTINCT CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM"
           " Classificacao_Fiscal\n"
           "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
           " JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)\n"
           " JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL ="
           " P.ID_CLASSIFICACAO_FISCAL\n"
           "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA";
}

void AbreDaNota(db::Query& q, const db::Query& nota, const std::string& sql,
                const char* parametro) {
    q.Close();
    q.SQL().SetText(sql);
    // The parameter can be set only after the text, since it is the text that declares it.
    q.ParamByName(parametro).SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
}

// A kept query with a copy of its text, so that ComTexto can tell whether the next text differs.
// `comTexto` separates a query never given a text from one whose text matches.
struct ConsultasDaNota::Guardada {
    explicit Guardada(const std::string& nome) : consulta(nome) {}
    db::Query consulta;
    std::string texto;  // the text last set
    bool comTexto = false;
};

// Constructor and destructor are defined here because Guardada is complete only in this file, and
// destroying the map's unique_ptr needs the complete type.
ConsultasDaNota::ConsultasDaNota() = default;
ConsultasDaNota::~ConsultasDaNota() = default;

// Entries are never removed and each sits in its own allocation, so a returned reference stays
// valid as long as the store, even while other names are added.
ConsultasDaNota::Guardada& ConsultasDaNota::Guarda(const std::string& nome) {
    auto it = consultas_.find(nome);
    if (it == consultas_.end())
        it = consultas_.emplace(nome, std::make_unique<Guardada>(nome)).first;
    return *it->second;
}

db::Query& ConsultasDaNota::Consulta(const std::string& nome) {
    return Guarda(nome).consulta;
}

db::Query& ConsultasDaNota::ComTexto(const std::string& nome, std::string_view sql) {
    Guardada& g = Guarda(nome);
    // Closing comes first even when the text is unchanged, because the next note needs a new open.
    // Any rows still being read under the same name are lost, so look-ups that are read side by
    // side need different names.
    g.consulta.Close();
    // The second note of a run with the same tag brings an equal text, so SetText is skipped and
    // only the parameter changes. Two texts taking turns under one name would be set again each
    // time.
    if (!g.comTexto || g.texto != sql) {
        g.consulta.SQL().SetText(sql);
        g.texto.assign(sql);
        g.comTexto = true;
    }
    return g.consulta;
}

db::Query& ConsultasDaNota::Abre(const std::string& nome, const db::Query& nota,
                                 std::string_view sql, const char* parametro) {
    db::Query& q = ComTexto(nome, sql);
    q.ParamByName(parametro).SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
    return q;
}

db::Query& AbreDaNota(ConsultasDaNota* consultas, std::optional<db::Query>& local,
                      const std::string& nome, const db::Query& nota, const std::string& sql,
                      const char* parametro) {
    if (consultas != nullptr)
        return consultas->Abre(nome, nota, sql, parametro);
    // The returned reference points into `local`, so the caller must keep that optional alive
    // while reading the rows; emplace also discards any query it held before.
    AbreDaNota(local.emplace(nome), nota, sql, parametro);
    return *local;
}

db::Query& ConsultaComTexto(ConsultasDaNota* consultas, std::optional<db::Query>& local,
                            const std::string& nome, std::string_view sql) {
    if (consultas != nullptr)
        return consultas->ComTexto(nome, sql);
    local.emplace(nome);
    local->SQL().SetText(sql);
    return *local;
}

std::string MaiusculasAZ(std::string texto) {
    // Plain byte arithmetic, independent of the locale: 'b' is 98 - 97 + 65 = 66, 'B'. Accented
    // letters and digits pass unchanged.
    for (char& c : texto)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file.
const char* const kConfiguracaoRazaoVelunor = "VELUNOR_RAZAO_SIF_EMPRESA_";

const std::vector<LayoutVelunor::RazaoFixa>& RazoesFixasVelunor() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<LayoutVelunor::RazaoFixa> razoes = {
        {2, "VELUNOR ALIMENTOS S.A."}, {6, "VELUNOR CARNES DO OESTE LTDA"}};
    return razoes;
}

std::string LinhaOrigem(const db::Query& nota,
                        const std::vector<LayoutVelunor::RazaoFixa>& razoesFixas) {
    // The company code is read as a floating value and cut to a whole number for RazaoSif, which
    // also receives the note's own company name.
    const int empresa = static_cast<int>(nota.FieldByName("CODIGO_EMPRESA").AsFloat());
    return "MERCADORIA PRODUZIDA POR " +
           RazaoSif(empresa, kConfiguracaoRazaoVelunor, razoesFixas,
                    nota.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString()) +
           " SIF " + nota.FieldByName("SIF").AsString();
}

}  // namespace velta::printing
