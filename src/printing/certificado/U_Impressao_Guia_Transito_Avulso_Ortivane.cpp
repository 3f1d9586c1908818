#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Ortivane.h"

#include "framework/global/Rotinas.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/LayoutBlocoDados.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using namespace certificado;
using textprint::Style;

namespace {

// Reopens the query on `texto`, its parameters' values kept.
void Reabre(db::Query& q, const std::string& texto) {
    const db::Params valores = q.Params();
    q.Close();
    q.SQL().SetText(texto);
    q.Params().AssignValues(valores);
    q.Open();
}

void BlocoGuiaOrtivane(Corrida& c, const Remetentes& r) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = c.f;
    c.Imprime(27, 18, Campo(f, "NOTAS"));
    c.Imprime(27, 58, f.edSerie.Text());
    c.Imprime(27, 76, Numero(",0.000", c.SP, 15));
    c.Imprime(27, 96, Numero(",0.00", c.SQ, 9));
    c.Imprime(27, 122, Temperatura(f));
    c.Imprime(29, 28, Campo(f, "PONTO_EMBARQUE"));
    c.Imprime(29, 84, r.remetente);
    c.Imprime(31, 28, "CARIMBO OFICIAL");
    c.Imprime(31, 84, c.consignatario);
    const std::string origem = Campo(f, "ESTABELECIMENTO_ORIGEM");
    c.Imprime(32, 35, !origem.empty() ? origem : "S.I.F " + Campo(f, "SIF"));
    c.Imprime(32, 86, r.embarcador);
    c.Imprime(34, 33, f.edMeioTransporte.Text());
    c.Imprime(34, 84, Campo(f, "DESTINO"));
    c.Imprime(35, 35, HoraLacre(f));
    c.Imprime(35, 84, f.edNumeroLacre.Text() + " / S.I.F " + Campo(f, "SIF"));
    c.Imprime(37, 74, Vias(f));
    c.Imprime(39, 72, Campo(f, "CIDADE"));
    ImprimeDataHoje(c, 39, 98, 110, 128, "YYYY");
}

}  // namespace

OrdenaConsultaPorProduto::OrdenaConsultaPorProduto(db::Query& consulta)
    : consulta_(consulta), texto_(consulta.SQL().Text()) {
    Reabre(consulta_, "SELECT * FROM ( " + texto_ + " ) ORDER BY PRODUTO");
}

OrdenaConsultaPorProduto::~OrdenaConsultaPorProduto() {
    try {
        Reabre(consulta_, texto_);
    } catch (...) {
        // The text is back; the query opens again on the next print.
        consulta_.Close();
    }
}

void impressao_guia_transito_ortivane(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    Corrida c(f, 12, 15);
    BlocoObservacao observacao(c, 5);
    const OrdenaConsultaPorProduto ordem(f.Q_Relatorio);
    const Remetentes r = RemetentesOrtivane(f, "ORTIVANE");
    const auto rodape = [&] { BlocoGuiaOrtivane(c, r); };
    Produtos p;
    p.colunas = {
        .descricao = 5, .peso = 76, .quantidade = 96, .larguraQuantidade = 9, .unidade = 115};
    p.virada = [&] { c.Vira(rodape, Marca{}); };
    p.aposLinha = [&] { observacao.FechaArea(); };
    ImprimeProdutos(c, p);
    observacao.Final();
    rodape();
}

void ex_impressao_guia_transito_ortivane(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_ortivane(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
