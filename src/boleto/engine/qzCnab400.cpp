/*
 * Builds and reads files of fixed-position lines, 400 columns wide, with one title per detail
 * line. Going out, a header made from the first title is followed by a row for each title and a
 * trailer. Coming in, the header is read first, then the detail lines are turned into new titles
 * inside ACobranca. The small functions ahead of the two entry points translate enum values to
 * two-digit codes and back. Columns count from 1 and rows are built by joining pieces, so changing
 * the width of one piece moves everything after it.
 */
#include "boleto/engine/qzCnab400.h"

#include "boleto/engine/qzArquivos.h"
#include "platform/rtl/StrUtils.h"

using namespace qzarquivos;

namespace {

// Only the orders listed here can be sent. OcorrenciaInvalida must not return, because the
// function has no value to give on that path.
std::string Ocorrencia(const TqzTitulo& t) {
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
        case O::toRemessaAlterarNumeroControle:
            return "08";
        case O::toRemessaProtestar:
            return "09";
        case O::toRemessaCancelarInstrucaoProtesto:
            return "18";
        case O::toRemessaDispensarJuros:
            return "47";
        default:
            OcorrenciaInvalida(t);
    }
}

// Some kinds share a code, so the trip is not reversible: edNotaPromissoriaRural goes out as "02",
// and EspecieRetorno reads 2 as edNotaPromissoria. Kinds without a code of their own go out as
// "99".
std::string Especie(TEspecieDocumento e) {
    using E = TEspecieDocumento;
    switch (e) {
        case E::edDuplicataMercantil:
        case E::edDuplicataMercantialIndicacao:
            return "01";
        case E::edNotaPromissoria:
        case E::edNotaPromissoriaRural:
            return "02";
        case E::edNotaSeguro:
            return "03";
        case E::edMensalidadeEscolar:
            return "04";
        case E::edRecibo:
            return "05";
        case E::edContrato:
            return "06";
        case E::edCosseguros:
            return "07";
        case E::edDuplicataServico:
        case E::edDuplicataServicoIndicacao:
            return "08";
        case E::edLetraCambio:
            return "09";
        case E::edNotaDebito:
            return "13";
        default:
            return "99";
    }
}

// Return codes are a numbering of their own and do not mirror Ocorrencia: "09" going out orders a
// protest, while 9 coming back gives toRetornoBaixado. An unlisted code is not an error; it
// becomes toRetornoOutrasOcorrencias.
TTipoOcorrencia OcorrenciaRetorno(int codigo) {
    using O = TTipoOcorrencia;
    switch (codigo) {
        case 2:
            return O::toRetornoRegistroConfirmado;
        case 3:
            return O::toRetornoRegistroRecusado;
        case 6:
        case 8:
            return O::toRetornoLiquidado;
        case 9:
            return O::toRetornoBaixado;
        case 11:
            return O::toRetornoTituloEmSer;
        case 12:
            return O::toRetornoAbatimentoConcedido;
        case 13:
            return O::toRetornoAbatimentoCancelado;
        case 14:
            return O::toRetornoVencimentoAlterado;
        case 16:
        case 17:
            return O::toRetornoComandoRecusado;
        case 19:
            return O::toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return O::toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return O::toRetornoEncaminhadoACartorio;
        case 32:
            return O::toRetornoProtestado;
        case 34:
        case 45:
            return O::toRetornoDespesasProtesto;
        case 35:
        case 46:
            return O::toRetornoDespesasSustacaoProtesto;
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 33:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
        case 48:
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
            return O::toRetornoDebitoTarifas;
        default:
            return O::toRetornoOutrasOcorrencias;
    }
}

TEspecieDocumento EspecieRetorno(std::string_view d) {
    using E = TEspecieDocumento;
    // A blank field is settled here, before Inteiro has to make a number of it.
    if (velta::rtl::Trim(Campo(d, 174, 175)).empty())
        return E::edOutros;
    switch (Inteiro(d, 174, 175, "EspecieDocumento")) {
        case 1:
            return E::edDuplicataMercantil;
        case 2:
            return E::edNotaPromissoria;
        case 3:
            return E::edNotaSeguro;
        case 4:
            return E::edMensalidadeEscolar;
        case 5:
            return E::edRecibo;
        case 6:
            return E::edContrato;
        case 7:
            return E::edCosseguros;
        case 8:
            return E::edDuplicataServico;
        case 9:
            return E::edLetraCambio;
        case 13:
            return E::edNotaDebito;
        default:
            return E::edOutros;
    }
}

}  // namespace

bool GerarRemessaCnab400(const TqzBancoRegras& banco, TqzCobranca& ACobranca,
                         velta::rtl::TStringList& Remessa) {
    const std::string b = banco.CodigoBanco();
    Remessa.Clear();
    const TqzTituloList& titulos = ACobranca.Titulos();
    {
        const TqzTitulo& t = titulos[0];
        const TqzContaBancaria& c = t.Cedente.ContaBancaria;
        // The fields fill 100 columns, then 294 blanks and the six-digit record number bring the
        // line to 400. A wider field must be paid for by fewer blanks.
        Remessa.Add("01REMESSA01" + L("COBRANCA", 15) + Z(c.CodigoAgencia, 4, "agência") + "00" +
                    Z(c.NumeroConta, 5, "conta") + L(c.DigitoConta, 1, "dígito da conta") +
                    std::string(8, ' ') + L(t.Cedente.Nome, 30) + Z(c.Banco.Codigo(), 3) +
                    L(c.Banco.Nome(), 15) + Data(ACobranca.DataArquivo, "ddmmyy") +
                    std::string(294, ' ') + "000001");
    }
    for (int i = 0; i < titulos.Count(); ++i) {
        const TqzTitulo& t = titulos[i];
        const TqzContaBancaria& c = t.Cedente.ContaBancaria;
        // The check runs for every title, not just the one that fed the header, since one file
        // serves a single bank.
        ConfereBanco400(t, b, banco.GetNomeBanco());
        std::string d;
        d.reserve(400);
        d += InicioDetalhe400(t) + "00" + Z(c.NumeroConta, 5, "conta") +
             L(c.DigitoConta, 1, "dígito da conta");
        d += std::string(8, ' ') + L(t.SeuNumero, 25) + Z(t.NossoNumero, 8, "nosso número") +
             std::string(13, '0');
        d += Z(t.Carteira, 3, "carteira") + std::string(21, ' ') + "I" + Ocorrencia(t) +
             L(t.NumeroDocumento, 10);
        d += VencimentoValor400(t) + Especie(t.EspecieDocumento) +
             (t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N");
        d += Data(t.DataDocumento, "ddmmyy") + std::string(4, ' ') + Valor(t.ValorMoraJuros, 13);
        // A zero date stands for no discount date. Six zeros are written for it, the same width as
        // ddmmyy, so the amounts that follow stay in their columns.
        d += t.DataDesconto == 0 ? std::string("000000") : Data(t.DataDesconto, "ddmmyy");
        d += Valor(t.ValorDesconto, 13) + Valor(t.ValorIOF, 13) + Valor(t.ValorAbatimento, 13);
        d += Inscricao2(t.Sacado.TipoInscricao) +
             Z(t.Sacado.NumeroCPFCGC, 14, "CPF/CNPJ do sacado") + L(t.Sacado.Nome, 30);
        // 352-385 blank; the interest date (386-391) and the days (392-393)
        // are numbers the system leaves at zero.
        d += std::string(10, ' ') + EnderecoSacado400(t.Sacado.Endereco) + std::string(34, ' ') +
             "00000000" + " ";
        // The header is record 1, so the title at index 0 is numbered 000002 and the one at index
        // 9 is 000011.
        d += Z(std::to_string(i + 2), 6);
        Remessa.Add(d);
    }
    Remessa.Add(TrailerRemessa400(titulos.Count()));
    return true;
}

bool LerRetornoCnab400(const TqzBancoRegras& banco, TqzCobranca& ACobranca,
                       const velta::rtl::TStringList& Retorno) {
    const std::string b = banco.CodigoBanco();
    LimparRetorno(ACobranca, Retorno);
    TLeituraRetorno leitura(ACobranca, Retorno, 400);
    const std::string& h = Retorno[0];
    const std::string nomeCedente =
        CabecalhoRetorno400(ACobranca, leitura, h, b, banco.GetNomeBanco(), "");
    // The number is read inside Cabecalho, as detail fields are read inside Registro, so that the
    // reader handles a failed conversion in one place.
    leitura.Cabecalho([&] { ACobranca.NumeroArquivo = Inteiro(h, 109, 113, "NumeroArquivo"); });

    // Every detail line is read, up to the end of the file (a file cut
    // before its trailer keeps its last detail); each gets a title of its
    // own.
    for (int i = 1; i < Retorno.Count(); ++i) {
        if (Retorno[i].empty())
            continue;
        leitura.Registro([&] {
            const std::string& d = leitura.Linha(i);
            // Lines of other types, such as the trailer, still go through Linha but leave before a
            // title is made. This return ends the lambda only, and the loop moves on to the next
            // line.
            if (Campo(d, 1, 1) != "1")
                return;
            auto t = std::make_unique<TqzTitulo>();
            TqzContaBancaria& c = t->Cedente.ContaBancaria;
            DetalheRetorno400(d, *t);
            // The bank code comes from the rule set, not from the line.
            c.Banco.SetCodigo(b);
            c.NumeroConta = Campo(d, 24, 28);
            c.DigitoConta = Campo(d, 29, 29);
            // The account number and its digit also serve as the beneficiary's code, so both must
            // be read before these two assignments.
            t->Cedente.CodigoCedente = c.NumeroConta;
            t->Cedente.DigitoCodigoCedente = c.DigitoConta;
            t->Cedente.Nome = nomeCedente;
            t->NossoNumero = Campo(d, 63, 70);
            t->Carteira = Campo(d, 83, 85);
            t->TipoOcorrencia = OcorrenciaRetorno(Inteiro(d, 109, 110, "TipoOcorrencia"));
            t->EspecieDocumento = EspecieRetorno(d);
            // The three columns are where the parts of the date start; the 2 is the length of the
            // year, which differs from the four digits of the 240-column files.
            t->DataCredito = DataDe(d, 296, 298, 300, 2, "DataCredito");
            t->Sacado.TipoInscricao = TTipoInscricao::tiOutro;
            // Adding comes last: if a field above throws, the half-filled title is freed by its
            // unique_ptr and never reaches the list.
            ACobranca.Titulos().Add(std::move(t));
        });
    }
    leitura.Concluir();
    return true;
}
