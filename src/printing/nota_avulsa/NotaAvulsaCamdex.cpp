#include "printing/nota_avulsa/NotaAvulsaCamdex.h"

#include <climits>
#include <string>
#include <vector>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

using textprint::Style;

constexpr int kDescricaoProduto = 40;
constexpr int kTrechosProduto = 5;
constexpr int kDescricaoTexto = 140;
constexpr int kTrechosTexto = 10;
constexpr int kMaiorProduto = kDescricaoProduto * kTrechosProduto;
constexpr int kCorpo = 150;
constexpr int kAdicionais = 70;
constexpr int kVencimentos = 60;
constexpr int kCanhoto = 60;

// A text of the ICMS-group observations: characters 1-139, 140-298 and
// 299-450, one row each.
const int kIcmsInicio[3] = {1, 140, 299};
const int kIcmsTamanho[3] = {139, 159, 152};

std::string SqlVencimentos(const char* tag) {
    return std::string("SELECT ") + tag +
           " T.DATA_VENCIMENTO Data_Vencimento\n"
           "FROM VELTA_MAT.NOTA_SAIDA N\n"
           " JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA ="
           " N.SEQUENCIAL_NOTA_SAIDA\n"
           " JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER ="
           " R.SEQUENCIAL_TITULO_RECEBER\n"
           "WHERE N.CODIGO_EMPRESA = :codigo_empresa\n"
           "  AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
           "GROUP BY T.DATA_VENCIMENTO\n"
           "ORDER BY T.DATA_VENCIMENTO";
}

LimitesTransporte Limites(const LayoutNotaAvulsaCamdex& l) {
    LimitesTransporte t;
    t.linhaAntesItens = l.linhaAntesItens;
    t.linhaAntesItensContinuacao = l.linhaAntesItensContinuacao;
    t.limite = l.limite;
    t.colunaATransportar = 28;
    t.colunaDeTransporte = 10;
    t.aTransportar = "A TRANSPORTAR....    ";
    t.deTransporte = "DE TRANSPORTE .....  ";
    t.mascaraATransportar = "##,###,##0.00";
    t.mascaraDeTransporte = "###,###,##0.00";
    t.asteriscos = l.asteriscos;
    return t;
}

class NotaCamdex {
public:
    NotaCamdex(textprint::TextPrinter& rd, const LayoutNotaAvulsaCamdex& layout, db::Query& nota,
               double numero)
        : rd_(rd),
          l_(layout),
          nota_(nota),
          numero_(numero),
          tn_(
              rd, Limites(layout), [this] { Cabecalho(); }, [this] { NumeroRodape(); }) {}

    void Imprime() {
        Cabecalho();
        db::Query itens("Q_Itens");
        AbreDaNota(itens, nota_, SqlItens(l_.tag, true), "SEQ_NOTA");
        // A full form always starts the next, however long the note.
        tn_.IniciaNota(1, INT_MAX);
        for (itens.First(); !itens.Eof(); itens.Next())
            ++tn_.linhasNota;
        bool algum = false;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            Quebra();
            Item(itens);
            algum = true;
        }
        const int aposItens = algum ? tn_.linha + 1 : l_.linhaAntesItens + 1;
        ObservacoesIcms(l_.linhaIcms > 0 ? l_.linhaIcms : (aposItens < 23 ? aposItens + 1 : 35));
        Fim();
    }

private:
    void Cabecalho() { ImprimeCabecalhoVelunor(rd_, nota_, l_.cabecalho, numero_); }

    void NumeroRodape() {
        rd_.ImpCampo(l_.canhotoNumero.linha, l_.canhotoNumero.coluna,
                     rtl::FormatFloat("000000", numero_), Style::expandido);
    }

    void Quebra() {
        tn_.QuebraPaginaNota(tn_.linhasNota > l_.limite);
        tn_.ImprimeDeTransporte(true);
    }

    void Item(const db::Query& itens) {
        const auto campo = [&itens](const char* n) -> const db::Field& {
            return itens.FieldByName(n);
        };
        const auto& c = l_.item;
        ++tn_.linhasPagina;
        const int l = tn_.linha;
        rd_.ImpCampo(l, c.codigo, RetRec(campo("CODIGO_PRODUTO").AsString(), 7));
        const std::string descricao = TextoEmUmaLinha(RetiraAcentos(campo("DESCRICAO").AsString()));
        const bool produto = !l_.linhasDeTexto || (campo("QUANTIDADE").AsFloat() != 0 &&
                                                   campo("TIPO").AsString() == "P" &&
                                                   rtl::Length(descricao) <= kMaiorProduto);
        if (produto)
            Valores(itens);
        const std::vector<std::string> trechos =
            produto ? Trechos(descricao, kDescricaoProduto, kTrechosProduto)
                    : Trechos(descricao, kDescricaoTexto, kTrechosTexto);
        for (std::size_t i = 0; i < trechos.size(); ++i) {
            if (i > 0) {
                ++tn_.linhasPagina;
                ++tn_.linhasNota;
                Quebra();
            }
            rd_.Imp(tn_.linha, c.descricao, trechos[i]);
        }
    }

    void Valores(const db::Query& itens) {
        const auto campo = [&itens](const char* n) -> const db::Field& {
            return itens.FieldByName(n);
        };
        const auto& c = l_.item;
        const int l = tn_.linha;
        if (c.peso > 0)
            rd_.ImpCampo(l, c.peso,
                         RetRec(rtl::FormatFloat("#####.00", campo("PESO").AsFloat()), 6));
        rd_.Imp(l, c.classificacao, rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
        rd_.Imp(l, c.situacao, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(l, c.unidade, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.ImpCampo(l, c.quantidade,
                     RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(
            l, c.unitario,
            RetRec(rtl::FormatFloat("###,###,##0.0000", campo("VALOR_UNITARIO").AsFloat()), 10));
        const rtl::Currency valor = rtl::CurrencyOf(campo("VALOR_TOTAL").Value());
        rd_.ImpCampo(l, c.total, RetRec(Valor(valor), 10));
        total_ += valor;
        tn_.total = total_;
        rd_.ImpCampo(l, c.icms, rtl::FormatFloat(c.mascaraIcms, campo("ICMS").AsFloat()));
        if (c.ipi > 0)
            rd_.ImpCampo(l, c.ipi, rtl::FormatFloat(c.mascaraIpi, campo("IPI").AsFloat()));
        if (c.valorIpi > 0) {
            const std::string v = Valor(campo("IPI_VALOR"));
            rd_.ImpCampo(l, c.valorIpi, c.larguraValorIpi > 0 ? RetRec(v, c.larguraValorIpi) : v);
        }
    }

    void ObservacoesIcms(int linha) {
        std::string sql = SqlObservacoesIcms(l_.tag);
        if (l_.regimeDecreto)
            sql +=
                "\n  AND (NVL(IG.REGIME_RICMS_DECRETO_49113, 0) = 0"
                " OR (IG.REGIME_RICMS_DECRETO_49113 = 1"
                " AND CL.REGIME_RICMS_DECRETO_49113 = 1))";
        db::Query icms("Q_Obs_Icms");
        AbreDaNota(icms, nota_, sql, "sequencial_nota");
        for (icms.First(); !icms.Eof(); icms.Next()) {
            const std::string texto = TextoEmUmaLinha(icms.FieldByName("OBSERVACAO").AsString());
            for (int i = 0; i < 3; ++i) {
                const std::string trecho = rtl::Copy(texto, kIcmsInicio[i], kIcmsTamanho[i]);
                if (!trecho.empty())
                    rd_.Imp(linha++, 6, trecho);
            }
        }
    }

    void Fim() {
        ImprimeTotaisVelunor(rd_, nota_, l_.totais);
        const std::string corpo =
            TextoEmUmaLinha(nota_.FieldByName("OBSERVACOES_CORPO").AsString());
        rd_.Imp(l_.corpo.linha, l_.corpo.coluna, rtl::Copy(corpo, 1, kCorpo));
        rd_.Imp(l_.corpo.linha + 1, l_.corpo.coluna, rtl::Copy(corpo, kCorpo + 1, kCorpo));

        const int titulo = l_.tituloResumo.linha;
        int linha = titulo;
        if (ImprimeResumoVelunor(rd_, nota_, l_.tag, titulo + 1, {2, 11, 24, 49, 66}) >
            titulo + 1) {
            rd_.Imp(titulo, l_.tituloResumo.coluna,
                    "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
            linha = l_.linhaAposResumo;
        }
        if (!nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull()) {
            const std::vector<std::string> adicionais =
                Trechos(TextoEmUmaLinha(nota_.FieldByName("OBSERVACOES_ADICIONAIS").AsString()),
                        kAdicionais, 7);
            for (std::size_t i = 0; i < adicionais.size(); ++i) {
                if (i >= 4 && linha >= 57)
                    break;
                if (i > 0)
                    ++linha;
                rd_.Imp(linha, l_.colunaAdicionais, adicionais[i]);
            }
        }
        if (l_.vencimentos.linha > 0)
            Vencimentos();
        ImprimeClassificacoesVelunor(rd_, nota_, l_.tag, l_.linhaClassificacao,
                                     l_.colunasClassificacao, 8);
        rd_.Imp(l_.canhotoCliente.linha, l_.canhotoCliente.coluna,
                rtl::Copy("Cliente: " + nota_.FieldByName("NOME_CLIENTE").AsString(), 1, kCanhoto));
        rd_.ImpCampo(l_.canhotoValor.linha, l_.canhotoValor.coluna,
                     "Valor Total: " + Valor(nota_.FieldByName("VALOR_TOTAL")));
        NumeroRodape();
    }

    // One due date follows the label; several each follow " / ".
    void Vencimentos() {
        db::Query q("Q_Vencimentos");
        q.SQL().SetText(SqlVencimentos(l_.tag));
        q.ParamByName("codigo_empresa").SetValue(nota_.FieldByName("CODIGO_EMPRESA").Value());
        q.ParamByName("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        q.Open();
        std::vector<std::string> datas;
        for (q.First(); !q.Eof(); q.Next())
            datas.push_back(Data(q, "Data_Vencimento"));
        std::string texto = "Data Vencimento: ";
        if (datas.size() == 1)
            texto += datas.front();
        else
            for (const std::string& d : datas)
                texto += " / " + d;
        rd_.Imp(l_.vencimentos.linha, l_.vencimentos.coluna, rtl::Copy(texto, 1, kVencimentos));
    }

    textprint::TextPrinter& rd_;
    const LayoutNotaAvulsaCamdex& l_;
    db::Query& nota_;
    double numero_;
    TransporteNota tn_;
    rtl::Currency total_;
};

}  // namespace

void CaixasCamdex(LayoutNotaAvulsaCamdex& l, int abaixo) {
    const int a = 39 + abaixo, b = 41 + abaixo, t1 = 44 + abaixo, t2 = 46 + abaixo, v = 48 + abaixo;
    l.asteriscos.clear();
    for (int linha : {a, b})
        for (int coluna : {12, 44, 80, 110, 138})
            l.asteriscos.push_back({linha, coluna, "******"});
    l.asteriscos.insert(l.asteriscos.end(), {{t1, 2, "****************"},
                                             {t1, 98, "**"},
                                             {t1, 102, "********"},
                                             {t1, 128, "********"},
                                             {t2, 2, "****************"},
                                             {t2, 82, "****************"},
                                             {t2, 120, "***"},
                                             {t2, 128, "*********"},
                                             {v, 12, "***"},
                                             {v, 20, "*****"},
                                             {v, 116, "*******"},
                                             {v, 142, "*******"}});
    auto& t = l.totais;
    t.linha1 = a;
    t.linha2 = b;
    constexpr int colunas[5] = {12, 44, 80, 110, 138};
    for (int k = 0; k < 5; ++k)
        t.colunas1[k] = t.colunas2[k] = colunas[k];
    t.substituicaoZerada = true;
    t.freteSempre = true;
    t.mascaraPesos = "###.000";
    t.transportadora = {t1, 2};
    t.tipoFrete = {t1, 98};
    t.placa = {t1, 102};
    t.cgcTransportadora = {t1, 128};
    t.enderecoTransportadora = {t2, 2};
    t.cidadeTransportadora = {t2, 82};
    t.ufTransportadora = {t2, 120};
    t.inscricaoTransportadora = {t2, 128};
    t.volumes = {v, 12};
    t.especie = {v, 20};
    t.pesoBruto = {v, 116};
    t.pesoLiquido = {v, 142};
}

void ImprimeNotasAvulsasCamdex(ui::Component* owner, textprint::TextPrinter& rd,
                               const LayoutNotaAvulsaCamdex& layout) {
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    if (*layout.tag != '\0')
        consulta.tag = layout.tag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.setup = layout.setup;
    ImprimeNotasAvulsas(
        owner, rd, {66, 166, textprint::Pitch::S20cpp, textprint::LinesPerInch::Seis}, consulta,
        regra,
        [&](db::Query& nota, double numero) { NotaCamdex(rd, layout, nota, numero).Imprime(); });
}

}  // namespace velta::printing
