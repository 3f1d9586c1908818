#include "printing/nota_avulsa/NotaAvulsaLomberica.h"

#include <string>

#include "framework/RolePassword.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

using textprint::Style;

const char* const kTag = "/*PRG#5220*/";

constexpr int kLinhasPagina = 14;
constexpr int kDescricao = 40;
constexpr int kTrechosDescricao = 5;
constexpr int kObservacao = 55;
constexpr int kRestoObservacao = 100;
constexpr int kCorpo = 80;

// The notes of key 0 (whatever their origin), addressed to the property
// bound as :id_propriedade when it has a row.
const char* const kNotas =
    "SELECT /*PRG#5220*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,\n"
    " NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,\n"
    " NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.FRETE, NOTA_SAIDA.VALOR_IPI,\n"
    " NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,\n"
    " NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.PLACA_VEICULO,\n"
    " DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    " CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO\n"
    "      ELSE TRIM(PR.ENDERECO || ' ' || PR.NUMERO) END ENDERECO_CLIENTE,\n"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN CLIENTE.BAIRRO\n"
    "      ELSE NVL(PR.BAIRRO, '.') END BAIRRO_CLIENTE,\n"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL\n"
    "      THEN DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.INSCRICAO_ESTADUAL)\n"
    "      ELSE PR.INSCRICAO_PRODUTOR END INSCRICAO_ESTADUAL_CLIENTE,\n"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN CLIENTE.CIDADE\n"
    "      ELSE NVL(C.DESCRICAO, '.') END CIDADE_CLIENTE,\n"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CEP)\n"
    "      ELSE PR.CEP END CEP_CLIENTE,\n"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF)\n"
    "      ELSE NVL(C.UF, '.') END UF_CLIENTE,\n"
    " DECODE(CLIENTE.UF, 'EX', NULL, NVL(PR.CNPJ, CLIENTE.CGC)) CGC_CLIENTE,\n"
    " DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.FONE) FONE_CLIENTE,\n"
    " TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
    " TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
    " TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
    " TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
    " TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    " VELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    " VELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    " VELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    " VELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    " VELTA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
    " VELTA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"
    " IMPOSTO_ICMS_SUBSTITUICAO\n"
    "FROM VELTA_MAT.NOTA_SAIDA\n"
    " JOIN VELTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    " JOIN VELTA_VEN.CATEGORIA_PEDIDO ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ="
    " NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " LEFT JOIN VELTA_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA ="
    " NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    " LEFT JOIN VELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :id_propriedade\n"
    " LEFT JOIN VELTA_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
    " LEFT JOIN VELTA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE\n"
    "WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
    "CHAVE = 0)\n"
    "ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";

// The items, then the ICMS-group observations as rows of their own (item 0).
std::string SqlLinhas() {
    return std::string(
               "SELECT /*PRG#5220*/ * FROM (\n"
               "SELECT NULL OBSERVACAO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO,\n"
               " NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, NS.QUANTIDADE,\n"
               " NS.VALOR_UNITARIO, NS.DESCRICAO NOME_PRODUTO, NS.ICMS ALIQUOTA_ICMS,\n"
               " NS.IPI ALIQUOTA_IPI, NS.IPI_VALOR VALOR_IPI, NS.VALOR_TOTAL VALOR_TOTAL_PRODUTO,\n"
               " NS.CODIGO_PRODUTO, 0 ORDEM\n"
               "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
               "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
               "UNION ALL\n") +
           SqlObservacoesIcms("",
                              ", 0 ID_ITEM_SAIDA_PRODUTO, NULL CODIGO_SITUACAO_TRIBUTARIA,"
                              " NULL CODIGO_UNIDADE_MEDIDA, 0 QUANTIDADE, 0 VALOR_UNITARIO,"
                              " NULL NOME_PRODUTO, 0 ALIQUOTA_ICMS, 0 ALIQUOTA_IPI,"
                              " 0 VALOR_IPI, 0 VALOR_TOTAL_PRODUTO, NULL CODIGO_PRODUTO,"
                              " 1 ORDEM") +
           ") LINHAS ORDER BY ORDEM, ID_ITEM_SAIDA_PRODUTO";
}

const char* const kTitulos =
    "SELECT /*PRG#5220*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
    " T.VALOR\n"
    "FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    " JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER ="
    " R.SEQUENCIAL_TITULO_RECEBER\n"
    "WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "ORDER BY T.DATA_VENCIMENTO";

const TextoFixo kAsteriscos[] = {{41, 24, "******"},
                                 {41, 52, "******"},
                                 {41, 72, "******"},
                                 {41, 94, "******"},
                                 {41, 115, "******"},
                                 {43, 24, "******"},
                                 {43, 52, "******"},
                                 {43, 94, "******"},
                                 {43, 115, "******"},
                                 {46, 24, "****************"},
                                 {46, 95, "***"},
                                 {46, 114, "********"},
                                 {48, 24, "****************"},
                                 {48, 81, "*******"},
                                 {48, 114, "*********"},
                                 {50, 30, "***"},
                                 {50, 46, "*****"},
                                 {50, 64, "DIVERSAS"},
                                 {50, 83, "*******"},
                                 {50, 102, "*******"},
                                 {50, 119, "*******"}};

// The form's fiscal-post line, its code a setting of the plant.
std::string LinhaPostoFiscal() {
    std::string posto = ValorConfiguracaoVelta("LOMBERICA_POSTO_FISCAL");
    if (posto.empty())
        posto = "000000";
    return "CODIGO DO POSTO FISCAL: " + posto;
}

std::string Percentual(const db::Field& f, const char* mascaraNulo, int largura) {
    return AlinhaDireita(rtl::FormatFloat(f.IsNull() ? mascaraNulo : "0%", f.AsFloat()), largura);
}

// A postal code of eight digits as 99999-999; another as stored.
std::string CepMascarado(const std::string& cep) {
    std::string digitos;
    for (char c : cep)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos.size() == 8 ? digitos.substr(0, 5) + "-" + digitos.substr(5) : cep;
}

class NotaLomberica {
public:
    NotaLomberica(textprint::TextPrinter& rd, const LayoutNotaAvulsaLomberica& l, db::Query& nota,
                  double numero)
        : rd_(rd), l_(l), nota_(nota), numero_(numero) {}

    void Imprime() {
        AbreDaNota(linhas_, nota_, SqlLinhas(), "sequencial_nota");
        for (linhas_.First(); !linhas_.Eof(); linhas_.Next())
            linhasNota_ +=
                Observacao() && rtl::Length(Texto(linhas_, "OBSERVACAO")) > kObservacao ? 2 : 1;
        Cabecalho(false);
        Titulo();
        linha_ = 19;
        for (linhas_.First(); !linhas_.Eof(); linhas_.Next()) {
            ++linhasPagina_;
            if (Observacao())
                LinhaObservacao();
            else
                Item();
            Quebra();
        }
        Ultima();
    }

private:
    static std::string Texto(const db::Query& q, const char* campo) {
        return q.FieldByName(campo).AsString();
    }
    std::string Texto(const char* campo) const { return Texto(nota_, campo); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    bool Observacao() const { return linhas_.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() == 0; }
    std::string NumeroImpresso() const { return NumeroCurto(numero_); }

    void Cabecalho(bool continuacao) {
        rd_.Imp(3, 104, "X");
        rd_.Imp(3, 130, NumeroImpresso());
        rd_.Imp(8, 24, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        rd_.Imp(8, 50, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(11, 24, Texto("CODIGO_CLIENTE") + "- " + Texto("RAZAO_SOCIAL_CLIENTE"));
        rd_.Imp(11, 101, Texto("CGC_CLIENTE"));
        rd_.Imp(11, 126, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(13, 24, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(13, 81, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(13, 109, continuacao ? CepMascarado(Texto("CEP_CLIENTE")) : Texto("CEP_CLIENTE"));
        const std::string saida = Texto("DATA_SAIDA");
        rd_.Imp(13, 126, rtl::Copy(saida, 1, 10));
        rd_.Imp(15, 24, Texto("CIDADE_CLIENTE"));
        rd_.Imp(15, 75, Texto("FONE_CLIENTE"));
        rd_.Imp(15, 92, Texto("UF_CLIENTE"));
        rd_.Imp(15, 102, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        rd_.Imp(15, 126, rtl::Copy(saida, 11, 20));
    }

    // The first title: the note's number whole with the part of the title's
    // number after its '-'.
    void Titulo() {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, kTitulos, "SEQUENCIAL_NOTA_SAIDA");
        titulos.First();
        if (titulos.Eof())
            return;
        const std::string numero = Texto(titulos, "NUMERO_TITULO");
        const std::size_t traco = numero.find('-');
        rd_.ImpCampo(16, 45,
                     "Titulo : " + rtl::FormatFloat("0", numero_) + "-" +
                         (traco == std::string::npos ? std::string() : numero.substr(traco + 1)) +
                         "  VENC : " + Data(titulos, "DATA_VENCIMENTO") +
                         " Valor : " + rtl::FloatToStr(titulos.FieldByName("VALOR").AsFloat()));
    }

    void Item() {
        const auto campo = [this](const char* n) -> const db::Field& {
            return linhas_.FieldByName(n);
        };
        const int l = linha_;
        rd_.ImpCampo(l, 24, AlinhaDireita(Texto(linhas_, "CODIGO_PRODUTO"), 7));
        const std::string descricao =
            TextoEmUmaLinha(RetiraAcentos(Texto(linhas_, "NOME_PRODUTO")));
        const std::string quantidade =
            AlinhaDireita(rtl::FormatFloat(",0.00", campo("QUANTIDADE").AsFloat()), 10);
        const std::string unitario =
            AlinhaDireita(rtl::FormatFloat("#,##0.00####", campo("VALOR_UNITARIO").AsFloat()), 12);
        const rtl::Currency valor = rtl::CurrencyOf(campo("VALOR_TOTAL_PRODUTO").Value());
        const std::string total = AlinhaDireita(Valor(valor), 11);
        if (l_.novo) {
            rd_.Imp(l, 80, Texto(linhas_, "CODIGO_SITUACAO_TRIBUTARIA"));
            rd_.Imp(l, 88, Texto(linhas_, "CODIGO_UNIDADE_MEDIDA"));
            rd_.ImpCampo(l, 88, quantidade);
            rd_.ImpCampo(l, 96, unitario);
            rd_.ImpCampo(l, 111, total);
            rd_.ImpCampo(l, 123, Percentual(campo("ALIQUOTA_ICMS"), "##%", 3));
            rd_.ImpCampo(l, 127, Percentual(campo("ALIQUOTA_IPI"), "##%", 3));
            rd_.ImpCampo(
                l, 129,
                AlinhaDireita(rtl::FormatFloat("###,##0.00", campo("VALOR_IPI").AsFloat()), 9));
        } else {
            rd_.Imp(l, 89, Texto(linhas_, "CODIGO_SITUACAO_TRIBUTARIA"));
            rd_.Imp(l, 93, Texto(linhas_, "CODIGO_UNIDADE_MEDIDA"));
            rd_.ImpCampo(l, 95, quantidade);
            rd_.ImpCampo(l, 105, unitario);
            rd_.ImpCampo(l, 120, total);
            rd_.ImpCampo(l, 133, Percentual(campo("ALIQUOTA_ICMS"), "###%", 5));
        }
        total_ += valor;
        rd_.Imp(l, 33, rtl::Copy(descricao, 1, kDescricao));
        for (int k = 1; k < kTrechosDescricao && rtl::Length(descricao) > k * kDescricao; ++k) {
            ++linha_;
            ++linhasPagina_;
            ++linhasNota_;
            Quebra();
            rd_.Imp(linha_, 33, rtl::Copy(descricao, k * kDescricao + 1, kDescricao));
        }
        ++linha_;
    }

    // A blank line, then the text in 55 and 100 characters.
    void LinhaObservacao() {
        const std::string texto = Texto(linhas_, "OBSERVACAO");
        ++linha_;
        const auto parte = [&](const std::string& t) {
            ++linhasPagina_;
            Quebra();
            rd_.ImpF(linha_, 24, t, Style::comp17);
            ++linha_;
        };
        parte(rtl::Copy(texto, 1, kObservacao));
        if (rtl::Length(texto) > kObservacao)
            parte(rtl::Copy(texto, kObservacao + 1, kRestoObservacao));
    }

    std::string Montante(const char* mascara) const { return rtl::FormatCurr(mascara, total_); }

    // A full page of a longer note ends with the carried total and starts
    // the next form (every time: a page that fills never runs on); the
    // carried total opens it.
    void Quebra() {
        if (linhasPagina_ >= kLinhasPagina - transporte_ && linhasNota_ > kLinhasPagina) {
            transportando_ = true;
            ++linha_;
            rd_.Imp(linha_, 32, "A TRANSPORTAR....    " + Montante("##,###,##0.00"));
            for (const TextoFixo& t : kAsteriscos)
                rd_.Imp(t.linha, t.coluna, t.texto);
            rd_.ImpCampo(53, 78, LinhaPostoFiscal());
            rd_.Imp(64, 124, NumeroImpresso());
            rd_.Novapagina();
            Cabecalho(true);
            linha_ = 18;
            linhasPagina_ = 0;
        }
        if (transportando_) {
            transportando_ = false;
            if (total_ != rtl::Currency()) {
                rd_.Imp(linha_, 32, "DE TRANSPORTE .....  " + Montante("###,###,##0.00"));
                transporte_ = 1;
                ++linha_;
            }
        }
    }

    void Ultima() {
        int linha = 35;
        for (const std::string& t : Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), kCorpo, 4))
            rd_.Imp(linha++, 33, t);
        const auto valor = [this](const char* campo, int largura) {
            return AlinhaDireita(Valor(nota_.FieldByName(campo)), largura);
        };
        rd_.ImpCampo(41, 24, valor("BASE_ICMS", 15));
        rd_.ImpCampo(41, 41, valor("IMPOSTO_ICMS", 15));
        rd_.ImpCampo(41, 72, valor("BASE_ICMS_SUBSTITUICAO", 15));
        rd_.ImpCampo(41, 102, valor("IMPOSTO_ICMS_SUBSTITUICAO", 15));
        rd_.ImpCampo(41, 105, valor("TOTAL_PRODUTOS", 21));
        rd_.ImpCampo(43, 24, valor("FRETE", 15));
        rd_.Imp(43, 52, "0,00");
        rd_.ImpCampo(43, 94, valor("VALOR_IPI", 12));
        rd_.ImpCampo(43, 105, valor("VALOR_TOTAL", 21));
        rd_.Imp(46, 24, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(46, 91, Texto("TIPO_FRETE"));
        rd_.Imp(46, 95, Texto("PLACA_VEICULO"));
        rd_.Imp(46, 109, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(46, 114, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(48, 24, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(48, 81, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(48, 114, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(50, 30, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(50, 46, Texto("ESPECIE_VOLUMES"));
        rd_.Imp(50, 64, "DIVERSAS");
        rd_.ImpCampo(50, 102,
                     AlinhaDireita(rtl::FormatFloat("#,##0.000", Numero("PESO_BRUTO")), 9));
        rd_.ImpCampo(50, 119,
                     AlinhaDireita(rtl::FormatFloat("#,##0.000", Numero("PESO_LIQUIDO")), 9));
        rd_.ImpCampo(53, 78, LinhaPostoFiscal());
        rd_.Imp(64, 124, NumeroImpresso());
    }

    textprint::TextPrinter& rd_;
    const LayoutNotaAvulsaLomberica& l_;
    db::Query& nota_;
    double numero_;
    db::Query linhas_{"Q_Itens"};
    int linha_ = 19;
    int linhasNota_ = 0;
    int linhasPagina_ = 0;
    int transporte_ = 0;
    bool transportando_ = false;
    rtl::Currency total_;
};

}  // namespace

void ImprimeNotasAvulsasLomberica(ui::Component* owner, textprint::TextPrinter& rd,
                                  const LayoutNotaAvulsaLomberica& layout) {
    const auto* tela = dynamic_cast<const TelaNotaAvulsa*>(owner);
    const rtl::Variant propriedade =
        tela != nullptr ? tela->IdPropriedadeRural() : rtl::Variant::Null();
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    consulta.sql = kNotas;
    consulta.parametros = [&propriedade](db::Query& q) {
        q.ParamByName("id_propriedade").SetValue(propriedade);
    };
    NumeroNotaAvulsa regra;
    regra.seisDigitos = true;
    regra.dialogo = false;
    regra.marcaUf = true;
    // The 8-inch line at 17 cpi: every position of the form fits.
    ImprimeNotasAvulsas(
        owner, rd, {68, 137, textprint::Pitch::S17cpp, textprint::LinesPerInch::Oito}, consulta,
        regra,
        [&](db::Query& nota, double numero) { NotaLomberica(rd, layout, nota, numero).Imprime(); });
}

}  // namespace velta::printing
