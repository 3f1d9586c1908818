/*
 * Keeps the financial distribution of an inbound item: the lines that split its cost among cost
 * objects, commitments, assets and service orders. GravaLinhaDistribuicao checks a copy of the
 * line against the remaining balance and the account's rules, writes it in a transaction and only
 * then hands the result back. The same lines can also come from an apportionment table or,
 * unchecked, from callers of GravaLinhaSemVerificacao. The search queries come in pairs, one
 * function building the SQL and another its parameters, and the two must take the same branches.
 * Stored lines are found by material, warehouse and invoice together.
 */
#include "inbound/items/DistribuicaoFinanceiraItem.h"

#include <algorithm>
#include <functional>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using framework::FirstRow;
using rtl::Currency;
using rtl::Variant;

namespace {

// The company condition: the invoice's company or one it is a branch of.
constexpr const char* kEmpresaGrupo =
    " (%s = :EMPRESA OR %s IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Puts `coluna` in both places of the template; C.CODIGO_EMPRESA gives " (C.CODIGO_EMPRESA =
// :EMPRESA OR C.CODIGO_EMPRESA IN (...))". The search restarts from the beginning each time, so a
// `coluna` that itself held %s would never end the loop. The text begins with a space, so it can
// follow AND directly, and the query must bind :EMPRESA.
std::string EmpresaGrupo(const std::string& coluna) {
    std::string texto = kEmpresaGrupo;
    for (std::size_t at; (at = texto.find("%s")) != std::string::npos;)
        texto.replace(at, 2, coluna);
    return texto;
}

double Num(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

std::optional<double> Opcional(const Variant& v) {
    if (v.IsNullOrEmpty())
        return std::nullopt;
    return v.AsFloat();
}

// An empty value is bound as null, so saving a line clears the column instead of storing 0.
Variant Valor(const std::optional<double>& v) {
    return v ? Variant(*v) : Variant::Null();
}

// The three keys of an item's lines, under the names kLinhasItem and the other line queries use.
// Callers add their own parameters to the result.
db::Params ParametrosItem(const ItemDistribuicao& item) {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(item.codigoMaterial);
    p.CreateParam("ALMOXARIFADO").SetAsFloat(item.codigoAlmoxarifado);
    p.CreateParam("NOTA").SetAsFloat(item.sequencialNotaEntrada);
    return p;
}

// Starts at FROM so that the same condition serves both the existence test and the DELETE, and the
// two cannot drift apart.
constexpr const char* kLinhasItem =
    " FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.CODIGO_MATERIAL = :MATERIAL"
    " AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND O.SEQUENCIAL_NOTA_ENTRADA = :NOTA";

}  // namespace

// Builds an extra condition to append to a WHERE. With 1 the account must be among the costs of an
// invoice related to this one; with 2 it must be the stock expense account of the group of a
// material in the invoice; other values add nothing. `conta` is pasted in as a column expression,
// so it has to be text from the code, never typed input.
std::string CondicaoReferencia(double referenciada, const std::string& conta, bool empresaPropria) {
    if (referenciada == 1)
        return " AND EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
               " JOIN VELTA_MAT.NOTA_ENTRADA_CUSTO NC"
               " ON NC.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA"
               " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
               " AND NC.CODIGO_CONTA_CONTABIL = " +
               conta + ")";
    // :MATERIAL = 0 stands for any item of the invoice. This form also needs :EMPRESA;
    // `empresaPropria` holds it to that company alone, where EmpresaGrupo also takes the company
    // it is a branch of.
    if (referenciada == 2)
        return " AND EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_ENTRADA I"
               " JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
               " JOIN VELTA_MAT.GRUPO_CONTA_CONTABIL GC ON GC.CODIGO_FAMILIA = M.CODIGO_FAMILIA"
               " AND GC.CODIGO_GRUPO = M.CODIGO_GRUPO"
               " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
               " AND (:MATERIAL = 0 OR I.CODIGO_MATERIAL = :MATERIAL)"
               " AND GC.CONTA_DESPESA_ESTOQUE = " +
               conta + " AND " +
               (empresaPropria ? std::string("GC.CODIGO_EMPRESA = :EMPRESA")
                               : EmpresaGrupo("GC.CODIGO_EMPRESA")) +
               ")";
    return {};
}

namespace {

// The link alone is not enough: an inactive cost object counts as not allowed for the account.
bool ObjetoCustoDaConta(double objeto, double conta) {
    db::Params p;
    p.CreateParam("OBJETO").SetAsFloat(objeto);
    p.CreateParam("CONTA").SetAsFloat(conta);
    return FirstRow(
               "SELECT /*PRG #1757*/ 1 FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C"
               "  JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO"
               " WHERE C.CODIGO_CONTA_CONTABIL = :CONTA AND C.CODIGO_OBJETO_CUSTO = :OBJETO"
               "   AND O.ATIVO = 1",
               p)
        .has_value();
}

// `coluna` is pasted into the SQL, and the callers pass fixed names. When several assets match,
// such as two sharing a cost object, the one with the lowest ID_BEM comes first.
std::optional<framework::Row> Bem(const char* coluna, const Variant& valor) {
    db::Params p;
    p.CreateParam("VALOR").SetValue(valor);
    return FirstRow(std::string("SELECT /*PRG #1757*/ B.ID_BEM, B.DATA_BAIXA FROM VELTA_FIS.BEM B"
                                " WHERE B.") +
                        coluna + " = :VALOR ORDER BY B.ID_BEM",
                    p);
}

// Runs the work under a savepoint that is kept only if the work returns; an exception passes Keep
// by and goes on to the caller.
void EmTransacao(const std::function<void(db::Database&)>& trabalho) {
    db::Database& base = framework::DataBase();
    db::Database::Savepoint ponto(base);
    trabalho(base);
    ponto.Keep();
}

}  // namespace

// Gives what is already distributed and what remains. The invoice's discount is shared out by the
// item's goods only when no item has a discount of its own. Take an item with total and goods of
// 200, expenses 10, 100 already distributed, in an invoice with products of 1000 and a discount of
// 50: its share is 50 * 20 / 100 = 10, so 200 + 10 - 10 - 100 = 100 remains. X.P = 0 is tested
// before the branch that divides by it. :VALOR_DESCONTO stands for this item's discount, so an
// edit not yet saved counts.
const char* const kSqlTotaisCusto =
    "SELECT /*PRG #1757*/ CASE WHEN X.VALOR_TOTAL = 0 THEN 0 ELSE X.D END VALOR_DISTRIBUIDO,"
    "  CASE WHEN X.VALOR_TOTAL = 0 THEN 0"
    "       WHEN X.DESCONTO_ITENS > 0 OR X.P = 0 OR X.DESCONTOS = 0"
    "       THEN ROUND(X.VALOR_TOTAL + X.DESPESAS + X.FRETE, 2) - X.D"
    "       ELSE ROUND(X.VALOR_TOTAL + X.DESPESAS + X.FRETE"
    "            - ROUND(X.DESCONTOS * (X.VALOR_MERCADORIA * 100 / X.P) / 100, 2), 2) - X.D"
    "  END A_DISTRIBUIR"
    " FROM (SELECT NVL(I.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(I.DESPESAS_ACESSORIAS, 0) DESPESAS,"
    "        NVL(I.VALOR_FRETE, 0) FRETE, NVL(I.VALOR_MERCADORIA, 0) VALOR_MERCADORIA,"
    "        NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) P, NVL(N.DESCONTOS, 0) "
    "DESCONTOS,"
    "        (SELECT NVL(SUM(O.VALOR), 0) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
    "          WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "            AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL) D,"
    "        (SELECT NVL(SUM(I2.VALOR_DESCONTO_ITEM), 0) FROM VELTA_MAT.ITEM_ENTRADA I2"
    "          WHERE I2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "            AND I2.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA)"
    "          + :VALOR_DESCONTO DESCONTO_ITENS"
    "   FROM VELTA_MAT.NOTA_ENTRADA N JOIN VELTA_MAT.ITEM_ENTRADA I"
    "     ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "  WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND I.CODIGO_MATERIAL = :MATERIAL"
    "  ORDER BY I.SEQUENCIAL_ITEM_ENTRADA) X";

// Leaves out the line being edited, whose stored value is about to be replaced. For a new line
// :LINHA is 0, and the stored lines all count.
const char* const kSqlOutrasLinhas =
    "SELECT /*PRG #1757*/ NVL(SUM(O.VALOR), 0) S"
    " FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.CODIGO_MATERIAL = :MATERIAL"
    " AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND O.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
    " AND O.ID_OBJETO_CUSTO_ITEM_ENTRADA <> :LINHA";

// Rounds to the cent with halves going to the even cent. Raw counts ten-thousandths, so 1.2250 is
// 12250: 122 cents and a rest of 50, and as 122 is even it stays 1.22. 1.2350 has 123 cents, an
// odd number, and goes to 1.24; 1.2251 is past the half and goes to 1.23.
Currency CentavoPar(Currency valor) {
    const std::int64_t raw = valor.Raw();
    std::int64_t centavos = raw / 100;
    const std::int64_t resto = raw % 100;
    // The remainder has the sign of the amount, so its size is compared here and the sign decides
    // the direction below: -1.2350 goes to -1.24. For the same reason oddness is tested with != 0,
    // since -123 % 2 is -1.
    const std::int64_t meio = resto < 0 ? -resto : resto;
    if (meio > 50 || (meio == 50 && centavos % 2 != 0))
        centavos += raw < 0 ? -1 : 1;
    return Currency::FromCents(centavos);
}

// Does not use ParametrosItem because kSqlTotaisCusto names the invoice parameter differently and
// has no warehouse. If the item is not in the database yet, the default totals are returned.
TotaisCusto TotaisCustoItem(const ItemDistribuicao& item) {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(item.codigoMaterial);
    p.CreateParam("NOTA_ENTRADA").SetAsFloat(item.sequencialNotaEntrada);
    p.CreateParam("VALOR_DESCONTO").SetAsFloat(item.valorDescontoItem.ToDouble());
    const auto linha = FirstRow(kSqlTotaisCusto, p);
    TotaisCusto t;
    if (linha) {
        t.distribuido = rtl::CurrencyOf(linha->Field("VALOR_DISTRIBUIDO"));
        t.aDistribuir = rtl::CurrencyOf(linha->Field("A_DISTRIBUIR"));
    }
    return t;
}

// The left join keeps lines that have no asset. Values are read by position, so the column list
// and the indexes below must change together.
std::vector<LinhaDistribuicao> LinhasDistribuicaoItem(const ItemDistribuicao& item) {
    db::Statement s = framework::DataBase().Prepare(
        std::string("SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_EMPENHO,"
                    " O.CODIGO_OBJETO_CUSTO, O.VALOR, B.CODIGO_BEM, O.ID_BEM,"
                    " O.QUANTIDADE_COMBUSTIVEL, O.KM_ATUAL, O.NUM_OS_MANUTENCAO_INDUSTRIAL,"
                    " O.QUANTIDADE_OS_MANUTENCAO, O.NUM_OS_FROTAS") +
        " FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
        " LEFT JOIN VELTA_FIS.BEM B ON B.ID_BEM = O.ID_BEM"
        " WHERE O.CODIGO_MATERIAL = :MATERIAL AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO"
        "   AND O.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA");
    s.Bind(ParametrosItem(item));
    std::vector<LinhaDistribuicao> linhas;
    while (s.Step()) {
        LinhaDistribuicao l;
        l.id = Num(s.Value(0));
        l.codigoEmpenho = Opcional(s.Value(1));
        l.codigoObjetoCusto = Opcional(s.Value(2));
        l.valor = rtl::CurrencyOf(s.Value(3));
        // The code comes from the asset's record, not from the line, and stays unset when there is
        // none; the line itself stores only ID_BEM.
        if (!s.Value(4).IsNullOrEmpty())
            l.codigoBem = s.Value(4).AsString();
        l.idBem = Opcional(s.Value(5));
        l.quantidadeCombustivel = Opcional(s.Value(6));
        l.kmAtual = Opcional(s.Value(7));
        l.numOsManutencaoIndustrial = Opcional(s.Value(8));
        l.quantidadeOsManutencao = Opcional(s.Value(9));
        l.numOsFrotas = Opcional(s.Value(10));
        linhas.push_back(l);
    }
    return linhas;
}

bool PossuiLinhasDistribuicao(const ItemDistribuicao& item) {
    return FirstRow(std::string("SELECT /*PRG #1757*/ 1") + kLinhasItem, ParametrosItem(item))
        .has_value();
}

// The most a line may hold: the item's values as the caller has them, which may be unsaved, less
// what the other stored lines already take.
Currency LimiteLinhaDistribuicao(const ItemDistribuicao& item, double idLinha) {
    db::Params p = ParametrosItem(item);
    p.CreateParam("LINHA").SetAsFloat(idLinha);
    const auto outras = FirstRow(kSqlOutrasLinhas, p);
    // With goods 100, expenses 5, IPI 10, no freight, other lines of 60 and ICMS ST of 3, the
    // limit is 115 - 60 + 3 = 58.
    return item.valorMercadoria + item.despesasAcessorias + item.valorIpi + item.valorFrete -
           (outras ? rtl::CurrencyOf(outras->Field("S")) : Currency()) + item.valorIcmsSt;
}

// Stops at the first refusal and returns an empty one when the line passes. On the way it also
// settles values of `linha`, the asset's id and the cost object, so a refused line may already
// have been changed; GravaLinhaDistribuicao therefore passes a copy.
RecusaDistribuicao VerificaLinhaDistribuicao(const ItemDistribuicao& item, LinhaDistribuicao& linha,
                                             const ContextoLinha& contexto) {
    // 1. The balance, both sides to the cent.
    if (CentavoPar(linha.valor) > CentavoPar(LimiteLinhaDistribuicao(item, linha.id)))
        return {"Valor maior que saldo a ser Distribuído!!!", false, ""};
    // 2. The asset, resolved from its code.
    if (contexto.informaBem) {
        // The id is cleared first so that one left from an earlier code cannot pass. An empty or
        // unknown code then ends in the refusal below.
        linha.idBem.reset();
        if (linha.codigoBem)
            if (const auto bem = Bem("CODIGO_BEM", Variant(*linha.codigoBem)))
                linha.idBem = Opcional(bem->Field("ID_BEM"));
        if (!linha.idBem)
            return {"É obrigatório a escolha um patrimônio.!", false, "DBEdit4"};
        // Read again by id to see the write-off date: an asset with DATA_BAIXA filled can take no
        // more cost.
        if (const auto bem = Bem("ID_BEM", Variant(*linha.idBem));
            bem && !bem->Field("DATA_BAIXA").IsNullOrEmpty())
            return {"OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.",
                    true, ""};
        // A cost object can belong to an asset too, so one tied to a written-off asset is refused
        // even when the asset on the line is still in use.
        if (linha.codigoObjetoCusto)
            if (const auto bem = Bem("CODIGO_OBJETO_CUSTO", Variant(*linha.codigoObjetoCusto));
                bem && !bem->Field("DATA_BAIXA").IsNullOrEmpty())
                return {
                    "OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um "
                    "Bem que já foi baixado. Por favor verifique.",
                    true, ""};
    }
    // 3. The account under the unified chart.
    if (contexto.planoContasUnificado == 1) {
        // A line without a commitment is looked up as 0, so the rules below still run on whatever
        // result that gives.
        const ContaEmpenho conta =
            verifica_conta_contabil(linha.codigoEmpenho.value_or(0), item.codigoEmpresa);
        // Applied before the link test so that a Fixo account is tested with its own single cost
        // object and not with the one typed. Livre leaves the typed one in place.
        if (RegraObjetoCustoConta(conta) == RegraObjetoCusto::Fixo)
            linha.codigoObjetoCusto = conta.codigoObjetoCusto;
        else if (RegraObjetoCustoConta(conta) == RegraObjetoCusto::Limpo)
            linha.codigoObjetoCusto.reset();
        // An account with linked cost objects needs one of them on the line, so an empty cost
        // object is refused as well. An account without links does not reach this test.
        if (conta.possuiObjetoCusto > 0 &&
            !(linha.codigoObjetoCusto &&
              ObjetoCustoDaConta(*linha.codigoObjetoCusto, conta.codigoContaContabil)))
            return {
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                "Rateio! ",
                true, ""};
        if (conta.possuiCentroCusto == 0)
            linha.codigoObjetoCusto.reset();
        // No user is set, because ParametrosEmpenhosLinha binds one only when the unified chart is
        // off.
        FiltroObjetoCusto unificado;
        unificado.codigoEmpresa = item.codigoEmpresa;
        unificado.planoContasUnificado = 1;
        // Only a commitment that was given is checked. VerificaEmpenhoLinha returns a message of
        // its own, used here only to tell acceptance (empty) from refusal.
        if (linha.codigoEmpenho &&
            !VerificaEmpenhoLinha(*linha.codigoEmpenho, unificado, contexto.referenciada,
                                  item.sequencialNotaEntrada, item.codigoMaterial)
                 .empty())
            return {
                "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
                true, ""};
    }
    // 4. The fuel quantity and odometer of a fuel material.
    if (contexto.combustivel &&
        (linha.quantidadeCombustivel.value_or(0) <= 0 || linha.kmAtual.value_or(0) < 1))
        return {
            "O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e "
            "KM Atual são obrigatórios!",
            false, ""};
    // 5. The industrial maintenance order and its quantity.
    if (contexto.manutencaoIndustrial) {
        // A missing order and order 0 are treated alike. The dereference further down relies on
        // this test having refused the missing one.
        if (linha.numOsManutencaoIndustrial.value_or(0) == 0)
            return {
                "Atenção! A categoria exige que seja informada a ordem de serviço na "
                "distribuição financeira do item!",
                false, ""};
        if (linha.quantidadeOsManutencao.value_or(0) == 0)
            return {
                "Atenção! A categoria exige que seja informada a quantidade executada da "
                "ordem de serviço na distribuição financeira do item!",
                false, ""};
        // An invoice whose purchase orders lead to no service order sets no limit, and any order
        // number is accepted. Otherwise the number must be in the list.
        const std::vector<double> ordens = OrdensServicoCompraNota(item.sequencialNotaEntrada);
        if (!ordens.empty() && std::find(ordens.begin(), ordens.end(),
                                         *linha.numOsManutencaoIndustrial) == ordens.end())
            return {
                "Atenção! A categoria exige que seja informada a ordem de serviço na "
                "distribuição financeira do item que esteja relacionado com as Orden(s) de "
                "Compra(s) informado(s) na Nota de Entrada!",
                false, ""};
    }
    return {};
}

// Writes the line as given, with no check and no transaction of its own; callers wrap it in one.
// An id of 0 marks a new line, which gets its key from the sequence, and that key is left in
// `linha.id` for the caller.
void GravaLinhaSemVerificacao(const ItemDistribuicao& item, LinhaDistribuicao& linha) {
    const bool nova = linha.id == 0;
    if (nova)
        linha.id = ProximoValorSequencia("VELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA");
    // The INSERT and the UPDATE use exactly the same set of names, so one parameter list fits
    // both. A new column has to go into both statements and in here.
    db::Params p = ParametrosItem(item);
    p.CreateParam("ID").SetAsFloat(linha.id);
    p.CreateParam("EMPENHO").SetValue(Valor(linha.codigoEmpenho));
    p.CreateParam("OBJETO").SetValue(Valor(linha.codigoObjetoCusto));
    p.CreateParam("VALOR").SetAsFloat(linha.valor.ToDouble());
    p.CreateParam("BEM").SetValue(Valor(linha.idBem));
    p.CreateParam("COMBUSTIVEL").SetValue(Valor(linha.quantidadeCombustivel));
    p.CreateParam("KM").SetValue(Valor(linha.kmAtual));
    p.CreateParam("OS_MNT").SetValue(Valor(linha.numOsManutencaoIndustrial));
    p.CreateParam("QTDE_OS").SetValue(Valor(linha.quantidadeOsManutencao));
    p.CreateParam("OS_FRO").SetValue(Valor(linha.numOsFrotas));
    framework::DataBase().ExecSQL(
        nova ? "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
               " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
               " CODIGO_OBJETO_CUSTO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL, KM_ATUAL,"
               " NUM_OS_MANUTENCAO_INDUSTRIAL, QUANTIDADE_OS_MANUTENCAO, NUM_OS_FROTAS)"
               " VALUES (:ID, :MATERIAL, :ALMOXARIFADO, :NOTA, :EMPENHO, :OBJETO, :VALOR, :BEM,"
               " :COMBUSTIVEL, :KM, :OS_MNT, :QTDE_OS, :OS_FRO)"
             : "UPDATE VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = :MATERIAL,"
               " CODIGO_ALMOXARIFADO = :ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA = :NOTA,"
               " CODIGO_EMPENHO = :EMPENHO, CODIGO_OBJETO_CUSTO = :OBJETO, VALOR = :VALOR,"
               " ID_BEM = :BEM, QUANTIDADE_COMBUSTIVEL = :COMBUSTIVEL, KM_ATUAL = :KM,"
               " NUM_OS_MANUTENCAO_INDUSTRIAL = :OS_MNT, QUANTIDADE_OS_MANUTENCAO = :QTDE_OS,"
               " NUM_OS_FROTAS = :OS_FRO WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID",
        p);
}

RecusaDistribuicao GravaLinhaDistribuicao(const ItemDistribuicao& item, LinhaDistribuicao& linha,
                                          const ContextoLinha& contexto) {
    // The checks and the key drawn for a new line go to a copy. After a refusal or a database
    // error the caller's line is as it was, and a new one still has id 0.
    LinhaDistribuicao verificada = linha;
    if (RecusaDistribuicao recusa = VerificaLinhaDistribuicao(item, verificada, contexto))
        return recusa;
    EmTransacao([&](db::Database&) { GravaLinhaSemVerificacao(item, verificada); });
    // Handed back only after the transaction has been kept, with the resolved asset, the cost
    // object and the new key.
    linha = verificada;
    return {};
}

void ExcluiLinhaDistribuicao(double idLinha) {
    EmTransacao([idLinha](db::Database& base) {
        db::Params p;
        p.CreateParam("LINHA").SetAsFloat(idLinha);
        // A trip expense may point to this line. Its link is cleared before the line goes, so it
        // does not point to a missing row, and DespesasViagemLivres lists it as free again.
        base.ExecSQL(
            "UPDATE VELTA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL"
            " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :LINHA",
            p);
        base.ExecSQL(
            "DELETE FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA ="
            " :LINHA",
            p);
    });
}

void ExcluiLinhasDistribuicaoItem(const ItemDistribuicao& item) {
    EmTransacao([&item](db::Database& base) {
        db::Params p = ParametrosItem(item);
        base.ExecSQL(std::string("DELETE") + kLinhasItem, p);
    });
}

std::string DescricaoTabelaRateio(double idTabela) {
    const Variant d = RetornaValorCampo("VELTA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO",
                                        "", Variant(idTabela));
    return d.IsNullOrEmpty() ? std::string() : d.AsString();
}

void AplicaTabelaRateio(double idTabela, const ItemDistribuicao& item) {
    EmTransacao([&](db::Database& base) {
        // The block below carries its own COMMIT, and in Oracle a commit ends the transaction
        // together with its savepoints. This object therefore has to exist before the call and
        // live until the lambda ends.
        db::Database::BlocksKeepTransaction mantem(base);
        db::Params p;
        p.CreateParam("P_ID_TABELA_RATEIO").SetAsFloat(idTabela);
        p.CreateParam("P_CODIGO_ALMOXARIFADO").SetAsFloat(item.codigoAlmoxarifado);
        p.CreateParam("P_CODIGO_MATERIAL").SetAsFloat(item.codigoMaterial);
        p.CreateParam("P_SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(item.sequencialNotaEntrada);
        base.ExecSQL(
            "BEGIN /*PRG #1757*/ VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA("
            ":P_ID_TABELA_RATEIO, :P_CODIGO_ALMOXARIFADO, :P_CODIGO_MATERIAL,"
            " :P_SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;",
            p);
    });
}

bool MaterialFamiliaCombustivel(double codigoMaterial, double codigoEmpresa) {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(codigoMaterial);
    p.CreateParam("EMPRESA").SetAsFloat(codigoEmpresa);
    // Group and family are compared together, as the other queries here also identify a group by
    // both codes. The fuel group is set per company, so the same material can count as fuel in one
    // company and not in another.
    return FirstRow(
               "SELECT /*PRG #1757*/ 1 FROM VELTA_MAT.MATERIAL M, VELTA_FRO.PARAMETRO_EMPRESA P"
               " WHERE M.CODIGO_MATERIAL = :MATERIAL AND M.CODIGO_GRUPO = "
               "P.CODIGO_GRUPO_COMBUSTIVEL"
               "   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL"
               "   AND P.CODIGO_EMPRESA = :EMPRESA",
               p)
        .has_value();
}

// Finds the ledger account whose CONTA equals the commitment's code, in the company or one it is a
// branch of. When several fit, the lowest account code is used. POSSUI_OBJETO_CUSTO is a count of
// linked cost objects, not a flag, and both RegraObjetoCustoConta and the search depend on that.
ContaEmpenho verifica_conta_contabil(double codigoEmpenho, double codigoEmpresa) {
    db::Params p;
    p.CreateParam("EMPENHO").SetAsFloat(codigoEmpenho);
    p.CreateParam("EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
        " (SELECT COUNT(1) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
        "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
        " (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
        "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) OBJETO,"
        " C.CODIGO_CONTA_CONTABIL"
        " FROM VELTA_GER.EMPENHO E JOIN VELTA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO"
        " WHERE E.CODIGO_EMPENHO = :EMPENHO AND" +
            EmpresaGrupo("C.CODIGO_EMPRESA") + " ORDER BY C.CODIGO_CONTA_CONTABIL",
        p);
    ContaEmpenho conta;
    // `encontrada` is set only once a row exists, so a caller can tell an unknown account from one
    // without cost objects.
    if (!linha)
        return conta;
    conta.encontrada = true;
    conta.possuiCentroCusto = static_cast<int>(Num(linha->Field("POSSUI_CENTRO_CUSTO")));
    conta.possuiObjetoCusto = static_cast<int>(Num(linha->Field("POSSUI_OBJETO_CUSTO")));
    conta.codigoContaContabil = Num(linha->Field("CODIGO_CONTA_CONTABIL"));
    // The query's MAX names the account's cost object only when exactly one is linked; with 0 or
    // several the code and description stay unset.
    if (conta.possuiObjetoCusto == 1) {
        conta.codigoObjetoCusto = Opcional(linha->Field("OBJETO"));
        const Variant d =
            RetornaValorCampo("VELTA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "",
                              Valor(conta.codigoObjetoCusto));
        conta.descricaoObjetoCusto = d.IsNullOrEmpty() ? std::string() : d.AsString();
    }
    return conta;
}

// The first number being the cost centre flag and the second the count of cost objects: 1 and 1
// gives Fixo, 1 and 0 or 1 and 3 give Livre, and 0 with any count gives Limpo.
RegraObjetoCusto RegraObjetoCustoConta(const ContaEmpenho& conta) {
    if (conta.possuiCentroCusto == 1 && conta.possuiObjetoCusto == 1)
        return RegraObjetoCusto::Fixo;
    if (conta.possuiCentroCusto != 0)
        return RegraObjetoCusto::Livre;
    return RegraObjetoCusto::Limpo;
}

// The text ends inside the WHERE, so ObjetosCustoPermitidos can add further conditions with AND
// before the order. DISTINCT is needed because the join to employees can repeat a cost object.
// Only active ones linked to the user's name, in any letter case, are offered.
std::string SqlObjetosCusto(const FiltroObjetoCusto& filtro, bool pesquisa) {
    std::string sql =
        std::string(pesquisa ? "SELECT /*PRG #1757*/ DISTINCT O.DESCRICAO \"Descrição\","
                               " O.CODIGO_OBJETO_CUSTO \"Código\""
                             : "SELECT /*PRG #1757*/ DISTINCT O.CODIGO_OBJETO_CUSTO") +
        " FROM VELTA_GER.OBJETO_CUSTO O"
        "  JOIN VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO ="
        " O.CODIGO_OBJETO_CUSTO"
        "  JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
        " WHERE O.ATIVO = 1 AND UPPER(F.USERNAME) = UPPER(:USUARIO)";
    // With the chart not unified, the commitment and company limit the list. Under the unified
    // chart the limit applies only when the account has more than one linked object; with 0 or 1
    // the user's whole list is offered.
    if (filtro.planoContasUnificado == 0)
        sql +=
            " AND EXISTS (SELECT 1 FROM VELTA_GER.EMPENHO_CONTA E"
            " WHERE E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
            " AND E.CODIGO_EMPENHO = :EMPENHO AND E.CODIGO_EMPRESA = :EMPRESA)";
    else if (filtro.planoContasUnificado == 1 && filtro.conta.possuiObjetoCusto > 1)
        sql +=
            " AND EXISTS (SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C"
            " WHERE C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
            " AND C.CODIGO_CONTA_CONTABIL = :CONTA)";
    return sql;
}

// Repeats the branches of SqlObjetosCusto, so each placeholder in that text gets its value. Change
// a condition in one and the other must follow.
void ParametrosObjetosCusto(db::Params& p, const FiltroObjetoCusto& filtro) {
    p.CreateParam("USUARIO").SetAsString(filtro.usuario);
    if (filtro.planoContasUnificado == 0) {
        p.CreateParam("EMPENHO").SetAsFloat(filtro.codigoEmpenho);
        p.CreateParam("EMPRESA").SetAsFloat(filtro.codigoEmpresa);
    } else if (filtro.planoContasUnificado == 1 && filtro.conta.possuiObjetoCusto > 1) {
        p.CreateParam("CONTA").SetAsFloat(filtro.conta.codigoContaContabil);
    }
}

std::vector<double> ObjetosCustoPermitidos(const FiltroObjetoCusto& filtro,
                                           const std::string& palavra,
                                           std::optional<double> codigo) {
    std::string sql = SqlObjetosCusto(filtro, false);
    db::Params p;
    ParametrosObjetosCusto(p, filtro);
    // A given code takes precedence and the word is then ignored. This is how a typed code is
    // checked against the same list the search offers.
    if (codigo) {
        sql += " AND O.CODIGO_OBJETO_CUSTO = :CODIGO";
        p.CreateParam("CODIGO").SetAsFloat(*codigo);
    } else {
        sql += " AND UPPER(O.DESCRICAO) LIKE UPPER(:WORDSEARCH)";
        // An empty word gives "%%", which keeps every cost object that has a description.
        p.CreateParam("WORDSEARCH").SetAsString("%" + palavra + "%");
    }
    sql += " ORDER BY O.CODIGO_OBJETO_CUSTO";
    db::Statement s = framework::DataBase().Prepare(sql);
    s.Bind(p);
    std::vector<double> codigos;
    while (s.Step())
        codigos.push_back(Num(s.Value(0)));
    return codigos;
}

// Follows the invoice to the purchase orders delivered with it, from there to their purchase
// process and to the requests that name a service order. Several requests may name the same order,
// hence the DISTINCT. VerificaLinhaDistribuicao takes an empty result as no restriction.
std::vector<double> OrdensServicoCompraNota(double sequencialNotaEntrada) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(sequencialNotaEntrada);
    db::Statement s = framework::DataBase().Prepare(
        "SELECT /*PRG #1757*/ DISTINCT S.SEQUENCIAL_ORDEM_SERVICO"
        "  FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE E"
        "  JOIN VELTA_MAT.ORDEM_COMPRA O ON O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA"
        "   AND O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA"
        "  JOIN VELTA_MAT.PROCESSO_COMPRA P ON P.ANO_PROCESSO = O.ANO_PROCESSO"
        "   AND P.NUMERO_PROCESSO = O.NUMERO_PROCESSO"
        "  JOIN VELTA_MAT.SOLICITACAO_COMPRA S ON S.ANO_PROCESSO = P.ANO_PROCESSO"
        "   AND S.NUMERO_PROCESSO = P.NUMERO_PROCESSO"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND S.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL"
        " ORDER BY S.SEQUENCIAL_ORDEM_SERVICO");
    s.Bind(p);
    std::vector<double> ordens;
    while (s.Step())
        ordens.push_back(Num(s.Value(0)));
    return ordens;
}

std::optional<std::string> DescricaoOrdemServicoIndustrial(double ordem) {
    db::Params p;
    p.CreateParam("ORDEM").SetAsFloat(ordem);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ O.DESCRICAO_ORDEM_SERVICO FROM VELTA_MAN.ORDEM_SERVICO O"
        " WHERE O.SEQUENCIAL_ORDEM_SERVICO = :ORDEM",
        p);
    // No value means that the order does not exist; an order without a description gives an empty
    // string instead, so callers can tell the two apart.
    if (!linha)
        return std::nullopt;
    const Variant& d = linha->Field("DESCRICAO_ORDEM_SERVICO");
    // Cut to at most 255 characters.
    return d.IsNullOrEmpty() ? std::string() : d.AsString().substr(0, 255);
}

// One text for two uses: with `pesquisa` it lists descriptions and codes for the search window,
// without it the query returns a row only when :EMPENHO is allowed. Its parameters come from
// ParametrosEmpenhosLinha, except :EMPENHO, which VerificaEmpenhoLinha adds.
std::string SqlEmpenhosLinha(const FiltroObjetoCusto& filtro, double referenciada, bool pesquisa) {
    const std::string colunas = pesquisa
                                    ? "SELECT /*PRG #1757*/ DISTINCT P.DESCRICAO \"Descrição\","
                                      " P.CODIGO_EMPENHO \"Conta Contábil\""
                                    : "SELECT /*PRG #1757*/ 1";
    // Empty for the search. Each branch names the commitment table P, so the same condition can be
    // appended to all three.
    const std::string check = pesquisa ? "" : " AND P.CODIGO_EMPENHO = :EMPENHO";
    // Tested first, so direct application takes precedence over the kind of chart.
    if (filtro.aplicacaoDireta) {
        // The material group's own commitment, the commitments of a group
        // without one, or any when the group allows every consumption account.
        return colunas +
               " FROM VELTA_MAT.MATERIAL M"
               " JOIN VELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA"
               " AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
               " JOIN VELTA_GER.EMPENHO P ON P.ATIVO = 1" +
               (pesquisa ? " JOIN VELTA_GER.GRUPO_EMPENHO GE"
                           " ON GE.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"
                           " AND GE.TIPO IN ('D', 'I')"
                         : "") +
               " WHERE M.CODIGO_MATERIAL = :MATERIAL"
               " AND ((NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0"
               " AND G.CODIGO_EMPENHO = P.CODIGO_EMPENHO)"
               " OR (NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND G.CODIGO_EMPENHO IS NULL"
               " AND EXISTS (SELECT 1 FROM VELTA_MAT.GRUPO_OBJETO_EMPENHO GO"
               " WHERE GO.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND GO.CODIGO_GRUPO = G.CODIGO_GRUPO"
               " AND GO.CODIGO_EMPENHO = P.CODIGO_EMPENHO))"
               " OR NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1)" +
               check + CondicaoReferencia(referenciada, "P.CODIGO_CONTA_CONTABIL", !pesquisa) +
               (pesquisa ? " ORDER BY 1" : "");
    }
    // Under the unified chart only accounts without child accounts pass, through POSSUI_FILHOS =
    // 0, and they may belong to the company or to one it is a branch of. `contaDoGrupo` also asks
    // that the account and the commitment agree on their group.
    if (filtro.planoContasUnificado != 0)
        return colunas +
               " FROM VELTA_GER.EMPENHO P"
               " JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"
               " JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CONTA = P.CODIGO_EMPENHO" +
               (filtro.contaDoGrupo ? " AND CC.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO"
                                    : "") +
               " WHERE P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')"
               " AND" +
               EmpresaGrupo("CC.CODIGO_EMPRESA") +
               " AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0" +
               check + CondicaoReferencia(referenciada, "CC.CODIGO_CONTA_CONTABIL", !pesquisa) +
               (pesquisa ? " ORDER BY 1" : "");
    // Without the unified chart the choice goes by user: the commitments tied, in this company, to
    // cost objects the user is linked to. The search takes the code from E here, so it does not
    // use `colunas`.
    return (pesquisa ? std::string("SELECT /*PRG #1757*/ DISTINCT P.DESCRICAO \"Descrição\","
                                   " E.CODIGO_EMPENHO \"Código Empenho\"")
                     : colunas) +
           " FROM VELTA_GER.OBJETO_CUSTO_FUNCIONARIO O"
           " JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = O.CODIGO_FUNCIONARIO"
           " JOIN VELTA_GER.EMPENHO_CONTA E ON E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
           " JOIN VELTA_GER.EMPENHO P ON P.CODIGO_EMPENHO = E.CODIGO_EMPENHO"
           " JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"
           " WHERE UPPER(F.USERNAME) = UPPER(:USUARIO) AND E.CODIGO_EMPRESA = :EMPRESA"
           " AND G.TIPO IN ('D', 'I') AND P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1" +
           check + (pesquisa ? " ORDER BY 1" : "");
}

void ParametrosEmpenhosLinha(db::Params& p, const FiltroObjetoCusto& filtro, double referenciada,
                             double sequencialNotaEntrada, double codigoMaterial) {
    const bool referencia = referenciada == 1 || referenciada == 2;
    // Direct application needs the company only inside the condition CondicaoReferencia adds for
    // 2; the other branches use it in their own WHERE.
    if (!filtro.aplicacaoDireta || referenciada == 2)
        p.CreateParam("EMPRESA").SetAsFloat(filtro.codigoEmpresa);
    if (!filtro.aplicacaoDireta && filtro.planoContasUnificado == 0)
        p.CreateParam("USUARIO").SetAsString(filtro.usuario);
    if (referencia)
        p.CreateParam("NOTA").SetAsFloat(sequencialNotaEntrada);
    // The reverse of the company: direct application filters by material itself, while elsewhere
    // only the condition for 2 mentions it.
    if (filtro.aplicacaoDireta || referenciada == 2)
        p.CreateParam("MATERIAL").SetAsFloat(codigoMaterial);
}

// An empty string means accepted. Otherwise the message follows the branch that was queried, so
// the tests below must keep the order SqlEmpenhosLinha uses: direct application, unified chart,
// then the rest.
std::string VerificaEmpenhoLinha(double codigoEmpenho, const FiltroObjetoCusto& filtro,
                                 double referenciada, double sequencialNotaEntrada,
                                 double codigoMaterial) {
    db::Params p;
    ParametrosEmpenhosLinha(p, filtro, referenciada, sequencialNotaEntrada, codigoMaterial);
    p.CreateParam("EMPENHO").SetAsFloat(codigoEmpenho);
    if (FirstRow(SqlEmpenhosLinha(filtro, referenciada, false), p))
        return {};
    if (filtro.aplicacaoDireta)
        return "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não "
               "estar no grupo famila deste material! Verifique o cadastro de Conta Contábil!";
    if (filtro.planoContasUnificado != 0)
        return "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
               "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta "
               "Contábil!";
    return "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
           "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!";
}

BemLinha VerificaBemLinha(const std::string& codigoBem, double codigoEmpresa) {
    BemLinha bem;
    // No asset was typed, which is no error: the result has neither an id nor a refusal.
    if (codigoBem.empty() || codigoBem == "0")
        return bem;
    // The company, its branches, its parent and the parent's branches.
    const std::string grupo =
        " B.CODIGO_EMPRESA IN (SELECT :EMPRESA FROM DUAL"
        " UNION SELECT F.CODIGO_EMPRESA_FILIAL FROM VELTA_FIS.FILIAL F"
        "  WHERE F.CODIGO_EMPRESA = :EMPRESA"
        " UNION SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
        "  WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA"
        " UNION SELECT F2.CODIGO_EMPRESA_FILIAL FROM VELTA_FIS.FILIAL F"
        "  JOIN VELTA_FIS.FILIAL F2 ON F2.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
        "  WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)";
    db::Params p;
    p.CreateParam("BEM").SetAsString(codigoBem);
    p.CreateParam("EMPRESA").SetAsFloat(codigoEmpresa);
    // Looks for the asset as fleet equipment and as an industrial object. ORDEM puts the equipment
    // first, so for an asset registered as both, the equipment's status decides; the industrial
    // one has no status and counts as 'A'.
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ * FROM ("
        " SELECT 1 ORDEM, B.ID_BEM, B.DESCRICAO, E.ATIVO_INATIVO, B.CODIGO_OBJETO_CUSTO"
        "   FROM VELTA_FIS.BEM B JOIN VELTA_FRO.EQUIPAMENTO E ON E.ID_BEM = B.ID_BEM"
        "  WHERE B.CODIGO_BEM = :BEM AND" +
            grupo +
            " UNION ALL"
            " SELECT 2 ORDEM, B.ID_BEM, B.DESCRICAO, 'A' ATIVO_INATIVO, B.CODIGO_OBJETO_CUSTO"
            "   FROM VELTA_FIS.BEM B JOIN VELTA_MAN.OBJETO_INDUSTRIA I ON I.ID_BEM = B.ID_BEM"
            "  WHERE B.CODIGO_BEM = :BEM AND" +
            grupo + ") X ORDER BY X.ORDEM",
        p);
    // Also the outcome for an asset that exists but is registered neither as equipment nor as an
    // industrial object, or that belongs to a company outside the group.
    if (!linha) {
        bem.recusa = "ATENÇÃO: O Bem não foi localizado !";
        return bem;
    }
    const Variant ativo = linha->Field("ATIVO_INATIVO");
    // Only 'A' is active; an equipment whose status is null is refused as inactive.
    if (ativo.IsNullOrEmpty() || ativo.AsString() != "A") {
        bem.recusa = "ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!";
        return bem;
    }
    // Filled only after both tests, so a result with a refusal carries no asset data.
    bem.idBem = Num(linha->Field("ID_BEM"));
    bem.descricao =
        linha->Field("DESCRICAO").IsNullOrEmpty() ? "" : linha->Field("DESCRICAO").AsString();
    bem.codigoObjetoCusto = Opcional(linha->Field("CODIGO_OBJETO_CUSTO"));
    return bem;
}

OrdemFrotasLinha VerificaOrdemServicoFrotas(const std::optional<std::string>& codigoBem,
                                            double numOsFrotas) {
    OrdemFrotasLinha ordem;
    // Order 0 means none was typed, and it passes without needing an asset.
    if (numOsFrotas == 0)
        return ordem;
    if (!codigoBem || codigoBem->empty()) {
        ordem.recusa = "É Necessário Infromar o Bem!";
        return ordem;
    }
    db::Params p;
    p.CreateParam("BEM").SetAsString(*codigoBem);
    p.CreateParam("ORDEM").SetAsFloat(numOsFrotas);
    // The order must still be open, with no closing date, and belong to an equipment of this
    // asset. An order that is closed or of another vehicle gets the same "não localizado" message
    // as one that does not exist.
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ O.DATA_ABERTURA FROM VELTA_FRO.ORDEM_SERVICO O"
        " WHERE O.DATA_ENCERRAMENTO IS NULL AND O.SEQUENCIAL_ORDEM_SERVICO = :ORDEM"
        "   AND O.CODIGO_EQUIPAMENTO IN (SELECT E.CODIGO_EQUIPAMENTO FROM VELTA_FRO.EQUIPAMENTO E"
        "   JOIN VELTA_FIS.BEM B ON B.ID_BEM = E.ID_BEM WHERE B.CODIGO_BEM = :BEM)",
        p);
    if (!linha) {
        ordem.recusa = "ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.";
        return ordem;
    }
    // What is shown as the order's description is its opening date as text.
    ordem.descricao = rtl::DateToStr(Num(linha->Field("DATA_ABERTURA")));
    return ordem;
}
