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
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

using textprint::Style;

constexpr int kDescricao = 50;
constexpr int kChunksDescricao = 4;
constexpr int kExtenso = 80;

// The firm names of the SIF line that are settings of the Velunor forms.
const std::vector<LayoutVelunor::RazaoFixa> kRazoesFixas = {{2, "VELUNOR ALIMENTOS S.A."},
                                                            {6, "VELUNOR CARNES DO OESTE LTDA"}};
const char* const kConfiguracaoRazao = "VELUNOR_RAZAO_SIF_EMPRESA_";

// Only the letters a to z become capitals.
std::string MaiusculasAZ(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

class NotaVelunor {
public:
    NotaVelunor(textprint::TextPrinter& rd, const LayoutNotaAvulsaVelunor& l, db::Query& nota,
                double numero)
        : rd_(rd), l_(l), nota_(nota), numero_(numero) {}

    void Imprime() {
        Abre(itens_,
             std::string("SELECT ") + l_.tag +
                 " NS.CODIGO_PRODUTO, NS.DESCRICAO, NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF,"
                 " NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
                 " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                 " CASE WHEN NVL(NS.CODIGO_UNIDADE_MEDIDA, '0') <> '0' THEN NS.VALOR_UNITARIO"
                 " ELSE 0 END VALOR_UNITARIO,\n"
                 " NVL(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
                 " CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM"
                 " Classificacao_Fiscal\n"
                 "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
                 " LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                 " LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL ="
                 " P.ID_CLASSIFICACAO_FISCAL\n"
                 "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                 "ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO",
             "SEQ_NOTA");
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
    std::string Valor(const char* campo) const {
        return printing::Valor(nota_.FieldByName(campo).AsFloat());
    }
    void Imp(const Posicao& p, std::string_view texto, textprint::Styles estilo = {}) {
        if (p.linha > 0)
            rd_.ImpF(p.linha, p.coluna, texto, estilo);
    }
    std::string Numero() const { return rtl::FormatFloat("000000", numero_); }

    void Abre(db::Query& q, const std::string& sql, const char* parametro) {
        q.Close();
        q.SQL().SetText(sql);
        q.ParamByName(parametro).SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        q.Open();
    }

    void Cabecalho() {
        Imp(l_.numero, Numero(), Style::comp12);
        Imp(l_.xx, "XX");
        Imp(l_.natureza, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
        Imp(l_.cfop, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")));
        Imp(l_.cliente, Texto("NOME_CLIENTE"));
        Imp(l_.documento, CnpjCpfCliente(nota_));
        Imp(l_.emissao, Data(nota_, "DATA_EMISSAO"));
        Imp(l_.endereco, Texto("ENDERECO_CLIENTE"));
        Imp(l_.bairro, Texto("BAIRRO_CLIENTE"));
        Imp(l_.cep, Texto("CEP_CLIENTE"));
        Imp(l_.saida, Data(nota_, "DATA_SAIDA"));
        Imp(l_.cidade, Texto("CIDADE_CLIENTE"));
        Imp(l_.fone, Texto("FONE_CLIENTE"));
        Imp(l_.uf, Texto("UF_CLIENTE"));
        Imp(l_.inscricao, Texto("TIPO_PESSOA") == "E" ? std::string("ISENTO")
                                                      : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        Imp(l_.hora, Texto("HORA_SAIDA"));
    }

    // The amount in words; the row of its last chunk (the titles' first).
    int Extenso() {
        if (l_.extenso.linha == 0)
            return 0;
        TExtenso extenso;
        extenso.SetValue(nota_.FieldByName("VALOR_TOTAL").AsFloat());
        int linha = l_.extenso.linha;
        bool primeiro = true;
        for (const std::string& t : Trechos(MaiusculasAZ(extenso.Text()), kExtenso, 3)) {
            if (!primeiro)
                ++linha;
            rd_.Imp(linha, l_.extenso.coluna, RetiraAcentos(t));
            primeiro = false;
        }
        return linha;
    }

    void Titulos(int linhaExtenso) {
        db::Query titulos("Q_Titulos");
        Abre(titulos,
             std::string("SELECT ") + l_.tag +
                 " DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,"
                 " T.DATA_VENCIMENTO) data_vencimento, T.VALOR, T.numero_titulo\n"
                 "FROM VELTA_MAT.NOTA_SAIDA N\n"
                 " JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA ="
                 " N.SEQUENCIAL_NOTA_SAIDA\n"
                 " JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER ="
                 " R.SEQUENCIAL_TITULO_RECEBER\n"
                 " LEFT JOIN VELTA.CONFIG_VELTA C ON 1 = 1\n"
                 "WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                 "ORDER BY T.DATA_VENCIMENTO",
             "SEQUENCIAL_NOTA_SAIDA");
        std::size_t i = 0;
        for (titulos.First(); !titulos.Eof() && i < l_.titulos.size(); titulos.Next(), ++i) {
            const CaixaTitulo& c = l_.titulos[i];
            const int linha = l_.titulosAposExtenso ? linhaExtenso + c.linha : c.linha;
            rd_.Imp(linha, c.numero, titulos.FieldByName("numero_titulo").AsString());
            rd_.Imp(linha, c.vencimento, Data(titulos, "data_vencimento"));
            rd_.Imp(linha, c.valor,
                    AlinhaDireita(printing::Valor(titulos.FieldByName("VALOR").AsFloat()), 10));
        }
    }

    void Itens() {
        const auto& c = l_.item;
        linha_ = l_.primeiraLinhaItem;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            const auto campo = [this](const char* n) -> const db::Field& {
                return itens_.FieldByName(n);
            };
            rd_.Imp(linha_, c.codigo, RetRec(campo("CODIGO_PRODUTO").AsString(), 7));
            const std::vector<std::string> descricao =
                Trechos(TextoEmUmaLinha(RetiraAcentos(campo("DESCRICAO").AsString())), kDescricao,
                        kChunksDescricao);
            rd_.Imp(linha_, c.descricao, descricao.empty() ? std::string() : descricao[0]);
            rd_.Imp(linha_, c.quantidade,
                    RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
            if (c.classificacao > 0)
                rd_.Imp(linha_, c.classificacao,
                        rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
            rd_.Imp(linha_, c.situacao, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd_.Imp(linha_, c.unidade, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            rd_.Imp(linha_, c.peso,
                    RetRec(rtl::FormatFloat("#####.00", campo("PESO").AsFloat()), 6));
            rd_.Imp(linha_, c.unitario,
                    RetRec(rtl::FormatFloat("###,###,##0.0000", campo("VALOR_UNITARIO").AsFloat()),
                           c.larguraUnitario));
            rd_.Imp(linha_, c.total, RetRec(printing::Valor(campo("VALOR_TOTAL").AsFloat()), 10));
            rd_.Imp(linha_, c.icms, rtl::FormatFloat("#0.0", campo("ICMS").AsFloat()));
            if (c.ipi > 0)
                rd_.Imp(linha_, c.ipi, rtl::FormatFloat("#0.0", campo("IPI").AsFloat()));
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
        Abre(icms,
             std::string("SELECT ") + l_.tag +
                 " DISTINCT IG.OBSERVACAO\n"
                 "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
                 " JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA ="
                 " NS.SEQUENCIAL_NOTA_SAIDA\n"
                 " JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                 " JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                 " JOIN VELTA_MAT.ESTADO ES ON ES.UF = CL.UF\n"
                 " JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = P.ID_GRUPO_ICMS\n"
                 "  AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                 "  AND IG.DESTINO = ES.CODIGO_REGIAO_UF\n"
                 "  AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA\n"
                 "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
                 "  AND RTRIM(IG.OBSERVACAO) IS NOT NULL",
             "sequencial_nota");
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
            rd_.Imp(linha_, l_.colunaFrete, ClausulaCif(nota_.FieldByName("FRETE").AsFloat()));
            Linha();
        }
    }

    void Totais() {
        const int* c = l_.colunasTotais;
        const int t1 = l_.linhaTotais1, t2 = l_.linhaTotais2;
        rd_.Imp(t1, c[0], Valor("BASE_ICMS"));
        rd_.Imp(t1, c[1], Valor("IMPOSTO_ICMS"));
        rd_.Imp(t1, c[2], Valor("BASE_ICMS_SUBSTITUICAO"));
        rd_.Imp(t1, c[3], Valor("VALOR_ICMS_SUBSTITUICAO"));
        rd_.Imp(t1, c[4], Valor("TOTAL_PRODUTOS"));
        rd_.Imp(t2, c[0], Texto("TIPO_FRETE") == "2" ? Valor("FRETE") : std::string("0,00"));
        rd_.Imp(t2, c[1], "0,00");
        rd_.Imp(t2, c[2], Valor("DESPESAS_ACESSORIAS"));
        rd_.Imp(t2, c[3], Valor("VALOR_TOTAL_IPI"));
        rd_.Imp(t2, c[4], Valor("VALOR_TOTAL"));
        Imp(l_.transportadora, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Imp(l_.tipoFrete, Texto("TIPO_FRETE"));
        Imp(l_.placa, Texto("PLACA_VEICULO"), Style::comp12);
        Imp(l_.cgcTransportadora, Texto("CGC_TRANSPORTADORA"));
        Imp(l_.enderecoTransportadora, Texto("ENDERECO_TRANSPORTADORA"));
        Imp(l_.cidadeTransportadora, Texto("CIDADE_TRANSPORTADORA"));
        Imp(l_.ufTransportadora, Texto("UF_TRANSPORTADORA"));
        Imp(l_.inscricaoTransportadora, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        Imp(l_.volumes, Texto("QUANTIDADE_VOLUMES"));
        Imp(l_.especie, Texto("ESPECIE_VOLUMES"));
        Imp(l_.pesoBruto, rtl::FormatFloat("###.00", nota_.FieldByName("PESO_BRUTO").AsFloat()));
        Imp(l_.pesoLiquido,
            rtl::FormatFloat("###.00", nota_.FieldByName("PESO_LIQUIDO").AsFloat()));
    }

    // The origin line; the row after it.
    int Origem() {
        int linha = l_.sif.linha;
        const int empresa = static_cast<int>(nota_.FieldByName("CODIGO_EMPRESA").AsFloat());
        if (nota_.FieldByName("SIF").IsNull() || (l_.larguraSif == 0 && empresa == 15))
            return linha;
        const std::string texto =
            "MERCADORIA PRODUZIDA POR " +
            RazaoSif(empresa, kConfiguracaoRazao, kRazoesFixas, Texto("RAZAO_SOCIAL_EMPRESA")) +
            " SIF " + Texto("SIF");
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
        db::Query resumo("Q_Resumo");
        Abre(resumo,
             std::string("SELECT ") + l_.tag +
                 " DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
                 " VALOR_IMPOSTO IMPOSTO_DEBITADO, SUBSTR(OBSERVACOES, 1, 20) OBSERVACAO\n"
                 "FROM VELTA_FIS.TRIBUTACAO_SAIDA\n"
                 "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND TIPO_IMPOSTO = 1"
                 " AND TIPO_TRIBUTACAO = 1",
             "SEQUENCIAL_NOTA_SAIDA");
        int linha = l_.linhaResumo;
        const int* c = l_.colunasResumo;
        for (resumo.First(); !resumo.Eof(); resumo.Next(), ++linha) {
            const auto f = [&resumo](const char* n) { return resumo.FieldByName(n).AsFloat(); };
            rd_.Imp(linha, c[0],
                    AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            rd_.Imp(linha, c[1],
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00", f("BASE_CALCULO")), 12));
            rd_.Imp(linha, c[2], AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
            rd_.Imp(linha, c[3],
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00", f("IMPOSTO_DEBITADO")), 12));
            rd_.Imp(linha, c[4], rtl::FormatFloat("##0.00", f("ALIQUOTA")));
        }
        if (l_.adicionaisAposResumo)
            Adicionais(linha, 2);
        else
            Adicionais(aposOrigem, l_.sif.coluna);

        db::Query classificacoes("Q_Classificacao");
        Abre(classificacoes,
             std::string("SELECT ") + l_.tag +
                 " DISTINCT CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM"
                 " Classificacao_Fiscal\n"
                 "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
                 " JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                 " JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL ="
                 " P.ID_CLASSIFICACAO_FISCAL\n"
                 "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
             "SEQ_NOTA");
        int i = 0;
        for (classificacoes.First(); !classificacoes.Eof() && i < 8; classificacoes.Next(), ++i)
            rd_.Imp(l_.linhaClassificacao + i / 4, l_.colunasClassificacao[i % 4],
                    classificacoes.FieldByName("Codigo_Classificacao").AsString() + "-" +
                        classificacoes.FieldByName("Classificacao_Fiscal").AsString());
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
            rd_.Imp(linha, c[0], RetRec(itens_.FieldByName("CODIGO_PRODUTO").AsString(), 7));
            rd_.Imp(linha, c[1],
                    rtl::Copy(
                        TextoEmUmaLinha(RetiraAcentos(itens_.FieldByName("DESCRICAO").AsString())),
                        1, kDescricao));
            rd_.Imp(linha, c[2], RetRec(rtl::FormatFloat("#####.00", f("PESO")), 6));
            rd_.Imp(linha, c[3],
                    RetRec(rtl::FormatFloat("###,###,##0.0000", f("VALOR_UNITARIO")), 12));
            rd_.Imp(linha, c[4], RetRec(printing::Valor(f("VALOR_TOTAL")), 10));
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
