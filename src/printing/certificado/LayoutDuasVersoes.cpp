/*
 * Prints one of two layouts, chosen by the products' edibility, through a short-lived Impressao
 * that carries the state of the run. Executa first measures the observation to know how many rows
 * it needs, then prints the products, closes the item area in the layout's way and prints the
 * final footer. The remaining text O_ and the row c_.R are shared by all these steps: printing a
 * piece shortens the one and advances the other, and the closing loops stop on them.
 */
#include "printing/certificado/LayoutDuasVersoes.h"

#include <algorithm>

#include "framework/global/Rotinas.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;

namespace certificado {

namespace {

// One call: the layout, the run state and the observation still to print.
class Impressao {
public:
    Impressao(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const LayoutDuasVersoes& l)
        : l_(l), c_(f, l.F, l.N) {}

    void Executa();

private:
    // The memo trimmed, cut at the rows the layout reserves.
    std::string Memo() const;
    // Last row open to filler; the U_ rows below it are kept for the observation. With F = 10, N =
    // 20 and U_ = 3 this is 10 + 20 - 1 - 3 = 26, which leaves rows 27 to 29.
    int UltimaLinhaItem() const { return l_.F + l_.N - 1 - U_; }
    bool DentroDaArea() const { return c_.R - l_.F < l_.N; }
    void LinhaObservacao();
    void Rodape(MomentoRodape momento);
    void NovaPagina(MomentoRodape momento);
    void Filler();
    void FechaAreaCheia();
    void FechaUmaLinhaFiller();
    std::string Texto(int item, const rtl::TDateTime& hoje) const;

    const LayoutDuasVersoes& l_;
    Corrida c_;
    std::string O_;
    int U_ = 0;
    int V_ = 0;
    std::string embarcador_;
};

std::string Impressao::Memo() const {
    return rtl::Copy(rtl::Trim(c_.f.Memo1.Text()), 1, kLinhasObservacao * l_.largura);
}

// Takes one piece of `largura` characters off the front of O_. With O_ empty it still prints a
// blank text and moves the row on, which is what lets the callers' loops reach the end of the
// area.
void Impressao::LinhaObservacao() {
    c_.Imprime(c_.R, l_.colunaObservacao, c_.f.RemoveChar(rtl::Trim(rtl::Copy(O_, 1, l_.largura))));
    rtl::Delete(O_, 1, l_.largura);
    ++c_.R;
}

void Impressao::NovaPagina(MomentoRodape momento) {
    c_.Vira([this, momento] { Rodape(momento); }, Marca{});
}

void Impressao::Filler() {
    c_.Imprime(c_.R, l_.colunaFiller > 0 ? l_.colunaFiller : l_.colunaObservacao,
               ReplicaCaracter(U'x', l_.largura));
    ++c_.R;
}

// Runs until the text is used up and the area is full, so the last page has no open rows. With F =
// 10, N = 20, U_ = 3 and products ending on row 27, two pieces go to rows 28 and 29. The page then
// turns, filler takes rows 10 to 26, the third piece lands on row 27 and rows 28 and 29 are
// printed blank.
void Impressao::FechaAreaCheia() {
    const int X = UltimaLinhaItem();
    while (!O_.empty() || DentroDaArea()) {
        // The loop depends on this turn bringing R back into the area; otherwise neither step
        // below could run while text remains.
        if (!DentroDaArea() && !O_.empty())
            NovaPagina(MomentoRodape::QuebraFecho);
        if (DentroDaArea() && c_.R <= X)
            Filler();
        // Tested again after the filler, because that may just have moved R past X.
        if (c_.R > X && DentroDaArea())
            LinhaObservacao();
    }
}

// The observation under the last product as far as the item area goes
// (what does not fit there is cut), then one filler row when the row is
// still above the observation's rows.
void Impressao::FechaUmaLinhaFiller() {
    while (!O_.empty() && DentroDaArea())
        LinhaObservacao();
    // Drops the text that did not fit, since this way of closing turns no page for it.
    O_.clear();
    if (c_.R <= UltimaLinhaItem() && DentroDaArea())
        Filler();
}

void Impressao::Executa() {
    c_.q.First();
    // Read while the query is on its first row; the product loop moves on, and the footers of
    // later pages still need the first shipper.
    embarcador_ = c_.q.FieldByName("EMBARCADOR").AsString();
    O_ = Memo();
    const int L = rtl::Length(O_);
    // Rounds up to whole rows: 300 characters at width 120 give (300 + 119) / 120 = 3. The cut in
    // Memo keeps the result at 8 or less, and `largura` must be above zero.
    U_ = (L + l_.largura - 1) / l_.largura;
    Produtos p;
    p.colunas = l_.colunas;
    p.virada = [this] { NovaPagina(MomentoRodape::QuebraProdutos); };
    // V_ counts the lines of the whole run and is not reset at a page turn, so the condition can
    // hold only once. At that line just the reserved rows are left, and the observation is printed
    // there before the next product can take them.
    p.aposLinha = [this] {
        ++V_;
        if (!O_.empty() && V_ == l_.N - U_)
            while (DentroDaArea())
                LinhaObservacao();
    };
    ImprimeProdutos(c_, p);
    // The callback may already have used up O_. If more products followed, V_ has passed N - U_
    // and the text is taken afresh for the closing rows; if that line was the last product, O_
    // stays as it is and the observation is not printed twice.
    if (V_ != l_.N - U_)
        O_ = Memo();
    if (l_.fecho == FechoArea::AreaCheia)
        FechaAreaCheia();
    else
        FechaUmaLinhaFiller();
    Rodape(MomentoRodape::Final);
}

std::string Impressao::Texto(int item, const rtl::TDateTime& hoje) const {
    auto& f = c_.f;
    const RodapeDuasVersoes& r = l_.rodape;
    switch (item) {
        case 1:
            return Campo(f, "NOTAS");
        case 2:
            return r.serieUmImprimeTres && f.edSerie.Text() == "1" ? "3" : f.edSerie.Text();
        case 3:
            return Numero(",0.000", c_.SP, 15);
        case 4:
            return Numero(",0.00", c_.SQ, 10);
        case 5:
            return Temperatura(f);
        case 6:
            return Campo(f, "PONTO_EMBARQUE");
        case 7:
            return Campo(f, "REMETENTE");
        case 8:
            return r.marcaDaNota ? Campo(f, "MARCA") : TextoCliente(r.marca);
        case 9:
            return c_.consignatario;
        case 10:
            // A typed SIF that is only blanks counts as not given and falls back to the row's.
            return "SIF - " + (r.sifDaNota || rtl::Trim(f.EdtSif.Text()).empty() ? Campo(f, "SIF")
                                                                                 : f.EdtSif.Text());
        case 11:
            return embarcador_;
        case 12:
            return !f.edMeioTransporte.Text().empty() ? f.edMeioTransporte.Text()
                                                      : "ROD: " + f.edPlaca.Text();
        case 13:
            return Campo(f, "DESTINO");
        case 14:
            return f.AdrockDateTimeEdit3.Time() != 0 ? HoraLacre(f)
                   : r.semHoraLacre != nullptr       ? std::string(r.semHoraLacre)
                                                     : std::string();
        case 15:
            return f.edNumeroLacre.Text();
        case 16:
            return Vias(f);
        case 17:
            return AlinhaDireita(Campo(f, "PONTO_EMBARQUE"), 30);
        case 18:
            return rtl::FormatDateTime("DD", hoje);
        case 19:
            return MesPorExtenso(DecompoeDataHora(hoje).Mes);
        default:
            return rtl::FormatDateTime(r.formatoAno, hoje);
    }
}

void Impressao::Rodape(MomentoRodape momento) {
    const rtl::TDateTime hoje = rtl::Date();
    const RodapeDuasVersoes& r = l_.rodape;
    // A listed moment switches the whole place-and-date line back to comp17 for that footer only.
    const bool dataNormal = r.dataNormal && std::find(r.dataComp17.begin(), r.dataComp17.end(),
                                                      momento) == r.dataComp17.end();
    for (int item = 1; item <= 20; ++item) {
        // A copy, so that a column moved for one moment does not alter the layout for later
        // footers.
        Posicao pos = r.p[static_cast<std::size_t>(item)];
        if (pos.linha == 0)
            continue;
        for (const DesvioRodape& d : r.desvios)
            if (d.momento == momento && d.item == item)
                pos.coluna = d.coluna;
        const std::string texto = Texto(item, hoje);
        // The temperature only when the degrees are not exactly "0"; the
        // seal time only when given or the layout marks its absence.
        if (item == 5 && c_.f.edGrau1.Text() == "0")
            continue;
        if (item == 14 && texto.empty())
            continue;
        if (item >= 17 && dataNormal)
            c_.rd.ImpF(pos.linha, pos.coluna, texto, textprint::Style::normal);
        else
            c_.Imprime(pos.linha, pos.coluna, texto);
    }
}

}  // namespace

void ImprimeLayoutDuasVersoes(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f,
                              const LayoutDuasVersoes& l) {
    // A new Impressao for each call starts the counters and the remaining text from zero.
    Impressao(f, l).Executa();
}

void ImprimeDuasVersoes(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const char* comentario,
                        const LayoutDuasVersoes& comestivel,
                        const LayoutDuasVersoes& naoComestivel) {
    const bool eComestivel = ProdutoComestivel(f, comentario) == 1;
    ImprimeLayoutDuasVersoes(f, eComestivel ? comestivel : naoComestivel);
}

}  // namespace certificado
