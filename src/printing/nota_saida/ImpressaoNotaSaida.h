#pragma once

// What every outbound-invoice layout shares: the selection of the chosen
// notes, the numbering of pre-printed forms under the table lock, the
// transaction of one note, and the common formatting rules.
//
// One note is one transaction: the lock on VELTA_MAT.NOTA_SAIDA_SEQUENCIA,
// the number read, the titles renumbered and the mark stored all commit
// together, after the job was rendered and before it is released to the
// printer (EntregaNumerada); a failure, a cancelled set-up or a preview
// undoes it, so no number is ever printed twice nor lost.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Currency.h"
#include "platform/textprint/Style.h"

class TF_Nota_Faturada;

namespace velta::db {
class Dataset;
class Field;
}  // namespace velta::db
namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

// The chosen notes (key 0 of the key list) in Q_Imprime_Nota, in the order
// of their stored number, on the first.
void SelecionaNotasChave0(TF_Nota_Faturada& tela);

// Takes the exclusive lock on the last-number table (held until the
// transaction ends).
void TravaNumeracao(db::Database& base);
// Under the lock: the next form number of the company (one past its last
// printed number; 1 for a company that has printed none).
double ProximoNumeroFormulario(db::Database& base, double empresa);
// Under the lock: true when another note of the company, series and species
// already carries that number.
bool NumeroJaUtilizado(db::Database& base, double numero, double empresa, const rtl::Variant& serie,
                       const rtl::Variant& especie, double sequencialNota);

// The note keys of the screen's comma-separated list (clausula_in), to be
// bound as numbers; an empty list gives none, an entry that is not a whole
// number is refused with its text.
std::vector<double> ChavesDaLista(const std::string& lista);

// The chosen notes of the screen's list (clausula_in) in Q_Imprime_Nota,
// on the first: its SQL text `sql`, then "<coluna> IN (...)" with each key
// bound as a number and the order of the stored number `ordem`. False, and
// nothing opened, for an empty list.
bool SelecionaNotasDaLista(TF_Nota_Faturada& tela, const std::string& sql,
                           const std::string& coluna, const std::string& ordem);

// The number in its shortest text; of a longer one its last six digits.
std::string NumeroCurto(double numero);

// Forms that show six digits of the number: a number whose last six digits
// are all zero is skipped (1000000 becomes 1000001).
double SaltaSeisZeros(double numero);
// The number as such a form shows it: the last six digits of a longer
// number, else in the mask "000000".
std::string SeisDigitos(double numero);

class TransacaoNota;
// Under form control (controla_formulario > 0), a number that another
// printed note carries (NumeroJaUtilizado) is refused: the note's
// transaction undone, " Já existe uma Nota impressa com este mesmo número!"
// shown and the silent abort raised.
void RecusaNumeroJaUtilizado(const TF_Nota_Faturada& tela, db::Database& base,
                             TransacaoNota& transacao, double numero, double empresa,
                             const rtl::Variant& serie, const rtl::Variant& especie,
                             double sequencialNota);

// The transaction of one note on the connection: started when none is
// open, rolled back when it ends without Confirma (failure, abort, preview).
class TransacaoNota {
public:
    explicit TransacaoNota(db::Database& base);
    ~TransacaoNota();
    TransacaoNota(const TransacaoNota&) = delete;
    TransacaoNota& operator=(const TransacaoNota&) = delete;
    // Ends the note's work: what the mark wrote is kept.
    void Confirma();
    // Undoes what the note wrote so far (the lock goes with it).
    void Desfaz();
    db::Database& Base() const { return base_; }

private:
    db::Database& base_;
    bool propria_ = false;
};

// The fields of a dataset found by name once, for a layout that reads the
// same columns row after row. The names are the callers' string literals:
// a name's address finds its field again without comparing texts, and as a
// layout reads the columns of each row in the same order, the name after
// the last one found (then that one again) is looked at first. The fields
// found are kept while the dataset's names find the same fields (an open of
// the same columns keeps them); Esquece drops them at once.
class CamposPorNome {
public:
    explicit CamposPorNome(const db::Dataset& dataset) : dataset_(dataset) {}
    // The next name of the row, as the last row read it, answers at once.
    const db::Field& operator()(const char* nome) {
        if (serial_ == dataset_.FieldsByNameSerial() && proximo_ < campos_.size() &&
            campos_[proximo_].first == nome)
            return *campos_[proximo_++].second;
        return procura(nome);
    }
    void Esquece() {
        campos_.clear();
        proximo_ = 0;
    }

private:
    const db::Field& procura(const char* nome);

    const db::Dataset& dataset_;
    std::vector<std::pair<const char*, const db::Field*>> campos_;
    std::size_t proximo_ = 0;
    std::uint64_t serial_ = 0;  // the dataset's FieldsByNameSerial when found
};

// The client's CNPJ (tipo_pessoa "J": 99.999.999/9999-99) or CPF
// (999.999.999-99), its groups cut from the digits of the stored text
// (punctuated or not).
std::string FormataCnpjCpf(std::string_view documento, std::string_view tipoPessoa);
// CFOP: first character of the trimmed code, ".", characters 2 to 16.
std::string Cfop(std::string_view codigo);
// The SUFRAMA exemption of the note in Q_Imprime_Nota's current row.
bool NotaSuframa(const db::Dataset& nota);
// The text right-aligned in `largura` (a longer text whole); a text of the
// caller's own is padded in place.
std::string RetRec(std::string_view texto, int largura);
std::string RetRec(std::string&& texto, int largura);
// A whole number of a field in the mask "#####" (FormatFloat of AsFloat): a
// text field that holds plain digits (no leading zero, at most 15) gives
// them as they are, without reading them as a number and writing it back.
std::string Inteiro(const db::Field& campo);
// An amount in the layouts' mask "###,###,##0.00"; of a field, its stored
// amount.
std::string Valor(rtl::Currency valor);
std::string Valor(const db::Field& campo);
// The CIF clause line of a note with freight.
std::string ClausulaCif(rtl::Currency frete);
// The text of a date field (dd/mm/yyyy; empty for Null).
std::string Data(const db::Dataset& dataset, std::string_view campo);

// The observation lines of a layout: the text in one line cut into three
// chunks of `largura`, each non-empty chunk at (row, coluna) in `estilo`;
// row and the note's line count advance per chunk.
void ImprimeObservacao(textprint::TextPrinter& rd, std::string_view texto, int& linha,
                       int& linhasNota, int largura, int coluna, textprint::Styles estilo = {});
// A body text over several rows: accents removed, split at carriage
// returns; every line but the last moves the row and the count on.
void ImprimeTextoMultilinha(textprint::TextPrinter& rd, std::string_view texto, int& linha,
                            int& linhasNota, int coluna);

}  // namespace velta::printing
