/*
 * Prints certificates and guides through one sequence of products, observation and last footer,
 * with the layout's data and its `guia` flag deciding the differences. A single footer callback
 * serves page turns and the final page alike, working on the shared Corrida, so a certificate's
 * sums are those held when the footer is printed. Footer texts are built item by item, only for
 * items that have a position.
 */
#include "printing/certificado/LayoutRodapeProprio.h"

#include "framework/global/Rotinas.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using textprint::Style;

namespace certificado {

namespace {

bool Preenchido(const std::string& texto) {
    return !rtl::Trim(texto).empty();
}

std::string LinhaSif(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, bool dados) {
    if (dados)
        return Campo(f, "MARCA") + " - S.I.F " + Campo(f, "SIF");
    return Campo(f, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif.Text();
}

// Joins the parts that are not blank. With `dados`, the line starts with "RODOVIARIO" even if both
// fields are blank. Without it, the typed transport stands alone, "RODOVIARIO" fills in only when
// there is a plate but no transport, and two blanks give an empty line: a blank transport and
// plate "ABC1234" give "RODOVIARIO - ABC1234".
std::string LinhaTransporte(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, bool dados) {
    const std::string meio = f.edMeioTransporte.Text();
    const std::string placa = f.edPlaca.Text();
    std::string linha;
    if (dados) {
        linha = "RODOVIARIO";
        if (Preenchido(meio))
            linha += " - " + meio;
    } else if (Preenchido(meio)) {
        linha = meio;
    }
    if (Preenchido(placa)) {
        if (linha.empty())
            linha = "RODOVIARIO";
        linha += " - " + placa;
    }
    return linha;
}

}  // namespace

void ImprimeRodape(Corrida& c, const RodapeProprio& r, bool guia) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = c.f;
    const bool dados = ImprimeDados(f);
    const rtl::TDateTime hoje = rtl::Date();
    const auto texto = [&](int item) -> std::string {
        switch (item) {
            case 1:
                return Campo(f, "NOTAS");
            case 2:
                return f.edSerie.Text();
            case 3:
                return Numero(",0.000", guia ? f.Total_Peso : c.SP, 15);
            case 4:
                // The two kinds differ in format as well as in source: guides show the form's
                // total with two decimals in 10 places, certificates the running sum with three
                // decimals in 9.
                return guia ? Numero(",0.00", f.Total_Quantidade, 10) : Numero(",0.000", c.SQ, 9);
            case 5:
                return Temperatura(f);
            case 6:
                return Campo(f, "PONTO_EMBARQUE");
            case 7:
                return Campo(f, "REMETENTE");
            case 8: {
                const std::string marca = Campo(f, "MARCA");
                // The setting replaces only a blank brand, and only where the layout names one.
                return r.textoSif != nullptr && !Preenchido(marca) ? TextoCliente(r.textoSif)
                                                                   : marca;
            }
            case 9:
                return f.ImprimeDiversos ? "DIVERSOS" : c.consignatario;
            case 10:
                return LinhaSif(f, dados);
            case 11:
                return Campo(f, "EMBARCADOR");
            case 12:
                return LinhaTransporte(f, dados);
            case 13:
                return f.ImprimeDiversos ? "DIVERSOS" : Campo(f, "DESTINO");
            case 14:
                return f.AdrockDateTimeEdit3.Time() != 0 ? HoraLacre(f) : std::string();
            case 15:
                return f.edNumeroLacre.Text();
            case 16:
                return Vias(f);
            case 17:
                return rtl::FormatDateTime("DD", hoje);
            case 18:
                return MesPorExtenso(DecompoeDataHora(hoje).Mes);
            case 19:
                return rtl::FormatDateTime("YY", hoje);
            default:
                // With 30 the comma is part of the aligned text and takes its last place;
                // otherwise the town fills 24 places and the comma follows as the 25th character.
                return r.localEmTrinta ? AlinhaDireita(Campo(f, "CIDADE") + ",", 30)
                                       : AlinhaDireita(Campo(f, "CIDADE"), 24) + ",";
        }
    };
    for (int item = 1; item <= 20; ++item) {
        const Posicao& pos = r.p[static_cast<std::size_t>(item)];
        if (pos.linha == 0)
            continue;
        // Day, month and year are in normal for every layout; the place of issue follows them
        // unless it is the comp17 form.
        const bool normal = (item >= 17 && item <= 19) || (item == 20 && !r.localEmTrinta);
        c.rd.ImpF(pos.linha, pos.coluna, texto(item), normal ? Style::normal : Style::comp17);
    }
    // Item positions are fixed rows, so the advance does not move the footer itself, only what is
    // printed from R afterwards, such as a mark placed after the footer.
    c.R += r.avanco;
}

void ImprimeComRodapeProprio(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f,
                             const LayoutRodapeProprio& l) {
    Corrida c(f, l.F, l.N);
    // Set before the product loop, so that the cut is in place for all that the loop and the
    // footers do.
    c.corteConsignatario = l.corteConsignatario;
    const auto rodape = [&] { ImprimeRodape(c, l.rodape, l.guia); };
    const Marca marcaProduto{Marca::Linha::UltimoProduto, l.colunaMarca};
    Produtos p;
    p.colunas = l.colunas;
    p.guarda = Produtos::Guarda::AposCadaLinha;
    p.virada = [&] { c.Vira(rodape, marcaProduto); };
    ImprimeProdutos(c, p);
    if (l.guia) {
        // Turns a full page ahead of the observation so that this break still carries the product
        // mark, which the guide's breaks inside the observation leave out. An empty memo causes no
        // turn here.
        if (f.Memo1.LineCount() >= 1 && c.Cheia())
            c.Vira(rodape, marcaProduto);
        ObservacaoUmaLinha(c, l.largura, l.colunaObservacao, [&] { c.Vira(rodape, Marca{}); });
    } else {
        ObservacaoUmaLinha(c, l.largura, l.colunaObservacao, [&] {
            c.Vira(rodape, Marca{Marca::Linha::AposRodape, l.colunaMarca});
        });
    }
    rodape();
}

}  // namespace certificado
