#include "printing/certificado/U_Impressao_Certificado_Avulso_Sorbique.h"

#include "framework/global/Rotinas.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/LayoutBlocoDados.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using namespace certificado;
using textprint::Style;

namespace {

void BlocoSorbique(Corrida& c) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = c.f;
    textprint::TextPrinter& rd = c.rd;
    const std::string firma = TextoCliente("SORBIQUE_FIRMA");
    rd.Imp(24, 12, Campo(f, "NOTAS"));
    rd.Imp(24, 45, f.edSerie.Text());
    rd.Imp(24, 75, Temperatura(f));
    rd.Imp(26, 18, Campo(f, "REMETENTE"));
    rd.Imp(26, 56, f.ImprimeDiversos ? "DIVERSOS" : Campo(f, "CONSIGNATARIO"));
    rd.Imp(27, 17, firma + " - SIF " + Campo(f, "SIF"));
    rd.Imp(28, 23, firma);
    rd.Imp(28, 56, Campo(f, "REMETENTE"));
    rd.Imp(29, 18, f.edPlaca.Text());
    rd.Imp(29, 53, f.ImprimeDiversos ? "DIVERSOS" : Campo(f, "DESTINO"));
    if (f.AdrockDateTimeEdit3.Time() != 0)
        rd.Imp(30, 24, HoraLacre(f));
    rd.Imp(31, 13, f.edNumeroLacre.Text());
    rd.Imp(32, 55, f.edVias.Text());
    rd.ImpF(34, 47, rtl::Copy(Campo(f, "PONTO_EMBARQUE"), 1, 21), Style::comp17);
    ImprimeDataHoje(c, 34, 66, 71, 89, "YY", true);
}

}  // namespace

void impressao_certificado_sanitario_sorbique(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    // The page the dialog opened the job on; kept for the dialog's next print.
    // 96 columns: a consignee of 41 characters from column 56 ends there.
    f.RDprint1.TamanhoQteLinhas = 44;
    f.RDprint1.TamanhoQteColunas = 96;
    f.RDprint1.FonteTamanhoPadrao = textprint::Pitch::S10cpp;
    LayoutBlocoDados l;
    l.F = 12;
    l.N = 10;
    l.colunas = {.descricao = 4,
                 .peso = 55,
                 .larguraPeso = 10,
                 .quantidade = 66,
                 .larguraQuantidade = 7,
                 .unidade = 78,
                 .maximoDescricao = 50,
                 .estiloPadrao = true};
    l.guarda = Produtos::Guarda::AntesDaPrimeira;
    l.marca = {Marca::Linha::AposUltimoProduto, 4, true, true};
    l.pedacos.largura = 86;
    l.pedacos.inicios = {1, 87, 173};
    l.pedacos.limites = {1, 86, 173};
    l.pedacos.coluna = 4;
    l.pedacos.estiloPadrao = true;
    l.pedacos.separador = 90;
    l.pedacos.colunaSeparador = 3;
    l.pedacos.separadorPadrao = true;
    l.bloco = BlocoSorbique;
    ImprimeComBlocoDados(f, l);
}

void ex_impressao_certificado_sanitario_sorbique(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_sorbique(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
