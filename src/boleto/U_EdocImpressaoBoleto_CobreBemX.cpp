// Titles of accounts set up for the CobreBemX component: the account and one
// collection document handed to the component, printed without preview.

#include "boleto/CobreBemX.h"
#include "boleto/PreencheTituloBoleto.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/U_VELTA.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

void TF_eDocImpressaoBoleto::imprimeBoletoCobreBemX(db::Query& q) {
    CobreBemX = std::make_unique<TCobreBemXContaCorrente>();
    configuraContaCobreBemX(q);
    adicionaDocumentoCobreBemX(q);
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_eDocImpressaoBoleto::configuraContaCobreBemX(db::Query& q) {
    std::string imagens;
    if (Q_ParametrosFinanceiro.Active() && !Q_ParametrosFinanceiro.IsEmpty())
        imagens = Q_ParametrosFinanceiro.FieldByName("CAMINHO_IMAGENS_COBREBEMX").AsString();
    if (imagens.empty()) {
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw rtl::Exception(
                "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
        ui::MessageBox("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ",
                       ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
        rtl::Abort();
    }
    if (!Q_AgenciaBoleto.Active())
        AbrirAgencia(q);
    TCobreBemXContaCorrente& c = *CobreBemX;
    const std::string digitoAgencia =
        Q_AgenciaBoleto.FieldByName("DIGITO_AGENCIA_DEFAULT").AsString();
    c.CodigoAgencia = Q_AgenciaBoleto.FieldByName("CODIGO_AGENCIA_DEFAULT").AsString();
    if (!rtl::Trim(digitoAgencia).empty())
        c.CodigoAgencia += "-" + digitoAgencia;
    c.NumeroContaCorrente = q.FieldByName("CONTA_CORRENTE_DEFAULT").AsString() + "-" +
                            q.FieldByName("DIGITO_CONTA_CORRENTE_DEFAULT").AsString();
    c.CodigoCedente = rtl::Trim(q.FieldByName("CODIGO_CEDENTE_FORMATADO").AsString());
    PadroesContaCobreBemX(c, imagens, q.FieldByName("EMAIL_FINANCEIRO").AsString(),
                          q.FieldByName("NOME_EMPRESA").AsString());
    boleto::BancoContaCobreBemX(c, q, Q_DadosCedente, Metodo_Faturamento);
}

void TF_eDocImpressaoBoleto::adicionaDocumentoCobreBemX(db::Query& q) {
    TCobreBemXContaCorrente& c = *CobreBemX;
    c.ClearDocumentos();
    db::Params p;
    p.CreateParam("BANCO").SetValue(q.FieldByName("CODIGO_BANCO").Value());
    const auto banco = framework::FirstRow(
        "SELECT /*PRG# 9070*/ HTML_BOLETO_COBREBEMX FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = "
        ":BANCO",
        p);
    const rtl::Variant html = banco ? banco->Field("HTML_BOLETO_COBREBEMX") : rtl::Variant::Null();
    if (!html.IsNullOrEmpty()) {
        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto = "PadraoReciboPersonalizado";
        c.PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado = rtl::VarToStr(html);
    } else {
        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto = "CarnetReciboTopo";
    }
    TCobreBemXDocumento& d = c.AddDocumento();
    const bool abatimento = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                            Q_Parametros.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsFloat() == 1;
    // The percentage of "METODO_C" is kept (it is not written over with 0).
    boleto::PreencherDocumentoCobreBemX(
        d, q, Calculo_Mora, Calculo_Multa,
        abatimento ? rtl::CurrencyOf(q.FieldByName("DESCONTO_ABATIMENTO").Value())
                   : rtl::Currency());
    // The observation of the bank or account, with the same placeholders.
    std::string observacao;
    {
        const bool valorAbatimento = ObservacaoValorAbatimento;
        const bool diasProtesto = ObservacaoDiasProtesto;
        Q_Observacao_Banco.Close();
        Q_Observacao_Banco.SQL().SetText(
            "SELECT /*PRG# 9070*/\n"
            "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN CC.OBSERVACAO_BOLETO\n"
            "            ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO,\n"
            "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN "
            "NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0)\n"
            "            ELSE 0 END GERAR_OBS_PADRAO_VARIAVEIS\n"
            "  FROM VELTA_FIN.BANCO B\n"
            "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
            "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
            " WHERE B.CODIGO_BANCO = :BANCO");
        const bool correspondente = !q.FieldByName("BANCO_CORRESPONDENTE").IsNull();
        Q_Observacao_Banco.ParamByName("BANCO").SetValue(
            correspondente ? q.FieldByName("BANCO_CORRESPONDENTE").Value()
                           : q.FieldByName("CODIGO_BANCO").Value());
        Q_Observacao_Banco.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
        Q_Observacao_Banco.Open();
        if (!Q_Observacao_Banco.IsEmpty() &&
            !Q_Observacao_Banco.FieldByName("OBSERVACAO_BOLETO").IsNull())
            observacao = SubstituirMarcadores(
                Q_Observacao_Banco.FieldByName("OBSERVACAO_BOLETO").AsString(), q, 0,
                static_cast<int>(
                    Q_Observacao_Banco.FieldByName("GERAR_OBS_PADRAO_VARIAVEIS").AsFloat()));
        Q_Observacao_Banco.Close();
        ObservacaoValorAbatimento = valorAbatimento;
        ObservacaoDiasProtesto = diasProtesto;
    }
    d.PadroesBoleto.InstrucoesCaixa = observacao;
    d.NossoNumero = NumeroBoletoTitulo;
    if (!d.NossoNumero.empty() &&
        rtl::Length(d.NossoNumero) < rtl::Length(c.MascaraNossoNumero) + 1)
        d.CalculaDacNossoNumero = true;
    if (d.NossoNumero.empty() || rtl::StrToFloatDef(d.NossoNumero, 0) == 0) {
        const std::string texto = "Nosso Número em branco ou Inválido (" + d.NossoNumero + ")";
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw rtl::Exception(texto);
        ui::MessageBox(texto, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
        rtl::Abort();
    }
}
