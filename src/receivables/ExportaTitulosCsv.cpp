/*
 * Turns the rows of a title dataset into CSV text and writes that text to disk. TextoCsvTitulos
 * builds each line cell by cell: text and dates go through Texto and then Campo, which quotes
 * where needed, while amounts go through Valor. GravaCsvTitulos converts the finished text in one
 * go, so the whole file is held in memory before anything is written.
 */
#include "receivables/ExportaTitulosCsv.h"

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Files.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

namespace velta::receivables {

namespace {

std::string Campo(const std::string& valor) {
    if (valor.find_first_of(",\"\r\n") == std::string::npos)
        return valor;
    std::string texto = "\"";
    for (char c : valor) {
        // A quote inside the value is doubled: 5" tubo becomes "5"" tubo".
        if (c == '"')
            texto += '"';
        texto += c;
    }
    return texto + "\"";
}

std::string Texto(db::Dataset& d, const char* nome) {
    const db::Field& f = d.FieldByName(nome);
    if (f.IsNull())
        return {};
    // DateToStr keeps the date alone, so a time of day in the field does not reach the file.
    if (f.DataType() == db::FieldType::DateTime)
        return rtl::DateToStr(f.AsDateTime());
    return f.AsString();
}

// Two decimals and a point, whatever the workstation's settings.
std::string Valor(db::Dataset& d, const char* nome) {
    const db::Field& f = d.FieldByName(nome);
    if (f.IsNull())
        return {};
    // The separators are changed on a local copy, so the rest of the program keeps its own. The
    // result holds no comma and can skip Campo: 1234.5 gives 1234.50.
    rtl::TFormatSettings ponto = rtl::FormatSettings();
    ponto.DecimalSeparator = '.';
    ponto.ThousandSeparator = '\0';
    return rtl::FormatFloat("0.00", f.AsFloat(), ponto);
}

}  // namespace

std::string TextoCsvTitulos(db::Dataset& titulos) {
    std::string texto =
        "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,"
        "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança \r\n";
    // The walk uses the caller's own cursor and leaves it past the last row.
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        // The field order must match the captions of the header line above.
        for (const char* nome : {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                 "DESCRICAO_TITULO", "CODIGO_CLIENTE", "CODIGO_EMPENHO",
                                 "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"})
            texto += Campo(Texto(titulos, nome)) + ",";
        texto += Valor(titulos, "VALOR") + ",";
        texto += Campo(Texto(titulos, "DATA_BAIXA")) + ",";
        texto += Valor(titulos, "VALOR_RECEBIDO") + ",";
        texto += Campo(Texto(titulos, "CODIGO_TIPO_BAIXA")) + ", ";
        texto += Campo(Texto(titulos, "DESCRICAO_ESPECIE_COBRANCA")) + "\r\n";
    }
    return texto;
}

void GravaCsvTitulos(db::Dataset& titulos, const std::string& arquivo) {
    const std::string destino = arquivo + ".csv";
    if (!os::WriteNewFile(destino, rtl::Utf8ToWin1252(TextoCsvTitulos(titulos))))
        throw rtl::Exception("Não foi possível gravar o arquivo " + destino);
}

}  // namespace velta::receivables
