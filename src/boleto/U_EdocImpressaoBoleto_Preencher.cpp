// The slip fields: the engine's title filled from one selection row by the
// per-bank rules, with the typed line and the eight stored lines.

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/U_VELTA.h"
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
// A code as the layout writes it: the digits of the text padded to the
// format's width ("000000000").
std::string Formatar(const std::string& formato, const std::string& texto) {
    const std::string digitos = SomenteNumeros(texto);
    if (digitos.empty())
        return texto;
    return rtl::FormatFloat(formato, rtl::StrToFloatDef(digitos, 0));
}
Currency Moeda(double v) {
    return Currency::FromDouble(v);
}

}  // namespace

TF_eDocImpressaoBoleto::TSlipPreenchido TF_eDocImpressaoBoleto::PreencherTitulo(db::Query& q,
                                                                                int OpcaoValor,
                                                                                bool direta) {
    TSlipPreenchido r;
    TqzTitulo& t = qzBoleto;
    // Every title starts from the component's own defaults.
    t.Cedente = TqzCedente();
    t.Sacado = TqzPessoa();
    t.SacadoAvalista = TqzPessoa();
    t.DataDesconto = t.DataAbatimento = 0;
    t.ValorDesconto = t.ValorAbatimento = t.ValorMoraJuros = t.DescontoAbatimento = Currency();
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.AceiteDocumento = TAceiteDocumento::adNao;
    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    ObservacaoValorAbatimento = false;
    ObservacaoDiasProtesto = false;

    const int banco = static_cast<int>(Num(q, "CODIGO_BANCO"));
    const std::string correspondente = Texto(q, "BANCO_CORRESPONDENTE");

    // 1-2
    t.LocalPagamento = Texto(q, "LOCAL_PAGAMENTO");
    if (q.FieldByName("LOCAL_PAGAMENTO").IsNull())
        t.LocalPagamento =
            banco == 341 ? "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ" : Texto(q, "CIDADE");
    t.Cedente.LinhaDigitavelRecibPagador = Texto(q, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    t.DataVencimento = q.FieldByName("DATA_VENCIMENTO").AsDateTime();
    t.DataJuliana = Texto(q, "VENCIMENTO_JULIANO");
    t.Parcela = Texto(q, "PARCELA");
    t.TipoIdentificadorBoleto = static_cast<int>(Num(q, "TIPO_IDENTIFICADOR_BOLETO"));
    t.CobrancaRegistrada = static_cast<int>(Num(q, "COBRANCA_REGISTRADA"));
    // 3: banks 107 and 741 are slips of bank 237.
    const std::string codigo =
        banco == 107 || banco == 741 ? std::string("237") : rtl::IntToStr(banco);
    t.Cedente.ContaBancaria.Banco.SetCodigo(codigo);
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
        t.Cedente.CodigoCedente = Formatar("000000000", Texto(q, "CODIGO_CEDENTE_DAYCOVAL"));
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE_DAYCOVAL");
        t.Cedente.CodigoConvenio = Texto(q, "OPERACAO_DAYCOVAL");
    } else if (!direta && banco == 224) {
        t.Cedente.CodigoCedente = Formatar("000000000", cedente);
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
        t.Cedente.CodigoConvenio = Texto(q, "OPERACAO_DAYCOVAL");
    } else if (!direta && banco == 33 && rtl::Length(cedente) <= 7) {
        t.Cedente.CodigoCedente = Formatar("0000000", cedente);
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
        t.Cedente.CodigoConvenio = Texto(q, "CODIGO_EMPRESA_BANCO");
    } else {
        t.Cedente.CodigoCedente = Formatar("000000000", cedente);
        t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
        t.Cedente.CodigoConvenio = Texto(q, "CODIGO_EMPRESA_BANCO");
    }
    // 7-9
    t.Cedente.Cedente7posicoes = banco == 104 && rtl::Length(cedente) == 7;
    TqzContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.NumeroConta = Texto(q, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = Texto(q, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = Texto(q, "TIPO_CONTA");
    conta.BancoCorrespondente = correspondente;
    conta.UsoBanco = Texto(q, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = static_cast<int>(Num(q, "IMPRIME_DIGITO_VERIFICADOR"));
    conta.CIP = Texto(q, "CIP");
    conta.NossoNumeroRegraPadrao = static_cast<int>(Num(q, "NOSSO_NUMERO_REGRA_PADRAO"));
    conta.BoletoResponsabilidade = Texto(q, "BOLETO_RESPONSABILIDADE");
    if (conta.BoletoResponsabilidade.empty())
        conta.BoletoResponsabilidade = "B";
    t.AceiteDocumento =
        Texto(q, "ACEITE_COBRANCA") == "S" ? TAceiteDocumento::adSim : TAceiteDocumento::adNao;
    // 10-13
    if (banco == 246 || banco == 643)
        t.Cedente.CodigoConvenio = Texto(q, "CODIGO_CONVENIO_PAGAMENTO");
    if (banco == 453) {
        const std::string id = Texto(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = rtl::Copy(id, 5, 2);
        conta.NumeroContrato = rtl::Copy(id, 7, 7);
        conta.DigitoContrato = rtl::Copy(id, 14, 1);
    }
    if (correspondente == "320" && Q_DadosCedente.Active() && !Q_DadosCedente.IsEmpty()) {
        t.Cedente.RazaoSocial = Q_DadosCedente.FieldByName("CEDENTE").AsString();
        t.Cedente.NumeroCPFCGC =
            FormataNumero15Digitos(Q_DadosCedente.FieldByName("CGC").AsString());
        t.Cedente.Endereco.Rua = Q_DadosCedente.FieldByName("ENDERECO").AsString();
        t.Cedente.Endereco.CEP = rtl::Copy(Q_DadosCedente.FieldByName("CEP").AsString(), 1, 8);
        t.Cedente.Endereco.Bairro = Q_DadosCedente.FieldByName("BAIRRO").AsString();
        t.Cedente.Endereco.Cidade = Q_DadosCedente.FieldByName("CIDADE").AsString();
        t.Cedente.Endereco.Estado = rtl::Copy(Q_DadosCedente.FieldByName("UF").AsString(), 1, 2);
    }
    if (codigo == "399" && Num(q, "COBRANCA_REGISTRADA") == 0) {
        t.Cedente.Endereco.Rua = Texto(q, "ENDERECO_CEDENTE");
        t.Cedente.Endereco.Complemento = Texto(q, "COMPLEMENTO_CEDENTE");
    }
    // 14: the agency.
    if (!Q_AgenciaBoleto.Active())
        AbrirAgencia(q);
    auto ag = [this](const char* campo) { return Q_AgenciaBoleto.FieldByName(campo).AsString(); };
    conta.CodigoAgencia = ag("CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = ag("DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = ag("CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = ag("DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = ag("NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = ag("DIGITO_CONTA_CORRESPONDENTE");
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
    const bool semImpressao = q.FieldByName("CARTEIRA_IMPRESSAO").IsNull();
    const int registrada = static_cast<int>(Num(q, "COBRANCA_REGISTRADA"));
    const int tipoCobranca = static_cast<int>(Num(q, "TIPO_COBRANCA_CARTEIRA"));
    if (banco == 741)
        t.Carteira = "19";
    else if (semImpressao) {
        if (banco == 453)
            t.Carteira = "CS-46";
        else if (banco == 422 && Metodo_Faturamento == "METODO_H")
            t.Carteira = "02";
        else if (banco == 399)
            t.Carteira = registrada == 1 ? "CSB" : "CNR";
        else
            t.Carteira = Texto(q, "CARTEIRA");
    } else if (banco == 399 && registrada == 1 && tipoCobranca == 0)
        t.Carteira = "CSB";
    else if (banco == 399 && registrada == 0 && tipoCobranca == 0)
        t.Carteira = "CNR";
    else
        t.Carteira = Texto(q, "CARTEIRA_IMPRESSAO");
    // 17-19: value, discount and interest.
    const double valor = Num(q, "VALOR");
    t.ValorDocumento = Moeda(valor);
    if (OpcaoValor != 2) {
        if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H") {
            t.ValorAbatimento = Moeda(Num(q, "VALOR_DESCONTO"));
        } else if (Metodo_Faturamento == "METODO_E") {
            t.ValorAbatimento = Moeda(Num(q, "VALOR_DESCONTO"));
            t.DataAbatimento = q.FieldByName("DATA_DESCONTO").AsDateTime();
        } else {
            t.DataDesconto = q.FieldByName("DATA_DESCONTO").AsDateTime();
            t.ValorDesconto = Moeda(Num(q, "VALOR_DESCONTO"));
        }
        t.ValorMoraJuros = Moeda(Calculo_Mora == "METODO_C" ? valor * Num(q, "MORA_DIARIA") / 100
                                                            : Num(q, "MORA_DIARIA"));
    }
    // 20: instructions and species.
    MontarInstrucoes(q, OpcaoValor, direta, r);
    // 21: the payer.
    t.Sacado.Nome = Texto(q, "NOME_CLIENTE");
    if (Texto(q, "TIPO_INSCRICAO") != "F") {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = FormataNumero15Digitos(Texto(q, "CNPJ_CLIENTE"));
    } else {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = Texto(q, "CNPJ_CLIENTE");
    }
    t.Sacado.Endereco.Rua = Texto(q, "ENDERECO");
    t.Sacado.Endereco.CEP = rtl::Copy(Texto(q, "CEP"), 1, 8);
    t.Sacado.Endereco.Bairro = Texto(q, "BAIRRO");
    t.Sacado.Endereco.Cidade = Texto(q, "CIDADE");
    t.Sacado.Endereco.Estado = rtl::Copy(Texto(q, "UF"), 1, 2);
    // 22: the abatement of the instructions.
    const bool abatimento = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                            Q_Parametros.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsFloat() == 1;
    t.DescontoAbatimento = !abatimento || ObservacaoValorAbatimento
                               ? Currency()
                               : Moeda(Num(q, "DESCONTO_ABATIMENTO"));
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
