/*
 * Holds the rules of the bank register as free functions over the caller's dataset or connection.
 * Most questions are asked as a count or a single value through Valor and Numero, so a missing row
 * reads as zero. Refusals come back in two ways: RecusaHistoricoBancario returns the text, while
 * CopiaTipoCodBar throws ERecusaBanco. CopiaTipoCodBar is the one function here that writes to the
 * database, and it does so under a savepoint; PadroesNovoBanco only fills fields and leaves the
 * posting to its caller.
 */
#include "payables/CodigoBarraBanco.h"

#include <cctype>
#include <initializer_list>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Variant.h"

namespace velta::payables {

namespace {

// The first column of the first row; Null without a row.
rtl::Variant Valor(db::Database& db, std::string_view sql,
                   std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    // Null stands both for no row and for a Null column, so a caller that must tell them apart has
    // to do so in its SQL, as CopiaTipoCodBar does with NVL.
    return st.Step() ? st.Value(0) : rtl::Variant::Null();
}

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

}  // namespace

void PadroesNovoBanco(db::Dataset& banco) {
    for (const char* c :
         {"BANCO_CORRESPONDENTE", "QUANTIDADE_LINHAS", "LARGURA", "QUANTIDADE_CHEQUES",
          "LINHA_VALOR", "COLUNA_VALOR", "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2",
          "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL", "LINHA_DATA", "COLUNA_DATA",
          "LINHA_ANO", "COLUNA_ANO", "IMPRESSAO_OITAVOS"})
        banco.FieldByName(c).SetAsFloat(0);
    // The second and third cheque have column positions only, with no line fields of their own.
    // The field names are joined from both lists, such as "COLUNA_VALOR" + "_CHEQUE2".
    for (const char* cheque : {"_CHEQUE2", "_CHEQUE3"})
        for (const char* c : {"COLUNA_VALOR", "COLUNA_EXTENSO1", "COLUNA_EXTENSO2",
                              "COLUNA_NOMINAL", "COLUNA_DATA", "COLUNA_ANO"})
            banco.FieldByName(std::string(c) + cheque).SetAsFloat(0);
    banco.FieldByName("TIPO_NUMERACAO_BOLETO").SetAsString("B");
    banco.FieldByName("NUMERO_DOCUMENTO_BOLETO").SetAsString("T");
    banco.FieldByName("ANO_QUANTIDADE_CASAS").SetAsFloat(4);
    banco.FieldByName("DESCRICAO_VENCIMENTO").SetAsString("BOM PARA ");
    banco.FieldByName("LEIAUTE_PAGFOR").SetAsString("CNAB 240");
    banco.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").SetAsFloat(1);
}

double NumeroInicialRemessa(double numero) {
    return numero < 1 ? 1 : numero;
}

bool TeclaAceitaIspb(char tecla) {
    // The cast is needed because isdigit is undefined for a negative char, which an accented
    // letter can be where char is signed.
    return tecla == '\b' || std::isdigit(static_cast<unsigned char>(tecla)) != 0;
}

// An account C of the bank counts if it has a homologation row itself, or if some account O that
// names C as its correspondent has one. The bank of O is not tested, so an account of another bank
// can make the answer true for this one.
bool BancoPossuiContaHomologada(db::Database& db, double banco) {
    return Numero(Valor(db,
                        "SELECT /*PRG# 3467*/ COUNT(1) FROM VELTA_FIN.CONTA_CORRENTE C"
                        " JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                        " WHERE A.CODIGO_BANCO = :banco AND (EXISTS (SELECT 1 FROM"
                        " VELTA_FIN.HOMOLOGACAO_BOLETO H WHERE H.SEQUENCIAL_CONTA_CORRENTE ="
                        " C.SEQUENCIAL_CONTA_CORRENTE) OR EXISTS (SELECT 1 FROM"
                        " VELTA_FIN.CONTA_CORRENTE O JOIN VELTA_FIN.HOMOLOGACAO_BOLETO H ON"
                        " H.SEQUENCIAL_CONTA_CORRENTE = O.SEQUENCIAL_CONTA_CORRENTE WHERE"
                        " O.SEQ_CONTA_CORRESPONDENTE = C.SEQUENCIAL_CONTA_CORRENTE))",
                        {{"banco", banco}})) > 0;
}

std::optional<std::string> RecusaHistoricoBancario(db::Database& db, double codigo,
                                                   const std::string& tipo,
                                                   std::string* descricao) {
    db::Params p;
    p.CreateParam("codigo").SetValue(codigo);
    db::Statement st = db.Prepare(
        "SELECT /*PRG# 3467*/ H.DESCRICAO, E.TIPO FROM VELTA_FIN.HISTORICO_BANCARIO H LEFT JOIN"
        " VELTA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO ="
        " H.CODIGO_ESPECIE_MOVIMENTO WHERE H.CODIGO_HISTORICO_BANCARIO = :codigo");
    st.Bind(p);
    // A history whose description is Null is refused with the same text as a code that does not
    // exist.
    if (!st.Step() || st.IsNull(0))
        return "Histórico Bancário Inexistente.";
    if (st.TextOf(1) != tipo)
        return tipo == "C" ? "Histórico Bancário não é do tipo 'Crédito'."
                           : "Histórico Bancário não é do tipo 'Débito'.";
    // Reached only for an accepted code, so after a refusal the caller's text still holds what it
    // had before.
    if (descricao != nullptr)
        *descricao = std::string(st.TextOf(0));
    return std::nullopt;
}

// The type being edited is excluded by its id, so saving the current default type again does not
// count as a conflict with itself.
bool ExisteTipoCodBarPadrao(db::Database& db, double banco, double tipo) {
    return Numero(Valor(db,
                        "SELECT /*PRG# 3467*/ COUNT(1) FROM VELTA_FIN.TIPO_CODBAR WHERE"
                        " CODIGO_BANCO = :banco AND CODIGO_BARRA_PADRAO = 1 AND"
                        " ID_TIPO_CODBAR <> :tipo",
                        {{"banco", banco}, {"tipo", tipo}})) > 0;
}

// The comparison is case-sensitive and Oracle keeps unquoted names in upper case, so a name typed
// in lower case is not found. A database error during the look-up also answers false, which means
// false does not prove that the column is absent.
bool CampoModalidadeValido(db::Database& db, const std::string& nome) {
    try {
        return Numero(Valor(db,
                            "SELECT /*PRG# 3496*/ COUNT(1) FROM ALL_TAB_COLUMNS WHERE OWNER ="
                            " 'VELTA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND"
                            " COLUMN_NAME = :nome",
                            {{"nome", nome}})) > 0;
    } catch (const rtl::EDatabaseError&) {
        return false;
    }
}

// One more than the highest order in use: orders 1, 2 and 5 propose 6, so gaps are not filled, and
// a layout without fields starts at 1. Nothing is reserved, so two users asking at the same time
// can get the same number.
double ProximaOrdemCampo(db::Database& db, double tipoCodBar, int tipo) {
    return Numero(Valor(db,
                        "SELECT /*PRG# 3496*/ NVL(MAX(ORDEM),0)+1 FROM VELTA_FIN.CONFIG_BOLETO"
                        " WHERE ID_TIPO_CODBAR = :tipo_codbar AND TIPO = :tipo",
                        {{"tipo_codbar", tipoCodBar}, {"tipo", tipo}}));
}

double CopiaTipoCodBar(db::Database& db, double tipoOrigem, double bancoDestino,
                       const std::string& textoDestino) {
    if (Valor(db, "SELECT CODIGO_BANCO FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :banco",
              {{"banco", bancoDestino}})
            .IsNullOrEmpty())
        throw ERecusaBanco("Banco Destino informado (" + textoDestino +
                           ") não encontrado !\rInforme um Banco válido!");
    // Keep is called only after both inserts have succeeded; an exception in either leaves the
    // function before it, so no type is kept without its layout.
    db::Database::Savepoint copia(db);
    // NVL turns a Null description into a space, so a Null result here can only mean that the
    // origin type has no row.
    const rtl::Variant descricao =
        Valor(db,
              "SELECT /*PRG #3564*/ NVL(DESCRICAO, ' ') FROM VELTA_FIN.TIPO_CODBAR WHERE"
              " ID_TIPO_CODBAR = :origem",
              {{"origem", tipoOrigem}});
    if (descricao.IsNullOrEmpty())
        return 0;
    // The id is drawn before the inserts because the new type and its layout rows both carry it. A
    // sequence number is not given back on rollback, so a failed copy leaves a gap.
    const double novo = Numero(Valor(db, "SELECT VELTA_FIN.SQ_TIPO_CODBAR.NEXTVAL FROM DUAL", {}));
    db::Params p;
    p.CreateParam("novo").SetValue(novo);
    p.CreateParam("destino").SetValue(bancoDestino);
    p.CreateParam("origem").SetValue(tipoOrigem);
    // CODIGO_BARRA_PADRAO is not in the column list, so the origin's default flag is not carried
    // over to the destination bank, which may already have a default type.
    db.ExecSQL(
        "INSERT /*PRG #3564*/ INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO,"
        " DESCRICAO) SELECT :novo, :destino, DESCRICAO FROM VELTA_FIN.TIPO_CODBAR WHERE"
        " ID_TIPO_CODBAR = :origem",
        p);
    db.ExecSQL(
        "INSERT /*PRG #3564*/ INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO,"
        " ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)"
        " SELECT VELTA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :novo, :destino, ORDEM, DESCRICAO,"
        " NOME_CAMPO, POSICAO, TAMANHO, TIPO FROM VELTA_FIN.CONFIG_BOLETO WHERE"
        " ID_TIPO_CODBAR = :origem ORDER BY SEQUENCIAL_CONFIG_BOLETO",
        p);
    copia.Keep();
    return novo;
}

}  // namespace velta::payables
