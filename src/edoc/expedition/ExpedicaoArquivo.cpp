// The expedition file writers: the column rules of each kind, the layout's
// formats read once per file, texts cut or padded here, numbers and
// date-times rendered by the database through statements prepared once per
// file, each column's cells made once per value.

#include "edoc/expedition/ExpedicaoArquivo.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/MaskUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/rtl/Variant.h"

namespace velta::edoc {

namespace {

using rtl::StringReplace;
using rtl::Trim;

// The fields of a layout, numbered in layout order (the lookup of one
// field's format adds "WHERE ORDEMCAMPOS = :VALOR").
constexpr const char* kCamposNumerados =
    "SELECT /*9038*/ ROWNUM ORDEMCAMPOS, T.FORMATO"
    "  FROM (SELECT C.FORMATO, C.ORDEM"
    "          FROM VELTA_VEN.LAYOUT_EXP_REC_CAMPOS C"
    "          JOIN VELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = C.CAMPO"
    "         WHERE C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT"
    "         ORDER BY C.ORDEM, C.ID_LAYOUT_EXP_REC_CAMPOS) T";

constexpr const char* kFormatarNumero =
    " SELECT TRIM(LPAD(TO_CHAR(:VALOR,'FM'||:MASCARA),LENGTH(TO_CHAR(:MASCARA)))) FROM DUAL";
constexpr const char* kFormatarDataHora =
    " SELECT TO_CHAR(TO_DATE(:VALOR,'DD/MM/YYYY HH24:MI:SS'),:MASCARA) FROM DUAL ";

constexpr const char* kViewDados = "VELTA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC";

bool ComecaCom(const std::string& texto, const char* prefixo, std::size_t n) {
    return texto.compare(0, n, prefixo) == 0;
}
bool TextoFixo(const std::string& nome) {
    return ComecaCom(nome, "Texto Fixo", 10);
}
bool Data(const std::string& nome) {
    return ComecaCom(nome, "Data", 4);
}
bool Zeros(const std::string& nome) {
    return ComecaCom(nome, "Zeros", 5);
}
bool Hora(const std::string& nome) {
    return rtl::UpperCase(nome).find("HORA") != std::string::npos;
}

// The text in the format as a date-time pattern when it reads as a date of
// the short date format; false otherwise.
bool ReformataData(const std::string& texto, const std::string& formato, std::string& saida) {
    // A date begins with a digit after its blanks (control characters
    // included).
    std::size_t inicio = 0;
    while (inicio < texto.size() && static_cast<unsigned char>(texto[inicio]) <= ' ')
        ++inicio;
    if (inicio == texto.size() || texto[inicio] < '0' || texto[inicio] > '9')
        return false;
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(texto, d))
        return false;
    saida = rtl::FormatDateTime(formato, d);
    return true;
}

std::string Mascara(const std::string& formato, const std::string& texto) {
    return rtl::FormatMaskText(formato + ";0; ", texto);
}

// The date reformat, or failing it the mask (not for fixed texts).
std::string DataOuMascara(const std::string& base, const std::string& formato,
                          const std::string& nome) {
    std::string saida;
    if (ReformataData(base, formato, saida))
        return saida;
    if (formato.find('9') != std::string::npos && !TextoFixo(nome))
        return Mascara(formato, base);
    return base;
}

// A numeric column of the layout (a weight, a count or an amount alike), as
// the number the database formats.
double NumeroDoCampo(const db::Field& f) {
    return f.IsNull() ? 0.0 : f.AsFloat();
}

// Writes the whole text to the file in one go.
void GravaArquivo(const std::string& arquivo, const std::string& conteudo) {
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    if (!out)
        throw rtl::Exception("Não foi possível criar o arquivo " + arquivo);
    out.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    out.close();
    if (!out)
        throw rtl::Exception("Não foi possível gravar o arquivo " + arquivo);
}

void NomeiaColuna(std::string& campoLayoutAtual, int n, const std::string& nome) {
    campoLayoutAtual = std::to_string(n) + " - " + nome;
}

}  // namespace

// ---- the layout's formats and the database's renderings ----------------------

struct TFormatacaoLayout::Impl {
    explicit Impl(db::Database& d)
        : db(d), numero(d.Prepare(kFormatarNumero)), dataHora(d.Prepare(kFormatarDataHora)) {
        pNum.CreateParam("VALOR", db::FieldType::Float);
        pNum.CreateParam("MASCARA", db::FieldType::String);
        pData.CreateParam("VALOR", db::FieldType::String);
        pData.CreateParam("MASCARA", db::FieldType::String);
    }

    // The first column of the statement's only row, "" when Null.
    static std::string Resultado(db::Statement& s, const db::Params& p) {
        s.Bind(p);
        std::string r;
        if (s.Step() && !s.IsNull(0))
            r = std::string(s.AsText(0));
        s.Reset();
        return r;
    }

    db::Database& db;
    std::vector<std::string> formatos;
    db::Statement numero, dataHora;
    db::Params pNum, pData;
};

TFormatacaoLayout::TFormatacaoLayout(db::Database& db, double idLayout)
    : impl_(std::make_unique<Impl>(db)) {
    db::Statement s = db.Prepare(std::string(kCamposNumerados) + " ORDER BY ORDEMCAMPOS");
    db::Params p;
    p.CreateParam("ID_LAYOUT").SetAsFloat(idLayout);
    s.Bind(p);
    while (s.Step())
        impl_->formatos.emplace_back(s.IsNull(1) ? std::string() : std::string(s.AsText(1)));
    s.Reset();
}

TFormatacaoLayout::~TFormatacaoLayout() = default;

const std::string& TFormatacaoLayout::formatoCampo(int n) const {
    static const std::string vazio;
    if (n < 1 || n > static_cast<int>(impl_->formatos.size()))
        return vazio;
    return impl_->formatos[static_cast<std::size_t>(n - 1)];
}

// As the database's RPAD of the value to the format's length in characters:
// a longer value keeps its first characters, a shorter one gets blanks after
// it; an empty format gives an empty text.
std::string TFormatacaoLayout::completarTextoLayout(const std::string& formato,
                                                    const std::string& valor) {
    const std::size_t largura = rtl::Utf8Length(formato);
    if (largura == 0)
        return {};
    const std::string_view texto = valor.empty() ? std::string_view(" ") : valor;
    // The first characters, written again as the database writes them.
    std::string r;
    std::size_t pos = 0, n = 0;
    for (; pos < texto.size() && n < largura; ++n)
        rtl::AppendUtf8(r, rtl::DecodeUtf8(texto, pos));
    if (n == largura)
        return r;
    return std::string(texto) + std::string(largura - n, ' ');
}

std::string TFormatacaoLayout::formatarNumeroLayout(const std::string& formato, double numero) {
    const std::string mascara = StringReplace(StringReplace(formato, ",", ".", rtl::rfReplaceAll),
                                              "FM", "", rtl::rfReplaceAll);
    impl_->pNum[0].SetAsFloat(numero);
    impl_->pNum[1].SetAsString(mascara);
    std::string r = Impl::Resultado(impl_->numero, impl_->pNum);
    if (formato.find(',') != std::string::npos)
        r = StringReplace(r, ".", ",", rtl::rfReplaceAll);
    return r;
}

std::string TFormatacaoLayout::formatarDataHoraLayout(const std::string& valor,
                                                      const std::string& formato) {
    impl_->pData[0].SetAsString(valor);
    if (valor.empty()) {
        impl_->pData[0].Clear();
        impl_->pData[0].bound = true;
    }
    impl_->pData[1].SetAsString(StringReplace(formato, ",", ".", rtl::rfReplaceAll));
    return Impl::Resultado(impl_->dataHora, impl_->pData);
}

std::string sqlLocalizaFormatoCampo() {
    return std::string("SELECT /*9038*/ FORMATO FROM (") + kCamposNumerados +
           ") WHERE ORDEMCAMPOS = :VALOR";
}

std::string retornaFormatoLayout(db::Database& db, double idLayout) {
    db::Statement s = db.Prepare(
        " SELECT FORMATO FROM VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = "
        ":PARAMETRO");
    db::Params p;
    p.CreateParam("PARAMETRO").SetAsFloat(idLayout);
    s.Bind(p);
    std::string r;
    if (s.Step() && !s.IsNull(0))
        r = std::string(s.AsText(0));
    s.Reset();
    return r;
}

// ---- the text kinds ------------------------------------------------------------

namespace {

// The column rules of the four text kinds.
class TColunasTexto {
public:
    TColunasTexto(TFormatacaoLayout& f, char tipo) : f_(f), tipo_(tipo) {
        separador_ = tipo == 'P' ? ";" : tipo == 'I' ? "|" : tipo == 'T' ? "," : "";
    }

    std::string coluna(const db::Field& campo, const std::string& fmt, bool primeira) {
        if (tipo_ == 'T')
            return virgula(campo, fmt, primeira);
        if (tipo_ == 'F')
            return fixa(campo, fmt);
        if (primeira)
            return Trim(fixa(campo, fmt));
        return delimitada(campo, fmt);
    }

    // One blank for a null value whose format begins with "9".
    std::string numerico(const db::Field& campo, const std::string& fmt) {
        if (campo.IsNull() && !fmt.empty() && fmt[0] == '9')
            return " ";
        return f_.formatarNumeroLayout(fmt, NumeroDoCampo(campo));
    }

    std::string fixa(const db::Field& campo, const std::string& fmt) {
        if (campo.DataType() == db::FieldType::Float)
            return numerico(campo, fmt);
        const std::string& nome = campo.FieldName();
        std::string base;
        if (TextoFixo(nome))
            base = fmt;
        else if (Data(nome))
            base = campo.AsString();
        else if (Hora(nome))
            base = f_.formatarDataHoraLayout(campo.AsString(), fmt);
        else if (!fmt.empty() && (fmt[0] == '0' || fmt[0] == '9'))
            base = f_.formatarNumeroLayout(fmt, NumeroDoCampo(campo));
        else
            base = f_.completarTextoLayout(fmt, campo.AsString());
        return DataOuMascara(base, fmt, nome);
    }

private:
    std::string delimitada(const db::Field& campo, const std::string& fmt) {
        std::string texto;
        if (campo.DataType() == db::FieldType::Float) {
            texto = numerico(campo, fmt);
        } else {
            const std::string& nome = campo.FieldName();
            std::string base;
            if (TextoFixo(nome))
                base = StringReplace(fmt, separador_, " ", rtl::rfReplaceAll);
            else if (Hora(nome))
                base = f_.formatarDataHoraLayout(campo.AsString(), fmt);
            else if (Zeros(nome))
                base = fmt;
            else
                base = StringReplace(campo.AsString(), ",", ".", rtl::rfReplaceAll);
            texto = Trim(DataOuMascara(base, fmt, nome));
        }
        return Trim(separador_ + texto);
    }

    std::string virgula(const db::Field& campo, const std::string& fmt, bool primeira) {
        std::string texto;
        if (campo.DataType() == db::FieldType::Float) {
            texto = primeira ? numerico(campo, fmt)
                             : f_.formatarNumeroLayout(fmt, NumeroDoCampo(campo));
        } else {
            const std::string& nome = campo.FieldName();
            if (TextoFixo(nome) || Zeros(nome))
                texto = fmt;
            else if (Hora(nome))
                texto = f_.formatarDataHoraLayout(campo.AsString(), fmt);
            else
                texto = StringReplace(campo.AsString(), ",", ".", rtl::rfReplaceAll);
            std::string data;
            if (ReformataData(texto, fmt, data))
                texto = data;
        }
        if (primeira)
            return Trim(texto);
        return Trim("," + StringReplace(texto, ",", ".", rtl::rfReplaceAll));
    }

    TFormatacaoLayout& f_;
    char tipo_;
    std::string separador_;
};

}  // namespace

// ---- JSON and CSV ----------------------------------------------------------------

namespace {

// The cells of one column already written in this file: a cell depends on
// its column and its value only (the rules and the database's renderings
// give the same text for the same value), and files repeat values (dates,
// lots, weights, fixed texts). A column whose values hardly repeat (box
// numbers) stops being remembered.
class TCelulasColuna {
public:
    // The cell of the field's current value, made by `faz` when not seen.
    template <typename Faz>
    const std::string& celula(const db::Field& campo, Faz&& faz) {
        if (!lembra_)
            return feita_ = faz();
        chave_.clear();
        if (campo.IsNull()) {
            chave_.push_back('N');
        } else if (campo.DataType() == db::FieldType::Float) {
            const double v = campo.AsFloat();
            chave_.push_back('F');
            chave_.append(reinterpret_cast<const char*>(&v), sizeof v);
        } else {
            chave_.push_back('T');
            chave_.append(campo.AsString());
        }
        ++consultas_;
        if (const auto feita = feitas_.find(chave_); feita != feitas_.end()) {
            ++achadas_;
            return feita->second;
        }
        if (consultas_ >= kAmostra && achadas_ * 4 < consultas_) {
            lembra_ = false;
            feitas_.clear();
            return feita_ = faz();
        }
        return feitas_.emplace(chave_, faz()).first->second;
    }

private:
    static constexpr long kAmostra = 256;
    bool lembra_ = true;
    long consultas_ = 0, achadas_ = 0;
    std::string chave_, feita_;
    std::unordered_map<std::string, std::string> feitas_;
};

// Walks the rows of `dados` from the current one: `poe(coluna, celula)` for
// each cell, the cell made by `faz(campo, formato, coluna)` (or remembered), and
// `fimLinha()` after each row. A failure names its column in
// `campoLayoutAtual`, which after the last row names the last column.
template <typename Faz, typename Poe, typename FimLinha>
void EscreveLinhas(TFormatacaoLayout& formatos, db::Dataset& dados, std::string& campoLayoutAtual,
                   Faz&& faz, Poe&& poe, FimLinha&& fimLinha) {
    const int n = dados.FieldCount();
    std::vector<TCelulasColuna> colunas(static_cast<std::size_t>(n));
    int c = 0;
    bool escreveu = false;
    try {
        for (; !dados.Eof(); dados.Next()) {
            for (c = 0; c < n; ++c) {
                const db::Field& campo = dados.Fields(c);
                const std::string& fmt = formatos.formatoCampo(c + 1);
                poe(c, colunas[static_cast<std::size_t>(c)].celula(
                           campo, [&] { return faz(campo, fmt, c); }));
            }
            fimLinha();
            escreveu = true;
        }
    } catch (...) {
        if (n > 0) {
            const int coluna = c < n ? c : n - 1;
            NomeiaColuna(campoLayoutAtual, coluna + 1, dados.Fields(coluna).FieldName());
        }
        throw;
    }
    if (escreveu)
        NomeiaColuna(campoLayoutAtual, n, dados.Fields(n - 1).FieldName());
}

// RFC 4180: a value holding the separator, a quote or a line break is
// quoted, its quotes doubled.
std::string CampoCsv(const std::string& valor) {
    if (valor.find_first_of(";\"\r\n") == std::string::npos)
        return valor;
    return "\"" + StringReplace(valor, "\"", "\"\"", rtl::rfReplaceAll) + "\"";
}

}  // namespace

void gerarArquivoLayout(db::Database& db, db::Dataset& dados, const std::string& tipo,
                        double idLayout, const std::string& arquivo,
                        std::string& campoLayoutAtual) {
    std::string conteudo;
    if (tipo == "F" || tipo == "P" || tipo == "T" || tipo == "I") {
        TFormatacaoLayout formatos(db, idLayout);
        TColunasTexto colunas(formatos, tipo[0]);
        EscreveLinhas(
            formatos, dados, campoLayoutAtual,
            [&](const db::Field& campo, const std::string& fmt, int c) {
                return colunas.coluna(campo, fmt, c == 0);
            },
            [&](int, const std::string& celula) { conteudo += celula; },
            [&] { conteudo += "\r\n"; });
    }
    GravaArquivo(arquivo, rtl::Utf8ToWin1252(conteudo));
}

void gerarArquivoJsonLayout(db::Database& db, db::Dataset& dados, double idLayout,
                            const std::string& arquivo, std::string& campoLayoutAtual) {
    TFormatacaoLayout formatos(db, idLayout);
    const int n = dados.FieldCount();
    // Each column's member name as JSON text (a dataset's names are unique).
    std::vector<std::string> membros;
    for (int c = 0; c < n; ++c)
        membros.push_back(nlohmann::json(dados.Fields(c).FieldName()).dump() + ":");
    std::vector<std::string> valores(static_cast<std::size_t>(n));
    std::string conteudo = "[";
    EscreveLinhas(
        formatos, dados, campoLayoutAtual,
        [](const db::Field& campo, const std::string& fmt, int) {
            if (campo.DataType() == db::FieldType::Float)
                return nlohmann::json(NumeroDoCampo(campo)).dump();
            const std::string base = TextoFixo(campo.FieldName()) ? fmt : campo.AsString();
            std::string data;
            return nlohmann::json(ReformataData(base, fmt, data) ? data : base).dump();
        },
        [&](int c, const std::string& celula) { valores[static_cast<std::size_t>(c)] = celula; },
        [&] {
            conteudo += conteudo.size() == 1 ? "{" : ",{";
            for (std::size_t m = 0; m < membros.size(); ++m) {
                if (m > 0)
                    conteudo += ',';
                conteudo += membros[m];
                conteudo += valores[m];
            }
            conteudo += '}';
        });
    conteudo += "]\r\n";
    GravaArquivo(arquivo, conteudo);
}

void gerarArquivoCsvLayout(db::Database& db, db::Dataset& dados, double idLayout,
                           const std::string& arquivo, std::string& campoLayoutAtual) {
    TFormatacaoLayout f(db, idLayout);
    TColunasTexto regras(f, 'F');
    const int n = dados.FieldCount();
    std::string conteudo;
    for (int c = 0; c < n; ++c)
        conteudo += (c == 0 ? "" : ";") + CampoCsv(dados.Fields(c).FieldName());
    conteudo += "\r\n";
    EscreveLinhas(
        f, dados, campoLayoutAtual,
        // The fixed rule, trimmed; numbers as they are rendered.
        [&](const db::Field& campo, const std::string& fmt, int) {
            return CampoCsv(campo.DataType() == db::FieldType::Float
                                ? regras.numerico(campo, fmt)
                                : Trim(regras.fixa(campo, fmt)));
        },
        [&](int c, const std::string& celula) {
            if (c > 0)
                conteudo += ';';
            conteudo += celula;
        },
        [&] { conteudo += "\r\n"; });
    GravaArquivo(arquivo, rtl::Utf8ToWin1252(conteudo));
}

// ---- the data query ----------------------------------------------------------------

std::string montarConsultaDadosExpedicao(db::Database& db, db::Dataset& campos,
                                         std::string& campoLayoutAtual) {
    std::set<std::string> colunas;
    {
        db::Statement s =
            db.Prepare(std::string("SELECT V.* FROM ") + kViewDados + " V WHERE 1 = 0");
        s.Bind(db::Params());
        s.Step();
        for (int c = 0; c < s.ColumnCount(); ++c)
            colunas.insert(rtl::UpperCase(s.ColumnName(c)));
        s.Reset();
    }
    std::string sql = "SELECT /*9038*/\r\n";
    int n = 0;
    for (; !campos.Eof(); campos.Next()) {
        ++n;
        const std::string campo = rtl::UpperCase(Trim(campos.FieldByName("CAMPO").AsString()));
        const std::string descricao = campos.FieldByName("DESCRICAO").AsString();
        if (colunas.count(campo) == 0) {
            NomeiaColuna(campoLayoutAtual, n, descricao);
            throw rtl::Exception("O campo \"" + campo +
                                 "\" não existe nos dados da Expedição por Leitora.");
        }
        sql += std::string(n == 1 ? "  TMP." : " ,TMP.") + campo + " AS \"" +
               StringReplace(descricao, "\"", "\"\"", rtl::rfReplaceAll) + "\"\r\n";
    }
    if (n == 0)
        throw rtl::Exception("O Layout da Expedição não possui campos.");
    sql += std::string(" FROM ( SELECT V.*\r\n          FROM ") + kViewDados +
           " V \r\n         WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\r\n        ) TMP\r\n"
           " ORDER BY TMP.ID_ITEM_PEDIDO_LOTE";
    return sql;
}

}  // namespace velta::edoc
