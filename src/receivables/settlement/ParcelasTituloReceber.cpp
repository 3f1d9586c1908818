#include "receivables/settlement/ParcelasTituloReceber.h"

#include <cmath>
#include <string_view>

#include "framework/global/CommercialChecks.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::settlement {

namespace {

constexpr std::string_view kNumeroDuplicado =
    "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data "
    "emissão, espécie e empresa!";

// The key-list key of the instalments created while the title list is open.
constexpr int kChaveParcelasCriadas = 33;

// Every column an instalment copies from its title.
constexpr std::string_view kColunasCopiadas =
    "SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, "
    "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE, "
    "CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, "
    "MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA, VALOR_RECEBIDO, ORIGEM, JUSTIFICATIVA, "
    "USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, "
    "NUMERO_TITULO_BANCO, DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA, "
    "NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, "
    "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, OBSERVACAO, "
    "DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, "
    "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO";

std::string SqlInsereCopia() {
    std::string sql =
        "INSERT /*PRG #6085*/ INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ";
    sql += kColunasCopiadas;
    sql += ") SELECT :novo, :numero, :vencimento, :vencimento, ";
    sql += kColunasCopiadas;
    sql += " FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo";
    return sql;
}

// Binds the named values in order.
db::Params Valores(std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    db::Params p;
    for (const auto& par : valores)
        p.CreateParam(par.first).SetValue(par.second);
    return p;
}

}  // namespace

EParcelaReceberDuplicada::EParcelaReceberDuplicada()
    : rtl::Exception(std::string(kNumeroDuplicado)) {}

PartesParcela DivideNumeroParcela(const std::string& numero, const std::string& separador) {
    const char sep = separador.empty() ? '-' : separador[0];
    std::string formatado = numero;
    for (char& c : formatado)
        if (c == '/' || c == '-')
            c = sep;
    const auto primeiro = formatado.find(sep);
    PartesParcela partes;
    std::size_t inicio = 0;
    if (primeiro != std::string::npos) {
        partes.prefixo = numero.substr(0, primeiro);
        inicio = primeiro + 1;
    }
    const auto segundo =
        primeiro == std::string::npos ? std::string::npos : formatado.find(sep, inicio);
    partes.parcela =
        rtl::Trim(segundo == std::string::npos ? formatado.substr(inicio)
                                               : formatado.substr(inicio, segundo - inicio));
    if (partes.parcela.empty())
        partes.parcela = "1";
    return partes;
}

std::vector<double> GeraParcelasReceber(db::Database& db, const PedidoParcelasReceber& pedido) {
    std::vector<double> chaves;
    if (pedido.copias <= 0)
        return chaves;
    // The title read again under its lock inside the run's transaction: a
    // second workstation making the same title's instalments waits here, and
    // then finds the numbers the first one made.
    db::Database::Savepoint execucao(db);
    db::Statement st = db.Prepare(
        "SELECT /*PRG #6085*/ T.NUMERO_TITULO, NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') SEPARADOR,"
        " T.CODIGO_EMPRESA, T.SEQUENCIAL_ESPECIE_TITULO, T.DATA_EMISSAO, T.CODIGO_CLIENTE,"
        " T.DATA_VENCIMENTO"
        "  FROM VELTA_FIN.TITULO_RECEBER T"
        "  LEFT JOIN VELTA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo FOR UPDATE OF T.SEQUENCIAL_TITULO_RECEBER");
    db::Params pt = Valores({{"titulo", pedido.titulo}});
    st.Bind(pt);
    if (!st.Step())
        throw rtl::EDatabaseError("Título a receber inexistente.");
    const std::string numero(st.TextOf(0));
    const std::string separador(st.TextOf(1));
    const double empresa = st.AsDouble(2);
    const rtl::Variant especie = st.Value(3), emissao = st.Value(4), cliente = st.Value(5);
    const rtl::Variant vencimentoTitulo = st.Value(6);
    st.Reset();

    const PartesParcela partes = DivideNumeroParcela(numero, separador);
    int parcela = 0;
    if (!rtl::TryStrToInt(partes.parcela, parcela))
        parcela = 0;
    double vencimento = vencimentoTitulo.IsNullOrEmpty() ? 0 : vencimentoTitulo.AsFloat();

    db::Statement duplicado = db.Prepare(
        "SELECT /*PRG #6085*/ COUNT(1) FROM VELTA_FIN.TITULO_RECEBER"
        " WHERE NUMERO_TITULO = :numero AND CODIGO_EMPRESA = :empresa"
        "   AND NVL(SEQUENCIAL_ESPECIE_TITULO, -1) = NVL(:especie, -1)"
        "   AND DATA_EMISSAO = :emissao AND CODIGO_CLIENTE = :cliente");
    db::Statement sequencia = db.Prepare("SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    db::Statement insere = db.Prepare(SqlInsereCopia());
    for (int i = 1; i <= pedido.copias; ++i) {
        if (!pedido.fixo)
            vencimento = std::floor(vencimento) + pedido.prazo;
        ++parcela;
        // Without a prefix the number is the instalment alone.
        std::string formatado;
        const std::string novoNumero =
            NumeroTituloReceberFormatado(partes.prefixo, partes.prefixo.empty() ? "" : separador,
                                         "", formatado, parcela, empresa);
        db::Params pd = Valores({{"numero", novoNumero},
                                 {"empresa", empresa},
                                 {"especie", especie},
                                 {"emissao", emissao},
                                 {"cliente", cliente}});
        duplicado.Reset();
        duplicado.Bind(pd);
        if (duplicado.Step() && duplicado.AsDouble(0) > 0)
            throw EParcelaReceberDuplicada();
        sequencia.Reset();
        if (!sequencia.Step())
            throw rtl::EDatabaseError("Sequência de títulos a receber indisponível.");
        const double chave = sequencia.AsDouble(0);
        db::Params pi = Valores({{"novo", chave},
                                 {"numero", novoNumero},
                                 {"vencimento", rtl::Variant::FromDateTime(vencimento)},
                                 {"titulo", pedido.titulo}});
        insere.Reset();
        insere.Execute(pi);
        InsereClausulaIn(db, kChaveParcelasCriadas, rtl::Variant(chave));
        chaves.push_back(chave);
    }
    execucao.Keep();
    return chaves;
}

}  // namespace velta::settlement
