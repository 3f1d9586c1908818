// VELTA_VEN.PKG_NOTA_SAIDA, the billing of a load: FATURAMENTO (with and
// without the billing date), GERA_NOTA_MARCHANT and FATURAMENTO_ANTECIPADO.
//
// FATURAMENTO turns every approved order of one load into an outbound
// invoice: the invoice with the number drawn under the series' lock, its
// items (the billed order items, and the invoice's product lines that the
// print layouts, the NF-e file and the manual invoice read, taxed as
// PKG_NOTA_SAIDA.TRIBUTACAO taxes them, with the invoice's ICMS rows and
// totals worked out from them), its receivable title (through
// RELACIONAMENTO_TITULO_RECEBER) on the bank and account of its collection
// species, the NF-e row in "D" for companies that issue NF-e, and the order
// billed ("F"). The load and its orders are locked before they are read,
// so two workstations never bill one order twice. Nothing here commits: the
// caller's transaction holds the whole billing.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}
db::RoutineParam InOpcional(const char* name) {
    return {name, db::ParamDirection::Input, Variant::Null()};
}

Variant Scalar(db::Database& database, const std::string& sql, const db::Params& params) {
    db::Statement statement = database.Prepare(sql);
    statement.Bind(params);
    Variant value = statement.Step() ? statement.Value(0) : Variant::Null();
    statement.Reset();
    return value;
}

std::string Texto(double numero) {
    return rtl::FloatToStr(numero);
}

// The billing date: the one given, else today (date part only).
rtl::TDateTime DataFaturamento(RoutineCall& call) {
    const Variant& data = call.Arg("P_DATA");
    if (!data.IsNullOrEmpty())
        return rtl::DateOf(data.AsDateTime());
    return rtl::DateOf(Scalar(call.Db(), "SELECT SYSDATE FROM DUAL", db::Params()).AsDateTime());
}

// The last of the next `quantas` invoice numbers of the company's series,
// read and stored under the series' lock (taken by the first numbers of a
// call): the lock is held until the caller's transaction ends, so two
// connections never draw one number.
double ProximoNumeroNota(db::Database& base, double empresa, const std::string& serie,
                         bool bloquear, int quantas = 1) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    p.CreateParam("SERIE").SetAsString(serie);
    p.CreateParam("QUANTAS").SetAsInteger(quantas);
    if (bloquear)
        base.ExecSQL("LOCK TABLE VELTA_MAT.SERIE_NOTA_SAIDA IN EXCLUSIVE MODE");
    if (base.ExecSQL("UPDATE VELTA_MAT.SERIE_NOTA_SAIDA SET ULTIMA_NOTA = NVL(ULTIMA_NOTA, 0) +"
                     " :QUANTAS WHERE CODIGO_EMPRESA = :EMPRESA AND SERIE = :SERIE",
                     p) == 0) {
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.SERIE_NOTA_SAIDA (CODIGO_EMPRESA, SERIE, ULTIMA_NOTA)"
            " SELECT :EMPRESA, :SERIE, NVL(MAX(NS.NOTA_SAIDA), 0) + :QUANTAS"
            " FROM VELTA_MAT.NOTA_SAIDA NS WHERE NS.CODIGO_EMPRESA = :EMPRESA",
            p);
    }
    return Scalar(base,
                  "SELECT ULTIMA_NOTA FROM VELTA_MAT.SERIE_NOTA_SAIDA WHERE CODIGO_EMPRESA ="
                  " :EMPRESA AND SERIE = :SERIE",
                  p)
        .AsFloat();
}

// One item to invoice, with what its invoice item and product line take.
struct ItemNota {
    Variant itemPedido;
    Variant produto;
    Variant quantidade;
    Variant valorUnitario;
    // How it is sold ("P" by weight, "U" by unit) and the weight it ships.
    std::string tipoUnidade = "P";
    Variant peso;
    // Quantity x unit price rounded once to the cent, a half away from zero,
    // as the database's ROUND rounds the invoice's lines.
    rtl::Currency valor;
};

// The ICMS group row of a product for an invoice's category and its client's
// state region: the lowest tax situation and operation codes and the highest
// rate of the rows that match (no code and a rate of 0 without one).
struct GrupoIcms {
    Variant situacao;
    Variant natureza;
    Variant aliquota;
};

// The group rows of the products that `produtos` names (an SQL condition on
// PR.SEQUENCIAL_PRODUTO) for :CATEGORIA and :CLIENTE: the select list and
// what follows it.
constexpr const char* kColunasGrupoIcms =
    "MIN(G.CODIGO_SITUACAO_TRIBUTARIA), MIN(G.CODIGO_NATUREZA_OPERACAO),"
    " NVL(MAX(G.ALIQUOTA_ICMS), 0)";
std::string DeGrupoIcms(const std::string& produtos) {
    return " FROM VELTA_VEN.PRODUTO PR, VELTA_VEN.ITEM_GRUPO_ICMS G, VELTA_FIN.CLIENTE C,"
           " VELTA_MAT.ESTADO E WHERE PR.SEQUENCIAL_PRODUTO " +
           produtos +
           " AND G.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO ="
           " :CATEGORIA AND C.CODIGO_CLIENTE = :CLIENTE AND E.UF = C.UF AND G.DESTINO ="
           " E.CODIGO_REGIAO_UF";
}

// The group row read by a statement of kColunasGrupoIcms from its column
// `primeira` on (none: no row matched), with a rate of 0 when it has none.
GrupoIcms GrupoLido(const db::Statement* s, int primeira) {
    GrupoIcms g{Variant::Null(), Variant::Null(), Variant::Null()};
    if (s) {
        g.situacao = s->Value(primeira);
        g.natureza = s->Value(primeira + 1);
        g.aliquota = s->Value(primeira + 2);
    }
    if (g.aliquota.IsNullOrEmpty())
        g.aliquota = Variant(0.0);
    return g;
}

// The transport block of an invoice from its items: the volumes (the items'
// quantities, whole), their species (the products'), the net weight (the
// weight of items sold by unit, the quantity of those sold by weight) and
// the gross weight (the items' gross weight where they have one, else their
// net weight).
struct Volumes {
    Variant quantidade;
    Variant especie;
    double pesoLiquido = 0;
    double pesoBruto = 0;
};

// The select list of an invoice's volumes over its items' rows: `quantidade`
// the quantity each bills, `item` the alias of their order items, PR their
// products.
std::string ColunasVolumes(const std::string& quantidade, const std::string& item) {
    const std::string peso = "WHEN " + item + ".TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(" + item +
                             ".QUANTIDADE_PESO, 0) ELSE " + quantidade + " END";
    return "NVL(ROUND(SUM(" + quantidade + ")), 0), MIN(PR.ESPECIE_VOLUME), NVL(SUM(CASE " + peso +
           "), 0), NVL(SUM(CASE WHEN NVL(" + item + ".QUANTIDADE_PESO_BRUTO, 0) > 0 THEN " + item +
           ".QUANTIDADE_PESO_BRUTO " + peso + "), 0)";
}

// The volumes read by a statement of ColunasVolumes from its column `primeira`
// on; the weights to the gram.
Volumes VolumesLidos(const db::Statement& s, int primeira) {
    Volumes v;
    v.quantidade = s.Value(primeira);
    v.especie = s.Value(primeira + 1);
    v.pesoLiquido = rtl::SimpleRoundTo(s.Value(primeira + 2).AsFloat(), -3);
    v.pesoBruto = rtl::SimpleRoundTo(s.Value(primeira + 3).AsFloat(), -3);
    return v;
}

// What an invoice is made of.
struct DadosNota {
    double empresa = 0;
    double romaneio = 0;
    double pedido = 0;
    Variant numeroPedido;
    Variant cliente;
    Variant categoria;
    Variant transportadora;
    Variant especieCobranca;
    Variant distribuicao;
    // Who pays the freight (the NF-e's modFrete): the load's modality, else
    // the order's; the emitter's and the client's states.
    Variant modalidadeFrete;
    Variant uf;
    Variant ufDestino;
    double diasVencimento = 0;
    // A load distributed by hand: its lots go into the invoices' product
    // lines on the manual invoice screen, so the invoice is made without
    // them (and without their taxation).
    bool distribuicaoManual = false;
    std::vector<ItemNota> itens;
    // Known when read with the items (an order's); otherwise worked out from
    // the invoice's items once written.
    std::optional<Volumes> volumes;
};

// A part of the key of an ICMS group row read: a number as it is, anything
// else by its text (Null and an empty text alike).
using ParteChave = std::variant<double, std::string>;
ParteChave ParteDaChave(const Variant& v) {
    if (v.IsNumeric())
        return v.AsFloat();
    return rtl::VarToStr(v);
}
using ChaveGrupo = std::tuple<ParteChave, ParteChave, ParteChave>;

// Prepared statements of one billing call, reused for every invoice.
class GeradorNotas {
public:
    GeradorNotas(db::Database& base, rtl::TDateTime data) : base_(base), data_(data) {}

    // Draws the numbers of the next `quantas` invoices of the company at
    // once, as that many draws one by one would give them: its invoices made
    // next take them in turn.
    void ReservaNumeros(double empresa, int quantas) {
        if (quantas < 1)
            return;
        const double ultima = ProximoNumeroNota(base_, empresa, "1", !serieBloqueada_, quantas);
        serieBloqueada_ = true;
        Reserva& r = reservas_[empresa];
        r.proxima = ultima - quantas + 1;
        r.restam = quantas;
    }

    // Creates the invoice with its items, title and NF-e row; answers its key.
    double Gera(const DadosNota& dados) {
        if (dados.cliente.IsNullOrEmpty())
            throw rtl::EDatabaseError("ORA-20101: O pedido " + Texto(dados.pedido) +
                                      " não possui cliente informado.");
        const double numero = NumeroDaNota(dados.empresa);
        if (dados.modalidadeFrete.IsNullOrEmpty())
            throw rtl::EDatabaseError("ORA-20105: A nota fiscal " + Texto(numero) + " do pedido " +
                                      Texto(dados.pedido) + " (romaneio " + Texto(dados.romaneio) +
                                      ") não possui o responsável pelo frete: informe a"
                                      " modalidade de frete do romaneio.");
        // The NF-e row first, so that the invoice is written with its key.
        const Variant nfe =
            EmiteNFe(dados.empresa) ? Variant(GeraNFe(dados, numero)) : Variant::Null();
        db::Params chave;
        const double sequencial =
            Scalar(base_, "SELECT VELTA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL", chave).AsFloat();
        rtl::Currency total;
        for (const ItemNota& item : dados.itens)
            total += item.valor;
        const Impostos impostos = dados.distribuicaoManual ? Impostos{} : ImpostosDaNota(dados);

        db::Params nota;
        nota.CreateParam("SEQ").SetAsFloat(sequencial);
        nota.CreateParam("EMPRESA").SetAsFloat(dados.empresa);
        nota.CreateParam("NUMERO").SetAsFloat(numero);
        nota.CreateParam("PEDIDO").SetAsFloat(dados.pedido);
        nota.CreateParam("ROMANEIO").SetAsFloat(dados.romaneio);
        nota.CreateParam("CLIENTE").SetValue(dados.cliente);
        nota.CreateParam("DATA").SetAsDateTime(data_);
        nota.CreateParam("TOTAL").SetAsFloat(total.ToDouble());
        nota.CreateParam("DISTRIBUICAO").SetValue(dados.distribuicao);
        nota.CreateParam("NFE").SetValue(nfe);
        nota.CreateParam("CATEGORIA").SetValue(dados.categoria);
        nota.CreateParam("TRANSPORTADORA").SetValue(dados.transportadora);
        nota.CreateParam("TIPO_FRETE").SetAsString(TipoFrete(dados.modalidadeFrete));
        nota.CreateParam("UF").SetValue(dados.uf);
        nota.CreateParam("UF_DEST").SetValue(dados.ufDestino);
        const Volumes volumes = dados.volumes.value_or(Volumes{});
        nota.CreateParam("VOLUMES").SetValue(volumes.quantidade);
        nota.CreateParam("ESPECIE").SetValue(volumes.especie);
        nota.CreateParam("LIQUIDO").SetValue(dados.volumes ? Variant(volumes.pesoLiquido)
                                                           : Variant::Null());
        nota.CreateParam("BRUTO").SetValue(dados.volumes ? Variant(volumes.pesoBruto)
                                                         : Variant::Null());
        // The taxed invoice's operation and ICMS totals (none for a load
        // distributed by hand: its lines come later).
        const bool tributada = !dados.distribuicaoManual;
        nota.CreateParam("NATUREZA").SetValue(impostos.natureza);
        nota.CreateParam("BASE_ICMS")
            .SetValue(tributada ? Variant(impostos.base.ToDouble()) : Variant::Null());
        nota.CreateParam("VALOR_ICMS")
            .SetValue(tributada ? Variant(impostos.icms.ToDouble()) : Variant::Null());
        nota.CreateParam("VALOR_IPI").SetValue(tributada ? Variant(0.0) : Variant::Null());
        base_.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA,"
            " SERIE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, SITUACAO,"
            " DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_DISTRIBUICAO_MARCHANT,"
            " ID_NOTA_FISCAL, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
            " UF, UF_DEST, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO,"
            " CODIGO_NATUREZA_OPERACAO, BASE_ICMS, VALOR_ICMS, VALOR_IPI, USUARIO_CRIACAO,"
            " DATA_CRIACAO) VALUES (:SEQ, :EMPRESA, :NUMERO, '1', :PEDIDO, :ROMANEIO, :CLIENTE,"
            " 'A', 'G', :DATA, :DATA, :TOTAL, :TOTAL, :DISTRIBUICAO, :NFE, :CATEGORIA,"
            " :TRANSPORTADORA, :TIPO_FRETE, :UF, :UF_DEST, :VOLUMES, :ESPECIE, :LIQUIDO, :BRUTO,"
            " :NATUREZA, :BASE_ICMS, :VALOR_ICMS, :VALOR_IPI, USER, SYSDATE)",
            nota);

        for (std::size_t i = 0; i < dados.itens.size(); ++i) {
            GravaItem(sequencial, dados.itens[i]);
            if (tributada)
                GravaLinha(sequencial, dados.itens[i], *impostos.grupos[i], impostos.icmsItens[i]);
        }
        for (const LinhaImposto& linha : impostos.linhas)
            GravaImposto(sequencial, linha);
        if (!dados.volumes)
            semVolumes_.push_back(sequencial);

        if (total > rtl::Currency())
            GeraTitulo(dados, sequencial, numero, total);
        return sequencial;
    }

private:
    // The invoice number of the company's next invoice: the next one drawn
    // for it by ReservaNumeros, else one drawn now.
    double NumeroDaNota(double empresa) {
        auto r = reservas_.find(empresa);
        if (r != reservas_.end() && r->second.restam > 0) {
            --r->second.restam;
            return r->second.proxima++;
        }
        const double numero = ProximoNumeroNota(base_, empresa, "1", !serieBloqueada_);
        serieBloqueada_ = true;
        return numero;
    }

    // One ICMS row of an invoice: its lines of one operation and rate.
    struct LinhaImposto {
        Variant natureza;
        Variant aliquota;
        rtl::Currency base;
        rtl::Currency valor;
    };
    // The taxation of an invoice's lines (PKG_NOTA_SAIDA.TRIBUTACAO over lines
    // written already taxed): each item's ICMS group row and ICMS, the
    // invoice's operation (the lowest of its lines'), ICMS base (the lines
    // with a rate) and ICMS, and its ICMS rows, one per operation and rate
    // with a rate above 0, in the order of those two.
    struct Impostos {
        std::vector<const GrupoIcms*> grupos;
        std::vector<rtl::Currency> icmsItens;
        Variant natureza = Variant::Null();
        rtl::Currency base;
        rtl::Currency icms;
        std::vector<LinhaImposto> linhas;
    };
    Impostos ImpostosDaNota(const DadosNota& dados) {
        Impostos t;
        // Operations and rates by number, a line without an operation after
        // them (as Oracle orders a null).
        const auto antes = [](const Variant& a, const Variant& b) {
            if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
                return !a.IsNullOrEmpty() && b.IsNullOrEmpty();
            return a.AsFloat() < b.AsFloat();
        };
        const auto igual = [](const Variant& a, const Variant& b) {
            if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
                return a.IsNullOrEmpty() && b.IsNullOrEmpty();
            return a.AsFloat() == b.AsFloat();
        };
        for (const ItemNota& item : dados.itens) {
            const GrupoIcms& grupo = GrupoDoProduto(item.produto, dados);
            const rtl::Currency icms =
                item.valor.PercentRoundedAway(rtl::CurrencyOf(grupo.aliquota), 2);
            t.grupos.push_back(&grupo);
            t.icmsItens.push_back(icms);
            t.icms += icms;
            if (!grupo.natureza.IsNullOrEmpty() &&
                (t.natureza.IsNullOrEmpty() || antes(grupo.natureza, t.natureza)))
                t.natureza = grupo.natureza;
            if (grupo.aliquota.AsFloat() <= 0)
                continue;
            t.base += item.valor;
            auto linha = std::find_if(t.linhas.begin(), t.linhas.end(), [&](const LinhaImposto& l) {
                return igual(l.natureza, grupo.natureza) && igual(l.aliquota, grupo.aliquota);
            });
            if (linha == t.linhas.end())
                linha = t.linhas.insert(
                    t.linhas.end(),
                    LinhaImposto{grupo.natureza, grupo.aliquota, rtl::Currency(), rtl::Currency()});
            linha->base += item.valor;
            linha->valor += icms;
        }
        std::sort(t.linhas.begin(), t.linhas.end(),
                  [&](const LinhaImposto& a, const LinhaImposto& b) {
                      if (!igual(a.natureza, b.natureza))
                          return antes(a.natureza, b.natureza);
                      return antes(a.aliquota, b.aliquota);
                  });
        return t;
    }

    // The invoice's ICMS row of one operation and rate (debit, no
    // substitution).
    void GravaImposto(double nota, const LinhaImposto& linha) {
        if (!imposto_)
            imposto_.emplace(base_.Prepare(
                "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, "
                "SEQUENCIAL_NOTA_SAIDA,"
                " CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,"
                " VALOR_IMPOSTO, DEBITO_CREDITO, BASE_SUBSTITUICAO, VALOR_SUBSTITUICAO) VALUES"
                " (VELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, :NATUREZA, 1, 1, :BASE,"
                " :ALIQUOTA, :VALOR, 'D', 0, 0)"));
        db::Params p;
        p.CreateParam("NOTA").SetAsFloat(nota);
        p.CreateParam("NATUREZA").SetValue(linha.natureza);
        p.CreateParam("BASE").SetAsFloat(linha.base.ToDouble());
        p.CreateParam("ALIQUOTA").SetValue(linha.aliquota);
        p.CreateParam("VALOR").SetAsFloat(linha.valor.ToDouble());
        imposto_->Execute(p);
    }

    // The NF-e's freight type of a modality: "F" (the client's) for 1, 2 and
    // 4, "C" (the sender's) for any other.
    static std::string TipoFrete(const Variant& modalidade) {
        const double m = modalidade.AsFloat();
        return m == 1 || m == 2 || m == 4 ? "F" : "C";
    }

    // The invoice's item of an order item (or of a distribution line),
    // written with the call's other items, several to a statement.
    void GravaItem(double nota, const ItemNota& item) {
        if (!itens_)
            itens_.emplace(
                base_, "VELTA_MAT.ITEM_NOTA_SAIDA",
                std::vector<db::BatchInsert::Column>{
                    {"SEQUENCIAL_ITEM_NOTA_SAIDA", "VELTA_MAT.SQ_ITEM_NOTA_SAIDA.NEXTVAL"},
                    {"SEQUENCIAL_NOTA_SAIDA", ""},
                    {"SEQUENCIAL_ITEM_PEDIDO", ""},
                    {"SEQUENCIAL_PRODUTO", ""},
                    {"QUANTIDADE", ""},
                    {"VALOR_UNITARIO", ""},
                    {"VALOR_TOTAL", ""}});
        db::Param* v = itens_->Row();
        v[0].SetAsFloat(nota);
        v[1].SetValue(item.itemPedido);
        v[2].SetValue(item.produto);
        v[3].SetValue(item.quantidade);
        v[4].SetValue(item.valorUnitario);
        v[5].SetAsFloat(item.valor.ToDouble());
    }

    // The invoice's product line of an item, already taxed as the invoice's
    // taxation taxes it (ColunasTributadasLinha, with no discount nor IPI):
    // its value (quantity x unit price to the cent) is its ICMS base and its
    // total, its ICMS the group's rate of that base to the cent (a half away
    // from zero), base modality 3, tax situation "040" when the group names
    // none.
    void GravaLinha(double nota, const ItemNota& item, const GrupoIcms& grupo,
                    const rtl::Currency& icms) {
        if (!linhas_)
            linhas_.emplace(
                base_, "VELTA_VEN.ITEM_SAIDA_PRODUTO",
                std::vector<db::BatchInsert::Column>{
                    {"SEQUENCIAL_ITEM_SAIDA_PRODUTO", "VELTA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL"},
                    {"SEQUENCIAL_NOTA_SAIDA", ""},
                    {"SEQUENCIAL_PRODUTO", ""},
                    {"QUANTIDADE", ""},
                    {"VALOR_UNITARIO", ""},
                    {"TIPO_UNIDADE_MEDIDA", ""},
                    {"PESO", ""},
                    {"CODIGO_SITUACAO_TRIBUTARIA", ""},
                    {"CODIGO_NATUREZA_OPERACAO", ""},
                    {"ALIQUOTA_ICMS", ""},
                    {"BASE_ICMS", ""},
                    {"VALOR_ICMS", ""},
                    {"VALOR_IPI", "0"},
                    {"VALOR_TOTAL", ""},
                    {"PERCENTUAL_DESCONTO", "0"},
                    {"SITUACAO_TRIBUTARIA", ""},
                    {"MODALIDADE_BC", "3"},
                    {"ALIQUOTA_ICMS_NFE", ""},
                    {"VALOR_ICMS_NFE", ""}});
        db::Param* v = linhas_->Row();
        v[0].SetAsFloat(nota);
        v[1].SetValue(item.produto);
        v[2].SetValue(item.quantidade);
        v[3].SetValue(item.valorUnitario);
        v[4].SetAsString(item.tipoUnidade);
        v[5].SetValue(item.peso);
        v[6].SetValue(grupo.situacao);
        v[7].SetValue(grupo.natureza);
        v[8].SetValue(grupo.aliquota);
        v[9].SetAsFloat(item.valor.ToDouble());
        v[10].SetAsFloat(icms.ToDouble());
        v[11].SetAsFloat(item.valor.ToDouble());
        if (grupo.situacao.IsNullOrEmpty())
            v[12].SetAsString("040");
        else
            v[12].SetValue(grupo.situacao);
        v[13].SetValue(grupo.aliquota);
        v[14].SetAsFloat(icms.ToDouble());
    }

public:
    // The ICMS group rows of every product that the approved orders of load
    // `romaneio` bill, for each category and client of `pedidos` (its
    // orders): one statement per category and client instead of one per
    // product.
    void LeGruposDaCarga(double romaneio, const std::vector<DadosNota>& pedidos) {
        std::vector<std::pair<Variant, Variant>> pares;
        for (const DadosNota& d : pedidos) {
            if (d.itens.empty() || d.distribuicaoManual || d.categoria.IsNullOrEmpty() ||
                d.cliente.IsNullOrEmpty())
                continue;
            const auto mesmo = [&](const auto& par) {
                return ParteDaChave(par.first) == ParteDaChave(d.categoria) &&
                       ParteDaChave(par.second) == ParteDaChave(d.cliente);
            };
            if (std::none_of(pares.begin(), pares.end(), mesmo))
                pares.emplace_back(d.categoria, d.cliente);
        }
        if (pares.empty())
            return;
        db::Statement s = base_.Prepare(
            std::string("SELECT PR.SEQUENCIAL_PRODUTO, ") + kColunasGrupoIcms +
            DeGrupoIcms("IN (SELECT I.SEQUENCIAL_PRODUTO FROM VELTA_VEN.ITEM_PEDIDO I WHERE"
                        " I.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO"
                        " P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO = 'A')"
                        " AND I.QUANTIDADE_FATURAR > 0)") +
            " GROUP BY PR.SEQUENCIAL_PRODUTO");
        for (const auto& [categoria, cliente] : pares) {
            db::Params p;
            p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
            p.CreateParam("CATEGORIA").SetValue(categoria);
            p.CreateParam("CLIENTE").SetValue(cliente);
            s.Bind(p);
            while (s.Step())
                grupos_.insert_or_assign(ChaveGrupo{ParteDaChave(s.Value(0)),
                                                    ParteDaChave(categoria), ParteDaChave(cliente)},
                                         GrupoLido(&s, 1));
            s.Reset();
            // A product without a row of the group takes no code and a rate
            // of 0, as its own read would give.
            for (const DadosNota& d : pedidos) {
                if (ParteDaChave(d.categoria) != ParteDaChave(categoria) ||
                    ParteDaChave(d.cliente) != ParteDaChave(cliente))
                    continue;
                for (const ItemNota& item : d.itens)
                    grupos_.try_emplace(ChaveGrupo{ParteDaChave(item.produto),
                                                   ParteDaChave(categoria), ParteDaChave(cliente)},
                                        GrupoLido(nullptr, 0));
            }
        }
    }

private:
    // The ICMS group row of a product for the invoice's category and client,
    // read once per product, category and client of a call.
    const GrupoIcms& GrupoDoProduto(const Variant& produto, const DadosNota& dados) {
        const ChaveGrupo chave{ParteDaChave(produto), ParteDaChave(dados.categoria),
                               ParteDaChave(dados.cliente)};
        auto achado = grupos_.find(chave);
        if (achado != grupos_.end())
            return achado->second;
        // Without a category or a client no row can match.
        if (dados.categoria.IsNullOrEmpty() || dados.cliente.IsNullOrEmpty())
            return grupos_.emplace(chave, GrupoLido(nullptr, 0)).first->second;
        if (!grupo_)
            grupo_.emplace(base_.Prepare(std::string("SELECT ") + kColunasGrupoIcms +
                                         DeGrupoIcms("= :PRODUTO")));
        db::Params p;
        p.CreateParam("PRODUTO").SetValue(produto);
        p.CreateParam("CATEGORIA").SetValue(dados.categoria);
        p.CreateParam("CLIENTE").SetValue(dados.cliente);
        grupo_->Bind(p);
        GrupoIcms g = GrupoLido(grupo_->Step() ? &*grupo_ : nullptr, 0);
        grupo_->Reset();
        return grupos_.emplace(chave, std::move(g)).first->second;
    }

    // The transport block of an invoice from its items as written.
    void GravaVolumes(double nota) {
        db::Params p;
        p.CreateParam("NOTA").SetAsFloat(nota);
        db::Statement s = base_.Prepare(
            "SELECT " + ColunasVolumes("I.QUANTIDADE", "IP") +
            " FROM VELTA_MAT.ITEM_NOTA_SAIDA I"
            " LEFT JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = "
            "I.SEQUENCIAL_ITEM_PEDIDO"
            " LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA");
        s.Bind(p);
        if (!s.Step())
            return;
        const Volumes v = VolumesLidos(s, 0);
        s.Reset();
        db::Params u;
        u.CreateParam("NOTA").SetAsFloat(nota);
        u.CreateParam("VOLUMES").SetValue(v.quantidade);
        u.CreateParam("ESPECIE").SetValue(v.especie);
        u.CreateParam("LIQUIDO").SetAsFloat(v.pesoLiquido);
        u.CreateParam("BRUTO").SetAsFloat(v.pesoBruto);
        base_.ExecSQL(
            "UPDATE VELTA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = :VOLUMES, ESPECIE_VOLUMES ="
            " :ESPECIE, PESO_LIQUIDO = :LIQUIDO, PESO_BRUTO = :BRUTO"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
            u);
    }

    // The invoice's receivable title: numbered after the invoice
    // ("<invoice>-1"), of the order's company (its own local company), with
    // the title species and budget item of its collection species, of
    // origin "F" (billing). A collection species without either is refused:
    // the title would be in no list.
    void GeraTitulo(const DadosNota& dados, double nota, double numeroNota, rtl::Currency total) {
        const Cobranca& cobranca = CobrancaDaEspecie(dados.especieCobranca, dados.empresa);
        if (cobranca.especieTitulo.IsNullOrEmpty() || cobranca.empenho.IsNullOrEmpty())
            throw rtl::EDatabaseError(
                "ORA-20106: O título da nota fiscal " + Texto(numeroNota) + " do pedido " +
                Texto(dados.pedido) + " não pode ser gerado: a espécie de cobrança " +
                (dados.especieCobranca.IsNullOrEmpty() ? std::string("(não informada)")
                                                       : rtl::VarToStr(dados.especieCobranca)) +
                " não possui " +
                (cobranca.especieTitulo.IsNullOrEmpty() ? "espécie de título" : "empenho") +
                " informado.");
        db::Params t;
        const double titulo =
            Scalar(base_, "SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", t).AsFloat();
        t.CreateParam("TITULO").SetAsFloat(titulo);
        t.CreateParam("EMPRESA").SetAsFloat(dados.empresa);
        t.CreateParam("NUMERO").SetAsString(Texto(numeroNota) + "-1");
        t.CreateParam("CLIENTE").SetValue(dados.cliente);
        t.CreateParam("ESPECIE").SetValue(dados.especieCobranca);
        t.CreateParam("VALOR").SetAsFloat(total.ToDouble());
        t.CreateParam("DATA").SetAsDateTime(data_);
        t.CreateParam("VENCIMENTO").SetAsDateTime(data_ + dados.diasVencimento);
        t.CreateParam("NOTA").SetAsFloat(nota);
        t.CreateParam("PEDIDO").SetAsFloat(dados.pedido);
        t.CreateParam("BANCO").SetValue(cobranca.banco);
        t.CreateParam("CONTA").SetValue(cobranca.conta);
        t.CreateParam("MULTA").SetValue(cobranca.multa);
        t.CreateParam("ESPECIE_TITULO").SetValue(cobranca.especieTitulo);
        t.CreateParam("EMPENHO").SetValue(cobranca.empenho);
        base_.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA,"
            " SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
            " DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, MULTA, ORIGEM,"
            " MANUAL, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:TITULO, :EMPRESA, :EMPRESA, :NUMERO,"
            " :CLIENTE, :ESPECIE, :ESPECIE_TITULO, :EMPENHO, :VALOR, :DATA, :VENCIMENTO,"
            " :VENCIMENTO, :BANCO, :CONTA, :MULTA, 'F', 0, USER, SYSDATE)",
            t);
        base_.ExecSQL(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
            " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:TITULO, :NOTA, :PEDIDO)",
            t);
    }

    // Where a collection species collects for a company: a bank-collected
    // species ("CO") takes the account the company keeps for it
    // (CONTA_CORRENTE_ESPECIE) and that account's bank, else the species' own
    // account and bank; its fine goes to the title. Read once per species and
    // company of a call.
    struct Cobranca {
        Variant banco;
        Variant conta;
        Variant multa;
        Variant especieTitulo;
        Variant empenho;
    };
    const Cobranca& CobrancaDaEspecie(const Variant& especie, double empresa) {
        const std::string chave = rtl::VarToStr(especie) + "/" + Texto(empresa);
        auto achado = cobrancas_.find(chave);
        if (achado != cobrancas_.end())
            return achado->second;
        Cobranca c;
        if (!especie.IsNullOrEmpty()) {
            db::Params p;
            p.CreateParam("ESPECIE").SetValue(especie);
            p.CreateParam("EMPRESA").SetAsFloat(empresa);
            db::Statement s = base_.Prepare(
                "SELECT ES.TIPO, ES.CODIGO_BANCO, ES.SEQUENCIAL_CONTA_CORRENTE, ES.MULTA,"
                " (SELECT MIN(X.SEQUENCIAL_CONTA_CORRENTE) FROM VELTA_FIN.CONTA_CORRENTE_ESPECIE X"
                "   WHERE X.ID_ESPECIE_COBRANCA = ES.ID_ESPECIE_COBRANCA"
                "     AND X.CODIGO_EMPRESA = :EMPRESA),"
                " ES.SEQUENCIAL_ESPECIE_TITULO, ES.CODIGO_EMPENHO"
                " FROM VELTA_FIN.ESPECIE_COBRANCA ES WHERE ES.ID_ESPECIE_COBRANCA = :ESPECIE");
            s.Bind(p);
            if (s.Step()) {
                c.multa = s.Value(3);
                c.especieTitulo = s.Value(5);
                c.empenho = s.Value(6);
                if (s.Value(0).AsString() == "CO") {
                    c.banco = s.Value(1);
                    c.conta = s.Value(2);
                    if (!s.Value(4).IsNullOrEmpty()) {
                        c.conta = s.Value(4);
                        db::Params cc;
                        cc.CreateParam("CONTA").SetValue(c.conta);
                        const Variant banco =
                            Scalar(base_,
                                   "SELECT CODIGO_BANCO FROM VELTA_FIN.CONTA_CORRENTE"
                                   " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA",
                                   cc);
                        if (!banco.IsNullOrEmpty())
                            c.banco = banco;
                    }
                }
            }
            s.Reset();
        }
        return cobrancas_.emplace(chave, std::move(c)).first->second;
    }

public:
    // Ends the call: the items and product lines still waiting are written,
    // then each invoice's volumes.
    void Conclui() {
        for (auto* lote : {&itens_, &linhas_})
            if (*lote)
                (*lote)->Flush();
        for (const double nota : semVolumes_)
            GravaVolumes(nota);
        semVolumes_.clear();
    }

private:
    bool EmiteNFe(double empresa) {
        if (empresaNFe_ == empresa)
            return emiteNFe_;
        db::Params p;
        p.CreateParam("EMPRESA").SetAsFloat(empresa);
        const Variant ambiente = Scalar(base_,
                                        "SELECT NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) FROM"
                                        " VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                                        p);
        const double identificacao = ambiente.IsNullOrEmpty() ? 0 : ambiente.AsFloat();
        empresaNFe_ = empresa;
        emiteNFe_ = identificacao == 1 || identificacao == 2;
        return emiteNFe_;
    }

    // The invoice's NF-e row in "D"; answers its key.
    double GeraNFe(const DadosNota& dados, double numero) {
        db::Params p;
        const double id =
            Scalar(base_, "SELECT VELTA_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL", p).AsFloat();
        p.CreateParam("ID").SetAsFloat(id);
        p.CreateParam("EMPRESA").SetAsFloat(dados.empresa);
        p.CreateParam("NUMERO").SetAsFloat(numero);
        p.CreateParam("DATA").SetAsDateTime(data_);
        p.CreateParam("CLIENTE").SetValue(dados.cliente);
        base_.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO,"
            " SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, CODIGO_ENTIDADE_DEST,"
            " ID_ENTIDADE_DEST, NOME_DEST) SELECT :ID, :EMPRESA, :NUMERO, '1', '55', 'NFE', 'D',"
            " 1, :DATA, C.CODIGO_CLIENTE, C.ID_ENTIDADE, C.RAZAO_SOCIAL FROM VELTA_FIN.CLIENTE C"
            " WHERE C.CODIGO_CLIENTE = :CLIENTE",
            p);
        return id;
    }

    db::Database& base_;
    rtl::TDateTime data_;
    std::optional<db::BatchInsert> itens_;
    std::optional<db::BatchInsert> linhas_;
    std::optional<db::Statement> grupo_;
    std::optional<db::Statement> imposto_;
    std::map<ChaveGrupo, GrupoIcms> grupos_;
    // The invoices made whose volumes are worked out at the end.
    std::vector<double> semVolumes_;
    // The invoice numbers drawn ahead, by company.
    struct Reserva {
        double proxima = 0;
        int restam = 0;
    };
    std::map<double, Reserva> reservas_;
    std::map<std::string, Cobranca> cobrancas_;
    double empresaNFe_ = -1;
    bool emiteNFe_ = false;
    bool serieBloqueada_ = false;
};

// Locks the load and its orders until the caller's transaction ends: a
// second workstation billing the same load waits here, and then reads what
// the first one committed (its orders billed already).
void TravaRomaneio(db::Database& base, const db::Params& p) {
    for (const char* sql : {"SELECT R.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO R"
                            " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO FOR UPDATE",
                            "SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO P"
                            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO FOR UPDATE"}) {
        db::Statement s = base.Prepare(sql);
        s.Bind(p);
        while (s.Step()) {
        }
    }
}

// The approved orders of the load, in loading order, with what they bill,
// read once the load and its orders are locked.
std::vector<DadosNota> PedidosAprovados(db::Database& base, double romaneio) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    TravaRomaneio(base, p);
    std::vector<DadosNota> pedidos;
    {
        db::Statement s = base.Prepare(
            "SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE,"
            " P.ID_ESPECIE_COBRANCA, NVL(P.DIAS_VENCIMENTO, 0), P.SEQUENCIAL_CATEGORIA_PEDIDO,"
            " R.SEQUENCIAL_TRANSPORTADORA, CASE WHEN R.DISTRIBUIR = 'C'"
            " AND E.RAMO_ATIVIDADE IN ('FRIG', 'SOAP') AND NVL(PA.DISTRIBUICAO_MARCHANT, ' ') <> "
            "'A'"
            " THEN 1 ELSE 0 END, NVL(R.CODIGO_MODALIDADE_FRETE, P.CODIGO_MODALIDADE_FRETE),"
            " E.UF, C.UF FROM VELTA_VEN.PEDIDO P"
            " LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
            " LEFT JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
            " LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
            " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO = 'A'"
            " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO");
        s.Bind(p);
        while (s.Step()) {
            DadosNota d;
            d.pedido = s.Value(0).AsFloat();
            d.empresa = s.Value(1).AsFloat();
            d.numeroPedido = s.Value(2);
            d.cliente = s.Value(3);
            d.especieCobranca = s.Value(4);
            d.diasVencimento = s.Value(5).AsFloat();
            d.categoria = s.Value(6);
            d.transportadora = s.Value(7);
            d.distribuicaoManual = s.Value(8).AsFloat() == 1;
            d.modalidadeFrete = s.Value(9);
            d.uf = s.Value(10);
            d.ufDestino = s.Value(11);
            d.romaneio = romaneio;
            pedidos.push_back(std::move(d));
        }
    }
    // What each order bills: its items with something to bill, in their
    // order, each with its value rounded by the database; and its volumes.
    // Read for the whole load at once.
    std::map<double, DadosNota*> doPedido;
    for (DadosNota& d : pedidos)
        doPedido.emplace(d.pedido, &d);
    const std::string daCarga =
        " WHERE I.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO P"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO = 'A')"
        " AND I.QUANTIDADE_FATURAR > 0";
    {
        db::Statement itens = base.Prepare(
            "SELECT I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO,"
            " I.QUANTIDADE_FATURAR, NVL(I.VALOR_UNITARIO, 0), NVL(I.TIPO_UNIDADE_MEDIDA, 'P'),"
            " CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE_PESO, 0)"
            " ELSE I.QUANTIDADE_FATURAR END,"
            " ROUND(I.QUANTIDADE_FATURAR * NVL(I.VALOR_UNITARIO, 0), 2)"
            " FROM VELTA_VEN.ITEM_PEDIDO I" +
            daCarga);
        itens.Bind(p);
        while (itens.Step()) {
            auto pedido = doPedido.find(itens.AsDouble(0));
            if (pedido == doPedido.end())
                continue;
            ItemNota item;
            item.itemPedido = itens.Value(1);
            item.produto = itens.Value(2);
            item.quantidade = itens.Value(3);
            item.valorUnitario = itens.Value(4);
            item.tipoUnidade = rtl::VarToStr(itens.Value(5));
            item.peso = itens.Value(6);
            item.valor = rtl::CurrencyOf(itens.Value(7));
            pedido->second->itens.push_back(std::move(item));
        }
    }
    // Each order's items in their order (the keys of its items).
    for (DadosNota& d : pedidos)
        std::sort(d.itens.begin(), d.itens.end(), [](const ItemNota& a, const ItemNota& b) {
            return a.itemPedido.AsFloat() < b.itemPedido.AsFloat();
        });
    db::Statement volumes = base.Prepare(
        "SELECT I.SEQUENCIAL_PEDIDO, " + ColunasVolumes("I.QUANTIDADE_FATURAR", "I") +
        " FROM VELTA_VEN.ITEM_PEDIDO I LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO ="
        " I.SEQUENCIAL_PRODUTO" +
        daCarga + " GROUP BY I.SEQUENCIAL_PEDIDO");
    volumes.Bind(p);
    while (volumes.Step()) {
        auto pedido = doPedido.find(volumes.AsDouble(0));
        if (pedido != doPedido.end())
            pedido->second->volumes = VolumesLidos(volumes, 1);
    }
    return pedidos;
}

Variant Faturamento(RoutineCall& call) {
    db::Database& base = call.Db();
    const double romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO").AsFloat();
    GeradorNotas gerador(base, DataFaturamento(call));
    const std::vector<DadosNota> pedidos = PedidosAprovados(base, romaneio);
    // One invoice per order with something to bill: each company's numbers
    // drawn together, in the orders' order.
    std::vector<std::pair<double, int>> porEmpresa;
    for (const DadosNota& pedido : pedidos) {
        if (pedido.itens.empty())
            continue;
        auto e = std::find_if(porEmpresa.begin(), porEmpresa.end(),
                              [&](const auto& x) { return x.first == pedido.empresa; });
        if (e == porEmpresa.end())
            porEmpresa.emplace_back(pedido.empresa, 1);
        else
            ++e->second;
    }
    for (const auto& [empresa, quantas] : porEmpresa)
        gerador.ReservaNumeros(empresa, quantas);
    gerador.LeGruposDaCarga(romaneio, pedidos);
    for (const DadosNota& pedido : pedidos) {
        if (pedido.itens.empty())
            continue;
        gerador.Gera(pedido);
        // Billed only while it is still approved: an order that another
        // workstation billed or changed since it was read fails the whole
        // billing.
        db::Params p;
        p.CreateParam("PEDIDO").SetAsFloat(pedido.pedido);
        if (base.ExecSQL("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO ="
                         " :PEDIDO AND SITUACAO = 'A'",
                         p) != 1)
            throw rtl::EDatabaseError("ORA-20107: O pedido " + Texto(pedido.pedido) +
                                      " do romaneio " + Texto(romaneio) +
                                      " não está mais aprovado: foi faturado ou alterado em"
                                      " outra estação.");
    }
    gerador.Conclui();
    return Variant::Null();
}

// The invoices of the marchant distributions of the load's orders, one per
// distribution not yet invoiced, to the distribution's client.
Variant GeraNotaMarchant(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(call.Arg("P_SEQUENCIAL_ROMANEIO"));
    std::vector<DadosNota> distribuicoes;
    {
        db::Statement s = base.Prepare(
            "SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, P.SEQUENCIAL_PEDIDO,"
            " P.CODIGO_EMPRESA, P.NUMERO_PEDIDO, P.ID_ESPECIE_COBRANCA, NVL(P.DIAS_VENCIMENTO, 0),"
            " P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_CATEGORIA_PEDIDO, R.SEQUENCIAL_TRANSPORTADORA,"
            " NVL(R.CODIGO_MODALIDADE_FRETE, P.CODIGO_MODALIDADE_FRETE), E.UF, C.UF"
            " FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D"
            " JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO"
            " JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
            " LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
            " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE"
            " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"
            " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NS"
            "                  WHERE NS.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"
            " ORDER BY D.ID_DISTRIBUICAO_MARCHANT");
        s.Bind(p);
        while (s.Step()) {
            DadosNota d;
            d.distribuicao = s.Value(0);
            d.cliente = s.Value(1);
            d.pedido = s.Value(2).AsFloat();
            d.empresa = s.Value(3).AsFloat();
            d.numeroPedido = s.Value(4);
            d.especieCobranca = s.Value(5);
            d.diasVencimento = s.Value(6).AsFloat();
            d.romaneio = s.Value(7).AsFloat();
            d.categoria = s.Value(8);
            d.transportadora = s.Value(9);
            d.modalidadeFrete = s.Value(10);
            d.uf = s.Value(11);
            d.ufDestino = s.Value(12);
            distribuicoes.push_back(std::move(d));
        }
    }
    db::Statement itens = base.Prepare(
        "SELECT NULL, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, NVL(I.VALOR_UNITARIO, 0)"
        " FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I WHERE I.ID_DISTRIBUICAO_MARCHANT = :ID"
        " AND I.QUANTIDADE > 0 ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM");
    GeradorNotas gerador(base, DataFaturamento(call));
    for (DadosNota& d : distribuicoes) {
        db::Params ip;
        ip.CreateParam("ID").SetValue(d.distribuicao);
        itens.Bind(ip);
        while (itens.Step()) {
            // Sold by weight: the quantity is the weight; the price held as
            // an amount, the value its exact product rounded once.
            ItemNota item;
            item.itemPedido = itens.Value(0);
            item.produto = itens.Value(1);
            const double quantidade = itens.Value(2).AsFloat();
            const rtl::Currency unitario = rtl::CurrencyOf(itens.Value(3));
            item.quantidade = Variant(quantidade);
            item.peso = Variant(quantidade);
            item.valorUnitario = Variant(unitario.ToDouble());
            item.valor =
                unitario.PercentRoundedAway(rtl::Currency::FromDouble(quantidade * 100), 2);
            d.itens.push_back(std::move(item));
        }
        itens.Reset();
        if (!d.itens.empty())
            gerador.Gera(d);
    }
    gerador.Conclui();
    return Variant::Null();
}

// Ties the invoice issued in advance to the container order of the load and
// bills the load's orders.
Variant FaturamentoAntecipado(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(call.Arg("P_SEQUENCIAL_ROMANEIO"));
    p.CreateParam("NOTA").SetValue(call.Arg("P_NOTA_ANTECIPADA"));
    const Variant vinculo = Scalar(base,
                                   "SELECT NVL(SEQUENCIAL_PEDIDO_FATURADO, 0) FROM"
                                   " VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                                   p);
    if (vinculo.IsNullOrEmpty())
        throw rtl::EDatabaseError("ORA-20102: Nota fiscal antecipada não encontrada.");
    if (vinculo.AsFloat() != 0)
        throw rtl::EDatabaseError(
            "ORA-20103: A nota fiscal antecipada já está vinculada a um pedido faturado.");
    const Variant pedido = Scalar(base,
                                  "SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM VELTA_VEN.PEDIDO P"
                                  " JOIN VELTA_VEN.CONTAINER C ON C.SEQUENCIAL_PEDIDO ="
                                  " P.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
                                  " AND NVL(C.FATURAMENTO_ANTECIPADO, 0) <> 0",
                                  p);
    if (pedido.IsNullOrEmpty())
        throw rtl::EDatabaseError(
            "ORA-20104: O romaneio não possui container com faturamento antecipado.");
    p.CreateParam("PEDIDO").SetValue(pedido);
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = :PEDIDO,"
        " SEQUENCIAL_ROMANEIO = :ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
        p);
    base.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
        " AND SITUACAO = 'A'",
        p);
    return Variant::Null();
}

}  // namespace

void RegisterPkgNotaSaidaFaturamento() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO",
                       {In("P_SEQUENCIAL_ROMANEIO"), InOpcional("P_DATA")},
                       false,
                       Faturamento});
    registry.Register({"VELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT",
                       {In("P_SEQUENCIAL_ROMANEIO"), InOpcional("P_DATA")},
                       false,
                       GeraNotaMarchant});
    registry.Register({"VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO",
                       {In("P_SEQUENCIAL_ROMANEIO"), In("P_NOTA_ANTECIPADA")},
                       false,
                       FaturamentoAntecipado});
}

}  // namespace velta::database
