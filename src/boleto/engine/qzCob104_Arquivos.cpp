/*
 * Writes and reads bank 104's files in two layouts, of 240 and 400 columns. For a remittance the
 * layout asked for in ACobranca decides; for a return file the length of its first line does. In
 * the 240 layout a title takes two lines, P and Q going out and T and U coming back, while in the
 * 400 layout it takes one. Readers check the header before touching any detail, then add titles
 * one by one through a TLeituraRetorno, which must be closed with Concluir. The code tables differ
 * by direction and layout, so a code means nothing without knowing its table.
 */
#include <cmath>

#include "boleto/engine/qzArquivos.h"
#include "boleto/engine/qzCob104.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace qzarquivos;
using velta::rtl::Exception;

namespace {

// A std::string rather than a plain literal, so that the records below can start with kBanco +
// "0001"; two literals cannot be added.
const std::string kBanco = "104";

// The code for the remaining types depends on whose document it is: "9" for the payer, "3" for the
// beneficiary.
std::string Inscricao1(TTipoInscricao tipo, bool sacado) {
    switch (tipo) {
        case TTipoInscricao::tiPessoaFisica:
            return "1";
        case TTipoInscricao::tiPessoaJuridica:
            return "2";
        default:
            return sacado ? "9" : "3";
    }
}

// Both "3" and "9" come back as tiOutro, as does a blank or unknown code.
TTipoInscricao InscricaoDe1(std::string_view codigo) {
    if (codigo == "1")
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == "2")
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

// The agency and account digit of the beneficiary's account.
std::string DigitoAgenciaConta(const TqzContaBancaria& c) {
    // The digit covers 5 + 12 = 17 positions. The agency's own digit and the account's own digit
    // are left out of the sum.
    return Modulo11(Z(c.CodigoAgencia, 5) + Z(c.NumeroConta, 12), 9);
}

// The result is 20 positions long: 5 + 1 + 12 + 1 + 1. In the file header it lies at 53-72, where
// LerRetorno240 reads back all but the last position.
std::string AgenciaConta(const TqzContaBancaria& c) {
    return Z(c.CodigoAgencia, 5, "agência") + Z(c.DigitoAgencia, 1, "dígito da agência") +
           Z(c.NumeroConta, 12, "conta") + Z(c.DigitoConta, 1, "dígito da conta") +
           DigitoAgenciaConta(c);
}

// Whole days from `antes` to `depois` in `n` positions.
std::string Dias(TDateTime depois, TDateTime antes, int n, const char* campo) {
    // Dates are day counts with the time as a fraction, and trunc drops the fraction: 5.75 days
    // count as 5. Both callers first make sure that `depois` is the later date, so no minus sign
    // gets into the field.
    return Z(std::to_string(static_cast<long long>(std::trunc(depois - antes))), n, campo);
}

// The code goes into both the P and the Q line of a title. Two different orders, waiving interest
// and changing the payer's name or address, share "31". An order that is not listed ends in
// OcorrenciaInvalida, which must not return.
std::string Ocorrencia240(const TqzTitulo& t) {
    using O = TTipoOcorrencia;
    switch (t.TipoOcorrencia) {
        case O::toRemessaRegistrar:
            return "01";
        case O::toRemessaBaixar:
            return "02";
        case O::toRemessaConcederAbatimento:
            return "04";
        case O::toRemessaCancelarAbatimento:
            return "05";
        case O::toRemessaAlterarVencimento:
            return "06";
        case O::toRemessaConcederDesconto:
            return "07";
        case O::toRemessaCancelarDesconto:
            return "08";
        case O::toRemessaProtestar:
            return "09";
        case O::toRemessaCancelarInstrucaoProtesto:
            return "10";
        case O::toRemessaDispensarJuros:
        case O::toRemessaAlterarNomeEnderecoSacado:
            return "31";
        default:
            OcorrenciaInvalida(t);
    }
}

// Both layouts use this table, GerarRemessa400 included, so a change here alters the two kinds of
// file. Every result has two characters, and kinds without an entry go out as "99".
std::string Especie240(TEspecieDocumento e) {
    using E = TEspecieDocumento;
    switch (e) {
        case E::edCheque:
            return "01";
        case E::edDuplicataMercantil:
            return "02";
        case E::edDuplicataMercantialIndicacao:
            return "03";
        case E::edDuplicataServico:
            return "04";
        case E::edDuplicataServicoIndicacao:
            return "05";
        case E::edDuplicataRural:
            return "06";
        case E::edLetraCambio:
            return "07";
        case E::edNotaCreditoComercial:
            return "08";
        case E::edNotaCreditoExportacao:
            return "09";
        case E::edNotaCreditoIndustrial:
            return "10";
        case E::edNotaCreditoRural:
            return "11";
        case E::edNotaPromissoria:
            return "12";
        case E::edNotaPromissoriaRural:
            return "13";
        case E::edTriplicataMercantil:
            return "14";
        case E::edTriplicataServico:
            return "15";
        case E::edNotaSeguro:
            return "16";
        case E::edRecibo:
            return "17";
        case E::edFatura:
            return "18";
        case E::edNotaDebito:
            return "19";
        case E::edApoliceSeguro:
            return "20";
        case E::edMensalidadeEscolar:
            return "21";
        case E::edParcelaConsorcio:
            return "22";
        default:
            return "99";
    }
}

// There is no default case: a value outside the four listed falls out of the switch and reaches
// the throw, whose message names the title by both of its numbers.
std::string Emissao(const TqzTitulo& t) {
    switch (t.EmissaoBoleto) {
        case TEmissaoBoleto::ebBancoEmite:
            return "11";
        case TEmissaoBoleto::ebClienteEmite:
            return "22";
        case TEmissaoBoleto::ebBancoReemite:
            return "41";
        case TEmissaoBoleto::ebBancoNaoReemite:
            return "52";
    }
    throw Exception(
        FormatarMensagem("Identificação inválida de emissão de boleto em remessa - Nosso número: "
                         "%s / Seu número: %s",
                         {t.NossoNumero, t.SeuNumero}));
}

// "1" + date + amount when the amount is above zero, else `semValor` and zeros.
std::string ValorComData(Currency valor, TDateTime data, const char* semValor) {
    // Both branches return 24 positions, 1 + 8 + 15, so the fields after it do not move. An amount
    // without a date keeps its "1" and gets eight zeros as the date. A zero or negative amount is
    // written as no amount at all.
    if (valor > Currency())
        return "1" + (data == 0 ? std::string(8, '0') : Data(data, "ddmmyyyy")) + Valor(valor, 15);
    return semValor + std::string(8, '0') + std::string(15, '0');
}

void ConfereBanco240(const TqzTitulo& t) {
    // The code is brought to three positions before comparing, the width of kBanco.
    if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != kBanco)
        throw Exception(
            FormatarMensagem("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                             {t.NossoNumero, kBanco, "Caixa Econ. Federal"}));
}

// These codes belong to the 240 layout only. The same number can mean something else in
// OcorrenciaRetorno400: 6 is toRetornoLiquidado here and toRetornoDadosAlterados there.
TTipoOcorrencia OcorrenciaRetorno240(int codigo) {
    using O = TTipoOcorrencia;
    switch (codigo) {
        case 2:
            return O::toRetornoRegistroConfirmado;
        case 3:
        case 30:
            return O::toRetornoRegistroRecusado;
        case 6:
        case 17:
            return O::toRetornoLiquidado;
        case 9:
            return O::toRetornoBaixado;
        case 12:
            return O::toRetornoRecebimentoInstrucaoConcederAbatimento;
        case 13:
            return O::toRetornoRecebimentoInstrucaoCancelarAbatimento;
        case 14:
            return O::toRetornoRecebimentoInstrucaoAlterarVencimento;
        case 19:
            return O::toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return O::toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return O::toRetornoEncaminhadoACartorio;
        case 24:
            return O::toRetornoRetiradoDeCartorio;
        case 25:
            return O::toRetornoProtestado;
        case 26:
            return O::toRetornoComandoRecusado;
        case 27:
            return O::toRetornoRecebimentoInstrucaoAlterarDados;
        case 28:
            return O::toRetornoDebitoTarifas;
        case 36:
            return O::toRetornoRecebimentoInstrucaoConcederDesconto;
        case 37:
            return O::toRetornoRecebimentoInstrucaoCancelarDesconto;
        case 43:
            return O::toRetornoProtestoOuSustacaoEstornado;
        case 44:
            return O::toRetornoBaixaOuLiquidacaoEstornada;
        case 45:
            return O::toRetornoDadosAlterados;
        default:
            return O::toRetornoOutrasOcorrencias;
    }
}

// Code 2 is toRetornoBaixado in this table but toRetornoRegistroConfirmado in the 240 one, so the
// two cannot be merged. Unlisted codes become toRetornoOutrasOcorrencias.
TTipoOcorrencia OcorrenciaRetorno400(int codigo) {
    using O = TTipoOcorrencia;
    switch (codigo) {
        case 1:
            return O::toRetornoRegistroConfirmado;
        case 2:
        case 23:
        case 24:
            return O::toRetornoBaixado;
        case 3:
            return O::toRetornoAbatimentoConcedido;
        case 4:
            return O::toRetornoAbatimentoCancelado;
        case 5:
            return O::toRetornoVencimentoAlterado;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 30:
            return O::toRetornoDadosAlterados;
        case 20:
            return O::toRetornoTituloEmSer;
        case 21:
        case 22:
            return O::toRetornoLiquidado;
        case 25:
            return O::toRetornoProtestado;
        case 26:
            return O::toRetornoEncaminhadoACartorio;
        case 27:
            return O::toRetornoProtestoSustado;
        case 28:
        case 29:
            return O::toRetornoProtestoOuSustacaoEstornado;
        case 31:
        case 32:
            return O::toRetornoDebitoTarifas;
        case 33:
            return O::toRetornoBaixaOuLiquidacaoEstornada;
        case 99:
            return O::toRetornoRegistroRecusado;
        default:
            return O::toRetornoOutrasOcorrencias;
    }
}

}  // namespace

// An unsupported layout gives false and leaves Remessa as it was, because clearing happens inside
// the two writers. Other failures arrive as exceptions, so a caller has to handle both.
bool TqzBanco104::GerarRemessa(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const {
    switch (ACobranca.LayoutArquivo) {
        case TLayoutArquivo::laCNAB240:
            return GerarRemessa240(ACobranca, Remessa);
        case TLayoutArquivo::laCNAB400:
            return GerarRemessa400(ACobranca, Remessa);
        default:
            return false;
    }
}

bool TqzBanco104::LerRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const {
    LimparRetorno(ACobranca, Retorno);
    // The layout is judged by the first line alone, and LayoutArquivo is an output here: any value
    // the caller had set is replaced. A length other than 240 or 400 sets laOutro and then throws.
    const std::size_t tamanho = Retorno[0].size();
    if (tamanho == 240)
        return LerRetorno240(ACobranca, Retorno);
    if (tamanho == 400)
        return LerRetorno400(ACobranca, Retorno);
    ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw Exception("Tamanho de registro inválido: " + std::to_string(tamanho));
}

// Writes a file header, one batch header, a P and a Q line per title, a batch trailer and a file
// trailer. Each line is joined from pieces that must add up to 240 positions. Remessa doubles as
// the line counter for the trailers, so nothing else may be added to it in between.
bool TqzBanco104::GerarRemessa240(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const {
    Remessa.Clear();
    const TqzTituloList& titulos = ACobranca.Titulos();
    if (titulos.Count() == 0)
        throw Exception("Não há títulos para gerar remessa");
    // The beneficiary in both headers is that of the first title. The account in each P line comes
    // from the title itself.
    const TqzTitulo& primeiro = titulos[0];
    ConfereBanco240(primeiro);
    const TqzCedente& ced = primeiro.Cedente;
    const TqzContaBancaria& conta = ced.ContaBancaria;
    // A test remittance differs only by the mark REMESSA-TESTE in the file header; the title lines
    // are built the same way.
    const bool teste = ACobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste;

    const std::string cnpj = Z(ced.NumeroCPFCGC, 14, "CPF/CNPJ do cedente");
    const std::string cedente = Z(ced.CodigoCedente, 16, "código do cedente");
    // The same number goes into both headers at different widths, 6 positions in the file header
    // and 8 in the batch header, so it is kept unpadded here.
    const std::string numero = std::to_string(ACobranca.NumeroArquivo);
    Remessa.Add(kBanco + "0000" + "0" + std::string(9, ' ') + Inscricao1(ced.TipoInscricao, false) +
                cnpj + cedente + std::string(4, ' ') + AgenciaConta(conta) + L(ced.Nome, 30) +
                L("CAIXA ECONOMICA FEDERAL", 30) + std::string(10, ' ') + "1" +
                Data(ACobranca.DataArquivo, "ddmmyyyy") + Data(ACobranca.DataArquivo, "hhnnss") +
                Z(numero, 6, "número do arquivo") + "030" + "00000" + std::string(20, ' ') +
                (teste ? L("REMESSA-TESTE", 20) : std::string(20, ' ')) + std::string(29, ' '));
    // 200-207, the credit date, is a number the remittance leaves at zero.
    Remessa.Add(kBanco + "0001" + "1" + "R" + "01" + "00" + "020" + " " +
                Inscricao1(ced.TipoInscricao, false) + "0" + cnpj + cedente + std::string(4, ' ') +
                AgenciaConta(conta) + L(ced.Nome, 30) + std::string(80, ' ') + Z(numero, 8) +
                Data(ACobranca.DataArquivo, "ddmmyyyy") + std::string(8, '0') +
                std::string(33, ' '));

    // Points into the title list, which stays unchanged while the loop runs. Null means that no
    // account has been formatted yet.
    const TqzContaBancaria* contaAnterior = nullptr;
    std::string agenciaConta;
    for (int i = 0; i < titulos.Count(); ++i) {
        const TqzTitulo& t = titulos[i];
        ConfereBanco240(t);
        // Worked out before either line is added, so an order that cannot be sent leaves no P line
        // without its Q.
        const std::string ocorrencia = Ocorrencia240(t);
        const TqzContaBancaria& c = t.Cedente.ContaBancaria;
        // The account part is the same for every title of one account.
        if (!contaAnterior || contaAnterior->CodigoAgencia != c.CodigoAgencia ||
            contaAnterior->DigitoAgencia != c.DigitoAgencia ||
            contaAnterior->NumeroConta != c.NumeroConta ||
            contaAnterior->DigitoConta != c.DigitoConta) {
            // The condition compares the very four fields that AgenciaConta reads. If that
            // function starts using another field, the comparison needs it too, or a title could
            // carry the previous account's text.
            agenciaConta = AgenciaConta(c);
            contaAnterior = &c;
        }
        std::string p;
        p.reserve(240);
        // Each title takes two record numbers: index 0 gets 00001 for P and 00002 for Q, index 1
        // gets 00003 and 00004. The batch header is not counted in this sequence.
        p += kBanco + "0001" + "3" + Z(std::to_string(2 * i + 1), 5) + "P" + " " + ocorrencia;
        p += agenciaConta + std::string(9, ' ') + Z(t.NossoNumero, 11, "nosso número") + "111" +
             Emissao(t);
        // SeuNumero goes out twice in this line, in 11 positions at 63-73 and again in 25
        // positions at 196-220.
        p += Z(t.SeuNumero, 11) + std::string(4, ' ') + Data(t.DataVencimento, "ddmmyyyy");
        p += Valor(t.ValorDocumento, 15) + "00000" + " " + Especie240(t.EspecieDocumento);
        p += t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N";
        p += Data(t.DataDocumento, "ddmmyyyy");
        // The last argument is the code for no amount: "4" for interest, "0" for the discount on
        // the next line.
        p += ValorComData(t.ValorMoraJuros, t.DataMoraJuros, "4");
        p += ValorComData(t.ValorDesconto, t.DataDesconto, "0");
        p += Valor(t.ValorIOF, 15) + Valor(t.ValorAbatimento, 15) + L(t.SeuNumero, 25);
        // A protest date on or before the due date counts as none and gives "300". With a due date
        // of the 10th and protest on the 15th of the same month the field is "105". Either way it
        // fills three positions.
        p += t.DataProtesto > t.DataVencimento
                 ? "1" + Dias(t.DataProtesto, t.DataVencimento, 2, "dias para protesto")
                 : std::string("300");
        // Same pattern as the protest field but with three digits of days, so four positions in
        // all: 30 days after the due date gives "1030".
        p += t.DataBaixa > t.DataVencimento
                 ? "1" + Dias(t.DataBaixa, t.DataVencimento, 3, "dias para baixa")
                 : std::string("2000");
        // 230-239: a number the remittance leaves at zero.
        p += "09" + std::string(10, '0') + " ";
        Remessa.Add(p);

        const TqzPessoa& s = t.Sacado;
        std::string q;
        q.reserve(240);
        q += kBanco + "0001" + "3" + Z(std::to_string(2 * i + 2), 5) + "Q" + " " + ocorrencia;
        // The payer's document takes 15 positions here, against 14 for the beneficiary's in the
        // headers.
        q += Inscricao1(s.TipoInscricao, true) + Z(s.NumeroCPFCGC, 15, "CPF/CNPJ do sacado") +
             L(s.Nome, 40);
        q += L(EnderecoLinha(s.Endereco), 40) + L(s.Endereco.Bairro, 15) + Cep8(s.Endereco);
        q += L(s.Endereco.Cidade, 15) + Estado2(s.Endereco) + "0" + std::string(15, '0');
        q += std::string(71, ' ');
        Remessa.Add(q);
    }
    // The amounts at 53-69 and the count and amount at 93-115 are numbers
    // the remittance leaves at zero.
    Remessa.Add(kBanco + "0001" + "5" + std::string(9, ' ') +
                Z(std::to_string(Remessa.Count()), 6) + "000000" + std::string(17, '0') +
                std::string(6, ' ') + std::string(17, '0') + "000000" + std::string(17, '0') +
                std::string(23, '0') + std::string(8, ' ') + std::string(117, ' '));
    // The counts rely on when Remessa is asked. With 3 titles it holds 8 lines before the batch
    // trailer: the file header, the batch header and 6 details. That equals the batch's own size,
    // as its trailer takes the place of the file header. Now it holds 9, and adding 1 for this
    // line gives the file's total of 10.
    Remessa.Add(kBanco + "9999" + "9" + std::string(9, ' ') + "000001" +
                Z(std::to_string(Remessa.Count() + 1), 6) + std::string(6, ' ') +
                std::string(205, ' '));
    return true;
}

bool TqzBanco104::GerarRemessa400(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const {
    Remessa.Clear();
    const TqzTituloList& titulos = ACobranca.Titulos();
    {
        const TqzTitulo& t = titulos[0];
        const TqzContaBancaria& c = t.Cedente.ContaBancaria;
        // Fields and blanks fill 389 columns, the file number takes 390-394 and the record number
        // 395-400. LerRetorno400 looks for the file number in the same columns.
        Remessa.Add("01REMESSA01" + L("COBRANCA", 15) + Z(c.CodigoAgencia, 4, "agência") +
                    Z(c.NumeroConta, 11, "conta") + L(c.DigitoConta, 1, "dígito da conta") +
                    std::string(4, ' ') + L(t.Cedente.Nome, 30) + Z(c.Banco.Codigo(), 3) +
                    L("C ECON FEDERAL", 15) + Data(ACobranca.DataArquivo, "ddmmyy") +
                    std::string(289, ' ') +
                    Z(std::to_string(ACobranca.NumeroArquivo), 5, "número do arquivo") + "000001");
    }
    for (int i = 0; i < titulos.Count(); ++i) {
        const TqzTitulo& t = titulos[i];
        const TqzContaBancaria& c = t.Cedente.ContaBancaria;
        // Every title is checked against the bank, as the header speaks for a single one.
        ConfereBanco400(t, kBanco, "Caixa Econ. Federal");
        // This layout registers titles only: any other order would go out
        // as a registration.
        if (t.TipoOcorrencia != TTipoOcorrencia::toRemessaRegistrar)
            OcorrenciaInvalida(t);
        std::string instrucoes;
        // Instructions are joined with one blank between them, none in front: "A" and "B" give "A
        // B".
        for (int k = 0; k < t.Instrucoes.Count(); ++k)
            instrucoes += (k > 0 ? " " : "") + t.Instrucoes[k];
        // A line break inside an instruction would split the record in two. Each CR or LF is
        // replaced by one blank, so a CR LF pair leaves two.
        for (char& ch : instrucoes)
            if (ch == '\r' || ch == '\n')
                ch = ' ';
        const TqzPessoa& s = t.Sacado;
        std::string d;
        d.reserve(400);
        d += InicioDetalhe400(t) + Z(c.NumeroConta, 11, "conta") +
             L(c.DigitoConta, 1, "dígito da conta") + "  " + "00";
        d += L(t.SeuNumero, 25) + Z(t.NossoNumero, 10, "nosso número") +
             Z(t.CalcularDigitoNossoNumero(), 1);
        // The fixed "01" is the registration order, the only one that gets past the check above.
        // Allowing others means replacing this literal as well.
        d += std::string(3, ' ') + L(instrucoes, 30) + Z(t.Carteira, 2, "carteira") + "01" +
             L(t.SeuNumero, 10);
        d += VencimentoValor400(t) + Especie240(t.EspecieDocumento) +
             (t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N") +
             Data(t.DataDocumento, "ddmmyy") + std::string(4, ' ');
        // This layout takes no interest, discount, tax or rebate from the title. The 58 zeros hold
        // those columns so that the payer's data starts in the right place.
        d += std::string(13, '0') + "000000" + std::string(39, '0');
        d += Inscricao2(s.TipoInscricao) + Z(s.NumeroCPFCGC, 14, "CPF/CNPJ do sacado") +
             L(s.Nome, 40);
        d += EnderecoSacado400(s.Endereco) + "000000" + std::string(10, '0');
        // The header is record 1, so the title at index 0 gets 000002.
        d += std::string(22, ' ') + "0000" + "1" + Z(std::to_string(i + 2), 6);
        Remessa.Add(d);
    }
    Remessa.Add(TrailerRemessa400(titulos.Count()));
    return true;
}

bool TqzBanco104::LerRetorno240(TqzCobranca& ACobranca,
                                const velta::rtl::TStringList& Retorno) const {
    LimparRetorno(ACobranca, Retorno);
    const std::string& h = Retorno[0];
    // The length is tested before any column is read, since the checks below look as far as column
    // 143.
    if (h.size() != 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw Exception("Tamanho de registro diferente de 240 bytes. Tamanho = " +
                        std::to_string(h.size()) + " bytes");
    }
    // Set before the remaining checks, so a file refused further down still leaves laCNAB240
    // behind.
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    // GerarRemessa240 writes "1" in this column, so a remittance file given by mistake stops here.
    if (Campo(h, 143, 143) != "2")
        throw Exception(ACobranca.NomeArquivo +
                        " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (Campo(h, 1, 3) != kBanco)
        throw Exception(FormatarMensagem("Este não é um retorno de cobrança do banco %s - %s",
                                         {kBanco, "Caixa Econ. Federal"}));
    if (Campo(h, 8, 8) != "0")
        throw Exception(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout "
            "CNAB240");
    // The beneficiary is read once from the file header and later copied into each title that has
    // a T line.
    TqzCedente cedente;
    cedente.TipoInscricao = InscricaoDe1(Campo(h, 18, 18));
    cedente.NumeroCPFCGC = Campo(h, 19, 32);
    cedente.CodigoCedente = Campo(h, 33, 48);
    cedente.ContaBancaria.Banco.SetCodigo(kBanco);
    cedente.ContaBancaria.CodigoAgencia = Campo(h, 53, 57);
    cedente.ContaBancaria.DigitoAgencia = Campo(h, 58, 58);
    cedente.ContaBancaria.NumeroConta = Campo(h, 59, 70);
    cedente.ContaBancaria.DigitoConta = Campo(h, 71, 71);
    // Column 72, the joint digit of agency and account, is passed over; the name starts at 73.
    cedente.Nome = velta::rtl::Trim(Campo(h, 73, 102));

    if (Retorno.Count() < 2 || Campo(Retorno[1], 9, 11) != "T01")
        throw Exception("Este não é um lote de retorno de cobrança");
    TLeituraRetorno leitura(ACobranca, Retorno, 240);
    leitura.Cabecalho([&] {
        const std::string& lote = leitura.Linha(1);
        // The start columns of the date's parts, then the length of the year: 192-199 holds eight
        // digits.
        ACobranca.DataArquivo = DataDe(lote, 192, 194, 196, 4, "DataArquivo");
        ACobranca.NumeroArquivo = Inteiro(lote, 184, 191, "NumeroArquivo");
    });

    // Each segment T starts a title of its own; a U right after it completes
    // that title. Every detail line to the end of the file is read; a title
    // whose T or U cannot be read is left out.
    auto segmento = [&](int i, char letra) {
        // Being out of range is a plain "no", which lets the loop ask about the line after the
        // last one.
        if (i >= Retorno.Count())
            return false;
        const std::string& l = Retorno[i];
        // Column 8 holds the record type and column 14 the segment letter, the same places where
        // GerarRemessa240 puts "3" and "P" or "Q".
        return Campo(l, 8, 8) == "3" && Campo(l, 14, 14) == std::string(1, letra);
    };
    int i = 2;
    while (i < Retorno.Count()) {
        if (Retorno[i].empty()) {
            ++i;
            continue;
        }
        const bool temT = segmento(i, 'T');
        // After a T the U is looked for on the next line, otherwise on this one. A U without a T
        // before it therefore makes a title of its own, holding only what the U line carries.
        const bool temU = segmento(temT ? i + 1 : i, 'U');
        if (!temT && !temU) {
            // Trailers and other segments still pass through Linha, but no title comes out of
            // them.
            leitura.Registro([&] { leitura.Linha(i); });
            ++i;
            continue;
        }
        // The lambda captures by reference and i moves on before it runs, so the first line of the
        // title is kept apart. With T at 2 and U at 3, inicio stays 2 and i becomes 4.
        const int inicio = i;
        // Advancing before the fields are read means that a title that fails is not tried again
        // and cannot hold up the loop.
        i += (temT ? 1 : 0) + (temU ? 1 : 0);
        leitura.Registro([&] {
            auto titulo = std::make_unique<TqzTitulo>();
            TqzTitulo& t = *titulo;
            int k = inicio;
            if (temT) {
                // k steps on only when a T is read, so the U below is found at inicio + 1 after a
                // T and at inicio when it stands alone.
                const std::string& l = leitura.Linha(k++);
                t.TipoOcorrencia = OcorrenciaRetorno240(Inteiro(l, 16, 17, "TipoOcorrencia"));
                t.NossoNumero = Campo(l, 47, 56);
                t.SeuNumero = Texto(l, 59, 69);
                t.DataVencimento = DataDe(l, 74, 76, 78, 4, "DataVencimento");
                t.ValorDocumento = Dinheiro(l, 82, 96, "ValorDocumento");
                // Each title gets the header's beneficiary through Assign, not a reference to the
                // local variable.
                t.Cedente.Assign(cedente);
                t.Sacado.TipoInscricao = InscricaoDe1(Campo(l, 133, 133));
                t.Sacado.NumeroCPFCGC = Campo(l, 134, 148);
                t.Sacado.Nome = velta::rtl::Trim(Campo(l, 149, 188));
                t.ValorDespesaCobranca = Dinheiro(l, 199, 213, "ValorDespesaCobranca");
                t.MotivoRejeicaoComando = Campo(l, 214, 223);
            }
            if (temU) {
                const std::string& l = leitura.Linha(k++);
                t.ValorMoraJuros = Dinheiro(l, 18, 32, "ValorMoraJuros");
                t.ValorDesconto = Dinheiro(l, 33, 47, "ValorDesconto");
                t.ValorAbatimento = Dinheiro(l, 48, 62, "ValorAbatimento");
                t.ValorIOF = Dinheiro(l, 63, 77, "ValorIOF");
                t.ValorOutrasDespesas = Dinheiro(l, 108, 122, "ValorOutrasDespesas");
                t.ValorOutrosCreditos = Dinheiro(l, 123, 137, "ValorOutrosCreditos");
                t.DataCredito = DataDe(l, 146, 148, 150, 4, "DataCredito");
            }
            // Reached only when every field of both lines was read; until then the unique_ptr owns
            // the title and frees it if something throws.
            ACobranca.Titulos().Add(std::move(titulo));
        });
    }
    leitura.Concluir();
    return true;
}

bool TqzBanco104::LerRetorno400(TqzCobranca& ACobranca,
                                const velta::rtl::TStringList& Retorno) const {
    LimparRetorno(ACobranca, Retorno);
    const std::string& h = Retorno[0];
    // The same guard as in the 240 reader: the length must be right before any column is used.
    if (h.size() != 400) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw Exception("Tamanho de registro diferente de 400 bytes. Tamanho = " +
                        std::to_string(h.size()) + " bytes");
    }
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    TLeituraRetorno leitura(ACobranca, Retorno, 400);
    // Reads the header through the shared helper and keeps the beneficiary's name, which is then
    // given to each title.
    const std::string nome = CabecalhoRetorno400(ACobranca, leitura, h, kBanco,
                                                 "Caixa Econ. Federal", " com layout CNAB400");
    leitura.Cabecalho([&] { ACobranca.NumeroArquivo = Inteiro(h, 390, 394, "NumeroArquivo"); });
    for (int i = 1; i < Retorno.Count(); ++i) {
        if (Retorno[i].empty())
            continue;
        leitura.Registro([&] {
            const std::string& d = leitura.Linha(i);
            // Anything but a detail line, the trailer for instance, ends here without a title.
            if (Campo(d, 1, 1) != "1")
                return;
            auto titulo = std::make_unique<TqzTitulo>();
            TqzTitulo& t = *titulo;
            DetalheRetorno400(d, t);
            t.Cedente.ContaBancaria.Banco.SetCodigo(kBanco);
            t.Cedente.Nome = nome;
            t.NossoNumero = Campo(d, 63, 72);
            // Account and digit are in the same columns, 22-32 and 33, as in the rows of
            // GerarRemessa400.
            t.Cedente.ContaBancaria.NumeroConta = Campo(d, 22, 32);
            t.Cedente.ContaBancaria.DigitoConta = Campo(d, 33, 33);
            // Three columns are read as one number, so "021" becomes 21 and gives
            // toRetornoLiquidado.
            t.TipoOcorrencia = OcorrenciaRetorno400(Inteiro(d, 80, 82, "TipoOcorrencia"));
            // The same three columns are also kept as text, leading zeros included, so the bank's
            // own code is still there when several codes map to one event.
            t.MotivoRejeicaoComando = Campo(d, 80, 82);
            t.Carteira = Campo(d, 107, 108);
            t.DataCredito = DataDe(d, 294, 296, 298, 2, "DataCredito");
            // The title is handed over as the last step, so a field that throws above leaves
            // nothing in the list.
            ACobranca.Titulos().Add(std::move(titulo));
        });
    }
    leitura.Concluir();
    return true;
}
