// The instruction area of a slip: the observation text of the bank or the
// account with its placeholders, the fixed sentences of the billing method
// and the lines of a slip with an updated value; and the document species.

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/U_VELTA.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

double Num(db::Query& q, const char* campo) {
    return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsFloat();
}

// One value of the title by a query on its sequence; "" when none.
std::string ValorDoTitulo(const char* sql, double titulo) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(titulo);
    const auto linha = framework::FirstRow(sql, p);
    if (!linha)
        return {};
    return rtl::VarToStr(linha->values.at(0));
}

std::string Substitui(const std::string& texto, const std::string& marcador,
                      const std::function<std::string()>& valor, bool* ocorreu = nullptr) {
    if (texto.find(marcador) == std::string::npos)
        return texto;
    if (ocorreu)
        *ocorreu = true;
    // A value that cannot be worked out leaves the text as it was.
    try {
        return rtl::StringReplace(texto, marcador, valor(), rtl::rfReplaceAll);
    } catch (const std::exception&) {
        return texto;
    }
}

}  // namespace

std::string TF_eDocImpressaoBoleto::SubstituirMarcadores(const std::string& original, db::Query& q,
                                                         int OpcaoValor, int gerarObsPadrao) {
    const double titulo = Num(q, "SEQUENCIAL_TITULO_RECEBER");
    auto f = [&q](const char* campo, const char* formato) {
        return [&q, campo, formato]() { return rtl::FormatFloat(formato, Num(q, campo)); };
    };
    auto data = [&q](const char* campo) {
        return [&q, campo]() -> std::string {
            const db::Field& c = q.FieldByName(campo);
            if (c.IsNull())
                return {};
            const rtl::Variant v = c.Value();
            if (v.kind() == rtl::Variant::Kind::String)
                return rtl::FormatDateTime("dd/mm/yyyy", rtl::StrToDate(c.AsString()));
            return rtl::FormatDateTime("dd/mm/yyyy", c.AsDateTime());
        };
    };
    std::string t = original;
    t = Substitui(t, "<numero nota>", [titulo] {
        return ValorDoTitulo(
            "SELECT /*PRG# 9070*/ NS.NOTA_SAIDA FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
            "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
            "RT.SEQUENCIAL_NOTA_SAIDA\n"
            " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
            titulo);
    });
    t = Substitui(t, "<numero pedido>", [titulo] {
        return ValorDoTitulo(
            "SELECT /*PRG# 9070*/ P.NUMERO_PEDIDO FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
            " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
            titulo);
    });
    t = Substitui(t, "<codigo cliente>", [titulo] {
        return ValorDoTitulo(
            "SELECT /*PRG# 9070*/ CODIGO_CLIENTE FROM VELTA_FIN.TITULO_RECEBER\n"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
            titulo);
    });
    t = Substitui(t, "<codigo agente>", [titulo] {
        return ValorDoTitulo(
            "SELECT /*PRG# 9070*/ CODIGO_REPRESENTANTE FROM VELTA_FIN.TITULO_RECEBER\n"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
            titulo);
    });
    t = Substitui(
        t, "<valor abatimento>",
        [&]() -> std::string {
            const rtl::Currency abatimento =
                rtl::CurrencyOf(q.FieldByName("DESCONTO_ABATIMENTO").Value());
            if (gerarObsPadrao != 1)
                return rtl::FormatFloat(",0.00", abatimento.ToDouble());
            if (abatimento > rtl::Currency() && OpcaoValor == 0)
                return " Conceder Abatimento de R$" +
                       rtl::FormatFloat(",0.00", abatimento.ToDouble()) +
                       " sobre o Valor do Título";
            return {};
        },
        &ObservacaoValorAbatimento);
    t = Substitui(t, "<valor_multa>", f("VALOR_MULTA", "####0.00"));
    t = Substitui(
        t, "<dias protesto>",
        [&]() -> std::string {
            const double dias = Num(q, "DIAS_PROTESTO");
            if (gerarObsPadrao != 1)
                return rtl::FloatToStr(dias);
            if (dias > 0)
                return "Sujeito a Protesto após " + rtl::FloatToStr(dias) + " dias do Vencimento";
            return {};
        },
        &ObservacaoDiasProtesto);
    t = Substitui(t, "<valor multa>", f("VALOR_MULTA", "####0.00"));
    t = Substitui(t, "<multa>", f("MULTA", "####0.00"));
    t = Substitui(t, "<percentual multa>", f("MULTA", "####0.00"));
    t = Substitui(t, "<valor mora diaria>", f("MORA_DIARIA", "####0.00"));
    t = Substitui(t, "<percentual mora diaria>", f("PERCENTUAL_MORA_DIARIA", "####0.00"));
    t = Substitui(t, "<valor desconto>", f("VALOR_DESCONTO", "####0.00"));
    t = Substitui(t, "<percentual desconto>", f("DESCONTO", "####0.00"));
    t = Substitui(t, "<data desconto>", data("DATA_DESCONTO"));
    t = Substitui(t, "<data protesto>", data("DATA_PROTESTO"));
    return t;
}

void TF_eDocImpressaoBoleto::MontarInstrucoes(db::Query& q, int OpcaoValor, bool direta,
                                              TSlipPreenchido& r) {
    TqzTitulo& t = qzBoleto;
    t.GeraObsevacaoPadraoVariaveis = 0;
    t.Instrucoes.Clear();
    r.temObservacao = false;
    r.observacao.clear();
    const std::string correspondente = q.FieldByName("BANCO_CORRESPONDENTE").AsString();

    Q_Observacao_Banco.Close();
    Q_Observacao_Banco.SQL().SetText(
        "SELECT /*PRG# 9070*/\n"
        "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN CC.OBSERVACAO_BOLETO\n"
        "            ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO,\n"
        "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, "
        "0)\n"
        "            ELSE 0 END GERAR_OBS_PADRAO_VARIAVEIS\n"
        "  FROM VELTA_FIN.BANCO B\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE B.CODIGO_BANCO = :BANCO");
    Q_Observacao_Banco.ParamByName("BANCO").SetValue(
        correspondente.empty() ? q.FieldByName("CODIGO_BANCO").Value()
                               : q.FieldByName("BANCO_CORRESPONDENTE").Value());
    Q_Observacao_Banco.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
    Q_Observacao_Banco.Open();
    const bool temLinha = !Q_Observacao_Banco.IsEmpty();
    if (temLinha && !Q_Observacao_Banco.FieldByName("OBSERVACAO_BOLETO").IsNull()) {
        if (correspondente != "320")
            t.Instrucoes.Add("  ");
        const int padrao = static_cast<int>(
            Q_Observacao_Banco.FieldByName("GERAR_OBS_PADRAO_VARIAVEIS").AsFloat());
        t.GeraObsevacaoPadraoVariaveis = padrao;
        r.observacao = SubstituirMarcadores(
            Q_Observacao_Banco.FieldByName("OBSERVACAO_BOLETO").AsString(), q, OpcaoValor, padrao);
        t.Instrucoes.Add(r.observacao);
        r.temObservacao = true;
    }
    V_ObservacaoBoleto =
        temLinha ? Q_Observacao_Banco.FieldByName("OBSERVACAO_BOLETO").AsString() : std::string();
    Q_Observacao_Banco.Close();

    const std::string especie = rtl::Trim(q.FieldByName("ESPECIE_BOLETO").AsString());
    if (especie == "DM")
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    else if (especie == "DMI")
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;

    const int banco = static_cast<int>(Num(q, "CODIGO_BANCO"));
    const rtl::Currency valor = rtl::CurrencyOf(q.FieldByName("VALOR").Value());
    const std::string multa = rtl::FloatToStr(Num(q, "MULTA"));
    const bool atualizado = !direta && OpcaoValor == 2;
    if (Metodo_Faturamento == "METODO_B" && Num(q, "EMPRESA_LOCAL") == 1) {
        if (!direta) {
            t.Instrucoes.Add("  ");
            t.Instrucoes.Add(valor > rtl::Currency::FromCents(30000)
                                 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                 : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        }
        t.Instrucoes.Add("  ");
        const std::string cgc = Q_DadosCedente.Active() && !Q_DadosCedente.IsEmpty()
                                    ? Q_DadosCedente.FieldByName("CGC").AsString()
                                    : std::string();
        t.Instrucoes.Add("C.N.P.J./CEDENTE - " + cgc);
        t.Instrucoes.Add("  ");
        if (!r.temObservacao) {
            t.Instrucoes.Add("  ");
            t.Instrucoes.Add("  ");
        }
        t.Instrucoes.Add("(" + q.FieldByName("CODIGO_CLIENTE_REPRESENTANTE").AsString() +
                         ") (NF: " + q.FieldByName("NOTA_SAIDA").AsString() + ")");
    } else if (Metodo_Faturamento == "METODO_H" && banco == 107) {
        if (!atualizado)
            t.Instrucoes.Add("Após o vencimento cobrar R$" +
                             rtl::FormatFloat(",0.00", Num(q, "MULTA") * valor.ToDouble()) +
                             " diários, referentes a mora.");
        t.Instrucoes.Add(
            "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
        t.EspecieDocumento = TEspecieDocumento::edFatura;
    } else if (Metodo_Faturamento == "METODO_E" && !r.temObservacao) {
        if (banco == 453) {
            if (!atualizado)
                t.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
            t.Instrucoes.Add("Sujeito a protesto apos 05 dias do vencimento");
            t.EspecieDocumento = TEspecieDocumento::edFatura;
        } else if (correspondente != "320") {
            if (banco != 1) {
                if (!atualizado)
                    t.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
                t.Instrucoes.Add("***Ordem de pagamento nao quita o boleto***");
                t.Instrucoes.Add("Sujeito a protesto apos 03 dias do vencimento");
            }
            t.EspecieDocumento = TEspecieDocumento::edFatura;
        }
    }
    if (atualizado) {
        t.Instrucoes.Add(
            "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO "
            "VENCIMENTO.");
        t.Instrucoes.Add("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
}
