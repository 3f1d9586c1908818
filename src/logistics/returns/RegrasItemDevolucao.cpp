#include "logistics/returns/RegrasItemDevolucao.h"

#include "orders/prices/U_PrecoPedido.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::returns {

std::int64_t CentavosPar(double valor) {
    const std::int64_t raw = rtl::Currency::FromDouble(valor).Raw();  // 4 places
    std::int64_t centavos = raw / 100;
    const std::int64_t resto = raw % 100;
    const std::int64_t sinal = raw < 0 ? -1 : 1;
    const std::int64_t absResto = resto * sinal;
    if (absResto > 50 || (absResto == 50 && centavos % 2 != 0))
        centavos += sinal;
    return centavos;
}

double DeCentavos(std::int64_t centavos) {
    return static_cast<double>(centavos) / 100.0;
}

std::int64_t TotalItemCentavos(const std::string& tipoUnidade, double quantidade,
                               double pesoLiquido, double valorUnitario) {
    const double fator = tipoUnidade == "U" || tipoUnidade == "UN" ? pesoLiquido : 1.0;
    return CentavosPar(quantidade * fator * valorUnitario);
}

std::string MensagemValorMenor(double preco) {
    return "Valor unitário não pode ser menor que " + rtl::FormatFloat("0.00", preco) + " !";
}

PisoPreco AvaliaPisoPreco(const orders::LinhaPrecoTabela& l, double valorUnitario,
                          const std::string& codigoProduto) {
    PisoPreco r;
    const std::int64_t unitario = CentavosPar(valorUnitario);
    const auto recusa = [&r](double preco) {
        r.recusa = PisoPreco::Recusa::PrecoMenor;
        r.preco = preco;
        r.mensagem = MensagemValorMenor(preco);
    };
    if (l.sequencialTabelaPrecoBase != 0) {
        if (l.sequencialProdutoBase.IsNullOrEmpty()) {
            r.recusa = PisoPreco::Recusa::ForaTabelaBase;
            r.mensagem = "O Produto " + codigoProduto + " não está informado na Tabela Base " +
                         l.numeroTabelaBase + " .Verifique!";
            return r;
        }
        if (CentavosPar(l.precoBase.ToDouble()) > unitario) {
            if (l.precoLiberado <= rtl::Currency()) {
                const std::int64_t promocao = CentavosPar(l.precoPromocao.ToDouble());
                if (promocao <= 0)
                    recusa(l.precoBase.ToDouble());
                else if (unitario < promocao)
                    recusa(l.precoPromocao.ToDouble());
            } else if (unitario < CentavosPar(l.precoLiberado.ToDouble())) {
                recusa(l.precoLiberado.ToDouble());
            }
        }
        return r;
    }
    if (CentavosPar(l.precoMinimo.ToDouble()) > unitario)
        recusa(l.precoMinimo.ToDouble());
    return r;
}

}  // namespace velta::returns
