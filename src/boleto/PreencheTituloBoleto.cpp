#include "boleto/PreencheTituloBoleto.h"

#include "boleto/CobreBemX.h"
#include "framework/global/FilesShell.h"
#include "framework/global/Rotinas.h"
#include "framework/global/Text.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::boleto {

namespace {

std::string Texto(db::Query& q, const char* campo) {
    return q.FieldByName(campo).AsString();
}
double Num(db::Query& q, const char* campo) {
    return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsFloat();
}
Currency Moeda(db::Query& q, const char* campo) {
    return velta::rtl::CurrencyOf(q.FieldByName(campo).Value());
}

}  // namespace

std::string FormatarCodigo(const std::string& formato, const std::string& texto) {
    const std::string digitos = SomenteNumeros(texto);
    if (digitos.empty())
        return texto;
    return rtl::FormatFloat(formato, rtl::StrToFloatDef(digitos, 0));
}

void ZerarTitulo(TqzTitulo& t) {
    t.Cedente = TqzCedente();
    t.Sacado = TqzPessoa();
    t.SacadoAvalista = TqzPessoa();
    t.DataDesconto = t.DataAbatimento = 0;
    t.ValorDesconto = t.ValorAbatimento = t.ValorMoraJuros = t.DescontoAbatimento = Currency();
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.AceiteDocumento = TAceiteDocumento::adNao;
    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
}

std::string PreencherBancoTitulo(TqzTitulo& t, db::Query& q) {
    const int banco = static_cast<int>(Num(q, "CODIGO_BANCO"));
    t.LocalPagamento = Texto(q, "LOCAL_PAGAMENTO");
    if (q.FieldByName("LOCAL_PAGAMENTO").IsNull())
        t.LocalPagamento =
            banco == 341 ? "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ" : Texto(q, "CIDADE");
    t.DataVencimento = q.FieldByName("DATA_VENCIMENTO").AsDateTime();
    t.DataJuliana = Texto(q, "VENCIMENTO_JULIANO");
    t.Parcela = Texto(q, "PARCELA");
    t.TipoIdentificadorBoleto = static_cast<int>(Num(q, "TIPO_IDENTIFICADOR_BOLETO"));
    t.CobrancaRegistrada = static_cast<int>(Num(q, "COBRANCA_REGISTRADA"));
    const std::string codigo =
        banco == 107 || banco == 741 ? std::string("237") : rtl::IntToStr(banco);
    t.Cedente.ContaBancaria.Banco.SetCodigo(codigo);
    return codigo;
}

void PreencherContaTitulo(TqzTitulo& t, db::Query& q) {
    TqzContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.NumeroConta = Texto(q, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = Texto(q, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = Texto(q, "TIPO_CONTA");
    conta.BancoCorrespondente = Texto(q, "BANCO_CORRESPONDENTE");
    conta.UsoBanco = Texto(q, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = static_cast<int>(Num(q, "IMPRIME_DIGITO_VERIFICADOR"));
    conta.CIP = Texto(q, "CIP");
    t.AceiteDocumento =
        Texto(q, "ACEITE_COBRANCA") == "S" ? TAceiteDocumento::adSim : TAceiteDocumento::adNao;
    if (Num(q, "CODIGO_BANCO") == 453) {
        const std::string id = Texto(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = rtl::Copy(id, 5, 2);
        conta.NumeroContrato = rtl::Copy(id, 7, 7);
        conta.DigitoContrato = rtl::Copy(id, 14, 1);
    }
}

void PreencherEnderecoCedente(TqzTitulo& t, db::Query& q, db::Query& dadosCedente,
                              const std::string& codigoBanco) {
    if (Texto(q, "BANCO_CORRESPONDENTE") == "320" && dadosCedente.Active() &&
        !dadosCedente.IsEmpty()) {
        t.Cedente.RazaoSocial = Texto(dadosCedente, "CEDENTE");
        t.Cedente.NumeroCPFCGC = FormataNumero15Digitos(Texto(dadosCedente, "CGC"));
        t.Cedente.Endereco.Rua = Texto(dadosCedente, "ENDERECO");
        t.Cedente.Endereco.CEP = rtl::Copy(Texto(dadosCedente, "CEP"), 1, 8);
        t.Cedente.Endereco.Bairro = Texto(dadosCedente, "BAIRRO");
        t.Cedente.Endereco.Cidade = Texto(dadosCedente, "CIDADE");
        t.Cedente.Endereco.Estado = rtl::Copy(Texto(dadosCedente, "UF"), 1, 2);
    }
    if (codigoBanco == "399" && Num(q, "COBRANCA_REGISTRADA") == 0) {
        t.Cedente.Endereco.Rua = Texto(q, "ENDERECO_CEDENTE");
        t.Cedente.Endereco.Complemento = Texto(q, "COMPLEMENTO_CEDENTE");
    }
}

void PreencherAgencia(TqzContaBancaria& conta, db::Query& agencia) {
    conta.CodigoAgencia = Texto(agencia, "CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = Texto(agencia, "DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = Texto(agencia, "CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = Texto(agencia, "DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = Texto(agencia, "NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = Texto(agencia, "DIGITO_CONTA_CORRESPONDENTE");
}

std::string CarteiraTitulo(db::Query& q, const std::string& metodoFaturamento) {
    const int banco = static_cast<int>(Num(q, "CODIGO_BANCO"));
    const int registrada = static_cast<int>(Num(q, "COBRANCA_REGISTRADA"));
    if (banco == 741)
        return "19";
    if (!q.FieldByName("CARTEIRA_IMPRESSAO").IsNull()) {
        if (banco == 399 && Num(q, "TIPO_COBRANCA_CARTEIRA") == 0 && registrada == 1)
            return "CSB";
        if (banco == 399 && Num(q, "TIPO_COBRANCA_CARTEIRA") == 0 && registrada == 0)
            return "CNR";
        return Texto(q, "CARTEIRA_IMPRESSAO");
    }
    if (banco == 453)
        return "CS-46";
    if (banco == 422 && metodoFaturamento == "METODO_H")
        return "02";
    if (banco == 399)
        return registrada == 1 ? "CSB" : "CNR";
    return Texto(q, "CARTEIRA");
}

void PreencherValoresTitulo(TqzTitulo& t, db::Query& q, const std::string& metodoFaturamento,
                            const std::string& calculoMora) {
    const Currency valor = Moeda(q, "VALOR");
    t.ValorDocumento = valor;
    if (metodoFaturamento == "METODO_C" || metodoFaturamento == "METODO_H" ||
        metodoFaturamento == "METODO_E") {
        t.ValorAbatimento = Moeda(q, "VALOR_DESCONTO");
        if (metodoFaturamento == "METODO_E")
            t.DataAbatimento = q.FieldByName("DATA_DESCONTO").AsDateTime();
    } else {
        t.DataDesconto = q.FieldByName("DATA_DESCONTO").AsDateTime();
        t.ValorDesconto = Moeda(q, "VALOR_DESCONTO");
    }
    // Under "METODO_C" the daily interest is a percentage of the value.
    t.ValorMoraJuros = calculoMora == "METODO_C" ? valor.Percent(Moeda(q, "MORA_DIARIA"))
                                                 : Moeda(q, "MORA_DIARIA");
}

void PreencherEnderecoSacado(TqzTitulo& t, db::Query& q) {
    t.Sacado.Nome = Texto(q, "NOME_CLIENTE");
    t.Sacado.Endereco.Rua = Texto(q, "ENDERECO");
    t.Sacado.Endereco.CEP = rtl::Copy(Texto(q, "CEP"), 1, 8);
    t.Sacado.Endereco.Bairro = Texto(q, "BAIRRO");
    t.Sacado.Endereco.Cidade = Texto(q, "CIDADE");
    t.Sacado.Endereco.Estado = rtl::Copy(Texto(q, "UF"), 1, 2);
}

void BancoContaCobreBemX(TCobreBemXContaCorrente& c, db::Query& q, db::Query& dadosCedente,
                         const std::string& metodoFaturamento) {
    const int banco = static_cast<int>(Num(q, "CODIGO_BANCO"));
    c.CodigoBanco = banco == 107 || banco == 741 ? std::string("237") : rtl::IntToStr(banco);
    c.Carteira = CarteiraTitulo(q, metodoFaturamento);
    c.NomeCedente = Texto(q, "NOME_CEDENTE");
    if (c.NomeCedente.empty() && dadosCedente.Active() && !dadosCedente.IsEmpty())
        c.NomeCedente = Texto(dadosCedente, "CEDENTE");
}

void PreencherDocumentoCobreBemX(TCobreBemXDocumento& d, db::Query& q,
                                 const std::string& calculoMora, const std::string& calculoMulta,
                                 Currency valorDesconto) {
    d.NumeroDocumento = NomeArquivoValido(Texto(q, "NUMERO_DOCUMENTO"));
    d.NomeSacado = Texto(q, "NOME_CLIENTE");
    if (Texto(q, "TIPO_INSCRICAO") == "F")
        d.CPFSacado = Texto(q, "CNPJ_CLIENTE");
    else
        d.CNPJSacado = Texto(q, "CNPJ_CLIENTE");
    d.EnderecoSacado = Texto(q, "ENDERECO");
    d.BairroSacado = Texto(q, "BAIRRO");
    d.CidadeSacado = Texto(q, "CIDADE");
    d.EstadoSacado = Texto(q, "UF");
    d.CepSacado = Texto(q, "CEP");
    const std::string hoje = rtl::FormatDateTime("dd/mm/yyyy", rtl::Now());
    d.DataDocumento = hoje;
    d.DataProcessamento = hoje;
    if (!q.FieldByName("DATA_VENCIMENTO").IsNull())
        d.DataVencimento =
            rtl::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA_VENCIMENTO").AsDateTime());
    d.ValorDocumento = Moeda(q, "VALOR");
    if (calculoMora == "METODO_C")
        d.PercentualJurosDiaAtraso = Num(q, "MORA_DIARIA");
    else
        d.ValorJurosDiaAtraso = Moeda(q, "MORA_DIARIA");
    if (calculoMulta == "METODO_A")
        d.PercentualMultaAtraso = Num(q, "MULTA");
    else
        d.valorMultaAtraso = Moeda(q, "MULTA");
    d.ValorDesconto = valorDesconto;
    d.ValorOutrosAcrescimos = {};
    d.PadroesBoleto.Demonstrativo.clear();
    d.AddEmailSacado().Nome = Texto(q, "NOME_CLIENTE");
    d.ControleProcessamentoDocumento.Imprime = 0;
    d.ControleProcessamentoDocumento.EnviaEmail = 0;
    d.ControleProcessamentoDocumento.GravaRemessa = 0;
}

}  // namespace velta::boleto
