#include "logistics/returns/RegrasItemDevolucao.h"

#include "orders/prices/U_PrecoPedido.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::returns {

namespace {

// A price to the cent, a half to the even cent.
rtl::Currency EmCentavos(rtl::Currency preco) {
    return preco.RoundedTo(2);
}

}  // namespace

rtl::Currency TotalItem(const std::string& tipoUnidade, double quantidade, double pesoLiquido,
                        rtl::Currency valorUnitario) {
    const double fator = tipoUnidade == "U" || tipoUnidade == "UN" ? pesoLiquido : 1.0;
    return valorUnitario.Times({quantidade, fator}, 0, 2);
}

std::string MensagemValorMenor(rtl::Currency preco) {
    return "Valor unitário não pode ser menor que " + rtl::FormatFloat("0.00", preco.ToDouble()) +
           " !";
}

PisoPreco AvaliaPisoPreco(const orders::LinhaPrecoTabela& l, rtl::Currency valorUnitario,
                          const std::string& codigoProduto) {
    PisoPreco r;
    const rtl::Currency unitario = EmCentavos(valorUnitario);
    const auto recusa = [&r](rtl::Currency preco) {
        r.recusa = PisoPreco::Recusa::PrecoMenor;
        r.preco = preco;
        r.mensagem = MensagemValorMenor(preco);
    };
    const rtl::Currency base = l.precoBase;
    const rtl::Currency promocao = l.precoPromocao;
    const rtl::Currency liberado = l.precoLiberado;
    const rtl::Currency minimo = l.precoMinimo;
    if (l.sequencialTabelaPrecoBase != 0) {
        if (l.sequencialProdutoBase.IsNullOrEmpty()) {
            r.recusa = PisoPreco::Recusa::ForaTabelaBase;
            r.mensagem = "O Produto " + codigoProduto + " não está informado na Tabela Base " +
                         l.numeroTabelaBase + " .Verifique!";
            return r;
        }
        if (EmCentavos(base) > unitario) {
            if (liberado <= rtl::Currency()) {
                if (EmCentavos(promocao) <= rtl::Currency())
                    recusa(base);
                else if (unitario < EmCentavos(promocao))
                    recusa(promocao);
            } else if (unitario < EmCentavos(liberado)) {
                recusa(liberado);
            }
        }
        return r;
    }
    if (EmCentavos(minimo) > unitario)
        recusa(minimo);
    return r;
}

}  // namespace velta::returns
