// The chain walk of an item's average unit cost and the XML import's
// variant of it.

#include "inbound/items/CustoMedioUnitario.h"

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace velta::inbound {

namespace {

// Null and empty both count as 0, so a blank DEVOLUCAO takes the supplier side of the walk and a
// blank CONTROLE_PATRIMONIAL leaves asset control off.
double NumeroCusto(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// Q_NF_Complementar (the invoice that complements this one) and Q_NF_Origem
// (the one this invoice complements), for the same partner.
std::optional<framework::Row> NotaVizinha(bool complemento, const NotaCustoMedio& p) {
    db::Params params;
    params.CreateParam("empresa").SetAsFloat(p.empresa);
    params.CreateParam("sequencial_nota_entrada").SetAsFloat(p.nota);
    params.CreateParam("devolucao").SetAsFloat(p.devolucao);
    params.CreateParam("cli_for").SetAsFloat(p.parceiro);
    // Both queries return the same four columns, so SegueNota reads either result. Invoices are
    // linked by number and series alone, which different partners can share; the last condition
    // keeps the walk with the partner of `p`. :devolucao of the current invoice picks the column
    // compared (0 the supplier, otherwise the client), while COD_CLI_FOR is chosen by the
    // neighbour's own category.
    const char* sql =
        complemento
            ? "SELECT /*PRG #1757*/ NE2.SEQUENCIAL_NOTA_ENTRADA, NE2.CODIGO_EMPRESA,"
              "       DECODE(NVL(C.DEVOLUCAO, 0), 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE)"
              "         COD_CLI_FOR, NVL(C.DEVOLUCAO, 0) DEVOLUCAO"
              "  FROM VELTA_MAT.NOTA_ENTRADA NE"
              "  JOIN VELTA_MAT.NOTA_ENTRADA NE2 ON NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA"
              "   AND NE2.SERIE_COMPLEMENTO = NE.SERIE"
              "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
              "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE2.SEQUENCIAL_CATEGORIA_ENTRADA"
              " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
              "   AND NE.CODIGO_EMPRESA = :empresa"
              "   AND DECODE(:devolucao, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :cli_for"
            : "SELECT /*PRG #1757*/ NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_EMPRESA,"
              "       DECODE(NVL(C.DEVOLUCAO, 0), 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE)"
              "         COD_CLI_FOR, NVL(C.DEVOLUCAO, 0) DEVOLUCAO"
              "  FROM VELTA_MAT.NOTA_ENTRADA NE2"
              "  JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.NOTA_ENTRADA = NE2.NOTA_COMPLEMENTO"
              "   AND NE.SERIE = NE2.SERIE_COMPLEMENTO"
              "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
              "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
              " WHERE NE2.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
              "   AND NE2.CODIGO_EMPRESA = :empresa"
              "   AND DECODE(:devolucao, 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) = :cli_for";
    return framework::FirstRow(sql, params);
}

// Partner and return flag are taken from the row found, not carried over from the previous step,
// so the next NotaVizinha compares on the side that belongs to this invoice.
NotaCustoMedio SegueNota(const framework::Row& linha) {
    return {NumeroCusto(linha.Field("SEQUENCIAL_NOTA_ENTRADA")),
            NumeroCusto(linha.Field("CODIGO_EMPRESA")), NumeroCusto(linha.Field("COD_CLI_FOR")),
            NumeroCusto(linha.Field("DEVOLUCAO"))};
}

// Q_NF_Item: the material's item in another invoice of the chain.
std::optional<ItemCusto> ItemDaNota(double nota, double material, bool importacao) {
    db::Params p;
    p.CreateParam("sequencial_nota_entrada").SetAsFloat(nota);
    p.CreateParam("codigo_material").SetAsFloat(material);
    // The invoice's totals get a _NOTA suffix because I.* already brings item columns with similar
    // names, and because LeItemCusto asks for them under those names.
    db::Statement s = framework::DataBase().Prepare(
        "SELECT /*PRG #1757*/ I.*, N.CODIGO_INDICE, N.DATA_EMISSAO,"
        "       N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,"
        "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA"
        "  FROM VELTA_MAT.ITEM_ENTRADA I"
        "  JOIN VELTA_MAT.NOTA_ENTRADA N"
        "    ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
        "   AND I.CODIGO_MATERIAL = :codigo_material");
    s.Bind(p);
    std::optional<ItemCusto> c;
    if (s.Step()) {
        // Looks each column up by name in the current row; a null or a name the row does not have
        // gives 0, as LeItemCusto expects of its reader.
        c = LeItemCusto([&s](const char* campo) {
            for (int i = 0; i < s.ColumnCount(); ++i)
                if (s.ColumnName(i) == campo)
                    return s.IsNull(i) ? 0.0 : s.AsDouble(i);
            return 0.0;
        });
        // No column holds this flag, so it is set after the row is read. It has to be in place
        // before ValorLiquidoItem sees the cost.
        c->importacao = importacao;
    }
    // The reader above works on the live row, so the statement is reset only after the cost has
    // been copied into `c`.
    s.Reset();
    return c;
}

}  // namespace

// The added 0.0001 makes up for fractions that binary storage keeps a hair too low: 0.29 times 100
// comes out as 28.999999999999996 and would be cut to 28, but with the addition it passes 29.
// 66.6666 gives 66.6601 in the fraction and is still cut to 66. Splitting off the integer part
// first keeps the multiplication on the fraction.
double TruncaCentesimos(double x) {
    const double inteiro = std::trunc(x);
    return inteiro + std::trunc((x - inteiro) * 100 + 0.0001) / 100;
}

NotaCustoMedio NotaInicialCusto(double nota, double empresa, double categoria, double cliente,
                                double fornecedor) {
    NotaCustoMedio n{nota, empresa, 0, 0};
    // An invoice without a key yet has no category lookup: it stays a non-return and its partner
    // is the supplier.
    if (nota != 0)
        n.devolucao =
            NumeroCusto(RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(DEVOLUCAO, 0)",
                                          "SEQUENCIAL_CATEGORIA_ENTRADA", "", categoria));
    // Has to follow the lookup above. With client 7 and supplier 3, a return category starts the
    // walk with partner 7, another category with partner 3.
    n.parceiro = n.devolucao != 0 ? cliente : fornecedor;
    return n;
}

// Works on any source that can give a number by column name: a database row in ItemDaNota, the
// open dataset in the import. Money goes through Currency so that later sums are decimal, while
// rates and the quantity stay double. `importacao` is not read here; CustoMedioNotas and
// ItemDaNota set it.
ItemCusto LeItemCusto(const std::function<double(const char*)>& n) {
    const auto c4 = [&n](const char* campo) { return rtl::Currency::FromDouble(n(campo)); };
    ItemCusto c;
    c.valorMercadoria = c4("VALOR_MERCADORIA");
    c.valorDescontoItem = c4("VALOR_DESCONTO_ITEM");
    c.totalProdutosNota = c4("TOTAL_PRODUTOS_NOTA");
    c.descontosNota = c4("DESCONTOS_NOTA");
    c.despesasNota = c4("DESPESAS_ACESSORIAS_NOTA");
    c.valorFrete = c4("VALOR_FRETE");
    c.valorIpi = c4("VALOR_IPI");
    c.aliquotaIpi = n("IPI");
    c.aliquotaIcms = n("ICMS");
    c.percentualReducaoIcms = n("REDUCAO_ICMS");
    c.valorPis = c4("VALOR_PIS_NFE");
    c.valorCofins = c4("VALOR_COFINS_NFE");
    c.valorIcmsSt = c4("VALOR_ICMS_ST");
    c.valorIcmsStRetido = c4("VALOR_ICMS_ST_RETIDO");
    c.valorDiferencialAliquota = c4("VALOR_DIFERENCIAL_ALIQUOTA");
    c.quantidadeUnd = n("QUANTIDADE_UND");
    c.creditaIpi = static_cast<int>(n("CREDITA_IPI"));
    c.creditaIcms = static_cast<int>(n("CREDITA_ICMS"));
    c.creditaPis = static_cast<int>(n("CREDITA_PIS"));
    c.creditaCofins = static_cast<int>(n("CREDITA_COFINS"));
    c.creditaIcmsSt = static_cast<int>(n("CREDITA_ICMS_ST"));
    return c;
}

// With 10 complemented by 11 and 11 by 12, a start at 11 goes forward to 12 and then lists 12, 11,
// 10. The list has at least one invoice, since the first insertion of the second loop finds an
// empty set.
std::vector<NotaCustoMedio> NotasDaCadeia(const NotaCustoMedio& inicio) {
    NotaCustoMedio passo = inicio;
    // The start counts as seen, so a complement that leads back to it ends the forward walk.
    std::set<double> vistas{passo.nota};
    while (auto linha = NotaVizinha(true, passo)) {
        const NotaCustoMedio seguinte = SegueNota(*linha);
        // Leaves before `passo` moves, so the walk back starts from the last new invoice. If 1 and
        // 2 complement each other, a start at 1 stops at 2 and the result is 2, 1.
        if (!vistas.insert(seguinte.nota).second)
            break;
        passo = seguinte;
    }
    std::vector<NotaCustoMedio> notas;
    // The way back passes through the invoices just visited; without clearing the set it would
    // stop at once.
    vistas.clear();
    while (vistas.insert(passo.nota).second) {
        notas.push_back(passo);
        const auto origem = NotaVizinha(false, passo);
        if (!origem)
            break;
        passo = SegueNota(*origem);
    }
    return notas;
}

double CustoMedioNotas(const std::vector<NotaCustoMedio>& notas, double notaInicial,
                       double material, bool importacao,
                       const std::function<ItemCusto()>& itemAtual) {
    rtl::Currency total;
    double quantidade = 0;
    for (const NotaCustoMedio& passo : notas) {
        std::optional<ItemCusto> c;
        // The starting invoice's item comes from the caller because its record may hold values not
        // saved yet; the other invoices are read from the database.
        if (passo.nota != notaInicial) {
            c = ItemDaNota(passo.nota, material, importacao);
        } else {
            c = itemAtual();
            c->importacao = importacao;
        }
        // An invoice of the chain without this material adds nothing and leaves the quantity as it
        // was.
        if (c) {
            total += ValorLiquidoItem(*c);
            // The quantity is replaced, not added up, so the order of `notas` matters. A
            // complement costed at 50.00 for 5 units, followed by the origin at 1000.00 for 100,
            // gives 1050.00 / 100 = 10.50.
            quantidade = c->quantidadeUnd;
        }
    }
    if (quantidade == 0)
        quantidade = 1;
    return total.ToDouble() / quantidade;
}

// Queries the whole chain on each call. For many items of one invoice, call NotasDaCadeia once and
// pass its result to CustoMedioNotas, as CustoMedioNotaImportada does.
double CustoMedioCadeia(const NotaCustoMedio& inicio, double material, bool importacao,
                        const std::function<ItemCusto()>& itemAtual) {
    return CustoMedioNotas(NotasDaCadeia(inicio), inicio.nota, material, importacao, itemAtual);
}

}  // namespace velta::inbound

namespace {

double CampoCusto(const db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

rtl::Currency DinheiroCusto(const db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

std::string TextoCusto(const db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f == nullptr ? std::string() : f->AsString();
}

// A column the dataset does not have is passed over without an error, so a mistyped name here
// shows up only as a value that is never written.
void EscreveCusto(db::Dataset& d, const char* campo, const rtl::Variant& valor) {
    if (db::Field* f = d.FindField(campo))
        f->SetValue(valor);
}

// The rate differential of the handed item: the form always looked up, the
// base released by the item's own flag, no monophasic test.
void DiferencialAliquotaImportacao(db::Dataset& item, const db::Dataset& nota) {
    const rtl::Variant entrada = nota.FieldByName("DATA_ENTRADA").Value();
    const std::string forma = BuscaFormaCalculoDifal(
        TextoCusto(item, "CODIGO_SITUACAO_TRIBUTARIA"), TextoCusto(nota, "UF_CLIENTE_FORNECEDOR"),
        TextoCusto(nota, "UF_EMPRESA"), CampoCusto(nota, "CODIGO_FORNECEDOR"),
        CampoCusto(item, "CODIGO_MATERIAL"), CampoCusto(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"),
        CampoCusto(nota, "NATUREZA_ESTABELECIMENTO"), CampoCusto(nota, "ENQUADRAMENTO"),
        CampoCusto(item, "ID_CLASSIFICACAO_FISCAL"), CampoCusto(item, "CODIGO_NATUREZA_OPERACAO"),
        entrada.IsNullOrEmpty() ? rtl::TDateTime() : entrada.AsDateTime());
    EscreveCusto(item, "FORMA_CALCULO_DIFAL",
                 forma.empty() ? rtl::Variant::Null() : rtl::Variant(forma));
    // The form is already written at this point; goods of zero or less leave the item's
    // differential base and value as they were.
    if (!(CampoCusto(item, "VALOR_MERCADORIA") > 0))
        return;
    rtl::Currency valor, base;
    // The item's current base goes in as the last argument and is overwritten just below, so a
    // second run on the same item starts from the base the first one wrote.
    CalculaBaseValorDifAliquota(forma, valor, base, DinheiroCusto(item, "BASE_CALCULO_ICMS"),
                                CampoCusto(item, "DIFERENCIAL_ALIQUOTA"),
                                CampoCusto(item, "ALIQUOTA_ESTADO_ORIGEM"),
                                CampoCusto(item, "ALIQUOTA_ICMS_INTERNO"),
                                CampoCusto(item, "LIBERA_BASE_DIF_ALIQUOTA") == 1,
                                DinheiroCusto(item, "BASE_DIFERENCIAL_ALIQUOTA"));
    EscreveCusto(item, "BASE_DIFERENCIAL_ALIQUOTA", base.ToDouble());
    EscreveCusto(item, "VALOR_DIFERENCIAL_ALIQUOTA", valor.ToDouble());
}

}  // namespace

CustoMedioNotaImportada::CustoMedioNotaImportada(db::Dataset& nota)
    : nota_(nota), categoria_(CampoCusto(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")) {
    // The walk needs the starting invoice, so `inicio_` is filled before `notas_`. Both are fixed
    // from here on; the invoice's totals are instead read from `nota_` at each Calcula.
    inicio_ = inbound::NotaInicialCusto(
        CampoCusto(nota, "SEQUENCIAL_NOTA_ENTRADA"), CampoCusto(nota, "CODIGO_EMPRESA"), categoria_,
        CampoCusto(nota, "CODIGO_CLIENTE"), CampoCusto(nota, "CODIGO_FORNECEDOR"));
    notas_ = inbound::NotasDaCadeia(inicio_);
}

void CustoMedioNotaImportada::Calcula(db::Dataset& item) {
    if (!item.Active() ||
        (item.State() != db::DatasetState::Edit && item.State() != db::DatasetState::Insert))
        return;
    db::Dataset& nota = nota_;
    // Taken before VALOR_UNITARIO is overwritten, as the depreciation base depends on whether the
    // cost changed.
    const double anterior = CampoCusto(item, "VALOR_UNITARIO");
    const double custo = inbound::CustoMedioNotas(
        notas_, inicio_.nota, CampoCusto(item, "CODIGO_MATERIAL"), true, [&]() {
            // The invoice's totals are put on the item first because LeItemCusto reads them from
            // there under their _NOTA names.
            for (const auto& [campoItem, campoNota] :
                 {std::pair{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                  std::pair{"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                  std::pair{"DESCONTOS_NOTA", "DESCONTOS"},
                  std::pair{"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                  std::pair{"FRETE_NOTA", "FRETE"}})
                EscreveCusto(item, campoItem, CampoCusto(nota, campoNota));
            // Must run before the cost is read: VALOR_DIFERENCIAL_ALIQUOTA is one of the columns
            // LeItemCusto takes, and the old amount would be costed otherwise.
            DiferencialAliquotaImportacao(item, nota);
            return inbound::LeItemCusto(
                [&item](const char* campo) { return CampoCusto(item, campo); });
        });
    EscreveCusto(item, "VALOR_UNITARIO", custo);
    // A cost of zero or less is still written as the unit value, but the depreciation base is left
    // alone.
    if (!(custo > 0))
        return;
    // The depreciation base under the category's asset control: kept when
    // set and the cost did not change (the other remembered values count
    // as unchanged).
    if (!controlePatrimonial_)
        controlePatrimonial_ = inbound::NumeroCusto(
            RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(CONTROLE_PATRIMONIAL, 0)",
                              "SEQUENCIAL_CATEGORIA_ENTRADA", "", categoria_));
    if (*controlePatrimonial_ != 1)
        return;
    // No result means the base on the item stays. The change test compares the two doubles
    // exactly, so the smallest difference counts as a new cost.
    if (const std::optional<rtl::Currency> base =
            BaseDepreciacaoBem(DinheiroCusto(item, "VALOR_BASE_DEPRECIACAO_BEM"), custo,
                               DinheiroCusto(item, "VALOR_BASE_CIAP_BEM"), anterior != custo))
        EscreveCusto(item, "VALOR_BASE_DEPRECIACAO_BEM", base->ToDouble());
}

void CalculaCustoMedioUnitario(db::Dataset& item, db::Dataset& nota) {
    // Tested here as well as in Calcula because building the object already queries the category
    // and the chain.
    if (!item.Active() ||
        (item.State() != db::DatasetState::Edit && item.State() != db::DatasetState::Insert))
        return;
    CustoMedioNotaImportada(nota).Calcula(item);
}

const char* SqlGravaCustoMedioUnitario() {
    // Parameters carry the names of the dataset's fields. A further column that Calcula writes and
    // the table holds must be added here too, or it stays in the dataset.
    return "UPDATE VELTA_MAT.ITEM_ENTRADA"
           "   SET VALOR_UNITARIO = :VALOR_UNITARIO, FORMA_CALCULO_DIFAL = :FORMA_CALCULO_DIFAL,"
           "       BASE_DIFERENCIAL_ALIQUOTA = :BASE_DIFERENCIAL_ALIQUOTA,"
           "       VALOR_DIFERENCIAL_ALIQUOTA = :VALOR_DIFERENCIAL_ALIQUOTA,"
           "       VALOR_BASE_DEPRECIACAO_BEM = :VALOR_BASE_DEPRECIACAO_BEM"
           " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA";
}
