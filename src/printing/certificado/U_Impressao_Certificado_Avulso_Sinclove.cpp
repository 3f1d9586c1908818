#include "printing/certificado/U_Impressao_Certificado_Avulso_Sinclove.h"

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/LayoutBlocoDados.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using namespace certificado;

void impressao_certificado_sanitario_sinclove(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    f.RDprint1.OpcoesPreview.Preview = true;
    const Remetentes r = RemetentesOrtivane(f, "SINCLOVE");
    const BlocoOrtivane bloco{r.remetente, r.embarcador};
    Corrida c(f, 11, 12);
    BlocoObservacao observacao(c, 9);
    f.Q_Relatorio.First();
    double numero = f.Q_Relatorio.FieldByName("NOTAS").AsFloat();
    const auto rodape = [&] { ImprimeBlocoOrtivane(c, bloco); };
    Produtos p;
    p.colunas = {.descricao = 9, .peso = 76, .quantidade = 97, .unidade = 110};
    p.virada = [&] { c.Vira(rodape, Marca{Marca::Linha::UltimoProduto, 124}); };
    p.antesDaLinha = [&] {
        const double atual = f.Q_Relatorio.FieldByName("NOTAS").AsFloat();
        if (atual == numero)
            return;
        const std::string anterior = rtl::FloatToStr(numero);
        c.Vira([&] { ImprimeBlocoOrtivane(c, bloco, &anterior); }, Marca{});
        numero = atual;
    };
    p.aposLinha = [&] { observacao.FechaArea(); };
    ImprimeProdutos(c, p);
    observacao.Final();
    rodape();
}

void ex_impressao_certificado_sanitario_sinclove(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_sinclove(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
