#pragma once

// Pieces of the remittance and return lines shared by every layout
// (internal to the engine).

#include <string>
#include <string_view>

#include "boleto/engine/qzCobranca.h"
#include "platform/rtl/Exceptions.h"

namespace qzarquivos {

// Cents of an amount, zero-filled to `digitos`.
std::string Valor(Currency valor, int digitos);
// "ddmmyy" or "ddmmyyyy"; a zero date gives zeros when `zeros` is set.
std::string Data(TDateTime data, const char* formato);
// The two-digit inscription code ("01", "02", "03").
std::string Inscricao2(TTipoInscricao tipo);
// The inscription type of a two-digit code ("01", "02", else tiOutro).
TTipoInscricao InscricaoDe2(std::string_view codigo);
// Clears the batch's titles and refuses an empty return.
void LimparRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno);
// Characters `inicio`..`fim` (1-based, inclusive) of a line.
std::string Campo(std::string_view linha, int inicio, int fim);
// The same without its trailing blanks.
std::string Texto(std::string_view linha, int inicio, int fim);

// A field of a return line that cannot be read (the record is bad).
class ECampoRetorno : public velta::rtl::EConvertError {
public:
    using EConvertError::EConvertError;
};
// The field `nome` at `inicio`..`fim` as an integer; a field that is no
// number raises ECampoRetorno naming the field, its positions and text.
int Inteiro(std::string_view linha, int inicio, int fim, const char* nome);
// The same as an amount in cents.
Currency Dinheiro(std::string_view linha, int inicio, int fim, const char* nome);
// A date from day, month and year fields (a two-digit year above 69 is
// 19yy, otherwise 20yy); all zeros or blanks give 0; no valid date raises
// ECampoRetorno.
TDateTime DataDe(std::string_view linha, int dia, int mes, int ano, int digitosAno,
                 const char* nome);

// The reading of a return's lines record by record. A record that fails
// (a field raising ECampoRetorno, a line shorter than the record) is left
// out and noted with its line number; Concluir raises the notes together.
class TLeituraRetorno {
public:
    TLeituraRetorno(const TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno,
                    std::size_t tamanho)
        : cobranca_(ACobranca), retorno_(Retorno), tamanho_(tamanho) {}
    // The line at `indice` (0-based), which later failures name; a line
    // shorter than the record raises ECampoRetorno.
    const std::string& Linha(int indice);
    // A header or batch line: its failure refuses the whole file.
    template <class F>
    void Cabecalho(F&& ler) {
        try {
            ler();
        } catch (const ECampoRetorno& e) {
            RecusarArquivo(e.what());
        }
    }
    // One record: its failure leaves it out.
    template <class F>
    void Registro(F&& ler) {
        try {
            ler();
        } catch (const ECampoRetorno& e) {
            Anotar(e.what());
        }
    }
    // Raises the failures of the records, when any.
    void Concluir() const;

private:
    [[noreturn]] void RecusarArquivo(const std::string& motivo) const;
    void Anotar(const std::string& motivo);

    const TqzCobranca& cobranca_;
    const velta::rtl::TStringList& retorno_;
    std::size_t tamanho_;
    int atual_ = 0;
    std::string falhas_;
};
// The invalid-occurrence message of a remittance.
[[noreturn]] void OcorrenciaInvalida(const TqzTitulo& t);
// Rua + " " + Numero + " " + Complemento.
std::string EnderecoLinha(const TqzEndereco& e);
// The postcode's digits left-aligned in 8 positions, filled with "0"
// (refused when more than 8); the state right-aligned in 2, filled with
// blanks.
std::string Cep8(const TqzEndereco& e);
std::string Estado2(const TqzEndereco& e);

// The pieces every bank's CNAB 400 file keeps in the same place.
// A remittance detail's start: record type, beneficiary's inscription and
// agency (positions 1 to 21).
std::string InicioDetalhe400(const TqzTitulo& t);
// Due date, amount, bank and the blank collecting agency (positions 121 to
// 147).
std::string VencimentoValor400(const TqzTitulo& t);
// The payer's address, district, postcode, city and state (40 + 12 + 8 +
// 15 + 2 positions).
std::string EnderecoSacado400(const TqzEndereco& e);
// The remittance trailer of `titulos` titles.
std::string TrailerRemessa400(int titulos);
// Refuses a title of another bank than `banco`.
void ConfereBanco400(const TqzTitulo& t, std::string_view banco, std::string_view nomeBanco);
// Checks a return's header (`layout` ends the message of a file that is no
// return), that it comes from `banco`, reads the file date and gives the
// beneficiary's name.
// `h` is the first line of `leitura`.
std::string CabecalhoRetorno400(TqzCobranca& ACobranca, TLeituraRetorno& leitura,
                                const std::string& h, std::string_view banco,
                                std::string_view nomeBanco, std::string_view layout);
// A return detail's beneficiary inscription and agency, the title's own
// number, its amounts and the payer's name.
void DetalheRetorno400(std::string_view d, TqzTitulo& t);

}  // namespace qzarquivos
