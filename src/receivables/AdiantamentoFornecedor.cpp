#include "receivables/AdiantamentoFornecedor.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

namespace velta::receivables {

namespace {

rtl::Currency Moeda(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? rtl::Currency() : rtl::Currency::FromDouble(v.AsFloat());
}

std::string Texto(rtl::Currency valor) {
    return rtl::FormatFloat("####0.00", valor.ToDouble());
}

}  // namespace

rtl::Currency ArredondaValor(rtl::Currency valor) {
    // Ten-thousandths to cents, the half cent to the even cent.
    return valor.RoundedTo(2);
}

double AdiantamentoDoTitulo(double chave) {
    db::Params p;
    p.CreateParam("CHAVE").SetAsFloat(chave);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4049*/ MAX(ID_ADIANTAMENTO_FORNECEDOR) FROM "
        "VELTA_FIN.ADIANTAMENTO_RESARCIMENTO"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        p);
    return linha && !linha->values.at(0).IsNullOrEmpty() ? linha->values.at(0).AsFloat() : 0;
}

std::optional<std::string> RecusaAdiantamento(double idAdiantamento, double chave,
                                              rtl::Currency valor) {
    if (idAdiantamento == 0)
        return std::nullopt;
    db::Params p;
    p.CreateParam("ADIANTAMENTO").SetAsFloat(idAdiantamento);
    p.CreateParam("CHAVE").SetAsFloat(chave);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4049*/ A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO,"
        "       (SELECT SUM(V.VALOR_PAGO) FROM VELTA_MAT.VENCIMENTOS_NOTA V"
        "          JOIN VELTA_FIN.TITULO_PAGAR P"
        "            ON P.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR"
        "         WHERE P.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR) VALOR_PAGO,"
        "       (SELECT SUM(T.VALOR) FROM VELTA_FIN.ADIANTAMENTO_RESARCIMENTO R"
        "          JOIN VELTA_FIN.TITULO_RECEBER T"
        "            ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        "         WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR"
        "           AND R.SEQUENCIAL_TITULO_RECEBER <> :CHAVE) TOTAL_TITULO"
        "  FROM VELTA_FIN.ADIANTAMENTO_FORNECEDOR A"
        " WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :ADIANTAMENTO",
        p);
    if (!linha)
        return std::nullopt;
    // The sums are added in exact decimal, each rounded as the advance
    // screen rounds it.
    const rtl::Currency valorPago = ArredondaValor(Moeda(linha->Field("VALOR_PAGO")));
    const rtl::Currency totalTitulo = ArredondaValor(Moeda(linha->Field("TOTAL_TITULO")));
    const rtl::Currency valorTotal = ArredondaValor(valorPago + totalTitulo);
    const rtl::Currency adiantado = Moeda(linha->Field("VALOR_ADIANTAMENTO"));
    if (ArredondaValor(valor + valorTotal) <= ArredondaValor(adiantado))
        return std::nullopt;
    const rtl::Variant& criacao = linha->Field("DATA_CRIACAO");
    return "Este título pertence a um Adiantamento de Fornecedores do dia " +
           (criacao.IsNullOrEmpty() ? std::string() : rtl::DateToStr(criacao.AsDateTime())) +
           ".A somatória dos ressarcimentos: " + Texto(valor + totalTitulo) +
           " com valor compensado :" + Texto(valorPago) +
           ", ultrapassa o valor do adiantamento:" + Texto(adiantado) + ". Por Favor, verifique!";
}

}  // namespace velta::receivables
