/*
 * Selects the notes to print, draws and checks their form numbers, wraps a note's work in a
 * transaction, and turns stored values into the texts and rows a layout prints. A layout has to
 * hold a TransacaoNota before it draws a number, because the table lock taken there lasts only as
 * long as the transaction. Confirma keeps the work; Desfaz, or the destructor, gives it back. Most
 * formatting functions hold no state, while the two that print rows move the caller's row and line
 * counters on.
 */
#include "printing/nota_saida/ImpressaoNotaSaida.h"

#include <algorithm>
#include <utility>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "framework/global/Text.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"

namespace velta::printing {

namespace {

// Null comes back both for no row and for a Null in the first column, so a caller that must tell
// them apart needs a query that cannot select Null.
rtl::Variant Primeiro(db::Database& base, const std::string& sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

}  // namespace

void SelecionaNotasChave0(TF_Nota_Faturada& tela) {
    db::Query& q = tela.Q_Imprime_Nota;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(tela.sql_impressao);
    // The added text begins with AND, so sql_impressao has to end inside a WHERE clause.
    q.SQL().Add(
        " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
        "CHAVE = 0)");
    q.SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
    q.Open();
    q.First();
}

void TravaNumeracao(db::Database& base) {
    base.ExecSQL("Begin \n lock table velta_mat.nota_saida_sequencia in exclusive mode; \nEnd; ");
}

double ProximoNumeroFormulario(db::Database& base, double empresa) {
    // The lock comes before the read: a second session waits here until the first one's
    // transaction ends, and then reads a maximum that counts the number stored by it. Reading
    // first would let both take the same number.
    TravaNumeracao(base);
    db::Params p;
    p.CreateParam("empresa").SetAsFloat(empresa);
    // Max without a GROUP BY gives one row even when the company has none, so nvl turns that Null
    // into 0 and the result is 1.
    return Primeiro(base,
                    "Select nvl(Max(sequencia_nota), 0) + 1 proxima_nota \n"
                    "  from velta_mat.nota_saida_sequencia \n"
                    " where codigo_empresa = :empresa ",
                    p)
        .AsFloat();
}

std::vector<double> ChavesDaLista(const std::string& lista) {
    std::vector<double> chaves;
    if (rtl::Trim(lista).empty())
        return chaves;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t virgula = lista.find(',', inicio);
        const std::string item = rtl::Trim(lista.substr(
            inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio));
        // Only digits pass, so a sign, a decimal mark or an empty entry is refused: "12, 15" gives
        // 12 and 15, while "12," fails on the empty text after its comma.
        bool valido = !item.empty();
        for (char c : item)
            valido = valido && c >= '0' && c <= '9';
        if (!valido)
            throw rtl::Exception("Nota inválida na lista de impressão: \"" + item + "\".");
        chaves.push_back(rtl::StrToFloat(item));
        if (virgula == std::string::npos)
            break;
        inicio = virgula + 1;
    }
    return chaves;
}

bool SelecionaNotasDaLista(TF_Nota_Faturada& tela, const std::string& sql,
                           const std::string& coluna, const std::string& ordem) {
    // Read before the query is touched: an empty or refused list leaves Q_Imprime_Nota as it was.
    const std::vector<double> chaves = ChavesDaLista(tela.clausula_in);
    if (chaves.empty())
        return false;
    db::Query& q = tela.Q_Imprime_Nota;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(sql);
    // Two keys give ":NOTA0, :NOTA1", the names bound by the same index below. The keys never
    // enter the SQL as text, but `coluna` and `ordem` do, so those have to be fixed names from the
    // code.
    std::string lista;
    for (std::size_t i = 0; i < chaves.size(); ++i)
        lista += (i ? ", :NOTA" : ":NOTA") + std::to_string(i);
    q.SQL().Add(" AND " + coluna + " IN (" + lista + ")");
    q.SQL().Add(" ORDER BY " + ordem);
    for (std::size_t i = 0; i < chaves.size(); ++i)
        q.ParamByName("NOTA" + std::to_string(i)).SetAsFloat(chaves[i]);
    q.Open();
    q.First();
    return true;
}

std::string NumeroCurto(double numero) {
    const std::string n = rtl::FormatFloat("0", numero);
    // 1234567 gives "234567", but 42 stays "42"; SeisDigitos is the one that pads.
    return n.size() > 6 ? n.substr(n.size() - 6) : n;
}

double SaltaSeisZeros(double numero) {
    const std::string texto = rtl::FormatFloat("0", numero);
    // One step is enough, since the next number ends in 000001. A plain 0 has a single digit and
    // is left alone.
    if (texto.size() > 6 && texto.substr(texto.size() - 6) == "000000")
        return numero + 1;
    return numero;
}

std::string SeisDigitos(double numero) {
    const std::string texto = rtl::FormatFloat("0", numero);
    if (texto.size() > 6)
        return texto.substr(texto.size() - 6);
    // A short number is padded with zeros: 42 gives "000042".
    return rtl::FormatFloat("000000", numero);
}

bool NumeroJaUtilizado(db::Database& base, double numero, double empresa, const rtl::Variant& serie,
                       const rtl::Variant& especie, double sequencialNota) {
    db::Params p;
    p.CreateParam("nota").SetAsFloat(numero);
    p.CreateParam("empresa").SetAsFloat(empresa);
    p.CreateParam("serie").SetValue(serie);
    p.CreateParam("especie").SetValue(especie);
    p.CreateParam("sequencial").SetAsFloat(sequencialNota);
    // The query selects the constant 1, so Null can only mean that no row was found. Both sides of
    // series and species go through nvl, because in SQL Null = Null is not true and two notes
    // without a series would never match. The note's own key is excluded, so it cannot collide
    // with itself.
    return !Primeiro(base,
                     "Select /*PRG#4492*/ 1 from velta_mat.nota_saida where nota_saida = :nota"
                     " and codigo_empresa = :empresa and nvl(serie, '-') = nvl(:serie, '-')"
                     " and nvl(especie, '-') = nvl(:especie, '-') and situacao = 'I'"
                     " and sequencial_nota_saida <> :sequencial",
                     p)
                .IsNull();
}

void RecusaNumeroJaUtilizado(const TF_Nota_Faturada& tela, db::Database& base,
                             TransacaoNota& transacao, double numero, double empresa,
                             const rtl::Variant& serie, const rtl::Variant& especie,
                             double sequencialNota) {
    // The query runs only under form control, as the left test ends the condition first.
    if (tela.controla_formulario <= 0 ||
        !NumeroJaUtilizado(base, numero, empresa, serie, especie, sequencialNota))
        return;
    // Undone before the dialog, so that a transaction begun by `transacao` does not keep the
    // numbering table locked while the message waits for the user.
    transacao.Desfaz();
    ui::MessageDlg(" Já existe uma Nota impressa com este mesmo número!", ui::MsgDlgType::mtError,
                   ui::mbOK);
    rtl::Abort();
}

TransacaoNota::TransacaoNota(db::Database& base) : base_(base) {
    // Inside a transaction that is already open this object owns nothing: Confirma and Desfaz then
    // do nothing, and the outer owner decides.
    if (!base_.InTransaction()) {
        base_.StartTransaction();
        propria_ = true;
    }
}

TransacaoNota::~TransacaoNota() {
    // An exception leaving a destructor would end the program, so a failed rollback is swallowed
    // here.
    try {
        Desfaz();
    } catch (...) {
    }
}

void TransacaoNota::Confirma() {
    if (propria_ && base_.InTransaction())
        base_.Commit();
    // Cleared only after Commit returned: if Commit throws, ownership stays and the destructor
    // still tries the rollback.
    propria_ = false;
}

void TransacaoNota::Desfaz() {
    if (propria_ && base_.InTransaction())
        base_.Rollback();
    propria_ = false;
}

const db::Field& CamposPorNome::procura(const char* nome) {
    // The kept pointers are valid only for the serial they were found under; a changed serial
    // drops them all before any is used.
    if (serial_ != dataset_.FieldsByNameSerial()) {
        Esquece();
        serial_ = dataset_.FieldsByNameSerial();
    }
    if (proximo_ < campos_.size() && campos_[proximo_].first == nome)
        return *campos_[proximo_++].second;
    if (proximo_ > 0 && campos_[proximo_ - 1].first == nome)
        return *campos_[proximo_ - 1].second;  // the same field again
    // With columns A, B and C, the first row adds each at the end. On the second row A is found by
    // this scan, which sets proximo_ to 1, and B and C then answer at once: one scan per row.
    for (std::size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].first == nome) {
            proximo_ = i + 1;
            return *campos_[i].second;
        }
    campos_.emplace_back(nome, &dataset_.FieldByName(nome));
    proximo_ = campos_.size();
    return *campos_.back().second;
}

std::string FormataCnpjCpf(std::string_view documento, std::string_view tipoPessoa) {
    // Stored punctuated or as digits alike: the groups are cut from its digits
    // (one byte each), written one after the other with their marks.
    const std::string d = SomenteNumeros(documento);
    std::string s;
    s.reserve(d.size() + 4);
    const auto grupo = [&](std::size_t inicio, std::size_t tamanho, std::string_view marca) {
        // The start is clamped because substr throws beyond the end. A short document keeps its
        // marks, so an empty one gives "../-" for "J" and "..-" otherwise; digits past the last
        // group are dropped.
        s.append(std::string_view(d).substr(std::min(inicio, d.size()), tamanho)).append(marca);
    };
    if (tipoPessoa == "J") {
        // "12345678000190" becomes "12.345.678/0001-90".
        grupo(0, 2, ".");
        grupo(2, 3, ".");
        grupo(5, 3, "/");
        grupo(8, 4, "-");
        grupo(12, 2, "");
    } else {
        grupo(0, 3, ".");
        grupo(3, 3, ".");
        grupo(6, 3, "-");
        grupo(9, 2, "");
    }
    return s;
}

std::string Cfop(std::string_view codigo) {
    const std::string c = rtl::Trim(codigo);
    // "5102" gives "5.102"; an empty code gives a lone ".".
    return rtl::Copy(c, 1, 1) + "." + rtl::Copy(c, 2, 15);
}

bool NotaSuframa(const db::Dataset& nota) {
    if (nota.FieldByName("VALIDA_SUFRAMA").AsFloat() == 0 || nota.FieldByName("SUFRAMA").IsNull())
        return false;
    const db::Field& validade = nota.FieldByName("DATA_VALIDADE_SUFRAMA");
    // An emission equal to the expiry still counts; without an expiry date there is no exemption.
    return !validade.IsNull() &&
           nota.FieldByName("DATA_EMISSAO").AsDateTime() <= validade.AsDateTime();
}

std::string RetRec(std::string_view texto, int largura) {
    const int n = rtl::Length(texto);
    if (n >= largura)
        return std::string(texto);
    std::string s;
    s.reserve(static_cast<std::size_t>(largura - n) + texto.size());
    s.append(static_cast<std::size_t>(largura - n), ' ');
    s.append(texto);
    return s;
}

std::string RetRec(std::string&& texto, int largura) {
    const int n = rtl::Length(texto);
    if (n < largura)
        texto.insert(0, static_cast<std::size_t>(largura - n), ' ');
    // A named rvalue reference is itself an lvalue, so the move hands the caller's buffer on where
    // a copy could be made.
    return std::move(texto);
}

std::string Inteiro(const db::Field& campo) {
    if (campo.DataType() == db::FieldType::String) {
        std::string texto = campo.AsString();
        // A double holds any 15-digit whole number exactly, so the shortcut loses nothing. Text
        // with a leading zero, a sign or blanks goes through the mask below.
        if (!texto.empty() && texto.size() <= 15 && texto.front() != '0' &&
            std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return texto;
    }
    return rtl::FormatFloat("#####", campo.AsFloat());
}

std::string Valor(rtl::Currency valor) {
    return rtl::FormatCurr("###,###,##0.00", valor);
}

std::string Valor(const db::Field& campo) {
    // A number read as it is held, as CurrencyOf reads the field's value.
    const db::FieldType tipo = campo.DataType();
    // Null is turned into a zero amount explicitly.
    if (tipo == db::FieldType::Float || tipo == db::FieldType::Integer)
        return Valor(campo.IsNull() ? rtl::Currency() : rtl::Currency::FromDouble(campo.AsFloat()));
    return Valor(rtl::CurrencyOf(campo.Value()));
}

std::string ClausulaCif(rtl::Currency frete) {
    return "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
           rtl::FormatCurr("#,###,##0.00", frete);
}

std::string Data(const db::Dataset& dataset, std::string_view campo) {
    const db::Field& f = dataset.FieldByName(campo);
    return f.IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
}

void ImprimeObservacao(textprint::TextPrinter& rd, std::string_view texto, int& linha,
                       int& linhasNota, int largura, int coluna, textprint::Styles estilo) {
    const std::string umaLinha = TextoEmUmaLinha(texto);
    for (int parte = 0; parte < 3; ++parte) {
        // Copy counts from 1: with a width of 50, a text of 120 characters gives 1 to 50, 51 to
        // 100 and 101 to 120. Text past three widths is not printed.
        const std::string trecho = rtl::Copy(umaLinha, parte * largura + 1, largura);
        if (trecho.empty())
            continue;
        rd.ImpF(linha, coluna, trecho, estilo);
        ++linha;
        ++linhasNota;
    }
}

void ImprimeTextoMultilinha(textprint::TextPrinter& rd, std::string_view texto, int& linha,
                            int& linhasNota, int coluna) {
    std::string resto = RetiraAcentos(texto);
    std::size_t cr;
    while ((cr = resto.find('\r')) != std::string::npos) {
        // In "A\r\nB" the "\n" stays at the head of the next piece and is removed there. A "\n"
        // without a carriage return does not split; it just disappears.
        rd.Imp(linha, coluna, SubstituiTexto(resto.substr(0, cr), "\n", ""));
        ++linha;
        ++linhasNota;
        resto.erase(0, cr + 1);
    }
    // The row is not moved after this last piece, so the caller has to advance before printing
    // below it.
    rd.Imp(linha, coluna, SubstituiTexto(resto, "\n", ""));
}

}  // namespace velta::printing
