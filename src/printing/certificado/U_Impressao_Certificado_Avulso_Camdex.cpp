#include "printing/certificado/U_Impressao_Certificado_Avulso_Camdex.h"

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

void BlocoCamdex(Corrida& c) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = c.f;
    c.Imprime(24, 22, Campo(f, "NOTAS"));
    c.Imprime(24, 52, f.edSerie.Text());
    c.Imprime(24, 110, "Temp.: " + Temperatura(f));
    c.Imprime(26, 90, Campo(f, "REMETENTE"));
    c.Imprime(27, 35, Campo(f, "MARCA"));
    c.Imprime(27, 90, c.consignatario);
    c.Imprime(28, 90, Campo(f, "EMBARCADOR"));
    c.Imprime(29, 50, f.edPlaca.Text());
    c.Imprime(29, 90, Campo(f, "DESTINO"));
    c.Imprime(30, 35, HoraLacre(f));
    c.Imprime(30, 90, f.edNumeroLacre.Text());
    c.rd.ImpF(34, 55, Campo(f, "CIDADE") + ",", Style::normal);
    ImprimeDataHoje(c, 34, 88, 102, 129, "YY");
}

}  // namespace

void impressao_certificado_sanitario_camdex(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    LayoutBlocoDados l;
    l.F = 14;
    l.N = 10;
    l.colunas = {.descricao = 6, .peso = 70, .quantidade = 83, .unidade = 102};
    l.marca = {Marca::Linha::UltimoProduto, 124};
    l.pedacos.coluna = 6;
    l.pedacos.separador = 73;
    l.pedacos.colunaSeparador = 6;
    l.bloco = BlocoCamdex;
    ImprimeComBlocoDados(**F_Rel_Nota_Avulsa_Certificado_Inspecao, l);
}

void ex_impressao_certificado_sanitario_camdex(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_camdex(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
