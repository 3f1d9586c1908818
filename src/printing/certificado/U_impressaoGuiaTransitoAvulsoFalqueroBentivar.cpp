#include "printing/certificado/U_impressaoGuiaTransitoAvulsoFalqueroBentivar.h"

#include "framework/global/Rotinas.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/EsqueletoCertificado.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using namespace certificado;
using textprint::Style;

namespace {

void RodapeFalqueroBentivar(Corrida& c) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = c.f;
    textprint::TextPrinter& rd = c.rd;
    const bool dados = ImprimeDados(f);
    c.Imprime(24, 20, Campo(f, "NOTAS"));
    c.Imprime(24, 50, f.edSerie.Text());
    c.Imprime(24, 68, Numero(",0.000", f.Total_Peso, 15));
    c.Imprime(24, 91, Numero(",0.00", f.Total_Quantidade, 10));
    c.Imprime(24, 107, Temperatura(f));
    c.Imprime(26, 21, Campo(f, "PONTO_EMBARQUE"));
    c.Imprime(26, 84, Campo(f, "REMETENTE"));
    c.Imprime(28, 84, rtl::Copy(Campo(f, "EMBARCADOR"), 1, 35));
    c.Imprime(28, 22, Campo(f, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif.Text());
    if (dados)
        c.Imprime(28, 32, f.CidadeEmpresa());
    c.Imprime(27, 20, TextoCliente("FALQUERO_BENTIVAR_FIRMA"));
    c.Imprime(27, 85, f.ImprimeDiversos ? "DIVERSOS" : f.Consignatario_Ini);
    if (dados)
        c.Imprime(28, 22, rtl::Copy(f.NomeEmpresa(), 1, 35));
    c.Imprime(29, 21, dados ? "Rodoviário - " + f.edPlaca.Text() : f.edMeioTransporte.Text());
    c.Imprime(29, 82, f.ImprimeDiversos ? "DIVERSOS" : Campo(f, "DESTINO"));
    c.Imprime(30, 31, HoraLacre(f));
    c.Imprime(30, 82, f.edNumeroLacre.Text());
    c.Imprime(31, 55, Vias(f));
    rd.ImpCampo(34, 20, AlinhaDireita(Campo(f, "CIDADE"), 24) + ",", Style::normal);
    ImprimeDataHoje(c, 34, 70, 90, 115, "YY");
}

}  // namespace

void impressaoGuiaTransitoFalqueroBentivar(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    Corrida c(f, 11, 12);
    const auto rodape = [&] { RodapeFalqueroBentivar(c); };
    const Marca marca{Marca::Linha::UltimoProduto, 120};
    Produtos p;
    p.colunas = {.descricao = 2, .peso = 68, .quantidade = 92, .unidade = 108};
    p.guarda = Produtos::Guarda::AposCadaLinha;
    p.virada = [&] { c.Vira(rodape, marca); };
    ImprimeProdutos(c, p);
    Pedacos pedacos;
    pedacos.coluna = 10;
    pedacos.colunaSeparador = 3;
    ObservacaoPedacos(c, pedacos, [&](int) { c.Vira(rodape, marca); });
    rodape();
}

void ex_impressao_guia_transito_falquero_bentivar(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressaoGuiaTransitoFalqueroBentivar(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
