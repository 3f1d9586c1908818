/*
 * Reads and stores the import data of an inbound item straight in the database. Text arguments are
 * trimmed, and in the lookups a blank one returns before a query is built. The lookups of a
 * supplier and of an entity keep "no row" (nullopt) apart from a row whose columns are empty,
 * which still yields a value. The lookup of a single remittance note and the search list share one
 * FROM and WHERE text, so both accept the same notes. GravaAdicao does not repeat the checks of
 * VerificaAdicao; a caller runs them first.
 */
#include "inbound/items/ImportacaoItem.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using framework::FirstRow;
using rtl::Variant;

// An inactive supplier gives the same nullopt as an unknown code. In a result, idEntidade 0 means
// the supplier has no entity, not that it was not found.
std::optional<FornecedorImportacao> FornecedorAtivo(const std::string& codigoFornecedor) {
    if (rtl::Trim(codigoFornecedor).empty())
        return std::nullopt;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(rtl::Trim(codigoFornecedor));
    const auto linha = FirstRow(
        "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.ID_ENTIDADE"
        " FROM VELTA_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A' AND F.CODIGO_FORNECEDOR = :CODIGO",
        p);
    if (!linha)
        return std::nullopt;
    FornecedorImportacao f;
    f.idEntidade =
        linha->Field("ID_ENTIDADE").IsNullOrEmpty() ? 0 : linha->Field("ID_ENTIDADE").AsFloat();
    f.razaoSocial =
        linha->Field("RAZAO_SOCIAL").IsNullOrEmpty() ? "" : linha->Field("RAZAO_SOCIAL").AsString();
    return f;
}

// A blank id and an unknown one give nullopt; an entity without a name gives an empty text.
std::optional<std::string> NomeEntidade(const std::string& idEntidade) {
    if (rtl::Trim(idEntidade).empty())
        return std::nullopt;
    db::Params p;
    p.CreateParam("ID").SetAsString(rtl::Trim(idEntidade));
    const auto linha =
        FirstRow("SELECT /*PRG #1757*/ NOME FROM VELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID", p);
    if (!linha)
        return std::nullopt;
    return linha->Field("NOME").IsNullOrEmpty() ? std::string() : linha->Field("NOME").AsString();
}

// Index 0 and the -1 of a radio group with nothing chosen both give false.
bool IntermediadorVisivel(int indiceTipoIntermediador) {
    return indiceTipoIntermediador == 1 || indiceTipoIntermediador == 2;
}

bool ViaMaritima(int indiceViaTransporte) {
    return indiceViaTransporte == 0;
}

// The number is tested first, so with both values blank only its message comes back. Text made of
// spaces counts as blank, which matches the trimming done when the addition is stored.
std::string VerificaAdicao(const std::string& numeroAdicao, const std::string& codigoFabricante) {
    if (rtl::Trim(numeroAdicao).empty())
        return "O campo número adição deve ser informado!";
    if (rtl::Trim(codigoFabricante).empty())
        return "Código do Fabricante inválido ou não informado!";
    return {};
}

// The returned key matters for a new addition: passing it as `id` in the next save selects the
// UPDATE instead of inserting a second row.
double GravaAdicao(double id, double sequencialItemEntrada, const std::string& numeroAdicao,
                   const std::string& codigoFabricante, rtl::Currency desconto) {
    db::Database& base = framework::DataBase();
    // Opened before the key is drawn and the row written. An exception from either leaves the
    // function before Keep is reached.
    db::Database::Savepoint ponto(base);
    // Kept in its own variable because `id` is overwritten by the sequence value just below;
    // testing `id` again later would choose the UPDATE for a new row.
    const bool nova = id == 0;
    if (nova)
        id = ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA_ADICAO");
    // Both statements use the same five parameter names, so this one set serves either of them.
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    p.CreateParam("ITEM").SetAsFloat(sequencialItemEntrada);
    p.CreateParam("NUMERO").SetAsString(rtl::Trim(numeroAdicao));
    p.CreateParam("FABRICANTE").SetAsString(rtl::Trim(codigoFabricante));
    p.CreateParam("DESCONTO").SetAsFloat(desconto.ToDouble());
    base.ExecSQL(nova ? "INSERT INTO VELTA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO,"
                        " SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO)"
                        " VALUES (:ID, :ITEM, :NUMERO, :FABRICANTE, :DESCONTO)"
                      : "UPDATE VELTA_MAT.ITEM_ENTRADA_ADICAO SET SEQUENCIAL_ITEM_ENTRADA = :ITEM,"
                        " NUMERO_ADICAO = :NUMERO, CODIGO_FABRICANTE = :FABRICANTE,"
                        " DESCONTO = :DESCONTO WHERE ID_ITEM_ENTRADA_ADICAO = :ID",
                 p);
    ponto.Keep();
    return id;
}

namespace {

// The outbound storage-remittance notes to the entity of supplier
// :FORNECEDOR with an item of material :MATERIAL.
constexpr const char* kNotasRemessa =
    "  FROM VELTA_MAT.NOTA_SAIDA N"
    "  JOIN VELTA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO ="
    " N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "  JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " WHERE N.SITUACAO = 'I' AND C.REMESSA_ARMAZENAGEM = 1"
    "   AND CL.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR F"
    "        WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)"
    "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I"
    "        JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "       WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    "         AND P.CODIGO_MATERIAL = :MATERIAL)";

}  // namespace

// Several notes can carry the same number; the ordering makes the choice stable by taking the
// lowest key. With keys 120 and 340 for one number the result is 120.
std::optional<double> NotaRemessaItem(const std::string& numero, double codigoFornecedor,
                                      double codigoMaterial) {
    if (rtl::Trim(numero).empty())
        return std::nullopt;
    db::Params p;
    p.CreateParam("NUMERO").SetAsString(rtl::Trim(numero));
    p.CreateParam("FORNECEDOR").SetAsFloat(codigoFornecedor);
    p.CreateParam("MATERIAL").SetAsFloat(codigoMaterial);
    // The shared text begins at FROM and ends inside its WHERE, so only a further AND and the
    // ORDER BY may be appended to it.
    const auto linha =
        FirstRow(std::string("SELECT /*PRG #1757*/ N.SEQUENCIAL_NOTA_SAIDA") + kNotasRemessa +
                     "   AND N.NOTA_SAIDA = :NUMERO ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
                 p);
    if (!linha || linha->Field("SEQUENCIAL_NOTA_SAIDA").IsNullOrEmpty())
        return std::nullopt;
    return linha->Field("SEQUENCIAL_NOTA_SAIDA").AsFloat();
}

// ORDER BY 2 points at the date by its position, so reordering the selected columns changes the
// sorting. DISTINCT works on the pair: one number with two dates stays as two rows.
std::string SqlNotasRemessa() {
    return std::string(
               "SELECT /*PRG #1757*/ DISTINCT N.NOTA_SAIDA \"Nota Saída\","
               " N.DATA_SAIDA \"Data Saída\"") +
           kNotasRemessa + " ORDER BY 2";
}

// Uses the same SITUACAO = 'A' condition as FornecedorAtivo, so a code picked from this list is
// also found there. The text takes no parameters.
const char* SqlFornecedoresAtivos() {
    return "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
           " F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\" FROM VELTA_MAT.FORNECEDOR F"
           " WHERE F.SITUACAO = 'A' ORDER BY F.RAZAO_SOCIAL";
}
