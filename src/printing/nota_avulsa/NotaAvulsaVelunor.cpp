#include "printing/nota_avulsa/NotaAvulsaVelunor.h"

#include <string>
#include <vector>

#include "billing/invoiced_notes/Extenso.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

using textprint::Style;

constexpr int kDescricao = 50;
constexpr int kChunksDescricao = 4;
constexpr int kExtenso = 80;

class NotaVelunor {
public:
    NotaVelunor(textprint::TextPrinter& rd, const LayoutNotaAvulsaVelunor& l, db::Query& nota,
                double numero)
        : rd_(rd), l_(l), nota_(nota), numero_(numero) {}

    void Imprime() {
        AbreDaNota(itens_, nota_, SqlItens(l_.tag), "SEQ_NOTA");
        Cabecalho();
        const int linhaTitulos = Extenso();
        Titulos(linhaTitulos);
        Itens();
        Corpo();
        if (corpo_ > l_.limite) {
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            rtl::Abort();
        }
        Totais();
        Rodape();
        Canhoto();
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Valor(const char* campo) const { return printing::Valor(nota_.FieldByName(campo)); }
    void Imp(const Posicao& p, std::string_view texto, textprint::Styles estilo = {}) {
        if (p.linha > 0)
            rd_.ImpF(p.linha, p.coluna, texto, estilo);
    }
    std::string Numero() const { return rtl::FormatFloat("000000", numero_); }

    void Cabecalho() { ImprimeCabecalhoVelunor(rd_, nota_, l_.cabecalho, numero_); }

    // The amount in words; the row of its last chunk (the titles' first).
    int Extenso() {
        if (l_.extenso.linha == 0)
            return 0;
        TExtenso extenso;
        extenso.SetValue(rtl::CurrencyOf(nota_.FieldByName("VALOR_TOTAL").Value()));
        int linha = l_.extenso.linha;
        bool primeiro = true;
        for (const std::string& t :
             Trechos(MaiusculasAZ(RetiraAcentos(extenso.Text())), kExtenso, 3)) {
            if (!primeiro)
                ++linha;
            rd_.Imp(linha, l_.extenso.coluna, RetiraAcentos(t));
            primeiro = false;
        }
        return linha;
    }

    void Titulos(int linhaExtenso) {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, SqlTitulos(l_.tag), "SEQUENCIAL_NOTA_SAIDA");
        std::size_t i = 0;
        for (titulos.First(); !titulos.Eof() && i < l_.titulos.size(); titulos.Next(), ++i) {
            const CaixaTitulo& c = l_.titulos[i];
            const int linha = l_.titulosAposExtenso ? linhaExtenso + c.linha : c.linha;
            rd_.Imp(linha, c.numero, titulos.FieldByName("numero_titulo").AsString());
            rd_.Imp(linha, c.vencimento, Data(titulos, "data_vencimento"));
            rd_.ImpCampo(linha, c.valor,
                         AlinhaDireita(printing::Valor(titulos.FieldByName("VALOR")), 10));
        }
    }

    void Itens() {
        const auto& c = l_.item;
        linha_ = l_.primeiraLinhaItem;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            const auto campo = [this](const char* n) -> const db::Field& {
                return itens_.FieldByName(n);
            };
            rd_.ImpCampo(linha_, c.codigo, RetRec(campo("CODIGO_PRODUTO").AsString(), 7));
            const std::vector<std::string> descricao =
                Trechos(TextoEmUmaLinha(RetiraAcentos(campo("DESCRICAO").AsString())), kDescricao,
                        kChunksDescricao);
            rd_.Imp(linha_, c.descricao, descricao.empty() ? std::string() : descricao[0]);
            rd_.ImpCampo(linha_, c.quantidade,
                         RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
            if (c.classificacao > 0)
                rd_.Imp(linha_, c.classificacao,
                        rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
            rd_.Imp(linha_, c.situacao, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd_.Imp(linha_, c.unidade, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            rd_.ImpCampo(linha_, c.peso,
                         RetRec(rtl::FormatFloat("#####.00", campo("PESO").AsFloat()), 6));
            rd_.ImpCampo(
                linha_, c.unitario,
                RetRec(rtl::FormatFloat("###,###,##0.0000", campo("VALOR_UNITARIO").AsFloat()),
                       c.larguraUnitario));
            rd_.ImpCampo(linha_, c.total, RetRec(printing::Valor(campo("VALOR_TOTAL")), 10));
            rd_.ImpCampo(linha_, c.icms, rtl::FormatFloat("#0.0", campo("ICMS").AsFloat()));
            if (c.ipi > 0)
                rd_.ImpCampo(linha_, c.ipi, rtl::FormatFloat("#0.0", campo("IPI").AsFloat()));
            Linha();
            for (std::size_t i = 1; i < descricao.size(); ++i) {
                rd_.Imp(linha_, c.descricao, descricao[i]);
                Linha();
            }
        }
    }

    void Linha() {
        ++linha_;
        ++corpo_;
    }

    void Corpo() {
        for (const std::string& t :
             Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), l_.larguraObservacao, 2)) {
            rd_.Imp(linha_, l_.colunaObservacao, t);
            Linha();
        }
        db::Query icms("Q_Obs_Icms");
        AbreDaNota(icms, nota_, SqlObservacoesIcms(l_.tag), "sequencial_nota");
        for (icms.First(); !icms.Eof(); icms.Next()) {
            bool primeiro = true;
            for (const std::string& t :
                 Trechos(TextoEmUmaLinha(icms.FieldByName("OBSERVACAO").AsString()), l_.larguraIcms,
                         3)) {
                rd_.Imp(linha_, primeiro ? l_.colunaIcms : l_.colunaIcmsResto, t);
                primeiro = false;
                Linha();
            }
        }
        if (Texto("TIPO_FRETE") == "1" && nota_.FieldByName("FRETE").AsFloat() > 0) {
            if (corpo_ < l_.limite - 1)
                ++linha_;
            rd_.Imp(linha_, l_.colunaFrete,
                    ClausulaCif(rtl::CurrencyOf(nota_.FieldByName("FRETE").Value())));
            Linha();
        }
    }

    void Totais() { ImprimeTotaisVelunor(rd_, nota_, l_.totais); }

    // The origin line; the row after it.
    int Origem() {
        int linha = l_.sif.linha;
        const int empresa = static_cast<int>(nota_.FieldByName("CODIGO_EMPRESA").AsFloat());
        if (nota_.FieldByName("SIF").IsNull() || (l_.larguraSif == 0 && empresa == 15))
            return linha;
        const std::string texto = LinhaOrigem(nota_, RazoesFixasVelunor());
        if (l_.larguraSif == 0) {
            rd_.Imp(linha, l_.sif.coluna, texto);
            return linha + 1;
        }
        for (const std::string& t : Trechos(TextoEmUmaLinha(texto), l_.larguraSif, 3))
            rd_.Imp(linha++, l_.sif.coluna, t);
        return linha;
    }

    void Adicionais(int linha, int coluna) {
        if (nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull())
            return;
        for (const std::string& t : Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS")),
                                            l_.larguraAdicionais, l_.maximoAdicionais))
            rd_.Imp(linha++, coluna, t);
    }

    void Rodape() {
        const int aposOrigem = Origem();
        const int linha =
            ImprimeResumoVelunor(rd_, nota_, l_.tag, l_.linhaResumo, l_.colunasResumo);
        if (l_.adicionaisAposResumo)
            Adicionais(linha, 2);
        else
            Adicionais(aposOrigem, l_.sif.coluna);

        ImprimeClassificacoesVelunor(rd_, nota_, l_.tag, l_.linhaClassificacao,
                                     l_.colunasClassificacao, 8);
    }

    void Canhoto() {
        Imp(l_.canhotoEmissao, Data(nota_, "DATA_EMISSAO"));
        Imp(l_.canhotoCliente,
            rtl::Copy("Cliente: " + Texto("NOME_CLIENTE"), 1, l_.larguraCanhotoCliente));
        Imp(l_.canhotoValor, "Valor Total: " + Valor("VALOR_TOTAL"));
        Imp(l_.canhotoNumero, Numero(), Style::comp12);
        Imp(l_.segundoCliente, rtl::Copy(Texto("NOME_CLIENTE"), 1, 52));
        Imp(l_.segundoNumero, Numero());
        Imp(l_.segundoEmissao, Data(nota_, "DATA_EMISSAO"));
        if (l_.linhaItensCanhoto == 0)
            return;
        const int* c = l_.colunasItensCanhoto;
        int linha = l_.linhaItensCanhoto;
        for (itens_.First(); !itens_.Eof(); itens_.Next(), ++linha) {
            const auto f = [this](const char* n) { return itens_.FieldByName(n).AsFloat(); };
            rd_.ImpCampo(linha, c[0], RetRec(itens_.FieldByName("CODIGO_PRODUTO").AsString(), 7));
            rd_.Imp(linha, c[1],
                    rtl::Copy(
                        TextoEmUmaLinha(RetiraAcentos(itens_.FieldByName("DESCRICAO").AsString())),
                        1, kDescricao));
            rd_.ImpCampo(linha, c[2], RetRec(rtl::FormatFloat("#####.00", f("PESO")), 6));
            rd_.ImpCampo(linha, c[3],
                         RetRec(rtl::FormatFloat("###,###,##0.0000", f("VALOR_UNITARIO")), 12));
            rd_.ImpCampo(linha, c[4],
                         RetRec(printing::Valor(itens_.FieldByName("VALOR_TOTAL")), 10));
        }
    }

    textprint::TextPrinter& rd_;
    const LayoutNotaAvulsaVelunor& l_;
    db::Query& nota_;
    double numero_;
    db::Query itens_{"Q_Itens"};
    int linha_ = 0;
    int corpo_ = 0;
};

}  // namespace

void ImprimeNotasAvulsasVelunor(ui::Component* owner, textprint::TextPrinter& rd,
                                const LayoutNotaAvulsaVelunor& layout) {
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    consulta.estendida = true;
    consulta.tag = layout.tag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.dialogo = false;
    regra.setup = true;
    ImprimeNotasAvulsas(
        owner, rd,
        {layout.linhas, layout.colunas, textprint::Pitch::S20cpp, textprint::LinesPerInch::Oito},
        consulta, regra,
        [&](db::Query& nota, double numero) { NotaVelunor(rd, layout, nota, numero).Imprime(); });
}

}  // namespace velta::printing
