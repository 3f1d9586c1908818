/*
 * Builds a plain-text report of a TqzCobranca: a header with the file data, then one block per
 * title, in collection order. GerarRelatorio drives it and appends lines to a single string list,
 * calling Parte twice per title for the two parties. Most optional fields are tested first and
 * leave no line when blank, zero or undated, so blocks differ in length. The report is only
 * returned as a list, and the method is const, so the titles are left as they were.
 */
#include "boleto/engine/qzCobranca.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The mask asks for grouped thousands, at least one integer digit and two decimals, so a zero
// amount still shows digits. The amount passes through double for display only; sums are done in
// Currency before they get here.
std::string Valor(Currency v) {
    return velta::rtl::FormatCurr("#,##0.00", v.ToDouble());
}

std::string Data(TDateTime d) {
    return velta::rtl::DateToStr(d);
}

// Text made only of blanks counts as not filled in, so a space-padded field does not produce an
// empty report line.
bool Preenchido(std::string_view s) {
    return !velta::rtl::Trim(s).empty();
}

// Maps the normalized occurrence to its report text. The results are string literals, so the
// pointer stays valid and needs no release. A new enumerator without a case of its own falls to
// the default text instead of failing, so add its case here when the enum grows.
const char* TextoOcorrencia(TTipoOcorrencia o) {
    using O = TTipoOcorrencia;
    switch (o) {
        case O::toRemessaRegistrar:
            return "Registrar o título no banco";
        case O::toRemessaBaixar:
            return "Baixar o título no banco";
        case O::toRemessaDebitarEmConta:
            return "Debitar em conta";
        case O::toRemessaConcederAbatimento:
            return "Conceder abatimento";
        case O::toRemessaCancelarAbatimento:
            return "Cancelar abatimento";
        case O::toRemessaConcederDesconto:
            return "Conceder desconto";
        case O::toRemessaCancelarDesconto:
            return "Cancelar desconto";
        case O::toRemessaAlterarVencimento:
            return "Alterar vencimento";
        case O::toRemessaProtestar:
            return "Protestar o título";
        case O::toRemessaCancelarInstrucaoProtesto:
            return "Cancelar instrução de protesto";
        case O::toRemessaDispensarJuros:
            return "Dispensar juros";
        case O::toRemessaAlterarNomeEnderecoSacado:
            return "Alterar nome e endereço do sacado";
        case O::toRemessaOutrasOcorrencias:
            return "Outras ocorrências de remessa";
        case O::toRetornoRegistroConfirmado:
            return "Registro do título foi confirmado";
        case O::toRetornoRegistroRecusado:
            return "Registro do título foi recusado";
        case O::toRetornoComandoRecusado:
            return "Comando recusado";
        case O::toRetornoLiquidado:
            return "O título foi liquidado";
        case O::toRetornoBaixado:
            return "O título foi baixado";
        case O::toRetornoRecebimentoInstrucaoBaixar:
            return "Recebimento de instrução para baixar título";
        case O::toRetornoBaixaOuLiquidacaoEstornada:
            return "Baixa / liquidação estornada";
        case O::toRetornoTituloEmSer:
            return "Título em ser";
        case O::toRetornoRecebimentoInstrucaoConcederAbatimento:
            return "Recebimento de instrução para conceder abatimento";
        case O::toRetornoAbatimentoConcedido:
            return "Abatimento concedido";
        case O::toRetornoRecebimentoInstrucaoCancelarAbatimento:
            return "Recebimento de instrução para cancelar abatimento";
        case O::toRetornoAbatimentoCancelado:
            return "Abatimento cancelado";
        case O::toRetornoRecebimentoInstrucaoConcederDesconto:
            return "Recebimento de instrução para conceder desconto";
        case O::toRetornoDescontoConcedido:
            return "Desconto concedido";
        case O::toRetornoRecebimentoInstrucaoCancelarDesconto:
            return "Recebimento de instrução para cancelar desconto";
        case O::toRetornoDescontoCancelado:
            return "Desconto cancelado";
        case O::toRetornoRecebimentoInstrucaoAlterarDados:
            return "Recebimento de instrução para alterar dados";
        case O::toRetornoDadosAlterados:
            return "Dados alterados";
        case O::toRetornoRecebimentoInstrucaoAlterarVencimento:
            return "Recebimento de instrução para alterar vencimento";
        case O::toRetornoVencimentoAlterado:
            return "Vencimento alterado";
        case O::toRetornoRecebimentoInstrucaoProtestar:
            return "Recebimento de instrução para protestar título";
        case O::toRetornoProtestado:
            return "Título protestado";
        case O::toRetornoRecebimentoInstrucaoSustarProtesto:
            return "Recebimento de instrução para sustar protesto";
        case O::toRetornoProtestoSustado:
            return "Protesto sustado";
        case O::toRetornoDebitoEmConta:
            return "Debitado em conta";
        case O::toRetornoRecebimentoInstrucaoAlterarNomeSacado:
            return "Recebimento de instrução para alterar nome do sacado";
        case O::toRetornoNomeSacadoAlterado:
            return "Nome do sacado alterado";
        case O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
            return "Recebimento instrução para alterar endereço do sacado";
        case O::toRetornoEnderecoSacadoAlterado:
            return "Endereço do sacado alterado";
        case O::toRetornoEncaminhadoACartorio:
            return "Título encaminhado para cartório";
        case O::toRetornoRetiradoDeCartorio:
            return "Título retirado do cartório";
        case O::toRetornoRecebimentoInstrucaoDispensarJuros:
            return "Recebimento de instrucão para dispensar juros";
        case O::toRetornoJurosDispensados:
            return "Juros dispensados";
        case O::toRetornoManutencaoTituloVencido:
            return "Manutenção de título vencido";
        case O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
            return "Recebimento de instrução para alterar tipo de cobrança";
        case O::toRetornoTipoCobrancaAlterado:
            return "Tipo de cobrança alterado";
        case O::toRetornoDespesasProtesto:
            return "Despesas com protesto";
        case O::toRetornoDespesasSustacaoProtesto:
            return "Despesas com sustação de protesto";
        case O::toRetornoProtestoOuSustacaoEstornado:
            return "Protesto ou sustação estornado";
        case O::toRetornoDebitoTarifas:
            return "Débito de tarifas";
        case O::toRetornoOutrasOcorrencias:
            return "Outra ocorrência de retorno";
        default:
            return "Outra ocorrência não identificada";
    }
}

// Appends the lines of one party to r. The cedente pointer is separate from p because the cedente
// code is read from TqzCedente, not from TqzPessoa; null means the party has no such code, and
// that line is skipped. The name line is written even when name and number are empty, while the
// address, bank and code lines depend on their own tests.
void Parte(velta::rtl::TStringList& r, const TqzPessoa& p, const TqzCedente* cedente) {
    switch (p.TipoInscricao) {
        case TTipoInscricao::tiPessoaFisica:
            r.Add(" Nome / CPF      : " + p.Nome + " / " +
                  FormatarMascara("!###\\.###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC));
            break;
        case TTipoInscricao::tiPessoaJuridica:
            // The mask has 14 digit places grouped 2-3-3-4-2. Each doubled backslash in the source
            // is a single one in the string, placed before a separator.
            r.Add(" Nome / CNPJ     : " + p.Nome + " / " +
                  FormatarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
            break;
        default:
            r.Add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
            break;
    }
    const TqzEndereco& e = p.Endereco;
    // Joining the fields tests them all at once: one filled field is enough to print the whole
    // line. The separators are fixed, so with only Rua A, 10, Natal and RN filled in, the text
    // starts "Rua A 10  -  - Natal - RN - ", with gaps where Complemento and Bairro would be.
    if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP))
        r.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " +
              e.Bairro + " - " + e.Cidade + " - " + e.Estado + " - " +
              FormatarMascara("#####\\-##;0; ", e.CEP));
    const TqzContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides this line; an agency or account number without a bank code is
    // not reported.
    if (Preenchido(c.Banco.Codigo()))
        r.Add(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " +
              c.Banco.Nome() + " / " + velta::rtl::Trim(c.CodigoAgencia) + " / " +
              velta::rtl::Trim(c.NumeroConta) + "-" + velta::rtl::Trim(c.DigitoConta));
    // The null test must come first, since the right-hand side dereferences the pointer. Code and
    // digit are tested together, so a code of 12345 with a blank digit prints as "12345-".
    if (cedente && Preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r.Add(" Código cedente  : " + velta::rtl::Trim(cedente->CodigoCedente) + "-" +
              velta::rtl::Trim(cedente->DigitoCodigoCedente));
}

}  // namespace

// Reads the current public fields and titles, so it reflects whatever the last GerarRemessa or
// LerRetorno left there. With no titles the result is the header alone, and nothing is thrown.
velta::rtl::TStringList TqzCobranca::GerarRelatorio() const {
    velta::rtl::TStringList r;
    const std::string igual(80, '=');
    r.Add(igual);
    r.Add("");
    r.Add("Nome do arquivo  : " + NomeArquivo);
    r.Add("Número do arquivo: " + std::to_string(NumeroArquivo));
    r.Add("Data do arquivo  : " + velta::rtl::DateTimeToStr(DataArquivo));
    // Values without a case are reported as Outro, here and for the movement type below, so the
    // header has the same number of lines whatever the values are.
    switch (LayoutArquivo) {
        case TLayoutArquivo::laCNAB240:
            r.Add("Layout do arquivo: CNAB240");
            break;
        case TLayoutArquivo::laCNAB400:
            r.Add("Layout do arquivo: CNAB400");
            break;
        default:
            r.Add("Layout do arquivo: Outro");
            break;
    }
    switch (TipoMovimento) {
        case TTipoMovimento::tmRemessa:
            r.Add("Tipo de movimento: Remessa");
            break;
        case TTipoMovimento::tmRetorno:
            r.Add("Tipo de movimento: Retorno");
            break;
        case TTipoMovimento::tmRemessaTeste:
            r.Add("Tipo de movimento: Remessa - Teste");
            break;
        case TTipoMovimento::tmRetornoTeste:
            r.Add("Tipo de movimento: Retorno - Teste");
            break;
        default:
            r.Add("Tipo de movimento: Outro");
            break;
    }
    r.Add("");
    r.Add(igual);

    // Amounts are compared with > against this value, so negative ones are left out of the report
    // just like zero ones.
    const Currency zero;
    for (int i = 0; i < titulos_.Count(); ++i) {
        const TqzTitulo& t = titulos_[i];
        r.Add("");
        // The std::string wrapper is required: both operands would otherwise be plain char
        // pointers, which C++ cannot add.
        r.Add(std::string("Tipo ocorrência  : ") + TextoOcorrencia(t.TipoOcorrencia));
        if (Preenchido(t.MotivoRejeicaoComando))
            r.Add("Motivo rejeição  : " + t.MotivoRejeicaoComando);
        if (Preenchido(t.SeuNumero))
            r.Add("Seu número       : " + t.SeuNumero);
        if (Preenchido(t.NossoNumero)) {
            std::string linha = "Nosso número     : " + t.NossoNumero;
            // The check digit is calculated only when the account has this setting at exactly 1;
            // otherwise the number is printed without it and CalcularDigitoNossoNumero is not
            // called.
            if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
                linha += "-" + t.CalcularDigitoNossoNumero();
            r.Add(linha);
        }
        if (Preenchido(t.Carteira))
            r.Add("Carteira         : " + t.Carteira);
        if (Preenchido(t.NumeroDocumento))
            r.Add("Número documento : " + t.NumeroDocumento);
        // A date equal to 0 is treated as not set, here and in the other date tests of this
        // method.
        if (t.DataDocumento != 0)
            r.Add("Data documento   : " + Data(t.DataDocumento));
        if (t.DataVencimento != 0)
            r.Add("Data vencimento  : " + Data(t.DataVencimento));
        if (t.DataOcorrencia != 0)
            r.Add("Data ocorrência  : " + Data(t.DataOcorrencia));
        if (t.DataCredito != 0)
            r.Add("Data crédito     : " + Data(t.DataCredito));
        // Printed without a test, so even a title with a zero amount shows this line.
        r.Add("Valor documento  : " + Valor(t.ValorDocumento));
        if (t.ValorDespesaCobranca > zero)
            r.Add("Despesa cobrança : " + Valor(t.ValorDespesaCobranca));
        if (t.DataAbatimento != 0)
            r.Add("Abatimento até   : " + Data(t.DataAbatimento));
        if (t.ValorAbatimento > zero)
            r.Add("Valor abatimento : " + Valor(t.ValorAbatimento));
        // The amount decides whether anything is printed, and the date only how it is labelled:
        // with a date it is a value per day next to its limit, without one a plain value. A date
        // without an amount is therefore not shown.
        if (t.ValorDesconto > zero) {
            if (t.DataDesconto != 0) {
                r.Add("Desconto até     : " + Data(t.DataDesconto));
                r.Add("Vr. desconto/dia : " + Valor(t.ValorDesconto));
            } else {
                r.Add("Valor desconto   : " + Valor(t.ValorDesconto));
            }
        }
        // Same scheme as the discount: DataMoraJuros turns the amount into a daily value with a
        // starting date, and is ignored when the amount is not above zero.
        if (t.ValorMoraJuros > zero) {
            if (t.DataMoraJuros != 0) {
                r.Add("Juros a partir de: " + Data(t.DataMoraJuros));
                r.Add("Valor juros/dia  : " + Valor(t.ValorMoraJuros));
            } else {
                r.Add("Valor mora/juros : " + Valor(t.ValorMoraJuros));
            }
        }
        if (t.ValorOutrosCreditos > zero)
            r.Add("Outros acréscimos: " + Valor(t.ValorOutrosCreditos));
        if (t.ValorIOF > zero)
            r.Add("Valor IOF        : " + Valor(t.ValorIOF));
        // Net amount, shown only once there is a credit date. With a document of 100.00,
        // collection cost 2.50, discount 5.00, interest 1.20, other expenses 0.30 and the rest
        // zero, it gives 93.40. ValorOutrasDespesas is subtracted although no line of its own
        // shows it, and ValorIOF takes no part. The result is not clamped at zero.
        if (t.DataCredito != 0)
            r.Add("Valor do crédito : " +
                  Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento -
                        t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos -
                        t.ValorOutrasDespesas));
        if (t.DataProtesto != 0)
            r.Add("Protestar em     : " + Data(t.DataProtesto));
        if (t.DataBaixa != 0)
            r.Add("Baixar em        : " + Data(t.DataBaixa));
        r.Add("CEDENTE");
        // The same object is passed twice: once as the general party, once to give access to the
        // cedente code.
        Parte(r, t.Cedente, &t.Cedente);
        r.Add("SACADO");
        Parte(r, t.Sacado, nullptr);
        const std::string instrucoes = t.Instrucoes.Text();
        if (Preenchido(instrucoes)) {
            r.Add("<INSTRUÇÕES>     :");
            // All instructions go in as one list entry, which may contain line breaks, so the
            // entry count of the report can be lower than its number of printed lines. TrimRight
            // drops the trailing break, leaving just the blank line added next.
            r.Add(velta::rtl::TrimRight(instrucoes));
        }
        r.Add("");
        // Closes each title, including the last one.
        r.Add(std::string(80, '-'));
    }
    return r;
}
