#pragma once

// The expedition file of an invoice in its client's layout: the layout's kind,
// the formats of its fields, texts cut or padded to their format, the
// database's renderings of numbers and date-times, the text writers of the four text kinds ("F"
// fixed width, "P" separated by ";", "T" by ",", "I" by "|"), the JSON ("J") and CSV ("E") writers,
// and the data query of a layout's fields.
//
// Text kinds and CSV are written in Windows-1252 (what the recipients' systems
// read); JSON in UTF-8. Every writer names, in `campoLayoutAtual`, the column
// it is writing ("N - name"), so that a failure can say which field of the
// layout is wrong.

#include <memory>
#include <string>
#include <vector>

namespace velta::db {
class Database;
class Dataset;
}  // namespace velta::db

namespace velta::rtl {
class Variant;
}

namespace velta::edoc {

// The format of field :VALOR (1-based, in layout order) of layout :ID_LAYOUT.
std::string sqlLocalizaFormatoCampo();

// FORMATO of the layout (its kind letter); empty when there is no layout.
std::string retornaFormatoLayout(db::Database& db, double idLayout);

// The formats of one layout's fields and the database's renderings, for one
// file: the formats are read once, the rendering statements prepared once.
class TFormatacaoLayout {
public:
    TFormatacaoLayout(db::Database& db, double idLayout);
    ~TFormatacaoLayout();
    TFormatacaoLayout(const TFormatacaoLayout&) = delete;
    TFormatacaoLayout& operator=(const TFormatacaoLayout&) = delete;

    // FORMATO of field N (1-based) in layout order; empty past the last.
    const std::string& formatoCampo(int n) const;
    // The value cut or right-padded with blanks to the format's length (one
    // blank for a null or empty value).
    std::string completarTextoLayout(const std::string& formato, const std::string& valor);
    // The number in the format's mask ("," in the format gives "," in the
    // result); no surrounding blanks.
    std::string formatarNumeroLayout(const std::string& formato, double numero);
    // A "dd/mm/yyyy hh24:mi:ss" text in the format's date-time mask.
    std::string formatarDataHoraLayout(const std::string& valor, const std::string& formato);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes the rows of `dados` (from its current row to its end) in kind "F",
// "P", "T" or "I" to `arquivo`, one line per row ending in CR LF; any other
// kind gives an empty file. Errors propagate with `campoLayoutAtual` naming
// the column; nothing is written then.
void gerarArquivoLayout(db::Database& db, db::Dataset& dados, const std::string& tipo,
                        double idLayout, const std::string& arquivo, std::string& campoLayoutAtual);
// One JSON array of one object per row, keyed by the column names.
void gerarArquivoJsonLayout(db::Database& db, db::Dataset& dados, double idLayout,
                            const std::string& arquivo, std::string& campoLayoutAtual);
// A header line of the column names and one line per row, ";" between
// columns, values with ";", a quote or a line break quoted.
void gerarArquivoCsvLayout(db::Database& db, db::Dataset& dados, double idLayout,
                           const std::string& arquivo, std::string& campoLayoutAtual);

// The data query of the layout's fields (rows of `campos` with CAMPO and
// DESCRICAO, from the current row to the end): one column per field, named
// by its description, for the invoice :ID_NOTA_FISCAL. A CAMPO that names no
// column of the expedition data raises, naming the field in
// `campoLayoutAtual`.
std::string montarConsultaDadosExpedicao(db::Database& db, db::Dataset& campos,
                                         std::string& campoLayoutAtual);

}  // namespace velta::edoc
