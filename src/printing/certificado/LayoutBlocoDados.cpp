/*
 * Prints a certificate by handing one data-block callback to the product loop, the observation and
 * the close of the last page. All three share a single Corrida, whose row and sums move on as
 * lines are printed, so a block shows the figures of the moment it is called.
 */
#include "printing/certificado/LayoutBlocoDados.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using textprint::Style;

namespace certificado {

void ImprimeComBlocoDados(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const LayoutBlocoDados& l) {
    Corrida c(f, l.F, l.N);
    const auto bloco = [&] { l.bloco(c); };
    Produtos p;
    p.colunas = l.colunas;
    p.guarda = l.guarda;
    p.virada = [&] { c.Vira(bloco, l.marca); };
    ImprimeProdutos(c, p);
    ObservacaoPedacos(c, l.pedacos, [&](int) { c.Vira(bloco, l.marca); });
    // Page turns print the block only for the pages they end, so the last page needs its own call,
    // even when there are no products.
    bloco();
}

// Moves the query to its first row, so it has to run before the product loop and not from inside a
// block.
Remetentes RemetentesOrtivane(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f,
                              const std::string& prefixo) {
    f.Q_Relatorio.First();
    const std::string remetente = Campo(f, "REMETENTE");
    const std::string comparacao = TextoCliente(prefixo + "_REMETENTE_COMPARACAO");
    // Without the empty test, a missing setting would match a blank REMETENTE and substitute the
    // sender.
    if (comparacao.empty() || remetente != comparacao)
        return {remetente, Campo(f, "EMBARCADOR")};
    const auto linha = framework::FirstRow(framework::SqlLines(
        {"Select Razao_Social", "  from velta_fis.empresa", " where codigo_empresa = 3"}));
    return {linha ? linha->values[0].AsString() : std::string(),
            TextoCliente(prefixo + "_EMBARCADOR")};
}

void ImprimeBlocoOrtivane(Corrida& c, const BlocoOrtivane& b, const std::string* notas) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = c.f;
    c.Imprime(24, 22, notas != nullptr ? *notas : Campo(f, "NOTAS"));
    c.Imprime(24, 52, f.edSerie.Text());
    if (b.somas) {
        c.Imprime(24, 76, Numero(",0.000", c.SP, 15));
        c.Imprime(24, 97, Numero(",0.00", c.SQ, 10));
    }
    c.Imprime(24, 116, Temperatura(f));
    c.Imprime(26, 86, b.remetente);
    c.Imprime(27, 86, c.consignatario);
    // The fallback reads the row current at printing time, while RemetentesOrtivane takes
    // EMBARCADOR from the first row.
    c.Imprime(28, 86, b.embarcador.empty() ? Campo(f, "EMBARCADOR") : b.embarcador);
    c.Imprime(29, 29, f.edMeioTransporte.Text() + " - " + f.edPlaca.Text());
    c.Imprime(29, 86, Campo(f, "DESTINO"));
    c.Imprime(30, 30, HoraLacre(f));
    c.Imprime(30, 86, f.edNumeroLacre.Text());
    c.Imprime(31, 61, Vias(f));
    ImprimeDataHoje(c, 34, 76, 86, 126, "YY");
}

}  // namespace certificado
