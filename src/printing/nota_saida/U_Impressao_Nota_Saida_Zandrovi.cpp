#include "printing/nota_saida/U_Impressao_Nota_Saida_Zandrovi.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"
#include "printing/nota_saida/TransporteNota.h"

using namespace velta;
using namespace velta::printing;
using velta::textprint::Style;

namespace {

constexpr int kLinhasPagina = 17;
constexpr const char* kTag = "/*PRG#7592*/";

LimitesTransporte Limites() {
    LimitesTransporte l;
    l.linhaAntesItens = 18;
    l.limite = kLinhasPagina;
    l.colunaATransportar = 28;
    l.colunaDeTransporte = 10;
    l.aTransportar = "A TRANSPORTAR....    ";
    l.deTransporte = "DE TRANSPORTE .....  ";
    l.mascaraDeTransporte = "###,###,##0.00";
    const std::string a = "******";
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138})
            l.asteriscos.push_back({linha, coluna, a});
    l.asteriscos.insert(l.asteriscos.end(), {{47, 2, "****************"},
                                             {47, 94, "**"},
                                             {47, 102, "********"},
                                             {47, 128, "********"},
                                             {49, 2, "****************"},
                                             {49, 82, "****************"},
                                             {49, 120, "***"},
                                             {49, 128, "*********"},
                                             {51, 5, "***"},
                                             {51, 20, "*****"},
                                             {51, 116, "*******"},
                                             {51, 142, "*******"}});
    return l;
}

class Zandrovi {
public:
    explicit Zandrovi(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()),
          t_(
              rd_, Limites(), [this] { Cabecalho(true); }, [this] { RodapeContinua(); }) {}

    void Imprime() {
        if (!f_.PrintDialog1.Execute())
            return;
        ImprimeNotasNoFormulario(f_, 66, 160, false, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    std::string NumeroFormatado() const {
        return rtl::FormatFloat("000000", f_.numero_nota_inicial);
    }

    void ImprimeNota() {
        rd_.Abrir();
        f_.numero_nota_inicial = Numero("NOTA_SAIDA");
        Cabecalho(false);
        const db::Query& par = f_.Q_Parametros;
        if (par.Active() && !par.IsEmpty() && par.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1)
            rd_.Imp(16, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto("SELO_FISCAL"));
        Itens();
        Observacoes();
        if (t_.paginas > 1)
            rd_.Imp(39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        AbreParametrosEFrete(f_, rtl::Variant(tipoFrete_.AsString()));
        Totais();
        DadosAdicionais();
        // The sheet mark under the last row of the additional data, not over it.
        if (t_.paginas > 1)
            rd_.ImpCampo(t_.linha + 1, 2,
                         "Folha " + rtl::FormatFloat("00", t_.paginas) + " / " +
                             rtl::FormatFloat("00", t_.paginas));
        Classificacoes();
        Canhoto();
        TransacaoNota transacao(base_);
        EntregaNumerada(rd_, transacao,
                        Numeracao("nota " + NumeroFormatado(), [this] { Marca(); }));
    }

    void Cabecalho(bool continuacao) {
        const bool estrangeiro = Texto("TIPO_PESSOA") == "E";
        rd_.ImpF(3, 103, "XX", Style::comp12);
        rd_.ImpF(3, 144, NumeroFormatado(), Style::expandido);
        rd_.ImpF(8, 1, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        rd_.Imp(8, 56, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")));
        rd_.Imp(11, 1, Texto("NOME_CLIENTE"));
        rd_.Imp(11, 104,
                estrangeiro ? "00.000.000/0000-00"
                            : FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(11, continuacao ? 148 : 146, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(13, 1, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(13, 80, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(13, 124, Texto("CEP_CLIENTE"));
        rd_.Imp(13, 146, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(15, 1, Texto("CIDADE_CLIENTE"));
        rd_.Imp(15, 66, Texto("FONE_CLIENTE"));
        rd_.Imp(15, 97, Texto("UF_CLIENTE"));
        rd_.Imp(15, 106, estrangeiro ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    void Canhoto() {
        rd_.Imp(63, 40, rtl::Copy("Cliente: " + Texto("NOME_CLIENTE"), 1, 60));
        rd_.ImpCampo(63, 105, "Valor Total: " + Valor(nota_.FieldByName("VALOR_TOTAL")));
        rd_.ImpF(63, 144, NumeroFormatado(), Style::expandido);
    }

    // The foot of a page the note goes on from.
    void RodapeContinua() {
        rd_.Imp(39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        rd_.ImpCampo(59, 2,
                     "Folha " + rtl::FormatFloat("00", t_.pagina) + " / " +
                         rtl::FormatFloat("00", t_.paginas) + " - Continua...");
        Canhoto();
    }

    // The break before every item row.
    void QuebraPaginaNota() {
        t_.QuebraPaginaNota(t_.linhasNota > kLinhasPagina);
        t_.ImprimeDeTransporte(true);
    }

    // A body text line by line at its carriage returns; line feeds dropped.
    void ImprimeTextoQuebrado(const std::string& texto) {
        std::string pendente;
        --t_.linha;
        for (char c : texto) {
            if (c == '\r') {
                QuebraPaginaNota();
                ++t_.linhasPagina;
                ++t_.linhasNota;
                ImprimeLinhaPendente(pendente, true);
            } else if (c != '\n') {
                pendente += c;
            }
        }
        if (!pendente.empty()) {
            ++t_.linhasPagina;
            ImprimeLinhaPendente(pendente, false);
        }
    }

    void ImprimeLinhaPendente(std::string& pendente, bool avancada) {
        if (pendente.empty())
            return;
        if (!avancada)
            ++t_.linha;
        rd_.Imp(t_.linha, 1, pendente);
        pendente.clear();
    }

    void Itens() {
        item_.Close();
        item_.SQL().Clear();
        item_.SQL().SetText(f_.Q_Item_Nota_Frig.SQL().Text());
        item_.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        item_.Open();
        const int linhas = item_.RecordCount();
        const int paginas = (linhas + kLinhasPagina - 1) / kLinhasPagina;
        t_.IniciaNota(paginas, paginas);
        t_.linhasNota = linhas;
        tipoFrete_ = rtl::Variant(1);
        for (item_.First(); !item_.Eof(); item_.Next()) {
            QuebraPaginaNota();
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            const rtl::Currency total = rtl::CurrencyOf(item_.FieldByName("TOTAL_ITEM").Value());
            if (!item_.FieldByName("CODIGO_PRODUTO").IsNull()) {
                ++t_.linhasPagina;
                Produto();
            } else if (item_.FieldByName("OBSERVACAO_CORPO").IsNull()) {
                ++t_.linhasPagina;
                rd_.Imp(t_.linha, 14, rtl::Copy(item_.FieldByName("DESCRICAO").AsString(), 1, 40));
                if (total > rtl::Currency())
                    rd_.ImpCampo(t_.linha, 126, RetRec(Valor(total), 10));
            } else {
                ImprimeTextoQuebrado(item_.FieldByName("OBSERVACAO_CORPO").AsString());
            }
            t_.Soma(total);
        }
    }

    void Produto() {
        const int linha = t_.linha;
        const bool kg = item_.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
        const double quantidade = item_.FieldByName("QUANTIDADE").AsFloat();
        rd_.ImpCampo(
            linha, 2,
            RetRec(rtl::FormatFloat("#######", item_.FieldByName("CODIGO_PRODUTO").AsFloat()), 7));
        std::string descricao = rtl::Copy(item_.FieldByName("DESCRICAO").AsString(), 1, 40);
        if (kg)
            descricao += " - " + rtl::FormatFloat("00#.###", quantidade);
        rd_.Imp(linha, 14, descricao);
        rd_.Imp(linha, 70, rtl::Copy(item_.FieldByName("CODIGO_CLASSIFICACAO").AsString(), 1, 4));
        rd_.Imp(linha, 77, item_.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(linha, 85, rtl::Copy(item_.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        if (kg)
            rd_.ImpCampo(linha, 91,
                         RetRec(rtl::FormatFloat("#,###,###.000",
                                                 item_.FieldByName("PESO_LIQUIDO").AsFloat()),
                                12));
        else if (quantidade != 0)
            rd_.ImpCampo(linha, 94, RetRec(rtl::FormatFloat("00#.###", quantidade), 7));
        rd_.ImpCampo(linha, 106,
                     RetRec(rtl::FormatFloat("###,###,##0.0000",
                                             item_.FieldByName("VALOR_UNITARIO").AsFloat()),
                            10));
        rd_.ImpCampo(linha, 126, RetRec(Valor(item_.FieldByName("TOTAL_ITEM")), 10));
        rd_.ImpCampo(linha, 140,
                     rtl::FormatFloat("#0.0", item_.FieldByName("ALIQUOTA_ICMS").AsFloat()));
    }

    void Observacoes() {
        t_.linha = 37;
        db::Query& obs = f_.Q_Observacao;
        obs.Close();
        obs.SQL().SetText(f_.Q_Observacao_MetodoC.SQL().Text());
        obs.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        obs.Open();
        if (Numero("TOTAL_PRODUTOS") == Numero("BASE_ICMS"))
            return;
        int linhas = 0;
        for (obs.First(); !obs.Eof(); obs.Next())
            ImprimeObservacao(rd_, obs.FieldByName("OBSERVACAO").AsString(), t_.linha, linhas, 152,
                              1);
    }

    void Totais() {
        auto valor = [this](const char* campo) { return Valor(nota_.FieldByName(campo)); };
        rd_.ImpCampo(42, 12, valor("BASE_ICMS"));
        rd_.ImpCampo(42, 44, valor("IMPOSTO_ICMS"));
        rd_.Imp(42, 80, "0,00");
        rd_.Imp(42, 110, "0,00");
        rd_.ImpCampo(42, 138, valor("TOTAL_PRODUTOS"));
        rd_.Imp(44, 12, CaixaFrete(f_));
        rd_.Imp(44, 44, "0,00");
        rd_.ImpCampo(44, 80, valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(44, 110, valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(44, 138, valor("VALOR_TOTAL"));
        rd_.Imp(47, 1, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(47, 94, Texto("TIPO_FRETE"));
        rd_.ImpF(47, 102, Texto("PLACA_VEICULO"), Style::comp12);
        rd_.Imp(47, 128, DocumentoTransportadora());
        rd_.Imp(49, 1, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(49, 82, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(49, 120, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(49, 128, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        if (Numero("QUANTIDADE_VOLUMES") != 0)
            rd_.ImpCampo(51, 5, rtl::FormatFloat("0", Numero("QUANTIDADE_VOLUMES")));
        rd_.Imp(51, 20, Texto("ESPECIE_VOLUMES"));
        rd_.Imp(51, 54, Texto("MARCA"));
        rd_.ImpCampo(51, 116, rtl::FormatFloat("###.00", Numero("PESO_BRUTO")));
        rd_.ImpCampo(51, 142, rtl::FormatFloat("###.00", Numero("PESO_LIQUIDO")));
        rd_.Imp(52, 30, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
    }

    // The carrier's CNPJ or CPF by its person type; a text without digits
    // (".") as stored.
    std::string DocumentoTransportadora() const {
        const std::string cgc = Texto("CGC_TRANSPORTADORA");
        const std::string tipo = Texto("TIPO_PESSOA_TRANSP");
        bool digitos = false;
        for (char c : cgc)
            digitos = digitos || (c >= '0' && c <= '9');
        if (cgc == "." || !digitos)
            return cgc;
        if (tipo == "J")
            return FormataCNPJ(std::string_view(cgc));
        if (tipo == "F")
            return FormataCPF(std::string_view(cgc));
        return cgc;
    }

    void DadosAdicionais() {
        if (!Texto("UF_CLIENTE").empty()) {
            if (f_.Q_Parametros.FieldByName("PERCENTUAL_BASE").AsFloat() != 0)
                return;
            rd_.Imp(54, 1,
                    "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
            t_.linha = 54;
            db::Query& resumo = f_.Q_Resumo;
            resumo.Close();
            resumo.ParamByName("SEQUENCIAL_NOTA_SAIDA")
                .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
            resumo.Open();
            for (resumo.First(); !resumo.Eof(); resumo.Next()) {
                ++t_.linha;
                rd_.ImpCampo(
                    t_.linha, 1,
                    AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
                rd_.ImpCampo(
                    t_.linha, 10,
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00",
                                                   resumo.FieldByName("BASE_CALCULO").AsFloat()),
                                  12));
                rd_.Imp(t_.linha, 23,
                        AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
                rd_.ImpCampo(t_.linha, 48,
                             AlinhaDireita(
                                 rtl::FormatFloat("#,###,##0.00",
                                                  resumo.FieldByName("IMPOSTO_DEBITADO").AsFloat()),
                                 12));
                rd_.ImpCampo(t_.linha, 65,
                             rtl::FormatFloat("##0.00", resumo.FieldByName("ALIQUOTA").AsFloat()));
            }
            return;
        }
        // A client abroad: the contract and the order's observation.
        db::Params contrato;
        contrato.CreateParam("seq_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        const auto c = framework::FirstRow(
            framework::SqlLines({std::string("SELECT ") + kTag +
                                     " VELTA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) "
                                     "NUMERO_CONTRATO ",
                                 "  FROM VELTA_MAT.NOTA_SAIDA N",
                                 " WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida"}),
            contrato);
        t_.linha = 54;
        rd_.Imp(52, 60, c ? c->values[0].AsString() : std::string());
        db::Params pedido;
        pedido.CreateParam("sequencial").SetValue(nota_.FieldByName("SEQUENCIAL_PEDIDO").Value());
        const auto o = framework::FirstRow(
            framework::SqlLines({std::string(" select ") + kTag +
                                     " REPLACE(observacao_nota,CHR(13),'') observacao from "
                                     "velta_ven.pedido ",
                                 "  where sequencial_pedido = :sequencial "}),
            pedido);
        const std::string observacao =
            TextoEmUmaLinha(RetiraAcentos(o ? o->values[0].AsString() : std::string()));
        if (rtl::Length(observacao) <= 79) {
            rd_.Imp(54, 1, observacao);
        } else {
            for (int parte = 0; parte < 5; ++parte) {
                const std::string trecho = rtl::Copy(observacao, parte * 79 + 1, 79);
                if (trecho.empty())
                    break;
                rd_.Imp(54 + parte, 1, trecho);
            }
        }
        t_.linha = 58;
    }

    // Up to eight classifications: four on the row below, four more one row
    // further down.
    void Classificacoes() {
        ++t_.linha;
        const std::vector<std::string> entradas =
            ClassificacoesDaNota(base_, kTag, nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        const int colunas[4] = {1, 18, 34, 50};
        for (std::size_t i = 0; i < entradas.size() && i < 8; ++i)
            rd_.Imp(t_.linha + static_cast<int>(i / 4), colunas[i % 4], entradas[i]);
    }

    // Printed "I" with the series of the company's parameters; the number,
    // the titles and the company's last number stay as they are. Stored
    // before the job is released; a preview marks nothing.
    void Marca() {
        db::Params p;
        p.CreateParam("empresa").SetValue(nota_.FieldByName("CODIGO_EMPRESA").Value());
        const auto par = framework::FirstRow(
            framework::SqlLines({std::string("select ") + kTag +
                                     " controla_numeracao_nota, serie from velta_ven.parametros ",
                                 " where codigo_empresa = :empresa "}),
            p);
        const bool controla = par && par->values[0].AsFloat() != 0;
        db::Params marca;
        marca.CreateParam("serie").SetValue(controla ? par->values[1] : rtl::Variant("1"));
        marca.CreateParam("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        marca.CreateParam("sequencial_pedido")
            .SetValue(nota_.FieldByName("SEQUENCIAL_PEDIDO").Value());
        framework::Execute(
            framework::SqlLines(
                {" BEGIN ", std::string(" UPDATE ") + kTag + " VELTA_MAT.NOTA_SAIDA ",
                 "    SET SITUACAO = 'I', ", "        SERIE    = :serie  ",
                 "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
                 std::string(" UPDATE ") + kTag + " VELTA_VEN.PEDIDO ",
                 "    SET DATA_IMPRESSAO_NOTA = SYSDATE ",
                 "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ", " COMMIT; ", " END; "}),
            marca);
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    TransporteNota t_;
    rtl::Variant tipoFrete_;
};

}  // namespace

void impressao_nota_saida_zandrovi(TF_Nota_Faturada** F_Nota_Faturada) {
    Zandrovi(**F_Nota_Faturada).Imprime();
}

void ex_impressao_nota_saida_zandrovi(void* F_Nota_Faturada) {
    impressao_nota_saida_zandrovi(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
