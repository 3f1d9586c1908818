#include "payables/ParcelasTituloPagar.h"

#include <string_view>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"

namespace velta::payables {

namespace {

constexpr std::string_view kNumeroDuplicado =
    "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
    "espécie e empresa!";

// The columns an instalment copies from its title.
constexpr std::string_view kColunasCopiadas =
    "CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, "
    "DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, "
    "CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, "
    "SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, "
    "MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
    "CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, "
    "TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, "
    "DIGITO_CODIGO_BARRA, NOSSO_NUMERO";

std::string SqlInsereParcela() {
    std::string sql =
        "INSERT /*PRG#6123*/ INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, "
        "NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, ORIGEM, DATA_EMISSAO, "
        "CODIGO_EMPRESA_LOCAL, CODIGO_USUARIO, USUARIO_CRIACAO, ";
    sql += kColunasCopiadas;
    sql +=
        ") SELECT :SEQUENCIAL_TITULO_PAGAR, :PARCELA, TO_DATE(:DATA_VENCIMENTO,'DD/MM/YYYY'), "
        "TO_DATE(:DATA_VENCIMENTO,'DD/MM/YYYY'), :VALOR, :ORIGEM, "
        "DECODE(:ORIGEM,'P',:DATA_EMISSAO,DATA_EMISSAO), "
        "DECODE(:ORIGEM,'P',:CODIGO_EMPRESA_LOCAL,CODIGO_EMPRESA_LOCAL), UID, USER, ";
    sql += kColunasCopiadas;
    sql += " FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL";
    return sql;
}

db::Params Parametros(std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    return p;
}

// The first column of the first row of `sql`; Null without a row.
rtl::Variant Primeiro(db::Database& db, std::string_view sql, db::Params& p) {
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    return st.Step() ? st.Value(0) : rtl::Variant::Null();
}

std::string DataTexto(double dia) {
    return rtl::FormatDateTime("dd/mm/yyyy", dia);
}

// The due date of instalment `i` (1 for the first one created).
std::string Vencimento(db::Database& db, const PedidoParcelas& pedido, int i) {
    switch (pedido.prazo) {
        case PrazoParcelas::ProjecaoDias:
            return DataTexto(pedido.dataBase + static_cast<double>(pedido.dias) * i);
        case PrazoParcelas::DiaFixo: {
            db::Params p = Parametros({{"data", DataTexto(pedido.dataBase)}, {"parcela", i}});
            return rtl::VarToStr(Primeiro(
                db,
                "select to_char(add_months(to_date(:data,'DD/MM/YYYY'),:parcela),'DD/MM/YYYY') "
                "data_vendimento from dual",
                p));
        }
        case PrazoParcelas::DataFixa:
            break;
    }
    return DataTexto(pedido.dataBase);
}

}  // namespace

EParcelaDuplicada::EParcelaDuplicada() : rtl::Exception(std::string(kNumeroDuplicado)) {}

std::string NumeroParcela(const std::string& numero, int passo) {
    std::string copia = numero;
    for (char& c : copia)
        if (c == '/')
            c = '-';
    const auto p1 = copia.find('-');
    const auto p2 = p1 == std::string::npos ? std::string::npos : copia.find('-', p1 + 1);
    const std::string prefixo = p1 == std::string::npos ? "" : numero.substr(0, p1);
    const std::string sufixo = p2 == std::string::npos ? "" : numero.substr(p2 + 1, 100);
    const std::size_t inicio = p1 == std::string::npos ? 0 : p1 + 1;
    std::string parcela =
        p2 == std::string::npos ? copia.substr(inicio, 100) : copia.substr(inicio, p2 - inicio);
    parcela = rtl::Trim(parcela);
    if (parcela.empty())
        parcela = "1";
    int atual = 0;
    const int primeiro = rtl::TryStrToInt(parcela, atual) ? atual + 1 : 1;
    std::string texto = prefixo + "-" + std::to_string(primeiro + passo - 1);
    if (!sufixo.empty())
        texto += "/" + sufixo;
    return texto;
}

void CopiaCustoParcela(db::Database& db, double origem, double destino, rtl::Currency valor) {
    {
        db::Params p = Parametros({{"destino", destino}});
        if (Primeiro(db,
                     "SELECT COUNT(1) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE "
                     "SEQUENCIAL_TITULO_PAGAR = :destino",
                     p)
                .AsInteger() > 0)
            return;
    }
    struct Linha {
        rtl::Variant objeto, empenho, origem, historico;
        rtl::Currency valor;
    };
    std::vector<Linha> linhas;
    rtl::Currency soma;
    {
        db::Statement st = db.Prepare(
            "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, "
            "NVL(VALOR,0) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
            ":origem ORDER BY ID_CUSTO_TITULO_PAGAR");
        db::Params p = Parametros({{"origem", origem}});
        st.Bind(p);
        while (st.Step()) {
            linhas.push_back({st.Value(0), st.Value(1), st.Value(2), st.Value(3),
                              rtl::Currency::FromDouble(st.AsDouble(4))});
            soma += linhas.back().valor;
        }
    }
    if (linhas.empty())
        return;
    linhas.back().valor += valor - soma;
    db::Statement ins = db.Prepare(
        "INSERT /*PRG#6123*/ INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, "
        "VALOR) VALUES (VELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :destino, :objeto, :empenho, "
        ":origem, :historico, :valor)");
    for (const Linha& l : linhas) {
        db::Params p = Parametros({{"destino", destino},
                                   {"objeto", l.objeto},
                                   {"empenho", l.empenho},
                                   {"origem", l.origem},
                                   {"historico", l.historico},
                                   {"valor", l.valor.ToDouble()}});
        ins.Reset();
        ins.Execute(p);
    }
}

std::vector<double> GeraParcelas(db::Database& db, const PedidoParcelas& pedido) {
    std::vector<double> chaves;
    if (pedido.quantidade <= 0)
        return chaves;
    db::Params pt = Parametros({{"chave", pedido.titulo}});
    db::Statement st = db.Prepare(
        "SELECT /*PRG#6123*/ NUMERO_TITULO, ORIGEM, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, "
        "CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA FROM VELTA_FIN.TITULO_PAGAR WHERE "
        "SEQUENCIAL_TITULO_PAGAR = :chave");
    st.Bind(pt);
    if (!st.Step())
        throw rtl::EDatabaseError("Título a pagar inexistente.");
    const std::string numero(st.TextOf(0));
    const std::string origem = pedido.previsao ? "P" : std::string(st.TextOf(1));
    const rtl::Variant empresa = st.Value(2), especie = st.Value(3), fornecedor = st.Value(4);
    const rtl::Variant nota = st.Value(5);
    st.Reset();

    db::Database::Savepoint execucao(db);
    db::Statement insere = db.Prepare(SqlInsereParcela());
    for (int i = 1; i <= pedido.quantidade; ++i) {
        const std::string vencimento = Vencimento(db, pedido, i);
        rtl::Currency valor = pedido.valor;
        if (origem != "P" && i == pedido.quantidade && !nota.IsNullOrEmpty()) {
            // The last instalment of an invoice's title takes what is left of it.
            db::Params p = Parametros({{"nota", nota}});
            db::Statement resto = db.Prepare(
                "SELECT /*PRG#6123*/ N.VALOR_TOTAL, (SELECT NVL(SUM(NVL(T.VALOR,0)),0) FROM "
                "VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota) FROM "
                "VELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota");
            resto.Bind(p);
            if (resto.Step()) {
                const rtl::Currency falta = rtl::Currency::FromDouble(resto.AsDouble(0)) -
                                            rtl::Currency::FromDouble(resto.AsDouble(1));
                if (falta > rtl::Currency())
                    valor = falta;
            }
        }
        const std::string novoNumero = NumeroParcela(numero, i);
        db::Params pd = Parametros({{"numero", novoNumero},
                                    {"empresa", empresa},
                                    {"especie", especie},
                                    {"fornecedor", fornecedor}});
        if (Primeiro(db,
                     "select /*PRG#6123*/ count(1) contador from velta_fin.titulo_pagar where "
                     "numero_titulo = :numero and codigo_empresa = :empresa and "
                     "sequencial_especie_titulo = :especie and codigo_fornecedor = :fornecedor",
                     pd)
                .AsInteger() > 0)
            throw EParcelaDuplicada();
        db::Params ps;
        const double chave =
            Primeiro(db, "select velta_fin.sq_titulo_pagar.nextval sequencial from dual", ps)
                .AsFloat();
        db::Params pi = Parametros(
            {{"SEQUENCIAL", pedido.titulo},
             {"SEQUENCIAL_TITULO_PAGAR", chave},
             {"PARCELA", novoNumero},
             {"DATA_VENCIMENTO", vencimento},
             {"VALOR", valor.ToDouble()},
             {"ORIGEM", origem},
             {"DATA_EMISSAO", pedido.previsao ? rtl::Variant::FromDateTime(pedido.dataEmissao)
                                              : rtl::Variant::Null()},
             {"CODIGO_EMPRESA_LOCAL",
              pedido.previsao ? rtl::Variant(pedido.empresaLocal) : rtl::Variant::Null()}});
        insere.Reset();
        insere.Execute(pi);
        CopiaCustoParcela(db, pedido.titulo, chave, valor);
        chaves.push_back(chave);
    }
    execucao.Keep();
    return chaves;
}

}  // namespace velta::payables
