// The slip fields: the engine's title filled from one selection row by the
// per-bank rules, with the typed line and the eight stored lines.

#include "boleto/PreencheTituloBoleto.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/U_VELTA.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

std::string Texto(db::Query& q, const char* campo) {
    return q.FieldByName(campo).AsString();
}
double Num(db::Query& q, const char* campo) {
    return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsFloat();
}

}  // namespace

TF_eDocImpressaoBoleto::TSlipPreenchido TF_eDocImpressaoBoleto::PreencherTitulo(db::Query& q,
                                                                                int OpcaoValor,
                                                                                bool direta) {
    TSlipPreenchido r;
    TqzTitulo& t = qzBoleto;
    // Every title starts from the component's own defaults.
    boleto::ZerarTitulo(t);
    ObservacaoValorAbatimento = false;
    ObservacaoDiasProtesto = false;

    const int banco = static_cast<int>(Num(q, "CODIGO_BANCO"));
    const std::string correspondente = Texto(q, "BANCO_CORRESPONDENTE");

    // 1-3
    const std::string codigo = boleto::PreencherBancoTitulo(t, q);
    t.Cedente.LinhaDigitavelRecibPagador = Texto(q, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    // 4-5
    t.Cedente.Nome = Texto(q, "NOME_CEDENTE");
    if (t.Cedente.Nome.empty())
        t.Cedente.Nome = Q_DadosCedente.Active() && !Q_DadosCedente.IsEmpty()
                             ? Q_DadosCedente.FieldByName("CEDENTE").AsString()
                             : std::string();
    if (banco == 604 && !direta)
        t.Cedente.Nome = Texto(q, "NOME_BENEFICIARIO");
    if (Num(q, "IMPRIME_ENDERECO_CEDENTE") == 1)
        t.Cedente.EnderecoCedente = Texto(q, "ENDERECO_CEDENTE");
    t.Cedente.IdentificacaoEmpresa = Texto(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
    t.Cedente.CodigoEmpresaBanco = Texto(q, "CODIGO_EMPRESA_BANCO");
    // 6: the beneficiary code.
    const std::string cedente = Texto(q, "CODIGO_CEDENTE");
    if (!direta && banco == 707) {
        t.Cedente.CodigoCedente =
            boleto::FormatarCodigo("000000000", Texto(q, "CODIGO_CEDENTE_DAYCOVAL"));
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE_DAYCOVAL");
        t.Cedente.CodigoConvenio = Texto(q, "OPERACAO_DAYCOVAL");
    } else if (!direta && banco == 224) {
        t.Cedente.CodigoCedente = boleto::FormatarCodigo("000000000", cedente);
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
        t.Cedente.CodigoConvenio = Texto(q, "OPERACAO_DAYCOVAL");
    } else if (!direta && banco == 33 && rtl::Length(cedente) <= 7) {
        t.Cedente.CodigoCedente = boleto::FormatarCodigo("0000000", cedente);
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
        t.Cedente.CodigoConvenio = Texto(q, "CODIGO_EMPRESA_BANCO");
    } else {
        t.Cedente.CodigoCedente = boleto::FormatarCodigo("000000000", cedente);
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
        t.Cedente.CodigoConvenio = Texto(q, "CODIGO_EMPRESA_BANCO");
    }
    // 7-9
    t.Cedente.Cedente7posicoes = banco == 104 && rtl::Length(cedente) == 7;
    boleto::PreencherContaTitulo(t, q);
    TqzContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.NossoNumeroRegraPadrao = static_cast<int>(Num(q, "NOSSO_NUMERO_REGRA_PADRAO"));
    conta.BoletoResponsabilidade = Texto(q, "BOLETO_RESPONSABILIDADE");
    if (conta.BoletoResponsabilidade.empty())
        conta.BoletoResponsabilidade = "B";
    // 10-13
    if (banco == 246 || banco == 643)
        t.Cedente.CodigoConvenio = Texto(q, "CODIGO_CONVENIO_PAGAMENTO");
    boleto::PreencherEnderecoCedente(t, q, Q_DadosCedente, codigo);
    // 14: the agency.
    if (!Q_AgenciaBoleto.Active())
        AbrirAgencia(q);
    auto ag = [this](const char* campo) { return Q_AgenciaBoleto.FieldByName(campo).AsString(); };
    boleto::PreencherAgencia(conta, Q_AgenciaBoleto);
    conta.PostoAgencia = ag("POSTO_AGENCIA");
    V_PostoAgencia = ag("POSTO_AGENCIA");
    V_DadosAgenciaBoleto =
        ag("CODIGO_AGENCIA_DEFAULT") + "|" + ag("DIGITO_AGENCIA_DEFAULT") + "|" +
        ag("CODIGO_AGENCIA_CORRESPONDENTE") + "|" + ag("DIGITO_AGENCIA_CORRESPONDENTE") + "|" +
        ag("NUMERO_CONTA_CORRESPONDENTE") + "|" + ag("DIGITO_CONTA_CORRESPONDENTE");
    Q_AgenciaBoleto.Close();
    // 15
    t.DataDocumento = q.FieldByName("DATA_EMISSAO").AsDateTime();
    t.NumeroDocumento = NomeArquivoValido(Texto(q, "NUMERO_TITULO"));
    t.DataProcessamento = rtl::Now();
    t.NossoNumero = NumeroBoletoTitulo;
    // 16: the wallet.
    t.Carteira = boleto::CarteiraTitulo(q, Metodo_Faturamento);
    // 17-19: value, discount and interest.
    t.ValorDocumento = Currency::FromDouble(Num(q, "VALOR"));
    if (OpcaoValor != 2)
        boleto::PreencherValoresTitulo(t, q, Metodo_Faturamento, Calculo_Mora);
    // 20: instructions and species.
    MontarInstrucoes(q, OpcaoValor, direta, r);
    // 21: the payer.
    boleto::PreencherEnderecoSacado(t, q);
    if (Texto(q, "TIPO_INSCRICAO") != "F") {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = FormataNumero15Digitos(Texto(q, "CNPJ_CLIENTE"));
    } else {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = Texto(q, "CNPJ_CLIENTE");
    }
    // 22: the abatement of the instructions.
    const bool abatimento = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                            Q_Parametros.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsFloat() == 1;
    t.DescontoAbatimento = !abatimento || ObservacaoValorAbatimento
                               ? Currency()
                               : Currency::FromDouble(Num(q, "DESCONTO_ABATIMENTO"));
    // 23: the guarantor.
    if (!correspondente.empty() || Num(q, "IMPRIME_SACADOR_AVALISTA") == 1) {
        t.SacadoAvalista.Nome = Texto(q, "SACADOR_AVALISTA");
        t.SacadoAvalista.NumeroCPFCGC = formataCpfCnpj(Texto(q, "SACADOR_AVALISTA_CNPJ"));
    }
    // 24
    if (Q_ParametrosFinanceiro.Active() && !Q_ParametrosFinanceiro.IsEmpty())
        t.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.FieldByName("IMPRIME_COMPROVANTE_ENTREGA").AsFloat() == 1
                ? TImprimeComprovanteEntrega::aSim
                : TImprimeComprovanteEntrega::aNao;
    // 25-26: typed line, payment place and the stored lines.
    r.linhaDigitavel = t.CodigoBarra()->LinhaDigitavel();
    r.localPagamento = rtl::Copy(t.LocalPagamento, 1, 70);
    if (!direta)
        LinhasInstrucao(r.temObservacao ? r.observacao : std::string(), t.Instrucoes, r.linhas);
    return r;
}
