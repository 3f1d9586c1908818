#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Aldroveno.h"

#include <string>
#include <vector>

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/MolduraNotaAvulsa.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Darvimo.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Purvenzo.h"

namespace velta::printing {

namespace {

using textprint::Style;

const char* const kTag = "/*PRG #6418*/";

const char* const kTitulos =
    " SELECT /*PRG #6418*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
    " T.VALOR\n"
    " FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELTA_FIN.TITULO_RECEBER T\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    " AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// The packaging declaration; the return point of the empty packages is the
// setting TEXTO_DEVOLUCAO_EMBALAGEM.
const char* const kDeclaracao =
    "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para "
    "suportar os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em "
    "vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:";

const LayoutMoldura kMoldura = [] {
    LayoutMoldura l;
    l.tag = kTag;
    return l;
}();

const std::vector<TextoFixo> kAsteriscos = [] {
    std::vector<TextoFixo> t;
    for (int linha : {42, 44})
        for (int coluna : {8, 24, 50, 70, 82})
            t.push_back({linha, coluna, "******"});
    const std::vector<TextoFixo> resto = {{47, 4, std::string(16, '*')},
                                          {47, 58, "***"},
                                          {47, 60, std::string(8, '*')},
                                          {47, 75, "***"},
                                          {49, 4, std::string(16, '*')},
                                          {49, 48, std::string(16, '*')},
                                          {49, 71, "***"},
                                          {49, 75, std::string(9, '*')},
                                          {51, 10, "***"},
                                          {51, 20, "*****"},
                                          {51, 72, std::string(7, '*')},
                                          {51, 85, std::string(7, '*')}};
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}();

class NotaAldroveno : public ItensMoldura {
public:
    NotaAldroveno(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : ItensMoldura(rd, nota, numero, kMoldura) {}

    void Imprime() {
        AbreItens();
        documento_ = FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"));
        rd_.Imp(2, 63, "XX");
        Destinatario(rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        rd_.Imp(14, 63, InscricaoCliente(nota_));
        Titulos();
        Itens();
        int linha = 36;
        for (const std::string& t : Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), 90, 4))
            rd_.Imp(linha++, 7, t);
        Totais();
        if (lote_)
            Declaracao();
        else
            ImprimeAdicionais42(rd_, nota_, 54, 1, 42, false);
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Valor(const char* campo) const {
        return printing::Valor(nota_.FieldByName(campo).AsFloat());
    }

    // The nature and the addressee, as the first and the next sheets show
    // them.
    void Destinatario(const std::string& natureza) {
        rd_.Imp(7, 1, natureza);
        rd_.Imp(7, 33, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(10, 2, Texto("NOME_CLIENTE"));
        rd_.Imp(10, 63, documento_);
        rd_.Imp(10, 86, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(12, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(12, 48, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(12, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(12, 86, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(14, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(14, 45, Texto("FONE_CLIENTE"));
        rd_.Imp(14, 59, Texto("UF_CLIENTE"));
    }

    // The first four titles, with the number the note is printed under.
    void Titulos() {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, kTitulos, "SEQUENCIAL_NOTA_SAIDA");
        const bool renumera = Texto("SITUACAO") != "I";
        constexpr int kColunas[2][3] = {{2, 17, 31}, {50, 65, 78}};
        for (int i = 0; i < 4 && !titulos.Eof(); ++i, titulos.Next()) {
            const int linha = 17 + i % 2;
            const int* c = kColunas[i / 2];
            const std::string numero = titulos.FieldByName("NUMERO_TITULO").AsString();
            rd_.Imp(linha, c[0], renumera ? TituloRenumerado(numero_, numero) : numero);
            rd_.Imp(linha, c[1], Data(titulos, "DATA_VENCIMENTO"));
            rd_.Imp(linha, c[2],
                    RetRec(printing::Valor(titulos.FieldByName("VALOR").AsFloat()), 15));
        }
    }

    void LinhaItem(CamposPorNome& item, int linha) override {
        if (!item("CODIGO_PRODUTO").IsNull())
            rd_.Imp(linha, 1,
                    RetRec(rtl::FormatFloat("#####", item("CODIGO_PRODUTO").AsFloat()), 5));
        rd_.Imp(linha, 48, item("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(linha, 52, rtl::Copy(item("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.Imp(linha, 53, RetRec(rtl::FormatFloat("00#.###", item("QUANTIDADE").AsFloat()), 7));
        rd_.Imp(linha, 65,
                RetRec(rtl::FormatFloat("###,##0.0000", item("VALOR_UNITARIO").AsFloat()), 8));
        rd_.Imp(linha, 79, RetRec(printing::Valor(item("VALOR_TOTAL").AsFloat()), 10));
        rd_.Imp(linha, 94, rtl::FormatFloat("#0", item("ICMS").AsFloat()));
    }
    void FechaFolha() override {
        ImprimeTextos(rd_, kAsteriscos);
        rd_.Imp(63, 5, NumeroCurto(numero_));
    }
    void AbreFolha() override {
        rd_.Imp(2, 63, "XX");
        rd_.Imp(2, 86, rtl::FormatFloat("000000", numero_));
        Destinatario(rtl::Copy(
            Texto("CODIGO_NATUREZA_OPERACAO") + "-" + Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
    }

    void Totais() {
        rd_.Imp(42, 8, Valor("BASE_ICMS"));
        rd_.Imp(42, 24, Valor("IMPOSTO_ICMS"));
        rd_.Imp(42, 50, "0,00");
        rd_.Imp(42, 70, "0,00");
        rd_.Imp(42, 82, Valor("TOTAL_PRODUTOS"));
        rd_.Imp(44, 8, Valor("FRETE"));
        rd_.Imp(44, 24, "0,00");
        rd_.Imp(44, 50, Valor("DESPESAS_ACESSORIAS"));
        rd_.Imp(44, 70, Valor("VALOR_TOTAL_IPI"));
        rd_.Imp(44, 82, Valor("VALOR_TOTAL"));
        rd_.Imp(47, 4, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(47, 58, Texto("TIPO_FRETE"));
        rd_.Imp(47, 60, Texto("PLACA_VEICULO"));
        rd_.Imp(47, 75, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(49, 4, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(49, 48, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(49, 71, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(49, 75, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(51, 10, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(51, 20, Texto("ESPECIE_VOLUMES"));
        rd_.Imp(51, 72, rtl::FormatFloat("###.000", nota_.FieldByName("PESO_BRUTO").AsFloat()));
        rd_.Imp(51, 85, rtl::FormatFloat("###.000", nota_.FieldByName("PESO_LIQUIDO").AsFloat()));
    }

    // Seven pieces of 60 from line 54, the next six a blank in front.
    void Declaracao() {
        const std::string texto =
            std::string(kDeclaracao) + ValorConfiguracao("TEXTO_DEVOLUCAO_EMBALAGEM").AsString();
        for (int i = 0; i < 7; ++i) {
            const std::string parte = rtl::Copy(texto, 60 * i + 1, i < 6 ? 60 : 40);
            rd_.ImpF(54 + i, 2, (i > 0 ? " " : "") + parte, Style::comp17);
        }
    }

    std::string documento_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_aldroveno(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    const int empresa = MaiorEmpresaDaSelecao();
    if (empresa == 3 || empresa == 7) {
        if (empresa == 3)
            impressao_nota_avulsa_purvenzo(owner, RDprint);
        else
            impressao_nota_avulsa_darvimo(owner, RDprint);
        velta::rtl::Abort();
    }
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    consulta.propriedadeAgricola = true;
    NumeroNotaAvulsa regra;
    regra.numeraComZero = true;
    regra.seisDigitos = true;
    regra.marcaUf = true;
    regra.dialogo = false;
    regra.setup = true;
    PaginaNotaAvulsa pagina{66, 166, velta::textprint::Pitch::S12cpp, RDprint.TamanhoQteLPP};
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaAldroveno(RDprint, nota, numero).Imprime();
                        });
}

void ex_impressao_nota_avulsa_aldroveno(void* owner, void* RDprint) {
    impressao_nota_avulsa_aldroveno(static_cast<velta::ui::Component*>(owner),
                                    *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
