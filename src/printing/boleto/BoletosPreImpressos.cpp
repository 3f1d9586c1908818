/*
 * Prints one bank slip per row of a query and records the number given to each title.
 * ImprimeBoletos draws the pages from the layout's fields and collects pairs of title and number
 * on the way. After the set-up is accepted it passes those pairs, wrapped in a call to Marca, to
 * EntregaNumerada, which decides when they are stored and the job released. The small functions at
 * the end turn columns of the current row into the texts that layouts place on the form.
 */
#include "printing/boleto/BoletosPreImpressos.h"

#include <utility>

#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

// "Nota Fiscal: " and the title's observations joined by "/", when the
// plant is a cooperative and the title has any.
std::string NotaCooperativa(db::Database& base, double titulo) {
    // A code that is null, not a number, zero or negative means no cooperative, and the caller
    // then prints no note block.
    const rtl::Variant cooperativa = ValorConfiguracao("CODIGO_COOPERATIVA");
    if (cooperativa.IsNull() || rtl::StrToFloatDef(rtl::VarToStr(cooperativa), 0) <= 0)
        return {};
    db::Params p;
    p.CreateParam("seq").SetAsInteger(static_cast<int>(titulo));
    db::Statement s = base.Prepare(
        "Select Observacao2 from Velta_Fin.Titulo_Receber_Observacao \n"
        " where sequencial_titulo_receber = :seq ");
    s.Bind(p);
    std::string texto;
    // The prefix goes before the first row and a slash before each later one: observations 10 and
    // 20 give "Nota Fiscal: 10/20". With no rows the text stays empty, prefix included.
    while (s.Step()) {
        texto += texto.empty() ? "Nota Fiscal: " : "/";
        texto += rtl::VarToStr(s.Value(0));
    }
    s.Reset();
    return texto;
}

// Runs inside the job's transaction, so an update that throws undoes the marks of the earlier
// titles too. The number is stored as plain digits, such as "1234", without the separators
// NumeroBoleto puts in the printed text.
void Marca(db::Database& base, const std::vector<std::pair<double, double>>& numeros) {
    for (const auto& [titulo, numero] : numeros) {
        db::Params p;
        p.CreateParam("numero_titulo_banco").SetAsString(rtl::FormatFloat("0", numero));
        p.CreateParam("sequencial_titulo_receber").SetAsFloat(titulo);
        base.ExecSQL(
            "update VELTA_FIN.TITULO_RECEBER\n"
            "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'\n"
            "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
            p);
    }
}

// The slips as the error of a failed release names them.
std::string Boletos(const std::vector<std::pair<double, double>>& numeros) {
    // Needs at least one pair, as front and back of an empty vector are undefined; the caller
    // checks this. The numbers are consecutive, so the first and the last name the whole range.
    if (numeros.size() == 1)
        return "boleto " + NumeroBoleto(numeros.front().second);
    return "boletos " + NumeroBoleto(numeros.front().second) + " a " +
           NumeroBoleto(numeros.back().second);
}

}  // namespace

void ImprimeBoletos(db::Query& consulta, textprint::TextPrinter& rd, const LayoutBoleto& layout) {
    consulta.Close();
    consulta.Open();
    consulta.First();
    // Read from the first row alone; later rows just add 1. With 3 rows and a first number of 1234
    // the slips are 1234, 1235 and 1236. An empty query has no row to read, so 0 is used and no
    // slip is drawn.
    double numero =
        consulta.IsEmpty() ? 0 : consulta.FieldByName("numero_primeiro_boleto").AsFloat();
    if (layout.pagina) {
        rd.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
        rd.TamanhoQteLinhas = layout.pagina->linhas;
        rd.TamanhoQteColunas = layout.pagina->colunas;
        if (layout.pagina->lpp)
            rd.TamanhoQteLPP = *layout.pagina->lpp;
    }
    rd.Abrir();
    std::vector<std::pair<double, double>> numeros;
    while (!consulta.Eof()) {
        // Refers to the query itself, not to a copy of the row, so the field texts must be built
        // before Next moves on.
        const Boleto b{consulta, numero};
        for (const CampoBoleto& c : layout.campos) {
            const std::string texto = c.texto(b);
            if (c.terminaEm)
                rd.ImpD(c.linha, c.coluna, texto, c.estilos);
            else
                rd.ImpF(c.linha, c.coluna, texto, c.estilos);
        }
        const double titulo = consulta.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        if (layout.linhaNotaCooperativa > 0) {
            const std::string nota = NotaCooperativa(consulta.GetDatabase(), titulo);
            if (!nota.empty()) {
                rd.ImpF(layout.linhaNotaCooperativa, 1, rtl::Copy(nota, 1, 55),
                        textprint::Style::comp20);
                rd.ImpF(layout.linhaNotaCooperativa + 1, 1, rtl::Copy(nota, 56, 111),
                        textprint::Style::comp20);
            }
        }
        numeros.emplace_back(titulo, numero);
        consulta.Next();
        numero += 1;
        // A new page starts only when another row follows, so 3 slips make 2 calls and no blank
        // page ends the job.
        if (!consulta.Eof())
            rd.Novapagina();
    }
    // A cancelled set-up discards the job: nothing is printed or stored.
    if (!rd.Setup())
        return;
    db::Database& base = consulta.GetDatabase();
    TransacaoNota transacao(base);
    Numeracao numeracao;
    // With no slips the numbering stays empty and nothing is stored. The lambda holds references
    // to locals, which works because EntregaNumerada runs it before returning; it must not be kept
    // for later.
    if (!numeros.empty())
        numeracao = Numeracao(Boletos(numeros), [&base, &numeros] { Marca(base, numeros); });
    EntregaNumerada(rd, transacao, numeracao);
}

std::string TextoCampo(const Boleto& b, const char* campo) {
    return b.linha.FieldByName(campo).AsString();
}

// Takes the column's value directly rather than through AsFloat, as a double cannot hold every
// decimal amount exactly.
rtl::Currency ValorCampo(const Boleto& b, const char* campo) {
    return rtl::CurrencyOf(b.linha.FieldByName(campo).Value());
}

double NumeroCampo(const Boleto& b, const char* campo) {
    return b.linha.FieldByName(campo).AsFloat();
}

// The separator is written even when one side is empty.
std::string NomeCnpj(const Boleto& b) {
    return TextoCampo(b, "RAZAO_SOCIAL") + " - " + TextoCampo(b, "CNPJ_CLIENTE");
}

std::string EnderecoBairro(const Boleto& b) {
    return TextoCampo(b, "ENDERECO") + " - " + TextoCampo(b, "BAIRRO");
}

std::string CepCidade(const Boleto& b) {
    return TextoCampo(b, "CEP") + " - " + TextoCampo(b, "CIDADE");
}

std::string CepCidadeUf(const Boleto& b) {
    return CepCidade(b) + " - " + TextoCampo(b, "UF");
}

std::string DataCampo(const Boleto& b, const char* campo) {
    return Data(b.linha, campo);
}

std::string ValorBoleto(rtl::Currency valor) {
    return rtl::FormatCurr("#,##0.00", valor);
}

// The currency symbol is read from the regional settings at each call, so a change there shows in
// the next text.
std::string Moeda(rtl::Currency valor) {
    return rtl::FormatSettings().CurrencyString + " " + rtl::FormatCurr("#,##0.00", valor);
}

// Also used for the papers named in a release error, so a change of format shows there as well as
// on the slips.
std::string NumeroBoleto(double numero) {
    return rtl::FormatFloat("#,##0", numero);
}

}  // namespace velta::printing
