/*
 * Prints blocks of a form at positions the caller chooses: receivable titles side by side, two
 * kinds of observations and the ICMS summary with its heading. Each function reads the current
 * record of `nota`, and what is not on it comes from a look-up opened through AbreDaNota. With
 * `consultas` that look-up belongs to the run; without it, the query lives in a local optional
 * until the function returns.
 */
#include "printing/nota_avulsa/BlocosServicoAvulsa.h"

#include <optional>
#include <string>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

constexpr int kTitulos = 4;
constexpr int kLarguraTitulo = 20;
constexpr int kAdicionais = 70;
constexpr int kTrechosAdicionais = 6;

const char* const kTituloResumo = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota";

}  // namespace

void ImprimeTitulosEmColunas(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                             const TitulosEmColunas& t, ConsultasDaNota* consultas) {
    std::optional<db::Query> local;
    db::Query& titulos =
        AbreDaNota(consultas, local, "Q_Titulos", nota, SqlTitulos(tag), "SEQUENCIAL_NOTA_SAIDA");
    int i = 0;
    // The bound on `i` keeps the index inside the four columns, so a fifth title is left out. The
    // query sorts by due date, so the titles printed are the earliest ones.
    for (titulos.First(); !titulos.Eof() && i < kTitulos; titulos.Next(), ++i) {
        const int coluna = t.colunas[i];
        rd.ImpCampo(t.linhaNumero, coluna,
                    AlinhaDireita(titulos.FieldByName("numero_titulo").AsString(), kLarguraTitulo));
        rd.ImpCampo(t.linhaVencimento, coluna,
                    AlinhaDireita(Data(titulos, "data_vencimento"), kLarguraTitulo));
        rd.ImpCampo(t.linhaValor, coluna,
                    AlinhaDireita(Valor(titulos.FieldByName("VALOR")), kLarguraTitulo));
    }
}

void ImprimeObservacoesCorpo(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                             const ObservacoesCorpo& o, int& linha, int& linhas,
                             ConsultasDaNota* consultas) {
    // The caller's `linha` and `linhas` are captured by reference, so the body text and every ICMS
    // observation share one running row. From row 40, two body chunks and one ICMS chunk fill rows
    // 40 to 42 and leave `linha` at 43. `linhas` grows by 3 from whatever it held, as it is not
    // reset here.
    const auto imprime = [&](const std::string& texto, int largura, int trechos) {
        for (const std::string& t : Trechos(TextoEmUmaLinha(texto), largura, trechos)) {
            rd.Imp(linha++, o.coluna, t);
            ++linhas;
        }
    };
    imprime(nota.FieldByName("OBSERVACOES_CORPO").AsString(), o.larguraCorpo, o.trechosCorpo);
    std::optional<db::Query> local;
    db::Query& icms = AbreDaNota(consultas, local, "Q_Obs_Icms", nota, SqlObservacoesIcms(tag),
                                 "sequencial_nota");
    for (icms.First(); !icms.Eof(); icms.Next())
        imprime(icms.FieldByName("OBSERVACAO").AsString(), o.larguraIcms, 3);
}

void ImprimeAdicionais70(textprint::TextPrinter& rd, const db::Query& nota, int linha, int coluna) {
    const db::Field& adicionais = nota.FieldByName("OBSERVACOES_ADICIONAIS");
    // A null field prints nothing. `linha` is a copy here, so the caller's row does not move.
    if (adicionais.IsNull())
        return;
    for (const std::string& t :
         Trechos(TextoEmUmaLinha(adicionais.AsString()), kAdicionais, kTrechosAdicionais))
        rd.Imp(linha++, coluna, t);
}

void ImprimeResumoComTitulo(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                            const Posicao& titulo, int linha, const int (&colunas)[5],
                            ConsultasDaNota* consultas) {
    // The summary returns the row after its last line, so a result above `linha` means something
    // was printed. From row 50, two tax lines return 52 and bring the heading; none returns 50 and
    // the heading stays off.
    if (ImprimeResumoVelunor(rd, nota, tag, linha, colunas, consultas) > linha)
        rd.Imp(titulo.linha, titulo.coluna, kTituloResumo);
}

}  // namespace velta::printing
