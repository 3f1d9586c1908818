// The remittance of the plant's day: the titles whose slips the day made,
// read with their beneficiary account and payer into a collection batch of
// the bank-slip engine and written as the bank's CNAB 400 remittance file
// (`TqzCobranca::GerarRemessa`). Floor: the same rows read with a raw
// statement (sqlite3 on the file, libpq on the server) and the same 400
// character records laid out by hand and written to a file.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/BancoDoDia.h"
#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "Passos.h"
#include "boleto/engine/qzCobranca.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"

namespace velta::bench::dia {

namespace {

// The day's slipped titles with what a remittance record needs; `{S}` is the
// schema's separator of the statement's engine.
std::string Selecao(const std::string& s) {
    // The column order is a contract: the floor reads these columns by index through the enums of
    // RemessaBruta, so a column added or moved here must be moved there too. The joins are inner
    // ones, so a title without its client, account, agency, collection kind or company drops out
    // of the rows. The text ends at ">= " for Texto to append the parameter.
    return "SELECT T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
           " T.VALOR, T.MORA_DIARIA, C.RAZAO_SOCIAL, C.CGC, C.TIPO_PESSOA, C.ENDERECO, C.NUMERO,"
           " C.BAIRRO, C.CEP, C.CIDADE, C.UF, CC.CODIGO_BANCO, CC.NUMERO_CONTA, CC.DIGITO,"
           " CC.NOME, A.NUMERO_AGENCIA, E.CODIGO_CARTEIRA, EM.CGC AS CGC_EMPRESA"
           " FROM VELTA_FIN" +
           s + "TITULO_RECEBER T JOIN VELTA_FIN" + s +
           "CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE JOIN VELTA_FIN" + s +
           "CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
           " JOIN VELTA_FIN" +
           s + "AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA JOIN VELTA_FIN" + s +
           "ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA JOIN VELTA_FIS" +
           s +
           "EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
           " WHERE T.SEQUENCIAL_TITULO_RECEBER >= ";
}
// EXISTS keeps one row a title even when it has several slip rows, where a join would repeat it.
// The order by key makes the library and the floor number the titles in the same sequence.
std::string SelecaoFim() {
    return " AND EXISTS (SELECT 1 FROM VELTA_FIN{S}TITULO_RECEBER_BOLETO B"
           " WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
           " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";
}
// Joins head, parameter mark and tail into one statement; `sql` comes in as the tail alone. With
// "__" as separator, "VELTA_FIN{S}TITULO_RECEBER_BOLETO" becomes
// "VELTA_FIN__TITULO_RECEBER_BOLETO".
std::string Texto(std::string sql, const std::string& s, const std::string& parametro) {
    sql = Selecao(s) + parametro + sql;
    // Each pass searches from the start again, so the loop ends only because no separator in use
    // contains "{S}" itself.
    for (std::size_t i; (i = sql.find("{S}")) != std::string::npos;)
        sql.replace(i, 3, s);
    return sql;
}

// Drops punctuation from registration numbers and postal codes: "12.345-6" gives "123456", and a
// text without digits gives an empty one.
std::string Digitos(const std::string& t) {
    std::string d;
    for (char c : t)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// ---- the library's path

std::size_t RemessaDaBiblioteca(int primeiro, const std::string& arquivo) {
    db::Query q;
    // The dotted names go to the query layer on both engines; only the raw sqlite3 statement of
    // the floor spells the separator as "__".
    q.SQL().SetText(Texto(SelecaoFim(), ".", ":PRIMEIRO"));
    q.ParamByName("PRIMEIRO").SetAsInteger(primeiro);
    q.Open();
    TqzCobranca remessa;
    remessa.NomeArquivo = arquivo;
    remessa.LayoutArquivo = TLayoutArquivo::laCNAB400;
    remessa.TipoMovimento = TTipoMovimento::tmRemessa;
    remessa.DataArquivo = rtl::DateOf(rtl::Now());
    // One title object serves all the rows, so every field must be assigned on each pass: one set
    // only under a condition would carry the previous row's value along.
    TqzTitulo t;
    for (; !q.Eof(); q.Next()) {
        auto campo = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
        TqzContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.Banco.SetCodigo(campo("CODIGO_BANCO"));
        conta.CodigoAgencia = campo("NUMERO_AGENCIA");
        conta.NumeroConta = campo("NUMERO_CONTA");
        conta.DigitoConta = campo("DIGITO");
        t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = Digitos(campo("CGC_EMPRESA"));
        t.Cedente.Nome = campo("NOME");
        t.SeuNumero = t.NumeroDocumento = campo("NUMERO_TITULO");
        t.NossoNumero = campo("NUMERO_TITULO_BANCO");
        t.Carteira = campo("CODIGO_CARTEIRA");
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
        t.DataDocumento = q.FieldByName("DATA_EMISSAO").AsDateTime();
        t.DataVencimento = q.FieldByName("DATA_VENCIMENTO").AsDateTime();
        t.ValorDocumento = Currency::FromDouble(q.FieldByName("VALOR").AsFloat());
        t.ValorMoraJuros = Currency::FromDouble(q.FieldByName("MORA_DIARIA").AsFloat());
        // Only "F" makes a natural person; any other value, an empty one included, counts as a
        // company. The floor's record follows the same rule with "01" and "02".
        t.Sacado.TipoInscricao = campo("TIPO_PESSOA") == "F" ? TTipoInscricao::tiPessoaFisica
                                                             : TTipoInscricao::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = Digitos(campo("CGC"));
        t.Sacado.Nome = campo("RAZAO_SOCIAL");
        t.Sacado.Endereco.Rua = campo("ENDERECO");
        t.Sacado.Endereco.Numero = campo("NUMERO");
        t.Sacado.Endereco.Bairro = campo("BAIRRO");
        t.Sacado.Endereco.CEP = Digitos(campo("CEP"));
        t.Sacado.Endereco.Cidade = campo("CIDADE");
        t.Sacado.Endereco.Estado = campo("UF");
        remessa.Titulos().Add(t);
    }
    q.Close();
    if (!remessa.GerarRemessa())
        throw std::runtime_error("the bank's rule set wrote no remittance");
    // This is the number of titles in the batch, not of lines in the file; Remessa checks the two
    // separately.
    return static_cast<std::size_t>(remessa.Titulos().Count());
}

// ---- the floor

// A row of the raw statement: its texts by column.
using Linha = std::vector<std::string>;

// Reads the whole result into memory as text, one string a column in the order of Selecao. Both
// branches turn a NULL into an empty string, so the record layout never meets a null pointer.
std::vector<Linha> LinhasBrutas(BancoDoDia& banco, int primeiro) {
    std::vector<Linha> linhas;
    if (banco.Servidor()) {
        const std::string sql = Texto(SelecaoFim(), ".", "$1");
        const std::string valor = std::to_string(primeiro);
        const char* valores[] = {valor.c_str()};
        // The key travels as text with its type left to the server, and the final 0 asks for the
        // results as text too.
        PGresult* r =
            PQexecParams(banco.Raw(), sql.c_str(), 1, nullptr, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string erro = PQerrorMessage(banco.Raw());
            PQclear(r);
            throw std::runtime_error("raw libpq: " + erro);
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            Linha l;
            for (int c = 0; c < PQnfields(r); ++c)
                l.emplace_back(PQgetvalue(r, i, c));
            linhas.push_back(std::move(l));
        }
        PQclear(r);
        return linhas;
    }
    sqlite3* h = banco.Db().Handle();
    sqlite3_stmt* st = nullptr;
    const std::string sql = Texto(SelecaoFim(), "__", "?1");
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw sqlite3: ") + sqlite3_errmsg(h));
    sqlite3_bind_int(st, 1, primeiro);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Linha l;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // sqlite3 returns a null pointer for a NULL column, and a std::string cannot be built
            // from one.
            const unsigned char* t = sqlite3_column_text(st, c);
            l.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        linhas.push_back(std::move(l));
    }
    sqlite3_finalize(st);
    return linhas;
}

// `valor` placed at 1-based position `de`, cut or filled with blanks (left)
// or zeros (right) to `n`.
void Poe(std::string& r, int de, int n, const std::string& valor, bool zeros = false) {
    // The cut keeps the leftmost characters in both modes: with n = 4, "12345" becomes "1234",
    // while "57" with zeros becomes "0057". After it v.size() is at most n, so the subtractions
    // below cannot wrap around.
    std::string v = valor.substr(0, std::min<std::size_t>(valor.size(), n));
    if (zeros)
        v.insert(0, n - v.size(), '0');
    else
        v.append(n - v.size(), ' ');
    // Exactly n characters replace n characters, which keeps the record at 400 as long as the
    // field ends within it.
    r.replace(de - 1, n, v);
}
// Gives 13 digits in cents: "1234.56" becomes "0000000123456" and "0.4" becomes "0000000000040".
// The product is rounded, not truncated, because a binary fraction can land just under the whole
// cent. Empty text counts as zero.
std::string Centavos(const std::string& valor) {
    char b[16];
    std::snprintf(b, sizeof b, "%013lld", std::llround(std::strtod(valor.c_str(), nullptr) * 100));
    return b;
}
// A date of either engine's text ("yyyy-mm-dd…") or the file's day count as "ddmmyy".
std::string Ddmmaa(const std::string& data) {
    if (data.size() >= 10 && data[4] == '-')
        return data.substr(8, 2) + data.substr(5, 2) + data.substr(2, 2);
    // Text without a dash at index 4 is taken as a day count, which is also how the header passes
    // today's date.
    int a = 0, m = 0, d = 0;
    rtl::DecodeDate(std::strtod(data.c_str(), nullptr), a, m, d);
    char b[8];
    std::snprintf(b, sizeof b, "%02d%02d%02d", d, m, a % 100);
    return b;
}

// Lays out a header, one record a title and a trailer, then writes them at once. `linhas` must
// hold at least one row, because the header takes its agency, account and bank from the first.
void RemessaBruta(const std::vector<Linha>& linhas, const std::string& arquivo) {
    // These are the column indexes of Selecao, split over three enums that continue one another: 0
    // to 9, 10 to 18 and 19 to 21.
    enum { kNumero, kNosso, kEmissao, kVencimento, kValor, kMora, kNome, kCgc, kTipo, kRua };
    enum { kNumeroRua = 10, kBairro, kCep, kCidade, kUf, kBanco, kConta, kDigito, kCedente };
    enum { kAgencia = 19, kCarteira, kCgcEmpresa };
    std::string saida;
    // Each record takes 400 characters plus CR and LF, and the 2 covers header and trailer: 250
    // titles reserve 252 * 402 = 101304 bytes.
    saida.reserve((linhas.size() + 2) * 402);
    const Linha& p = linhas.front();
    std::string r(400, ' ');
    Poe(r, 1, 11, "01REMESSA01");
    Poe(r, 12, 15, "COBRANCA");
    Poe(r, 27, 4, p[kAgencia], true);
    Poe(r, 31, 2, "00");
    Poe(r, 33, 5, p[kConta], true);
    Poe(r, 38, 1, p[kDigito]);
    Poe(r, 47, 30, p[kCedente]);
    Poe(r, 77, 3, p[kBanco], true);
    Poe(r, 80, 15, "BANCO ITAU S.A.");
    Poe(r, 95, 6, Ddmmaa(std::to_string(rtl::DateOf(rtl::Now()))));
    Poe(r, 395, 6, "000001");
    saida += r + "\r\n";
    // The header is record 1, so 250 titles take 2 to 251 and the trailer 252.
    int seq = 2;
    for (const Linha& l : linhas) {
        // Blanking the whole record first keeps the previous title's text out of the positions
        // that no call below fills.
        r.assign(400, ' ');
        Poe(r, 1, 3, "102");
        Poe(r, 4, 14, Digitos(l[kCgcEmpresa]), true);
        Poe(r, 18, 4, l[kAgencia], true);
        Poe(r, 22, 2, "00");
        Poe(r, 24, 5, l[kConta], true);
        Poe(r, 29, 1, l[kDigito]);
        Poe(r, 38, 25, l[kNumero]);
        Poe(r, 63, 8, l[kNosso], true);
        // An empty value with zero filling writes a field of 45 zeros.
        Poe(r, 71, 13, "", true);
        Poe(r, 84, 3, l[kCarteira], true);
        Poe(r, 108, 3, "I01");
        Poe(r, 111, 10, l[kNumero]);
        Poe(r, 121, 6, Ddmmaa(l[kVencimento]));
        Poe(r, 127, 13, Centavos(l[kValor]));
        Poe(r, 140, 3, l[kBanco], true);
        Poe(r, 143, 8, "0000001N");
        Poe(r, 151, 6, Ddmmaa(l[kEmissao]));
        Poe(r, 161, 13, Centavos(l[kMora]));
        Poe(r, 174, 45, "", true);
        Poe(r, 219, 2, l[kTipo] == "F" ? "01" : "02");
        Poe(r, 221, 14, Digitos(l[kCgc]), true);
        Poe(r, 235, 30, l[kNome]);
        // Street and number share 40 positions, so a long street pushes the number out of the
        // field.
        Poe(r, 275, 40, l[kRua] + " " + l[kNumeroRua] + " ");
        Poe(r, 315, 12, l[kBairro]);
        std::string cep = Digitos(l[kCep]);
        // A short postal code is filled on the right, "01310" to "01310000", which Poe would do on
        // the left. The min keeps the unsigned subtraction from wrapping when there are more than
        // 8 digits.
        cep.append(8 - std::min<std::size_t>(8, cep.size()), '0');
        Poe(r, 327, 8, cep);
        Poe(r, 335, 15, l[kCidade]);
        Poe(r, 350, 2, l[kUf]);
        Poe(r, 395, 6, std::to_string(seq++), true);
        saida += r + "\r\n";
    }
    r.assign(400, ' ');
    Poe(r, 1, 1, "9");
    Poe(r, 395, 6, std::to_string(seq), true);
    saida += r + "\r\n";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Registros opens it. Binary mode leaves the CR LF pairs as they are.
    std::ofstream(arquivo, std::ios::binary) << saida;
}

// Counts non-empty lines; a file that cannot be opened counts as 0, so the callers' comparison
// fails on it.
std::size_t Registros(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::size_t n = 0;
    for (std::string l; std::getline(in, l);)
        n += !l.empty();
    return n;
}

}  // namespace

// Times the library and then the floor over the same titles, each writing its own file in a
// temporary folder. The slips of those titles must already be stored, since both selections skip a
// title without one.
Passo Remessa(BancoDoDia& banco, int primeiro, int titulos) {
    Passo p{"remittance"};
    const PastaTemporaria pasta("remessa");
    const std::string nossa = pasta / "CB_DIA.REM", bruta = pasta / "CB_DIA_PISO.REM";
    NoPasso("remittance", [&] {
        std::size_t escritos = 0;
        p.ms = Cronometra([&] { escritos = RemessaDaBiblioteca(primeiro, nossa); });
        // The 2 stands for header and trailer, so 250 titles must give 252 records. The check runs
        // after the timed call and adds nothing to the figure.
        if (escritos != static_cast<std::size_t>(titulos) ||
            Registros(nossa) != static_cast<std::size_t>(titulos) + 2)
            throw std::runtime_error("the remittance holds " + std::to_string(Registros(nossa)) +
                                     " records for " + std::to_string(titulos) + " titles");
    });
    NoPasso("remittance (floor)", [&] {
        // The floor's time takes in reading, layout and writing, the same span as the library's
        // call above.
        p.piso = Cronometra([&] { RemessaBruta(LinhasBrutas(banco, primeiro), bruta); });
        if (Registros(bruta) != static_cast<std::size_t>(titulos) + 2)
            throw std::runtime_error("the raw remittance holds " +
                                     std::to_string(Registros(bruta)) + " records");
    });
    return p;
}

}  // namespace velta::bench::dia
