#include "printing/nota_saida_camdex/NotaCamdex.h"

#include <cctype>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"

namespace velta::printing {

using textprint::Style;

int TipoFaturamentoDaPorta(const std::string& especie, double categoria) {
    if (especie == "NS" && categoria == 99)
        return 4;
    if (especie == "NA" && categoria == 150)
        return 5;
    return 3;
}

int FolhasDaNota(const std::vector<rtl::Currency>& totais, int limite) {
    int folhas = 1;
    int linhas = 0;
    int transporte = 0;
    rtl::Currency total;
    bool pendente = false;
    const int n = static_cast<int>(totais.size());
    for (int i = 0; i < n; ++i) {
        if (pendente) {
            pendente = false;
            if (total > rtl::Currency())
                transporte = 1;
        }
        ++linhas;
        total += totais[i];
        if (linhas >= limite - transporte && n > limite && i + 1 < n) {
            pendente = true;
            ++folhas;
            linhas = 0;
        }
    }
    return folhas;
}

namespace {

bool Tem(const Lugar& l) {
    return l.linha > 0;
}

// A print-manager queue named by a setting: letters, digits and "._-",
// never an option of the submit program.
bool FilaValida(const std::string& fila) {
    if (fila.empty() || fila.front() == '-')
        return false;
    for (unsigned char c : fila)
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '-')
            return false;
    return true;
}

LimitesTransporte Limites(const LayoutCamdex& l) {
    LimitesTransporte t;
    t.linhaAntesItens = l.linhaAntesItens;
    t.limite = l.limite;
    t.colunaDeTransporte = 10;
    t.colunaATransportar = 28;
    t.deTransporte = "DE TRANSPORTE .....  ";
    t.aTransportar = "A TRANSPORTAR....    ";
    t.mascaraDeTransporte = "###,###,##0.00";
    t.mascaraATransportar = "##,###,##0.00";
    t.asteriscos = l.asteriscos;
    return t;
}

class NotaCamdex {
public:
    NotaCamdex(TF_Nota_Faturada& tela, const LayoutCamdex& layout)
        : f_(tela),
          l_(layout),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()),
          t_(
              rd_, Limites(layout), [this] { Cabecalho(false); }, [this] { RodapeContinua(); }) {}

    void Imprime() {
        rd_.TamanhoQteLinhas = 66;
        rd_.TamanhoQteColunas = 166;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Seis;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        rd_.UsaGerenciadorImpr = l_.gerenciador;
        ImprimeCadaNotaNaPorta(f_, rd_, l_.tag, l_.portaPorFaturamento, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    rtl::Variant Valor(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    rtl::Currency ItemQuantia(const char* campo) const {
        return rtl::CurrencyOf(item_.FieldByName(campo).Value());
    }
    std::string NumeroFormatado() const { return rtl::FormatFloat("000000", numero_); }
    void Imp(const Lugar& l, const std::string& texto) {
        if (Tem(l))
            rd_.Imp(l.linha, l.coluna, texto);
    }
    void ImpF(const Lugar& l, const std::string& texto, textprint::Styles estilo) {
        if (Tem(l))
            rd_.ImpF(l.linha, l.coluna, texto, estilo);
    }

    void ImprimeNota() {
        rd_.Abrir();
        numero_ = Numero("NOTA_SAIDA");
        f_.numero_nota_inicial = numero_;
        Cabecalho(true);
        classificacoes_ = Classificacoes();
        Itens();
        std::string ncm;
        for (const auto& c : classificacoes_)
            ncm += (ncm.empty() ? "" : " / ") + c.second;
        rd_.Imp(t_.linha + 1, 2, "NCM: " + ncm);
        Observacoes();
        AbreParametrosEFrete(f_, tipoFrete_);
        Totais();
        if (!Texto("UF_CLIENTE").empty())
            Nacional();
        else
            Exterior();
        if (t_.paginas > 1) {
            const Lugar folha{Tem(l_.folha) ? l_.folha.linha : t_.linha,
                              Tem(l_.folha) ? l_.folha.coluna : l_.colunaFolha};
            Imp(folha, "Folha " + rtl::FormatFloat("00", t_.paginas) + " / " +
                           rtl::FormatFloat("00", t_.paginas));
        }
        CodigosClassificacao();
        Canhoto(l_.rotuloValorUltima);
        const rtl::Variant serie = Serie();
        TransacaoNota transacao(base_);
        EntregaNumerada(rd_, transacao, Numeracao("nota " + NumeroFormatado(), [this, serie] {
                            MarcaNotaImpressa(nota_, l_.tag, serie);
                        }));
    }

    void Cabecalho(bool primeira) {
        const bool estrangeiro = Texto("TIPO_PESSOA") == "E";
        Imp(l_.xx, "XX");
        ImpF(l_.numero, NumeroFormatado(), Style::expandido);
        ImpF(l_.natureza, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        Imp(l_.cfop, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")));
        Imp(l_.cliente, Texto("NOME_CLIENTE"));
        Imp(l_.documento, estrangeiro ? "00.000.000/0000-00"
                                      : FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        Imp(l_.emissao, Data(nota_, "DATA_EMISSAO"));
        Imp(l_.endereco, Texto("ENDERECO_CLIENTE"));
        Imp(l_.bairro, Texto("BAIRRO_CLIENTE"));
        Imp(l_.cep, Texto("CEP_CLIENTE"));
        Imp(l_.saida, Data(nota_, "DATA_SAIDA"));
        Imp(l_.cidade, Texto("CIDADE_CLIENTE"));
        Imp(l_.fone, Texto("FONE_CLIENTE"));
        Imp(l_.uf, Texto("UF_CLIENTE"));
        Imp(l_.inscricao, estrangeiro ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        const db::Query& par = f_.Q_Parametros;
        if (primeira && par.Active() && !par.IsEmpty() &&
            par.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1)
            Imp(l_.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto("SELO_FISCAL"));
    }

    // The distinct classifications of the note's products: code and NCM.
    std::vector<std::pair<std::string, std::string>> Classificacoes() {
        db::Params p;
        p.CreateParam("SEQ_NOTA").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        db::Statement s = base_.Prepare(framework::SqlLines(
            {"SELECT " + l_.tag +
                 " DISTINCT CF.Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal",
             "  FROM VELTA_FIS.Classificacao_Fiscal CF",
             "  JOIN VELTA_VEN.PRODUTO P ON P.Id_Classificacao_Fiscal = CF.Id_Classificacao_Fiscal",
             "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO NS ON NS.Sequencial_Produto = "
             "P.Sequencial_Produto",
             " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA", " ORDER BY 1, 2"}));
        s.Bind(p);
        std::vector<std::pair<std::string, std::string>> lista;
        while (s.Step())
            lista.emplace_back(s.Value(0).AsString(), s.Value(1).AsString());
        s.Reset();
        return lista;
    }

    bool Omitida() const {
        return !l_.descricaoOmitida.empty() && Item("DESCRICAO") == l_.descricaoOmitida;
    }

    void Itens() {
        item_.Close();
        item_.SQL().SetText(f_.Q_Item_Nota_Frig.SQL().Text());
        item_.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        item_.Open();
        std::vector<rtl::Currency> totais;
        for (item_.First(); !item_.Eof(); item_.Next())
            if (!Omitida())
                totais.push_back(ItemQuantia("TOTAL_ITEM"));
        const int linhas = static_cast<int>(totais.size());
        // The forms the body really takes, so that every mark counts them.
        const int folhas = FolhasDaNota(totais, l_.limite);
        t_.IniciaNota(folhas, folhas - 1);
        tipoFrete_ = rtl::Variant();
        int impressas = 0;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            if (Omitida())
                continue;
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            t_.ImprimeDeTransporte(true);
            ++t_.linhasPagina;
            LinhaCorpo();
            t_.Soma(ItemQuantia("TOTAL_ITEM"));
            ++impressas;
            t_.QuebraPaginaNota(linhas > l_.limite && impressas < linhas);
        }
    }

    void LinhaCorpo() {
        const int linha = t_.linha;
        const rtl::Currency total = ItemQuantia("TOTAL_ITEM");
        const auto& c = l_.produto;
        if (!item_.FieldByName("CODIGO_PRODUTO").IsNull()) {
            rd_.ImpCampo(linha, c.codigo,
                         RetRec(rtl::FormatFloat("#######", ItemNumero("CODIGO_PRODUTO")), 7));
            rd_.Imp(linha, c.descricao, rtl::Copy(Item("DESCRICAO"), 1, 40));
            if (c.peso > 0)
                rd_.ImpCampo(linha, c.peso,
                             RetRec(rtl::FormatFloat("#####.00", ItemNumero("PESO_LIQUIDO")), 7));
            rd_.Imp(linha, c.classificacao, rtl::Copy(Item("CODIGO_CLASSIFICACAO"), 1, 4));
            rd_.Imp(linha, c.situacao, Item("CODIGO_SITUACAO_TRIBUTARIA"));
            rd_.Imp(linha, c.unidade, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, 3));
            if (ItemNumero("QUANTIDADE") != 0)
                rd_.ImpCampo(linha, c.quantidade,
                             RetRec(rtl::FormatFloat("00#.###", ItemNumero("QUANTIDADE")), 7));
            rd_.ImpCampo(linha, c.unitario,
                         RetRec(printing::Valor(item_.FieldByName("VALOR_UNITARIO")), 10));
            rd_.ImpCampo(linha, c.total, RetRec(printing::Valor(total), 10));
            rd_.ImpCampo(linha, c.aliquota,
                         rtl::FormatFloat(c.mascaraAliquota, ItemNumero("ALIQUOTA_ICMS")));
            if (c.aliquotaIpi > 0)
                rd_.ImpCampo(linha, c.aliquotaIpi,
                             rtl::FormatFloat("#0", ItemNumero("ALIQUOTA_IPI")));
            if (c.valorIpi > 0)
                rd_.ImpCampo(linha, c.valorIpi, printing::Valor(item_.FieldByName("VALOR_IPI")));
        } else if (!item_.FieldByName("OBSERVACAO_CORPO").IsNull()) {
            int contagem = 0;
            ImprimeTextoMultilinha(rd_, Item("OBSERVACAO_CORPO"), t_.linha, contagem,
                                   l_.colunaMultilinha);
        } else {
            rd_.Imp(linha, l_.colunaDescricao, rtl::Copy(Item("DESCRICAO"), 1, 40));
            if (total > rtl::Currency())
                rd_.ImpCampo(linha, l_.colunaValorDescricao, RetRec(printing::Valor(total), 10));
        }
    }

    // An observation in the layout's three ranges of characters.
    void Observacao(const std::string& texto, int& linha) {
        const std::string umaLinha = TextoEmUmaLinha(texto);
        const auto& t = l_.trechos;
        int contagem = 0;
        if (t[1].inicio == t[0].inicio + t[0].tamanho && t[1].tamanho == t[0].tamanho &&
            t[2].inicio == t[1].inicio + t[1].tamanho && t[2].tamanho == t[0].tamanho &&
            t[0].inicio == 1 && t[1].coluna == t[0].coluna && t[2].coluna == t[0].coluna) {
            ImprimeObservacao(rd_, umaLinha, linha, contagem, t[0].tamanho, t[0].coluna);
            return;
        }
        for (const TrechoObservacao& trecho : t) {
            const std::string parte = rtl::Copy(umaLinha, trecho.inicio, trecho.tamanho);
            if (parte.empty())
                continue;
            rd_.Imp(linha, trecho.coluna, parte);
            ++linha;
        }
    }

    // The ICMS-group observations of the state decree regime: a group under
    // it only for a client also under it.
    void AbreObservacoesRegime() {
        db::Query& obs = f_.Q_Observacao;
        obs.Close();
        const bool doPedido = f_.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0 ||
                              f_.Q_VerificaDistribuicao.FieldByName("QUANTIDADE").AsFloat() > 0;
        obs.SQL().SetText(framework::SqlLines(
            {"SELECT " + l_.tag +
                 " DISTINCT SUBSTR(REPLACE(IGI.OBSERVACAO, CHR(13), ''), 1, 150) OBSERVACAO",
             "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO ISP",
             "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO",
             "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
             "ISP.SEQUENCIAL_NOTA_SAIDA",
             "  JOIN VELTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
             std::string("  JOIN VELTA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = ") +
                 (doPedido ? "PE.CODIGO_CLIENTE" : "NS.CODIGO_CLIENTE"),
             "  JOIN VELTA_MAT.ESTADO ES ON ES.UF = CLIENTE.UF",
             "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS IGI ON IGI.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS",
             "   AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",
             "   AND IGI.DESTINO = ES.CODIGO_REGIAO_UF",
             " WHERE ISP.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
             "   AND TRIM(IGI.OBSERVACAO) IS NOT NULL",
             "   AND (NVL(IGI.REGIME_RICMS_DECRETO_49113, 0) = 0",
             "        OR (IGI.REGIME_RICMS_DECRETO_49113 = 1",
             "            AND NVL(CLIENTE.REGIME_RICMS_DECRETO_49113, 0) = 1))"}));
        obs.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        obs.Open();
    }

    void Observacoes() {
        if (l_.regimeDecreto)
            AbreObservacoesRegime();
        else
            AbreObservacoes(f_);
        int linha = l_.linhaObservacao;
        if (!l_.observacaoSoComBaseDiferente || Numero("TOTAL_PRODUTOS") != Numero("BASE_ICMS")) {
            db::Query& obs = f_.Q_Observacao;
            for (obs.First(); !obs.Eof(); obs.Next())
                Observacao(obs.FieldByName("OBSERVACAO").AsString(), linha);
        }
        // The order's body observation; a failure of its query leaves it out.
        try {
            db::Params p;
            p.CreateParam("Sequencial_Nota_Saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
            const auto o = framework::FirstRow(
                framework::SqlLines(
                    {"SELECT " + l_.tag +
                         " SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA, CHR(13), "
                         "''), 1, " +
                         std::to_string(l_.larguraObservacaoPedido) + ") OBSERVACAO",
                     "  FROM VELTA_VEN.PEDIDO PEDIDO",
                     "  JOIN VELTA_MAT.NOTA_SAIDA NOTA_SAIDA ON NOTA_SAIDA.SEQUENCIAL_PEDIDO = "
                     "PEDIDO.SEQUENCIAL_PEDIDO",
                     " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida"}),
                p);
            if (o) {
                linha = l_.linhaObservacaoPedido;
                Observacao(o->values[0].AsString(), linha);
            }
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
        }
        if (t_.paginas > 1)
            Imp(l_.autorizacao, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        if (!nota_.FieldByName("OBSERVACOES").IsNull())
            Imp(l_.observacoes, Texto("OBSERVACOES"));
    }

    void Totais() {
        auto valor = [this](const char* campo) {
            return printing::Valor(nota_.FieldByName(campo));
        };
        const auto& c = l_.colunasTotais;
        rd_.ImpCampo(l_.linhaTotais1, c[0], valor("BASE_ICMS"));
        rd_.ImpCampo(l_.linhaTotais1, c[1], valor("IMPOSTO_ICMS"));
        rd_.Imp(l_.linhaTotais1, c[2], "0,00");
        rd_.Imp(l_.linhaTotais1, c[3], "0,00");
        rd_.ImpCampo(l_.linhaTotais1, c[4], valor("TOTAL_PRODUTOS"));
        rd_.Imp(l_.linhaTotais2, c[0], CaixaFrete(f_));
        rd_.Imp(l_.linhaTotais2, c[1], "0,00");
        rd_.ImpCampo(l_.linhaTotais2, c[2], valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(l_.linhaTotais2, c[3], valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(l_.linhaTotais2, c[4], valor("VALOR_TOTAL"));
        Imp(l_.transportadora, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Imp(l_.tipoFrete, Texto("TIPO_FRETE"));
        ImpF(l_.placa, Texto("PLACA_VEICULO"), Style::comp12);
        Imp(l_.cgcTransportadora, Texto("CGC_TRANSPORTADORA"));
        Imp(l_.enderecoTransportadora, Texto("ENDERECO_TRANSPORTADORA"));
        Imp(l_.cidadeTransportadora, Texto("CIDADE_TRANSPORTADORA"));
        Imp(l_.ufTransportadora, Texto("UF_TRANSPORTADORA"));
        Imp(l_.inscricaoTransportadora, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        if (Numero("QUANTIDADE_VOLUMES") != 0)
            Imp(l_.volumes, rtl::FormatFloat("0", Numero("QUANTIDADE_VOLUMES")));
        Imp(l_.especie, Texto("ESPECIE_VOLUMES"));
        const std::string especie = Texto("ESPECIE");
        const double categoria = Numero("CATEGORIA_PEDIDO_NOTA");
        if (especie != "NS" && especie != "NA" && categoria != 99 && categoria != 150)
            Imp(l_.marca, Texto("MARCA"));
        Imp(l_.pesoBruto, rtl::FormatFloat("###.00", Numero("PESO_BRUTO")));
        Imp(l_.pesoLiquido, rtl::FormatFloat("###.00", Numero("PESO_LIQUIDO")));
        Imp(l_.pedido, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
    }

    void Nacional() {
        t_.linha = l_.tituloResumo.linha;
        if (f_.Q_Parametros.FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
            Imp(l_.tituloResumo,
                "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
            db::Query& resumo = f_.Q_Resumo;
            resumo.Close();
            resumo.ParamByName("Sequencial_nota_saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
            resumo.Open();
            const int c = l_.colunaResumo;
            for (resumo.First(); !resumo.Eof(); resumo.Next()) {
                ++t_.linha;
                auto campo = [&resumo](const char* nome) {
                    return resumo.FieldByName(nome).AsFloat();
                };
                rd_.ImpCampo(
                    t_.linha, c,
                    AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
                rd_.ImpCampo(
                    t_.linha, c + 9,
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00", campo("BASE_CALCULO")), 12));
                rd_.Imp(t_.linha, c + 22,
                        AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
                rd_.ImpCampo(
                    t_.linha, c + 47,
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00", campo("IMPOSTO_DEBITADO")), 12));
                rd_.ImpCampo(t_.linha, c + 64, rtl::FormatFloat("##0.00", campo("ALIQUOTA")));
            }
        }
        if (l_.prefixoAviso && Texto("ESPECIE") == "NS" && Numero("CATEGORIA_PEDIDO_NOTA") == 99) {
            const std::string prefixo = std::string(l_.prefixoAviso) + "_AVISO_";
            for (int i = 1; i <= 3; ++i)
                rd_.Imp(t_.linha + i, 2, ValorConfiguracaoVelta(prefixo + std::to_string(i)));
        } else {
            Pauta();
        }
        if (Tem(l_.vencimentos))
            Vencimentos();
        t_.linha = l_.linhaFinalNacional;
    }

    // The products whose price-list price exceeds their unit price, with the
    // base and tax of the difference.
    void Pauta() {
        const int titulo = t_.linha == l_.linhaPauta ? l_.linhaPauta + 1 : l_.linhaPauta;
        const int ultima = t_.paginas == 1 ? l_.ultimaPautaUmaFolha : l_.ultimaPautaVariasFolhas;
        const rtl::Variant tabela = ValorConfiguracao("tabela_pauta");
        db::Query& reducao = f_.Q_VerificaReducao;
        db::Query& pauta = f_.Q_VerificaPauta;
        bool primeira = true;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            reducao.Close();
            reducao.ParamByName("Sequencial_Produto")
                .SetValue(item_.FieldByName("SEQUENCIAL_PRODUTO").Value());
            reducao.ParamByName("Sequencial_Pedido").SetValue(Valor("SEQUENCIAL_PEDIDO"));
            reducao.Open();
            pauta.Close();
            pauta.ParamByName("Sequencial_Produto")
                .SetValue(item_.FieldByName("SEQUENCIAL_PRODUTO").Value());
            pauta.ParamByName("Sequencial_Tabela_Preco").SetValue(tabela);
            pauta.Open();
            if (pauta.IsEmpty() ||
                !(pauta.FieldByName("PRECO").AsFloat() > ItemNumero("VALOR_UNITARIO")))
                continue;
            if ((primeira ? titulo : t_.linha) >= ultima)
                continue;
            if (primeira) {
                rd_.Imp(titulo, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
                t_.linha = titulo;
                primeira = false;
            }
            ++t_.linha;
            const rtl::Currency diferenca = rtl::CurrencyOf(pauta.FieldByName("PRECO").Value())
                                                .Times(ItemNumero("PESO_LIQUIDO")) -
                                            ItemQuantia("TOTAL_ITEM");
            rtl::Currency reducaoBase, aliquota;
            if (!reducao.IsEmpty() && !reducao.FieldByName("REDUCAO").IsNull() &&
                !reducao.FieldByName("ALIQUOTA").IsNull()) {
                reducaoBase = rtl::CurrencyOf(reducao.FieldByName("REDUCAO").Value());
                aliquota = rtl::CurrencyOf(reducao.FieldByName("ALIQUOTA").Value());
            }
            const rtl::Currency base = diferenca - diferenca.Percent(reducaoBase);
            rd_.ImpCampo(t_.linha, 16,
                         RetRec(rtl::FormatFloat("#######", ItemNumero("CODIGO_PRODUTO")), 7));
            // The base and its tax end under their heading words.
            rd_.ImpD(t_.linha, 39, rtl::FormatCurr("#,###,##0.00", base));
            rd_.ImpD(t_.linha, 46, rtl::FormatCurr("#,###,##0.00", base.Percent(aliquota)));
        }
    }

    // The due dates of the note's titles, one or a list, in 60 characters.
    void Vencimentos() {
        db::Params p;
        p.CreateParam("codigo_empresa").SetValue(Valor("CODIGO_EMPRESA"));
        p.CreateParam("sequencial_nota_saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        db::Statement s = base_.Prepare(framework::SqlLines(
            {"select " + l_.tag + " tr.Data_Vencimento", "  from VELTA_MAT.nota_saida ns",
             "  join velta_fin.relacionamento_titulo_receber rtr",
             "    on rtr.sequencial_nota_saida = ns.sequencial_nota_saida",
             "  join velta_fin.titulo_receber tr",
             "    on tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber",
             " where ns.CODIGO_EMPRESA = :codigo_empresa",
             "   and ns.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             " group by tr.Data_Vencimento", " order by tr.Data_Vencimento"}));
        s.Bind(p);
        std::vector<std::string> datas;
        while (s.Step())
            if (!s.Value(0).IsNull())
                datas.push_back(rtl::FormatDateTime("dd/mm/yyyy", s.Value(0).AsFloat()));
        s.Reset();
        std::string texto = "Data Vencimento: ";
        if (datas.size() == 1)
            texto += datas.front();
        else
            for (const std::string& d : datas)
                texto += " / " + d;
        Imp(l_.vencimentos, rtl::Copy(texto, 1, 60));
    }

    void Exterior() {
        t_.linha = l_.linhaExterior;
        db::Params contrato;
        contrato.CreateParam("seq_nota_saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        const auto c = framework::FirstRow(
            framework::SqlLines({"SELECT " + l_.tag +
                                     " VELTA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) "
                                     "NUMERO_CONTRATO ",
                                 "  FROM VELTA_MAT.NOTA_SAIDA N",
                                 " WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota_saida"}),
            contrato);
        Imp(l_.contrato, c ? c->values[0].AsString() : std::string());
        db::Params pedido;
        pedido.CreateParam("sequencial_pedido").SetValue(Valor("SEQUENCIAL_PEDIDO"));
        const auto o = framework::FirstRow(
            framework::SqlLines(
                {"select " + l_.tag + " REPLACE(observacao_nota,CHR(13),'') observacao ",
                 "  from velta_ven.pedido ", " where sequencial_pedido = :sequencial_pedido "}),
            pedido);
        if (o) {
            const std::string texto = o->values[0].AsString();
            for (int i = 0; i < l_.linhasObservacaoExterior; ++i) {
                if (rtl::Length(texto) <= i * 73)
                    break;
                rd_.Imp(l_.linhaExterior + i, 2, rtl::Copy(texto, i * 73 + 1, 73));
            }
        }
        const auto cotacao = framework::FirstRow(
            framework::SqlLines(
                {"select " + l_.tag + " 'COTACAO ' || m.descricao || ' R$' desc_cotacao,",
                 "       C.valor_taxa_cambio valor_cotacao",
                 "  from velta_ven.container_produto CP, velta_ven.invoice I,",
                 "       velta_ven.container C, velta_ven.ordem_venda O, velta_fin.indice m",
                 " where CP.id_container = C.id_container", "   and I.id_invoice = C.id_invoice",
                 "   and I.id_ordem_venda = O.id_ordem_venda",
                 "   and O.codigo_moeda = m.codigo_indice",
                 "   and C.sequencial_pedido = :sequencial_pedido"}),
            pedido);
        if (cotacao)
            Imp(l_.cotacao, cotacao->values[0].AsString() +
                                rtl::FormatFloat("###,###,##0.000", cotacao->values[1].AsFloat()));
        t_.linha = l_.linhaFinalExterior;
    }

    void CodigosClassificacao() {
        const int primeira = t_.linha + l_.saltoClassificacao;
        for (std::size_t i = 0; i < classificacoes_.size() && i < 8; ++i)
            rd_.Imp(primeira + static_cast<int>(i / 4), l_.colunasClassificacao[i % 4],
                    classificacoes_[i].first + " - " + classificacoes_[i].second);
    }

    void Canhoto(const char* rotuloValor) {
        Imp(l_.canhotoCliente,
            rtl::Copy("Cliente: " + Texto("NOME_CLIENTE"), 1, l_.larguraCanhotoCliente));
        Imp(l_.canhotoValor, rotuloValor + printing::Valor(nota_.FieldByName("VALOR_TOTAL")));
        const db::Field* local = nota_.FindField("FILIAL_LOCAL_ENTREGA");
        if (local && !local->IsNull())
            Imp(l_.canhotoLocal, RetiraAcentos(rtl::Copy(
                                     "Local de Entrega: " + Texto("FILIAL_LOCAL_ENTREGA"), 1, 70)));
        ImpF(l_.canhotoNumero, NumeroFormatado(), Style::expandido);
    }

    // The foot of a form the note goes on from.
    void RodapeContinua() {
        Imp(l_.autorizacaoQuebra, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        Imp(l_.continua, "Folha " + rtl::FormatFloat("00", t_.pagina) + " / " +
                             rtl::FormatFloat("00", t_.paginas) + " - Continua...");
        Canhoto("Valor Total: ");
    }

    // The company's series; none stops the run on this note, its job
    // discarded.
    rtl::Variant Serie() {
        db::Params p;
        p.CreateParam("empresa").SetValue(Valor("CODIGO_EMPRESA"));
        const auto par = framework::FirstRow(
            framework::SqlLines({"select " + l_.tag + " controla_numeracao_nota, serie ",
                                 "  from velta_ven.parametros ",
                                 " where codigo_empresa = :empresa "}),
            p);
        if (!par || par->values[1].IsNull()) {
            rd_.Discard();
            ui::MessageDlg(
                "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                "Faturamento, para a empresa " +
                    Texto("CODIGO_EMPRESA") + ".",
                ui::MsgDlgType::mtWarning, ui::mbOK);
            rtl::Abort();
        }
        return par->values[1];
    }

    TF_Nota_Faturada& f_;
    const LayoutCamdex& l_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    TransporteNota t_;
    double numero_ = 0;
    rtl::Variant tipoFrete_;
    std::vector<std::pair<std::string, std::string>> classificacoes_;
};

}  // namespace

void PortaDoTipoFaturamento(textprint::TextPrinter& rd, const db::Dataset& nota,
                            const std::string& tag) {
    db::Params p;
    p.CreateParam("tipo_faturamento")
        .SetAsFloat(TipoFaturamentoDaPorta(nota.FieldByName("ESPECIE").AsString(),
                                           nota.FieldByName("CATEGORIA_PEDIDO_NOTA").AsFloat()));
    const auto linha = framework::FirstRow(
        framework::SqlLines({"select " + tag + " porta_impressora ",
                             "  from velta_ven.tipo_faturamento ",
                             " where id_tipo_faturamento = :tipo_faturamento "}),
        p);
    if (!linha) {
        ui::MessageDlg("Não há cadastro de porta para impressão para o tipo de faturamento.",
                       ui::MsgDlgType::mtWarning, ui::mbOK);
        rtl::Abort();
    }
    const std::string porta = rtl::Trim(linha->values[0].AsString());
    const std::string maiuscula = rtl::UpperCase(porta);
    if (maiuscula.size() == 4 && maiuscula.rfind("LPT", 0) == 0 && maiuscula[3] >= '1' &&
        maiuscula[3] <= '9') {
        rd.UsaGerenciadorImpr = false;
        rd.PortaComunicacao = maiuscula;
        return;
    }
    if (!FilaValida(porta))
        throw rtl::Exception("Porta de impressão inválida para o tipo de faturamento: \"" + porta +
                             "\".");
    rd.UsaGerenciadorImpr = true;
    rd.Queue = porta;
}

void ImprimeCadaNotaNaPorta(TF_Nota_Faturada& tela, textprint::TextPrinter& rd,
                            const std::string& tag, bool porta, const std::function<void()>& nota) {
    db::Query& notas = tela.Q_Imprime_Nota;
    SelecionaNotasChave0(tela);
    for (; !notas.Eof(); notas.Next()) {
        if (porta)
            PortaDoTipoFaturamento(rd, notas, tag);
        try {
            nota();
        } catch (...) {
            rd.Discard();
            throw;
        }
    }
    notas.Close();
}

void MarcaNotaImpressa(const db::Dataset& nota, const std::string& tag, const rtl::Variant& serie) {
    db::Params marca;
    marca.CreateParam("serie").SetValue(serie);
    marca.CreateParam("sequencial_nota_saida")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    marca.CreateParam("sequencial_pedido").SetValue(nota.FieldByName("SEQUENCIAL_PEDIDO").Value());
    db::Database& base = framework::DataBase();
    db::Database::BlocksKeepTransaction umaTransacao(base);
    framework::Execute(
        framework::SqlLines(
            {"BEGIN ", "  UPDATE " + tag + " VELTA_MAT.NOTA_SAIDA ",
             "     SET SITUACAO = 'I', SERIE = :serie ",
             "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
             "  UPDATE " + tag + " VELTA_VEN.PEDIDO ", "     SET DATA_IMPRESSAO_NOTA = SYSDATE ",
             "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ", "  COMMIT; ", "END; "}),
        marca);
}

void ImprimeNotasCamdex(TF_Nota_Faturada** F_Nota_Faturada, const LayoutCamdex& layout) {
    TF_Nota_Faturada& tela = **F_Nota_Faturada;
    if (layout.empresaRepasse > 0 && layout.repasse) {
        db::Params p;
        p.CreateParam("nota_saida")
            .SetValue(tela.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        const auto empresa = framework::FirstRow(
            framework::SqlLines({"select " + layout.tag + " codigo_empresa ",
                                 "  from velta_mat.nota_saida ",
                                 " where sequencial_nota_saida = :nota_saida "}),
            p);
        if (empresa && empresa->values[0].AsFloat() == layout.empresaRepasse) {
            layout.repasse(F_Nota_Faturada);
            rtl::Abort();
        }
    }
    if (layout.dialogo && !tela.PrintDialog1.Execute())
        return;
    NotaCamdex(tela, layout).Imprime();
}

rtl::Variant SerieDaNota(const db::Dataset& nota) {
    db::Params p;
    p.CreateParam("empresa").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    const auto par = framework::FirstRow(
        framework::SqlLines({"select controla_numeracao_nota, serie from velta_ven.parametros ",
                             " where codigo_empresa = :empresa "}),
        p);
    if (par && !par->values[0].IsNull() && par->values[0].AsFloat() != 0)
        return par->values[1];
    return rtl::Variant(std::string("1"));
}

std::string DocumentoDaTransportadora(const db::Dataset& nota) {
    const std::string documento = nota.FieldByName("CGC_TRANSPORTADORA").AsString();
    const std::string tipo = nota.FieldByName("TIPO_PESSOA_TRANSP").AsString();
    if (documento == ".")
        return documento;
    if (tipo == "J")
        return FormataCNPJ(std::string_view(documento));
    if (tipo == "F")
        return FormataCPF(std::string_view(documento));
    return documento;
}

}  // namespace velta::printing
