#include "orders/prices/U_PrecoPedido.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

namespace velta::orders {

namespace {

// The value at 15 significant digits, as the decimal it stands for.
double Decimal15(double numero) {
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.15g", numero);
    return std::strtod(texto, nullptr);
}

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// A price as the exact figure the screen shows: an amount has 4 places.
std::string Figura(const char* mascara, rtl::Currency valor) {
    return rtl::FormatCurr(mascara, valor.ToDouble());
}

}  // namespace

rtl::Currency arredondaValor(unsigned char casas, rtl::Currency valor) {
    return valor.RoundedTo(casas);
}

rtl::Currency truncaValor(unsigned char casas, double valor) {
    const int c = casas > 4 ? 4 : casas;
    const double escala = std::pow(10.0, c);
    return rtl::Currency::FromDouble(std::trunc(Decimal15(valor * escala)) / escala);
}

const std::string& SqlPrecoTabela() {
    static const std::string sql =
        "SELECT /*PRG#270*/ T.* FROM TABLE(VELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO("
        ":SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, "
        ":SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, "
        ":CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, "
        ":QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) T";
    return sql;
}

LinhaPrecoTabela AbrePrecoTabela(db::Database& database, const ParametrosPrecoTabela& a) {
    db::Params p;
    const std::pair<const char*, const rtl::Variant*> valores[] = {
        {"SEQ_TABELA_PRECO", &a.seqTabelaPreco},
        {"SEQ_PRODUTO", &a.seqProduto},
        {"CODIGO_EMPRESA", &a.codigoEmpresa},
        {"CODIGO_CLIENTE", &a.codigoCliente},
        {"SEQ_CONDICAO_PAGAMENTO", &a.seqCondicaoPagamento},
        {"DATA", &a.data},
        {"SEQUENCIAL_LINHA", &a.sequencialLinha},
        {"SEQUENCIAL_REGIAO_VENDA", &a.sequencialRegiaoVenda},
        {"CODIGO_REPRESENTANTE", &a.codigoRepresentante},
        {"SEQ_ESPECIE_COBRANCA", &a.seqEspecieCobranca},
        {"ID_SECAO_COMERCIAL", &a.idSecaoComercial},
        {"PESO", &a.peso},
        {"QUANTIDADE_PREVISTA", &a.quantidadePrevista},
        {"SEQUENCIAL_ITEM_PEDIDO", &a.sequencialItemPedido},
        {"ID_CAMPANHA_FIFO", &a.idCampanhaFifo},
    };
    for (const auto& [nome, valor] : valores) {
        if (valor->IsEmpty())
            p.CreateParam(nome).SetValue(rtl::Variant::Null());
        else
            p.CreateParam(nome).SetValue(*valor);
    }
    db::Statement st = database.Prepare(SqlPrecoTabela());
    st.Bind(p);
    LinhaPrecoTabela l;
    if (st.Step()) {
        // The columns by name, found once.
        std::vector<std::pair<std::string_view, int>> indices;
        for (int i = 0; i < st.ColumnCount(); ++i)
            indices.emplace_back(st.ColumnName(i), i);
        auto col = [&](std::string_view nome) -> rtl::Variant {
            for (const auto& [n, i] : indices)
                if (n == nome)
                    return st.Value(i);
            return rtl::Variant::Null();
        };
        l.temLinha = true;
        l.vendaLiberada = Numero(col("VENDA_LIBERADA"));
        l.precoFifo = rtl::CurrencyOf(col("PRECO_FIFO"));
        l.precoTabela = rtl::CurrencyOf(col("PRECO_TABELA"));
        l.precoLiberado = rtl::CurrencyOf(col("PRECO_LIBERADO"));
        l.precoAcordo = rtl::CurrencyOf(col("PRECO_ACORDO"));
        l.precoPromocao = rtl::CurrencyOf(col("PRECO_PROMOCAO"));
        l.precoBase = rtl::CurrencyOf(col("PRECO_BASE"));
        l.precoMinimo = rtl::CurrencyOf(col("PRECO_MINIMO"));
        l.precoMinimoTabela = rtl::CurrencyOf(col("PRECO_MINIMO_TABELA"));
        l.precoMaximo = rtl::CurrencyOf(col("PRECO_MAXIMO"));
        l.pesoMinimoNegociado = Numero(col("PESO_MINIMO_NEGOCIADO"));
        l.sequencialTabelaPrecoBase = Numero(col("TABELA_PRECO_BASE"));
        l.sequencialProdutoBase = col("SEQUENCIAL_PRODUTO_BASE");
        l.numeroTabelaBase = rtl::VarToStr(col("NUMERO_TABELA_BASE"));
    }
    st.Reset();
    return l;
}

PropostaPreco PropoePreco(const LinhaPrecoTabela& linha) {
    PropostaPreco r;
    // Every price is an amount of 4 places already (the row's R4).
    const rtl::Currency zero;
    const rtl::Currency minimo = linha.precoMinimo;
    const rtl::Currency tabela = linha.precoTabela;
    const rtl::Currency liberado = linha.precoLiberado;
    const rtl::Currency promocao = linha.precoPromocao;
    const rtl::Currency acordo = linha.precoAcordo;
    r.precoTabela = minimo > zero ? minimo : tabela;
    const std::string figura = Figura("###,###,##0.0000", r.precoTabela);
    rtl::Currency preco;
    if (liberado > zero) {
        preco = liberado;
        r.liberado = true;
        r.descricao = "(*Preço Liberado*) - Valor Tabela: " + figura;
    } else if (promocao > zero) {
        preco = promocao;
        r.descricao = "(*Preço Promocional*) - Valor Tabela: " + figura;
    }
    if (preco == zero) {
        preco = r.precoTabela;
        r.descricao.clear();
    }
    if (acordo > zero && !r.liberado) {
        preco = acordo;
        r.descricao = "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: " + figura;
    }
    r.preco = preco;
    return r;
}

std::string MensagemPrecoMenor(rtl::Currency preco) {
    return "Valor unitário não pode ser menor que " + Figura("0.0000", preco) + " !";
}

ResultadoRegrasPreco AvaliaRegrasPreco(const LinhaPrecoTabela& l, const EntradaRegrasPreco& e) {
    using Recusa = ResultadoRegrasPreco::Recusa;
    ResultadoRegrasPreco r;
    const rtl::Currency p = e.valorUnitarioTruncado;
    const rtl::Currency vu = e.valorUnitario;
    const rtl::Currency zero;
    const bool livre = !e.temCampanhaFifo;
    auto recusaEm = [&](rtl::Currency preco) {
        r.recusa = Recusa::PrecoMenor;
        r.precoRecusa = preco;
        r.mensagem = MensagemPrecoMenor(preco);
        return r;
    };
    if (e.vendeAbaixoTabela) {
        r.valorUnitarioTabela = l.precoMinimoTabela;
        return r;
    }
    if (e.acordoAcrescer) {
        if (l.precoLiberado > zero) {
            r.pesoMinimoNegociado = l.pesoMinimoNegociado;
            if (l.precoLiberado > p && livre)
                return recusaEm(l.precoLiberado);
        } else if (l.precoAcordo > p && livre) {
            return recusaEm(l.precoAcordo);
        }
        r.testaPrecoMaximo = true;
        return r;
    }
    if (!e.utilizaTabelaPreco)
        return r;
    if (l.sequencialTabelaPrecoBase != 0) {
        if (l.sequencialProdutoBase.IsNullOrEmpty()) {
            r.recusa = Recusa::ForaTabelaBase;
            r.mensagem = "O Produto " + e.codigoProduto + " não está informado na Tabela Base " +
                         l.numeroTabelaBase + " .Verifique!";
            return r;
        }
        if (l.precoBase > p) {
            if (l.precoLiberado > zero) {
                r.pesoMinimoNegociado = l.pesoMinimoNegociado;
                if (l.precoLiberado > p && livre)
                    return recusaEm(l.precoLiberado);
            } else {
                if (l.precoPromocao > zero && l.precoPromocao > vu && livre)
                    return recusaEm(l.precoPromocao);
                if (l.precoTabela > p && livre)
                    return recusaEm(l.precoTabela);
            }
        }
        r.pesoMinimoNegociado = l.pesoMinimoNegociado;
        r.valorUnitarioTabela = l.precoMinimoTabela;
        r.valorUnitarioMinimo = l.precoMinimo;
    } else {
        if (l.precoMinimo > vu && livre)
            return recusaEm(l.precoMinimo);
        r.valorUnitarioTabela = l.precoMinimoTabela;
        r.pesoMinimoNegociado = l.pesoMinimoNegociado;
        r.valorUnitarioMinimo = l.precoMinimo;
    }
    r.testaPrecoMaximo = true;
    return r;
}

std::optional<rtl::Currency> ExcedePrecoMaximo(rtl::Currency unitario, rtl::Currency liberado,
                                               rtl::Currency maximo, bool temCampanhaFifo) {
    const rtl::Currency zero;
    if (unitario == zero || !(maximo < unitario) || temCampanhaFifo)
        return std::nullopt;
    if (liberado <= zero)
        return maximo;
    if (liberado < unitario)
        return liberado;
    return std::nullopt;
}

std::string MensagemPrecoMaximo(rtl::Currency limite, bool enviaAprovacao) {
    std::string texto = "O valor máximo permitido é de " + rtl::FormatSettings().CurrencyString +
                        " " + Figura("#,##0.0000", limite);
    if (enviaAprovacao)
        texto += ". O Pedido será enviado para Aprovação!";
    return texto;
}

Medias CalculaMedias(const EntradaMedias& e) {
    Medias m;
    const bool porUnidade = e.tipoUnidade == "U" || e.tipoUnidade == "UN";
    const bool quilo = e.codigoUnidade == "KG";
    if (e.expedido && e.pesoExpedido != 0 && e.unidadesExpedidas != 0) {
        m.xPeso = e.pesoExpedido;
        m.mediaPeso = e.pesoExpedido;
        if (!porUnidade) {
            m.descricao = "Unidade Média :";
            m.mediaQuantidade = static_cast<int>(e.unidadesExpedidas);
            m.texto = rtl::FormatFloat(",0", m.mediaQuantidade);
        } else {
            m.descricao = "Peso Médio :";
            if (!quilo) {
                m.texto = "0,000";
            } else {
                m.xPeso = e.pesoExpedido / e.unidadesExpedidas;
                m.texto = rtl::FormatFloat(",0.000", m.xPeso);
            }
        }
        return m;
    }
    m.xPeso = e.pesoUnidade;
    m.mediaPeso = e.pesoUnidade * e.quantidade;
    if (!porUnidade) {
        m.descricao = "Unidade Média :";
        if (m.xPeso <= 0 || e.quantidade <= 0) {
            m.mediaQuantidade = 0;
        } else {
            m.mediaQuantidade = static_cast<int>(rtl::SimpleRoundTo(e.quantidade / m.xPeso, 0));
            if (m.mediaQuantidade == 0)
                m.mediaQuantidade = 1;
        }
        m.texto = rtl::FormatFloat(",0", m.mediaQuantidade);
    } else {
        m.descricao = "Peso Médio :";
        m.texto = quilo ? rtl::FormatFloat(",0.000", m.xPeso) : "0,000";
    }
    return m;
}

rtl::Currency ValorTotalItem(rtl::Currency valorUnitario, double quantidade,
                             double percentualDesconto, const std::string& tipoUnidade,
                             const std::string& codigoUnidade, double xPeso, bool semArredondar) {
    const bool porPeso = tipoUnidade == "P" || tipoUnidade == "KG";
    const int casas = semArredondar ? 4 : 2;
    if (!porPeso && codigoUnidade == "KG")
        return valorUnitario.Times({quantidade, xPeso}, percentualDesconto, casas);
    return valorUnitario.Times({quantidade}, percentualDesconto, casas);
}

}  // namespace velta::orders
