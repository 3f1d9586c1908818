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
double Decimal15(double valor) {
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.15g", valor);
    return std::strtod(texto, nullptr);
}

double R4(double valor) {
    return arredondaValor(4, valor);
}

double T4(double valor) {
    return truncaValor(4, valor);
}

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

}  // namespace

double arredondaValor(unsigned char casas, double valor) {
    return rtl::RoundTo(valor, -static_cast<int>(casas));
}

double truncaValor(unsigned char casas, double valor) {
    const double escala = std::pow(10.0, casas);
    return std::trunc(Decimal15(valor * escala)) / escala;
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
        l.precoFifo = Numero(col("PRECO_FIFO"));
        l.precoTabela = Numero(col("PRECO_TABELA"));
        l.precoLiberado = Numero(col("PRECO_LIBERADO"));
        l.precoAcordo = Numero(col("PRECO_ACORDO"));
        l.precoPromocao = Numero(col("PRECO_PROMOCAO"));
        l.precoBase = Numero(col("PRECO_BASE"));
        l.precoMinimo = Numero(col("PRECO_MINIMO"));
        l.precoMinimoTabela = Numero(col("PRECO_MINIMO_TABELA"));
        l.precoMaximo = Numero(col("PRECO_MAXIMO"));
        l.pesoMinimoNegociado = Numero(col("PESO_MINIMO_NEGOCIADO"));
        l.tabelaPrecoBase = Numero(col("TABELA_PRECO_BASE"));
        l.sequencialProdutoBase = col("SEQUENCIAL_PRODUTO_BASE");
        l.numeroTabelaBase = rtl::VarToStr(col("NUMERO_TABELA_BASE"));
    }
    st.Reset();
    return l;
}

PropostaPreco PropoePreco(const LinhaPrecoTabela& linha) {
    PropostaPreco r;
    const double minimo = R4(linha.precoMinimo);
    const double tabela = R4(linha.precoTabela);
    const double liberado = R4(linha.precoLiberado);
    const double promocao = R4(linha.precoPromocao);
    const double acordo = R4(linha.precoAcordo);
    r.precoTabela = minimo > 0 ? minimo : tabela;
    const std::string figura = rtl::FormatFloat("###,###,##0.0000", r.precoTabela);
    double preco = 0;
    if (liberado > 0) {
        preco = liberado;
        r.liberado = true;
        r.descricao = "(*Preço Liberado*) - Valor Tabela: " + figura;
    } else if (promocao > 0) {
        preco = promocao;
        r.descricao = "(*Preço Promocional*) - Valor Tabela: " + figura;
    }
    if (preco == 0) {
        preco = r.precoTabela;
        r.descricao.clear();
    }
    if (acordo > 0 && !r.liberado) {
        preco = acordo;
        r.descricao = "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: " + figura;
    }
    r.preco = preco;
    return r;
}

std::string MensagemPrecoMenor(double preco) {
    return "Valor unitário não pode ser menor que " + rtl::FormatFloat("0.0000", preco) + " !";
}

ResultadoRegrasPreco AvaliaRegrasPreco(const LinhaPrecoTabela& l, const EntradaRegrasPreco& e) {
    using Recusa = ResultadoRegrasPreco::Recusa;
    ResultadoRegrasPreco r;
    const double p = R4(T4(e.valorUnitario));
    const double vu = R4(e.valorUnitario);
    const bool livre = !e.temCampanhaFifo;
    auto recusaEm = [&](double preco) {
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
        if (l.precoLiberado > 0) {
            r.pesoMinimoNegociado = l.pesoMinimoNegociado;
            if (R4(l.precoLiberado) > p && livre)
                return recusaEm(R4(l.precoLiberado));
        } else if (R4(l.precoAcordo) > p && livre) {
            return recusaEm(R4(l.precoAcordo));
        }
        r.testaPrecoMaximo = true;
        return r;
    }
    if (!e.utilizaTabelaPreco)
        return r;
    if (l.tabelaPrecoBase != 0) {
        if (l.sequencialProdutoBase.IsNullOrEmpty()) {
            r.recusa = Recusa::ForaTabelaBase;
            r.mensagem = "O Produto " + e.codigoProduto + " não está informado na Tabela Base " +
                         l.numeroTabelaBase + " .Verifique!";
            return r;
        }
        if (R4(l.precoBase) > p) {
            if (l.precoLiberado > 0) {
                r.pesoMinimoNegociado = l.pesoMinimoNegociado;
                if (R4(T4(l.precoLiberado)) > p && livre)
                    return recusaEm(R4(T4(l.precoLiberado)));
            } else {
                if (l.precoPromocao > 0 && R4(l.precoPromocao) > vu && livre)
                    return recusaEm(R4(l.precoPromocao));
                if (R4(l.precoTabela) > p && livre)
                    return recusaEm(R4(l.precoTabela));
            }
        }
        r.pesoMinimoNegociado = l.pesoMinimoNegociado;
        r.valorUnitarioTabela = l.precoMinimoTabela;
        r.valorUnitarioMinimo = l.precoMinimo;
    } else {
        if (R4(l.precoMinimo) > vu && livre)
            return recusaEm(R4(l.precoMinimo));
        r.valorUnitarioTabela = l.precoMinimoTabela;
        r.pesoMinimoNegociado = l.pesoMinimoNegociado;
        r.valorUnitarioMinimo = l.precoMinimo;
    }
    r.testaPrecoMaximo = true;
    return r;
}

std::optional<double> ExcedePrecoMaximo(double unitario, double liberado, double maximo,
                                        bool temCampanhaFifo) {
    unitario = R4(unitario);
    liberado = R4(liberado);
    maximo = R4(maximo);
    if (unitario == 0 || !(maximo < unitario) || temCampanhaFifo)
        return std::nullopt;
    if (liberado <= 0)
        return maximo;
    if (liberado < unitario)
        return liberado;
    return std::nullopt;
}

std::string MensagemPrecoMaximo(double limite, bool enviaAprovacao) {
    std::string texto = "O valor máximo permitido é de " + rtl::FormatSettings().CurrencyString +
                        " " + rtl::FormatFloat("#,##0.0000", limite);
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

double ValorTotalItem(double valorUnitario, double quantidade, double desconto,
                      const std::string& tipoUnidade, const std::string& codigoUnidade,
                      double xPeso, bool semArredondar) {
    double bruto = valorUnitario * quantidade;
    const bool porPeso = tipoUnidade == "P" || tipoUnidade == "KG";
    if (!porPeso && codigoUnidade == "KG")
        bruto *= xPeso;
    const double total = bruto - desconto / 100 * bruto;
    return semArredondar ? total : arredondaValor(2, total);
}

}  // namespace velta::orders
